#pragma once

// The computer at the "CPU" colours, while the menu entry "Computer spielt CPU-Farben" is
// ticked: on its own timer it clicks a shown turn button, or selects a figure of an offer
// and confirms it, through the same controls and handlers as a person, at a pace a person
// can follow.

#include <array>
#include <functional>

#include "board/GameRecord.h"
#include "computer/Choice.h"
#include "controls/Form.h"
#include "engine/TurnControls.h"

namespace shell {

class ComputerPlayer {
 public:
  // The waits of one pace, in milliseconds.
  struct Pace {
    // A turn button is clicked this long after it was shown or after the click of a turn
    // button before, whichever is later; a figure of an offer is selected this long after
    // the offer was shown.
    int beforeClick;
    // How long the selected figure shows before "Bestätigen" is clicked.
    int showChoice;
    // How long its own box shows before it answers OK.
    int showBox;
  };
  static constexpr Pace normalPace{1000, 600, 1500};
  // While "Computer spielt schnell" is ticked.
  static constexpr Pace quickPace{300, 300, 600};

  ComputerPlayer(controls::Form& form, const board::GameRecord& record,
                 const std::array<engine::TurnControls, 4>& turns, const controls::MenuItem& entry,
                 const controls::MenuItem& quickEntry, controls::Timer& timer);

  // The colours the computer plays while the entry is ticked, by colour index: those
  // nobody took at the set-up, whatever name a person typed. None before the set-up.
  void playFor(const std::array<bool, 4>& colours) {
    colours_ = colours;
    review();
  }
  bool playsFor(std::size_t colour) const { return colours_[colour]; }
  // It plays the colour now: the entry is ticked and nobody took the colour.
  bool playing(std::size_t colour) const { return entry_.checked() && playsFor(colour); }

  // Looks at what is shown after every event that may have shown or hidden turn
  // controls, or ticked the entry: a step still waiting keeps its time, a new one starts
  // its wait now, and with nothing to do the timer stops. The keys reach the turn
  // controls of exactly the colours it does not play now.
  void review();
  // After every click of a turn button, a person's or its own: whatever is shown then
  // waits its full time, also a button that stays shown.
  void turnClicked();
  // The timer's tick: the step that is due.
  void act();
  // A message box is about to show. One that its own click opened, with OK as its only
  // button (the "Achtung!" box, which a selection left from an earlier turn can make
  // unavoidable), it answers OK once the box has shown for its time; no other box.
  void messageOpened(const controls::Message& m);
  // A message box has closed, or the form is back from away (a pop-up closed, the window
  // shown again): a step held up by it gets its full wait again.
  void messageClosed();
  // "Computer spielt schnell" was ticked or unticked: a step already waiting gets its full
  // wait at the new pace, counted from now.
  void paceChanged();
  const Pace& pace() const { return quick_.checked() ? quickPace : normalPace; }
  // The box on top is its own, which it will answer.
  bool answersOpenBox() const { return ownBox_ != 0 && form_.topMessage() == ownBox_; }

  // How a colour's figure is chosen: computer::chooseFigure unless another chooser is
  // given (a benchmark's fixed opponent); an empty one restores the computer's own.
  using Chooser = std::function<computer::Choice(const board::GameRecord&, board::PlayerColour, int,
                                                 const computer::Offer&)>;
  void chooseWith(std::size_t colour, Chooser chooser) { choosers_[colour] = std::move(chooser); }

  // Runs after each of the computer's clicks, with the control clicked.
  void setOnClicked(std::function<void(controls::Control&)> h) { onClicked_ = std::move(h); }

 private:
  enum class Step { None, Press, Select, Confirm, AnswerBox };
  struct Plan {
    Step step = Step::None;
    std::size_t colour = 0;
    // The button the step ends with: the turn button, or "Bestätigen" of an offer.
    controls::Button* button = nullptr;
    int figure = 0;  // the figure selected, in the step Confirm
  };

  // The step the shown controls call for; Select for an offer.
  Plan nextStep() const;
  void wait(int ms);
  // The full wait of the planned step at the present pace.
  int fullWait() const;
  void answerBox();
  // Nobody can click now: a box is open, a pop-up, or the window is minimised.
  bool held() const { return form_.messageOpen() || form_.away(); }
  bool ownBoxReachable() const { return form_.topMessage() == ownBox_ && !form_.away(); }
  void leaveKeysToPeople();
  void click(controls::Control& c);
  void selectFigure();
  void confirmFigure();

  controls::Form& form_;
  const board::GameRecord& record_;
  const std::array<engine::TurnControls, 4>& turns_;
  const controls::MenuItem& entry_;
  const controls::MenuItem& quick_;
  controls::Timer& timer_;
  std::array<bool, 4> colours_{};
  Plan plan_;
  // The step fell due while it was held(), or its own box lay under another.
  bool heldUp_ = false;
  // Within its own click: boxes opened at this depth are its own.
  bool clicking_ = false;
  // The number the form gave its own box while that box is open (Form::topMessage).
  int ownBox_ = 0;
  std::function<void(controls::Control&)> onClicked_;
  std::array<Chooser, 4> choosers_{};
};

}  // namespace shell
