// The form's timers and boxes as the real program runs them on Qt, in real time: a timer
// goes on firing while its own handler holds a box open, and a box that a timer opens
// takes no key for its first moments.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "OffscreenMain.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "qt/GameWindow.h"
#include "qt/QtPlatform.h"

namespace {

class QtPlatform : public ::testing::Test {
 protected:
  QtPlatform()
      : form("Form1", "Test", "test", 200, 100, controls::Platform{dialogs, clock, random}),
        timer(form.createTimer("Timer1", 20)),
        window(form) {
    dialogs.setWindow(&window);
    clock.setWindow(&window);
  }

  qtfront::QtDialogs dialogs;
  qtfront::QtClock clock;
  controls::ClockSeededRandom random;
  controls::Form form;
  controls::Timer& timer;
  qtfront::GameWindow window;
};

TEST_F(QtPlatform, FiresATimerEveryIntervalUntilItStops) {
  int fired = 0;
  timer.setOnTimer([&fired] { ++fired; });
  timer.start();
  QTest::qWait(150);
  timer.stop();
  const int whileRunning = fired;
  QTest::qWait(80);
  EXPECT_GE(whileRunning, 3);
  EXPECT_EQ(fired, whileRunning) << "fired after it was stopped";
}

// A box held open by a timer's own handler: the timer goes on firing inside it.
TEST_F(QtPlatform, FiresATimerAgainWhileItsHandlerWaits) {
  int fired = 0;
  int firedInside = 0;
  bool waiting = false;
  timer.setOnTimer([&] {
    ++fired;
    if (waiting) {
      ++firedInside;
      return;
    }
    waiting = true;
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
    waiting = false;
    timer.stop();
  });
  timer.start();
  QTest::qWait(300);
  EXPECT_GE(firedInside, 3);
}

// In real time: a key at once leaves the box a timer opened, one after 600 ms answers it.
TEST_F(QtPlatform, LetsABoxATimerOpenedWaitForKeysInRealTime) {
  bool openAfterFirstKey = false;
  bool closedBySecondKey = false;
  dialogs.setOnOpen([&openAfterFirstKey, &closedBySecondKey](QMessageBox& box) {
    QApplication::setActiveWindow(&box);
    QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    openAfterFirstKey = box.isVisible();
    QTest::qWait(650);
    QTest::keyClick(box.focusWidget(), Qt::Key_Return);
    closedBySecondKey = !box.isVisible();
    if (box.isVisible()) box.done(QMessageBox::NoButton);
  });
  controls::Answer answer = controls::Answer::No;
  timer.setOnTimer([this, &answer] {
    timer.stop();
    answer = dialogs.show({"Spielende", "Text", controls::Icon::Warning, controls::Buttons::Ok});
  });
  timer.start();
  QTest::qWait(1200);
  EXPECT_TRUE(openAfterFirstKey);
  EXPECT_TRUE(closedBySecondKey);
  EXPECT_EQ(answer, controls::Answer::Ok);
}

}  // namespace
