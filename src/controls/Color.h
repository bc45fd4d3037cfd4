#pragma once

#include <cstdint>

namespace controls {

// An RGB colour compared exactly: the game reads a field's fill back to learn whose
// figure stands there, so two colours are the same only when all channels match.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color yellow{255, 255, 0};
inline constexpr Color green{0, 128, 0};
inline constexpr Color red{255, 0, 0};
inline constexpr Color silver{192, 192, 192};
// The platform's button face; forms and panels are painted in it.
inline constexpr Color buttonFace{240, 240, 240};
// The system text colour reads as plain black.
inline constexpr Color windowText = black;
}  // namespace colors

}  // namespace controls
