#pragma once

// "Spielhilfen" (Programm): while its entry is ticked, the marks of each colour's last move
// and of the figures sent home, whose turn it is, a fresh figure offer whose "Bestätigen"
// waits for a choice, the preview of the chosen move or why it is refused, figures chosen
// on the board, the game's course in words in a window of its own, and each help text in a
// window of its own. Unticked, the game is the written one: nothing of this shows, and the
// clicks on the board do nothing. Everything it shows is a control of the form, worked out
// from the game record with the rules model after each step, so that a front end only
// draws it.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "board/Board.h"
#include "board/GameRecord.h"
#include "controls/Form.h"
#include "engine/TurnControls.h"
#include "rules/Rules.h"
#include "shell/ComputerPlayer.h"

namespace shell {

// The line of the game's course for a click of `colour` that rolled `die` and did what
// `effect` says; empty when it moved no figure and sent none home.
std::string courseLine(board::PlayerColour colour, int die, const rules::Effect& effect);

class GameAids {
 public:
  // The entry "Spielhilfen" and the entry "Spielverlauf" of "Info", which shows only while
  // it is ticked, exist already; the rings, the course's window and the help windows are
  // created here, after every other control of the form.
  GameAids(controls::Form& form, const board::GameRecord& record, board::Board& board,
           const std::array<engine::TurnControls, 4>& turns, const ComputerPlayer& computer,
           controls::MenuItem& entry, controls::MenuItem& courseEntry);

  bool on() const { return entry_.checked(); }

  // Its controls, by colour where they are a colour's, for whoever checks them.
  struct Marks {
    std::array<controls::Ring*, 4> moveFrom{};  // ZugVonSchwarz ..
    std::array<controls::Ring*, 4> moveTo{};    // ZugNachSchwarz ..
    std::array<controls::Ring*, 4> sentHome{};  // GeschlagenSchwarz ..
    controls::Ring* preview = nullptr;          // Vorschau
    controls::Ring* previewHit = nullptr;       // Rauswurf
    controls::Memo* course = nullptr;           // Verlauf
  };
  const Marks& marks() const { return marks_; }

  // What a turn button's click starts from.
  struct Before {
    rules::Position position;
    rules::Click click;
  };
  Before before(const controls::Button& clicked) const;
  // After that click: its move marked and told in the course, an offer it showed made
  // fresh, and everything shown brought up to date.
  void after(const Before& before);
  // Brings up to date what the aids show, after any step that may change it.
  void review();
  // The entry was ticked or unticked.
  void entryClicked();
  // "Spielverlauf": the course's window opens, or comes to the front.
  void openCourse();
  // A help text in the window of its own; the file is read before the window opens, so
  // that a file that cannot be read opens nothing.
  void showHelp(const char* file);

 private:
  using PlayerColour = board::PlayerColour;

  struct LastMove {
    const controls::Shape* from = nullptr;
    const controls::Shape* to = nullptr;
  };

  void createRings();
  void createWindows();
  void wireBoard();
  const controls::Shape& shapeOf(PlayerColour c, const rules::Place& place) const;
  // The colour whose figure offer shows, if any.
  std::optional<PlayerColour> offering() const;
  // A click on a figure of the board or of an offer's words: it chooses the figure as its
  // radio button does, and with `confirm` also confirms it.
  void choose(PlayerColour c, int figure, bool confirm);
  void chooseOnTrack(int field, bool confirm);
  void reviewMarks();
  void reviewTurn();
  void reviewOffer();

  controls::Form& form_;
  const board::GameRecord& record_;
  board::Board& board_;
  const std::array<engine::TurnControls, 4>& turns_;
  const ComputerPlayer& computer_;
  controls::MenuItem& entry_;
  controls::MenuItem& courseEntry_;
  // The offer's question, which a refusal's reason takes the place of.
  const std::string question_;

  Marks marks_;
  controls::Window* courseWindow_ = nullptr;  // SpielverlaufFenster
  // The help windows and their texts, by the file each shows.
  std::map<std::string, std::pair<controls::Window*, controls::Memo*>, std::less<>> helpWindows_;

  // Kept whether the entry is ticked or not, so that it shows the game so far once ticked.
  std::array<LastMove, 4> lastMoves_{};
  std::array<const controls::Shape*, 4> sentHome_{};
};

}  // namespace shell
