#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/Colours.h"

namespace board {

// One colour's record. Everything starts at zero; start-up gives the values that are
// not zero (see GameRecord::initialise).
struct ColourState {
  std::array<std::int32_t, 4> releaseSteps{};
  std::array<std::int32_t, 4> progress{};
  bool noneAtHome = false;
  std::int32_t homeCount = 0;
  std::int32_t choiceMarkTwo = 0;
  std::int32_t choiceMarkThree = 0;
  std::int32_t choiceMarkFour = 0;
  std::int32_t tries = 0;
  bool rerollFlag = false;

  bool operator==(const ColourState&) const = default;
};

struct GameRecord {
  std::array<ColourState, 4> colours{};
  std::int32_t dieValue = 0;
  std::int32_t starterDraw = 0;
  std::int32_t gameStarted = 0;

  bool operator==(const GameRecord&) const = default;

  ColourState& operator[](PlayerColour c) { return colours[static_cast<std::size_t>(index(c))]; }
  const ColourState& operator[](PlayerColour c) const {
    return colours[static_cast<std::size_t>(index(c))];
  }

  // The values start-up sets: everybody at home, first try, no re-roll pending.
  void initialise();

  // Reads a value by its path ("Gelb.progress.B", "Rot.homeCount", "dieValue"), as
  // decimal text or "true"/"false"; nothing for an unknown path.
  std::optional<std::string> read(std::string_view path) const;
};

}  // namespace board
