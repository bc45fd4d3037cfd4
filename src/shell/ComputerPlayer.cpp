#include "shell/ComputerPlayer.h"

#include "board/Colours.h"
#include "board/Geometry.h"
#include "computer/Choice.h"

namespace shell {

ComputerPlayer::ComputerPlayer(controls::Form& form, const board::GameRecord& record,
                               const std::array<engine::TurnControls, 4>& turns,
                               const controls::MenuItem& entry,
                               const controls::MenuItem& quickEntry, controls::Timer& timer)
    : form_(form),
      record_(record),
      turns_(turns),
      entry_(entry),
      quick_(quickEntry),
      timer_(timer) {}

ComputerPlayer::Plan ComputerPlayer::nextStep() const {
  if (!entry_.checked()) return {};
  for (std::size_t c = 0; c < turns_.size(); ++c) {
    if (!playsFor(c)) continue;
    const engine::TurnControls& t = turns_[c];
    if (t.confirm->isShown()) return {Step::Select, c, t.confirm};
    for (controls::Button* b : {t.threeTries, t.roll, t.reroll}) {
      if (b->isShown()) return {Step::Press, c, b};
    }
  }
  return {};
}

void ComputerPlayer::wait(int ms) {
  timer_.stop();
  timer_.setInterval(ms);
  timer_.start();
}

// A person's Space or arrow key on a colour the computer plays would make its move.
void ComputerPlayer::leaveKeysToPeople() {
  for (std::size_t c = 0; c < turns_.size(); ++c) {
    const bool people = !entry_.checked() || !playsFor(c);
    for (controls::Button* b : turns_[c].buttons()) b->setTakesKeys(people);
    for (controls::RadioButton* r : turns_[c].choices) r->setTakesKeys(people);
  }
}

int ComputerPlayer::fullWait() const {
  switch (plan_.step) {
    case Step::Confirm:
      return pace().showChoice;
    case Step::AnswerBox:
      return pace().showBox;
    case Step::None:
    case Step::Press:
    case Step::Select:
      break;
  }
  return pace().beforeClick;
}

void ComputerPlayer::review() {
  leaveKeysToPeople();
  // Under its own box nothing else can be clicked; the click that opened it goes on once
  // the box has closed, and its end looks again.
  if (plan_.step == Step::AnswerBox) return;
  const Plan seen = nextStep();
  if (seen.step == Step::None) {
    plan_ = {};
    heldUp_ = false;
    timer_.stop();
    return;
  }
  // The same button still waits for the same step: its time stands.
  if (seen.button == plan_.button && (timer_.enabled() || heldUp_)) return;
  plan_ = seen;
  heldUp_ = false;
  wait(pace().beforeClick);
}

void ComputerPlayer::paceChanged() {
  review();
  if (plan_.step != Step::None && timer_.enabled()) wait(fullWait());
}

void ComputerPlayer::turnClicked() {
  // A person pressing a "CPU" button, by mouse or key, must not have the computer's own
  // click follow at once.
  plan_ = {};
  heldUp_ = false;
  review();
}

void ComputerPlayer::messageOpened(const controls::Message& m) {
  if (!clicking_) return;
  // Only the first box within its click is the click's own: any later one was opened by
  // a timer while that box was open.
  clicking_ = false;
  if (m.buttons != controls::Buttons::Ok) return;
  ownBox_ = form_.topMessage();
  plan_ = {Step::AnswerBox};
  heldUp_ = false;
  wait(pace().showBox);
}

void ComputerPlayer::messageClosed() {
  if (ownBox_ != 0 && !form_.messageOpen(ownBox_)) {
    // Its own box is gone, answered by itself or by a person; the click that opened it
    // ends with turnClicked, which looks again at what is shown.
    ownBox_ = 0;
    return;
  }
  if (!heldUp_) return;
  if (plan_.step == Step::AnswerBox ? !ownBoxReachable() : held()) return;
  heldUp_ = false;
  wait(fullWait());
}

void ComputerPlayer::click(controls::Control& c) {
  struct Clicking {
    bool& flag;
    explicit Clicking(bool& f) : flag(f) { flag = true; }
    ~Clicking() { flag = false; }
    Clicking(const Clicking&) = delete;
    Clicking& operator=(const Clicking&) = delete;
  };
  {
    const Clicking clicking(clicking_);
    c.activate();
  }
  if (onClicked_) onClicked_(c);
}

void ComputerPlayer::answerBox() {
  timer_.stop();
  // A box opened over its own (the win message) is the people's to answer first; and a
  // box of a minimised window is one nobody sees.
  if (!ownBoxReachable()) {
    heldUp_ = true;
    return;
  }
  plan_ = {};
  form_.answerMessage(ownBox_, controls::Answer::Ok);
}

void ComputerPlayer::act() {
  if (plan_.step == Step::AnswerBox) {
    answerBox();
    return;
  }
  // A click behind an open box or pop-up, or in a minimised window, would be one that
  // nobody could make.
  if (held()) {
    heldUp_ = true;
    timer_.stop();
    return;
  }
  timer_.stop();
  const Plan seen = nextStep();
  if (seen.step == Step::None || seen.button != plan_.button) {
    review();
    return;
  }
  switch (plan_.step) {
    case Step::Press: {
      controls::Button& button = *plan_.button;
      plan_ = {};
      click(button);
      review();
      break;
    }
    case Step::Select:
      selectFigure();
      break;
    case Step::Confirm:
      confirmFigure();
      break;
    case Step::AnswerBox:
    case Step::None:
      break;
  }
}

void ComputerPlayer::selectFigure() {
  const engine::TurnControls& t = turns_[plan_.colour];
  computer::Offer offered{};
  for (std::size_t k = 0; k < offered.size(); ++k) offered[k] = t.choices[k]->isShown();
  const Chooser& chooser = choosers_[plan_.colour];
  const board::PlayerColour colour = board::allColours[plan_.colour];
  const computer::Choice choice =
      chooser ? chooser(record_, colour, record_.dieValue, offered)
              : computer::chooseFigure(record_, colour, record_.dieValue, offered);
  plan_.step = Step::Confirm;
  plan_.figure = choice.figure;
  if (choice.figure != 0) click(*t.choices[board::at(choice.figure)]);
  wait(pace().showChoice);
}

void ComputerPlayer::confirmFigure() {
  const engine::TurnControls& t = turns_[plan_.colour];
  // A person may have selected another figure meanwhile: the computer's own shows again
  // for the full time before it confirms.
  if (plan_.figure != 0 && !t.choices[board::at(plan_.figure)]->checked()) {
    click(*t.choices[board::at(plan_.figure)]);
    wait(pace().showChoice);
    return;
  }
  controls::Button& confirm = *plan_.button;
  plan_ = {};
  click(confirm);
  review();
}

}  // namespace shell
