/*
 * Each draw builds and discards its own generator, so calls share no state.
 */
#include "controls/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace controls {

int ClockSeededRandom::draw(Draw, int count) {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::mt19937 generator(static_cast<std::uint32_t>(ticks));
  // Both bounds are inclusive, so count must be at least 1.
  std::uniform_int_distribution<int> pick(1, count);
  return pick(generator);
}

}  // namespace controls
