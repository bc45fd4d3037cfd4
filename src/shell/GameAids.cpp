/*
 * Shows optional aids around the running game: rings for past moves, a preview of the chosen one,
 * a written course, help windows, and figures chosen by clicking the board. The figures are read
 * from the game record and the offer from the turn controls; a choice on the board goes through
 * those same controls, so the game's own handlers carry it out. For a clicked turn button,
 * before() has to take its snapshot while the old state still stands, and after() replays the
 * click on it by the rules to learn what moved. What that yields is kept by colour in lastMoves_
 * and sentHome_, from which review() redraws the marks.
 */
#include "shell/GameAids.h"

#include "board/Geometry.h"
#include "shell/HelpTexts.h"
#include "shell/TextFile.h"

namespace shell {

namespace {

using board::at;
using board::info;
using board::PlayerColour;
using Kind = rules::Place::Kind;

std::size_t slot(PlayerColour c) {
  return static_cast<std::size_t>(board::index(c));
}

std::string colourName(PlayerColour c) {
  return std::string(info(c).captionName);
}

std::string figureName(PlayerColour c, int figure) {
  return colourName(c) + " " + board::letter(figure);
}

// A place in the colour's own counting: its fields by their steps from its start field,
// its target fields by their letters.
std::string placeName(PlayerColour c, const rules::Place& place) {
  switch (place.kind) {
    case Kind::Home:
      return "Haus";
    case Kind::Start:
      return "Startfeld";
    case Kind::Track:
      // Adding the field count keeps the left side of % from going negative, as C++ would keep the
      // sign. With a start field of 11, track field 5 gives (5 - 11 + 40) % 40 = 34 steps.
      return "Feld " + std::to_string((place.number - info(c).startField + board::trackFieldCount) %
                                      board::trackFieldCount);
    case Kind::Target:
      return std::string("Zielfeld ") + board::letter(place.number);
  }
  // Reached only by a kind outside the enumeration; each named kind returns above.
  return "?";
}

// The German preposition, with its article where one is needed, has to suit the word placeName()
// gives: "aus dem Haus", "vom Startfeld", "von Feld 7".
std::string fromWord(const rules::Place& place) {
  if (place.kind == Kind::Home) return "aus dem ";
  return place.kind == Kind::Start ? "vom " : "von ";
}

std::string toWord(const rules::Place& place) {
  return place.kind == Kind::Start ? "auf das " : "auf ";
}

// The size the game's course window and the help windows first open at: the course's
// narrow enough to stand beside the game's window on a screen 1280 pixels wide.
constexpr controls::Rect courseSize{0, 0, 270, 420};
constexpr controls::Rect helpSize{0, 0, 560, 420};

}  // namespace

// Gives an empty string when the click neither moved a figure nor sent one home, and after() then
// adds no line. For colours X and Y a full line reads "X würfelt 4: A von Feld 3 auf Feld 7, wirft
// Y B raus; Y D heißt jetzt B".
std::string courseLine(PlayerColour colour, int die, const rules::Effect& effect) {
  if (effect.moved == 0 && !effect.hit.any) return {};
  std::string line = colourName(colour) + " würfelt " + std::to_string(die) + ":";
  if (effect.moved != 0) {
    // The std::string comes first because a bare literal plus a char would be pointer arithmetic,
    // not joined text.
    line += std::string(" ") + board::letter(effect.moved) + " " + fromWord(effect.from) +
            placeName(colour, effect.from) + " " + toWord(effect.to) + placeName(colour, effect.to);
  }
  if (effect.hit.any) {
    const rules::Hit& hit = effect.hit;
    line += std::string(effect.moved != 0 ? "," : "") + " wirft " +
            figureName(hit.colour, hit.figure) + " raus";
    // When the letter hit was itself the last one out, no figure takes over another's letter and
    // the line ends here.
    if (hit.last != hit.figure) {
      line += "; " + figureName(hit.colour, hit.last) + " heißt jetzt " + board::letter(hit.figure);
    }
  }
  return line;
}

GameAids::GameAids(controls::Form& form, const board::GameRecord& record, board::Board& board,
                   const std::array<engine::TurnControls, 4>& turns, const ComputerPlayer& computer,
                   controls::MenuItem& entry, controls::MenuItem& courseEntry)
    : form_(form),
      record_(record),
      board_(board),
      turns_(turns),
      computer_(computer),
      entry_(entry),
      courseEntry_(courseEntry),
      question_(turns[0].prompt->text()) {
  createRings();
  createWindows();
  wireBoard();
  courseEntry_.setVisible(false);
}

void GameAids::createRings() {
  // Three loops and not one, since rings made later lie over earlier ones: this way every colour's
  // "from" ring lies under every "to" ring, and those under the rings of figures sent home.
  for (PlayerColour c : board::allColours) {
    const std::string name(info(c).name);
    marks_.moveFrom[slot(c)] =
        &form_.create<controls::Ring>("ZugVon" + name, form_, controls::RingLook::Dashes);
  }
  for (PlayerColour c : board::allColours) {
    const std::string name(info(c).name);
    marks_.moveTo[slot(c)] =
        &form_.create<controls::Ring>("ZugNach" + name, form_, controls::RingLook::Band);
  }
  for (PlayerColour c : board::allColours) {
    const std::string name(info(c).name);
    marks_.sentHome[slot(c)] =
        &form_.create<controls::Ring>("Geschlagen" + name, form_, controls::RingLook::Band);
  }
  // Last, so that they lie over the marks of the last moves.
  marks_.preview = &form_.create<controls::Ring>("Vorschau", form_, controls::RingLook::Preview);
  marks_.previewHit =
      &form_.create<controls::Ring>("Rauswurf", form_, controls::RingLook::BetweenPreview);
}

void GameAids::createWindows() {
  courseWindow_ = &form_.createWindow("SpielverlaufFenster", courseSize, "Spielverlauf");
  marks_.course = &form_.create<controls::Memo>("Verlauf", *courseWindow_, courseSize,
                                                controls::Memo::Style::Log);
  marks_.course->setLines({});
  // Each text's menu must name an existing menu item, as the pointer found is used unchecked for
  // the caption.
  for (const HelpText& t : helpTexts) {
    // The menus of the help texts are made before the aids.
    const std::string caption =
        form_.findMenuItem(std::string(t.menu))->caption() + ": " + std::string(t.caption);
    controls::Window& window =
        form_.createWindow(std::string(t.entry) + "Fenster", helpSize, caption);
    controls::Memo& text = form_.create<controls::Memo>(std::string(t.entry) + "Text", window,
                                                        helpSize, controls::Memo::Style::Reading);
    // Keyed by file name, which is what showHelp() is given.
    helpWindows_.emplace(std::string(t.file), std::pair{&window, &text});
  }
}

void GameAids::wireBoard() {
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    board::TrackFieldControls& field = board_.field(n);
    // The markers lying on a field get the same handlers as its shape, so that a click counts for
    // the field whichever of them it meets.
    std::vector<controls::Painted*> places{field.shape};
    for (board::MarkerSet set : {board::MarkerSet::White, board::MarkerSet::Black}) {
      for (controls::Label* marker : field.markers(set)) places.push_back(marker);
    }
    for (controls::Painted* place : places) {
      // The field number is captured by value, because the loop variable is long gone when a click
      // comes.
      place->setOnClick([this, n] { chooseOnTrack(n, false); });
      place->setOnDoubleClick([this, n] { chooseOnTrack(n, true); });
    }
  }
  for (PlayerColour c : board::allColours) {
    board::ColourBoard& own = board_.of(c);
    const engine::TurnControls& t = turns_[slot(c)];
    for (int target = 1; target <= board::figureCount; ++target) {
      // Whoever of the colour stands on the target field.
      const auto standing = [this, c, target] {
        // Looked up at the time of the click, not of the wiring, since the record changes with the
        // game. An empty target field gives 0, which choose() ignores.
        const rules::Position p = rules::fromRecord(record_);
        for (int figure = 1; figure <= board::figureCount; ++figure) {
          const rules::Place place = rules::placeOf(p, c, figure);
          if (place.kind == Kind::Target && place.number == target) return figure;
        }
        return 0;
      };
      for (controls::Painted* place :
           {static_cast<controls::Painted*>(own.targets[at(target)]),
            static_cast<controls::Painted*>(own.targetCaptions[at(target)])}) {
        place->setOnClick([this, c, standing] { choose(c, standing(), false); });
        place->setOnDoubleClick([this, c, standing] { choose(c, standing(), true); });
      }
    }
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      controls::Label& words = *t.choiceLabels[at(figure)];
      words.setOnClick([this, c, figure] { choose(c, figure, false); });
      words.setOnDoubleClick([this, c, figure] { choose(c, figure, true); });
    }
  }
}

// The meaning of the number depends on the kind: a figure or target 1..4 goes through at(), while
// a track field indexes the board's fields directly. A home place must therefore carry its
// figure's number, as the places in rules::Effect do.
const controls::Shape& GameAids::shapeOf(PlayerColour c, const rules::Place& place) const {
  switch (place.kind) {
    case Kind::Home:
      return *board_.of(c).homeSlots[at(place.number)];
    case Kind::Target:
      return *board_.of(c).targets[at(place.number)];
    case Kind::Start:
    case Kind::Track:
      break;
  }
  return *board_.fields[static_cast<std::size_t>(place.number)].shape;
}

// The offering colour is recognised by its shown "Bestätigen"; with none shown, a click on the
// track has no effect.
std::optional<PlayerColour> GameAids::offering() const {
  for (PlayerColour c : board::allColours) {
    if (turns_[slot(c)].confirm->isShown()) return c;
  }
  return std::nullopt;
}

void GameAids::chooseOnTrack(int field, bool confirm) {
  const std::optional<PlayerColour> c = offering();
  if (!c) return;
  const rules::Position p = rules::fromRecord(record_);
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    const rules::Place place = rules::placeOf(p, *c, figure);
    // Only figures of the offering colour are compared, so a click on an empty field or on another
    // colour's figure falls through the loop and does nothing.
    if (place.kind == Kind::Track && place.number == field) {
      choose(*c, figure, confirm);
      return;
    }
  }
}

// The common gate of all clicks on the board and on the words beside the choices. Colours the
// computer is playing now are refused, so that nobody chooses in its place.
void GameAids::choose(PlayerColour c, int figure, bool confirm) {
  const auto colour = static_cast<std::size_t>(board::index(c));
  if (!on() || figure == 0 || computer_.playing(colour)) return;
  const engine::TurnControls& t = turns_[colour];
  controls::RadioButton& choice = *t.choices[at(figure)];
  // The callers look only at where a figure stands, or at which words were clicked. That the
  // figure really belongs to a current offer is checked here.
  if (!t.confirm->isShown() || !choice.isShown()) return;
  // A choice enables "Bestätigen".
  choice.activate();
  if (confirm) t.confirm->activate();
}

// Must run before the click's handlers, which change both the record and the controls it reads. A
// button that is no turn button leaves the default click and the phase Waiting.
GameAids::Before GameAids::before(const controls::Button& clicked) const {
  Before b{rules::fromRecord(record_), {}};
  for (PlayerColour c : board::allColours) {
    const engine::TurnControls& t = turns_[slot(c)];
    // These two arrays run parallel to the order of TurnControls::buttons(): a click on its third
    // button becomes Control::Reroll in Phase::Reroll. A change of that order has to be made here
    // too.
    constexpr std::array<rules::Control, 4> controls{rules::Control::ThreeTries,
                                                     rules::Control::Roll, rules::Control::Reroll,
                                                     rules::Control::Confirm};
    constexpr std::array<rules::Phase, 4> phases{rules::Phase::ThreeTries, rules::Phase::Roll,
                                                 rules::Phase::Reroll, rules::Phase::Offer};
    const auto buttons = t.buttons();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      if (buttons[k] != &clicked) continue;
      b.click = {c, controls[k], 0};
      b.position.turn = c;
      b.position.phase = phases[k];
    }
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      if (t.choices[at(figure)]->checked()) {
        b.position.selected[slot(c)] = static_cast<std::int8_t>(figure);
      }
      if (t.choices[at(figure)]->isShown()) {
        // The position has one offered set for all colours, so this relies on only one colour's
        // choices being shown at a time.
        b.position.offered =
            static_cast<rules::Figures>(b.position.offered | rules::figureBit(figure));
      }
    }
  }
  return b;
}

// The die is read only now, after the handlers, so that for a roll it is the number just thrown.
// The rules are applied to a copy of the snapshot; the game's record is not touched.
void GameAids::after(const Before& before) {
  rules::Position p = before.position;
  const int die = record_.dieValue;
  const rules::Effect effect = rules::apply(p, before.click, die);
  const PlayerColour c = before.click.colour;
  const auto colour = static_cast<std::size_t>(board::index(c));
  // A click that moves nothing leaves the marks of the colour's previous move standing.
  if (effect.moved != 0) {
    lastMoves_[colour] = {&shapeOf(c, effect.from), &shapeOf(c, effect.to)};
    // A colour's own move ends the mark of its figure sent home earlier. This has to precede the
    // hit below: a figure can send home one of its own colour, and clearing afterwards would wipe
    // out the new mark.
    sentHome_[colour] = nullptr;
  }
  if (effect.hit.any) {
    const board::ColourBoard& hit = board_.of(effect.hit.colour);
    // The home place filled is that of the last letter out, not of the letter hit. If B is hit
    // while D is the last one out, D's place is marked and the figure that was D goes on as B.
    sentHome_[static_cast<std::size_t>(board::index(effect.hit.colour))] =
        hit.homeSlots[at(effect.hit.last)];
  }
  if (const std::string line = courseLine(c, die, effect); !line.empty())
    marks_.course->addLine(line);
  // An offer shown by this roll starts with nothing chosen.
  const engine::TurnControls& t = turns_[colour];
  // A radio button stays checked from turn to turn, so without this the selection of an earlier
  // turn would count as chosen, with its preview shown and "Bestätigen" enabled. It has to happen
  // before review() reads the choices.
  if (on() && before.click.control == rules::Control::Roll && t.confirm->isShown()) {
    for (controls::RadioButton* choice : t.choices) choice->setChecked(false);
  }
  review();
}

void GameAids::review() {
  reviewMarks();
  reviewTurn();
  reviewOffer();
}

void GameAids::reviewMarks() {
  for (PlayerColour c : board::allColours) {
    const auto colour = static_cast<std::size_t>(board::index(c));
    const LastMove& last = lastMoves_[colour];
    const controls::Color fill = info(c).fill;
    for (auto [ring, place] :
         {std::pair{marks_.moveFrom[colour], last.from}, std::pair{marks_.moveTo[colour], last.to},
          std::pair{marks_.sentHome[colour], sentHome_[colour]}}) {
      if (place != nullptr) ring->mark(*place, fill);
      // Moves are recorded even while the aids are off; only the showing depends on on(), so
      // switching them on brings up the latest marks at once.
      ring->setVisible(on() && place != nullptr);
    }
  }
}

void GameAids::reviewTurn() {
  for (PlayerColour c : board::allColours) {
    const engine::TurnControls& t = turns_[slot(c)];
    bool turn = false;
    // Any shown turn button marks the colour as being at its turn, "Bestätigen" of an offer
    // included.
    for (const controls::Button* b : t.buttons()) turn = turn || b->isShown();
    board_.of(c).box->setHighlight(on() && turn ? std::optional(info(c).fill) : std::nullopt);
  }
}

// First puts every colour's prompt and "Bestätigen" back to their plain state and hides both
// preview rings, then adds to what an offer needs. Because the reset comes before the test of
// on(), switching the aids off leaves nothing changed behind.
void GameAids::reviewOffer() {
  marks_.preview->hide();
  marks_.previewHit->hide();
  const int die = record_.dieValue;
  for (PlayerColour c : board::allColours) {
    const engine::TurnControls& t = turns_[slot(c)];
    if (t.prompt->text() != question_) t.prompt->setText(question_);
    t.confirm->setEnabled(true);
    if (!on() || !t.confirm->isShown()) continue;
    const rules::Position p = rules::fromRecord(record_);
    int chosen = 0;
    rules::Figures offered = 0;
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      const controls::RadioButton& choice = *t.choices[at(figure)];
      if (!choice.isShown()) continue;
      // Gathered to be compared with the figures the die moves. If A and C are offered (0x05) and
      // only B could move (0x02), the two share no bit, and "Bestätigen" stays enabled without a
      // choice; otherwise the turn could not go on.
      offered = static_cast<rules::Figures>(offered | rules::figureBit(figure));
      if (choice.checked()) chosen = figure;
    }
    // Nothing to choose that would move: "Bestätigen" spends the roll, as ever.
    t.confirm->setEnabled(chosen != 0 || (rules::movable(p, c, die) & offered) == 0);
    if (chosen == 0) continue;
    const std::string figure = std::string("Figur ") + board::letter(chosen);
    // Only the prompt and the preview differ by outcome. A chosen figure that would not move can
    // still be confirmed.
    switch (rules::outcomeOf(p, c, chosen, die)) {
      case rules::Outcome::Nothing:
        t.prompt->setText(figure + ": zu weit");
        break;
      case rules::Outcome::Box:
        t.prompt->setText(figure + ": Zielfeld besetzt");
        break;
      case rules::Outcome::Moves: {
        // The move is tried on a copy, because the landing field below must be worked out from the
        // position before it.
        rules::Position after = p;
        const rules::Hit hit = rules::moveFigure(after, c, chosen, die);
        // A figure that lands on one of its own colour may go home itself, under the
        // other's letter: the field it lands on is the one to show.
        const int field = rules::landingField(p, c, chosen, die);
        // landingField() gives 0 for a move that ends on a target field. The place is then taken
        // from the position after the move, where the figure still has its letter.
        const controls::Shape& place =
            field != 0 ? *board_.field(field).shape : shapeOf(c, rules::placeOf(after, c, chosen));
        marks_.preview->mark(place, info(c).fill);
        marks_.preview->show();
        // Both rings lie on the same place: the preview in the mover's colour, the other in the
        // colour of the figure that would go home.
        if (hit.any) {
          marks_.previewHit->mark(place, info(hit.colour).fill);
          marks_.previewHit->show();
        }
        break;
      }
    }
  }
}

// Brings everything into line with the entry's new state. Switching off also closes the course and
// help windows, but the lines of the course remain and are there when it is opened again.
void GameAids::entryClicked() {
  courseEntry_.setVisible(on());
  if (!on()) {
    courseWindow_->close();
    for (auto& [file, window] : helpWindows_) window.first->close();
  }
  for (const engine::TurnControls& t : turns_) {
    for (int figure = 1; figure <= board::figureCount; ++figure) {
      // The letters work as access keys only while the aids are on; '\0' takes them away again.
      t.choices[at(figure)]->setAccessKey(on() ? board::letter(figure) : '\0');
    }
  }
  review();
}

void GameAids::openCourse() {
  courseWindow_->open();
}

void GameAids::showHelp(const char* file) {
  const auto found = helpWindows_.find(std::string_view(file));
  // A file without a window of its own is passed over silently.
  if (found == helpWindows_.end()) return;
  auto [window, text] = found->second;
  // The text is read anew at each call, before the window opens, so a changed file shows the next
  // time help is asked for.
  text->setLines(readTextLines(file));
  window->open();
}

}  // namespace shell
