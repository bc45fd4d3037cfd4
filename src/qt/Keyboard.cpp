#include "qt/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>

namespace qtfront {

KeyboardHabits::KeyboardHabits(QMainWindow& window) : QObject(&window), window_(window) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  connect(f10, &QShortcut::activated, this, [this] { openFirstMenu(); });
  // Keys go to whichever widget has the focus; the application sees them all first.
  qApp->installEventFilter(this);
}

void KeyboardHabits::openFirstMenu() {
  const QList<QAction*> menus = window_.menuBar()->actions();
  if (!menus.isEmpty()) window_.menuBar()->setActiveAction(menus.first());
}

namespace {

// The first widget after `from` in Tab order (before it, going back) that `fits`, round
// the whole chain; nullptr when none does.
template <class Fits>
QWidget* alongTabChain(QWidget& from, bool forward, Fits fits) {
  for (QWidget* w = forward ? from.nextInFocusChain() : from.previousInFocusChain(); w != &from;
       w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (w->isVisible() && w->isEnabled() && fits(*w)) return w;
  }
  return nullptr;
}

bool sameGroup(const QWidget& w, const QWidget& radio) {
  return qobject_cast<const QRadioButton*>(&w) != nullptr &&
         w.parentWidget() == radio.parentWidget();
}

}  // namespace

void KeyboardHabits::stepWithinGroup(QWidget& radio, bool forward) {
  auto* next = static_cast<QRadioButton*>(
      alongTabChain(radio, forward, [&radio](const QWidget& w) { return sameGroup(w, radio); }));
  if (next == nullptr) return;
  next->setFocus(Qt::TabFocusReason);
  next->click();
}

void KeyboardHabits::leaveGroup(QWidget& radio, bool forward) {
  QWidget* next = alongTabChain(radio, forward, [&radio](const QWidget& w) {
    return !sameGroup(w, radio) && w.window() == radio.window() &&
           (w.focusPolicy() & Qt::TabFocus) != 0;
  });
  if (next != nullptr) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool KeyboardHabits::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress) altAlone_ = nullptr;
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()) {
    return false;
  }
  auto* widget = static_cast<QWidget*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->isAutoRepeat() || widget->window() != &window_) return false;
  // The menu bar may take the focus while Alt goes up, so the release is matched with
  // the press by the widget both went to.
  if (type == QEvent::KeyRelease) {
    if (key->key() != Qt::Key_Alt || altAlone_ != widget) return false;
    altAlone_ = nullptr;
    openFirstMenu();
    return true;
  }
  // Only where a key arrives first: a key nobody takes travels on to the parents.
  QWidget* first = QApplication::focusWidget();
  if (first == nullptr) first = QApplication::activeWindow();
  if (widget != first) return false;
  altAlone_ = key->key() == Qt::Key_Alt ? widget : nullptr;
  auto* button = qobject_cast<QAbstractButton*>(widget);
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (button == nullptr || (modifiers != Qt::NoModifier && key->key() != Qt::Key_Backtab)) {
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      button->click();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
      if (qobject_cast<QRadioButton*>(button) == nullptr) return false;
      stepWithinGroup(*button, key->key() == Qt::Key_Down || key->key() == Qt::Key_Right);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (qobject_cast<QRadioButton*>(button) == nullptr) return false;
      leaveGroup(*button, key->key() == Qt::Key_Tab);
      return true;
    default:
      return false;
  }
}

}  // namespace qtfront
