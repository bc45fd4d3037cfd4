#pragma once

// The real main form, driven as a user would: message boxes answered from a queue, dice
// and draws from queues, and time that passes only when told to. Each action is checked
// as a person meets it and handed to a surface: straight to the controls, or through
// the real window. Knows no game rules.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Dialogs.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "scenario/Surface.h"
#include "shell/MainForm.h"

namespace scenario {

// Stops a run at once. Deliberately not a std::exception, so that no handler's error
// box swallows it on its way out.
struct Abort {
  std::string message;
};

struct RecordedBox {
  controls::Message message;
  bool checked = false;
};

class Harness;

class ScriptedDialogs : public controls::Dialogs {
 public:
  explicit ScriptedDialogs(Harness& owner) : owner_(owner) {}
  controls::Answer show(const controls::Message& message) override;
  void closeTop(controls::Answer answer) override;
  // The answer the game closed the box shown last with, while that box waits in show().
  std::optional<controls::Answer> closedByGame() const {
    return closing_.empty() ? std::nullopt : closing_.back();
  }

  std::deque<QueuedAnswer> answers;
  std::vector<RecordedBox> boxes;
  // How a box is answered when the queue is empty: a player that answers as it goes.
  // Unset, or giving nothing, an OK box is answered OK at once and any other stops the run.
  std::function<std::optional<QueuedAnswer>(const controls::Message&)> whenEmpty;

 private:
  Harness& owner_;
  // One entry for each box open now, innermost last: set once the game has closed it.
  std::vector<std::optional<controls::Answer>> closing_;
};

class QueuedRandom : public controls::RandomSource {
 public:
  int draw(controls::Draw purpose, int count) override;

  std::deque<int> dice;
  std::deque<int> draws;
  // Where a number comes from when its queue is empty: a generator for a player that
  // rolls as it goes. Unset, an empty queue stops the run, as a script demands.
  std::function<int(controls::Draw, int)> whenEmpty;
};

class Harness {
 public:
  // Without a surface, actions go straight to the controls.
  explicit Harness(std::unique_ptr<Surface> surface = nullptr);
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  ~Harness();
  // Creates the main form and runs its start-up, greeting boxes included.
  void start();
  bool started() const { return form_ != nullptr; }
  shell::MainForm& mainForm() { return *form_; }
  controls::Form& form() { return form_->form(); }
  void advance(std::int64_t ms) { clock_.advance(ms); }
  std::int64_t now() const { return clock_.now(); }
  Surface& surface() { return *surface_; }

  // What a user does, with the checks a user meets: a hidden control or a closed window
  // cannot be acted on. Each stops the run with an Abort naming what went wrong.
  void click(const std::string& name);
  void doubleClick(const std::string& name);
  void closeWindow(const std::string& name);
  void select(const std::string& name, const std::string& item);
  void type(const std::string& name, const std::string& text);
  void close();
  void key(const std::string& key);
  void keys(const std::string& text);
  void hold(const std::string& key, int repeats);
  void wheel(const std::string& name, int notches);
  void paste(const std::string& name, const std::string& text);
  void setClipboard(const ClipboardData& data);
  // Into an edit box, read-only ones too, or a memo: a person may try either.
  void pasteBy(const std::string& name, PasteRoute route);
  void maximise();
  void minimise();
  void restore();
  // Lets time pass under an open box that the game itself must close, as `how` says
  // (`answer BUTTON by-game [after MS] ...`): the window is minimised and restored at the
  // times of how.presses, the box open throughout; then it must close exactly at
  // how.afterMs when that is above 0, else within a minute. `stillOpen` tells whether the
  // box is still there.
  void awaitGameAnswer(const std::string& described, const QueuedAnswer& how,
                       const std::function<bool()>& stillOpen);
  // After a step: the window, where there is one, agrees with the controls.
  void verify();
  void verifyPainted();

  controls::Control& control(const std::string& name);
  template <class T>
  T& controlOf(const std::string& name, const char* what) {
    auto* c = dynamic_cast<T*>(&control(name));
    if (c == nullptr) throw Abort{name + " is not " + what};
    return *c;
  }
  void requireStarted(const std::string& what) const;
  // An edit box a person could write into now, for `action`.
  controls::Edit& editBox(const std::string& name, const std::string& action);
  void requireOpen(const std::string& action);

  ScriptedDialogs dialogs;
  QueuedRandom random;

 private:
  controls::VirtualClock clock_;
  std::unique_ptr<shell::MainForm> form_;
  // Declared after the form, so a window that mirrors the form goes first.
  std::unique_ptr<Surface> surface_;
};

std::string answerName(controls::Answer a);
// A colour as scenario files write it: a name where it has one, else #rrggbb; and back.
std::string colourName(controls::Color c);
std::optional<controls::Color> colourByName(std::string_view word);
// A value in double quotes for a message; a very long one shortened to its start and its
// length in bytes.
std::string inQuotes(const std::string& s);
std::string iconName(controls::Icon i);
std::string buttonsName(controls::Buttons b);

}  // namespace scenario
