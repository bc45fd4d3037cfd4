#pragma once

// The fixed board: where every field, letter and home place stands, and which label
// stands for which figure. Pure tables, tested without a window.

#include <string>

#include "board/Colours.h"
#include "controls/Control.h"

namespace board {

inline constexpr int trackFieldCount = 40;
inline constexpr int figureCount = 4;  // A..D, figureIndex 1..4

constexpr bool isStartField(int field) {
  return field % 10 == 1;
}
// The colour that owns a start field (1, 11, 21, 31).
constexpr PlayerColour ownerOfStartField(int field) {
  return static_cast<PlayerColour>(field / 10 + 1);
}

// Box of track field 1..40; a circle takes the smaller side of its box.
controls::Rect trackFieldRect(int field);
// Target field of a colour by figureIndex (1 = A innermost, 4 = D next to the track).
controls::Rect targetFieldRect(PlayerColour colour, int figureIndex);
// Home place by figureIndex, relative to the colour's box.
controls::Rect homeSlotRect(int figureIndex);
controls::Rect startMarkerRect(PlayerColour colour);
controls::Rect figureMarkerRect(int field, int figureIndex);

// The label that shows figure `figureIndex` of the given marker set on track field 1..40.
int figureMarkerNumber(MarkerSet set, int figureIndex, int field);
std::string figureMarkerName(MarkerSet set, int figureIndex, int field);

// Control names of the colour's own board elements, by figureIndex.
std::string targetFieldName(PlayerColour colour, int figureIndex);
std::string targetFlagName(PlayerColour colour, int figureIndex);
std::string targetCaptionName(PlayerColour colour, int figureIndex);
std::string homeSlotName(PlayerColour colour, int figureIndex);
std::string homeLetterName(PlayerColour colour, int figureIndex);
std::string startMarkerName(PlayerColour colour);
std::string figureFlagName(int field, int figureIndex);
std::string colourBoxName(PlayerColour colour);
controls::Rect colourBoxRect(PlayerColour colour);

// The path: the track field of step count 0..39 from the colour's start field.
int trackFieldAt(PlayerColour colour, int progress);
// The target field's figureIndex for step count 40..43 (40 is D, 43 is A).
constexpr int targetIndexAt(int progress) {
  return 44 - progress;
}

constexpr char letter(int figureIndex) {
  return static_cast<char>('A' + figureIndex - 1);
}
constexpr char lowerLetter(int figureIndex) {
  return static_cast<char>('a' + figureIndex - 1);
}

}  // namespace board
