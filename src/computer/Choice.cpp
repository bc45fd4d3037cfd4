#include "computer/Choice.h"

#include <algorithm>

#include "board/Geometry.h"
#include "board/Path.h"

namespace computer {

// The one table of weights. Tuned by self-play: see bench/README.md ("computer.sh").
const Weights standardWeights{
    .target = 4.0,
    .settled = 4.0,
    .risk = 1.8,
    .standing = 3.0,
    .rear = 0.8,
    .reentry = 5.0,
    .capture = 0.4,
    .late = 2.5,
    .lead = 1.0,
    .last = -0.5,
    .chase = 1.0,
};

namespace {

using board::onTarget;
using board::onTrack;
using board::PlayerColour;

constexpr int faces = 6;
// The chance of at least one six in the three tries of a colour that has no figure to move.
constexpr double sixInThreeTries = 1.0 - (5.0 / 6.0) * (5.0 / 6.0) * (5.0 / 6.0);

// Where each colour's figures stand: the part of the record a move changes.
struct Side {
  std::array<int, board::figureCount> progress{};
  int homeCount = 0;
};
using Position = std::array<Side, 4>;

Side& sideOf(Position& p, PlayerColour c) {
  return p[static_cast<std::size_t>(board::index(c))];
}
const Side& sideOf(const Position& p, PlayerColour c) {
  return p[static_cast<std::size_t>(board::index(c))];
}

Position positionOf(const board::GameRecord& record) {
  Position p{};
  for (PlayerColour c : board::allColours) {
    sideOf(p, c).progress = record[c].progress;
    sideOf(p, c).homeCount = record[c].homeCount;
  }
  return p;
}

// How many steps past colour c's start field track field `field` lies (0: on it).
int stepsPast(PlayerColour c, int field) {
  return (field - board::info(c).startField + board::trackFieldCount) % board::trackFieldCount;
}

// A colour that has nothing to move rolls three times for a six: all at home, or the
// figures out fill the innermost target fields.
bool rollsThreeTimes(const Side& s) {
  if (s.homeCount == board::figureCount) return true;
  if (s.homeCount < 1) return false;
  const int out = board::figureCount - s.homeCount;
  int filled = 0;
  for (int p : s.progress) {
    if (p > board::lastTargetStep - out && p <= board::lastTargetStep) ++filled;
  }
  return filled == out;
}

// Whether the die moves a figure of s at `progress`: it is out, the move stays short of the
// end and does not end on a target field its own colour holds.
bool movesBy(const Side& s, int progress, int die) {
  if (!onTrack(progress) && !onTarget(progress)) return false;
  const int to = progress + die;
  if (to >= board::pastTheEnd) return false;
  for (int r : s.progress) {
    if (onTarget(to) && r == to) return false;
  }
  return true;
}

// The chances that colour c, in its next turn, sends home a figure standing on `field`.
// `moving`: a figure of c that the die brings there, as often as c's player picks that
// figure among those the die moves; that danger passes as c's figures move on.
// `standing`: a six of c while the field is c's start field, or c's re-roll after a
// release onto the six fields past it; that danger stays as long as the figure stands there.
struct Danger {
  double moving = 0.0;
  double standing = 0.0;
};

Danger dangerFrom(const Side& s, PlayerColour c, int field, const Weights& w) {
  const int past = stepsPast(c, field);
  const double six = rollsThreeTimes(s) ? sixInThreeTries : 1.0 / faces;
  Danger danger;
  if (past == 0) {
    danger.standing = six;
  } else if (past <= faces && s.homeCount >= 1) {
    danger.standing = six / faces;
  }
  if (rollsThreeTimes(s)) return danger;
  double faceHits = 0.0;
  // With nobody at home, a six moves a figure too.
  const int lastFace = s.homeCount >= 1 ? faces - 1 : faces;
  for (int d = 1; d <= lastFace; ++d) {
    // Which figure c moves is its player's choice: some take any figure the die moves,
    // some the one of those furthest along.
    int movable = 0;
    int leading = 0;
    for (int r : s.progress) {
      if (movesBy(s, r, d)) {
        ++movable;
        leading = std::max(leading, r);
      }
    }
    for (int r : s.progress) {
      if (onTrack(r) && r + d == past) {
        faceHits += w.rear / movable + (r == leading ? 1.0 - w.rear : 0.0);
      }
    }
  }
  danger.moving = faceHits / faces;
  return danger;
}

Danger dangerFromOthers(const Position& p, PlayerColour own, int field, const Weights& w) {
  double missedMoving = 1.0;
  double missedStanding = 1.0;
  for (PlayerColour c : board::allColours) {
    if (c == own) continue;
    const Danger d = dangerFrom(sideOf(p, c), c, field, w);
    missedMoving *= 1.0 - d.moving;
    missedStanding *= 1.0 - d.standing;
  }
  return {1.0 - missedMoving, 1.0 - missedStanding};
}

// Figures of other colours that stand one roll ahead of an own figure at `progress`.
int chances(const Position& p, PlayerColour own, int progress) {
  int n = 0;
  for (PlayerColour c : board::allColours) {
    if (c == own) continue;
    for (int r : sideOf(p, c).progress) {
      if (!onTrack(r)) continue;
      const int ahead = stepsPast(own, board::trackFieldAt(c, r)) - progress;
      if (ahead >= 1 && ahead <= faces && progress + ahead <= board::lastTrackStep) ++n;
    }
  }
  return n;
}

// A figure's steps, each worth more the further the figure is: it has more to lose.
double stepsWorth(int progress, const Weights& w) {
  return progress * (1.0 + w.late * progress / (2.0 * board::lastTrackStep));
}

struct Sent {
  double othersLoss = 0.0;  // what the other colours' figures sent home lose
  int own = 0;
};

// Sends home whoever stands on the track field where the moving figure ends.
Sent sendHomeFrom(Position& p, PlayerColour own, int field, int movingFigure, const Weights& w) {
  Sent sent;
  for (PlayerColour c : board::allColours) {
    Side& s = sideOf(p, c);
    for (std::size_t k = 0; k < s.progress.size(); ++k) {
      const int r = s.progress[k];
      if (!onTrack(r) || board::trackFieldAt(c, r) != field) continue;
      if (c == own && static_cast<int>(k) + 1 == movingFigure) continue;
      if (c == own) {
        ++sent.own;
      } else {
        sent.othersLoss += stepsWorth(r, w) + w.reentry;
      }
      s.progress[k] = 0;
      s.homeCount = (s.homeCount < 0 ? 0 : s.homeCount) + 1;
    }
  }
  return sent;
}

// What the own colour's figures are worth once the move is made.
double worth(const Position& p, PlayerColour own, const Weights& w) {
  const Side& s = sideOf(p, own);
  double sum = 0.0;
  for (int r : s.progress) {
    if (onTarget(r)) {
      sum += stepsWorth(r, w) + w.target;
    } else if (onTrack(r)) {
      const Danger d = dangerFromOthers(p, own, board::trackFieldAt(own, r), w);
      const double exposed = w.risk * d.moving + w.standing * d.standing;
      sum += stepsWorth(r, w) - exposed * (stepsWorth(r, w) + w.reentry) +
             w.chase * chances(p, own, r);
    }
  }
  // Target fields filled from A outwards: nothing of the own colour is left to block them.
  for (int target = board::lastTargetStep; target >= board::firstTargetStep; --target) {
    bool held = false;
    for (int r : s.progress) held = held || r == target;
    if (!held) break;
    sum += w.settled;
  }
  return sum;
}

double weigh(const Position& before, PlayerColour own, int figure, int die, const Weights& w) {
  Position after = before;
  Side& s = sideOf(after, own);
  const int from = s.progress[board::at(figure)];
  const int to = from + die;
  s.progress[board::at(figure)] = to;
  double gain = 0.0;
  if (onTrack(to)) {
    const Sent sent = sendHomeFrom(after, own, board::trackFieldAt(own, to), figure, w);
    gain += w.capture * sent.othersLoss - w.reentry * sent.own;
  }
  if (onTrack(from)) {
    bool leading = true;
    bool last = true;
    for (int r : sideOf(before, own).progress) {
      if (!onTrack(r) || r == from) continue;
      leading = leading && r < from;
      last = last && r > from;
    }
    gain += (leading ? w.lead : 0.0) * die + (last ? w.last : 0.0) * die;
  }
  return gain + worth(after, own, w);
}

}  // namespace

Outcome outcomeOf(const board::GameRecord& record, PlayerColour colour, int die, int figure) {
  const int from = record[colour].progress[board::at(figure)];
  const int to = from + die;
  if ((!onTrack(from) && !onTarget(from)) || to >= board::pastTheEnd) return Outcome::Nothing;
  if (onTarget(to)) {
    for (int other = 1; other <= board::figureCount; ++other) {
      if (other != figure && record[colour].progress[board::at(other)] == to) return Outcome::Box;
    }
  }
  return Outcome::Moves;
}

Choice chooseFigure(const board::GameRecord& record, PlayerColour colour, int die,
                    const Offer& offered, const Weights& weights) {
  std::array<Outcome, board::figureCount> outcome{};
  int anyOffered = 0;
  int moving = 0;
  int firstQuiet = 0;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (!offered[board::at(figure)]) continue;
    ++anyOffered;
    outcome[board::at(figure)] = outcomeOf(record, colour, die, figure);
    if (outcome[board::at(figure)] == Outcome::Moves) ++moving;
    if (outcome[board::at(figure)] == Outcome::Nothing && firstQuiet == 0) firstQuiet = figure;
  }
  if (anyOffered == 0) return {};
  if (moving == 0) return {firstQuiet, Reason::NoMove};

  // A move onto an own figure on the track sends that figure home; it is taken only when
  // nothing else moves.
  std::array<bool, board::figureCount> hitsOwn{};
  int clean = 0;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (!offered[board::at(figure)] || outcome[board::at(figure)] != Outcome::Moves) continue;
    const int to = record[colour].progress[board::at(figure)] + die;
    for (int other = 1; other <= board::figureCount; ++other) {
      if (other != figure && onTrack(to) && record[colour].progress[board::at(other)] == to) {
        hitsOwn[board::at(figure)] = true;
      }
    }
    if (!hitsOwn[board::at(figure)]) ++clean;
  }

  const Position before = positionOf(record);
  int best = 0;
  double bestWeight = 0.0;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (!offered[board::at(figure)] || outcome[board::at(figure)] != Outcome::Moves) continue;
    if (clean > 0 && hitsOwn[board::at(figure)]) continue;
    const double w = weigh(before, colour, figure, die, weights);
    if (best == 0 || w > bestWeight) {
      best = figure;
      bestWeight = w;
    }
  }
  return {best, moving == 1 ? Reason::OnlyMove : Reason::Weighed};
}

}  // namespace computer
