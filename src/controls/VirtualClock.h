#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "controls/Timer.h"

namespace controls {

// Time that passes only when told to: every timer due within an advance fires in time
// order, as often as its interval says. A handler may advance the clock again (a modal
// box held open for a while); the timers then go on firing inside it, the firing timer
// itself included, as they would in a nested event loop.
class VirtualClock : public Clock {
 public:
  using Fire = std::function<void(Timer&)>;
  // `fire` runs a due timer's handler, normally through the form's dispatch.
  explicit VirtualClock(Fire fire = {}) : fire_(std::move(fire)) {}
  void setFire(Fire fire) { fire_ = std::move(fire); }

  void timerChanged(Timer& timer) override;
  void advance(std::int64_t ms);
  // Stops all firing, once the program has ended.
  void halt() { halted_ = true; }
  std::int64_t now() const { return now_; }

 private:
  struct Due {
    std::int64_t at;
    std::uint64_t order;
  };
  Fire fire_;
  std::int64_t now_ = 0;
  std::uint64_t nextOrder_ = 0;
  bool halted_ = false;
  std::map<Timer*, Due> due_;
};

}  // namespace controls
