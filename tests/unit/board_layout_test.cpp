// Properties every box of the board must have, whatever its coordinates: the track is a
// closed ring of neighbouring fields, no field or colour box lies on another, and all of
// them lie inside the window. A wrong number in the tables breaks one of them even where no
// literal value is checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Geometry.h"

namespace {

using board::PlayerColour;
using controls::Rect;

// The window's client area, which the board must not leave.
constexpr int clientWidth = 698;
constexpr int clientHeight = 560;
// The designer left seven pixels between neighbouring fields.
constexpr int widestGap = 7;

// What is drawn of a field: a circle takes the smaller side of its box, centred.
Rect drawn(const Rect& box) {
  const int side = std::min(box.width, box.height);
  return {box.left + (box.width - side) / 2, box.top + (box.height - side) / 2, side, side};
}

struct Span {
  int from;
  int to;  // one past the end
};
Span horizontal(const Rect& r) {
  return {r.left, r.left + r.width};
}
Span vertical(const Rect& r) {
  return {r.top, r.top + r.height};
}
int gap(Span a, Span b) {
  return std::max(b.from - a.to, a.from - b.to);
}
bool within(Span inner, Span outer) {
  return inner.from >= outer.from && inner.to <= outer.to;
}
bool overlap(const Rect& a, const Rect& b) {
  return gap(horizontal(a), horizontal(b)) < 0 && gap(vertical(a), vertical(b)) < 0;
}
std::string str(const Rect& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.width) + ", " + std::to_string(r.height) + "}";
}

// Side by side: apart along one axis by a narrow gap, and the smaller one lined up
// within the larger one along the other.
bool sideBySide(const Rect& a, const Rect& b) {
  const auto besides = [](Span along1, Span along2, Span across1, Span across2) {
    const int g = gap(along1, along2);
    return g >= 1 && g <= widestGap && (within(across1, across2) || within(across2, across1));
  };
  return besides(horizontal(a), horizontal(b), vertical(a), vertical(b)) ||
         besides(vertical(a), vertical(b), horizontal(a), horizontal(b));
}

TEST(BoardLayout, EachTrackFieldStandsSideBySideWithTheNext) {
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    const int next = n % board::trackFieldCount + 1;
    const Rect a = drawn(board::trackFieldRect(n));
    const Rect b = drawn(board::trackFieldRect(next));
    EXPECT_TRUE(sideBySide(a, b)) << "field " << n << " " << str(a) << " and field " << next << " "
                                  << str(b);
  }
}

TEST(BoardLayout, NoTwoFieldsOverlapAndAllLieInsideTheWindow) {
  struct Box {
    std::string name;
    Rect rect;
    Rect drawn;
  };
  std::vector<Box> boxes;
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    const Rect r = board::trackFieldRect(n);
    boxes.push_back({"track field " + std::to_string(n), r, drawn(r)});
  }
  for (const PlayerColour c : board::allColours) {
    for (int k = 1; k <= board::figureCount; ++k) {
      const Rect r = board::targetFieldRect(c, k);
      boxes.push_back({board::targetFieldName(c, k), r, drawn(r)});
    }
    const Rect box = board::colourBoxRect(c);
    boxes.push_back({board::colourBoxName(c), box, box});
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect& r = boxes[i].rect;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= clientWidth &&
                r.top + r.height <= clientHeight)
        << boxes[i].name << " " << str(r) << " leaves the window";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(overlap(boxes[i].drawn, boxes[j].drawn))
          << boxes[i].name << " " << str(r) << " and " << boxes[j].name << " "
          << str(boxes[j].rect);
    }
  }
}

}  // namespace
