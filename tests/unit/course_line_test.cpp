// The lines of the game's course, one for each click that moved a figure or sent one home:
// who rolled what, which figure went from where to where in the colour's own counting,
// whom it sent home, and which letter took the place of the one hit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/GameAids.h"

namespace {

using board::PlayerColour;
using Kind = rules::Place::Kind;

struct LineCase {
  std::string name;
  PlayerColour colour;
  int die;
  rules::Effect effect;
  std::string line;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class CourseLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CourseLine, TellsTheMove) {
  const LineCase& c = GetParam();
  EXPECT_EQ(shell::courseLine(c.colour, c.die, c.effect), c.line);
}

rules::Effect moved(int figure, rules::Place from, rules::Place to, rules::Hit hit = {}) {
  rules::Effect e;
  e.moved = figure;
  e.from = from;
  e.to = to;
  e.hit = hit;
  return e;
}

rules::Hit hit(PlayerColour colour, int figure, int last) {
  return {true, colour, 0, figure, last};
}

const std::vector<LineCase> lines = {
    {"nothing_moved", PlayerColour::Schwarz, 5, {}, ""},
    {"a_release", PlayerColour::Gelb, 6, moved(2, {Kind::Home, 2}, {Kind::Start, 11}),
     "Gelb würfelt 6: B aus dem Haus auf das Startfeld"},
    {"off_the_start_field", PlayerColour::Gruen, 4, moved(1, {Kind::Start, 21}, {Kind::Track, 25}),
     "Grün würfelt 4: A vom Startfeld auf Feld 4"},
    {"round_the_end_of_the_track", PlayerColour::Rot, 5,
     moved(3, {Kind::Track, 38}, {Kind::Track, 3}), "Rot würfelt 5: C von Feld 7 auf Feld 12"},
    {"onto_a_target_field", PlayerColour::Schwarz, 3,
     moved(4, {Kind::Track, 39}, {Kind::Target, 3}),
     "Schwarz würfelt 3: D von Feld 38 auf Zielfeld C"},
    {"a_capture_of_the_last_letter_out", PlayerColour::Schwarz, 2,
     moved(1, {Kind::Track, 10}, {Kind::Track, 12}, hit(PlayerColour::Gelb, 2, 2)),
     "Schwarz würfelt 2: A von Feld 9 auf Feld 11, wirft Gelb B raus"},
    {"a_capture_that_renames", PlayerColour::Rot, 6,
     moved(2, {Kind::Track, 35}, {Kind::Track, 1}, hit(PlayerColour::Gruen, 1, 3)),
     "Rot würfelt 6: B von Feld 4 auf Feld 10, wirft Grün A raus; Grün C heißt jetzt A"},
    {"a_six_that_sends_home_and_moves_nobody", PlayerColour::Schwarz, 6,
     [] {
       rules::Effect e;
       e.hit = hit(PlayerColour::Gelb, 1, 1);
       return e;
     }(),
     "Schwarz würfelt 6: wirft Gelb A raus"},
};

INSTANTIATE_TEST_SUITE_P(Shell, CourseLine, ::testing::ValuesIn(lines),
                         [](const auto& test) { return test.param.name; });

}  // namespace
