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
// ... and besides the steps only the danger that stays while a figure stands: another
// colour's six on its start field, or its re-roll onto the six fields after it. A figure
// left in danger then costs the chance times its steps and 8.
const computer::Weights standingOnly = [] {
  computer::Weights w{};
  w.standing = 1.0;
  w.reentry = 8.0;
  return w;
}();
// ... both dangers, counted alike.
const computer::Weights dangerOnly = [] {
  computer::Weights w = reachOnly;
  w.standing = 1.0;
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
    // Another colour's six sends home whoever stands on its start field. Gelb, all at
    // home, rolls three times for it (42 %), Gruen, with a figure out, once (1 in 6):
    // B's 3 would end on Gelb's start field (field 11) and risk 0.42 x (10 + 8) = 7.6,
    // A's on Gruen's (field 21) 1/6 x (20 + 8) = 4.7. A goes, though it has more to lose.
    {"three_tries_on_start_field",
     {{S, 'A', 17}, {S, 'B', 7}, {N, 'A', 8}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // ... as Gelb does with its one figure out on target field A: nothing to move.
    {"three_tries_with_target_a_filled",
     {{S, 'A', 17}, {S, 'B', 7}, {N, 'A', 8}, {G, 'A', 43}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // ... or with its three figures out on target fields C, B and A.
    {"three_tries_with_three_targets_filled",
     {{S, 'A', 17}, {S, 'B', 7}, {N, 'A', 8}, {G, 'A', 41}, {G, 'B', 42}, {G, 'C', 43}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // ... but not with its one figure out on target field B, which a 1 moves: Gelb rolls
    // once, B risks 1/6 x 18 = 3 and goes.
    {"one_roll_with_target_b_filled",
     {{S, 'A', 17}, {S, 'B', 7}, {N, 'A', 8}, {G, 'A', 42}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &standingOnly},
    // ... nor with nobody at home: the six moves a figure and still sends home whoever
    // stands on Gelb's start field, in one roll.
    {"one_roll_with_nobody_at_home",
     {{S, 'A', 17},
      {S, 'B', 7},
      {N, 'A', 8},
      {G, 'A', 15},
      {G, 'B', 14},
      {G, 'C', 13},
      {G, 'D', 12}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &standingOnly,
     {G}},
    // A six of a colour with all four out sends home whoever stands on its start field
    // too, whether it found nobody at home (Gruen) or no six came yet (Gelb): B's 3 would
    // end on Gruen's start field (field 21), C's on Gelb's (field 11), both 1 in 6. A's
    // ends on field 32, the first after Rot's start field, where Rot's re-roll after a
    // six lands 1 in 36: 0.03 x (31 + 8) = 1.1 against 3 for C and 4.7 for B.
    {"start_field_with_all_out",
     {{S, 'A', 28},
      {S, 'B', 17},
      {S, 'C', 7},
      {R, 'A', 4},
      {R, 'B', 5},
      {G, 'A', 31},
      {G, 'B', 32},
      {G, 'C', 33},
      {G, 'D', 34},
      {N, 'A', 31},
      {N, 'B', 32},
      {N, 'C', 33},
      {N, 'D', 34}},
     S,
     3,
     "ABC",
     1,
     Reason::Weighed,
     &standingOnly,
     {N}},
    // The re-roll after three tries: B's 3 would end on field 12, the first after
    // Gelb's start field; Gelb, all at home, lands there when a six of its three tries is
    // followed by a 1: 42 % / 6 = 7 %, 0.07 x 19 = 1.3. A's would end on Gruen's start
    // field (1 in 6, 4.7). B goes.
    {"reroll_after_three_tries",
     {{S, 'A', 17}, {S, 'B', 8}, {N, 'A', 8}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &standingOnly},
    // The sixth field after a start field is a re-roll's reach too: everybody else is at
    // home; A stands on field 27, the sixth after Gruen's start field, B on field 16,
    // the fifth after Gelb's, each at 7 %. A has more to lose and its 3 takes it out.
    {"sixth_field_after_start_field",
     {{S, 'A', 26}, {S, 'B', 15}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // A colour that rolls once re-rolls after a six in 1 of 36 rolls: A's 3 would end on
    // field 22 after Gruen's start field (two Gruen figures out): 0.03 x 29 = 0.8; B's on
    // field 12 after Gelb's, which rolls three times (all at home): 0.07 x 19 = 1.3.
    {"reroll_after_one_roll",
     {{S, 'A', 18}, {S, 'B', 8}, {N, 'A', 8}, {N, 'B', 5}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // A colour with all four out releases nobody, so no re-roll follows its six: A's 3
    // would end on field 32 after Rot's start field, safe; B's on field 12 after Gelb's
    // (two Gelb figures out), 1 in 36.
    {"no_reroll_with_all_out",
     {{S, 'A', 28},
      {S, 'B', 8},
      {R, 'A', 2},
      {R, 'B', 3},
      {R, 'C', 4},
      {R, 'D', 5},
      {G, 'A', 31},
      {G, 'B', 32}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // ... nor after a six that found nobody at home.
    {"no_reroll_with_nobody_at_home",
     {{S, 'A', 28},
      {S, 'B', 8},
      {R, 'A', 2},
      {R, 'B', 3},
      {R, 'C', 4},
      {R, 'D', 5},
      {G, 'A', 31},
      {G, 'B', 32}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly,
     {R}},
    // ... but with one Rot figure at home there is one, and A, further along, risks more
    // than B: 0.03 x 39 against 0.03 x 19.
    {"reroll_with_one_at_home",
     {{S, 'A', 28}, {S, 'B', 8}, {R, 'A', 2}, {R, 'B', 3}, {R, 'C', 4}, {G, 'A', 31}, {G, 'B', 32}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &standingOnly},
    // Three tries bring a six with 1 - (5/6)^3 = 42 %: B's 3 would end on Gelb's start
    // field (all at home) and risk 0.42 x 18 = 7.6, A's on Rot's (one Rot figure out)
    // 1/6 x 38 = 6.3. At the 31 % of two tries B would risk 5.5 and go.
    {"three_tries_chance",
     {{S, 'A', 27}, {S, 'B', 7}, {R, 'A', 5}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &standingOnly},
    // With all four out a six moves a figure, so a Gelb figure 6 behind is a danger: A on
    // field 26 stands 6 ahead of Gelb's A (field 20), the only Gelb figure a 6 moves
    // (1/6 x 33 = 5.5); B on field 13 stands 2 ahead of Rot's A (field 11), which a 2
    // moves as often as Rot's B (1/12 x 20 = 1.7). A's 4 takes it out of reach.
    {"six_moves_with_all_out",
     {{S, 'A', 25},
      {S, 'B', 12},
      {G, 'A', 9},
      {G, 'B', 41},
      {G, 'C', 42},
      {G, 'D', 43},
      {R, 'A', 20},
      {R, 'B', 5}},
     S,
     4,
     "AB",
     1,
     Reason::Weighed,
     &reachOnly},
    // ... also after a six that found nobody at home.
    {"six_moves_with_nobody_at_home",
     {{S, 'A', 25},
      {S, 'B', 12},
      {G, 'A', 9},
      {G, 'B', 41},
      {G, 'C', 42},
      {G, 'D', 43},
      {R, 'A', 20},
      {R, 'B', 5}},
     S,
     4,
     "AB",
     1,
     Reason::Weighed,
     &reachOnly,
     {G}},
    // With a figure at home a six releases it and moves nothing, so 6 ahead is out of
    // reach: A on field 25 stands 1 ahead of Gelb's A (field 24), which a 1 moves (its B
    // on target field B is blocked by C on A); A's 5 takes it 6 ahead. B on field 13
    // stands 2 ahead of Rot's A, as above, and its 5 would take it 7 ahead.
    {"six_releases_with_one_at_home",
     {{S, 'A', 24},
      {S, 'B', 12},
      {G, 'A', 13},
      {G, 'B', 42},
      {G, 'C', 43},
      {R, 'A', 20},
      {R, 'B', 5}},
     S,
     5,
     "AB",
     1,
     Reason::Weighed,
     &reachOnly},
    // Each face is a sixth of a colour's rolls, a six that releases a figure too: A's 3
    // would end 2 ahead of Gelb's A (field 33), which a 2 moves as often as Gelb's B:
    // 1/12 x 42 = 3.5; B's 2 ahead of Rot's A (field 14), the only Rot figure a 2 moves
    // (Rot's B would land on D's target field A, C run past it): 1/6 x 23 = 3.8.
    {"a_sixth_of_the_rolls",
     {{S, 'A', 31},
      {S, 'B', 12},
      {G, 'A', 22},
      {G, 'B', 9},
      {R, 'A', 23},
      {R, 'B', 41},
      {R, 'C', 42},
      {R, 'D', 43}},
     S,
     3,
     "AB",
     1,
     Reason::Weighed,
     &reachOnly,
     {R}},
    // A figure 2 ahead of another colour's only figure out risks as much as one on a
    // start field: 1 in 6 (Gelb's A on field 7, Gruen's six). B's 3 would end there, A's
    // on Gruen's start field; B has less to lose.
    {"moving_and_standing_danger_alike",
     {{S, 'A', 17}, {S, 'B', 5}, {G, 'A', 36}, {N, 'A', 8}},
     S,
     3,
     "AB",
     2,
     Reason::Weighed,
     &dangerOnly},
    // A figure on a target field moves too: Gelb's 3 moves its A from target field D to
    // A, its furthest figure, not its B on field 23, so A on field 26, 3 ahead of B, is
    // safe. B on field 13, 2 ahead of Rot's only figure out, moves out of reach.
    {"target_figure_moves_first",
     {{S, 'A', 25}, {S, 'B', 12}, {G, 'A', 40}, {G, 'B', 12}, {R, 'A', 20}},
     S,
     4,
     "AB",
     2,
     Reason::Weighed,
     &reachOfFurthest},
    // ... unless its target is held: Gelb's A on target field D cannot move 2 (its C
    // holds target field B), so a 2 moves Gelb's B on field 24, 2 behind A. A goes.
    {"held_target_field_blocks",
     {{S, 'A', 25}, {S, 'B', 12}, {G, 'A', 40}, {G, 'B', 13}, {G, 'C', 42}, {R, 'A', 20}},
     S,
     4,
     "AB",
     1,
     Reason::Weighed,
     &reachOfFurthest},
    // Gelb's A on field 10, its last track field, cannot move 5 (it would run past target
    // field A), so a 5 moves Gelb's B on field 21, 5 behind A. A goes; B on field 4,
    // 2 ahead of Rot's only figure out, stays.
    {"last_track_field_does_not_move",
     {{S, 'A', 25}, {S, 'B', 3}, {G, 'A', 39}, {G, 'B', 10}, {R, 'A', 11}},
     S,
     4,
     "AB",
     1,
     Reason::Weighed,
     &reachOfFurthest},
    // ... but a move onto an own figure is one: Gelb's 5 moves its B on field 5 onto its
    // A (field 10), not its C on field 21, so A on field 26, 5 ahead of C, is safe. B on
    // field 15, 2 ahead of Rot's only figure out, moves out of reach.
    {"move_onto_own_figure_moves",
     {{S, 'A', 25}, {S, 'B', 14}, {G, 'A', 39}, {G, 'B', 34}, {G, 'C', 10}, {R, 'A', 22}},
     S,
     4,
     "AB",
     2,
     Reason::Weighed,
     &reachOfFurthest},
    // The own figures are no danger to each other: B's 3 would end on field 40, 5 ahead
    // of A, which is the own figure furthest along that a 5 moves. The leading figure
    // advances.
    {"own_figures_no_danger", {{S, 'A', 34}, {S, 'B', 36}}, S, 3, "AB", 2, Reason::Weighed},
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
    // No offered figure moves: A's and C's 3 would run past target field A, B's would end
    // on target field B, which A holds. The first letter whose move changes nothing.
    {"first_quiet_letter",
     {{S, 'A', 42}, {S, 'B', 39}, {S, 'C', 41}},
     S,
     3,
     "ABC",
     1,
     Reason::NoMove},
    // A move that sends an own figure home is taken when no other offered figure moves:
    // B's 5 ends on C (field 40); A's would end on target field A, which D holds (D, on
    // it, is not offered), and C's would run past it.
    {"own_figure_sent_home_when_nothing_else_moves",
     {{S, 'A', 38}, {S, 'B', 34}, {S, 'C', 39}, {S, 'D', 43}},
     S,
     5,
     "ABC",
     2,
     Reason::OnlyMove},
    // Every 2 but D's ends on an own figure: B's on A, A's on C, C's on D. D goes,
    // though its 2 ends on Gelb's start field, where Gelb's three tries may send it home.
    {"only_move_not_onto_own_figure",
     {{S, 'A', 4}, {S, 'B', 2}, {S, 'C', 6}, {S, 'D', 8}},
     S,
     2,
     "ABCD",
     4,
     Reason::Weighed},
    // A move that brings up "Achtung!" is never weighed: A's 3 would reach target field
    // C, worth far more than C's 3 on field 5, but B holds it.
    {"box_never_weighed",
     {{S, 'A', 38}, {S, 'B', 41}, {S, 'C', 4}},
     S,
     3,
     "ABC",
     3,
     Reason::OnlyMove},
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
