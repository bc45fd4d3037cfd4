#pragma once

// Which figure the computer moves when a "CPU" colour's offer is shown: every offered
// figure's move is weighed by what it does, read from the game record and the die alone.

#include <array>

#include "board/Colours.h"
#include "board/GameRecord.h"
#include "rules/Rules.h"

namespace computer {

// The figures an offer shows, by figureIndex - 1 (A first).
using Offer = std::array<bool, 4>;

// What the game does when a figure of an offer is confirmed with a die (see rules::Outcome).
using Outcome = rules::Outcome;
Outcome outcomeOf(const board::GameRecord& record, board::PlayerColour colour, int die, int figure);

// How a choice came about.
enum class Reason {
  NothingOffered,
  Weighed,   // the offered move with the best weight (ties to the earlier letter)
  OnlyMove,  // one offered figure moves: it is taken
  NoMove,    // no offered figure moves (see chooseFigure)
};

struct Choice {
  int figure = 0;  // figureIndex 1..4; 0: confirm with no figure chosen
  Reason reason = Reason::NothingOffered;
};

// The weights of what a move does, in steps of the path (a figure one step further is
// worth 1). The one table of their values is `standardWeights` in Choice.cpp; a
// benchmark may try others.
struct Weights {
  double target;    // a figure that ends on a target field, on top of its steps
  double settled;   // each target field filled from A outwards without a gap
  double risk;      // the expected loss of a figure the others can hit next, as a share
  double standing;  // the same for a danger that stays while the figure stands: another
                    // colour's six on its start field, or its re-roll onto the six after it
  double rear;      // how the other colours' players are taken to pick the figure a die
                    // moves: this share picks any of them alike, the rest the furthest along
  double reentry;   // what a figure sent home costs beyond its steps (it needs a six)
  double capture;   // an other colour's figure sent home, as a share of its loss
  double late;      // a step is worth 1 + late * progress / 78: the further a figure, the
                    // more each of its steps counts, as it has more to lose
  double lead;      // per step, for moving the own figure furthest along on the track
  double last;      // per step, for moving the own figure last on the track
  double chase;     // per figure of another colour within one roll ahead of an own one
};
extern const Weights standardWeights;

// Among the offered figures of `colour`: when any of them moves (outcomeOf), the one
// whose move weighs most; when none moves, the first whose move changes nothing and
// shows no box; when every offered figure's move would bring up "Achtung!", figure 0:
// the player confirms with nothing chosen and moves nothing; the roll is spent, as for
// a person. It never chooses a move the game refuses while another is offered, nor
// one that sends an own figure home while another moves.
// With figure 0 the caller selects nothing and confirms. A radio button still selected
// from an earlier turn stays selected (none can be unselected), and the confirm moves
// that figure: where that brings up the box, the caller has to answer it.
Choice chooseFigure(const board::GameRecord& record, board::PlayerColour colour, int die,
                    const Offer& offered, const Weights& weights = standardWeights);

}  // namespace computer
