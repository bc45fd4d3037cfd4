#pragma once

#include <array>
#include <optional>

#include "board/Board.h"
#include "board/GameRecord.h"
#include "controls/Form.h"
#include "engine/Die.h"
#include "engine/TurnControls.h"

namespace engine {

using board::PlayerColour;

// The turns of all four colours, each behaviour written once and told its colour. The
// turn state lives in the controls: which of a colour's buttons are visible.
class TurnEngine {
 public:
  TurnEngine(controls::Form& form, board::Board& board, board::GameRecord& record,
             std::array<TurnControls, 4>& turns, Die& die)
      : form_(form), board_(board), record_(record), turns_(turns), die_(die) {}

  // The four turn buttons of a colour.
  void threeTriesClick(PlayerColour c);  // "Würfeln"
  void normalClick(PlayerColour c);      // "WÜRFELN"
  void rerollClick(PlayerColour c);      // "Nochmal Würfeln"
  void confirmClick(PlayerColour c);     // "Bestätigen"
  // The colour's one-shot win check, a second after its move.
  void winCheckTimer(PlayerColour c);

  // Exposed for the moves' own tests; the turn buttons are the way in.
  // figure: figureIndex 1..4. Does nothing unless the figure is on the track or the
  // target fields (progress 1..43).
  void moveFigure(PlayerColour c, int figure);
  // Sends home whatever figures the track field's colour and flags name.
  void captureOnField(int field);
  void checkWin(PlayerColour c);

 private:
  board::ColourState& state(PlayerColour c) { return record_[c]; }
  TurnControls& turn(PlayerColour c) { return turns_[static_cast<std::size_t>(board::index(c))]; }
  std::optional<PlayerColour> colourShown(int field) const;

  // Returns the figure put on the start field, if any.
  int releaseOnSix(PlayerColour c);
  int rollNormal(PlayerColour c);
  int rollThreeTries(PlayerColour c);
  void switchToReroll(PlayerColour c);
  void showOffer(PlayerColour c, int upToFigure);
  void hideFigureChoice(PlayerColour c);
  void handOver(PlayerColour c);
  bool outFiguresFinished(PlayerColour c) const;
  void captureOnOwnStartField(PlayerColour c, int released);
  void endClick();

  void paintPlaceEmpty(PlayerColour c, int figure);
  void checkOwnTarget(PlayerColour c, int target);
  void eraseFigureMarks(PlayerColour c, int figure) { figureMarks(c, figure, false); }
  void drawFigureMarks(PlayerColour c, int figure) { figureMarks(c, figure, true); }
  void figureMarks(PlayerColour c, int figure, bool shown);
  void clearFigureFlag(PlayerColour c, int figure) { figureFlag(c, figure, false); }
  void setFigureFlag(PlayerColour c, int figure) { figureFlag(c, figure, true); }
  void figureFlag(PlayerColour c, int figure, bool set);
  void sendHome(PlayerColour c, int figure, int field);
  controls::Label& marker(PlayerColour c, int figure, int field);
  int& progress(PlayerColour c, int figure) {
    return state(c).progress[static_cast<std::size_t>(figure - 1)];
  }

  controls::Form& form_;
  board::Board& board_;
  board::GameRecord& record_;
  std::array<TurnControls, 4>& turns_;
  Die& die_;
  // One win message at a time: its OK ends the program.
  bool winAnnounced_ = false;
};

}  // namespace engine
