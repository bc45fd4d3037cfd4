#pragma once

// The platform of the click benchmarks: dice from a seeded generator and every message
// box answered at once, so that a click costs only what the game itself does.

#include <cstdint>
#include <random>

#include "controls/Dialogs.h"
#include "controls/Random.h"

namespace bench {

class FastRandom : public controls::RandomSource {
 public:
  explicit FastRandom(std::uint64_t seed) : engine_(seed) {}
  int draw(controls::Draw, int count) override {
    return std::uniform_int_distribution<int>(1, count)(engine_);
  }
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

class AnswerOk : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& m) override {
    return m.buttons == controls::Buttons::YesNo ? controls::Answer::Yes : controls::Answer::Ok;
  }
};

}  // namespace bench
