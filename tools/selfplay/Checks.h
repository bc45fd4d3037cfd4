#pragma once

// What must hold after every click of a game, read from the game record and the board's
// controls. A breach names what it found and gives scenario lines that state what should
// hold instead, so that a recorded game shows the breach when the runner runs it.

#include <array>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/GameRecord.h"
#include "shell/MainForm.h"

namespace selfplay {

enum class Check {
  DeadEnd = 1,   // until the window closes, some turn button is shown
  OneColour,     // the turn controls shown all belong to one colour
  Records,       // homeCount, progress and home places agree; one figure per place
  BoardMatches,  // fields, flags, letters and target fields show the figures where they are
  Waiting,       // a released figure waits on its start field just while "Nochmal Würfeln" shows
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
  // `lastClicked` is the control just clicked: when two colours show turn controls, the
  // other colour's are the ones named as wrong.
  std::vector<Breach> check(const controls::Control* lastClicked);

 private:
  struct Figure {
    int colour = -1;  // index of the colour; -1 for nobody
    int figure = 0;   // figureIndex 1..4
    bool waiting = false;
  };

  void checkTurnControls(const controls::Control* lastClicked, std::vector<Breach>& out) const;
  void placeFigures(std::vector<Breach>& out);
  // Puts a figure on its place, or reports the figure already there.
  void place(Figure f, Figure& at, std::vector<Breach>& out) const;
  void checkTrack(std::vector<Breach>& out) const;
  // The "S" of start field n shows unless a figure of another colour whose letters take
  // its place stands there.
  void checkStartMarker(int n, const Figure& f, std::vector<Breach>& out) const;
  void checkTargets(std::vector<Breach>& out) const;
  void checkWaiting(std::vector<Breach>& out) const;
  int colourOf(const controls::Control* c) const;

  controls::Form& form_;
  board::Board& board_;
  const board::GameRecord& record_;
  const std::array<engine::TurnControls, 4>& turns_;
  // Who stands where, as the records say; rebuilt at every check.
  std::array<Figure, board::trackFieldCount + 1> onTrack_{};
  std::array<std::array<Figure, 4>, 4> onTarget_{};  // by colour, then target A..D
};

}  // namespace selfplay
