#include "computer/Choice.h"

#include "board/Geometry.h"
#include "board/Path.h"

namespace computer {

namespace {

using board::PlayerColour;

// How far back a figure of another colour can still reach a field with one roll.
constexpr int oneRoll = 6;

int progressOf(const board::GameRecord& record, PlayerColour c, int figure) {
  return record[c].progress[board::at(figure)];
}

// Whether a figure of a colour other than `own` stands on track field `field`. Who
// stands where is the record's: a figure's progress names its field.
bool otherColourOn(const board::GameRecord& record, PlayerColour own, int field) {
  for (PlayerColour c : board::allColours) {
    if (c == own) continue;
    for (int p : record[c].progress) {
      if (board::onTrack(p) && board::trackFieldAt(c, p) == field) return true;
    }
  }
  return false;
}

// The track field `back` fields before `field`, round the ring.
int fieldBehind(int field, int back) {
  return (field - 1 - back + board::trackFieldCount) % board::trackFieldCount + 1;
}

bool threatened(const board::GameRecord& record, PlayerColour own, int field) {
  for (int back = 1; back <= oneRoll; ++back) {
    if (otherColourOn(record, own, fieldBehind(field, back))) return true;
  }
  return false;
}

struct Move {
  bool offered = false;
  bool possible = false;  // the game moves the figure
  bool refused = false;   // it would end on a target field the own colour holds
  int from = 0;
  int to = 0;
};

}  // namespace

Choice chooseFigure(const board::GameRecord& record, PlayerColour colour, int die,
                    const Offer& offered) {
  std::array<Move, board::figureCount + 1> moves{};  // by figureIndex; [0] unused
  bool anyOffered = false;
  bool anyUsable = false;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    Move& m = moves[static_cast<std::size_t>(figure)];
    m.offered = offered[board::at(figure)];
    if (!m.offered) continue;
    anyOffered = true;
    m.from = progressOf(record, colour, figure);
    m.to = m.from + die;
    m.possible = (board::onTrack(m.from) || board::onTarget(m.from)) && m.to < board::pastTheEnd;
    if (m.possible && board::onTarget(m.to)) {
      for (int other = 1; other <= board::figureCount; ++other) {
        if (other != figure && progressOf(record, colour, other) == m.to) m.refused = true;
      }
    }
    anyUsable = anyUsable || (m.possible && !m.refused);
  }
  if (!anyOffered) return {};

  const auto first = [&moves](auto fits) {
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      if (fits(moves[static_cast<std::size_t>(figure)])) return figure;
    }
    return 0;
  };
  const auto furthest = [&moves](auto fits) {
    int best = 0;
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      const Move& m = moves[static_cast<std::size_t>(figure)];
      if (fits(m) && (best == 0 || m.from > moves[static_cast<std::size_t>(best)].from)) {
        best = figure;
      }
    }
    return best;
  };

  if (!anyUsable) {
    // Nothing will move; a figure whose move raises no box keeps the game going alone,
    // and with none, confirming with nothing chosen passes the turn without a box.
    return {furthest([](const Move& m) { return m.offered && !m.refused; }), Reason::NoMove};
  }
  const auto usable = [](const Move& m) { return m.offered && m.possible && !m.refused; };
  if (int f = first([&](const Move& m) { return usable(m) && board::onTarget(m.to); })) {
    return {f, Reason::ReachesTarget};
  }
  if (int f = first([&](const Move& m) {
        return usable(m) && board::onTrack(m.to) &&
               otherColourOn(record, colour, board::trackFieldAt(colour, m.to));
      })) {
    return {f, Reason::SendsHome};
  }
  if (int f = first([&](const Move& m) {
        return usable(m) && board::onTrack(m.to) &&
               !threatened(record, colour, board::trackFieldAt(colour, m.to));
      })) {
    return {f, Reason::StaysSafe};
  }
  return {furthest(usable), Reason::Furthest};
}

}  // namespace computer
