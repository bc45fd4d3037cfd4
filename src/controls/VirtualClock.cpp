#include "controls/VirtualClock.h"

#include <algorithm>

namespace controls {

void VirtualClock::timerChanged(Timer& timer) {
  if (timer.enabled()) {
    due_[&timer] = Due{now_ + timer.interval(), nextOrder_++};
  } else {
    due_.erase(&timer);
  }
}

void VirtualClock::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  while (!halted_) {
    auto next = std::min_element(due_.begin(), due_.end(), [](const auto& a, const auto& b) {
      return a.second.at != b.second.at ? a.second.at < b.second.at
                                        : a.second.order < b.second.order;
    });
    if (next == due_.end() || next->second.at > target) break;
    Timer& timer = *next->first;
    now_ = std::max(now_, next->second.at);
    // Rescheduled before the handler runs, so that a nested loop inside it sees the
    // timer due again one interval later.
    next->second = Due{next->second.at + timer.interval(), nextOrder_++};
    if (fire_) {
      fire_(timer);
    } else {
      timer.fire();
    }
  }
  now_ = std::max(now_, target);
}

}  // namespace controls
