#pragma once

// The Qt widget that mirrors one windowed control: made for it once, brought up to date
// after every handler, and handing back to the control only what a person does to it.

#include <functional>
#include <memory>

#include "controls/Control.h"

class QWidget;

namespace qtfront {

// Runs a control's handler as the event loop does (GameWindow::run): a widget's signal
// reaches the game only through it.
using RunHandler = std::function<void(const std::function<void()>&)>;

class WidgetMirror {
 public:
  virtual ~WidgetMirror() = default;
  WidgetMirror(const WidgetMirror&) = delete;
  WidgetMirror& operator=(const WidgetMirror&) = delete;

  virtual QWidget& widget() const = 0;
  // The painter of the control's graphic children, for a container that has some.
  virtual QWidget* canvas() const { return nullptr; }
  // Copies what the control shows into the widget, touching only what differs. True when
  // the widget has just been given a new text to read, which then takes the focus.
  virtual bool sync() { return false; }
  // The widget of a control of this one's, made with this widget as its parent, to be laid
  // out by it: a window's controls fill it.
  virtual void adopt(QWidget& child) { static_cast<void>(child); }

 protected:
  WidgetMirror() = default;
};

// The mirror of `control`'s kind, its widget made under `parent`.
std::unique_ptr<WidgetMirror> mirrorFor(controls::Control& control, QWidget* parent,
                                        const RunHandler& run);

}  // namespace qtfront
