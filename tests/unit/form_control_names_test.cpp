// The names the form gives its turn and set-up controls. Scenario files, recorded games
// and the window's widgets address the controls by these names, so they are written out
// here once; everything else reads the controls from the form's own tables.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>

#include "RefusingPlatform.h"
#include "controls/VirtualClock.h"
#include "controls/Widgets.h"
#include "shell/MainForm.h"

namespace {

using board::PlayerColour;

// Building the form shows no box and draws no number.
using testing_platform::NoDialogs;
using testing_platform::NoRandom;

// Each test builds its own main form and only reads it. Nothing here starts a game or clicks a
// control, so the names are checked as the form's construction leaves them.
class FormControlNames : public testing::Test {
 protected:
  // The table's control carries `name`, and the form finds it under that name, as a
  // scenario's click does.
  void expectNamed(const controls::Control* c, const std::string& name) {
    // A failed ASSERT leaves only this helper, not the test that called it. A null entry is
    // therefore reported without being dereferenced, and the caller goes on to the next control.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->name(), name);
    // This compares addresses, not names. If two controls carried the same name and the lookup
    // returned the other one, the check above would still pass and only this one would fail.
    EXPECT_EQ(form_.form().find(name), c) << name << " finds another control";
  }

  // Members are built in the order declared, so these three must stay above form_, whose
  // initialiser uses them. Destruction runs in reverse, so the form goes first.
  NoDialogs dialogs_;
  controls::VirtualClock clock_;
  NoRandom random_;
  shell::MainForm form_{controls::Platform{dialogs_, clock_, random_}};
};

// One colour's expected names. The position in choices and choiceLabels counts, because entry k is
// compared with entry k of the form's own table.
struct TurnNames {
  PlayerColour colour;
  const char* threeTries;
  const char* roll;
  const char* reroll;
  const char* confirm;
  std::array<const char*, 4> choices;
  std::array<const char*, 4> choiceLabels;
  const char* prompt;
  const char* winCheck;
};

// GoogleTest prints the parameter through this operator when a case fails. It must stay in the
// namespace of TurnNames to be found.
std::ostream& operator<<(std::ostream& out, const TurnNames& t) {
  return out << board::info(t.colour).name;
}

// WithParamInterface adds the parameter to the existing fixture, which the plain TEST_F cases
// below also use.
class TurnControlNames : public FormControlNames, public testing::WithParamInterface<TurnNames> {};

TEST_P(TurnControlNames, AreTheGamesOwn) {
  const TurnNames& n = GetParam();
  const engine::TurnControls& t = form_.turn(n.colour);
  expectNamed(t.threeTries, n.threeTries);
  expectNamed(t.roll, n.roll);
  expectNamed(t.reroll, n.reroll);
  expectNamed(t.confirm, n.confirm);
  for (std::size_t k = 0; k < 4; ++k) {
    expectNamed(t.choices[k], n.choices[k]);
    expectNamed(t.choiceLabels[k], n.choiceLabels[k]);
  }
  expectNamed(t.prompt, n.prompt);
  // The timer is looked up with findTimer rather than find, so expectNamed does not cover it and
  // its three checks are repeated here.
  ASSERT_NE(t.winCheck, nullptr);
  EXPECT_EQ(t.winCheck->name(), n.winCheck);
  EXPECT_EQ(form_.form().findTimer(n.winCheck), t.winCheck);
}

// The button numbers follow no common step, so they have to be spelled out and cannot be computed
// from the colour. The reroll button is one below the roll button for Schwarz (5 and 6), one above
// for Gelb (10 and 9) and two above for Gruen (13 and 11).
INSTANTIATE_TEST_SUITE_P(
    ByColour, TurnControlNames,
    testing::Values(
        TurnNames{.colour = PlayerColour::Schwarz,
                  .threeTries = "Button1",
                  .roll = "Button6",
                  .reroll = "Button5",
                  .confirm = "Button7",
                  .choices = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"},
                  .choiceLabels = {"Label33", "Label34", "Label35", "Label36"},
                  .prompt = "Label37",
                  .winCheck = "Timer1"},
        TurnNames{.colour = PlayerColour::Gelb,
                  .threeTries = "Button2",
                  .roll = "Button9",
                  .reroll = "Button10",
                  .confirm = "Button8",
                  .choices = {"RadioButton5", "RadioButton6", "RadioButton7", "RadioButton8"},
                  .choiceLabels = {"Label38", "Label39", "Label40", "Label41"},
                  .prompt = "Label42",
                  .winCheck = "Timer2"},
        TurnNames{.colour = PlayerColour::Gruen,
                  .threeTries = "Button3",
                  .roll = "Button11",
                  .reroll = "Button13",
                  .confirm = "Button12",
                  .choices = {"RadioButton9", "RadioButton10", "RadioButton11", "RadioButton12"},
                  .choiceLabels = {"Label43", "Label44", "Label45", "Label46"},
                  .prompt = "Label47",
                  .winCheck = "Timer3"},
        TurnNames{.colour = PlayerColour::Rot,
                  .threeTries = "Button4",
                  .roll = "Button14",
                  .reroll = "Button16",
                  .confirm = "Button15",
                  .choices = {"RadioButton13", "RadioButton14", "RadioButton15", "RadioButton16"},
                  .choiceLabels = {"Label48", "Label49", "Label50", "Label51"},
                  .prompt = "Label52",
                  .winCheck = "Timer4"}),
    [](const testing::TestParamInfo<TurnNames>& p) {
      // The colour's name becomes the end of the test's name, so it must be unique among the rows
      // and hold only letters, digits and underscores.
      return std::string(board::info(p.param.colour).name);
    });

TEST_F(FormControlNames, OfTheSetUpRowAreTheGamesOwn) {
  const shell::SetupControls& s = form_.setup();
  const std::array<const char*, 4> counts{"RB1", "RB2", "RB3", "RB4"};
  // There are three colour choices but four of each other group, so they need a loop of their own;
  // a bound of 4 would read past this array.
  const std::array<const char*, 3> colourChoices{"ComboBox1", "ComboBox2", "ComboBox3"};
  const std::array<const char*, 4> nameLabels{"LabelS1", "LabelS2", "LabelS3", "LabelS4"};
  const std::array<const char*, 4> names{"SpSchwarz", "SpGelb", "SpGruen", "SpRot"};
  for (std::size_t i = 0; i < 4; ++i) expectNamed(s.playerCount[i], counts[i]);
  expectNamed(s.confirmCount, "Button19");
  expectNamed(s.coloursPrompt, "LabelFarben");
  for (std::size_t i = 0; i < 3; ++i) expectNamed(s.colourChoice[i], colourChoices[i]);
  for (std::size_t i = 0; i < 4; ++i) {
    expectNamed(s.nameLabels[i], nameLabels[i]);
    expectNamed(s.names[i], names[i]);
  }
  expectNamed(s.confirmNames, "Button18");
  expectNamed(s.drawPrompt, "Label390");
  expectNamed(s.draw, "Button17");
}

}  // namespace

namespace {

// "Programm" in the order a person reads it; the computer's two entries and "Spielhilfen"
// below them are checkable and unticked at every start.
TEST_F(FormControlNames, ProgramMenuHoldsItsEntriesInOrder) {
  const controls::MenuItem* program = form_.form().findMenuItem("Program1");
  ASSERT_NE(program, nullptr);
  // Each row holds the entry's name, then its caption, in menu order.
  const std::array<std::array<const char*, 2>, 5> expected{{
      {"Start1", "Start"},
      {"ComputerSpielt1", "Computer spielt CPU-Farben"},
      {"ComputerSchnell1", "Computer spielt schnell"},
      {"Spielhilfen1", "Spielhilfen"},
      {"Beenden1", "Beenden"},
  }};
  // The size has to match before the loop, which would otherwise index past the end of a shorter
  // menu. An extra entry fails here too.
  ASSERT_EQ(program->entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const controls::MenuItem& entry = *program->entries()[i];
    EXPECT_EQ(entry.name(), expected[i][0]);
    EXPECT_EQ(entry.caption(), expected[i][1]);
    EXPECT_EQ(form_.form().findMenuItem(expected[i][0]), &entry);
    // Positions 1 to 3 are ComputerSpielt1, ComputerSchnell1 and Spielhilfen1; Start1 at 0 and
    // Beenden1 at 4 must not be checkable. Adding or moving a row means adjusting this range.
    const bool checkable = i >= 1 && i <= 3;
    EXPECT_EQ(entry.checkable(), checkable) << entry.name();
    EXPECT_FALSE(entry.checked()) << entry.name();
  }
}

}  // namespace
