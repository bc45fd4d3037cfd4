// The turn flow: the four buttons of a colour, releasing on a six, the hand-over and
// the win check.

#include "engine/TurnEngine.h"

namespace engine {

namespace {

using board::at;
using board::info;

}  // namespace

void TurnEngine::endClick() {
  board::repaintStartFields(board_);
  board::refreshDebugMirror(board_.mirror, record_);
}

int TurnEngine::releaseOnSix(PlayerColour c) {
  if (record_.dieValue != 6) return 0;
  turn(c).threeTries->hide();
  board::ColourState& s = state(c);
  if (s.homeCount == 0) {
    s.noneAtHome = true;
    s.homeCount = board::nobodyAtHome;
    return 0;
  }
  if (s.homeCount < 1 || s.homeCount > board::figureCount) return 0;
  // The figures leave in letter order: with three at home, B is next.
  const int figure = board::figureCount + 1 - s.homeCount;
  board::ColourBoard& own = board_.of(c);
  own.homeSlots[at(figure)]->setBrushColor(controls::colors::white);
  own.homeLetters[at(figure)]->setTextColor(info(c).homeLetterWhenOut);
  own.startMarker->setTextColor(info(c).fill);
  marker(c, figure, info(c).startField).show();
  s.homeCount -= 1;
  return figure;
}

void TurnEngine::switchToReroll(PlayerColour c) {
  if (record_.dieValue != 6 || state(c).noneAtHome) return;
  turn(c).roll->hide();
  turn(c).reroll->show();
}

int TurnEngine::rollThreeTries(PlayerColour c) {
  die_.rollDie();
  const int released = releaseOnSix(c);
  switchToReroll(c);
  return released;
}

void TurnEngine::showOffer(PlayerColour c, int upToFigure) {
  TurnControls& t = turn(c);
  t.prompt->show();
  for (int figure = 1; figure <= upToFigure; ++figure) {
    t.choiceLabels[at(figure)]->show();
    t.choices[at(figure)]->show();
  }
  t.confirm->show();
  t.roll->hide();
}

void TurnEngine::hideFigureChoice(PlayerColour c) {
  TurnControls& t = turn(c);
  t.confirm->hide();
  for (controls::Label* label : t.choiceLabels) label->hide();
  t.prompt->hide();
  for (controls::RadioButton* choice : t.choices) choice->hide();
}

int TurnEngine::rollNormal(PlayerColour c) {
  board::ColourState& s = state(c);
  die_.rollDie();
  const int released = releaseOnSix(c);
  if (!s.noneAtHome) switchToReroll(c);
  switch (s.homeCount) {
    case 3:
      s.choiceMarkTwo = s.choiceMarkThree = s.choiceMarkFour = 0;
      break;
    case 2:
      s.choiceMarkTwo = 2;
      s.choiceMarkThree = s.choiceMarkFour = 0;
      break;
    case 1:
      s.choiceMarkTwo = s.choiceMarkFour = 0;
      s.choiceMarkThree = 3;
      break;
    default:
      break;
  }
  if (s.homeCount == 3) moveFigure(c, 1);
  if (s.choiceMarkTwo == 2) showOffer(c, 2);
  if (s.choiceMarkThree == 3) showOffer(c, 3);
  if (s.choiceMarkFour == 4) showOffer(c, 4);
  if (record_.dieValue == 6) hideFigureChoice(c);
  return released;
}

bool TurnEngine::outFiguresFinished(PlayerColour c) const {
  const int h = record_[c].homeCount;
  if (h < 1 || h > 3) return false;
  const board::ColourBoard& own = board_.colours[static_cast<std::size_t>(board::index(c))];
  for (int target = 1; target <= board::figureCount - h; ++target) {
    if (own.targets[at(target)]->brushColor() != info(c).fill) return false;
  }
  return true;
}

// Gives the turn to the next colour, in the mode its figures call for.
void TurnEngine::handOver(PlayerColour c) {
  const PlayerColour n = board::next(c);
  TurnControls& t = turn(n);
  if (state(n).homeCount > 3) {
    t.threeTries->show();
  } else {
    t.roll->show();
  }
  if (outFiguresFinished(n)) {
    t.roll->hide();
    t.threeTries->show();
  }
}

// A six sends home another colour's figure standing on the own start field. The black
// letters are shared, so erasing that figure's letter may hide the letter of a figure
// just released there; it is drawn again.
void TurnEngine::captureOnOwnStartField(PlayerColour c, int released) {
  const int start = info(c).startField;
  const std::optional<PlayerColour> shown = colourShown(start);
  if (!shown || *shown == c) return;
  captureOnField(start);
  if (released != 0) marker(c, released, start).show();
}

void TurnEngine::threeTriesClick(PlayerColour c) {
  board::ColourState& s = state(c);
  board::ColourState& before = state(board::previous(c));
  before.rerollFlag = false;
  before.tries = 1;
  int released = 0;
  if (s.tries == 3) {
    released = rollThreeTries(c);
    if (record_.dieValue < 6) {
      turn(c).threeTries->hide();
      handOver(c);
    }
  } else {
    s.tries += 1;
    released = rollThreeTries(c);
  }
  if (record_.dieValue == 6) captureOnOwnStartField(c, released);
  endClick();
}

void TurnEngine::normalClick(PlayerColour c) {
  board::ColourState& s = state(c);
  TurnControls& t = turn(c);
  const int released = rollNormal(c);
  state(board::previous(c)).tries = 1;
  if (record_.dieValue == 6) {
    captureOnOwnStartField(c, released);
    // With nobody at home a six offers all four figures, finished ones included.
    if (s.homeCount == board::nobodyAtHome) showOffer(c, board::figureCount);
  }
  if (s.homeCount > 2) {
    state(board::previous(c)).rerollFlag = false;
    if (record_.dieValue < 6) {
      t.roll->hide();
      handOver(c);
    }
  }
  if (s.homeCount >= 0 && s.homeCount <= 2) {
    for (int figure = 1; figure <= board::figureCount - s.homeCount; ++figure) {
      if (progress(c, figure) >= board::lastTargetStep) {
        t.choiceLabels[at(figure)]->hide();
        t.choices[at(figure)]->hide();
      }
    }
  }
  t.winCheck->start();
  endClick();
}

void TurnEngine::confirmClick(PlayerColour c) {
  TurnControls& t = turn(c);
  // A radio button keeps its selection while an offer hides it, so the selected figure
  // may be one the offer left out. That is always one at home (progress 0) or on target
  // field A (lastTargetStep): the figures out are A up to the letter homeCount leaves,
  // the offer shows them all, and it hides only those on target field A. moveFigure
  // leaves both where they are, so such a selection moves nothing.
  for (int figure = 4; figure >= 1; --figure) {
    if (t.choices[at(figure)]->checked()) moveFigure(c, figure);
  }
  hideFigureChoice(c);
  state(board::previous(c)).rerollFlag = false;
  if (record_.dieValue == 6) {
    t.roll->show();
  } else {
    handOver(c);
  }
  t.winCheck->start();
  endClick();
}

void TurnEngine::rerollClick(PlayerColour c) {
  board::ColourState& s = state(c);
  TurnControls& t = turn(c);
  die_.rollDie();
  const int figure = s.homeCount >= 0 && s.homeCount <= 3 ? board::figureCount - s.homeCount : 0;
  const int start = info(c).startField;
  if (figure != 0) {
    int& steps = s.releaseSteps[at(figure)];
    steps += record_.dieValue;
    progress(c, figure) = steps;
    const int landing = board::trackFieldAt(c, steps);
    captureOnField(landing);
    if (progress(c, figure) == steps) {
      board_.field(landing).shape->setBrushColor(info(c).fill);
      setFigureFlag(c, figure);
      if (figure == 2) s.choiceMarkTwo = 2;
      if (figure == 3) s.choiceMarkThree = 3;
      if (figure == 4) s.choiceMarkFour = 4;
      marker(c, figure, landing).show();
    }
    steps = 0;
  }
  board_.of(c).startMarker->setTextColor(info(c).startMarkerColour);
  for (controls::Label* own : board_.field(start).markers(info(c).markers)) own->hide();
  if (record_.dieValue < 6) s.rerollFlag = true;
  if (record_.dieValue == 6) {
    t.reroll->hide();
    t.roll->show();
  }
  // The roll decides the hand-over; a flag left over from an earlier turn must not give
  // the turn away on a six while this colour rolls on.
  if (record_.dieValue < 6) {
    t.reroll->hide();
    handOver(c);
  }
  endClick();
}

void TurnEngine::checkWin(PlayerColour c) {
  if (winAnnounced_) return;
  for (const controls::Shape* target : board_.of(c).targets) {
    if (target->brushColor() != info(c).fill) return;
  }
  winAnnounced_ = true;
  form_.message({"Spielende",
                 "Glückwunsch! Spieler " + std::string(info(c).name) +
                     " hat das Spiel gewonnen! Drücken Sie bitte OK um das Spiel zu beenden!",
                 controls::Icon::Warning, controls::Buttons::Ok});
  form_.close();
}

void TurnEngine::winCheckTimer(PlayerColour c) {
  checkWin(c);
  turn(c).winCheck->stop();
}

}  // namespace engine
