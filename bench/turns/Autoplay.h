#pragma once

// Plays random games on a headless form by clicking what a player could click now.
// Shared by the click benchmarks; knows no rules beyond "visible buttons can be clicked".

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "controls/VirtualClock.h"
#include "shell/MainForm.h"

namespace bench {

class FastRandom : public controls::RandomSource {
 public:
  explicit FastRandom(std::uint32_t seed) : engine_(seed) {}
  int draw(controls::Draw, int count) override {
    return std::uniform_int_distribution<int>(1, count)(engine_);
  }
  std::mt19937& engine() { return engine_; }

 private:
  std::mt19937 engine_;
};

class AnswerOk : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& m) override {
    return m.buttons == controls::Buttons::YesNo ? controls::Answer::Yes : controls::Answer::Ok;
  }
};

// The turn controls a player may click: visible buttons and radio buttons of the board.
std::vector<controls::Control*> turnControls(controls::Form& form);
// The ones shown right now.
void clickable(const std::vector<controls::Control*>& all, std::vector<controls::Control*>& out);
// Runs the set-up by clicks: four players with names, a random starter.
void setUp(controls::Form& form);
void click(controls::Control& c);

}  // namespace bench
