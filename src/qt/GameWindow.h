#pragma once

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/Form.h"
#include "qt/WidgetMirror.h"

class QAction;

namespace qtfront {

class AwayWatch;
class Canvas;
class FocusKeeping;
class RingLayer;

// The real window of a form: mirrors the controls after every event, each through the
// WidgetMirror of its kind, and forwards what the user does to the handlers.
class GameWindow : public QMainWindow {
 public:
  explicit GameWindow(controls::Form& form);
  ~GameWindow() override;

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
  struct PaintedLook {
    std::optional<std::size_t> look;
    QRect area;
  };
  struct Mirror {
    std::unique_ptr<WidgetMirror> kind;  // none for the form itself
    QWidget* widget = nullptr;
    QWidget* canvas = nullptr;  // the painter of a container's graphic controls
    // Of each of the canvas's graphic controls when last painted: what it looked like and
    // where it painted; empty before the first painting.
    std::vector<PaintedLook> painted;
    Qt::FocusPolicy focusPolicy = Qt::NoFocus;  // the widget's own, where it is seen
    bool placed = false;                        // a window of its own, once it has opened
  };

  void repaintChanged(const controls::Container& container, Mirror& mirror);
  static QPalette lightPalette(controls::Color buttonFace);
  bool maximised() const;
  void keepFormSize();
  void fitToForm();
  void notePlace();
  void sizeChanged();
  bool reachIfSeen(const controls::Control& control, Mirror& mirror);

  void buildMenu();
  QWidget* widgetFor(controls::Control& control);
  void placeBeside(QWidget& window);
  // A letter key: the shown control the game gives that letter, which the people's keys
  // reach, is activated. False when there is none.
  bool pressAccessKey(char letter);
  void stackInCreationOrder(const controls::Control& control, QWidget& widget);

  controls::Form& form_;
  Canvas* formCanvas_ = nullptr;
  RingLayer* ringLayer_ = nullptr;
  int windowsPlaced_ = 0;
  std::vector<controls::Control*> windowed_;
  FocusKeeping* focus_ = nullptr;
  AwayWatch* awayWatch_ = nullptr;
  int timers_ = 0;  // timers' handlers under way
  std::unordered_map<const controls::Control*, Mirror> mirrors_;
  // The menu entries that show a tick, with the actions that show it.
  std::vector<std::pair<QAction*, const controls::MenuItem*>> tickedEntries_;
  // Every entry, which the game may hide.
  std::vector<std::pair<QAction*, const controls::MenuItem*>> entries_;
  Guard guard_;
  bool keepingSize_ = false;  // a return to the form's size is on its way
  int unansweredAsks_ = 0;    // for a size the window manager has not given yet
  QPoint normalPlace_;        // where the window stands at the form's size
};

}  // namespace qtfront
