// Check 7: what "Spielhilfen" shows, against the soak's own log of the moves. The log is
// read from the rules model before and after each click, by where each colour's figures
// stand, not from what the rules report of a move: a figure whose place is gone moved the
// die's steps along its colour's path, a colour with a figure fewer out had one sent home,
// and the letter that went home is its last one out. The preview an offer showed must come
// true when that offer is confirmed.

#include <algorithm>

#include "board/Geometry.h"
#include "controls/Widgets.h"
#include "selfplay/CheckWords.h"
#include "selfplay/Checks.h"

namespace selfplay {

using board::PlayerColour;
using namespace checkwords;

namespace {

using Kind = rules::Place::Kind;

// The places of a colour's figures that are out.
std::vector<std::pair<Kind, int>> placesOut(const rules::Position& p, PlayerColour c) {
  // Letters are out in order from 1, so the count alone names the figures: with two out, figures 1
  // and 2 are read. Two figures on one place give two equal entries, which logMoves relies on when
  // it strikes places off.
  std::vector<std::pair<Kind, int>> places;
  for (int k = 1; k <= rules::figuresOut(p[c]); ++k) {
    const rules::Place place = rules::placeOf(p, c, k);
    places.emplace_back(place.kind, place.number);
  }
  return places;
}

// The steps from the colour's start field to a place of its path.
int stepsTo(PlayerColour c, Kind kind, int number) {
  switch (kind) {
    case Kind::Start:
    case Kind::Home:
      return 0;
    case Kind::Track:
      // Adding trackFieldCount before the remainder keeps the value from going negative for fields
      // numbered below the start field: the field just before the start gives -1 +
      // trackFieldCount, the longest way round, and the start field itself gives 0.
      return (number - board::info(c).startField + board::trackFieldCount) % board::trackFieldCount;
    case Kind::Target:
      return board::targetIndexAt(number);
  }
  return 0;
}

// An "expect" line for a breach states what the log requires, not what was seen on the form.
std::string ringOver(const controls::Ring& ring, const controls::Control& place) {
  return "expect " + ring.name() + " over " + place.name();
}

// Compared letter for letter with the prompt: checkAids takes any other text for a refusal's
// reason.
const char* const question = "Welche Figur wollen Sie setzen?";

}  // namespace

// The tick as it is now. The check of a confirmed offer uses the copy noteOffer kept instead,
// since it judges what was shown when the offer stood.
bool Checker::aidsOn() const {
  return aidsEntry_.checked();
}

// Turns a control on the board into the colour index (0 to 3) and the number (1 to 4) of the
// figure it stands for. Choice labels are tried first, then the targets and their captions, then
// the track. The first control that matches settles the answer, even if no figure stands there.
std::optional<std::pair<int, int>> Checker::boardChoice(const controls::Control* c) const {
  // Without this, a null would compare equal to any unset pointer in the tables below.
  if (c == nullptr) return std::nullopt;
  for (int colour = 0; colour < 4; ++colour) {
    const engine::TurnControls& t = turns_[static_cast<std::size_t>(colour)];
    for (int k = 1; k <= 4; ++k) {
      if (t.choiceLabels[board::at(k)] == c) return std::pair{colour, k};
    }
    const board::ColourBoard& own = board_.colours[static_cast<std::size_t>(colour)];
    for (int target = 1; target <= 4; ++target) {
      if (own.targets[board::at(target)] != c && own.targetCaptions[board::at(target)] != c) {
        continue;
      }
      for (int k = 1; k <= 4; ++k) {
        const rules::Place place = rules::placeOf(model_, colourAt(colour), k);
        if (place.kind == Kind::Target && place.number == target) return std::pair{colour, k};
      }
      // The control is this target, but none of the colour's figures stands on it, so searching on
      // would be pointless.
      return std::nullopt;
    }
  }
  // A field of the track, or a letter on it: the offering colour's figure standing there.
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    const board::TrackFieldControls& field = board_.fields[static_cast<std::size_t>(n)];
    const bool here = field.shape == c ||
                      std::find(field.whiteMarkers.begin(), field.whiteMarkers.end(), c) !=
                          field.whiteMarkers.end() ||
                      std::find(field.blackMarkers.begin(), field.blackMarkers.end(), c) !=
                          field.blackMarkers.end();
    if (!here) continue;
    // Track fields are common to all colours, so a field names a figure only while an offer
    // stands, and then only one of the colour whose turn it is. Labels and targets belong to one
    // colour and are answered in any phase.
    if (model_.phase != rules::Phase::Offer) return std::nullopt;
    for (int k = 1; k <= 4; ++k) {
      const rules::Place place = rules::placeOf(model_, model_.turn, k);
      if (place.kind == Kind::Track && place.number == n) {
        return std::pair{board::index(model_.turn), k};
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Home slots and targets are numbered within their colour. A start place carries the number of its
// field on the track, so it shares the lookup after the switch with the other track fields.
const controls::Shape& Checker::placeControl(int colour, const rules::Place& place) const {
  const board::ColourBoard& own = board_.colours[static_cast<std::size_t>(colour)];
  switch (place.kind) {
    case Kind::Home:
      return *own.homeSlots[board::at(place.number)];
    case Kind::Target:
      return *own.targets[board::at(place.number)];
    case Kind::Start:
    case Kind::Track:
      break;
  }
  return *board_.fields[static_cast<std::size_t>(place.number)].shape;
}

// Compares the position before the click with model_, which must already hold the one after it,
// and updates the log that both checks read. hitColour_ is set here but not cleared, so it must be
// empty on entry, or an earlier hit would count as this click's.
void Checker::logMoves(const rules::Position& before, int colour, int die) {
  const PlayerColour c = colourAt(colour);
  std::optional<Move> move;
  // One figure more out means a release, whatever the die: with two out before and three after,
  // the move runs from home slot 3 to the start field.
  const int outBefore = rules::figuresOut(before[c]);
  if (rules::figuresOut(model_[c]) > outBefore) {
    // A release: the next letter left its home place for the start field.
    move = Move{&placeControl(colour, {Kind::Home, outBefore + 1}),
                &placeControl(colour, {Kind::Start, board::info(c).startField})};
  } else {
    // Each place still taken after the click strikes one equal entry off the places before it;
    // what is left was vacated. From fields 5 and 12 to fields 5 and 15 leaves 12. Only one entry
    // goes per match, so a figure leaving a place shared by two is still noticed.
    std::vector<std::pair<Kind, int>> gone = placesOut(before, c);
    for (const auto& place : placesOut(model_, c)) {
      const auto found = std::find(gone.begin(), gone.end(), place);
      if (found != gone.end()) gone.erase(found);
    }
    // None left means that nothing moved. More than one cannot be a single move, so no move is
    // logged.
    if (gone.size() == 1) {
      const auto [kind, number] = gone.front();
      // A figure 7 steps from its start field with a die of 4 ends at step 11. Up to lastTrackStep
      // the end is a track field, beyond it a target of the colour.
      const int to = stepsTo(c, kind, number) + die;
      const rules::Place end = to <= board::lastTrackStep
                                   ? rules::Place{Kind::Track, board::trackFieldAt(c, to)}
                                   : rules::Place{Kind::Target, board::targetIndexAt(to)};
      move = Move{&placeControl(colour, {kind, number}), &placeControl(colour, end)};
    }
  }
  moved_ = move.has_value();
  // A colour's last move stays logged until that colour moves again, so its rings are expected
  // through the other colours' turns. Moving also ends the mark of its own figure sent home.
  if (move) {
    lastMoves_[static_cast<std::size_t>(colour)] = *move;
    sentHome_[static_cast<std::size_t>(colour)] = nullptr;
  }
  // Runs after the mover's mark was cleared, so that a mark set here stands. With three figures
  // out before and two after, home slot 3 is marked, even if figure 1 was the one hit.
  for (int other = 0; other < 4; ++other) {
    const PlayerColour o = colourAt(other);
    const int out = rules::figuresOut(before[o]);
    if (rules::figuresOut(model_[o]) >= out) continue;
    // The last letter out goes home, whichever letter was hit.
    sentHome_[static_cast<std::size_t>(other)] = &placeControl(other, {Kind::Home, out});
    hitColour_ = other;
  }
  // A move that also sends a figure home counts once, because checkAids expects one line of the
  // course for each such click.
  if (moved_ || hitColour_) ++movingClicks_;
}

// Keeps what the offer shows now, for checkPreviewCameTrue to compare once the confirming click
// has changed the form. It has to run before that click is carried out.
void Checker::noteOffer() {
  seenOffer_ = {};
  seenOffer_.aids = aidsOn();
  for (int colour = 0; colour < 4; ++colour) {
    const engine::TurnControls& t = turns_[static_cast<std::size_t>(colour)];
    // An offer is recognised by its visible confirm button; the colours without one are passed
    // over.
    if (!t.confirm->isShown()) continue;
    seenOffer_.colour = colour;
    for (int k = 1; k <= 4; ++k) {
      const controls::RadioButton& choice = *t.choices[board::at(k)];
      // A hidden button's tick does not count. With no visible tick, chosen keeps the 0 that
      // stands for no choice.
      if (choice.isShown() && choice.checked()) seenOffer_.chosen = k;
    }
    seenOffer_.prompt = t.prompt->text();
  }
  const shell::GameAids::Marks& marks = aids_.marks();
  // Both values stay empty while their mark is hidden, so having a value at all means that the
  // mark was shown. The hit's colour tells whose figure was to go home.
  if (marks.preview->visible()) seenOffer_.preview = marks.preview->bounds();
  if (marks.previewHit->visible()) seenOffer_.hit = marks.previewHit->color();
}

// Needs noteOffer before the click and logMoves after it. `box` says whether the click brought up
// "Achtung!", which decides the refusal's wording expected below.
void Checker::checkPreviewCameTrue(int colour, bool box, std::vector<Breach>& out) const {
  const SeenOffer& seen = seenOffer_;
  if (!seen.aids || seen.colour != colour) return;
  const shell::GameAids::Marks& marks = aids_.marks();
  const controls::Ring& to = *marks.moveTo[static_cast<std::size_t>(colour)];
  const Move& move = lastMoves_[static_cast<std::size_t>(colour)];
  const std::string offered = name(colour) + "'s offer";
  if (seen.preview) {
    // moved_ is tested first because lastMoves_ may still hold an older move of this colour, or
    // none at all, when this click moved nothing.
    if (!moved_ || move.to->boundsInForm() != *seen.preview) {
      out.push_back({Check::Aids,
                     offered + " showed its move ending under \"Vorschau\", but " +
                         (moved_ ? "it ended on " + move.to->name() : "nothing moved"),
                     {moved_ ? ringOver(to, *move.to) : "expect " + to.name() + " hidden"}});
    }
    const bool hit = hitColour_.has_value();
    // Colours are compared only when a hit was both shown and made. If just one of the two is
    // there, the test of presence below reports it.
    const bool sameColour =
        !hit || !seen.hit || board::info(colourAt(*hitColour_)).fill == *seen.hit;
    if (hit != seen.hit.has_value() || !sameColour) {
      out.push_back(
          {Check::Aids,
           offered + (seen.hit ? " showed a figure sent home" : " showed nobody sent home") +
               ", but the move sent " + (hit ? name(*hitColour_) + "'s" : "none") + " home",
           {"expect " + marks.previewHit->name() + (hit ? " visible" : " hidden")}});
    }
    // A preview was shown, so the prompt had no refusal to give and the checks below do not apply.
    return;
  }
  if (moved_) {
    out.push_back({Check::Aids,
                   offered + " showed no \"Vorschau\" for " +
                       (seen.chosen == 0 ? std::string("no choice")
                                         : std::string("figure ") + board::letter(seen.chosen)) +
                       ", but " + move.from->name() + " to " + move.to->name() + " moved",
                   {ringOver(to, *move.from)}});
  }
  // The prompt must have foretold the refusal: the plain question when nothing was chosen, an
  // occupied field when the box came up, too far otherwise.
  const std::string wanted =
      seen.chosen == 0 ? std::string(question)
      : box            ? std::string("Figur ") + board::letter(seen.chosen) + ": Zielfeld besetzt"
                       : std::string("Figur ") + board::letter(seen.chosen) + ": zu weit";
  if (!moved_ && seen.prompt != wanted) {
    const controls::Label& prompt = *turns_[static_cast<std::size_t>(colour)].prompt;
    out.push_back({Check::Aids,
                   offered + " said " + scenarioString(seen.prompt) + ", but its choice " +
                       (box ? "brought up \"Achtung!\"" : "moved nothing"),
                   {"expect " + prompt.name() + " text " + scenarioString(wanted)}});
  }
}

// Holds every mark on the form against the log and the model as they stand now. It goes through
// the four colours first, then the preview and hit marks they share, then the course. A breach
// does not end the check, so one call may report several.
void Checker::checkAids(std::vector<Breach>& out) const {
  const bool on = aidsOn();
  const shell::GameAids::Marks& marks = aids_.marks();
  for (int colour = 0; colour < 4; ++colour) {
    const auto at = static_cast<std::size_t>(colour);
    const PlayerColour c = colourAt(colour);
    const controls::Color fill = board::info(c).fill;
    const Move& move = lastMoves_[at];
    for (auto [ring, place] :
         {std::pair{marks.moveFrom[at], move.from}, std::pair{marks.moveTo[at], move.to},
          std::pair{marks.sentHome[at], sentHome_[at]}}) {
      // A null place means that the log has nothing for this ring, which must then be hidden even
      // with the aids on.
      const bool wanted = on && place != nullptr;
      // Place, colour and outline are compared only for a ring that is rightly shown, so a ring
      // gives at most one breach.
      if (ring->visible() != wanted) {
        out.push_back({Check::Aids,
                       ring->name() + " is " + (ring->visible() ? "shown" : "hidden") + ", but " +
                           (!on      ? std::string("\"Spielhilfen\" is unticked")
                            : wanted ? "the log has it on " + place->name()
                                     : std::string("the log has nothing to mark")),
                       {expectShown(*ring, wanted)}});
      } else if (wanted && (ring->bounds() != place->boundsInForm() || ring->color() != fill ||
                            ring->type() != place->type())) {
        out.push_back({Check::Aids,
                       ring->name() + " marks " + scenario::colourName(ring->color()) +
                           " elsewhere, or in another outline, than on " + place->name() + " in " +
                           scenario::colourName(fill),
                       {ringOver(*ring, *place)}});
      }
    }
    const controls::GroupBox& box = *board_.colours[at].box;
    const bool turn = on && model_.turn == c && model_.phase != rules::Phase::Waiting;
    // Empty stands for a plain box, so the one comparison below catches a missing highlight, a
    // needless one and one in the wrong colour.
    const std::optional<controls::Color> highlight =
        turn ? std::optional(fill) : std::optional<controls::Color>();
    if (box.highlight() != highlight) {
      out.push_back({Check::Aids,
                     box.name() + (box.highlight() ? " stands out" : " does not stand out") +
                         ", but " + (turn ? "it is " : "it is not ") + name(colour) + "'s turn",
                     {"expect " + box.name() +
                      (turn ? " highlighted " + scenario::colourName(fill) : " plain")}});
    }
    // The offer: "Bestätigen" waits for a choice unless no offered move stands, and the
    // question gives way to a refusal's reason only where "Vorschau" shows nothing.
    const engine::TurnControls& t = turns_[at];
    const bool offers = model_.shows(c, rules::Phase::Offer);
    int chosen = 0;
    for (int k = 1; k <= 4; ++k) {
      if (t.choices[board::at(k)]->isShown() && t.choices[board::at(k)]->checked()) chosen = k;
    }
    // The button is held back only while some offered figure can move by this die. If none can, or
    // the aids are off, it must be enabled without a choice.
    const bool waits = on && offers && chosen == 0 &&
                       (rules::movable(model_, c, record_.dieValue) & model_.offered) != 0;
    // Enabled and waiting must be opposites, so equality is the breach. This holds for colours
    // without an offer too: their button must be enabled.
    if (t.confirm->enabled() == waits) {
      out.push_back(
          {Check::Aids,
           t.confirm->name() + " is " + (waits ? "enabled" : "disabled") + ", but " +
               (waits ? "it waits for a choice that would move" : "nothing stops a confirm"),
           {"expect " + t.confirm->name() + (waits ? " disabled" : " enabled")}});
    }
    const bool reason = t.prompt->text() != question;
    // One preview mark serves all four colours, so it counts only for the colour that has the
    // offer.
    const bool previewed = marks.preview->visible() && offers;
    // A reason may stand only with the aids on, during this colour's offer, for a chosen figure
    // without a preview, and it must begin with that figure's letter. rfind from position 0 tests
    // just the beginning of the text.
    if (reason &&
        (!on || !offers || chosen == 0 || previewed ||
         t.prompt->text().rfind(std::string("Figur ") + board::letter(chosen) + ": ", 0) != 0)) {
      out.push_back({Check::Aids,
                     t.prompt->name() + " reads " + scenarioString(t.prompt->text()) +
                         " where it asks its question",
                     {"expect " + t.prompt->name() + " text " + scenarioString(question)}});
    }
    // The reverse of the check above: a choice must show one or the other, its preview or its
    // reason.
    if (on && offers && chosen != 0 && !reason && !previewed) {
      out.push_back({Check::Aids,
                     name(colour) + "'s choice " + board::letter(chosen) +
                         " shows neither \"Vorschau\" nor why it would be refused",
                     {"expect " + marks.preview->name() + " visible"}});
    }
  }
  const bool offering = model_.phase == rules::Phase::Offer;
  if (marks.preview->visible() && (!on || !offering)) {
    out.push_back({Check::Aids,
                   "\"Vorschau\" shows where no offer is chosen",
                   {expectShown(*marks.preview, false)}});
  }
  if (marks.preview->visible() && marks.preview->color() != board::info(model_.turn).fill) {
    out.push_back({Check::Aids,
                   "\"Vorschau\" is not in the offering colour",
                   {"expect " + marks.preview->name() + " color " +
                    scenario::colourName(board::info(model_.turn).fill)}});
  }
  // The hit mark has no place of its own in the log; it must lie exactly on a visible preview.
  if (marks.previewHit->visible() &&
      (!marks.preview->visible() || marks.previewHit->bounds() != marks.preview->bounds())) {
    out.push_back({Check::Aids,
                   "\"Rauswurf\" shows away from \"Vorschau\"",
                   {expectShown(*marks.previewHit, false)}});
  }
  // Compared whether the aids are on or off, so the course has to gain its lines while
  // "Spielhilfen" is unticked as well.
  const std::size_t lines = marks.course->lines().size();
  if (lines != movingClicks_) {
    out.push_back({Check::Aids,
                   "the course tells " + std::to_string(lines) + " moves, the log has " +
                       std::to_string(movingClicks_),
                   {"expect " + marks.course->name() + " text \"(" + std::to_string(movingClicks_) +
                    " lines)\""}});
  }
}

}  // namespace selfplay
