/*
 * Builds the visible board on a form and keeps pointers to its parts in a Board, so that later
 * code can reach a control by field, colour and figure instead of by name. createBoard takes names
 * and rectangles from the geometry functions and colours from info(), and runs once the four
 * colour boxes exist. repaintStartFields then works on that Board: it reads the hidden flags of
 * the four start fields and resets the colour of those that stand free.
 */
#include "board/Board.h"

#include <string>

namespace board {

namespace {

using controls::Font;
using controls::Rect;

constexpr Font startMarkerFont{24, true, false};
constexpr Font captionFont{24, true, false};
constexpr Font letterFont{19, true, false};

// Flags never show; they stand stacked beside their field, as on the designer's sheet.
Rect flagRect(int field, int figureIndex) {
  // Flags start at the field's right edge, 8 pixels apart. Field 2 lies at 296, 368 and is 33
  // wide, so its third flag goes to left 329, top 384.
  const Rect f = trackFieldRect(field);
  return {f.left + f.width, f.top + (figureIndex - 1) * 8, 13, 8};
}

}  // namespace

// The boxes must come in the order of index(): Schwarz, Gelb, Gruen, Rot. None may be null, since
// the home places are created inside them. The mirror member keeps its null pointers here;
// createDebugMirror has to fill it before refreshDebugMirror is called.
Board createBoard(controls::Form& form, const std::array<controls::GroupBox*, 4>& colourBoxes) {
  Board board;
  for (int n = 1; n <= trackFieldCount; ++n) {
    auto& shape = form.create<controls::Shape>("Shape" + std::to_string(n), form, trackFieldRect(n),
                                               controls::ShapeType::Circle);
    // Only the four start fields get a colour here; the other 36 keep the brush a new shape has.
    if (isStartField(n)) shape.setBrushColor(info(ownerOfStartField(n)).fill);
    board.field(n).shape = &shape;
  }
  for (PlayerColour c : allColours) {
    ColourBoard& own = board.of(c);
    own.box = colourBoxes[static_cast<std::size_t>(index(c))];
    for (int k = 1; k <= figureCount; ++k) {
      auto& target = form.create<controls::Shape>(
          targetFieldName(c, k), form, targetFieldRect(c, k), controls::ShapeType::RoundSquare);
      target.setBrushStyle(controls::BrushStyle::Clear);
      own.targets[static_cast<std::size_t>(k - 1)] = &target;
    }
  }
  for (int n = 1; n <= trackFieldCount; ++n) {
    for (int k = 1; k <= figureCount; ++k) {
      auto& flag = form.create<controls::CheckBox>(figureFlagName(n, k), form, flagRect(n, k));
      // The flag stays hidden but still carries state: repaintStartFields asks its checked value
      // to learn whether a start field is occupied.
      flag.hide();
      board.field(n).flags[static_cast<std::size_t>(k - 1)] = &flag;
    }
  }
  for (PlayerColour c : allColours) {
    ColourBoard& own = board.of(c);
    for (int k = 1; k <= figureCount; ++k) {
      const Rect target = targetFieldRect(c, k);
      auto& flag = form.create<controls::CheckBox>(targetFlagName(c, k), form,
                                                   Rect{target.left, target.top, 13, 8});
      flag.hide();
      own.targetFlags[static_cast<std::size_t>(k - 1)] = &flag;
      own.targetCaptions[static_cast<std::size_t>(k - 1)] = &form.create<controls::Label>(
          targetCaptionName(c, k), form, Rect{target.left + 8, target.top, 15, 24},
          std::string(1, lowerLetter(k)), captionFont, info(c).emptyCaptionColour);
    }
    own.startMarker =
        &form.create<controls::Label>(startMarkerName(c), form, startMarkerRect(c), "S",
                                      startMarkerFont, info(c).startMarkerColour);
  }
  // Figure markers after the start markers, so that a figure's letter lies on top.
  for (int n = 1; n <= trackFieldCount; ++n) {
    for (MarkerSet set : {MarkerSet::White, MarkerSet::Black}) {
      const controls::Color colour =
          set == MarkerSet::White ? controls::colors::white : controls::colors::black;
      // A field gets all eight letters up front, both sets with A to D, hidden at nearly the same
      // spot. That makes 320 labels for 40 fields.
      for (int k = 1; k <= figureCount; ++k) {
        auto& marker =
            form.create<controls::Label>(figureMarkerName(set, k, n), form, figureMarkerRect(n, k),
                                         std::string(1, letter(k)), letterFont, colour);
        marker.hide();
        auto& markers =
            set == MarkerSet::White ? board.field(n).whiteMarkers : board.field(n).blackMarkers;
        markers[static_cast<std::size_t>(k - 1)] = &marker;
      }
    }
  }
  for (PlayerColour c : allColours) {
    ColourBoard& own = board.of(c);
    for (int k = 1; k <= figureCount; ++k) {
      const Rect slot = homeSlotRect(k);
      // The parent is the colour's box, so the same four slot rectangles serve all colours.
      auto& shape = form.create<controls::Shape>(homeSlotName(c, k), *own.box, slot,
                                                 controls::ShapeType::Circle);
      shape.setBrushColor(info(c).fill);
      own.homeSlots[static_cast<std::size_t>(k - 1)] = &shape;
      own.homeLetters[static_cast<std::size_t>(k - 1)] = &form.create<controls::Label>(
          homeLetterName(c, k), *own.box, Rect{slot.left + 8, slot.top, 15, 24},
          std::string(1, letter(k)), letterFont, info(c).homeLetterAtHome);
    }
  }
  return board;
}

void repaintStartFields(Board& board) {
  for (PlayerColour owner : allColours) {
    TrackFieldControls& start = board.field(info(owner).startField);
    bool occupied = false;
    for (const controls::CheckBox* flag : start.flags) occupied = occupied || flag->checked();
    // An occupied start field is left alone and keeps the colour it has.
    if (!occupied) start.shape->setBrushColor(info(owner).fill);
  }
}

}  // namespace board
