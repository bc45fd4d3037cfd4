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

  // Runs a handler as the event loop does and brings the window up to date after it;
  // when the event took away the focused control, the focus goes on to what it showed.
  enum class FocusFrom { Window, Menu };
  void run(const std::function<void()>& handler, FocusFrom from = FocusFrom::Window);
  // Runs a timer's handler as run() does. A box it opens comes unbidden, while the
  // player's fingers may already be on a key meant for the board.
  void runTimer(const std::function<void()>& handler);
  bool inTimer() const { return timers_ > 0; }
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
  void chainForTab();
  const controls::Control* controlOf(const QWidget* widget) const;
  const controls::Control* focusedControl() const;
  void noteFocus(const QWidget* now);
  void passFocusOn(const controls::Control* focused, const std::vector<bool>& shownBefore);
  std::vector<bool> shownTabStops() const;

  controls::Form& form_;
  QWidget* formCanvas_ = nullptr;
  std::vector<controls::Control*> windowed_;
  // The windowed controls in the order Tab visits them: creation order, the radio
  // buttons of a group box before its other controls, the contents of a group box where
  // the box stands.
  std::vector<const controls::Control*> tabOrder_;
  bool tabChainStale_ = false;
  // The controls that last had the focus, the latest last.
  std::vector<const controls::Control*> focusHistory_;
  int running_ = 0;                // handlers under way, nested when a box is open
  int timers_ = 0;                 // timers' handlers among them
  QWidget* loadedText_ = nullptr;  // a text panel that has just been given a text
  std::unordered_map<const controls::Control*, Mirror> mirrors_;
  Guard guard_;
};

}  // namespace qtfront
