#include "board/Colours.h"

namespace board {

namespace {
using namespace controls::colors;
constexpr std::array<ColourInfo, 4> table{{
    {PlayerColour::Schwarz, "Schwarz", "Schwarz", black, 1, MarkerSet::White, windowText, white,
     white, black, white, false},
    {PlayerColour::Gelb, "Gelb", "Gelb", yellow, 11, MarkerSet::Black, yellow, black, windowText,
     windowText, windowText, true},
    {PlayerColour::Gruen, "Gruen", "Grün", green, 21, MarkerSet::Black, green, black, windowText,
     windowText, windowText, true},
    {PlayerColour::Rot, "Rot", "Rot", red, 31, MarkerSet::Black, red, black, windowText, windowText,
     windowText, true},
}};
}  // namespace

const ColourInfo& info(PlayerColour c) {
  return table[static_cast<std::size_t>(index(c))];
}

}  // namespace board
