#pragma once

// The real main form without a window: message boxes answered from a queue, dice and
// draws from queues, and time that passes only when told to. Knows no game rules.

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/Dialogs.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "shell/MainForm.h"

namespace scenario {

// Stops a run at once. Deliberately not a std::exception, so that no handler's error
// box swallows it on its way out.
struct Abort {
  std::string message;
};

struct QueuedAnswer {
  controls::Answer answer;
  std::int64_t afterMs;
};

struct RecordedBox {
  controls::Message message;
  bool checked = false;
};

class Headless;

class ScriptedDialogs : public controls::Dialogs {
 public:
  explicit ScriptedDialogs(Headless& owner) : owner_(owner) {}
  controls::Answer show(const controls::Message& message) override;

  std::deque<QueuedAnswer> answers;
  std::vector<RecordedBox> boxes;

 private:
  Headless& owner_;
};

class QueuedRandom : public controls::RandomSource {
 public:
  int draw(controls::Draw purpose, int count) override;

  std::deque<int> dice;
  std::deque<int> draws;
};

class Headless {
 public:
  Headless();
  // Creates the main form and runs its start-up, greeting boxes included.
  void start();
  bool started() const { return form_ != nullptr; }
  shell::MainForm& mainForm() { return *form_; }
  controls::Form& form() { return form_->form(); }
  void advance(std::int64_t ms) { clock_.advance(ms); }

  ScriptedDialogs dialogs;
  QueuedRandom random;

 private:
  controls::VirtualClock clock_;
  std::unique_ptr<shell::MainForm> form_;
};

std::string answerName(controls::Answer a);
std::string iconName(controls::Icon i);
std::string buttonsName(controls::Buttons b);

}  // namespace scenario
