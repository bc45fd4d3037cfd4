#include "rules/Rules.h"

#include "board/Geometry.h"

namespace rules {

namespace {

using board::at;
using board::onTarget;
using board::onTrack;

constexpr int six = 6;

// The figures up to `upTo` (figureIndex), A first.
constexpr Figures firstFigures(int upTo) {
  return static_cast<Figures>((1u << upTo) - 1u);
}

int& progressOf(Position& p, PlayerColour c, int figure) {
  return p[c].progress[at(figure)];
}

// Whether a figure of the colour stands `progress` steps down its path.
bool holdsTarget(const Position& p, PlayerColour c, int progress) {
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (p.progress(c, figure) == progress) return true;
  }
  return false;
}

// The choice marks say how many figures a roll offers; the homeCount they follow is the
// one after the roll's release.
void markOffers(board::ColourState& s) {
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
}

// How many figures the marks offer, the largest mark winning; 0 for none. With everybody
// out the marks are the ones the last release or homecoming left.
int offerSize(const board::ColourState& s) {
  if (s.choiceMarkFour == 4) return 4;
  if (s.choiceMarkThree == 3) return 3;
  if (s.choiceMarkTwo == 2) return 2;
  return 0;
}

// A six puts the next letter at home on the start field, where it waits for the re-roll.
// With nobody at home the six releases nobody, and the colour remembers that.
void releaseOnSix(Position& p, PlayerColour c, Effect& effect) {
  board::ColourState& s = p[c];
  if (s.homeCount == 0) {
    s.noneAtHome = true;
    s.homeCount = board::nobodyAtHome;
  } else if (releasesOnSix(s) && s.homeCount <= board::figureCount) {
    const int figure = board::figureCount + 1 - s.homeCount;
    s.homeCount -= 1;
    effect.moved = figure;
    effect.from = {Place::Kind::Home, figure};
    effect.to = placeOf(p, c, figure);
  }
}

bool outFiguresFinished(const Position& p, PlayerColour c) {
  const int h = p[c].homeCount;
  if (h < 1 || h > 3) return false;
  for (int target = 1; target <= board::figureCount - h; ++target) {
    if (!holdsTarget(p, c, board::pastTheEnd - target)) return false;
  }
  return true;
}

void handOver(Position& p, PlayerColour c) {
  p.turn = board::next(c);
  p.phase = rollsThreeTimes(p, p.turn) ? Phase::ThreeTries : Phase::Roll;
  p.offered = 0;
}

void showOffer(Position& p, Figures figures) {
  p.phase = Phase::Offer;
  p.offered = figures;
}

// A six sends home another colour's figure standing on the own start field; an own figure
// there only waits for its re-roll and is not on the track yet.
void captureOnOwnStartField(Position& p, PlayerColour c, Effect& effect) {
  const Hit hit = sendHomeFrom(p, board::info(c).startField);
  if (hit.any) effect.hit = hit;
}

Hit move(Position& p, PlayerColour c, int figure, int die, Effect& effect) {
  switch (outcomeOf(p, c, figure, die)) {
    case Outcome::Nothing:
      return {};
    case Outcome::Box:
      // After OK the figure stands where it stood.
      effect.box = true;
      return {};
    case Outcome::Moves:
      break;
  }
  effect.moved = figure;
  effect.from = placeOf(p, c, figure);
  const int to = p.progress(c, figure) + die;
  progressOf(p, c, figure) = to;
  effect.to = placeOf(p, c, figure);
  if (!onTrack(to)) return {};
  effect.hit = sendHomeFrom(p, board::trackFieldAt(c, to), c, figure);
  return effect.hit;
}

void threeTries(Position& p, PlayerColour c, int die, Effect& effect) {
  board::ColourState& s = p[c];
  board::ColourState& before = p[board::previous(c)];
  before.rerollFlag = false;
  before.tries = 1;
  const bool lastTry = s.tries == 3;
  if (!lastTry) s.tries += 1;
  p.record.dieValue = die;
  if (die == six) {
    // A colour that rolls three times has a figure at home to release.
    releaseOnSix(p, c, effect);
    p.phase = Phase::Reroll;
    captureOnOwnStartField(p, c, effect);
  } else if (lastTry) {
    handOver(p, c);
  }
}

void roll(Position& p, PlayerColour c, int die, Effect& effect) {
  board::ColourState& s = p[c];
  p.record.dieValue = die;
  if (die == six) releaseOnSix(p, c, effect);
  markOffers(s);
  if (s.homeCount == 3) move(p, c, 1, die, effect);
  p[board::previous(c)].tries = 1;
  if (die == six) {
    captureOnOwnStartField(p, c, effect);
    // With nobody at home a six offers all four figures, finished ones included; else the
    // released figure's re-roll comes first, and the offer the marks make is not shown.
    if (s.homeCount == board::nobodyAtHome) {
      showOffer(p, allFigures);
    } else {
      p.phase = Phase::Reroll;
    }
  } else if (const int n = offerSize(s); n > 0) {
    showOffer(p, firstFigures(n));
  }
  if (s.homeCount > 2) {
    p[board::previous(c)].rerollFlag = false;
    if (die < six) handOver(p, c);
  }
  if (s.homeCount >= 0 && s.homeCount <= 2) {
    // A figure on target field A has nowhere left to go: its choice is not offered.
    for (int figure = 1; figure <= figuresOut(s); ++figure) {
      if (p.progress(c, figure) >= board::lastTargetStep) {
        p.offered = static_cast<Figures>(p.offered & ~figureBit(figure));
      }
    }
  }
  effect.winCheck = true;
}

void reroll(Position& p, PlayerColour c, int die, Effect& effect) {
  board::ColourState& s = p[c];
  p.record.dieValue = die;
  const int figure = s.homeCount >= 0 && s.homeCount <= 3 ? board::figureCount - s.homeCount : 0;
  if (figure != 0) {
    int& steps = s.releaseSteps[at(figure)];
    steps += die;
    effect.moved = figure;
    effect.from = placeOf(p, c, figure);
    progressOf(p, c, figure) = steps;
    effect.to = placeOf(p, c, figure);
    effect.hit = sendHomeFrom(p, board::trackFieldAt(c, steps), c, figure);
    // Unless the figure was sent home by landing on an own one, it marks the offer of
    // its letter.
    if (p.progress(c, figure) == steps) {
      if (figure == 2) s.choiceMarkTwo = 2;
      if (figure == 3) s.choiceMarkThree = 3;
      if (figure == 4) s.choiceMarkFour = 4;
    }
    steps = 0;
  }
  if (die < six) {
    s.rerollFlag = true;
    handOver(p, c);
  } else {
    p.phase = Phase::Roll;
  }
}

void confirm(Position& p, PlayerColour c, Effect& effect) {
  // The selection stays from earlier turns, so it may be a figure this offer leaves out:
  // one at home or on target field A, whose move changes nothing.
  const int chosen = p.selected[static_cast<std::size_t>(board::index(c))];
  if (chosen != 0) move(p, c, chosen, p.record.dieValue, effect);
  p.offered = 0;
  p[board::previous(c)].rerollFlag = false;
  if (p.record.dieValue == six) {
    p.phase = Phase::Roll;
  } else {
    handOver(p, c);
  }
  effect.winCheck = true;
}

}  // namespace

Position started(PlayerColour starter) {
  Position p;
  p.record.initialise();
  p.record.gameStarted = 1;
  p.record.starterDraw = static_cast<std::int32_t>(starter);
  p.turn = starter;
  p.phase = Phase::ThreeTries;
  return p;
}

Position fromRecord(const board::GameRecord& record) {
  Position p;
  p.record = record;
  return p;
}

int figuresOut(const board::ColourState& s) {
  return board::figureCount - (s.homeCount < 0 ? 0 : s.homeCount);
}

Place placeOf(const Position& p, PlayerColour c, int figure) {
  if (figure > figuresOut(p[c])) return {};
  const int r = p.progress(c, figure);
  if (r == 0) return {Place::Kind::Start, board::info(c).startField};
  if (onTrack(r)) return {Place::Kind::Track, board::trackFieldAt(c, r)};
  return {Place::Kind::Target, board::targetIndexAt(r)};
}

Outcome outcomeOf(const Position& p, PlayerColour c, int figure, int die) {
  const int from = p.progress(c, figure);
  const int to = from + die;
  if ((!onTrack(from) && !onTarget(from)) || to >= board::pastTheEnd) return Outcome::Nothing;
  if (onTarget(to) && holdsTarget(p, c, to)) return Outcome::Box;
  return Outcome::Moves;
}

Figures movable(const Position& p, PlayerColour c, int die) {
  Figures figures = 0;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (outcomeOf(p, c, figure, die) == Outcome::Moves) figures |= figureBit(figure);
  }
  return figures;
}

int landingField(const Position& p, PlayerColour c, int figure, int die) {
  const int to = p.progress(c, figure) + die;
  if (!onTrack(to) || outcomeOf(p, c, figure, die) != Outcome::Moves) return 0;
  return board::trackFieldAt(c, to);
}

Hit sendHomeFrom(Position& p, int field, PlayerColour moving, int mover) {
  for (PlayerColour c : board::allColours) {
    board::ColourState& s = p[c];
    for (int hit = 1; hit <= figuresOut(s); ++hit) {
      const int r = p.progress(c, hit);
      if (!onTrack(r) || board::trackFieldAt(c, r) != field) continue;
      if (c == moving && hit == mover) continue;
      // The letter that goes home is always the last one out, so that the figures outside
      // stay A up to the letter homeCount leaves: the last one takes over the hit letter.
      const int last = figuresOut(s);
      s.homeCount = board::figureCount - last + 1;
      progressOf(p, c, hit) = p.progress(c, last);
      progressOf(p, c, last) = 0;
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
      return {true, c, r, hit, last};
    }
  }
  return {};
}

Hit moveFigure(Position& p, PlayerColour c, int figure, int die) {
  Effect ignored;
  return move(p, c, figure, die, ignored);
}

bool rollsThreeTimes(const Position& p, PlayerColour c) {
  return p[c].homeCount > 3 || outFiguresFinished(p, c);
}

bool releasesOnSix(const board::ColourState& s) {
  return s.homeCount >= 1;
}

bool hasWon(const Position& p, PlayerColour c) {
  for (int target = board::firstTargetStep; target <= board::lastTargetStep; ++target) {
    if (!holdsTarget(p, c, target)) return false;
  }
  return true;
}

bool clickable(const Position& p, const Click& click) {
  switch (click.control) {
    case Control::ThreeTries:
      return p.shows(click.colour, Phase::ThreeTries);
    case Control::Roll:
      return p.shows(click.colour, Phase::Roll);
    case Control::Reroll:
      return p.shows(click.colour, Phase::Reroll);
    case Control::Confirm:
      return p.shows(click.colour, Phase::Offer);
    case Control::Choice:
      return p.shows(click.colour, Phase::Offer) && click.figure >= 1 &&
             click.figure <= board::figureCount && (p.offered & figureBit(click.figure)) != 0;
  }
  return false;
}

Effect apply(Position& p, const Click& click, int die) {
  Effect effect;
  switch (click.control) {
    case Control::ThreeTries:
      threeTries(p, click.colour, die, effect);
      break;
    case Control::Roll:
      roll(p, click.colour, die, effect);
      break;
    case Control::Reroll:
      reroll(p, click.colour, die, effect);
      break;
    case Control::Confirm:
      confirm(p, click.colour, effect);
      break;
    case Control::Choice:
      p.selected[static_cast<std::size_t>(board::index(click.colour))] =
          static_cast<std::int8_t>(click.figure);
      break;
  }
  return effect;
}

}  // namespace rules
