// The computer's rule, one row per step and per way a step can be passed over: which
// figure an offer, a position and a die give, and the step that decided.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "board/GameRecord.h"
#include "computer/Choice.h"

namespace {

using board::PlayerColour;
using computer::Reason;

constexpr PlayerColour S = PlayerColour::Schwarz;
constexpr PlayerColour G = PlayerColour::Gelb;
constexpr PlayerColour R = PlayerColour::Rot;

// A figure where its progress puts it: Schwarz's step p is track field p + 1, Gelb's
// field (p + 10) mod 40 + 1, Rot's (p + 30) mod 40 + 1.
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
};

// A failing row is named by its name, not by its bytes.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

board::GameRecord recordOf(const Row& row) {
  board::GameRecord record;
  record.initialise();
  for (const Placed& p : row.figures) {
    record[p.colour].progress[static_cast<std::size_t>(p.figure - 'A')] = p.progress;
    record[p.colour].homeCount -= 1;
  }
  return record;
}

computer::Offer offerOf(const char* letters) {
  computer::Offer offer{};
  for (const char* l = letters; *l != '\0'; ++l) offer[static_cast<std::size_t>(*l - 'A')] = true;
  return offer;
}

const Row rows[] = {
    // Step 1 before step 2: B ends on target field C, A would send Gelb's figure on
    // field 25 home.
    {"target_field_first",
     {{S, 'A', 20}, {S, 'B', 37}, {G, 'A', 14}},
     S,
     4,
     "AB",
     2,
     Reason::ReachesTarget},
    // Step 2 before step 4: A would land safely on field 9; B sends Gelb's figure on
    // field 14 home.
    {"send_home_second",
     {{S, 'A', 5}, {S, 'B', 10}, {G, 'A', 3}},
     S,
     3,
     "AB",
     2,
     Reason::SendsHome},
    // Step 4: Gelb's figure on field 7 stands two fields behind A's field 9; nobody stands
    // behind B's field 24.
    {"safe_landing_third",
     {{S, 'A', 5}, {S, 'B', 20}, {G, 'A', 36}},
     S,
     3,
     "AB",
     2,
     Reason::StaysSafe},
    // A figure of the own colour behind the landing field is no threat.
    {"own_colour_no_threat", {{S, 'A', 5}, {S, 'B', 7}}, S, 3, "AB", 1, Reason::StaysSafe},
    // Seven fields behind is out of reach of one roll: Gelb's figure on field 2, A's
    // landing field 9.
    {"seven_behind_no_threat",
     {{S, 'A', 5}, {S, 'B', 20}, {G, 'A', 31}},
     S,
     3,
     "AB",
     1,
     Reason::StaysSafe},
    // Step 5: every landing field is within reach of Gelb or Rot (fields 7, 12, 20); B
    // is furthest along its path, ahead of A and C.
    {"furthest_last",
     {{S, 'A', 12}, {S, 'B', 20}, {S, 'C', 5}, {G, 'A', 36}, {G, 'B', 1}, {R, 'A', 29}},
     S,
     3,
     "ABC",
     2,
     Reason::Furthest},
    // The threat counts round the ring: Rot's figure on field 38 stands four fields
    // behind field 2, where Gelb's A would land; B lands safely on field 22.
    {"threat_across_field_40",
     {{G, 'A', 28}, {G, 'B', 8}, {R, 'A', 7}},
     G,
     3,
     "AB",
     2,
     Reason::StaysSafe},
    // A move past target field A is no move: B is the only figure that can go, though
    // Gelb's figure on field 7 stands behind its landing field.
    {"past_target_a_no_move",
     {{S, 'A', 42}, {S, 'B', 4}, {G, 'A', 36}},
     S,
     5,
     "AB",
     2,
     Reason::Furthest},
    // A figure the offer leaves out is never taken, even where it would reach a target.
    {"only_offered_figures",
     {{S, 'A', 4}, {S, 'B', 12}, {S, 'C', 38}},
     S,
     3,
     "AB",
     1,
     Reason::StaysSafe},
    // Never the own occupied target field while another figure is offered: A would end
    // on target field C, where B stands; C moves instead.
    {"occupied_target_passed_over",
     {{S, 'A', 38}, {S, 'B', 41}, {S, 'C', 10}},
     S,
     3,
     "ABC",
     3,
     Reason::StaysSafe},
    // ... even when the other offered figure cannot move at all (B would run past A).
    {"occupied_target_other_stuck", {{S, 'A', 38}, {S, 'B', 41}}, S, 3, "AB", 2, Reason::NoMove},
    // Offered alone, the move onto the occupied target field is left: confirming with
    // nothing chosen passes the turn without the "Achtung!" box.
    {"occupied_target_alone", {{S, 'A', 40}, {S, 'B', 43}}, S, 3, "A", 0, Reason::NoMove},
    // Ties go to the earlier letter, at every step.
    {"tie_target_fields", {{S, 'A', 36}, {S, 'B', 37}}, S, 5, "AB", 1, Reason::ReachesTarget},
    {"tie_send_home",
     {{S, 'A', 3}, {S, 'B', 30}, {S, 'C', 31}, {S, 'D', 13}, {G, 'A', 35}, {G, 'B', 5}},
     S,
     2,
     "ABCD",
     1,
     Reason::SendsHome},
    {"tie_safe",
     {{S, 'A', 3}, {S, 'D', 13}, {S, 'B', 20}, {S, 'C', 25}},
     S,
     2,
     "ABCD",
     1,
     Reason::StaysSafe},
    {"nothing_offered", {{S, 'A', 3}}, S, 2, "", 0, Reason::NothingOffered},
};

class ChoiceTable : public testing::TestWithParam<Row> {};

TEST_P(ChoiceTable, ChoosesByTheRule) {
  const Row& row = GetParam();
  const computer::Choice c =
      computer::chooseFigure(recordOf(row), row.mover, row.die, offerOf(row.offered));
  EXPECT_EQ(c.figure, row.chosen);
  EXPECT_EQ(static_cast<int>(c.reason), static_cast<int>(row.reason));
}

INSTANTIATE_TEST_SUITE_P(Rule, ChoiceTable, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
