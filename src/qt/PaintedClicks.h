#pragma once

// The mouse on the shapes and letters a container paints, which are no widgets: a press
// and a release of the left button on the same one click it, and a double click of it
// double-clicks the one under it. Each runs through the window's handler runner, as a widget's
// signal does.

#include <QPoint>

#include "controls/Control.h"
#include "qt/WidgetMirror.h"

class QMouseEvent;

namespace qtfront {

class PaintedClicks {
 public:
  PaintedClicks(const controls::Container& container, RunHandler run)
      : container_(container), run_(std::move(run)) {}
  // The canvas's mouse events, in its own coordinates; true when one was taken.
  bool press(const QMouseEvent& event);
  bool release(const QMouseEvent& event);
  bool doubleClick(const QMouseEvent& event);

 private:
  const controls::Container& container_;
  RunHandler run_;
  controls::Control* pressed_ = nullptr;
};

}  // namespace qtfront
