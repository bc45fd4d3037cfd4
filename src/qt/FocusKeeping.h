#pragma once

// Where the keyboard's focus goes when the game moves things under it: the Tab chain in
// the form's order, on to what a click showed when the click hid the focused control,
// back to where it was before, and to a text panel that has just been given a text. The
// controls the people's keys do not reach never get it: while only those are left to
// press, the focus rests on nothing.

#include <QObject>
#include <vector>

#include "controls/Form.h"

class QWidget;

namespace qtfront {

class GameWindow;

class FocusKeeping : public QObject {
 public:
  FocusKeeping(GameWindow& window, const controls::Form& form);

  // What a handler may take away: the control with the focus and the Tab stops shown
  // that the keys reach.
  struct Before {
    const controls::Control* focused = nullptr;
    std::vector<bool> shown;
  };
  // Notes what the handler about to run may take away. A menu entry that had the focus is
  // gone with its menu, so `fromMenu` counts the focus as taken away. Until
  // handlerDone(), focus moves are Qt's, not where a person put the focus.
  Before beforeHandler(bool fromMenu);
  void handlerDone() { --running_; }
  // When the handler hid the control that had the focus, the focus goes on to what it
  // showed, the next step's button, so that a game can be played with the keys alone.
  // What it showed for somebody else, the computer, leaves the focus on nothing.
  void passOn(const Before& before);

  // A widget was made: the Tab chain is laid anew on the next settle().
  void widgetMade() { tabChainStale_ = true; }
  // A text panel has just been given a text: it is read with the arrow keys at once.
  void textLoaded(QWidget& text) { loadedText_ = &text; }
  // After the window was brought up to date.
  void settle();
  // After widgets stopped or started taking the focus, beyond the window's edge or handed
  // to the computer: the focus does not stay where nobody sees it, nor where the keys do
  // not reach.
  void reachChanged();

  const controls::Control* focusedControl() const;

 private:
  const controls::Control* controlOf(const QWidget* widget) const;
  void noteFocus(const QWidget* now);
  std::vector<bool> shownTabStops() const;
  bool takesFocus(const controls::Control& control) const;
  // A control is shown that somebody else presses: the people wait.
  bool othersToPress() const;
  // The window itself holds the focus: no control has it, and a window that becomes
  // active again gives it to none (Qt gives a window without a focus widget its first
  // Tab stop).
  void restOnNothing();
  // Where the focus goes when its control is gone: back to where it was before, else to
  // the first control that takes it; nullptr when none does.
  const controls::Control* focusBack() const;
  void chainForTab();

  GameWindow& window_;
  const controls::Form& form_;
  // The windowed controls in the order Tab visits them: creation order, the radio
  // buttons of a group box before its other controls, the contents of a group box where
  // the box stands.
  std::vector<const controls::Control*> tabOrder_;
  bool tabChainStale_ = false;
  // The controls that last had the focus, the latest last.
  std::vector<const controls::Control*> focusHistory_;
  int running_ = 0;                // handlers under way, nested when a box is open
  QWidget* loadedText_ = nullptr;  // a text panel that has just been given a text
};

}  // namespace qtfront
