// Every item of the three colour boxes, driven through the real window as a player would:
// which name boxes it opens and which captions the colour boxes get. The scenario files
// walk one item per number of players in full; this table holds all thirteen.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/Widgets.h"
#include "scenario/Headless.h"

namespace {

// Name box, its label and colour box of Schwarz, Gelb, Gruen and Rot.
constexpr std::array<const char*, 4> nameBoxes{"SpSchwarz", "SpGelb", "SpGruen", "SpRot"};
constexpr std::array<const char*, 4> nameLabels{"LabelS1", "LabelS2", "LabelS3", "LabelS4"};
constexpr std::array<const char*, 4> colourBoxes{"GroupBox1", "GroupBox2", "GroupBox3",
                                                 "GroupBox4"};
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
  template <class T>
  T& control(const std::string& name) {
    controls::Control* c = game_.form().find(name);
    if (c == nullptr) throw std::runtime_error("no control " + name);
    return *static_cast<T*>(c);
  }

  void click(const std::string& name) {
    controls::Control& c = control<controls::Control>(name);
    ASSERT_TRUE(c.isShown()) << name << " is hidden";
    if (c.kind() == controls::Kind::RadioButton) {
      game_.form().dispatch([&c] { static_cast<controls::RadioButton&>(c).click(); });
    } else {
      game_.form().dispatch([&c] { static_cast<controls::Button&>(c).click(); });
    }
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
    game_.form().dispatch([this] { game_.form().findMenuItem("Start1")->click(); });
    click("RB" + std::to_string(players));
    click("Button19");
    newBoxes();
  }

  scenario::Headless game_;
};

TEST_P(ColourItems, OpensTheNameBoxesOfItsColoursAndCaptionsTheRest) {
  const ColourItem& c = GetParam();
  openColourStep(c.players);
  const std::string box = "ComboBox" + std::to_string(c.players);
  auto& choice = control<controls::ComboBox>(box);
  ASSERT_TRUE(choice.isShown());

  game_.form().dispatch([&] { ASSERT_TRUE(choice.choose(c.item)); });
  EXPECT_EQ(newBoxes(), std::vector<std::string>{"Spielernamen"});
  EXPECT_FALSE(choice.visible());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(control<controls::Edit>(nameBoxes[i]).visible(), c.taken[i]) << nameBoxes[i];
    EXPECT_EQ(control<controls::Label>(nameLabels[i]).visible(), c.taken[i]) << nameLabels[i];
  }

  for (std::size_t i = 0; i < 4; ++i) {
    if (c.taken[i]) control<controls::Edit>(nameBoxes[i]).setText(playerNames[i]);
  }
  click("Button18");
  EXPECT_EQ(newBoxes(), std::vector<std::string>{"Spielanfang"});
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(control<controls::GroupBox>(colourBoxes[i]).caption(),
              c.taken[i] ? playerNames[i] : cpuCaptions[i])
        << colourBoxes[i];
  }
  EXPECT_TRUE(control<controls::Button>("Button17").visible());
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
  EXPECT_EQ(control<controls::ComboBox>("ComboBox1").items(),
            (Items{"Schwarz", "Gelb", "Grün", "Rot"}));
  EXPECT_EQ(
      control<controls::ComboBox>("ComboBox2").items(),
      (Items{"Schwarz/Gelb", "Schwarz/Grün", "Schwarz/Rot", "Gelb/Grün", "Gelb/Rot", "Grün/Rot"}));
  EXPECT_EQ(control<controls::ComboBox>("ComboBox3").items(),
            (Items{"Schwarz/Gelb/Grün", "Schwarz/Gelb/Rot", "Gelb/Grün/Rot"}));

  auto& choice = control<controls::ComboBox>("ComboBox2");
  game_.form().dispatch([&] { EXPECT_FALSE(choice.choose("Lila")); });
  EXPECT_EQ(choice.itemIndex(), -1);
  EXPECT_EQ(choice.text(), "Spielfarben für zwei Spieler");
  EXPECT_TRUE(choice.visible()) << "a refused choice must not run the change handler";
  EXPECT_TRUE(control<controls::Label>("LabelFarben").visible());
  EXPECT_FALSE(control<controls::Button>("Button18").visible());
  EXPECT_EQ(newBoxes(), std::vector<std::string>{});
}

}  // namespace
