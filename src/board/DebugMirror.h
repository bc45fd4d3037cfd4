#pragma once

// The edit boxes beyond the right edge of the window that mirror the counters, as the
// designer's sheet has them: names, places and the order they are written in.

#include <array>

#include "board/GameRecord.h"
#include "controls/Form.h"

namespace board {

struct DebugMirror {
  std::array<std::array<controls::Edit*, 4>, 4> progress{};  // by colour, then figure
  std::array<controls::Edit*, 4> homeCount{};                // by colour
};

// The mirror lies beyond x = 704; it comes last so that nothing on the board depends on
// its order.
void createDebugMirror(controls::Form& form, DebugMirror& mirror);
// Copies each figure's progress and each colour's homeCount into the mirror.
void refreshDebugMirror(DebugMirror& mirror, const GameRecord& record);

}  // namespace board
