#include "qt/PaintedClicks.h"

#include <QMouseEvent>

#include "qt/Painting.h"

namespace qtfront {

bool PaintedClicks::press(const QMouseEvent& event) {
  pressed_ = paintedAt(container_, event.position().toPoint());
  return pressed_ != nullptr;
}

bool PaintedClicks::release(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || pressed_ == nullptr) return false;
  controls::Control* pressed = pressed_;
  pressed_ = nullptr;
  // A press moved off what it began on, as off a button, clicks nothing.
  if (paintedAt(container_, event.position().toPoint()) != pressed) return true;
  run_([pressed] { pressed->activate(); });
  return true;
}

// The double click's second press comes as this event alone, so the release after it
// finds nothing pressed.
bool PaintedClicks::doubleClick(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  controls::Control* under = paintedAt(container_, event.position().toPoint());
  if (under == nullptr) return false;
  run_([under] { under->doubleActivate(); });
  return true;
}

}  // namespace qtfront
