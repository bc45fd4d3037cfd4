#pragma once

// The steps of a colour's path, counted as `progress`: 0 on its own start field, the
// track up to the field before it, then its four target fields.

namespace board {

inline constexpr int trackFieldCount = 40;
inline constexpr int figureCount = 4;  // A..D, figureIndex 1..4

inline constexpr int lastTrackStep = trackFieldCount - 1;
inline constexpr int firstTargetStep = trackFieldCount;                   // target field D
inline constexpr int lastTargetStep = firstTargetStep + figureCount - 1;  // target field A
// The first step no figure reaches: a move that would get there is not made.
inline constexpr int pastTheEnd = lastTargetStep + 1;

// The homeCount of a colour whose six found nobody at home to release.
inline constexpr int nobodyAtHome = -1;

constexpr bool onTrack(int progress) {
  return progress >= 1 && progress <= lastTrackStep;
}
constexpr bool onTarget(int progress) {
  return progress >= firstTargetStep && progress <= lastTargetStep;
}

}  // namespace board
