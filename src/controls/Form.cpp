/*
 * Runs the window's life and its message boxes. message() puts a numbered entry on openBoxes_,
 * waits in the platform's show() and takes the entry off again. As timers keep firing meanwhile, a
 * handler can open a further box or answer the top one through answerMessage(). dispatch() turns a
 * standard exception from a handler into such a box.
 */
#include "controls/Form.h"

#include <exception>

namespace controls {

Form::Form(std::string name, std::string caption, std::string applicationTitle, int clientWidth,
           int clientHeight, Platform platform)
    : Container(Kind::Form, std::move(name), nullptr, Rect{0, 0, clientWidth, clientHeight}),
      caption_(std::move(caption)),
      applicationTitle_(std::move(applicationTitle)),
      platform_(platform) {
  // The form is shown only through showWindow(); until then nothing is on screen.
  hide();
}

Timer& Form::createTimer(std::string name, int intervalMs) {
  return *timers_.emplace_back(
      std::make_unique<Timer>(std::move(name), intervalMs, platform_.clock));
}

MenuItem& Form::addMenu(std::string name, std::string caption) {
  MenuItem& menu = *menu_.emplace_back(std::make_unique<MenuItem>(name, std::move(caption)));
  menuIndex_.emplace(std::move(name), &menu);
  return menu;
}

MenuItem& Form::addMenuEntry(MenuItem& menu, std::string name, std::string caption) {
  MenuItem& entry = menu.addEntry(name, std::move(caption));
  menuIndex_.emplace(std::move(name), &entry);
  return entry;
}

Control* Form::find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

Timer* Form::findTimer(const std::string& name) const {
  for (const auto& t : timers_) {
    if (t->name() == name) return t.get();
  }
  return nullptr;
}

MenuItem* Form::findMenuItem(const std::string& name) const {
  auto it = menuIndex_.find(name);
  return it == menuIndex_.end() ? nullptr : it->second;
}

void Form::showWindow() {
  show();
  windowShown_ = true;
  if (onShow_) onShow_();
}

void Form::close() {
  if (closed_) return;
  // Set before the hook runs, so that a close() from inside the hook returns at once.
  closed_ = true;
  if (onClose_) onClose_();
}

Answer Form::message(const Message& m) {
  // Taken off the stack however the box ends, also when a harness stops the run inside it.
  struct Open {
    Form& form;
    Open(Form& f, Buttons buttons) : form(f) {
      form.openBoxes_.push_back({++form.boxesShown_, buttons});
    }
    ~Open() { form.openBoxes_.pop_back(); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
  };
  Answer answer{};
  {
    Open open(*this, m.buttons);
    if (onMessageOpened_) onMessageOpened_(m);
    answer = platform_.dialogs.show(m);
  }
  // The inner scope has ended, so this box no longer counts as open when the hook runs. If show()
  // throws, the hook is skipped.
  if (onMessageClosed_) onMessageClosed_();
  return answer;
}

bool Form::messageOpen(int box) const {
  for (const OpenBox& open : openBoxes_) {
    if (open.number == box) return true;
  }
  return false;
}

bool Form::answerMessage(int box, Answer answer) {
  // topMessage() is 0 with no box open, so the test for 0 keeps back() off an empty stack. With
  // boxes 1 and 2 open, box 1 is refused until 2 has closed.
  if (box == 0 || topMessage() != box || !offers(openBoxes_.back().buttons, answer)) return false;
  platform_.dialogs.closeTop(answer);
  return true;
}

void Form::setAway(bool away) {
  // Only the change from away to reachable runs the hook; a repeated setAway(false) does not.
  const bool back = away_ && !away;
  away_ = away;
  if (back && onBack_) onBack_();
}

void Form::dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    message(Message{applicationTitle_, e.what(), Icon::Stop, Buttons::Ok});
  }
}

}  // namespace controls
