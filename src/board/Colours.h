#pragma once

#include <array>
#include <string_view>

#include "controls/Color.h"

namespace board {

// The four colours in turn order; the numbers are the ones the starter draw yields.
enum class PlayerColour { Schwarz = 1, Gelb = 2, Gruen = 3, Rot = 4 };

inline constexpr std::array<PlayerColour, 4> allColours{PlayerColour::Schwarz, PlayerColour::Gelb,
                                                        PlayerColour::Gruen, PlayerColour::Rot};

constexpr int index(PlayerColour c) {
  return static_cast<int>(c) - 1;
}
// The turn order is a ring: after Rot comes Schwarz.
constexpr PlayerColour next(PlayerColour c) {
  return allColours[static_cast<std::size_t>((index(c) + 1) % 4)];
}
constexpr PlayerColour previous(PlayerColour c) {
  return allColours[static_cast<std::size_t>((index(c) + 3) % 4)];
}

// Which set of figure markers shows a colour's figures on the track.
enum class MarkerSet { White, Black };

// Everything that differs from colour to colour on the board.
struct ColourInfo {
  PlayerColour colour;
  std::string_view name;         // as the game record and messages spell it: "Gruen"
  std::string_view captionName;  // as captions spell it: "Grün"
  controls::Color fill;
  int startField;
  MarkerSet markers;
  // The letter colour of an empty target field's caption and of a figure on it.
  controls::Color emptyCaptionColour;
  controls::Color occupiedCaptionColour;
  // The letter colour of a home place while its figure is at home, and once it is out.
  controls::Color homeLetterAtHome;
  controls::Color homeLetterWhenOut;
  // The "S" of the colour's free start field, which must stand out against its fill.
  controls::Color startMarkerColour;
  // Whether a figure of this colour on another colour's start field hides that field's
  // "S". White letters would clash with it; black ones take its place.
  bool hidesForeignStartMarker;
};

const ColourInfo& info(PlayerColour c);

}  // namespace board
