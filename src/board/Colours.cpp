/*
 * Holds one constant table with what distinguishes the four colours on the board, and hands out a
 * colour's row through info(). Board building, the geometry functions and the path lookup of the
 * game record all read from it.
 */
#include "board/Colours.h"

namespace board {

namespace {
using namespace controls::colors;
// Rows must stand in the order of the PlayerColour numbers, because info() finds a row by position
// and does not compare its colour member. The start fields lie ten apart on the ring of 40, and
// name must stay "Gruen" for the record's paths even though the caption has the umlaut.
constexpr std::array<ColourInfo, 4> table{{
    {.colour = PlayerColour::Schwarz,
     .name = "Schwarz",
     .captionName = "Schwarz",
     .fill = black,
     .startField = 1,
     .markers = MarkerSet::White,
     .emptyCaptionColour = windowText,
     .occupiedCaptionColour = white,
     .homeLetterAtHome = white,
     .homeLetterWhenOut = black,
     .startMarkerColour = white,
     .hidesForeignStartMarker = false},
    {.colour = PlayerColour::Gelb,
     .name = "Gelb",
     .captionName = "Gelb",
     .fill = yellow,
     .startField = 11,
     .markers = MarkerSet::Black,
     .emptyCaptionColour = yellow,
     .occupiedCaptionColour = black,
     .homeLetterAtHome = windowText,
     .homeLetterWhenOut = windowText,
     .startMarkerColour = windowText,
     .hidesForeignStartMarker = true},
    {.colour = PlayerColour::Gruen,
     .name = "Gruen",
     .captionName = "Grün",
     .fill = green,
     .startField = 21,
     .markers = MarkerSet::Black,
     .emptyCaptionColour = green,
     .occupiedCaptionColour = black,
     .homeLetterAtHome = windowText,
     .homeLetterWhenOut = windowText,
     .startMarkerColour = windowText,
     .hidesForeignStartMarker = true},
    {.colour = PlayerColour::Rot,
     .name = "Rot",
     .captionName = "Rot",
     .fill = red,
     .startField = 31,
     .markers = MarkerSet::Black,
     .emptyCaptionColour = red,
     .occupiedCaptionColour = black,
     .homeLetterAtHome = windowText,
     .homeLetterWhenOut = windowText,
     .startMarkerColour = windowText,
     .hidesForeignStartMarker = true},
}};
}  // namespace

// The reference points into the static table, so callers may keep it.
const ColourInfo& info(PlayerColour c) {
  return table[static_cast<std::size_t>(index(c))];
}

}  // namespace board
