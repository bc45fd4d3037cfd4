#pragma once

#include "board/GameRecord.h"
#include "controls/Random.h"
#include "engine/TurnControls.h"

namespace engine {

// Every roll of the game. The number is known at once; the picture follows a tenth of
// a second later and stays 0.8 seconds, without holding up the game.
class Die {
 public:
  Die(DieControls& controls, board::GameRecord& record, controls::RandomSource& random)
      : controls_(controls), record_(record), random_(random) {}

  void rollDie();
  // Writes the number and shows the face of the last roll.
  void showFace();
  // Hides every face shown since the last time it ran.
  void hideFaces();

 private:
  DieControls& controls_;
  board::GameRecord& record_;
  controls::RandomSource& random_;
};

}  // namespace engine
