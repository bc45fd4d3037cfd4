#pragma once

#include <functional>
#include <string>

namespace controls {

class Timer;

// What keeps time for the timers: a real event loop or a virtual clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Called when a timer goes from stopped to running or back.
  virtual void timerChanged(Timer& timer) = 0;
};

// Fires every interval while enabled. Enabling a running timer leaves it on its old
// schedule; only a stop and a new start restart it.
class Timer {
 public:
  Timer(std::string name, int intervalMs, Clock& clock)
      : name_(std::move(name)), interval_(intervalMs), clock_(clock) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  int interval() const { return interval_; }
  // A new interval restarts a running timer, so that its next tick is one new interval
  // away.
  void setInterval(int intervalMs) {
    interval_ = intervalMs;
    if (!enabled_) return;
    stop();
    start();
  }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    clock_.timerChanged(*this);
  }
  void start() { setEnabled(true); }
  void stop() { setEnabled(false); }

  void setOnTimer(std::function<void()> h) { onTimer_ = std::move(h); }
  void fire() {
    if (onTimer_) onTimer_();
  }

 private:
  std::string name_;
  int interval_;
  Clock& clock_;
  bool enabled_ = false;
  std::function<void()> onTimer_;
};

}  // namespace controls
