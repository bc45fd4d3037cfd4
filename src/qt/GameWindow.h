#pragma once

#include <QMainWindow>
#include <functional>
#include <unordered_map>
#include <vector>

#include "controls/Form.h"

namespace qtfront {

// The real window of a form: mirrors the controls after every event and forwards
// what the user does to the handlers.
class GameWindow : public QMainWindow {
 public:
  explicit GameWindow(controls::Form& form);

  // Runs a handler as the event loop does and brings the window up to date after it.
  void run(const std::function<void()>& handler);
  // Mirrors every control's present state on screen.
  void refresh();

  // Wraps every handler the window runs; a test harness stops its own failures here
  // before they could unwind through Qt.
  using Guard = std::function<void(const std::function<void()>&)>;
  void setGuard(Guard guard) { guard_ = std::move(guard); }

  // The painter of the form's client area, parent of the form's own widgets.
  QWidget* clientArea() const { return formCanvas_; }
  // The widget that mirrors a windowed control; nullptr until the control is first shown.
  QWidget* widgetOf(const controls::Control& control) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Mirror {
    QWidget* widget = nullptr;
    QWidget* canvas = nullptr;  // the painter of a container's graphic controls
    unsigned memoRevision = ~0U;
    std::size_t paintedLook = 0;  // of the canvas's graphic controls when last painted
  };

  void buildMenu();
  QWidget* widgetFor(controls::Control& control);
  QWidget* createWidget(controls::Control& control, QWidget* parent);
  void stackInCreationOrder(const controls::Control& control, QWidget& widget);
  void syncWidget(controls::Control& control, QWidget& widget, Mirror& mirror);

  controls::Form& form_;
  QWidget* formCanvas_ = nullptr;
  std::vector<controls::Control*> windowed_;
  std::unordered_map<const controls::Control*, Mirror> mirrors_;
  Guard guard_;
};

}  // namespace qtfront
