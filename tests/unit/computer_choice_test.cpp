// The computer's rule: which figure an offer, a position and a die give, with the table
// of weights the game uses, and how the choice came about. The first rows are positions
// where a fixed order of steps (target field, sending home, safe landing, furthest)
// chose another figure.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "board/GameRecord.h"
#include "board/Geometry.h"
#include "board/Path.h"
#include "computer/Choice.h"

namespace {

using board::PlayerColour;
using computer::Reason;

constexpr PlayerColour S = PlayerColour::Schwarz;
constexpr PlayerColour G = PlayerColour::Gelb;
constexpr PlayerColour N = PlayerColour::Gruen;  // G is Gelb
constexpr PlayerColour R = PlayerColour::Rot;

// A figure where its progress puts it: Schwarz's step p is track field p + 1, Gelb's
// field (p + 10) mod 40 + 1, Gruen's (p + 20) mod 40 + 1, Rot's (p + 30) mod 40 + 1.
// Steps 40 to 43 are the colour's target fields D to A.
struct Placed {
  PlayerColour colour;
  char figure;
  int progress;
};

struct Row {
  const char* name;
  std::initializer_list<Placed> figures;
  PlayerColour mover;
  int die;
  const char* offered;  // letters of the offer, as "AB"
  int chosen;           // figureIndex, 0 for none
  Reason reason;
  const computer::Weights* weights = &computer::standardWeights;
  // Colours with all four out whose six found nobody at home (homeCount nobodyAtHome);
  // every other colour's homeCount is four less the figures placed.
  std::initializer_list<PlayerColour> nobodyAtHome = {};
};

// A failing row is named by its name, not by its bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

board::GameRecord recordOf(const Row& row) {
  board::GameRecord record;
  record.initialise();
  // Where figures stand, to keep each row a position the game can reach: one figure a
  // track field (a figure arriving sends home whoever stands there), one a target field.
  std::set<std::pair<int, int>> taken;
  for (const Placed& p : row.figures) {
    record[p.colour].progress[static_cast<std::size_t>(p.figure - 'A')] = p.progress;
    record[p.colour].homeCount -= 1;
    const std::pair<int, int> place = board::onTrack(p.progress)
                                          ? std::pair{-1, board::trackFieldAt(p.colour, p.progress)}
                                          : std::pair{board::index(p.colour), p.progress};
    if (!taken.insert(place).second) ADD_FAILURE() << row.name << ": two figures on one field";
  }
  for (PlayerColour c : row.nobodyAtHome) {
    // Only a six that finds all four out finds nobody at home.
    if (record[c].homeCount != 0) ADD_FAILURE() << row.name << ": not all four out";
    record[c].homeCount = board::nobodyAtHome;
    record[c].noneAtHome = true;
  }
  return record;
}

computer::Offer offerOf(const char* letters) {
  computer::Offer offer{};
  for (const char* l = letters; *l != '\0'; ++l) offer[static_cast<std::size_t>(*l - 'A')] = true;
  return offer;
}

// Weights that make every step worth the same and nothing else count: every move weighs
// the same, so the tie rule decides.
const computer::Weights flat{};
// ... and besides the steps only the danger of another colour's figure 1 to 6 behind.
const computer::Weights reachOnly = [] {
  computer::Weights w{};
  w.risk = 1.0;
  w.rear = 1.0;
  w.reentry = 8.0;
  return w;
}();
// ... with the other colours taken to move the figure furthest along among those the die
// moves.
const computer::Weights reachOfFurthest = [] {
  computer::Weights w = reachOnly;
  w.rear = 0.0;
  return w;
}();

const Row rows[] = {
    // Where the weights decide otherwise than a fixed order of steps would: sending home
    // Gelb's figure that has made 35 steps (field 6) outweighs reaching target field D.
    {"send_home_before_target",
     {{S, 'A', 37}, {S, 'B', 2}, {G, 'A', 35}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed},
    // Never onto an own figure on the track, which the game sends home, while another
    // figure can move: A would land on B (field 8), though nobody stands behind that
    // field, and B's only move ends on Gelb's start field, where the weights see B lost
    // to Gelb's three tries for a six.
    {"own_figure_never_sent_home", {{S, 'A', 4}, {S, 'B', 7}}, S, 3, "AB", 2, Reason::Weighed},
    // Not onto another colour's start field while it has figures at home (its six sends
    // whoever stands there home): A would end on field 31, Rot's; B moves instead.
    {"foreign_start_field_avoided", {{S, 'A', 27}, {S, 'B', 12}}, S, 3, "AB", 2, Reason::Weighed},
    // Out of danger before the leading figure: B on field 24 stands where Gruen's re-roll
    // after a six may land (Gruen's figures are all at home) and within reach of Gelb's
    // figure on field 20 and Rot's on field 22; a 5 takes it out of all of it, though A
    // is further along.
    {"out_of_danger_before_leading",
     {{S, 'A', 29}, {S, 'B', 23}, {S, 'C', 8}, {G, 'A', 9}, {R, 'A', 31}},
     S,
     5,
     "ABC",
     2,
     Reason::Weighed},
    // Out of reach alone, with every step worth the same: Gelb's figure on field 14
    // stands 2 behind B; a 5 takes B 7 ahead of it, and A would end on Gelb's start
    // field, which these weights leave out.
    {"out_of_reach_alone",
     {{S, 'A', 5}, {S, 'B', 15}, {G, 'A', 3}},
     S,
     5,
     "AB",
     2,
     Reason::Weighed,
     &reachOnly},
    // The figure another colour moves with a die is its furthest that the die moves:
    // Gelb's B on target field C moves with 1 or 2, but a 3 would run past target field
    // A, so a 3 moves Gelb's A on field 5. A's 3 would end 3 ahead of it (field 9); B
    // goes, and A stays on field 6, which only Gelb's 1 reaches, and that moves B.
    {"furthest_that_moves",
     {{S, 'A', 5}, {S, 'B', 15}, {G, 'A', 34}, {G, 'B', 41}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &reachOfFurthest},
    // A player who picks any figure the die moves hits with a figure only as often as
    // it picks that one: Gelb has two figures on the track, Rot one. A's 3 would end 2
    // ahead of Rot's figure (field 13), B's 2 ahead of Gelb's A (field 23): B's danger
    // is half A's, though B, further along, has more to lose.
    {"shared_among_movable_figures",
     {{S, 'A', 9}, {S, 'B', 19}, {G, 'A', 10}, {G, 'B', 30}, {R, 'A', 20}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &reachOnly},
    // The leading figure when nothing else differs: A on field 9 and B on field 29 both
    // land on fields nobody can reach; B is further along.
    {"leading_figure_advances", {{S, 'A', 8}, {S, 'B', 28}}, S, 1, "AB", 2, Reason::Weighed},
    // Both reach a target field: B goes deeper, onto target field C, and A stays back on
    // field 38 where nobody can reach it.
    {"deeper_target_field", {{S, 'A', 37}, {S, 'B', 38}}, S, 3, "AB", 2, Reason::Weighed},
    // A move past target field A is no move: B is the only figure that can go.
    {"past_target_a_no_move",
     {{S, 'A', 42}, {S, 'B', 4}, {G, 'A', 36}},
     S,
     5,
     "AB",
     2,
     Reason::OnlyMove},
    // A figure the offer leaves out is never taken, even where it would reach a target.
    {"only_offered_figures", {{S, 'A', 4}, {S, 'B', 38}}, S, 3, "A", 1, Reason::OnlyMove},
    // Never the own occupied target field while another figure is offered: A would end
    // on target field C, where B stands; C moves instead.
    {"occupied_target_passed_over",
     {{S, 'A', 38}, {S, 'B', 41}, {S, 'C', 10}},
     S,
     3,
     "ABC",
     3,
     Reason::OnlyMove},
    // No offered figure moves: B, whose move runs past target field A, changes nothing
    // and shows nothing; A's move would bring up "Achtung!".
    {"occupied_target_other_stuck", {{S, 'A', 38}, {S, 'B', 41}}, S, 3, "AB", 2, Reason::NoMove},
    // Every offered figure's move would bring up "Achtung!": nothing is chosen, so the
    // confirm moves nothing and passes the turn.
    {"every_move_a_box",
     {{S, 'A', 40}, {S, 'B', 41}, {S, 'C', 42}, {S, 'D', 43}},
     S,
     1,
     "ABC",
     0,
     Reason::NoMove},
    // ... unless a figure is offered whose move changes nothing: D on target field A,
    // offered after a six with nobody at home.
    {"every_move_a_box_but_one_quiet",
     {{S, 'A', 40}, {S, 'B', 41}, {S, 'C', 42}, {S, 'D', 43}},
     S,
     1,
     "ABCD",
     4,
     Reason::NoMove},
    {"occupied_target_alone", {{S, 'A', 40}, {S, 'B', 43}}, S, 3, "A", 0, Reason::NoMove},
    // Ties go to the earlier letter.
    {"tie_to_earlier_letter",
     {{S, 'A', 5}, {S, 'B', 20}, {S, 'C', 12}},
     S,
     3,
     "ABC",
     1,
     Reason::Weighed,
     &flat},
    {"nothing_offered", {{S, 'A', 3}}, S, 2, "", 0, Reason::NothingOffered},
};

class ChoiceTable : public testing::TestWithParam<Row> {};

TEST_P(ChoiceTable, ChoosesByTheRule) {
  const Row& row = GetParam();
  const computer::Choice c =
      computer::chooseFigure(recordOf(row), row.mover, row.die, offerOf(row.offered), *row.weights);
  EXPECT_EQ(c.figure, row.chosen);
  EXPECT_EQ(static_cast<int>(c.reason), static_cast<int>(row.reason));
}

INSTANTIATE_TEST_SUITE_P(Rule, ChoiceTable, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
