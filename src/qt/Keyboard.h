#pragma once

// The keys a player of the game's first platform expects: Return and keypad Enter press
// the focused button as Space does; the arrow keys move within a group of radio buttons
// and select the one they reach, and Tab leaves the group; F10, or Alt pressed and released on its
// own, opens the first menu of the menu bar. Tab reaches only what a person can see, Return in
// an edit box goes on to the next, a key held down presses once, and the mouse wheel turns
// only the drop-down box that has the focus. A letter key chooses what the game gives that
// letter to, wherever the focus is but in a text that takes typing.

#include <QObject>
#include <QtGlobal>
#include <functional>

class QKeyEvent;
class QMainWindow;
class QWidget;

namespace qtfront {

class KeyboardHabits : public QObject {
 public:
  explicit KeyboardHabits(QMainWindow& window);
  // Carries out the letter's key (an upper-case letter), as the window knows it; false when
  // nothing takes that letter now.
  void setAccessKeys(std::function<bool(char)> press) { accessKeys_ = std::move(press); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openFirstMenu();
  bool keyPressed(QWidget& widget, const QKeyEvent& key);
  // Moves to the next (or previous) shown radio button of the same parent, in Tab order
  // and round the group, and selects it.
  static void stepWithinGroup(QWidget& radio, bool forward);
  // Tab and Shift+Tab. A group of radio buttons is one stop, as on the game's first
  // platform: Tab goes on from the group to the next control, Shift+Tab back to the one
  // before it.
  void tabFrom(QWidget& widget, bool forward);
  // Return in an edit box goes on to the next edit box, or presses the button after the
  // last one, so a row of names is filled in without Tab.
  void returnInEdit(QWidget& edit);
  // A repeat of a key held down. X may deliver the repeats unmarked, as a release and a
  // press with one time stamp.
  bool repeated(const QKeyEvent& key);

  QMainWindow& window_;
  std::function<bool(char)> accessKeys_;
  // Where Alt went down, while no other key has followed it.
  QWidget* altAlone_ = nullptr;
  int lastReleased_ = 0;
  quint64 lastReleaseTime_ = 0;
};

}  // namespace qtfront
