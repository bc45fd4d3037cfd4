#include "scenario/window/WindowSurface.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "qt/Application.h"
#include "scenario/window/WindowSurfaceShared.h"

// The window surface's set-up and the way a handler runs in its window; what it does as
// a person is in WindowInput.cpp and WindowBoxes.cpp, what it checks in WindowChecks.cpp
// and WindowPainted.cpp.

namespace scenario {

using namespace windowed;

namespace {

// The offscreen screen says at every menu and box that it cannot do what a window
// manager would; that is no news about the game.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith("This plugin does not support")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

OffscreenScreen::OffscreenScreen() {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
  file_ = std::make_unique<QTemporaryFile>();
  if (!file_->open()) return;
  file_->write(QStringLiteral(R"({"screens": [{"name": "desktop", "width": %1, "height": %2}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
  file_->flush();
  // The platform takes its screens from a file named after the platform's name.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file_->fileName().toLocal8Bit());
}

WindowMode::WindowMode(int& argc, char** argv)
    : previousHandler_(qInstallMessageHandler(quietOffscreenNotes)),
      screen_(std::in_place),
      app_(argc, argv),
      translated_(qtfront::prepareApplication()) {
  // The platform has read its screen while the application started.
  screen_.reset();
}

SurfaceFactory WindowMode::surfaces() const {
  return [labelButtons = !translated_] { return std::make_unique<WindowSurface>(labelButtons); };
}

WindowSurface::WindowSurface(bool labelButtons) {
  boxes_.setLabelButtons(labelButtons);
  boxes_.setOnOpen([this](QMessageBox& box) { boxOpened(box); });
}

WindowSurface::~WindowSurface() = default;

void WindowSurface::attach(Harness& game) {
  game_ = &game;
  // Controls live as long as the form, so their stacking is looked up once.
  windowedChildren_[&game.form()];
  for (const auto& owned : game.form().controls()) {
    if (owned->kind() == Kind::GroupBox) {
      windowedChildren_[static_cast<const controls::Container*>(owned.get())];
    }
    if (owned->isWindowed()) windowedChildren_[owned->parent()].push_back(owned.get());
  }
  window_ = std::make_unique<qtfront::GameWindow>(game.form());
  window_->setGuard([this](const std::function<void()>& handler) {
    try {
      handler();
    } catch (const Abort& failure) {
      park(failure);
    }
  });
  boxes_.setWindow(window_.get());
  // A box's moments pass on the same clock as the game's timers.
  boxes_.setClock([&game] { return game.now(); });
}

void WindowSurface::formClosed() {
  // The last picture a person saw: once the window is gone there is nothing to look at.
  try {
    verifyPainted();
  } catch (const Abort& failure) {
    park(failure);
  }
  window_->hide();
}

void WindowSurface::park(const Abort& failure) {
  // The first failure is the one that explains the rest.
  if (!parked_) parked_ = failure;
}

void WindowSurface::raiseParked() {
  if (parked_) throw *parked_;
}

void WindowSurface::dispatch(const std::function<void()>& handler) {
  window_->run(handler);
  raiseParked();
}

void WindowSurface::dispatchTimer(const std::function<void()>& handler) {
  window_->runTimer(handler);
  raiseParked();
}

}  // namespace scenario
