#pragma once

// A player that clicks at random: the turn controls of each colour by name, the ones a
// player could click now, and a set-up played through the set-up row. Knows no rules
// beyond "what is shown can be clicked"; shared by the self-play soak and the click
// benchmarks.

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "board/Colours.h"
#include "controls/Form.h"

namespace autoplay {

// The controls of one colour's turn. Buttons in the order "Würfeln", "WÜRFELN",
// "Nochmal Würfeln", "Bestätigen"; the figure offer by figure A..D.
struct ColourTurn {
  board::PlayerColour colour;
  std::array<controls::Button*, 4> buttons{};
  std::array<controls::RadioButton*, 4> choices{};
  std::array<controls::Label*, 4> choiceLabels{};
  controls::Label* prompt = nullptr;

  controls::Button& reroll() const { return *buttons[2]; }
};

// Looked up by name once per form; the pointers live as long as the form.
std::array<ColourTurn, 4> colourTurns(const controls::Form& form);

// What a player may click in a turn: every turn button and every radio button.
std::vector<controls::Control*> turnControls(const std::array<ColourTurn, 4>& turns);

// The random player's game. Before every click `beforeClick` runs (a pause, a limit);
// then one of `all` that is shown now is chosen uniformly and `click` carries it out.
// Either ends the game by returning false. Returns false when nothing shown was left
// to click, true when a hook ended the game.
bool playRandomly(const std::vector<controls::Control*>& all, std::mt19937_64& rng,
                  const std::function<bool()>& beforeClick,
                  const std::function<bool(controls::Control&)>& click);
// A click on a button or radio button, straight on the control.
void click(controls::Control& c);

// The actions of the set-up, carried out by a harness or straight on the form.
class User {
 public:
  virtual ~User() = default;
  virtual void click(const std::string& name) = 0;
  virtual void select(const std::string& box, const std::string& item) = 0;
  virtual void type(const std::string& edit, const std::string& text) = 0;
};

// Acts on the form as its event loop would, without any check.
class DirectUser : public User {
 public:
  explicit DirectUser(controls::Form& form) : form_(form) {}
  void click(const std::string& name) override;
  void select(const std::string& box, const std::string& item) override;
  void type(const std::string& edit, const std::string& text) override;

 private:
  controls::Form& form_;
};

// Plays "Start" and the set-up row for `players` (1..4) players: a random item of the
// colour box, a random name in every name box shown, and the starter draw.
void setUp(const controls::Form& form, User& user, std::mt19937_64& rng, int players);

}  // namespace autoplay
