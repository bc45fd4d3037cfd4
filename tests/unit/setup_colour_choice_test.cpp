// Every item of the three colour boxes, clicked on the headless main form as a player would
// choose it: which name boxes it opens and which captions the colour boxes get. The scenario files
// walk one item per number of players in full; this table holds all thirteen.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Geometry.h"
#include "controls/Widgets.h"
#include "scenario/Harness.h"

namespace {

// By colour: Schwarz, Gelb, Gruen and Rot.
constexpr std::array<const char*, 4> cpuCaptions{"CPU Schwarz", "CPU Gelb", "CPU Grün", "CPU Rot"};
constexpr std::array<const char*, 4> playerNames{"Anna", "Ben", "Cem", "Dora"};

struct ColourItem {
  int players;
  const char* item;
  std::array<bool, 4> taken;  // Schwarz, Gelb, Gruen, Rot
};

std::ostream& operator<<(std::ostream& out, const ColourItem& c) {
  return out << c.players << " player(s), \"" << c.item << "\"";
}

class ColourItems : public testing::TestWithParam<ColourItem> {
 protected:
  const shell::SetupControls& setup() { return game_.mainForm().setup(); }
  const controls::GroupBox& colourBox(std::size_t i) {
    const controls::Control* c = game_.form().find(board::colourBoxName(board::allColours[i]));
    if (c == nullptr) throw std::runtime_error("no colour box " + std::to_string(i));
    return *static_cast<const controls::GroupBox*>(c);
  }

  template <class T>
  void click(T& c) {
    ASSERT_TRUE(c.isShown()) << c.name() << " is hidden";
    game_.form().dispatch([&c] { c.activate(); });
  }

  // Boxes shown since the last call, by caption.
  std::vector<std::string> newBoxes() {
    std::vector<std::string> captions;
    for (auto& b : game_.dialogs.boxes) {
      if (!b.checked) captions.push_back(b.message.caption);
      b.checked = true;
    }
    return captions;
  }

  // Start-up, "Start" and the player count: the colour box for `players` is up.
  void openColourStep(int players) {
    game_.start();
    game_.form().dispatch([this] { game_.form().findMenuItem("Start1")->activate(); });
    click(*setup().playerCount[static_cast<std::size_t>(players - 1)]);
    click(*setup().confirmCount);
    newBoxes();
  }

  scenario::Harness game_;
};

TEST_P(ColourItems, OpensTheNameBoxesOfItsColoursAndCaptionsTheRest) {
  const ColourItem& c = GetParam();
  openColourStep(c.players);
  controls::ComboBox& choice = *setup().colourChoice[static_cast<std::size_t>(c.players - 1)];
  ASSERT_TRUE(choice.isShown());

  game_.form().dispatch([&] { ASSERT_TRUE(choice.choose(c.item)); });
  EXPECT_EQ(newBoxes(), std::vector<std::string>{"Spielernamen"});
  EXPECT_FALSE(choice.visible());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(setup().names[i]->visible(), c.taken[i]) << setup().names[i]->name();
    EXPECT_EQ(setup().nameLabels[i]->visible(), c.taken[i]) << setup().nameLabels[i]->name();
  }

  for (std::size_t i = 0; i < 4; ++i) {
    if (c.taken[i]) setup().names[i]->setText(playerNames[i]);
  }
  click(*setup().confirmNames);
  EXPECT_EQ(newBoxes(), std::vector<std::string>{"Spielanfang"});
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(colourBox(i).caption(), c.taken[i] ? playerNames[i] : cpuCaptions[i])
        << colourBox(i).name();
  }
  EXPECT_TRUE(setup().draw->visible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColourItems,
    testing::Values(ColourItem{1, "Schwarz", {true, false, false, false}},
                    ColourItem{1, "Gelb", {false, true, false, false}},
                    ColourItem{1, "Grün", {false, false, true, false}},
                    ColourItem{1, "Rot", {false, false, false, true}},
                    ColourItem{2, "Schwarz/Gelb", {true, true, false, false}},
                    ColourItem{2, "Schwarz/Grün", {true, false, true, false}},
                    ColourItem{2, "Schwarz/Rot", {true, false, false, true}},
                    ColourItem{2, "Gelb/Grün", {false, true, true, false}},
                    ColourItem{2, "Gelb/Rot", {false, true, false, true}},
                    ColourItem{2, "Grün/Rot", {false, false, true, true}},
                    ColourItem{3, "Schwarz/Gelb/Grün", {true, true, true, false}},
                    ColourItem{3, "Schwarz/Gelb/Rot", {true, true, false, true}},
                    ColourItem{3, "Gelb/Grün/Rot", {false, true, true, true}}));

// The colour boxes are pick lists: only their own items can be chosen, so no change can
// leave a box without a choice (which would strand the set-up with no name box).
TEST_F(ColourItems, OnlyListedItemsCanBeChosen) {
  openColourStep(2);
  using Items = std::vector<std::string>;
  EXPECT_EQ(setup().colourChoice[0]->items(), (Items{"Schwarz", "Gelb", "Grün", "Rot"}));
  EXPECT_EQ(setup().colourChoice[1]->items(), (Items{"Schwarz/Gelb", "Schwarz/Grün", "Schwarz/Rot",
                                                     "Gelb/Grün", "Gelb/Rot", "Grün/Rot"}));
  EXPECT_EQ(setup().colourChoice[2]->items(),
            (Items{"Schwarz/Gelb/Grün", "Schwarz/Gelb/Rot", "Gelb/Grün/Rot"}));

  controls::ComboBox& choice = *setup().colourChoice[1];
  game_.form().dispatch([&] { EXPECT_FALSE(choice.choose("Lila")); });
  EXPECT_EQ(choice.itemIndex(), -1);
  EXPECT_EQ(choice.text(), "Spielfarben für zwei Spieler");
  EXPECT_TRUE(choice.visible()) << "a refused choice must not run the change handler";
  EXPECT_TRUE(setup().coloursPrompt->visible());
  EXPECT_FALSE(setup().confirmNames->visible());
  EXPECT_EQ(newBoxes(), std::vector<std::string>{});
}

}  // namespace
