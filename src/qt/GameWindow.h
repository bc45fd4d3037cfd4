#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/Form.h"

class QAction;

namespace qtfront {

class Canvas;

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

  // The painter of the form's client area, parent of the form's own widgets: the form's
  // size, or what the screen gives while the window is maximised.
  QWidget* clientArea() const;
  // The widget that mirrors a windowed control; nullptr until the control is first shown.
  QWidget* widgetOf(const controls::Control& control) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  struct Mirror {
    QWidget* widget = nullptr;
    QWidget* canvas = nullptr;  // the painter of a container's graphic controls
    unsigned memoRevision = ~0U;
    std::size_t paintedLook = 0;  // of the canvas's graphic controls when last painted
    Qt::FocusPolicy focusPolicy = Qt::NoFocus;  // the widget's own, where it is seen
  };

  static QPalette lightPalette(controls::Color buttonFace);
  bool maximised() const;
  void keepFormSize();
  void notePlace();
  void sizeChanged();
  bool reachIfSeen(const controls::Control& control, Mirror& mirror);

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
  bool takesFocus(const controls::Control& control) const;
  // Where the focus goes when its control is gone: back to where it was before, else to
  // the first control that takes it; nullptr when none does.
  const controls::Control* focusBack() const;
  std::vector<bool> shownTabStops() const;

  controls::Form& form_;
  Canvas* formCanvas_ = nullptr;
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
  // The menu entries that show a tick, with the actions that show it.
  std::vector<std::pair<QAction*, const controls::MenuItem*>> tickedEntries_;
  Guard guard_;
  bool keepingSize_ = false;  // a return to the form's size is on its way
  std::optional<QPoint> normalPlace_;
};

}  // namespace qtfront
