/*
 * Creates the edit boxes that show the game counters as text, and later writes the counters into
 * them. createDebugMirror must run first on the same DebugMirror, because it stores the pointers
 * that refreshDebugMirror follows without a null check. Both place a colour's boxes at
 * index(colour), whatever order the columns or the writes come in.
 */
#include "board/DebugMirror.h"

#include <string>

namespace board {

namespace {
using controls::Font;
using controls::Rect;
}  // namespace

// Each colour gets a column of four captioned progress boxes and below it a captioned box for its
// home count. Boxes start with the text "0" and show real values only after a refresh.
void createDebugMirror(controls::Form& form, DebugMirror& mirror) {
  struct Column {
    PlayerColour colour;
    const char* captionPrefix;
    int firstEdit;
    int x;
    int homeEdit;
    const char* homeCaption;
    int homeX;
  };
  // Columns run from left to right on the sheet, Gelb first, not in turn order. The edit numbers
  // follow no common formula, so they are listed: Gelb has Edit2 to Edit5 and Edit9 for the home
  // count, Schwarz has Edit10 to Edit13 and Edit8.
  constexpr std::array<Column, 4> columns{{
      {.colour = PlayerColour::Gelb,
       .captionPrefix = "GelbFigur",
       .firstEdit = 2,
       .x = 704,
       .homeEdit = 9,
       .homeCaption = "StartGelb",
       .homeX = 704},
      {.colour = PlayerColour::Schwarz,
       .captionPrefix = "BlackFigur",
       .firstEdit = 10,
       .x = 776,
       .homeEdit = 8,
       .homeCaption = "StartBlack",
       .homeX = 776},
      {.colour = PlayerColour::Gruen,
       .captionPrefix = "GruenFigur",
       .firstEdit = 14,
       .x = 840,
       .homeEdit = 25,
       .homeCaption = "StartGruen",
       .homeX = 848},
      {.colour = PlayerColour::Rot,
       .captionPrefix = "RotFigur",
       .firstEdit = 18,
       .x = 912,
       .homeEdit = 26,
       .homeCaption = "StartRot",
       .homeX = 920},
  }};
  constexpr std::array<const char*, 4> numbers{"Eins", "Zwei", "Drei", "Vier"};
  constexpr std::array<int, 4> rows{32, 80, 128, 176};
  constexpr int editWidth = 57;
  constexpr int editHeight = 21;
  for (const Column& col : columns) {
    // The storage place comes from the colour, not from the column: Gelb is the first column but
    // goes to slot 1.
    const auto slot = static_cast<std::size_t>(index(col.colour));
    for (std::size_t k = 0; k < 4; ++k) {
      // The caption is both the label's name and its text, such as "GelbFigurEins". It sits 16
      // pixels above its box, so the first row has the caption at 16 and the box at 32.
      const std::string caption = std::string(col.captionPrefix) + numbers[k];
      form.create<controls::Label>(caption, form, Rect{col.x, rows[k] - 16, 72, 13}, caption,
                                   Font{});
      mirror.progress[slot][k] =
          &form.create<controls::Edit>("Edit" + std::to_string(col.firstEdit + static_cast<int>(k)),
                                       form, Rect{col.x, rows[k], editWidth, editHeight}, "0");
    }
    form.create<controls::Label>(col.homeCaption, form, Rect{col.homeX, 272, 72, 13},
                                 col.homeCaption, Font{});
    mirror.homeCount[slot] =
        &form.create<controls::Edit>("Edit" + std::to_string(col.homeEdit), form,
                                     Rect{col.homeX, 288, editWidth, editHeight}, "0");
  }
}

void refreshDebugMirror(DebugMirror& mirror, const GameRecord& record) {
  // The order the mirror has always been written in: Gelb, Schwarz, Gruen, Rot, then
  // the home counts of Schwarz, Gruen, Rot and Gelb.
  for (PlayerColour c :
       {PlayerColour::Gelb, PlayerColour::Schwarz, PlayerColour::Gruen, PlayerColour::Rot}) {
    const auto slot = static_cast<std::size_t>(index(c));
    for (std::size_t k = 0; k < 4; ++k) {
      mirror.progress[slot][k]->setText(std::to_string(record[c].progress[k]));
    }
  }
  for (PlayerColour c :
       {PlayerColour::Schwarz, PlayerColour::Gruen, PlayerColour::Rot, PlayerColour::Gelb}) {
    mirror.homeCount[static_cast<std::size_t>(index(c))]->setText(
        std::to_string(record[c].homeCount));
  }
}

}  // namespace board
