#pragma once

// The harness's actions carried out on the game's real Qt window, as a person's would be:
// a click is a mouse press at the control's centre that goes to whatever lies on top
// there, text arrives as key presses, a drop-down box is opened and its item clicked,
// message boxes are the real ones, read as shown and answered with a click. After every
// step the window is compared with the controls it mirrors.
//
// One class, a file per job: WindowSurface.cpp sets it up and runs the handlers,
// WindowInput.cpp is the mouse and the keys, WindowBoxes.cpp the message boxes,
// WindowChecks.cpp the checker after every step (verify), WindowPainted.cpp the painted
// checks (verifyPainted).

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QTemporaryFile>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "qt/GameWindow.h"
#include "qt/QtPlatform.h"
#include "scenario/Harness.h"
#include "scenario/Runner.h"
#include "scenario/Surface.h"

class QMessageBox;
class QWidget;

namespace scenario {

class WindowSurface : public Surface {
 public:
  // A QApplication must exist. Without Qt's German translation the box buttons are
  // labelled by the game itself, as in the real program.
  explicit WindowSurface(bool labelButtons);
  ~WindowSurface() override;

  void attach(Harness& game) override;
  void formClosed() override;
  void dispatch(const std::function<void()>& handler) override;
  void dispatchTimer(const std::function<void()>& handler) override;

  void clickMenu(controls::MenuItem& entry) override;
  void click(controls::Control& control) override;
  void doubleClick(controls::Control& control) override;
  void closeWindow(controls::Window& window) override;
  void select(controls::ComboBox& box, const std::string& item) override;
  void type(controls::Edit& edit, const std::string& text) override;
  void close() override;
  void key(const std::string& key) override;
  void keys(const std::string& text) override;
  void hold(const std::string& key, int repeats) override;
  void wheel(controls::Control& control, int notches) override;
  void paste(controls::Edit& edit, const std::string& text) override;
  void setClipboard(const ClipboardData& data) override;
  void pasteBy(controls::Control& box, PasteRoute route) override;
  std::string focus() override;
  void maximise() override;
  void minimise() override;
  void restore() override;
  std::pair<int, int> clientSize() override;
  std::string seenText(const controls::Control& control) override;
  void requireBoxKey(const std::string& key) override;

  controls::Answer answerBox(const controls::Message& message, const QueuedAnswer& how) override;
  void gameClosesBox(controls::Answer answer) override;

  void verify() override;
  void verifyPainted() override;

  // Leaves every box to a person who does in it whatever they please: once the box has
  // been read, `person` runs inside the box's own event loop, and returns when the box
  // has closed. The box may then report any of its answers, whatever the queue said.
  void leaveBoxesTo(std::function<void(QMessageBox&)> person) { person_ = std::move(person); }
  // The game's window, for a person who acts anywhere in it.
  qtfront::GameWindow& window() { return *window_; }

 private:
  struct OpenBox {
    const controls::Message* message;
    QueuedAnswer how;
    bool opened = false;
  };

  // A failure inside a Qt event (a handler run by a click, a box's own event loop) is
  // kept here and raised again once control is back outside Qt: an exception must never
  // unwind through Qt's event delivery.
  void park(const Abort& failure);
  void raiseParked();

  // Presses the mouse at the control's centre; fails unless the press would reach the
  // control's own widget. Returns that widget.
  QWidget& pressOn(const controls::Control& control, const std::string& action);
  // The widget a person would point at at the control's centre; fails unless it is the
  // control's own.
  QWidget& pointAt(const controls::Control& control, const std::string& action);
  // Clicks into an edit box or a memo, which must then have the keyboard focus, and
  // selects its text.
  QWidget& clickInto(const controls::Control& box, const std::string& action);
  // Right-clicks the control and clicks its context menu's paste entry, which must be
  // greyed or offered as `greyed` says; a greyed entry takes no click and leaves the menu
  // open, which Escape then closes.
  void pasteFromMenu(const controls::Control& box, bool greyed, const std::string& action);
  void mouseClick(QWidget& window, QPoint inWindow);
  // Carries out what a window manager does on the title bar's button, and fails unless
  // the window then is in `state`.
  void changeState(Qt::WindowState state, const std::string& action);
  // Where a key goes: an open menu, else the widget with the focus. A window manager
  // gives the focus back to the main window when a box closes; the offscreen screen has
  // none, so that is done here.
  QWidget& keyTarget();
  void typeInto(QWidget& target, const std::string& text);
  void boxOpened(QMessageBox& box);
  // Lets the box's time pass until the game closes it; the answer it reports is checked
  // once the box has returned.
  void awaitGameAnswer(QMessageBox& box, const OpenBox& open, const std::string& described);
  // Presses the queued keys in the open box, each at its time; the last must close it.
  void pressInBox(QMessageBox& box, const OpenBox& open, const std::string& described);

  // WindowChecks.cpp: the control the form stacks on top at `at`, and the control a
  // widget belongs to.
  const controls::Control* stackedTopAt(const controls::Container& container, QPoint at) const;
  // The shape, picture or label that the container paints on top at `at`, in its own
  // coordinates: letters over the others, the one created later on top.
  static const controls::Control* paintedTopAt(const controls::Container& container, QPoint at);
  void activateOpenedWindows();
  const controls::Control* ownerOf(const QWidget* widget) const;
  // WindowPainted.cpp.
  // `shapesAbove`: the shapes painted after this one in its container.
  bool coveredAbove(const controls::Shape& shape, QPoint at,
                    const std::vector<QRect>& graphicsAbove,
                    const std::vector<QRect>& shapesAbove) const;
  std::optional<QPoint> probeFor(const controls::Shape& shape,
                                 const std::vector<QRect>& graphicsAbove) const;
  // The screen shows the client area as it paints when painted whole: what was painted
  // anew after each change left nothing stale.
  void verifyScreen(const QImage& painted) const;
  // A log that gained lines since it was last checked shows its newest.
  void verifyNewestLine(const controls::Control& c, const QWidget& widget);
  void verifyRings(const QImage& image) const;
  void verifyHighlights(const QImage& image) const;

  Harness* game_ = nullptr;
  qtfront::QtDialogs boxes_;
  std::unique_ptr<qtfront::GameWindow> window_;
  std::vector<OpenBox> openBoxes_;
  std::unordered_map<const controls::Container*, std::vector<const controls::Control*>>
      windowedChildren_;
  std::optional<Abort> parked_;
  std::function<void(QMessageBox&)> person_;
  // The time stamp of the last key held down, in milliseconds.
  std::uint64_t keyTime_ = 0;
  // How often each window of its own had been brought to the front when last looked at.
  std::unordered_map<const controls::Window*, unsigned> windowsRaised_;
  // The lines of each log when it was last checked: one that gained lines since must show
  // its newest; one that did not may have been scrolled back by the person.
  std::unordered_map<const controls::Memo*, std::size_t> logLines_;
};

// The offscreen platform's screen, given a common desktop's size rather than the
// platform's own square of 800 pixels, so that a maximised window is as wide as on a
// desktop, the same on every machine. Exists while the application starts.
class OffscreenScreen {
 public:
  static constexpr int width = 1280;
  static constexpr int height = 1024;
  OffscreenScreen();

 private:
  std::unique_ptr<QTemporaryFile> file_;
};

// What a run through the real window needs for as long as it lasts: the Qt application,
// set up as the game sets itself up (font, icon, German translation).
class WindowMode {
 public:
  WindowMode(int& argc, char** argv);
  ~WindowMode() { qInstallMessageHandler(previousHandler_); }
  WindowMode(const WindowMode&) = delete;
  WindowMode& operator=(const WindowMode&) = delete;
  // Makes a fresh window surface for each file or game.
  SurfaceFactory surfaces() const;

 private:
  // Installed before the application, which already talks while it starts.
  QtMessageHandler previousHandler_;
  std::optional<OffscreenScreen> screen_;
  QApplication app_;
  bool translated_;
};

}  // namespace scenario
