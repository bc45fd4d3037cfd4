// The mouse on what a container paints, shapes and letters that are no widgets: a click
// goes to the one painted on top where it lands, letters over shapes and the later one over
// the earlier, a circle only within its circle, a hidden one never; a double click is a
// click and then the double click; a press that leaves the control before its release
// clicks nothing. The rings above everything let every click through.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "../unit/RefusingPlatform.h"
#include "OffscreenMain.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "qt/GameWindow.h"

namespace {

class PaintedClicks : public ::testing::Test {
 protected:
  PaintedClicks() : form_("Form1", "Test", "Test", 300, 200, {dialogs_, clock_, random_}) {
    // A circle with a letter over its centre, a second letter over the first one's right
    // half, a hidden letter over all of them; a group box with a label of its own; a button
    // under a ring.
    field_ = &form_.create<controls::Shape>("Field", form_, controls::Rect{10, 10, 40, 40},
                                            controls::ShapeType::Circle);
    letter_ = &form_.create<controls::Label>("Letter", form_, controls::Rect{20, 15, 20, 24}, "A",
                                             controls::Font{});
    later_ = &form_.create<controls::Label>("Later", form_, controls::Rect{30, 15, 20, 24}, "B",
                                            controls::Font{});
    hidden_ = &form_.create<controls::Label>("Hidden", form_, controls::Rect{10, 10, 40, 40}, "C",
                                             controls::Font{});
    hidden_->hide();
    auto& box =
        form_.create<controls::GroupBox>("Box", form_, controls::Rect{100, 10, 120, 80}, "Kasten");
    inBox_ = &form_.create<controls::Label>("InBox", box, controls::Rect{20, 30, 40, 13}, "Figur",
                                            controls::Font{});
    button_ =
        &form_.create<controls::Button>("Knopf", form_, controls::Rect{10, 120, 80, 25}, "Knopf");
    ring_ = &form_.create<controls::Ring>("Ring", form_, controls::RingLook::Band);
    ring_->mark(form_.create<controls::Shape>("Place", form_, controls::Rect{10, 110, 80, 45},
                                              controls::ShapeType::RoundSquare),
                controls::colors::red);
    ring_->show();
    for (controls::Painted* p :
         std::vector<controls::Painted*>{field_, letter_, later_, hidden_, inBox_}) {
      p->setOnClick([this, p] { clicks_.push_back(p->name()); });
      p->setOnDoubleClick([this, p] { clicks_.push_back(p->name() + " twice"); });
    }
    button_->setOnClick([this] { clicks_.push_back("Knopf"); });
    // A button across the ring's band, first shown once the ring shows.
    late_ = &form_.create<controls::Button>("Spaet", form_, controls::Rect{40, 100, 40, 20}, "");
    late_->hide();
    // A second circle for the ring to move to.
    other_ = &form_.create<controls::Shape>("Other", form_, controls::Rect{240, 120, 30, 30},
                                            controls::ShapeType::Circle);
    window_ = std::make_unique<qtfront::GameWindow>(form_);
    form_.showWindow();
    QApplication::setActiveWindow(window_.get());
  }

  QPoint inWindow(int x, int y) const {
    return window_->clientArea()->mapTo(window_.get(), QPoint(x, y));
  }
  void click(int x, int y) {
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(x, y));
  }

  testing_platform::NoDialogs dialogs_;
  controls::VirtualClock clock_;
  controls::ClockSeededRandom random_;
  controls::Form form_;
  controls::Shape* field_ = nullptr;
  controls::Label* letter_ = nullptr;
  controls::Label* later_ = nullptr;
  controls::Label* hidden_ = nullptr;
  controls::Label* inBox_ = nullptr;
  controls::Button* button_ = nullptr;
  controls::Button* late_ = nullptr;
  controls::Ring* ring_ = nullptr;
  controls::Shape* other_ = nullptr;
  std::unique_ptr<qtfront::GameWindow> window_;
  std::vector<std::string> clicks_;
};

TEST_F(PaintedClicks, GoToWhatIsPaintedOnTop) {
  struct Point {
    int x;
    int y;
    const char* expected;
  };
  const std::vector<Point> points{
      {25, 20, "Letter"},  // the letter over the circle
      {35, 20, "Later"},   // the later letter over the earlier one
      {30, 45, "Field"},   // the circle below the letters
      {12, 12, ""},        // the circle's box, outside the circle
      {130, 45, "InBox"},  // a label of a group box
      {140, 70, ""},       // the group box where nothing is painted
      {50, 132, "Knopf"},  // the button under the ring
      {12, 113, ""},       // under the ring beside the button
  };
  for (const Point& p : points) {
    clicks_.clear();
    click(p.x, p.y);
    const std::string found = clicks_.empty() ? "" : clicks_.front();
    EXPECT_EQ(found, p.expected) << "at " << p.x << "," << p.y;
    EXPECT_LE(clicks_.size(), 1U) << "at " << p.x << "," << p.y;
  }
}

TEST_F(PaintedClicks, DoubleClickIsAClickThenTheDoubleClick) {
  QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(25, 20));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Letter", "Letter twice"}));
  clicks_.clear();
  QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(130, 45));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"InBox", "InBox twice"}));
}

TEST_F(PaintedClicks, APressMovedOffItClicksNothing) {
  QTest::mousePress(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(25, 20));
  QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(30, 45));
  EXPECT_TRUE(clicks_.empty());
  // Only the left button clicks.
  QTest::mouseClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow(25, 20));
  QTest::mouseDClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow(25, 20));
  EXPECT_TRUE(clicks_.empty());
}

// The rings lie above every widget, one first shown after them too.
TEST_F(PaintedClicks, RingsStayAboveAWidgetShownAfterThem) {
  late_->show();
  window_->refresh();
  const QImage image = window_->clientArea()->grab().toImage();
  // The ring's band runs three pixels above its place's top edge, across the button.
  const QColor band = image.pixelColor(QPoint(60, 107) * image.devicePixelRatio());
  EXPECT_GT(band.red(), 200);
  EXPECT_LT(band.green(), 80);
  EXPECT_LT(band.blue(), 80);
}

// What the screen shows of the client area once the window has painted what changed.
QColor onScreen(qtfront::GameWindow& window, QPoint at) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QWidget& area = *window.clientArea();
  const QPoint origin = area.mapTo(&window, QPoint(0, 0));
  const QImage shown =
      area.screen()
          ->grabWindow(window.winId(), origin.x(), origin.y(), area.width(), area.height())
          .toImage();
  return shown.pixelColor(at * shown.devicePixelRatio());
}

// The window paints anew only what changed: a ring that moves leaves its old place and
// shows at its new one (another kind of place, then one of the same kind), shows a new
// colour in place, still shows where a letter over part of it is painted anew, and goes
// when it is hidden.
TEST_F(PaintedClicks, TheScreenShowsARingAsItChanges) {
  window_->refresh();
  // The band lies three pixels outside the place's edge: above the button's place, and
  // above the circle's top, where the letter over the circle is painted too.
  const QPoint oldBand(60, 107);
  const QPoint band(30, 7);
  ASSERT_EQ(onScreen(*window_, oldBand), QColor(Qt::red));
  ring_->mark(*other_, controls::colors::red);
  window_->refresh();
  EXPECT_EQ(onScreen(*window_, QPoint(255, 117)), QColor(Qt::red));
  EXPECT_NE(onScreen(*window_, oldBand), QColor(Qt::red));
  ring_->mark(*field_, controls::colors::red);
  window_->refresh();
  EXPECT_EQ(onScreen(*window_, band), QColor(Qt::red));
  EXPECT_NE(onScreen(*window_, QPoint(255, 117)), QColor(Qt::red));
  ring_->mark(*field_, controls::colors::black);
  window_->refresh();
  EXPECT_EQ(onScreen(*window_, band), QColor(Qt::black));
  letter_->setTextColor(controls::colors::green);
  window_->refresh();
  EXPECT_EQ(onScreen(*window_, band), QColor(Qt::black));
  ring_->hide();
  window_->refresh();
  EXPECT_NE(onScreen(*window_, band), QColor(Qt::black));
}

}  // namespace
