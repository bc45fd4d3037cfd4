#pragma once

// The game's rules as a value: the record, each colour's selected figure and which of the
// turn controls show, and what every click of a turn does to them. The turn engine plays
// the same rules on the board's controls, which are the game's state; this is their second
// statement, written on its own, free of controls: the computer looks ahead on it, and the
// self-play soak checks the engine against it after every click. Nothing here allocates, so
// the computer may call it thousands of times a second.

#include <array>
#include <cstdint>

#include "board/Colours.h"
#include "board/GameRecord.h"
#include "board/Path.h"

namespace rules {

using board::PlayerColour;

// Figures as a set: figure A (figureIndex 1) is bit 0.
using Figures = std::uint8_t;
constexpr Figures figureBit(int figure) {
  return static_cast<Figures>(1u << (figure - 1));
}
inline constexpr Figures allFigures = 0x0f;

// Which turn controls show, all of one colour's.
enum class Phase : std::uint8_t {
  Waiting,     // none: the starter is not drawn yet
  ThreeTries,  // "Würfeln": nothing to move, up to three tries for a six
  Roll,        // "WÜRFELN"
  Reroll,      // "Nochmal Würfeln": a figure just released waits on its start field
  Offer,       // "Welche Figur wollen Sie setzen?", the offered figures and "Bestätigen"
};

struct Position {
  board::GameRecord record{};
  // The figure whose radio button is checked, by colour (0: none). It stays from turn to
  // turn: nothing ever unchecks a radio button but another one of its colour.
  std::array<std::int8_t, 4> selected{};
  PlayerColour turn = PlayerColour::Schwarz;  // whose controls show, unless Waiting
  Phase phase = Phase::Waiting;
  Figures offered = 0;  // with Offer: the figures whose radio buttons show

  board::ColourState& operator[](PlayerColour c) { return record[c]; }
  const board::ColourState& operator[](PlayerColour c) const { return record[c]; }
  int progress(PlayerColour c, int figure) const {
    return record[c].progress[static_cast<std::size_t>(figure - 1)];
  }
  // Whether the colour shows `phase` now.
  bool shows(PlayerColour c, Phase p) const { return phase == p && turn == c; }
};

// The position right after the starter draw: everybody at home, the starter's "Würfeln".
Position started(PlayerColour starter);
// The figures of a record, with nobody's controls shown and nothing selected.
Position fromRecord(const board::GameRecord& record);

// Where a figure stands.
struct Place {
  enum class Kind : std::uint8_t { Home, Start, Track, Target };
  Kind kind = Kind::Home;
  int number = 0;  // Start and Track: the track field 1..40; Target: figureIndex 1..4 (A..D)
};
// A figure is out while its letter is no later than the last one out; one out with no
// steps waits on its start field, released and not yet moved.
Place placeOf(const Position& p, PlayerColour c, int figure);
// The number of figures of the colour that are out.
int figuresOut(const board::ColourState& s);

// What confirming a figure with a die does.
enum class Outcome : std::uint8_t {
  Moves,    // it moves; on the track it sends home whoever stands where it ends
  Nothing,  // no change and no box: it is not out on the track or a target field, or the
            // move would run past target field A
  Box,      // it would end on a target field its own colour holds: "Achtung!" shows, and
            // the figure stays where it stood
};
Outcome outcomeOf(const Position& p, PlayerColour c, int figure, int die);
// The figures of the colour that a die moves (outcome Moves).
Figures movable(const Position& p, PlayerColour c, int die);
// The track field a figure on the track ends on when the die moves it there; 0 when it
// does not move, or ends on a target field.
int landingField(const Position& p, PlayerColour c, int figure, int die);

// A figure sent home, as it stood before.
struct Hit {
  bool any = false;
  PlayerColour colour = PlayerColour::Schwarz;
  int progress = 0;
  int figure = 0;  // the letter hit (figureIndex)
  // The letter that went home, the colour's last one out: when it is not the letter hit,
  // the figure that carried it took over the hit letter where it stands.
  int last = 0;
};
// Sends home the figure standing on track field `field`, if any; the last letter out of
// its colour takes over the hit letter's place. `mover` (figureIndex, 0: none) of colour
// `moving` is the figure arriving there, which stands nowhere yet.
Hit sendHomeFrom(Position& p, int field, PlayerColour moving = PlayerColour::Schwarz,
                 int mover = 0);
// Confirms `figure` of the colour with the die, as "Bestätigen" does; nothing else of the
// turn changes. Returns whom the move sent home.
Hit moveFigure(Position& p, PlayerColour c, int figure, int die);

// Whether the colour's turn begins with "Würfeln": all its figures at home, or those out
// fill its innermost target fields, so that nothing is left to move.
bool rollsThreeTimes(const Position& p, PlayerColour c);
// Whether a six of the colour releases a figure (somebody is at home).
bool releasesOnSix(const board::ColourState& s);
// Whether all four target fields of the colour are held.
bool hasWon(const Position& p, PlayerColour c);

// The controls a person clicks in a turn.
enum class Control : std::uint8_t { ThreeTries, Roll, Reroll, Confirm, Choice };
struct Click {
  PlayerColour colour = PlayerColour::Schwarz;
  Control control = Control::Roll;
  int figure = 0;  // with Choice: figureIndex 1..4
};
// Whether the click's control shows, so that a person could click it.
bool clickable(const Position& p, const Click& click);

// What a click did besides changing the position.
struct Effect {
  bool box = false;       // "Achtung!" showed (answered with OK, which changes nothing)
  bool winCheck = false;  // the colour's win check runs a second later
  // The figure of the clicking colour whose place the click changed (figureIndex; 0 for
  // none): released from its home place onto its start field, off that field by the
  // re-roll, or on by the die. `from` and `to` are where it stood and where it ended, with
  // a home place numbered by the figure; a capture's renaming comes after.
  int moved = 0;
  Place from;
  Place to;
  Hit hit;  // whom the click sent home
};
// Carries out a click, as the turn engine does; a roll gives `die`, which the other
// controls do not use.
Effect apply(Position& p, const Click& click, int die = 0);

}  // namespace rules
