// The die: the number is known the moment rollDie returns, while its picture follows on
// the timers. Quick rolls must neither lose a number nor leave a face on the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/GameRecord.h"
#include "controls/Dialogs.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "engine/Die.h"
#include "engine/TurnControls.h"

namespace {

using controls::Draw;

// Hands out queued numbers and remembers every request.
class QueueRandom : public controls::RandomSource {
 public:
  int draw(Draw purpose, int count) override {
    requests.emplace_back(purpose, count);
    if (numbers.empty()) {
      ADD_FAILURE() << "a draw with nothing queued";
      return 1;
    }
    const int n = numbers.front();
    numbers.pop_front();
    return n;
  }

  std::deque<int> numbers;
  std::vector<std::pair<Draw, int>> requests;
};

class NoDialogs : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& m) override {
    ADD_FAILURE() << "unexpected box \"" << m.caption << "\"";
    return controls::Answer::Ok;
  }
};

// The die on a form of its own: the number box, the six faces and the two timers.
class DieOnForm : public testing::Test {
 protected:
  DieOnForm() {
    controls_.number =
        &form_.create<controls::Edit>("Edit1", form_, controls::Rect{617, 213, 16, 21}, "0", true);
    for (int n = 1; n <= 6; ++n) {
      auto& face = form_.create<controls::Image>("Image" + std::to_string(n), form_,
                                                 controls::Rect{32, 184, 81, 81},
                                                 "die-" + std::to_string(n));
      face.hide();
      controls_.faces[static_cast<std::size_t>(n - 1)] = &face;
    }
    controls_.showFace = &form_.createTimer("Timer5", 100);
    controls_.hideFaces = &form_.createTimer("Timer6", 800);
    controls_.showFace->setOnTimer([this] { die_.showFace(); });
    controls_.hideFaces->setOnTimer([this] { die_.hideFaces(); });
  }

  void roll(int number) {
    random_.numbers.push_back(number);
    die_.rollDie();
  }

  // The faces shown, by their number of pips.
  std::vector<int> shownFaces() const {
    std::vector<int> shown;
    for (int n = 1; n <= 6; ++n) {
      if (controls_.faces[static_cast<std::size_t>(n - 1)]->visible()) shown.push_back(n);
    }
    return shown;
  }

  const std::string& number() const { return controls_.number->text(); }
  bool waitingToShow() const { return controls_.showFace->enabled(); }
  bool showing() const { return controls_.hideFaces->enabled(); }

  NoDialogs dialogs_;
  controls::VirtualClock clock_;
  QueueRandom random_;
  controls::Form form_{"Form1",
                       "Gelassenix!!!",
                       "Gelassenix !!!",
                       698,
                       560,
                       controls::Platform{dialogs_, clock_, random_}};
  board::GameRecord record_;
  engine::DieControls controls_;
  engine::Die die_{controls_, record_, random_};
};

using Faces = std::vector<int>;

class EachFace : public DieOnForm, public testing::WithParamInterface<int> {};

TEST_P(EachFace, NumberAtOnceFaceFromATenthToNineTenthsOfASecond) {
  const int n = GetParam();
  roll(n);
  EXPECT_EQ(record_.dieValue, n) << "the caller reads dieValue as soon as rollDie returns";
  EXPECT_EQ(random_.requests, (std::vector<std::pair<Draw, int>>{{Draw::Die, 6}}));
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(shownFaces(), Faces{});
  EXPECT_TRUE(waitingToShow());

  clock_.advance(99);
  EXPECT_EQ(number(), "0");
  EXPECT_EQ(shownFaces(), Faces{});

  clock_.advance(1);
  EXPECT_EQ(number(), std::to_string(n));
  EXPECT_EQ(shownFaces(), Faces{n});
  EXPECT_FALSE(waitingToShow());
  EXPECT_TRUE(showing());

  clock_.advance(799);
  EXPECT_EQ(shownFaces(), Faces{n});

  clock_.advance(1);
  EXPECT_EQ(shownFaces(), Faces{});
  EXPECT_EQ(number(), std::to_string(n)) << "the number stays until the next roll";
  EXPECT_FALSE(waitingToShow());
  EXPECT_FALSE(showing());
  EXPECT_EQ(record_.dieValue, n);
}

INSTANTIATE_TEST_SUITE_P(Faces, EachFace, testing::Range(1, 7));

// After a sequence has ended, the next roll runs a whole sequence of its own: no timer
// of the old one may cut the new picture short.
TEST_F(DieOnForm, NextRollAfterTheSequenceStartsAfresh) {
  roll(2);
  clock_.advance(1000);
  EXPECT_EQ(shownFaces(), Faces{});
  EXPECT_EQ(number(), "2");

  roll(6);
  EXPECT_EQ(number(), "2") << "the old number stays until the new one is shown";
  clock_.advance(100);
  EXPECT_EQ(number(), "6");
  EXPECT_EQ(shownFaces(), Faces{6});
  clock_.advance(799);
  EXPECT_EQ(shownFaces(), Faces{6});
  clock_.advance(1);
  EXPECT_EQ(shownFaces(), Faces{});
  EXPECT_FALSE(showing());
}

// A second roll while the first face is shown: its face is added, and both vanish when
// the running hide timer fires, on its old schedule.
TEST_F(DieOnForm, QuickSuccessionStacksFacesAndHidesThemTogether) {
  roll(3);
  clock_.advance(500);
  EXPECT_EQ(shownFaces(), Faces{3});

  roll(5);
  EXPECT_EQ(record_.dieValue, 5);
  EXPECT_EQ(number(), "3");
  clock_.advance(100);
  EXPECT_EQ(number(), "5");
  EXPECT_EQ(shownFaces(), (Faces{3, 5}));

  clock_.advance(299);
  EXPECT_EQ(shownFaces(), (Faces{3, 5}));
  clock_.advance(1);
  EXPECT_EQ(shownFaces(), Faces{}) << "both faces vanish together at 0.9 s";
  EXPECT_EQ(number(), "5");
  EXPECT_FALSE(waitingToShow());
  EXPECT_FALSE(showing());
  clock_.advance(2000);
  EXPECT_EQ(shownFaces(), Faces{});
}

// A second roll before the first face appeared: the show timer keeps its schedule and
// shows the newest number only.
TEST_F(DieOnForm, RollBeforeTheFirstFaceShowsOnlyTheNewest) {
  roll(3);
  clock_.advance(50);
  roll(5);
  clock_.advance(50);
  EXPECT_EQ(number(), "5");
  EXPECT_EQ(shownFaces(), Faces{5});
  clock_.advance(800);
  EXPECT_EQ(shownFaces(), Faces{});
}

// The three-tries roll can be clicked three times within a second: each roll draws
// afresh, and the number box ends on the last.
TEST_F(DieOnForm, ThreeRollsWithinASecondEachDrawAfresh) {
  std::vector<int> values;
  for (int n : {2, 5, 6}) {
    roll(n);
    values.push_back(record_.dieValue);
    clock_.advance(300);
  }
  EXPECT_EQ(values, (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(random_.requests,
            (std::vector<std::pair<Draw, int>>{{Draw::Die, 6}, {Draw::Die, 6}, {Draw::Die, 6}}));
  // Now at 900 ms: the first hide timer has just fired.
  EXPECT_EQ(number(), "6");
  EXPECT_EQ(shownFaces(), Faces{});
  EXPECT_FALSE(waitingToShow());
  EXPECT_FALSE(showing());
}

// Same three rolls, looked at just before the hide timer fires: all three faces are up.
TEST_F(DieOnForm, ThreeRollsWithinASecondShowAllTheirFacesTogether) {
  roll(2);
  clock_.advance(300);
  roll(5);
  clock_.advance(300);
  roll(6);
  clock_.advance(299);
  EXPECT_EQ(number(), "6");
  EXPECT_EQ(shownFaces(), (Faces{2, 5, 6}));
  clock_.advance(1);
  EXPECT_EQ(shownFaces(), Faces{});
}

}  // namespace
