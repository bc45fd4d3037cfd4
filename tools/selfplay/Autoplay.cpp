#include "Autoplay.h"

#include <stdexcept>

#include "controls/Widgets.h"

namespace autoplay {

namespace {

// Button numbers of each colour, Schwarz first: "Würfeln", "WÜRFELN", "Nochmal
// Würfeln", "Bestätigen".
constexpr std::array<std::array<int, 4>, 4> buttonNumbers{{
    {1, 6, 5, 7},
    {2, 9, 10, 8},
    {3, 11, 13, 12},
    {4, 14, 16, 15},
}};
constexpr std::array<int, 4> promptNumbers{37, 42, 47, 52};
constexpr std::array<int, 4> firstChoiceLabel{33, 38, 43, 48};

template <class T>
T* lookUp(const controls::Form& form, const std::string& name, controls::Kind kind) {
  controls::Control* c = form.find(name);
  if (c == nullptr || c->kind() != kind) throw std::logic_error("the form has no " + name);
  return static_cast<T*>(c);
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

std::array<ColourTurn, 4> colourTurns(const controls::Form& form) {
  using controls::Kind;
  std::array<ColourTurn, 4> turns;
  for (board::PlayerColour c : board::allColours) {
    const auto at = static_cast<std::size_t>(board::index(c));
    ColourTurn& t = turns[at];
    t.colour = c;
    for (std::size_t b = 0; b < 4; ++b) {
      t.buttons[b] = lookUp<controls::Button>(form, "Button" + std::to_string(buttonNumbers[at][b]),
                                              Kind::Button);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      t.choices[k] = lookUp<controls::RadioButton>(
          form, "RadioButton" + std::to_string(at * 4 + k + 1), Kind::RadioButton);
      t.choiceLabels[k] = lookUp<controls::Label>(
          form, "Label" + std::to_string(firstChoiceLabel[at] + static_cast<int>(k)), Kind::Label);
    }
    t.prompt =
        lookUp<controls::Label>(form, "Label" + std::to_string(promptNumbers[at]), Kind::Label);
  }
  return turns;
}

std::vector<controls::Control*> turnControls(const std::array<ColourTurn, 4>& turns) {
  std::vector<controls::Control*> all;
  for (const ColourTurn& t : turns) {
    all.insert(all.end(), t.buttons.begin(), t.buttons.end());
    all.insert(all.end(), t.choices.begin(), t.choices.end());
  }
  return all;
}

bool playRandomly(const std::vector<controls::Control*>& all, std::mt19937_64& rng,
                  const std::function<bool()>& beforeClick,
                  const std::function<bool(controls::Control&)>& click) {
  std::vector<controls::Control*> now;
  while (beforeClick()) {
    now.clear();
    for (controls::Control* c : all) {
      if (c->isShown()) now.push_back(c);
    }
    if (now.empty()) return false;
    if (!click(*now[std::uniform_int_distribution<std::size_t>(0, now.size() - 1)(rng)])) break;
  }
  return true;
}

void click(controls::Control& c) {
  if (c.kind() == controls::Kind::Button) {
    static_cast<controls::Button&>(c).click();
  } else {
    static_cast<controls::RadioButton&>(c).click();
  }
}

void DirectUser::click(const std::string& name) {
  if (controls::MenuItem* item = form_.findMenuItem(name)) {
    form_.dispatch([item] { item->click(); });
    return;
  }
  controls::Control* c = form_.find(name);
  if (c == nullptr) throw std::logic_error("the form has no " + name);
  form_.dispatch([c] { autoplay::click(*c); });
}

void DirectUser::select(const std::string& box, const std::string& item) {
  auto* combo = lookUp<controls::ComboBox>(form_, box, controls::Kind::ComboBox);
  form_.dispatch([&] { combo->choose(item); });
}

void DirectUser::type(const std::string& edit, const std::string& text) {
  lookUp<controls::Edit>(form_, edit, controls::Kind::Edit)->setText(text);
}

void setUp(const controls::Form& form, User& user, std::mt19937_64& rng, int players) {
  using controls::Kind;
  user.click("Start1");
  user.click("RB" + std::to_string(players));
  user.click("Button19");
  if (players < 4) {
    const std::string box = "ComboBox" + std::to_string(players);
    const auto& items = lookUp<controls::ComboBox>(form, box, Kind::ComboBox)->items();
    user.select(box, items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)]);
  }
  for (const char* name : {"SpSchwarz", "SpGelb", "SpGruen", "SpRot"}) {
    if (lookUp<controls::Edit>(form, name, Kind::Edit)->isShown()) user.type(name, randomName(rng));
  }
  user.click("Button18");
  user.click("Button17");
}

}  // namespace autoplay
