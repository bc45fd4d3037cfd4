// A letter key the game gives a control activates it wherever the focus is, and takes the
// focus to it; but not where the letter is typed (an editable memo, the help panel), not
// for a control the people's keys do not reach (the computer's), not for a hidden or a
// disabled one, and not with a modifier held.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../unit/RefusingPlatform.h"
#include "OffscreenMain.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "qt/GameWindow.h"

namespace {

// Builds a small form with two radio buttons in a group box, a plain button, a disabled button and
// a memo, and shows it in a real window. Each test focuses one control's widget, sends a key
// there, and then reads what happened from two sides: the click handlers' log and the radio
// buttons' checked state. The log is only ever appended to, so within a test it holds the clicks
// in order.
class AccessKeys : public ::testing::Test {
 protected:
  AccessKeys() : form_("Form1", "Test", "Test", 300, 200, {dialogs_, clock_, random_}) {
    auto& box =
        form_.create<controls::GroupBox>("Box", form_, controls::Rect{10, 10, 150, 60}, "Kasten");
    a_ = &form_.create<controls::RadioButton>("A", box, controls::Rect{10, 20, 40, 17}, "A");
    b_ = &form_.create<controls::RadioButton>("B", box, controls::Rect{60, 20, 40, 17}, "B");
    a_->setAccessKey('A');
    b_->setAccessKey('B');
    button_ =
        &form_.create<controls::Button>("Knopf", form_, controls::Rect{10, 80, 80, 25}, "Knopf");
    disabled_ =
        &form_.create<controls::Button>("Grau", form_, controls::Rect{100, 80, 80, 25}, "Grau");
    disabled_->setAccessKey('G');
    disabled_->setEnabled(false);
    // Logs as the radio buttons do, so a G that reached the disabled button would show up.
    disabled_->setOnClick([this] { pressed_.push_back("Grau"); });
    memo_ = &form_.create<controls::Memo>("Memo", form_, controls::Rect{10, 110, 200, 60});
    for (controls::RadioButton* r : {a_, b_}) {
      r->setOnClick([this, r] { pressed_.push_back(r->name()); });
    }
    window_ = std::make_unique<qtfront::GameWindow>(form_);
    form_.showWindow();
    // Qt gives a widget the keyboard focus only inside the active window, so without this
    // setFocus() in press() would not take effect.
    QApplication::setActiveWindow(window_.get());
  }

  QWidget& widget(const controls::Control& c) { return *window_->widgetOf(c); }
  void press(const controls::Control& focus, Qt::Key key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    widget(focus).setFocus();
    QTest::keyClick(&widget(focus), key, modifiers);
  }

  // Members are constructed in this order: these three must exist before form_ is built with them,
  // and window_, declared after form_, is destroyed before it.
  testing_platform::NoDialogs dialogs_;
  controls::VirtualClock clock_;
  controls::ClockSeededRandom random_;
  controls::Form form_;
  controls::RadioButton* a_ = nullptr;
  controls::RadioButton* b_ = nullptr;
  controls::Button* button_ = nullptr;
  controls::Button* disabled_ = nullptr;
  controls::Memo* memo_ = nullptr;
  std::unique_ptr<qtfront::GameWindow> window_;
  std::vector<std::string> pressed_;
};

TEST_F(AccessKeys, ActivateTheirControlAndTakeTheFocusThere) {
  press(*button_, Qt::Key_B);
  EXPECT_EQ(pressed_, (std::vector<std::string>{"B"}));
  EXPECT_TRUE(b_->checked());
  EXPECT_EQ(QApplication::focusWidget(), &widget(*b_));
  // Starts from B, so the focus moves between two controls that both have a key; the log grows
  // from B to B, A.
  press(*b_, Qt::Key_A);
  EXPECT_EQ(pressed_, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(a_->checked());
}

TEST_F(AccessKeys, AreTypedWhereTextIsTyped) {
  press(*memo_, Qt::Key_B);
  EXPECT_TRUE(pressed_.empty());
  EXPECT_FALSE(b_->checked());
}

TEST_F(AccessKeys, PassByWhatCannotBeActivatedNow) {
  b_->setTakesKeys(false);
  a_->hide();
  window_->refresh();
  press(*button_, Qt::Key_B);
  press(*button_, Qt::Key_A);
  press(*button_, Qt::Key_G);
  // No control here has C as its key.
  press(*button_, Qt::Key_C);
  // B can be reached again, so only the held Ctrl is left to stop the last press.
  b_->setTakesKeys(true);
  window_->refresh();
  press(*button_, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(pressed_.empty());
  EXPECT_FALSE(a_->checked());
  EXPECT_FALSE(b_->checked());
}

}  // namespace
