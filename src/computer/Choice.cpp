#include "computer/Choice.h"

#include <algorithm>
#include <bit>

#include "board/Geometry.h"
#include "board/Path.h"
#include "rules/Rules.h"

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
using rules::Position;

constexpr int faces = 6;
// The chance of at least one six in the three tries of a colour that has no figure to move.
constexpr double sixInThreeTries = 1.0 - (5.0 / 6.0) * (5.0 / 6.0) * (5.0 / 6.0);

// How many steps past colour c's start field track field `field` lies (0: on it).
int stepsPast(PlayerColour c, int field) {
  return (field - board::info(c).startField + board::trackFieldCount) % board::trackFieldCount;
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

Danger dangerFrom(const Position& p, PlayerColour c, int field, const Weights& w) {
  const int past = stepsPast(c, field);
  const bool threeTries = rules::rollsThreeTimes(p, c);
  const double six = threeTries ? sixInThreeTries : 1.0 / faces;
  const bool releases = rules::releasesOnSix(p[c]);
  Danger danger;
  if (past == 0) {
    danger.standing = six;
  } else if (past <= faces && releases) {
    danger.standing = six / faces;
  }
  if (threeTries) return danger;
  double faceHits = 0.0;
  // With nobody at home, a six moves a figure too.
  const int lastFace = releases ? faces - 1 : faces;
  for (int d = 1; d <= lastFace; ++d) {
    // Which figure c moves is its player's choice: some take any figure the die moves,
    // some the one of those furthest along.
    const rules::Figures figures = rules::movable(p, c, d);
    const int movable = std::popcount(figures);
    int leading = 0;
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      if ((figures & rules::figureBit(figure)) != 0)
        leading = std::max(leading, p.progress(c, figure));
    }
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      if (rules::landingField(p, c, figure, d) == field) {
        faceHits += w.rear / movable + (p.progress(c, figure) == leading ? 1.0 - w.rear : 0.0);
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
    const Danger d = dangerFrom(p, c, field, w);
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
    for (int r : p[c].progress) {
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

// What the own colour's figures are worth once the move is made.
double worth(const Position& p, PlayerColour own, const Weights& w) {
  const board::ColourState& s = p[own];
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
  const int from = before.progress(own, figure);
  const rules::Hit hit = rules::moveFigure(after, own, figure, die);
  double gain = 0.0;
  // A move that sends an own figure home is weighed only against others that do the same
  // (chooseFigure), so what that costs is alike for all of them.
  if (hit.any && hit.colour != own) gain += w.capture * (stepsWorth(hit.progress, w) + w.reentry);
  if (onTrack(from)) {
    bool leading = true;
    bool last = true;
    for (int r : before[own].progress) {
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
  return rules::outcomeOf(rules::fromRecord(record), colour, figure, die);
}

Choice chooseFigure(const board::GameRecord& record, PlayerColour colour, int die,
                    const Offer& offered, const Weights& weights) {
  const Position before = rules::fromRecord(record);
  std::array<Outcome, board::figureCount> outcome{};
  int anyOffered = 0;
  int moving = 0;
  int firstQuiet = 0;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (!offered[board::at(figure)]) continue;
    ++anyOffered;
    outcome[board::at(figure)] = rules::outcomeOf(before, colour, figure, die);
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
    Position trial = before;
    const rules::Hit hit = rules::moveFigure(trial, colour, figure, die);
    hitsOwn[board::at(figure)] = hit.any && hit.colour == colour;
    if (!hitsOwn[board::at(figure)]) ++clean;
  }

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
