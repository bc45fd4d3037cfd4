#pragma once

// What must hold after every click of a game, read from the game record and the board's
// controls: what the rules model predicts for the same clicks and dice, and what holds in
// any game, whichever rules it plays by. A breach names what it found and gives scenario lines that
// state what should hold instead, so that a recorded game shows the breach when the runner runs it.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/GameRecord.h"
#include "rules/Rules.h"
#include "shell/MainForm.h"

namespace selfplay {

enum class Check {
  DeadEnd = 1,   // until the window closes, some turn button is shown
  OneColour,     // the turn controls shown all belong to one colour
  Records,       // homeCount, progress and home places agree; one figure per place
  BoardMatches,  // fields, flags, letters and target fields show the figures where they are
  Waiting,       // a released figure waits on its start field just while "Nochmal Würfeln" shows
  Predicted,     // the record, the turn controls shown and the selections are what the rules
                 // model, fed the same clicks and dice, says they are
  Aids,          // with "Spielhilfen" ticked, the marks and the course agree with the moves the
                 // clicks made, the turn's box stands out, the offer's preview came true;
                 // unticked, nothing of it shows
};
const char* describe(Check check);

struct Breach {
  Check check;
  std::string message;
  // Lines of `expect` that fail on the breached state.
  std::vector<std::string> expects;
};

class Checker {
 public:
  explicit Checker(shell::MainForm& form);
  // `lastClicked` is the control just clicked, `doubleClicked` when it was a double click
  // on the board: the model plays it with the die the game rolled; when two colours show
  // turn controls, the other colour's are the ones named as wrong.
  std::vector<Breach> check(const controls::Control* lastClicked, bool doubleClicked = false);
  // The checks again, with no click played since the last one.
  std::vector<Breach> review(const controls::Control* lastClicked);
  // What holds whatever reached the game, read from the game alone: a turn button shows
  // once the starter is drawn, one colour's controls at a time, the record's values in
  // range, every colour's four figures each on one place of its own, and the board showing
  // them where the record puts them. For a player whose clicks and keys reach the game by
  // routes no model follows; `check` and `review` hold the board to the rules model.
  std::vector<Breach> checkGameAlone();
  // The win message named `winner`: what is wrong when the rules do not see all four of
  // its target fields held.
  std::optional<std::string> wrongWinner(board::PlayerColour winner) const;
  // What the model says after the clicks so far.
  const rules::Position& predicted() const { return model_; }

 private:
  struct Figure {
    int colour = -1;  // index of the colour; -1 for nobody
    int figure = 0;   // figureIndex 1..4
    bool waiting = false;
  };

  void checkTurnControls(const controls::Control* lastClicked, std::vector<Breach>& out) const;
  // Plays the click on the model, a click on the board as "Spielhilfen" makes it a choice.
  void predict(const controls::Control* clicked, bool doubleClicked);
  void checkPredicted(std::vector<Breach>& out) const;
  void checkRecord(std::vector<Breach>& out) const;
  // Where `from` puts the figures, shown at home or in onTrack_ and onTarget_ for the
  // checks of the board after it.
  void placeFigures(const rules::Position& from, std::vector<Breach>& out);
  // Puts a figure on its place, or reports the figure already there.
  void place(Figure f, Figure& at, std::vector<Breach>& out) const;
  void checkTrack(std::vector<Breach>& out) const;
  // The "S" of start field n shows unless a figure of another colour whose letters take
  // its place stands there.
  void checkStartMarker(int n, const Figure& f, std::vector<Breach>& out) const;
  void checkTargets(std::vector<Breach>& out) const;
  void checkWaiting(std::vector<Breach>& out) const;
  int colourOf(const controls::Control* c) const;
  // What the control is to the model, if it is a turn control.
  std::optional<rules::Click> clickOn(const controls::Control* c) const;

  // AidsChecks.cpp: what "Spielhilfen" shows, against the soak's own log of the moves.
  bool aidsOn() const;
  // The figure of the board's place or of the offer's words that was clicked, as the
  // model has it: colour index and figureIndex.
  std::optional<std::pair<int, int>> boardChoice(const controls::Control* c) const;
  // Logs what the last click moved, read from the model before and after it: which
  // colour's figure changed its place, from where to where, and whom it sent home.
  void logMoves(const rules::Position& before, int colour, int die);
  const controls::Shape& placeControl(int colour, const rules::Place& place) const;
  // What the offer showed when the last check ran; a plain "Bestätigen" must do what it
  // showed.
  void noteOffer();
  void checkPreviewCameTrue(int colour, bool box, std::vector<Breach>& out) const;
  void checkAids(std::vector<Breach>& out) const;

  controls::Form& form_;
  board::Board& board_;
  const board::GameRecord& record_;
  const std::array<engine::TurnControls, 4>& turns_;
  rules::Position model_;
  const controls::MenuItem& aidsEntry_;
  const shell::ComputerPlayer& computer_;
  const shell::GameAids& aids_;
  // The soak's log of the moves: where each colour's last move started and ended, the home
  // place its figure sent home since filled again, and the clicks that moved something.
  struct Move {
    const controls::Shape* from = nullptr;
    const controls::Shape* to = nullptr;
  };
  std::array<Move, 4> lastMoves_{};
  std::array<const controls::Shape*, 4> sentHome_{};
  std::size_t movingClicks_ = 0;
  // What the last click moved and sent home.
  bool moved_ = false;
  std::optional<int> hitColour_;
  struct SeenOffer {
    int colour = -1;
    int chosen = 0;  // the shown radio button checked, 0 for none
    bool aids = false;
    std::optional<controls::Rect> preview;
    std::optional<controls::Color> hit;
    std::string prompt;
  };
  SeenOffer seenOffer_;
  // The breaches of a preview that did not come true, found while the click was played.
  std::vector<Breach> checkedPreview_;
  // Who stands where, as the model (or, for checkGameAlone, the record) says; rebuilt at
  // every check.
  std::array<Figure, board::trackFieldCount + 1> onTrack_{};
  std::array<std::array<Figure, 4>, 4> onTarget_{};  // by colour, then target A..D
};

}  // namespace selfplay
