// Timers on the virtual clock behave as the game's platform timers do, including while a
// handler holds a modal box open: the die picture and the win checks depend on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "controls/Timer.h"
#include "controls/VirtualClock.h"

namespace {

using controls::Timer;
using controls::VirtualClock;

struct Firing {
  std::string timer;
  std::int64_t at;
  friend bool operator==(const Firing&, const Firing&) = default;
};

std::ostream& operator<<(std::ostream& out, const Firing& f) {
  return out << f.timer << "@" << f.at;
}

using Log = std::vector<Firing>;

class TimerOnClock : public testing::Test {
 protected:
  void record(Timer& timer) {
    timer.setOnTimer([this, &timer] { log.push_back({timer.name(), clock.now()}); });
  }

  VirtualClock clock;
  Log log;
};

TEST_F(TimerOnClock, FiresEveryIntervalWhileEnabledAndNeverWhenStopped) {
  Timer t("T", 100, clock);
  record(t);
  clock.advance(1000);
  EXPECT_TRUE(log.empty()) << "a timer that was never enabled fired";

  t.start();
  clock.advance(99);
  EXPECT_TRUE(log.empty());
  clock.advance(1);  // due exactly at the end of an advance
  clock.advance(250);
  EXPECT_EQ(log, (Log{{"T", 1100}, {"T", 1200}, {"T", 1300}}));
  EXPECT_EQ(clock.now(), 1350);

  t.stop();
  clock.advance(1000);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimerOnClock, EnablingARunningTimerKeepsItsSchedule) {
  Timer t("T", 100, clock);
  record(t);
  t.start();
  clock.advance(60);
  t.setEnabled(true);
  t.start();
  clock.advance(40);
  EXPECT_EQ(log, (Log{{"T", 100}}));
}

TEST_F(TimerOnClock, StopAndStartRestartsTheInterval) {
  Timer t("T", 100, clock);
  record(t);
  t.start();
  clock.advance(60);
  t.stop();
  t.start();
  clock.advance(99);
  EXPECT_TRUE(log.empty());
  clock.advance(1);
  EXPECT_EQ(log, (Log{{"T", 160}}));
}

TEST_F(TimerOnClock, TimersDueInOneAdvanceFireInTimeOrder) {
  Timer slow("Slow", 250, clock);
  Timer fast("Fast", 100, clock);
  record(slow);
  record(fast);
  slow.start();
  clock.advance(20);
  fast.start();
  clock.advance(330);
  EXPECT_EQ(log, (Log{{"Fast", 120}, {"Fast", 220}, {"Slow", 250}, {"Fast", 320}}));
}

// The die picture: a 100 ms timer that shows the face, stops itself and starts an 800 ms
// timer that hides it again, all within one advance.
TEST_F(TimerOnClock, ATimerStartedByAHandlerRunsFromThatMoment) {
  Timer show("Show", 100, clock);
  Timer hide("Hide", 800, clock);
  show.setOnTimer([&] {
    log.push_back({"Show", clock.now()});
    show.stop();
    hide.start();
  });
  hide.setOnTimer([&] {
    log.push_back({"Hide", clock.now()});
    hide.stop();
  });
  show.start();
  clock.advance(5000);
  EXPECT_EQ(log, (Log{{"Show", 100}, {"Hide", 900}}));
}

// A handler that opens a modal box and keeps it open advances the clock itself; the
// timers go on firing inside it, its own timer included, and afterwards the outer advance
// does not fire them a second time.
TEST_F(TimerOnClock, AHandlerHoldingTheClockSeesFurtherFirings) {
  Timer box("Box", 1000, clock);
  Timer die("Die", 300, clock);
  record(die);
  int depth = 0;
  box.setOnTimer([&] {
    log.push_back({"Box", clock.now()});
    if (depth > 0) return;
    ++depth;
    clock.advance(1200);
    --depth;
    log.push_back({"BoxClosed", clock.now()});
  });
  box.start();
  die.start();
  clock.advance(1000);
  EXPECT_EQ(log, (Log{{"Die", 300},
                      {"Die", 600},
                      {"Die", 900},
                      {"Box", 1000},
                      {"Die", 1200},
                      {"Die", 1500},
                      {"Die", 1800},
                      {"Box", 2000},
                      {"Die", 2100},
                      {"BoxClosed", 2200}}));
  EXPECT_EQ(clock.now(), 2200);

  log.clear();
  clock.advance(200);
  EXPECT_EQ(log, (Log{{"Die", 2400}}));
}

TEST_F(TimerOnClock, FiringGoesThroughTheDispatchWhenOneIsGiven) {
  std::vector<std::string> dispatched;
  clock.setFire([&](Timer& t) {
    dispatched.push_back(t.name());
    t.fire();
  });
  Timer t("T", 100, clock);
  record(t);
  t.start();
  clock.advance(200);
  EXPECT_EQ(dispatched, (std::vector<std::string>{"T", "T"}));
  EXPECT_EQ(log, (Log{{"T", 100}, {"T", 200}}));
}

TEST_F(TimerOnClock, HaltStopsAllFiring) {
  Timer t("T", 100, clock);
  Timer u("U", 150, clock);
  record(t);
  record(u);
  t.start();
  u.start();
  clock.advance(120);
  clock.halt();
  clock.advance(1000);
  EXPECT_EQ(log, (Log{{"T", 100}}));
}

// The program ends inside a handler (a win message's OK closes the window): nothing that
// is still due in the same advance may fire afterwards.
TEST_F(TimerOnClock, HaltInsideAHandlerStopsTheRestOfTheAdvance) {
  Timer t("T", 100, clock);
  Timer u("U", 150, clock);
  int firings = 0;
  t.setOnTimer([&] {
    log.push_back({"T", clock.now()});
    if (++firings == 2) clock.halt();
  });
  record(u);
  t.start();
  u.start();
  clock.advance(1000);
  EXPECT_EQ(log, (Log{{"T", 100}, {"U", 150}, {"T", 200}}));
}

}  // namespace
