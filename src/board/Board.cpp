#include "board/Board.h"

#include <string>

namespace board {

namespace {

using controls::Font;
using controls::Rect;

constexpr Font startMarkerFont{24, true, false};
constexpr Font captionFont{24, true, false};
constexpr Font letterFont{19, true, false};

// Flags never show; they stand stacked beside their field, as on the designer's sheet.
Rect flagRect(int field, int figureIndex) {
  const Rect f = trackFieldRect(field);
  return {f.left + f.width, f.top + (figureIndex - 1) * 8, 13, 8};
}

}  // namespace

Board createBoard(controls::Form& form, const std::array<controls::GroupBox*, 4>& colourBoxes) {
  Board board;
  for (int n = 1; n <= trackFieldCount; ++n) {
    auto& shape = form.create<controls::Shape>("Shape" + std::to_string(n), form, trackFieldRect(n),
                                               controls::ShapeType::Circle);
    if (isStartField(n)) shape.setBrushColor(info(ownerOfStartField(n)).fill);
    board.field(n).shape = &shape;
  }
  for (PlayerColour c : allColours) {
    ColourBoard& own = board.of(c);
    own.box = colourBoxes[static_cast<std::size_t>(index(c))];
    for (int k = 1; k <= figureCount; ++k) {
      auto& target = form.create<controls::Shape>(
          targetFieldName(c, k), form, targetFieldRect(c, k), controls::ShapeType::RoundSquare);
      target.setBrushStyle(controls::BrushStyle::Clear);
      own.targets[static_cast<std::size_t>(k - 1)] = &target;
    }
  }
  for (int n = 1; n <= trackFieldCount; ++n) {
    for (int k = 1; k <= figureCount; ++k) {
      auto& flag = form.create<controls::CheckBox>(figureFlagName(n, k), form, flagRect(n, k));
      flag.hide();
      board.field(n).flags[static_cast<std::size_t>(k - 1)] = &flag;
    }
  }
  for (PlayerColour c : allColours) {
    ColourBoard& own = board.of(c);
    for (int k = 1; k <= figureCount; ++k) {
      const Rect target = targetFieldRect(c, k);
      auto& flag = form.create<controls::CheckBox>(targetFlagName(c, k), form,
                                                   Rect{target.left, target.top, 13, 8});
      flag.hide();
      own.targetFlags[static_cast<std::size_t>(k - 1)] = &flag;
      own.targetCaptions[static_cast<std::size_t>(k - 1)] = &form.create<controls::Label>(
          targetCaptionName(c, k), form, Rect{target.left + 8, target.top, 15, 24},
          std::string(1, lowerLetter(k)), captionFont, info(c).emptyCaptionColour);
    }
    const controls::Color sColour =
        c == PlayerColour::Schwarz ? controls::colors::white : controls::colors::windowText;
    own.startMarker = &form.create<controls::Label>(startMarkerName(c), form, startMarkerRect(c),
                                                    "S", startMarkerFont, sColour);
  }
  // Figure markers after the start markers, so that a figure's letter lies on top.
  for (int n = 1; n <= trackFieldCount; ++n) {
    for (MarkerSet set : {MarkerSet::White, MarkerSet::Black}) {
      const controls::Color colour =
          set == MarkerSet::White ? controls::colors::white : controls::colors::black;
      for (int k = 1; k <= figureCount; ++k) {
        auto& marker =
            form.create<controls::Label>(figureMarkerName(set, k, n), form, figureMarkerRect(n, k),
                                         std::string(1, letter(k)), letterFont, colour);
        marker.hide();
        auto& markers =
            set == MarkerSet::White ? board.field(n).whiteMarkers : board.field(n).blackMarkers;
        markers[static_cast<std::size_t>(k - 1)] = &marker;
      }
    }
  }
  for (PlayerColour c : allColours) {
    ColourBoard& own = board.of(c);
    for (int k = 1; k <= figureCount; ++k) {
      const Rect slot = homeSlotRect(k);
      auto& shape = form.create<controls::Shape>(homeSlotName(c, k), *own.box, slot,
                                                 controls::ShapeType::Circle);
      shape.setBrushColor(info(c).fill);
      own.homeSlots[static_cast<std::size_t>(k - 1)] = &shape;
      own.homeLetters[static_cast<std::size_t>(k - 1)] = &form.create<controls::Label>(
          homeLetterName(c, k), *own.box, Rect{slot.left + 8, slot.top, 15, 24},
          std::string(1, letter(k)), letterFont, info(c).homeLetterAtHome);
    }
  }
  return board;
}

void createDebugMirror(controls::Form& form, Board& board) {
  struct Column {
    PlayerColour colour;
    const char* captionPrefix;
    int firstEdit;
    int x;
    int homeEdit;
    const char* homeCaption;
    int homeX;
  };
  constexpr std::array<Column, 4> columns{{
      {PlayerColour::Gelb, "GelbFigur", 2, 704, 9, "StartGelb", 704},
      {PlayerColour::Schwarz, "BlackFigur", 10, 776, 8, "StartBlack", 776},
      {PlayerColour::Gruen, "GruenFigur", 14, 840, 25, "StartGruen", 848},
      {PlayerColour::Rot, "RotFigur", 18, 912, 26, "StartRot", 920},
  }};
  constexpr std::array<const char*, 4> numbers{"Eins", "Zwei", "Drei", "Vier"};
  constexpr std::array<int, 4> rows{32, 80, 128, 176};
  constexpr int editWidth = 57;
  constexpr int editHeight = 21;
  for (const Column& col : columns) {
    const auto at = static_cast<std::size_t>(index(col.colour));
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string caption = std::string(col.captionPrefix) + numbers[k];
      form.create<controls::Label>(caption, form, Rect{col.x, rows[k] - 16, 72, 13}, caption,
                                   Font{});
      board.mirror.progress[at][k] =
          &form.create<controls::Edit>("Edit" + std::to_string(col.firstEdit + static_cast<int>(k)),
                                       form, Rect{col.x, rows[k], editWidth, editHeight}, "0");
    }
    form.create<controls::Label>(col.homeCaption, form, Rect{col.homeX, 272, 72, 13},
                                 col.homeCaption, Font{});
    board.mirror.homeCount[at] =
        &form.create<controls::Edit>("Edit" + std::to_string(col.homeEdit), form,
                                     Rect{col.homeX, 288, editWidth, editHeight}, "0");
  }
}

void repaintStartFields(Board& board) {
  for (PlayerColour owner : allColours) {
    TrackFieldControls& start = board.field(info(owner).startField);
    bool occupied = false;
    for (const controls::CheckBox* flag : start.flags) occupied = occupied || flag->checked();
    if (!occupied) start.shape->setBrushColor(info(owner).fill);
  }
}

void refreshDebugMirror(Board& board, const GameRecord& record) {
  // The order the mirror has always been written in: Gelb, Schwarz, Gruen, Rot, then
  // the home counts of Schwarz, Gruen, Rot and Gelb.
  for (PlayerColour c :
       {PlayerColour::Gelb, PlayerColour::Schwarz, PlayerColour::Gruen, PlayerColour::Rot}) {
    const auto at = static_cast<std::size_t>(index(c));
    for (std::size_t k = 0; k < 4; ++k) {
      board.mirror.progress[at][k]->setText(std::to_string(record[c].progress[k]));
    }
  }
  for (PlayerColour c :
       {PlayerColour::Schwarz, PlayerColour::Gruen, PlayerColour::Rot, PlayerColour::Gelb}) {
    board.mirror.homeCount[static_cast<std::size_t>(index(c))]->setText(
        std::to_string(record[c].homeCount));
  }
}

}  // namespace board
