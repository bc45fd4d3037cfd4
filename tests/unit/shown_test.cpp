// A control is shown only when it and every box around it are visible. The game never
// hides a group box, so no scenario reaches a control whose own flag is set inside a
// hidden one; the rule is held here.

#include <gtest/gtest.h>

#include "controls/Widgets.h"

namespace {

using controls::GroupBox;
using controls::Rect;

TEST(Shown, NeedsTheControlAndEveryBoxAroundItVisible) {
  GroupBox outer("GroupBox1", nullptr, Rect{0, 0, 200, 100}, "Spieler Schwarz");
  GroupBox inner("GroupBox2", &outer, Rect{8, 16, 100, 50}, "");
  controls::RadioButton radio("RadioButton1", &inner, Rect{4, 4, 17, 17}, "RadioButton1");

  // visible: outer, inner, radio | shown
  struct Case {
    bool outer, inner, radio, shown;
  };
  for (const Case c : {Case{true, true, true, true}, Case{true, true, false, false},
                       Case{true, false, true, false}, Case{false, true, true, false},
                       Case{false, false, true, false}}) {
    outer.setVisible(c.outer);
    inner.setVisible(c.inner);
    radio.setVisible(c.radio);
    EXPECT_EQ(radio.isShown(), c.shown) << c.outer << c.inner << c.radio;
    EXPECT_EQ(radio.visible(), c.radio) << "the own flag stays as it was set";
  }
}

}  // namespace
