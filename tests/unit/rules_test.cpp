// The rules model is checked against the turn engine after every click of the soak. These
// are the cases a random game hardly meets or never asks the model about: what the
// computer alone reads (where a move ends, which figures a die moves, whether a turn begins
// with three tries), a game's end, and a selection that an offer hides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Path.h"
#include "rules/Rules.h"

namespace {

using board::PlayerColour;
using rules::Outcome;

// A position by each colour's progress of figures A..D and its homeCount; the other
// colours stay at home.
struct Side {
  PlayerColour colour;
  std::array<int, 4> progress;
  int homeCount;
};

rules::Position positionOf(const std::vector<Side>& sides) {
  rules::Position p = rules::started(PlayerColour::Schwarz);
  for (const Side& s : sides) {
    p[s.colour].progress = s.progress;
    p[s.colour].homeCount = s.homeCount;
  }
  return p;
}

constexpr int a = board::lastTargetStep;  // target field A, innermost
constexpr int b = a - 1;
constexpr int c = a - 2;
constexpr int d = board::firstTargetStep;  // target field D, next to the track

struct MoveCase {
  std::string name;
  Side side;
  int figure;
  int die;
  Outcome outcome;
  int landing;  // the track field where it ends; 0 for none
};

void PrintTo(const MoveCase& m, std::ostream* os) {
  *os << m.name;
}

class Move : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Move, OutcomeAndLanding) {
  const MoveCase& m = GetParam();
  const rules::Position p = positionOf({m.side});
  EXPECT_EQ(rules::outcomeOf(p, m.side.colour, m.figure, m.die), m.outcome);
  EXPECT_EQ(rules::landingField(p, m.side.colour, m.figure, m.die), m.landing);
  const bool moves = (rules::movable(p, m.side.colour, m.die) & rules::figureBit(m.figure)) != 0;
  EXPECT_EQ(moves, m.outcome == Outcome::Moves);
}

const std::vector<MoveCase> moves = {
    {"at_home", {PlayerColour::Gelb, {5, 0, 0, 0}, 3}, 2, 3, Outcome::Nothing, 0},
    {"waiting_on_its_start_field",
     {PlayerColour::Gelb, {5, 0, 0, 0}, 2},
     2,
     3,
     Outcome::Nothing,
     0},
    {"on_the_track", {PlayerColour::Gelb, {5, 0, 0, 0}, 3}, 1, 3, Outcome::Moves, 19},
    {"round_the_end_of_the_track", {PlayerColour::Gelb, {29, 0, 0, 0}, 3}, 1, 3, Outcome::Moves, 3},
    {"onto_the_last_track_step", {PlayerColour::Rot, {36, 0, 0, 0}, 3}, 1, 3, Outcome::Moves, 30},
    {"onto_a_target_field", {PlayerColour::Rot, {36, 0, 0, 0}, 3}, 1, 4, Outcome::Moves, 0},
    {"onto_target_field_a", {PlayerColour::Schwarz, {b, 0, 0, 0}, 3}, 1, 1, Outcome::Moves, 0},
    {"past_target_field_a", {PlayerColour::Schwarz, {b, 0, 0, 0}, 3}, 1, 2, Outcome::Nothing, 0},
    {"from_target_field_a", {PlayerColour::Schwarz, {a, 0, 0, 0}, 3}, 1, 1, Outcome::Nothing, 0},
    {"onto_an_own_held_target_field",
     {PlayerColour::Gruen, {a, 37, 0, 0}, 2},
     2,
     6,
     Outcome::Box,
     0},
    {"past_an_own_held_target_field",
     {PlayerColour::Gruen, {c, d, 0, 0}, 2},
     2,
     2,
     Outcome::Moves,
     0},
    {"by_a_later_letter_onto_an_earlier_one",
     {PlayerColour::Gruen, {d, 38, 0, 0}, 2},
     2,
     2,
     Outcome::Box,
     0},
};

INSTANTIATE_TEST_SUITE_P(Rules, Move, ::testing::ValuesIn(moves),
                         [](const auto& test) { return test.param.name; });

struct TurnStartCase {
  std::string name;
  std::array<int, 4> progress;
  int homeCount;
  bool threeTries;
  bool releases;
};

class TurnStart : public ::testing::TestWithParam<TurnStartCase> {};

TEST_P(TurnStart, ThreeTriesAndRelease) {
  const TurnStartCase& t = GetParam();
  const rules::Position p = positionOf({{PlayerColour::Gruen, t.progress, t.homeCount}});
  EXPECT_EQ(rules::rollsThreeTimes(p, PlayerColour::Gruen), t.threeTries);
  EXPECT_EQ(rules::releasesOnSix(p[PlayerColour::Gruen]), t.releases);
}

const std::vector<TurnStartCase> turnStarts = {
    {"everybody_at_home", {0, 0, 0, 0}, 4, true, true},
    {"one_out_on_target_field_a", {a, 0, 0, 0}, 3, true, true},
    {"one_out_on_target_field_b", {b, 0, 0, 0}, 3, false, true},
    {"two_out_filling_a_and_b", {b, a, 0, 0}, 2, true, true},
    {"two_out_on_a_and_c", {a, c, 0, 0}, 2, false, true},
    {"three_out_filling_a_to_c", {c, a, b, 0}, 1, true, true},
    {"three_out_one_on_the_track", {a, b, 12, 0}, 1, false, true},
    {"all_out", {a, b, c, 12}, 0, false, false},
    {"all_out_after_a_six_found_nobody_at_home", {a, b, c, 12}, board::nobodyAtHome, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rules, TurnStart, ::testing::ValuesIn(turnStarts),
                         [](const auto& test) { return test.param.name; });

TEST(Rules, WinsOnlyWithAllFourTargetFields) {
  EXPECT_TRUE(rules::hasWon(positionOf({{PlayerColour::Rot, {c, a, d, b}, 0}}), PlayerColour::Rot));
  for (const std::array<int, 4>& three : {std::array{12, a, b, c}, std::array{d, 12, b, c},
                                          std::array{d, a, 12, c}, std::array{d, a, b, 12}}) {
    EXPECT_FALSE(rules::hasWon(positionOf({{PlayerColour::Rot, three, 0}}), PlayerColour::Rot))
        << three[0] << " " << three[1] << " " << three[2] << " " << three[3];
  }
}

// The last letter out takes over the place of the hit letter, and what its colour's next
// roll offers follows the new homeCount.
TEST(Rules, SendingHomeRenamesTheLastLetterOut) {
  rules::Position p = positionOf({{PlayerColour::Gelb, {5, 14, 22, 0}, 1}});
  const rules::Hit hit = rules::sendHomeFrom(p, 25);  // Gelb's B, 14 steps past field 11
  EXPECT_TRUE(hit.any);
  EXPECT_EQ(hit.colour, PlayerColour::Gelb);
  EXPECT_EQ(hit.progress, 14);
  const board::ColourState& s = p[PlayerColour::Gelb];
  EXPECT_EQ(s.progress, (std::array<std::int32_t, 4>{5, 22, 0, 0}));
  EXPECT_EQ(s.homeCount, 2);
  EXPECT_EQ(s.choiceMarkTwo, 2);
  EXPECT_EQ(s.choiceMarkThree, 0);
  EXPECT_FALSE(rules::sendHomeFrom(p, 25).any);
}

// A radio button keeps its check from an earlier turn while an offer hides it: the
// figure it names is on target field A (or at home), and "Bestätigen" moves nothing.
TEST(Rules, AHiddenSelectionMovesNothing) {
  rules::Position p = positionOf({{PlayerColour::Schwarz, {a, 20, 0, 0}, 2}});
  p.phase = rules::Phase::Roll;
  p.selected[0] = 1;
  rules::apply(p, {PlayerColour::Schwarz, rules::Control::Roll}, 3);
  ASSERT_EQ(p.phase, rules::Phase::Offer);
  EXPECT_EQ(p.offered, rules::figureBit(2));
  rules::apply(p, {PlayerColour::Schwarz, rules::Control::Confirm});
  EXPECT_EQ(p[PlayerColour::Schwarz].progress, (std::array<std::int32_t, 4>{a, 20, 0, 0}));
  EXPECT_EQ(p.turn, PlayerColour::Gelb);
  EXPECT_EQ(p.phase, rules::Phase::ThreeTries);
}

}  // namespace

namespace {

// What a click reports of the figure it moved and of whom it sent home: the marks of the
// last moves and the lines of the game's course are made from it.
struct ReportCase {
  std::string name;
  std::vector<Side> sides;
  rules::Phase phase;
  rules::Click click;
  int selected;  // the clicking colour's selected figure
  int die;
  int moved;
  rules::Place from;
  rules::Place to;
  bool hit;
  PlayerColour hitColour;
  int hitFigure;
  int hitLast;
};

void PrintTo(const ReportCase& r, std::ostream* os) {
  *os << r.name;
}

class Report : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Report, NamesTheFigureMovedAndWhomItSentHome) {
  const ReportCase& r = GetParam();
  rules::Position p = positionOf(r.sides);
  p.turn = r.click.colour;
  p.phase = r.phase;
  p.selected[static_cast<std::size_t>(board::index(r.click.colour))] =
      static_cast<std::int8_t>(r.selected);
  if (r.phase == rules::Phase::Offer) p.offered = rules::allFigures;
  p.record.dieValue = r.die;
  const rules::Effect e = rules::apply(p, r.click, r.die);
  EXPECT_EQ(e.moved, r.moved);
  if (r.moved != 0) {
    EXPECT_EQ(e.from.kind, r.from.kind);
    EXPECT_EQ(e.from.number, r.from.number);
    EXPECT_EQ(e.to.kind, r.to.kind);
    EXPECT_EQ(e.to.number, r.to.number);
  }
  EXPECT_EQ(e.hit.any, r.hit);
  if (r.hit) {
    EXPECT_EQ(e.hit.colour, r.hitColour);
    EXPECT_EQ(e.hit.figure, r.hitFigure);
    EXPECT_EQ(e.hit.last, r.hitLast);
  }
}

using K = rules::Place::Kind;
using rules::Control;
using rules::Phase;
constexpr PlayerColour schwarz = PlayerColour::Schwarz;
constexpr PlayerColour gelb = PlayerColour::Gelb;

const std::vector<ReportCase> reports = {
    {"a_six_of_three_tries_releases_a",
     {},
     Phase::ThreeTries,
     {schwarz, Control::ThreeTries},
     0,
     6,
     1,
     {K::Home, 1},
     {K::Start, 1},
     false,
     schwarz,
     0,
     0},
    {"a_miss_moves_nothing",
     {},
     Phase::ThreeTries,
     {schwarz, Control::ThreeTries},
     0,
     5,
     0,
     {},
     {},
     false,
     schwarz,
     0,
     0},
    {"a_six_releases_the_next_letter_and_hits_on_the_start_field",
     {{schwarz, {4, 0, 0, 0}, 3}, {gelb, {30, 0, 0, 0}, 3}},
     Phase::Roll,
     {schwarz, Control::Roll},
     0,
     6,
     2,
     {K::Home, 2},
     {K::Start, 1},
     true,
     gelb,
     1,
     1},
    {"a_six_with_nobody_at_home_hits_but_moves_nobody",
     {{schwarz, {4, 8, 12, 16}, 0}, {gelb, {30, 0, 0, 0}, 3}},
     Phase::Roll,
     {schwarz, Control::Roll},
     0,
     6,
     0,
     {},
     {},
     true,
     gelb,
     1,
     1},
    {"the_only_figure_out_moves_by_itself",
     {{gelb, {3, 0, 0, 0}, 3}},
     Phase::Roll,
     {gelb, Control::Roll},
     0,
     4,
     1,
     {K::Track, 14},
     {K::Track, 18},
     false,
     schwarz,
     0,
     0},
    {"the_reroll_takes_the_figure_off_its_start_field",
     {{gelb, {3, 0, 0, 0}, 2}},
     Phase::Reroll,
     {gelb, Control::Reroll},
     0,
     2,
     2,
     {K::Start, 11},
     {K::Track, 13},
     false,
     schwarz,
     0,
     0},
    {"the_reroll_onto_its_own_figure_renames_it",
     {{schwarz, {3, 0, 0, 0}, 2}},
     Phase::Reroll,
     {schwarz, Control::Reroll},
     0,
     3,
     2,
     {K::Start, 1},
     {K::Track, 4},
     true,
     schwarz,
     1,
     2},
    {"a_confirmed_move_hits_and_the_last_letter_takes_the_hit_ones",
     {{schwarz, {4, 0, 0, 0}, 3}, {gelb, {12, 37, 20, 0}, 1}},
     Phase::Offer,
     {schwarz, Control::Confirm},
     1,
     3,
     1,
     {K::Track, 5},
     {K::Track, 8},
     true,
     gelb,
     2,
     3},
    {"a_confirmed_move_onto_a_target_field",
     {{schwarz, {38, 5, 0, 0}, 2}},
     Phase::Offer,
     {schwarz, Control::Confirm},
     1,
     4,
     1,
     {K::Track, 39},
     {K::Target, 2},
     false,
     schwarz,
     0,
     0},
    {"a_move_onto_an_own_held_target_field_moves_nothing",
     {{schwarz, {a, 38, 0, 0}, 2}},
     Phase::Offer,
     {schwarz, Control::Confirm},
     2,
     5,
     0,
     {},
     {},
     false,
     schwarz,
     0,
     0},
    {"a_move_past_target_field_a_moves_nothing",
     {{schwarz, {b, 5, 0, 0}, 2}},
     Phase::Offer,
     {schwarz, Control::Confirm},
     1,
     3,
     0,
     {},
     {},
     false,
     schwarz,
     0,
     0},
};

INSTANTIATE_TEST_SUITE_P(Rules, Report, ::testing::ValuesIn(reports),
                         [](const auto& test) { return test.param.name; });

}  // namespace
