#pragma once

#include <array>

#include "board/Colours.h"
#include "board/DebugMirror.h"
#include "board/Geometry.h"
#include "controls/Form.h"

namespace board {

// The controls of one track field. Arrays run by figureIndex - 1 (A first).
struct TrackFieldControls {
  controls::Shape* shape = nullptr;
  std::array<controls::CheckBox*, 4> flags{};
  std::array<controls::Label*, 4> whiteMarkers{};
  std::array<controls::Label*, 4> blackMarkers{};

  const std::array<controls::Label*, 4>& markers(MarkerSet set) const {
    return set == MarkerSet::White ? whiteMarkers : blackMarkers;
  }
};

// A colour's own board elements. Arrays run by figureIndex - 1 (A first).
struct ColourBoard {
  controls::GroupBox* box = nullptr;
  controls::Label* startMarker = nullptr;
  std::array<controls::Shape*, 4> targets{};
  std::array<controls::CheckBox*, 4> targetFlags{};
  std::array<controls::Label*, 4> targetCaptions{};
  std::array<controls::Shape*, 4> homeSlots{};
  std::array<controls::Label*, 4> homeLetters{};
};

struct Board {
  std::array<TrackFieldControls, trackFieldCount + 1> fields{};  // 1..40; [0] unused
  std::array<ColourBoard, 4> colours{};
  DebugMirror mirror;

  TrackFieldControls& field(int n) { return fields[static_cast<std::size_t>(n)]; }
  ColourBoard& of(PlayerColour c) { return colours[static_cast<std::size_t>(index(c))]; }
};

// Creates the track, the target fields, the letters and the hidden flags on the form,
// and the home places inside the colours' boxes, which must exist already.
Board createBoard(controls::Form& form, const std::array<controls::GroupBox*, 4>& colourBoxes);

// Paints every start field that no flag marks as occupied in its owner's colour.
void repaintStartFields(Board& board);

}  // namespace board
