#pragma once

#include <QMessageBox>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/Dialogs.h"
#include "controls/Timer.h"

class QWidget;

namespace qtfront {

class GameWindow;

// The buttons a box may offer, in the order a box shows them, each with the answer it
// gives and the German label it must read.
struct BoxButton {
  QMessageBox::StandardButton button;
  controls::Answer answer;
  const char* german;
};
extern const std::array<BoxButton, 5> boxButtons;

// Message boxes as QMessageBox, over the game window and with German buttons.
class QtDialogs : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& message) override;
  // Clicks the button of the box on top, as a person's click would.
  void closeTop(controls::Answer answer) override;
  void setWindow(GameWindow* window) { window_ = window; }
  // Without Qt's German translation the buttons are labelled here.
  void setLabelButtons(bool label) { labelButtons_ = label; }
  // Called from the box's own event loop once it is open, for a harness that reads the
  // box and presses its buttons as a person would.
  void setOnOpen(std::function<void(QMessageBox&)> onOpen) { onOpen_ = std::move(onOpen); }
  // The milliseconds a box has been open are counted on this clock: real time in the
  // game, the test's own clock in a harness.
  void setClock(std::function<std::int64_t()> nowMs) { nowMs_ = std::move(nowMs); }

  // How long a box that a timer opened takes no key.
  static constexpr std::int64_t unbiddenKeyDelayMs = 600;

 private:
  GameWindow* window_ = nullptr;
  bool labelButtons_ = false;
  std::function<void(QMessageBox&)> onOpen_;
  std::function<std::int64_t()> nowMs_;
  // The boxes open now, the one on top last.
  std::vector<QMessageBox*> open_;
};

// Each timer of the form as a QTimer. A QTimer does not fire again while its own
// handler still runs, but a timer of the form must (a handler may hold a modal box
// open for longer than the interval); so each tick re-arms a single-shot QTimer
// before the handler runs.
class QtClock : public controls::Clock {
 public:
  void timerChanged(controls::Timer& timer) override;
  void setWindow(GameWindow* window) { window_ = window; }

 private:
  GameWindow* window_ = nullptr;
  std::unordered_map<controls::Timer*, std::unique_ptr<QTimer>> timers_;
};

}  // namespace qtfront
