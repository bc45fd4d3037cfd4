#include "qt/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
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

// A control that a later one covers at its centre (the text panel over the set-up row)
// cannot be seen there, so the keys pass it by as they pass a hidden one.
bool seenAtCentre(const QWidget& w) {
  QWidget* top = w.window();
  const QWidget* hit = top->childAt(w.mapTo(top, w.rect().center()));
  return hit == &w || w.isAncestorOf(hit);
}

bool tabStopOf(const QWidget& w, const QWidget& window) {
  return w.window() == &window && (w.focusPolicy() & Qt::TabFocus) != 0 && seenAtCentre(w);
}

// A text a letter key types into: the help panel. A name box never shows with an offer, and
// a letter there goes on to the box when no control of the game takes it.
bool takesTyping(const QWidget& w) {
  const auto* text = qobject_cast<const QPlainTextEdit*>(&w);
  return text != nullptr && !text->isReadOnly();
}

bool pressesButtons(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void KeyboardHabits::stepWithinGroup(QWidget& radio, bool forward) {
  auto* next = static_cast<QRadioButton*>(
      alongTabChain(radio, forward, [&radio](const QWidget& w) { return sameGroup(w, radio); }));
  if (next == nullptr) return;
  next->setFocus(Qt::TabFocusReason);
  next->click();
}

void KeyboardHabits::tabFrom(QWidget& widget, bool forward) {
  const bool radio = qobject_cast<QRadioButton*>(&widget) != nullptr;
  QWidget* next = alongTabChain(widget, forward, [this, &widget, radio](const QWidget& w) {
    return tabStopOf(w, window_) && !(radio && sameGroup(w, widget));
  });
  if (next != nullptr) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void KeyboardHabits::returnInEdit(QWidget& edit) {
  QWidget* next =
      alongTabChain(edit, true, [this](const QWidget& w) { return tabStopOf(w, window_); });
  if (const auto* box = qobject_cast<QLineEdit*>(next); box != nullptr && !box->isReadOnly()) {
    next->setFocus(Qt::TabFocusReason);
  } else if (auto* button = qobject_cast<QAbstractButton*>(next)) {
    // The focus stays in the box: should a name be missing, it is typed at once.
    button->click();
  }
}

bool KeyboardHabits::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress) altAlone_ = nullptr;
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != &window_) return false;
  // A turn of the wheel over a closed drop-down box would commit a choice the player
  // did not aim at: the box has to be given the focus first.
  if (type == QEvent::Wheel) {
    const auto* box = qobject_cast<QComboBox*>(widget);
    return box != nullptr && !box->hasFocus();
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // A key held down presses once: its repeats would go on to press whatever button
  // each press has just brought up.
  if (repeated(*key)) {
    return pressesButtons(key->key()) &&
           (key->key() != Qt::Key_Space || qobject_cast<QAbstractButton*>(widget) != nullptr);
  }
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
  return keyPressed(*widget, *key);
}

bool KeyboardHabits::repeated(const QKeyEvent& key) {
  if (key.isAutoRepeat()) return true;
  // A source that gives no time stamps gives no unmarked repeats either.
  if (key.timestamp() == 0) return false;
  if (key.type() == QEvent::KeyRelease) {
    lastReleased_ = key.key();
    lastReleaseTime_ = key.timestamp();
    return false;
  }
  return key.key() == lastReleased_ && key.timestamp() == lastReleaseTime_;
}

bool KeyboardHabits::keyPressed(QWidget& widget, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
    if (qobject_cast<QMenuBar*>(&widget) != nullptr) return false;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    tabFrom(widget, key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier);
    return true;
  }
  if (modifiers != Qt::NoModifier) return false;
  if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z && !takesTyping(widget) && accessKeys_) {
    return accessKeys_(static_cast<char>(key.key()));
  }
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (const auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    if (!enter || edit->isReadOnly()) return false;
    returnInEdit(widget);
    return true;
  }
  auto* button = qobject_cast<QAbstractButton*>(&widget);
  if (button == nullptr) return false;
  if (enter) {
    button->click();
    return true;
  }
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
      if (qobject_cast<QRadioButton*>(button) == nullptr) return false;
      stepWithinGroup(*button, key.key() == Qt::Key_Down || key.key() == Qt::Key_Right);
      return true;
    default:
      return false;
  }
}

}  // namespace qtfront
