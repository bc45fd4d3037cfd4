/*
 * Drives a form with random clicks. setUp first brings the form through the set-up by way of a
 * User, turnControls then gathers the controls worth clicking, and playRandomly clicks among them
 * until a hook or an empty choice ends the game. The caller's generator makes the random choices,
 * so the order of draws is part of what a seed reproduces.
 */
#include "selfplay/Autoplay.h"

#include <stdexcept>

#include "controls/Widgets.h"

namespace autoplay {

namespace {

template <class T>
T* lookUp(const controls::Form& form, const std::string& name) {
  // A missing control and one of another type both give null here and end in the same exception.
  auto* c = dynamic_cast<T*>(form.find(name));
  if (c == nullptr) throw std::logic_error("the form has no " + name);
  return c;
}

std::string randomName(std::mt19937_64& rng) {
  static const std::array<const char*, 12> syllables{"An",  "na",  "Ben", "Cem", "Do", "ra",
                                                     "Jür", "gen", "Öz",  "il",  "ße", "Li"};
  std::uniform_int_distribution<int> count(1, 3);
  std::uniform_int_distribution<std::size_t> pick(0, syllables.size() - 1);
  std::string name;
  for (int n = count(rng); n > 0; --n) name += syllables[pick(rng)];
  // A name of two words now and then, as people type them.
  if (std::bernoulli_distribution(0.2)(rng)) name += std::string(" ") + syllables[pick(rng)];
  return name;
}

}  // namespace

std::vector<controls::Control*> turnControls(const shell::MainForm& form) {
  std::vector<controls::Control*> all;
  for (const engine::TurnControls& t : form.turns()) {
    for (controls::Button* b : t.buttons()) all.push_back(b);
    all.insert(all.end(), t.choices.begin(), t.choices.end());
  }
  return all;
}

bool playRandomly(const std::vector<controls::Control*>& all, std::mt19937_64& rng,
                  const std::function<bool()>& beforeClick,
                  const std::function<bool(controls::Control&)>& click) {
  std::vector<controls::Control*> now;
  while (beforeClick()) {
    // Rebuilt for each click, because the click before may have shown, hidden or disabled
    // controls.
    now.clear();
    for (controls::Control* c : all) {
      if (c->isShown() && c->enabled()) now.push_back(c);
    }
    // Also keeps now.size() - 1 below from wrapping around at zero.
    if (now.empty()) return false;
    if (!click(*now[std::uniform_int_distribution<std::size_t>(0, now.size() - 1)(rng)])) break;
  }
  return true;
}

void DirectUser::click(const std::string& name) {
  // Menu items are looked up first, so one wins over a control of the same name.
  if (controls::MenuItem* item = form_.findMenuItem(name)) {
    form_.dispatch([item] { item->activate(); });
    return;
  }
  controls::Control* c = form_.find(name);
  if (c == nullptr) throw std::logic_error("the form has no " + name);
  form_.dispatch([c] { c->activate(); });
}

void DirectUser::select(const std::string& box, const std::string& item) {
  auto* combo = lookUp<controls::ComboBox>(form_, box);
  form_.dispatch([&] { combo->choose(item); });
}

void DirectUser::type(const std::string& edit, const std::string& text) {
  lookUp<controls::Edit>(form_, edit)->setText(text);
}

void setUp(const shell::MainForm& form, User& user, std::mt19937_64& rng, int players) {
  const shell::SetupControls& setup = form.setup();
  // With 3 players this is 2, the index of both the count button and the colour box; 4 players use
  // index 3 and skip the colour box.
  const auto chosen = static_cast<std::size_t>(players - 1);
  user.click("Start1");
  user.click(setup.playerCount[chosen]->name());
  user.click(setup.confirmCount->name());
  if (players < 4) {
    const controls::ComboBox& box = *setup.colourChoice[chosen];
    const auto& items = box.items();
    user.select(box.name(),
                items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)]);
  }
  // Which boxes are shown is read after the count was confirmed, so this loop must stay behind
  // that click.
  for (const controls::Edit* name : setup.names) {
    if (name->isShown()) user.type(name->name(), randomName(rng));
  }
  user.click(setup.confirmNames->name());
  user.click(setup.draw->name());
}

}  // namespace autoplay
