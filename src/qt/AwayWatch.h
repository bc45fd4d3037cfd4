#pragma once

// Tells the form when the people cannot reach it: while a pop-up of the window is open (a
// menu of the menu bar, the context menu of an edit box or of the help panel, a colour
// box's open list) or the window is minimised, a person can click nothing on the board,
// so nobody else may either.

#include <QObject>
#include <set>

#include "controls/Form.h"

namespace qtfront {

class GameWindow;

class AwayWatch : public QObject {
 public:
  AwayWatch(GameWindow& window, controls::Form& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update();

  GameWindow& window_;
  controls::Form& form_;
  std::set<const QObject*> openPopups_;
};

}  // namespace qtfront
