#include "shell/ComputerPlayer.h"

#include "board/Colours.h"
#include "board/Geometry.h"
#include "computer/Choice.h"

namespace shell {

ComputerPlayer::ComputerPlayer(controls::Form& form, const board::GameRecord& record,
                               const std::array<engine::TurnControls, 4>& turns,
                               const controls::MenuItem& entry, controls::Timer& timer)
    : form_(form), record_(record), turns_(turns), entry_(entry), timer_(timer) {}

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

void ComputerPlayer::review() {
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
  wait(paceMs);
}

void ComputerPlayer::turnClicked() {
  // A person pressing a "CPU" button, by mouse or key, must not have the computer's own
  // click follow at once.
  plan_ = {};
  heldUp_ = false;
  review();
}

void ComputerPlayer::messageClosed() {
  if (!heldUp_ || form_.messageOpen()) return;
  heldUp_ = false;
  wait(plan_.step == Step::Confirm ? showChoiceMs : paceMs);
}

void ComputerPlayer::click(controls::Control& c) {
  c.activate();
  if (onClicked_) onClicked_(c);
}

void ComputerPlayer::act() {
  // A click behind an open box would be one that nobody could make.
  if (form_.messageOpen()) {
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
  wait(showChoiceMs);
}

void ComputerPlayer::confirmFigure() {
  const engine::TurnControls& t = turns_[plan_.colour];
  // A person may have selected another figure meanwhile: the computer's own shows again
  // for the full time before it confirms.
  if (plan_.figure != 0 && !t.choices[board::at(plan_.figure)]->checked()) {
    click(*t.choices[board::at(plan_.figure)]);
    wait(showChoiceMs);
    return;
  }
  controls::Button& confirm = *plan_.button;
  plan_ = {};
  click(confirm);
  review();
}

}  // namespace shell
