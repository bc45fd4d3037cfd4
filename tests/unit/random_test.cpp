#include <gtest/gtest.h>

#include <set>

#include "controls/Random.h"

namespace {

using controls::Draw;

// The game's own source: every roll in range, and all six faces turn up, although it
// is reseeded from the clock before each single draw.
TEST(ClockSeededRandom, DrawsEveryNumberInRange) {
  controls::ClockSeededRandom random;
  std::set<int> dice;
  std::set<int> starters;
  for (int i = 0; i < 600; ++i) {
    const int d = random.draw(Draw::Die, 6);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 6);
    dice.insert(d);
    const int s = random.draw(Draw::Starter, 4);
    ASSERT_GE(s, 1);
    ASSERT_LE(s, 4);
    starters.insert(s);
  }
  EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(starters, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
