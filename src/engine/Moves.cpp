// Moving a figure, capturing, sending home, and the marks a figure leaves on the board.

#include <string>

#include "engine/TurnEngine.h"

namespace engine {

namespace {

using board::at;
using board::info;
using board::onTarget;
using board::onTrack;

// The other colours' start fields lie 10, 20 and 30 steps down every path.
bool hidesStartMarker(PlayerColour c, int p) {
  return info(c).hidesForeignStartMarker && (p == 10 || p == 20 || p == 30);
}

}  // namespace

std::optional<PlayerColour> TurnEngine::colourShown(int field) const {
  const controls::Color fill = board_.fields[static_cast<std::size_t>(field)].shape->brushColor();
  for (PlayerColour c : board::allColours) {
    if (fill == info(c).fill) return c;
  }
  return std::nullopt;
}

controls::Label& TurnEngine::marker(PlayerColour c, int figure, int field) {
  return *board_.field(field).markers(info(c).markers)[at(figure)];
}

void TurnEngine::moveFigure(PlayerColour c, int figure) {
  const int p = progress(c, figure);
  if (!onTrack(p) && !onTarget(p)) return;
  if (p + record_.dieValue >= board::pastTheEnd) return;

  paintPlaceEmpty(c, figure);
  eraseFigureMarks(c, figure);
  clearFigureFlag(c, figure);
  progress(c, figure) = p + record_.dieValue;
  const int arrival = progress(c, figure);
  if (onTrack(arrival)) {
    captureOnField(board::trackFieldAt(c, arrival));
  } else {
    checkOwnTarget(c, board::targetIndexAt(arrival));
  }

  const int q = progress(c, figure);
  if (!onTrack(q) && !onTarget(q)) return;
  if (onTrack(q)) {
    board_.field(board::trackFieldAt(c, q)).shape->setBrushColor(info(c).fill);
  } else {
    board_.of(c).targets[at(board::targetIndexAt(q))]->setBrushColor(info(c).fill);
  }
  drawFigureMarks(c, figure);
  setFigureFlag(c, figure);
}

void TurnEngine::paintPlaceEmpty(PlayerColour c, int figure) {
  const int p = progress(c, figure);
  if (onTrack(p)) {
    const int field = board::trackFieldAt(c, p);
    board_.field(field).shape->setBrushColor(board::freeColour(field));
  } else if (onTarget(p)) {
    board_.of(c).targets[at(board::targetIndexAt(p))]->setBrushStyle(controls::BrushStyle::Clear);
  }
}

void TurnEngine::checkOwnTarget(PlayerColour c, int target) {
  if (!board_.of(c).targetFlags[at(target)]->checked()) return;
  form_.message({"Achtung!",
                 "Dieses Feld is besetzt. Sie können sich hier nicht selbst rausschmeissen!",
                 controls::Icon::Information, controls::Buttons::Ok});
  const std::string& caption = board_.of(c).targetCaptions[at(target)]->text();
  if (caption.size() != 1 || caption[0] < 'A' || caption[0] > 'D') return;
  const int standing = caption[0] - 'A' + 1;
  for (int other = 1; other <= board::figureCount; ++other) {
    if (other != standing && progress(c, other) == progress(c, standing)) {
      progress(c, other) -= record_.dieValue;
    }
  }
}

// The letter of a figure where its progress points, shown or taken away; its fill and flag
// are left alone.
void TurnEngine::figureMarks(PlayerColour c, int figure, bool shown) {
  const int p = progress(c, figure);
  if (onTrack(p)) {
    const int field = board::trackFieldAt(c, p);
    marker(c, figure, field).setVisible(shown);
    if (hidesStartMarker(c, p)) {
      board_.of(board::ownerOfStartField(field)).startMarker->setVisible(!shown);
    }
  } else if (onTarget(p)) {
    const int target = board::targetIndexAt(p);
    controls::Label& caption = *board_.of(c).targetCaptions[at(target)];
    caption.setText(std::string(1, shown ? board::letter(figure) : board::lowerLetter(target)));
    caption.setTextColor(shown ? info(c).occupiedCaptionColour : info(c).emptyCaptionColour);
  }
}

void TurnEngine::figureFlag(PlayerColour c, int figure, bool set) {
  const int p = progress(c, figure);
  if (onTrack(p)) {
    board_.field(board::trackFieldAt(c, p)).flags[at(figure)]->setChecked(set);
  } else if (onTarget(p)) {
    board_.of(c).targetFlags[at(board::targetIndexAt(p))]->setChecked(set);
  }
}

void TurnEngine::captureOnField(int field) {
  const std::optional<PlayerColour> shown = colourShown(field);
  if (!shown) return;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (board_.field(field).flags[at(figure)]->checked()) sendHome(*shown, figure, field);
  }
}

// The letter that goes home is always the last one out, so that the figures outside
// stay A up to the letter homeCount leaves; when another letter was hit, the last one
// out takes over its letter first.
void TurnEngine::sendHome(PlayerColour c, int hit, int field) {
  board::ColourState& s = state(c);
  const int h = s.homeCount < 0 ? 0 : s.homeCount;
  const int last = board::figureCount - h;
  eraseFigureMarks(c, hit);
  if (last != hit) eraseFigureMarks(c, last);
  board_.field(field).flags[at(hit)]->setChecked(false);
  if (last != hit) clearFigureFlag(c, last);
  s.homeCount = h + 1;
  board_.of(c).homeSlots[at(last)]->setBrushColor(info(c).fill);
  board_.of(c).homeLetters[at(last)]->setTextColor(info(c).homeLetterAtHome);
  if (last != hit) {
    progress(c, hit) = progress(c, last);
    setFigureFlag(c, hit);
    // The figure now carries the hit letter; without drawing it, it would stand there
    // letterless, and a lower-case target caption would hide it from the own-target check.
    drawFigureMarks(c, hit);
  }
  progress(c, last) = 0;
  switch (s.homeCount) {
    case 3:
      s.choiceMarkTwo = 0;
      break;
    case 2:
      s.choiceMarkTwo = 2;
      s.choiceMarkThree = 0;
      break;
    case 1:
      s.choiceMarkThree = 3;
      s.choiceMarkFour = 0;
      break;
    default:
      break;
  }
  // Somebody is at home again, so the next six that releases a figure gets its re-roll.
  s.noneAtHome = false;
}

}  // namespace engine
