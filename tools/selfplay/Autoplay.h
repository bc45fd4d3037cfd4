#pragma once

// A player that clicks at random: the turn controls the form built for each colour, the
// ones a player could click now, and a set-up played through the set-up row. Knows no rules
// beyond "what is shown can be clicked"; shared by the self-play soak and the click
// benchmarks.

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "controls/Form.h"
#include "shell/MainForm.h"

namespace autoplay {

// What a player may click in a turn: every turn button and every radio button of the
// form's turn controls, Schwarz's first.
std::vector<controls::Control*> turnControls(const shell::MainForm& form);

// The random player's game. Before every click `beforeClick` runs (a pause, a limit);
// then one of `all` that is shown and enabled now is chosen uniformly and `click` carries
// it out.
// Either ends the game by returning false. Returns false when nothing shown was left
// to click, true when a hook ended the game.
bool playRandomly(const std::vector<controls::Control*>& all, std::mt19937_64& rng,
                  const std::function<bool()>& beforeClick,
                  const std::function<bool(controls::Control&)>& click);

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
void setUp(const shell::MainForm& form, User& user, std::mt19937_64& rng, int players);

}  // namespace autoplay
