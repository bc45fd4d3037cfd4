// What a person typed into the memo is held as its lines, as a text set by the game is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Widgets.h"

namespace {

TEST(MemoTyped, HoldsTheTypedTextAsLinesAndKeepsTheRevision) {
  controls::Memo memo("Memo1", nullptr, controls::Rect{0, 480, 625, 73});
  memo.setLines({"Hinweise", "zum Spiel"});
  const unsigned shown = memo.revision();
  for (const auto& [typed, lines] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"Ich\nHinweise\n\nzum Spiel", {"Ich", "Hinweise", "", "zum Spiel"}},
           {"", {""}},
           {"eine Zeile\n", {"eine Zeile", ""}}}) {
    memo.typed(typed);
    EXPECT_EQ(memo.lines(), lines) << typed;
    EXPECT_EQ(memo.text(), typed);
    EXPECT_EQ(memo.revision(), shown) << "the front end would load the typed text anew";
  }
}

}  // namespace
