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
  void syncWidget(controls::Control& control, QWidget& widget, Mirror& mirror);

  controls::Form& form_;
  QWidget* formCanvas_ = nullptr;
  std::vector<controls::Control*> windowed_;
  std::unordered_map<controls::Control*, Mirror> mirrors_;
};

}  // namespace qtfront
