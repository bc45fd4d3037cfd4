// The die as the main form wires it: at rest after start-up, its faces in one place,
// and the form's timers running its picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/Widgets.h"
#include "scenario/Harness.h"

namespace {

// The game's own main form, without a window: the die at rest after start-up, and its
// timers wired to the die.
class DieOnMainForm : public testing::Test {
 protected:
  void SetUp() override { game_.start(); }

  bool faceShown(int n) { return game_.form().find("Image" + std::to_string(n))->visible(); }

  scenario::Harness game_;
};

TEST_F(DieOnMainForm, AtRestBeforeTheFirstRoll) {
  EXPECT_EQ(static_cast<controls::Edit*>(game_.form().find("Edit1"))->text(), "0");
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(faceShown(n)) << "Image" << n;
  EXPECT_EQ(game_.mainForm().record().dieValue, 0);
  EXPECT_FALSE(game_.form().findTimer("Timer5")->enabled());
  EXPECT_FALSE(game_.form().findTimer("Timer6")->enabled());
  EXPECT_EQ(game_.form().findTimer("Timer5")->interval(), 100);
  EXPECT_EQ(game_.form().findTimer("Timer6")->interval(), 800);
}

// With two faces up, the one with more pips lies on top: the faces share one place and
// are painted in the order they were made.
TEST_F(DieOnMainForm, FacesShareOnePlaceWithSixOnTop) {
  const auto& all = game_.form().controls();
  std::vector<std::size_t> order;
  for (int n = 1; n <= 6; ++n) {
    const controls::Control* face = game_.form().find("Image" + std::to_string(n));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->bounds(), (controls::Rect{32, 184, 81, 81})) << "Image" << n;
    EXPECT_EQ(face->parent(), &game_.form()) << "Image" << n;
    const auto at =
        std::find_if(all.begin(), all.end(), [face](const auto& c) { return c.get() == face; });
    order.push_back(static_cast<std::size_t>(at - all.begin()));
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

// Timer5 and Timer6 of the window run the die's handlers on the window's controls.
TEST_F(DieOnMainForm, WindowTimersRunThePictureSequence) {
  game_.mainForm().record().dieValue = 4;
  game_.form().findTimer("Timer5")->start();
  game_.advance(100);
  EXPECT_EQ(static_cast<controls::Edit*>(game_.form().find("Edit1"))->text(), "4");
  EXPECT_TRUE(faceShown(4));
  EXPECT_FALSE(game_.form().findTimer("Timer5")->enabled());
  EXPECT_TRUE(game_.form().findTimer("Timer6")->enabled());
  game_.advance(800);
  EXPECT_FALSE(faceShown(4));
  EXPECT_FALSE(game_.form().findTimer("Timer6")->enabled());
}

}  // namespace
