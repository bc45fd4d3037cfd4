/*
 * Answers where each board control lies, what it is called and which track field a figure stands
 * on. The functions keep no state: they look up constant tables or compute from field, colour and
 * figure. Fields count from 1 to 40 and figures from 1, so the field and figure checks come before
 * the table access and throw std::out_of_range. createBoard takes its rectangles and names from
 * here, so a changed table entry moves or renames the control.
 */
#include "board/Geometry.h"

#include <array>
#include <stdexcept>

namespace board {

namespace {

struct Point {
  int x;
  int y;
};

// Top left corners in walking order, field 1 first; the entry for field n is at n - 1. Fields 1,
// 11, 21 and 31 are the start fields.
constexpr std::array<Point, trackFieldCount> trackFieldOrigins{{
    {288, 408}, {296, 368}, {296, 328}, {296, 288}, {296, 248}, {256, 248}, {216, 248}, {176, 248},
    {136, 248}, {136, 208}, {128, 160}, {176, 168}, {216, 168}, {256, 168}, {296, 168}, {296, 128},
    {296, 88},  {296, 48},  {296, 8},   {336, 8},   {376, 0},   {376, 48},  {376, 88},  {376, 128},
    {376, 168}, {416, 168}, {456, 168}, {496, 168}, {536, 168}, {536, 208}, {536, 240}, {496, 248},
    {456, 248}, {416, 248}, {376, 248}, {376, 288}, {376, 328}, {376, 368}, {376, 408}, {336, 408},
}};

// Target fields of each colour, A first.
constexpr std::array<std::array<Point, 4>, 4> targetOrigins{{
    {{{336, 248}, {336, 288}, {336, 328}, {336, 368}}},
    {{{296, 208}, {256, 208}, {216, 208}, {176, 208}}},
    {{{336, 168}, {336, 128}, {336, 88}, {336, 48}}},
    {{{376, 208}, {416, 208}, {456, 208}, {496, 208}}},
}};

// Places inside a colour's box, not on the form, which is why one set is enough for four colours.
constexpr std::array<Point, 4> homeSlotOrigins{{{16, 32}, {56, 32}, {16, 72}, {56, 72}}};
constexpr std::array<Point, 4> startMarkerOrigins{{{304, 416}, {144, 168}, {384, 8}, {544, 248}}};
constexpr std::array<int, 4> startMarkerNumbers{56, 53, 55, 54};
// A start field's figure markers stand apart from the 33-pixel rule.
constexpr std::array<Point, 4> startFieldMarkerOrigins{
    {{296, 416}, {136, 168}, {392, 8}, {552, 256}}};
constexpr std::array<Point, 4> colourBoxOrigins{{{16, 304}, {16, 8}, {440, 8}, {432, 304}}};

constexpr int smallField = 33;
constexpr int markerHeight = 24;

void checkField(int field) {
  if (field < 1 || field > trackFieldCount) throw std::out_of_range("track field");
}
void checkFigure(int figureIndex) {
  if (figureIndex < 1 || figureIndex > figureCount) throw std::out_of_range("figure index");
}
// Tables by colour in this namespace run Schwarz, Gelb, Gruen, Rot, to match index().
std::size_t at(PlayerColour c) {
  return static_cast<std::size_t>(index(c));
}

constexpr std::array<const char*, 4> targetPrefix{"ZielSchw", "ZielGelb", "ZielGruen", "ZielRot"};
constexpr std::array<const char*, 4> targetFlagPrefix{"CheckBoxSch", "CheckBoxGe", "CheckBoxGr",
                                                      "CheckBoxRot"};
constexpr std::array<const char*, 4> homeSlotPrefix{"StartSchw", "StartGelb", "StartGruen",
                                                    "StartRot"};

std::string label(int number) {
  return "Label" + std::to_string(number);
}

}  // namespace

controls::Rect trackFieldRect(int field) {
  checkField(field);
  const Point p = trackFieldOrigins[static_cast<std::size_t>(field - 1)];
  // Rot's start field is taller than the other three, which are 41 by 41.
  if (field == 31) return {p.x, p.y, 41, 49};
  const int side = isStartField(field) ? 41 : smallField;
  return {p.x, p.y, side, side};
}

controls::Rect targetFieldRect(PlayerColour colour, int figureIndex) {
  checkFigure(figureIndex);
  const Point p = targetOrigins[at(colour)][at(figureIndex)];
  return {p.x, p.y, smallField, smallField};
}

controls::Rect homeSlotRect(int figureIndex) {
  checkFigure(figureIndex);
  const Point p = homeSlotOrigins[at(figureIndex)];
  return {p.x, p.y, smallField, smallField};
}

controls::Rect startMarkerRect(PlayerColour colour) {
  const Point p = startMarkerOrigins[at(colour)];
  return {p.x, p.y, 15, markerHeight};
}

// The figure only changes the width, so the letters of one field lie on the same spot. On an
// ordinary field they stand 8 pixels in from the left: field 2 at 296, 368 puts them at 304, 368.
// A start field takes its place from its own table.
controls::Rect figureMarkerRect(int field, int figureIndex) {
  checkField(field);
  checkFigure(figureIndex);
  const int width = figureIndex == 2 ? 14 : 15;
  if (isStartField(field)) {
    const Point p = startFieldMarkerOrigins[at(ownerOfStartField(field))];
    return {p.x, p.y, width, markerHeight};
  }
  const Point p = trackFieldOrigins[static_cast<std::size_t>(field - 1)];
  return {p.x + 8, p.y, width, markerHeight};
}

// Gives each combination of set, figure and field its own number, from 60 to 379. White takes 60
// to 219 and black 220 to 379, clear of the target captions at 1 to 16, the home letters at 17 to
// 32 and the start markers at 53 to 56. A changed formula must keep these ranges apart.
int figureMarkerNumber(MarkerSet set, int figureIndex, int field) {
  checkField(field);
  checkFigure(figureIndex);
  // White A counts up from 60 and B down from 139. C counts up from 140 and D down from 219, but
  // in both the numbers of fields 16 and 17 are swapped: C would give 155 and 156 by the rule and
  // has 156 and 155.
  if (set == MarkerSet::White) {
    switch (figureIndex) {
      case 1:
        return 59 + field;
      case 2:
        return 140 - field;
      case 3:
        return field == 16 ? 156 : field == 17 ? 155 : 139 + field;
      default:
        return field == 16 ? 203 : field == 17 ? 204 : 220 - field;
    }
  }
  // The black set: one block for fields 1..10 and one for 11..40, per letter.
  constexpr std::array<int, 4> firstTen{260, 300, 340, 220};
  constexpr std::array<int, 4> fromEleven{230, 270, 310, 350};
  const auto letterAt = static_cast<std::size_t>(figureIndex - 1);
  // For black A, field 10 gives 260 + 10 - 1 = 269 and field 11 gives 230 + 11 - 11 = 230.
  return field <= 10 ? firstTen[letterAt] + field - 1 : fromEleven[letterAt] + field - 11;
}

std::string figureMarkerName(MarkerSet set, int figureIndex, int field) {
  return label(figureMarkerNumber(set, figureIndex, field));
}

std::string targetFieldName(PlayerColour colour, int figureIndex) {
  checkFigure(figureIndex);
  return std::string(targetPrefix[at(colour)]) + letter(figureIndex);
}

std::string targetFlagName(PlayerColour colour, int figureIndex) {
  checkFigure(figureIndex);
  return std::string(targetFlagPrefix[at(colour)]) + lowerLetter(figureIndex);
}

std::string targetCaptionName(PlayerColour colour, int figureIndex) {
  checkFigure(figureIndex);
  // Four numbers per colour: Gelb's B is 1 * 4 + 2, hence "Label6".
  return label(index(colour) * 4 + figureIndex);
}

std::string homeSlotName(PlayerColour colour, int figureIndex) {
  checkFigure(figureIndex);
  // The lower-case "g" of Gelb's B is the control's real name.
  if (colour == PlayerColour::Gelb && figureIndex == 2) return "StartgelbB";
  return std::string(homeSlotPrefix[at(colour)]) + letter(figureIndex);
}

std::string homeLetterName(PlayerColour colour, int figureIndex) {
  checkFigure(figureIndex);
  // Continues after the 16 target captions, so Gelb's B is 16 + 4 + 2, hence "Label22".
  return label(16 + index(colour) * 4 + figureIndex);
}

std::string startMarkerName(PlayerColour colour) {
  return label(startMarkerNumbers[at(colour)]);
}

std::string figureFlagName(int field, int figureIndex) {
  checkField(field);
  checkFigure(figureIndex);
  // The underscore keeps field and figure apart: "CheckBoxL1_2" belongs to field 1,
  // "CheckBoxL12_1" to field 12.
  return "CheckBoxL" + std::to_string(field) + "_" + std::to_string(figureIndex);
}

std::string colourBoxName(PlayerColour colour) {
  return "GroupBox" + std::to_string(index(colour) + 1);
}

controls::Rect colourBoxRect(PlayerColour colour) {
  const Point p = colourBoxOrigins[at(colour)];
  // The boxes share one size, which leaves room for the home slots; these reach to 89 across and
  // 105 down.
  return {p.x, p.y, 249, 145};
}

controls::Color freeColour(int field) {
  return isStartField(field) ? info(ownerOfStartField(field)).fill : controls::colors::white;
}

// Progress 0 is the colour's own start field. Counting from zero before the remainder makes field
// 40 run on into field 1: Rot at progress 12 gives (31 - 1 + 12) % 40 + 1 = 3. Progress beyond
// lastTrackStep has no track field and throws.
int trackFieldAt(PlayerColour colour, int progress) {
  if (progress < 0 || progress > lastTrackStep) throw std::out_of_range("progress off the track");
  return (info(colour).startField - 1 + progress) % trackFieldCount + 1;
}

}  // namespace board
