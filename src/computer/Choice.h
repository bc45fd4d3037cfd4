#pragma once

// Which figure the computer moves when a "CPU" colour's offer is shown: a short rule that
// a player can follow and predict, read from the game record and the die alone.

#include <array>

#include "board/Colours.h"
#include "board/GameRecord.h"

namespace computer {

// The figures an offer shows, by figureIndex - 1 (A first).
using Offer = std::array<bool, 4>;

// The step of the rule that decided, in the order the rule tries them.
enum class Reason {
  NothingOffered,
  ReachesTarget,  // the move ends on a free target field of the own colour
  SendsHome,      // the move ends on a figure of another colour
  StaysSafe,      // no figure of another colour stands 1 to 6 fields behind where it ends
  Furthest,       // none of the above: the figure furthest along its path
  NoMove,         // no offered figure can make a move the game carries out
};

struct Choice {
  int figure = 0;  // figureIndex 1..4; 0 when nothing is offered
  Reason reason = Reason::NothingOffered;
};

// Among the offered figures of `colour`, the first that fits, in the order of Reason,
// with ties going to the earlier letter. A move the game would refuse (one that runs
// past target field A, or ends on a target field that a figure of the own colour holds,
// which only brings up the "Achtung!" box) fits no step. When no offered figure can
// move, the choice is one whose move brings up no box, and 0 (confirm with nothing
// chosen) when every offered figure's move would bring up the box.
Choice chooseFigure(const board::GameRecord& record, board::PlayerColour colour, int die,
                    const Offer& offered);

}  // namespace computer
