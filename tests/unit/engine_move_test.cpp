// A move asked for a figure that is not on the track or the target fields (progress 0:
// at home, or waiting on its start field for the re-roll) must leave the board and the
// record as they were. No turn button leads to such a move, so the engine's move
// is called directly, over the board and record of a real main form.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>

#include "board/Board.h"
#include "board/GameRecord.h"
#include "engine/Die.h"
#include "engine/TurnControls.h"
#include "engine/TurnEngine.h"
#include "scenario/Harness.h"

namespace {

using board::PlayerColour;

std::string colourText(controls::Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

void addShape(std::map<std::string, std::string>& s, const controls::Shape& shape) {
  s[shape.name()] = colourText(shape.brushColor()) +
                    (shape.brushStyle() == controls::BrushStyle::Clear ? " clear" : " solid");
}

void addLabel(std::map<std::string, std::string>& s, const controls::Label& label) {
  s[label.name()] = std::string(label.visible() ? "visible " : "hidden ") + label.text() + " " +
                    colourText(label.textColor());
}

void addFlag(std::map<std::string, std::string>& s, const controls::CheckBox& flag) {
  s[flag.name()] = flag.checked() ? "set" : "clear";
}

// Everything a move may write: every field's fill, flags and letters, the target fields,
// the home places and the record of every colour.
std::map<std::string, std::string> snapshot(board::Board& b, const board::GameRecord& r) {
  std::map<std::string, std::string> s;
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    const board::TrackFieldControls& f = b.field(n);
    addShape(s, *f.shape);
    for (const controls::CheckBox* flag : f.flags) addFlag(s, *flag);
    for (const controls::Label* marker : f.whiteMarkers) addLabel(s, *marker);
    for (const controls::Label* marker : f.blackMarkers) addLabel(s, *marker);
  }
  for (PlayerColour c : board::allColours) {
    const board::ColourBoard& own = b.of(c);
    addLabel(s, *own.startMarker);
    for (std::size_t i = 0; i < 4; ++i) {
      addShape(s, *own.targets[i]);
      addFlag(s, *own.targetFlags[i]);
      addLabel(s, *own.targetCaptions[i]);
      addShape(s, *own.homeSlots[i]);
      addLabel(s, *own.homeLetters[i]);
    }
    const std::string name(board::info(c).name);
    for (std::size_t i = 0; i < 4; ++i) {
      s[name + ".progress." + std::string(1, static_cast<char>('A' + i))] =
          std::to_string(r[c].progress[i]);
    }
    s[name + ".homeCount"] = std::to_string(r[c].homeCount);
  }
  return s;
}

std::string differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::string out;
  for (const auto& [name, value] : before) {
    const std::string now = after.at(name);
    if (now != value) out += "\n  " + name + ": " + value + " -> " + now;
  }
  return out;
}

// The real form after start-up, with an engine of its own over the form's board and
// record; the move touches neither turn buttons nor die.
class MoveOffTheBoard : public ::testing::Test {
 protected:
  MoveOffTheBoard() {
    game.start();
    die.emplace(noDieControls, game.mainForm().record(), game.random);
    engine.emplace(game.mainForm().form(), game.mainForm().board(), game.mainForm().record(),
                   noTurns, *die);
  }

  void expectNothingChangesWhenMoving(PlayerColour c, int figure) {
    board::Board& b = game.mainForm().board();
    board::GameRecord& r = game.mainForm().record();
    const auto before = snapshot(b, r);
    engine->moveFigure(c, figure);
    EXPECT_EQ(differences(before, snapshot(b, r)), "")
        << board::info(c).name << " figure " << figure << ", roll " << r.dieValue;
  }

  scenario::Harness game;
  std::array<engine::TurnControls, 4> noTurns{};
  engine::DieControls noDieControls{};
  std::optional<engine::Die> die;
  std::optional<engine::TurnEngine> engine;
};

// figure at home | roll | the field the roll would name
// Schwarz A      | 3    | 4
// Gelb D         | 6    | 17
// Rot B          | 1    | 32
TEST_F(MoveOffTheBoard, FigureAtHomeStaysAtHome) {
  struct Case {
    PlayerColour colour;
    int figure;
    int roll;
  };
  for (const Case& c : {Case{PlayerColour::Schwarz, 1, 3}, Case{PlayerColour::Gelb, 4, 6},
                        Case{PlayerColour::Rot, 2, 1}}) {
    game.mainForm().record().dieValue = c.roll;
    expectNothingChangesWhenMoving(c.colour, c.figure);
  }
}

// Schwarz's six puts A on field 1 to wait for the re-roll; a move of A then must not
// draw a second A six fields on while the first still stands on field 1.
TEST_F(MoveOffTheBoard, FigureWaitingOnItsStartFieldStaysThere) {
  game.random.dice.push_back(6);
  game.mainForm().Button1Click();
  board::Board& b = game.mainForm().board();
  ASSERT_EQ(game.mainForm().record()[PlayerColour::Schwarz].homeCount, 3);
  ASSERT_TRUE(b.field(1).whiteMarkers[0]->visible());
  ASSERT_EQ(game.mainForm().record().dieValue, 6);
  expectNothingChangesWhenMoving(PlayerColour::Schwarz, 1);
}

}  // namespace
