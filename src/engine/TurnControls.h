#pragma once

#include <array>

#include "controls/Form.h"

namespace engine {

// One colour's turn: its four buttons, its figure offer and its win-check timer. The
// turn state is which of these are visible; no variable holds whose turn it is.
struct TurnControls {
  controls::Button* threeTries = nullptr;           // "Würfeln"
  controls::Button* roll = nullptr;                 // "WÜRFELN"
  controls::Button* reroll = nullptr;               // "Nochmal Würfeln"
  controls::Button* confirm = nullptr;              // "Bestätigen"
  std::array<controls::RadioButton*, 4> choices{};  // figure A..D
  std::array<controls::Label*, 4> choiceLabels{};   // "Figur A".."Figur D"
  controls::Label* prompt = nullptr;                // "Welche Figur wollen Sie setzen?"
  controls::Timer* winCheck = nullptr;

  // In the order a turn offers them.
  std::array<controls::Button*, 4> buttons() const { return {threeTries, roll, reroll, confirm}; }
};

// The die number between its two labels and the six faces stacked in one place.
struct DieControls {
  controls::Edit* number = nullptr;
  std::array<controls::Image*, 6> faces{};  // face N at [N - 1]; the last lies on top
  controls::Timer* showFace = nullptr;      // Timer5
  controls::Timer* hideFaces = nullptr;     // Timer6
};

}  // namespace engine
