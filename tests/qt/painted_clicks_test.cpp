// The mouse on what a container paints, shapes and letters that are no widgets: a click
// goes to the one painted on top where it lands, letters over shapes and the later one over
// the earlier, a circle only within its circle, a hidden one never; a double click is a
// click and then the double click; a press that leaves the control before its release
// clicks nothing. The rings above everything let every click through.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "OffscreenMain.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "qt/GameWindow.h"

namespace {

class NoDialogs : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message&) override { return controls::Answer::Ok; }
};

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
    auto& ring = form_.create<controls::Ring>("Ring", form_, controls::RingLook::Band);
    ring.mark(form_.create<controls::Shape>("Place", form_, controls::Rect{10, 110, 80, 45},
                                            controls::ShapeType::RoundSquare),
              controls::colors::red);
    ring.show();
    for (controls::Painted* p :
         std::vector<controls::Painted*>{field_, letter_, later_, hidden_, inBox_}) {
      p->setOnClick([this, p] { clicks_.push_back(p->name()); });
      p->setOnDoubleClick([this, p] { clicks_.push_back(p->name() + " twice"); });
    }
    button_->setOnClick([this] { clicks_.push_back("Knopf"); });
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

  NoDialogs dialogs_;
  controls::VirtualClock clock_;
  controls::ClockSeededRandom random_;
  controls::Form form_;
  controls::Shape* field_ = nullptr;
  controls::Label* letter_ = nullptr;
  controls::Label* later_ = nullptr;
  controls::Label* hidden_ = nullptr;
  controls::Label* inBox_ = nullptr;
  controls::Button* button_ = nullptr;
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

}  // namespace
