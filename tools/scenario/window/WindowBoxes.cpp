// Message boxes in the window: the real QMessageBox, read as shown (caption, text, icon,
// and its buttons' German labels, from the checker's own table) and answered by a click
// on its button or by the queued keys.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <array>

#include "scenario/window/WindowSurface.h"
#include "scenario/window/WindowSurfaceShared.h"

namespace scenario {

using namespace windowed;

namespace {

std::string iconOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return "information";
    case QMessageBox::Warning:
      return "warning";
    case QMessageBox::Question:
      return "question";
    case QMessageBox::Critical:
      return "stop";
    default:
      return "none";
  }
}

// The buttons a box may offer and the German label each must read, in the order the
// check lists them: the checker's own table, apart from the front end's, so that a
// label the game gets wrong is seen here.
struct ExpectedButton {
  QMessageBox::StandardButton button;
  controls::Answer answer;
  const char* label;
};
constexpr std::array<ExpectedButton, 5> expectedButtons{{
    {QMessageBox::Ok, controls::Answer::Ok, "OK"},
    {QMessageBox::Cancel, controls::Answer::Cancel, "Abbrechen"},
    {QMessageBox::Retry, controls::Answer::Retry, "Wiederholen"},
    {QMessageBox::Yes, controls::Answer::Yes, "Ja"},
    {QMessageBox::No, controls::Answer::No, "Nein"},
}};

}  // namespace

controls::Answer WindowSurface::answerBox(const controls::Message& message,
                                          const QueuedAnswer& how) {
  const controls::Answer answer = how.answer;
  openBoxes_.push_back({&message, how});
  const controls::Answer pressed = boxes_.show(message);
  const OpenBox box = openBoxes_.back();
  openBoxes_.pop_back();
  raiseParked();
  const std::string described = "box " + quoted(message.caption);
  if (!box.opened) throw Abort{described + " never opened"};
  if (pressed != answer && !person_) {
    throw Abort{described + " answered " + answerName(answer) + " reports " + answerName(pressed)};
  }
  return pressed;
}

void WindowSurface::boxOpened(QMessageBox& box) {
  OpenBox& mine = openBoxes_.back();
  mine.opened = true;
  const OpenBox open = mine;
  const controls::Message& m = *open.message;
  try {
    const std::string described = "box " + quoted(m.caption);
    if (!box.isVisible()) throw Abort{described + " is not on screen"};
    if (box.windowTitle() != q(m.caption)) {
      throw Abort{described + " shows the caption " + quoted(box.windowTitle())};
    }
    if (box.text() != q(m.text)) {
      throw Abort{described + ": text " + quoted(m.text) + " shown as " + quoted(box.text())};
    }
    if (iconOf(box.icon()) != iconName(m.icon)) {
      throw Abort{described + ": icon " + iconName(m.icon) + " shown as " + iconOf(box.icon())};
    }
    std::string expected;
    std::string shown;
    qsizetype offered = 0;
    for (const ExpectedButton& b : expectedButtons) {
      if (controls::offers(m.buttons, b.answer)) {
        expected += std::string(" ") + b.label;
        ++offered;
      }
      if (QAbstractButton* button = box.button(b.button)) {
        shown += " " + shownText(button->text()).toStdString();
      }
    }
    if (shown != expected || box.buttons().size() != offered) {
      throw Abort{described + ": buttons" + expected + " shown as" + shown};
    }
    if (person_) {
      person_(box);
      return;
    }
    if (open.how.byGame) {
      awaitGameAnswer(box, open, described);
      return;
    }
    if (!open.how.presses.empty()) {
      pressInBox(box, open, described);
      return;
    }
    if (open.how.afterMs > 0) game_->advance(open.how.afterMs);
    raiseParked();
    if (!box.isVisible()) throw Abort{described + " closed by the game before its queued answer"};
    QAbstractButton* button = nullptr;
    for (const ExpectedButton& b : expectedButtons) {
      if (b.answer == open.how.answer) button = box.button(b.button);
    }
    if (button == nullptr) {
      throw Abort{described + " has no button " + answerName(open.how.answer)};
    }
    mouseClick(box, button->mapTo(&box, button->rect().center()));
    if (box.isVisible()) throw Abort{described + " stays open after a click on its button"};
  } catch (const Abort& failure) {
    park(failure);
    box.done(0);
  }
}

void WindowSurface::gameClosesBox(controls::Answer answer) {
  boxes_.closeTop(answer);
}

void WindowSurface::awaitGameAnswer(QMessageBox& box, const OpenBox& open,
                                    const std::string& described) {
  game_->awaitGameAnswer(described, open.how, [this, &box] {
    raiseParked();
    return box.isVisible();
  });
  // The program ended under the box: leaving the event loop ends the box's own, which
  // reports what its escape gives.
  if (box.isVisible()) box.done(0);
}

void WindowSurface::pressInBox(QMessageBox& box, const OpenBox& open,
                               const std::string& described) {
  std::int64_t elapsed = 0;
  const std::vector<BoxPress>& presses = open.how.presses;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const BoxPress& press = presses[i];
    if (press.atMs > elapsed) game_->advance(press.atMs - elapsed);
    elapsed = press.atMs;
    raiseParked();
    const std::string pressed = press.key + " at " + std::to_string(press.atMs) + " ms";
    if (!box.isVisible()) throw Abort{described + " closed before " + pressed};
    if (press.key == "close") {
      // QWidget::close delivers the close event a title bar's button sends.
      box.close();
    } else {
      // The box is the active window while it is open, as a window manager makes it.
      if (QApplication::activeWindow() != &box) QApplication::setActiveWindow(&box);
      QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
      const NamedKey& k = namedKey(press.key);
      QTest::keyClick(target, k.key, k.modifiers);
    }
    const bool last = i + 1 == presses.size();
    if (!last && !box.isVisible()) throw Abort{described + " was answered by " + pressed};
    if (last && box.isVisible()) throw Abort{described + " stays open after " + pressed};
  }
}

}  // namespace scenario
