#pragma once

#include <array>

#include "board/Colours.h"
#include "board/GameRecord.h"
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

// The edit boxes beyond the right edge of the window that mirror the counters.
struct DebugMirror {
  std::array<std::array<controls::Edit*, 4>, 4> progress{};  // by colour, then figure
  std::array<controls::Edit*, 4> homeCount{};                // by colour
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
// The debug mirror lies beyond x = 704; it comes last so that nothing on the board
// depends on its order.
void createDebugMirror(controls::Form& form, Board& board);

// Paints every start field that no flag marks as occupied in its owner's colour.
void repaintStartFields(Board& board);
// Copies each figure's progress and each colour's homeCount into the mirror.
void refreshDebugMirror(Board& board, const GameRecord& record);

}  // namespace board
