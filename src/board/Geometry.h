#pragma once

// The fixed board: where every field, letter and home place stands, and which label
// stands for which figure. Pure tables, tested without a window.

#include <string>

#include "board/Colours.h"
#include "board/Path.h"
#include "controls/Control.h"

namespace board {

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

// The colour a track field shows with nobody on it: its owner's on a start field.
controls::Color freeColour(int field);

// The path: the track field of step count 0..lastTrackStep from the colour's start field.
int trackFieldAt(PlayerColour colour, int progress);
// The target field's figureIndex for a step count on the target fields (D first, A last).
constexpr int targetIndexAt(int progress) {
  return pastTheEnd - progress;
}

// The slot of a figure or target field in the arrays that run by figureIndex.
constexpr std::size_t at(int figureIndex) {
  return static_cast<std::size_t>(figureIndex - 1);
}

constexpr char letter(int figureIndex) {
  return static_cast<char>('A' + figureIndex - 1);
}
constexpr char lowerLetter(int figureIndex) {
  return static_cast<char>('a' + figureIndex - 1);
}

}  // namespace board
