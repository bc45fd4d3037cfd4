/*
 * Follows a game click by click and reports where the form departs from the rules. check() first
 * moves the model by the click that was just made, then compares the turn controls, the record and
 * the board with it; each difference becomes a Breach with a sentence and the `expect` lines that
 * should have held. The board checks read onTrack_ and onTarget_, so placeFigures must fill these
 * before checkTrack, checkTargets and checkWaiting run. checkGameAlone uses the same board checks
 * but takes the places from the game's own record, without the model.
 */
#include "selfplay/Checks.h"

#include <algorithm>
#include <bit>

#include "board/Geometry.h"
#include "controls/Widgets.h"
#include "scenario/Harness.h"
#include "selfplay/CheckWords.h"
#include "selfplay/GameLog.h"

namespace selfplay {

using board::PlayerColour;
using controls::Color;
using namespace checkwords;

const char* describe(Check check) {
  switch (check) {
    case Check::DeadEnd:
      return "check 1 (no dead end)";
    case Check::OneColour:
      return "check 2 (one colour at a time)";
    case Check::Records:
      return "check 3 (records)";
    case Check::BoardMatches:
      return "check 4 (board matches records)";
    case Check::Waiting:
      return "check 5 (released figure waits)";
    case Check::Predicted:
      return "check 6 (as the rules predict)";
    case Check::Aids:
      return "check 7 (the aids show the moves)";
  }
  // Reached by a value that has no case above; leaving out a default lets the compiler warn about
  // an enumerator that was forgotten.
  return "check ?";
}

// The model starts from the draw the record holds at this moment, so to follow a game with check()
// the Checker must be built after the draw and before the first turn click. The initialiser of
// model_ reads record_, so record_ must stay declared ahead of it in the class.
Checker::Checker(shell::MainForm& form)
    : form_(form.form()),
      board_(form.board()),
      record_(form.record()),
      turns_(form.turns()),
      model_(rules::started(static_cast<PlayerColour>(record_.starterDraw))),
      aidsEntry_(*form.form().findMenuItem("Spielhilfen1")),
      computer_(form.computer()),
      aids_(form.aids()) {
  noteOffer();
}

// Translates a control into the click the rules understand, by comparing pointers with the turn
// controls of each colour. Controls outside them, such as the board's, give nullopt, and predict
// then tries them as a choice on the board.
std::optional<rules::Click> Checker::clickOn(const controls::Control* c) const {
  for (std::size_t at = 0; at < turns_.size(); ++at) {
    const engine::TurnControls& t = turns_[at];
    const PlayerColour colour = colourAt(static_cast<int>(at));
    const auto buttons = t.buttons();
    // Must list the kinds in the order in which buttons() returns the buttons, as the index k is
    // used for both.
    constexpr std::array<rules::Control, 4> kinds{rules::Control::ThreeTries, rules::Control::Roll,
                                                  rules::Control::Reroll, rules::Control::Confirm};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      if (buttons[k] == c) return rules::Click{colour, kinds[k], 0};
    }
    for (std::size_t k = 0; k < t.choices.size(); ++k) {
      if (t.choices[k] == c) {
        // Choices are stored from 0 but figures count from 1: a click on choices[2] chooses figure
        // 3.
        return rules::Click{colour, rules::Control::Choice, static_cast<int>(k) + 1};
      }
    }
  }
  return std::nullopt;
}

// Asks the model and not the record, so the winning click must have gone through predict before
// this is called; otherwise the model still stands before the last move.
std::optional<std::string> Checker::wrongWinner(PlayerColour winner) const {
  if (rules::hasWon(model_, winner)) return std::nullopt;
  return "the game announced " + std::string(board::info(winner).name) +
         "'s win, but the rules do not see all four of its target fields held";
}

// Moves the model by what the user did, which is no click of the rules, one, or two for a double
// click on a figure. It runs after the form has handled the click, because it needs the die value
// the game has already rolled into the record.
void Checker::predict(const controls::Control* clicked, bool doubleClicked) {
  std::vector<rules::Click> clicks;
  if (const std::optional<rules::Click> click = clickOn(clicked)) {
    clicks.push_back(*click);
  } else if (const auto choice = boardChoice(clicked)) {
    // While "Spielhilfen" is ticked, a click on an offered figure of a colour nobody else
    // plays chooses it; a double click confirms it too.
    const auto [colour, figure] = *choice;
    const PlayerColour c = colourAt(colour);
    // Judged by the model's offer before this click is applied; the form has already moved on and
    // may no longer show it.
    const bool offered =
        model_.shows(c, rules::Phase::Offer) && (model_.offered & rules::figureBit(figure)) != 0;
    if (aidsOn() && offered && !computer_.playing(static_cast<std::size_t>(colour))) {
      clicks.push_back({c, rules::Control::Choice, figure});
      if (doubleClicked) clicks.push_back({c, rules::Control::Confirm, 0});
    }
  }
  // Cleared ahead of the early return, so that a click that means nothing to the rules does not
  // leave the results of the previous one standing.
  moved_ = false;
  hitColour_.reset();
  if (clicks.empty()) return;
  // A copy, since apply changes model_ in place and logMoves needs the position before the click
  // to see what moved.
  const rules::Position before = model_;
  bool box = false;
  for (const rules::Click& click : clicks) {
    // The die is the one the game rolled for this click; the rules say what it does.
    box = rules::apply(model_, click, record_.dieValue).box;
    // An offer a roll shows starts with nothing chosen while "Spielhilfen" is ticked.
    if (click.control == rules::Control::Roll && aidsOn() &&
        model_.shows(click.colour, rules::Phase::Offer)) {
      model_.selected[static_cast<std::size_t>(board::index(click.colour))] = 0;
    }
  }
  const int colour = board::index(clicks.front().colour);
  logMoves(before, colour, record_.dieValue);
  checkedPreview_.clear();
  // A double click on a figure yields Choice and Confirm, two clicks, and so does not enter here;
  // a click on the confirm button alone does.
  if (clicks.size() == 1 && clicks.front().control == rules::Control::Confirm) {
    checkPreviewCameTrue(colour, box, checkedPreview_);
  }
}

// Gives the colour index 0..3 whose button or choice `c` is, or -1 for other controls. Callers
// must test for -1 before they use it as an index or a shift.
int Checker::colourOf(const controls::Control* c) const {
  for (std::size_t at = 0; at < turns_.size(); ++at) {
    const engine::TurnControls& t = turns_[at];
    for (const controls::Control* b : t.buttons()) {
      if (b == c) return static_cast<int>(at);
    }
    for (const controls::Control* r : t.choices) {
      if (r == c) return static_cast<int>(at);
    }
  }
  return -1;
}

// The order matters: review compares the form with the model, so the model must have taken the
// click first. Without that, a correct game would be reported as one click ahead.
std::vector<Breach> Checker::check(const controls::Control* lastClicked, bool doubleClicked) {
  predict(lastClicked, doubleClicked);
  std::vector<Breach> out = review(lastClicked);
  out.insert(out.end(), checkedPreview_.begin(), checkedPreview_.end());
  // predict returns before its own clear when a click means nothing to the rules, so breaches left
  // here would be reported again after such a click.
  checkedPreview_.clear();
  return out;
}

std::vector<Breach> Checker::review(const controls::Control* lastClicked) {
  std::vector<Breach> out;
  // A closed form has no state worth comparing, so review adds nothing; check still appends what
  // predict found.
  if (form_.closed()) return out;
  checkTurnControls(lastClicked, out);
  checkPredicted(out);
  checkRecord(out);
  // Takes the places from the model, so the board is measured against the rules even where the
  // game's record has gone wrong. The next three checks read the places filled here.
  placeFigures(model_, out);
  checkTrack(out);
  checkTargets(out);
  checkWaiting(out);
  checkAids(out);
  noteOffer();
  return out;
}

// Judges the form by its own record at one moment, with no history of clicks. It therefore leaves
// out checkPredicted and checkAids and does not touch the model, and it may be called without
// check() having followed the game.
std::vector<Breach> Checker::checkGameAlone() {
  std::vector<Breach> out;
  // Before the draw no colour's turn has begun, and no turn button is due.
  if (record_.starterDraw != 0) checkTurnControls(nullptr, out);
  checkRecord(out);
  // If the record itself is wrong but consistent, the board checks below agree with it; what they
  // find here is a board that differs from the record.
  placeFigures(rules::fromRecord(record_), out);
  checkTrack(out);
  checkTargets(out);
  checkWaiting(out);
  return out;
}

// Makes two independent tests in one pass over the controls: that some turn button is shown, and
// that the controls shown belong to at most one colour. Both breaches can come from the same call.
void Checker::checkTurnControls(const controls::Control* lastClicked,
                                std::vector<Breach>& out) const {
  bool anyButton = false;
  // One bit for each colour with something shown: controls of colours 0 and 2 give binary 101,
  // whose two set bits make the second breach.
  unsigned colours = 0;
  for (std::size_t at = 0; at < turns_.size(); ++at) {
    const engine::TurnControls& t = turns_[at];
    bool shown = t.prompt->isShown();
    for (const controls::Button* b : t.buttons()) {
      // A button counts for both tests, while a prompt, choice or label marks the colour only; an
      // offer without its confirm button is still a dead end.
      if (b->isShown()) anyButton = shown = true;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      shown = shown || t.choices[k]->isShown() || t.choiceLabels[k]->isShown();
    }
    if (shown) colours |= 1u << at;
  }
  const int clicked = colourOf(lastClicked);
  if (!anyButton) {
    // Nothing says which button should have come, so any of the clicking colour's and
    // of the next colour's roll buttons would mend it.
    const int own = clicked < 0 ? 0 : clicked;
    // Without a clicked turn control, as in checkGameAlone, colour 0 stands in for the clicking
    // colour, so the suggestions are then only a starting point.
    const int next = board::index(board::next(colourAt(own)));
    Breach b{Check::DeadEnd,
             "no turn button is shown; any one of the buttons expected below would do",
             {}};
    for (const controls::Button* button : turns_[static_cast<std::size_t>(own)].buttons()) {
      b.expects.push_back(expectShown(*button, true));
    }
    // Indexes 0 and 1 are the two ways to begin a turn, ThreeTries and Roll, by the order of kinds
    // in clickOn; the next colour could not start with the others.
    for (std::size_t k : {0u, 1u}) {
      b.expects.push_back(expectShown(*turns_[static_cast<std::size_t>(next)].buttons()[k], true));
    }
    out.push_back(std::move(b));
  }
  if (std::popcount(colours) > 1) {
    // The clicking colour keeps its controls if it shows some, else the lowest colour shown does.
    // With colours 0 and 2 shown and a click by colour 1, colour 0 is kept and the controls of
    // colour 2 are expected hidden.
    const int keep =
        clicked >= 0 && (colours & (1u << clicked)) != 0 ? clicked : std::countr_zero(colours);
    std::string names;
    for (int at = 0; at < 4; ++at) {
      if (colours & (1u << at)) names += (names.empty() ? "" : ", ") + name(at);
    }
    Breach b{Check::OneColour, "turn controls of " + names + " are shown at once", {}};
    for (int at = 0; at < 4; ++at) {
      if (at == keep || (colours & (1u << at)) == 0) continue;
      const engine::TurnControls& t = turns_[static_cast<std::size_t>(at)];
      const auto buttons = t.buttons();
      std::vector<const controls::Control*> all(buttons.begin(), buttons.end());
      all.insert(all.end(), t.choices.begin(), t.choices.end());
      all.insert(all.end(), t.choiceLabels.begin(), t.choiceLabels.end());
      all.push_back(t.prompt);
      for (const controls::Control* c : all) {
        if (c->isShown()) b.expects.push_back(expectShown(*c, false));
      }
    }
    out.push_back(std::move(b));
  }
}

// Puts `f` on the place `at`, or reports a clash if a figure is there already; a negative colour
// marks a free place. The first figure keeps its place and the later one is reported, so the order
// of calls in checkRecord decides which of the two is named first.
void Checker::place(Figure f, Figure& at, std::vector<Breach>& out) const {
  if (at.colour >= 0) {
    const PlayerColour colour = colourAt(f.colour);
    // The place is named from the progress in the record: up to lastTrackStep it is a field of the
    // shared track, beyond that a target field of the figure's own colour.
    const int p = record_[colour].progress[static_cast<std::size_t>(f.figure - 1)];
    const std::string where =
        p <= board::lastTrackStep
            ? "track field " + std::to_string(board::trackFieldAt(colour, p))
            : "target field " + board::targetFieldName(colour, board::targetIndexAt(p));
    out.push_back({Check::Records,
                   figureName(f.colour, f.figure) + " and " + figureName(at.colour, at.figure) +
                       " both stand on " + where,
                   {expectState(statePath(f.colour, "progress", f.figure),
                                "not " + where + ", where " + figureName(at.colour, at.figure) +
                                    " stands")}});
    return;
  }
  at = f;
}

// What holds in any game: the record's values in range, nobody at home with steps, one
// figure to a place.
void Checker::checkRecord(std::vector<Breach>& out) const {
  // One longer than the track, so that field numbers, which begin at 1, serve as indexes. These
  // are local tables built from the record, apart from onTrack_ and onTarget_, which may come from
  // the model.
  std::array<Figure, board::trackFieldCount + 1> onTrack{};
  std::array<std::array<Figure, 4>, 4> onTarget{};
  const rules::Position held = rules::fromRecord(record_);
  for (int c = 0; c < 4; ++c) {
    const PlayerColour colour = colourAt(c);
    const board::ColourState& s = record_[colour];
    if (s.homeCount < board::nobodyAtHome || s.homeCount > board::figureCount) {
      const std::string homeCounts =
          std::to_string(board::nobodyAtHome) + ".." + std::to_string(board::figureCount);
      out.push_back(
          {Check::Records,
           name(c) + ".homeCount is " + std::to_string(s.homeCount) + ", outside " + homeCounts,
           {expectState(statePath(c, "homeCount"), homeCounts)}});
    }
    for (int k = 1; k <= 4; ++k) {
      const int p = s.progress[static_cast<std::size_t>(k - 1)];
      if (p < 0 || p > board::lastTargetStep) {
        const std::string steps = "0.." + std::to_string(board::lastTargetStep);
        out.push_back(
            {Check::Records,
             figureName(c, k) + " has progress " + std::to_string(p) + ", outside " + steps,
             {expectState(statePath(c, "progress", k), steps)}});
        // A progress out of range must not go on to the lookup below, because the place made from
        // it is used as an index without another check.
        continue;
      }
      const rules::Place where = rules::placeOf(held, colour, k);
      if (where.kind == rules::Place::Kind::Home) {
        if (p != 0) {
          out.push_back({Check::Records,
                         figureName(c, k) + " is at home (homeCount " +
                             std::to_string(s.homeCount) + ") but has progress " +
                             std::to_string(p),
                         {expectState(statePath(c, "progress", k), "0")}});
        }
        // Figures at home take no place in the tables, so several of them at once are no clash.
        continue;
      }
      const Figure f{c, k, where.kind == rules::Place::Kind::Start};
      if (where.kind == rules::Place::Kind::Target) {
        // Target fields are kept by colour, so two colours may hold the same number; the track
        // table below is shared, and there a clash between colours counts.
        place(f, onTarget[static_cast<std::size_t>(c)][static_cast<std::size_t>(where.number - 1)],
              out);
      } else {
        place(f, onTrack[static_cast<std::size_t>(where.number)], out);
      }
    }
  }
}

// Where the figures stand comes from `from`; the board's places must show just that.
void Checker::placeFigures(const rules::Position& from, std::vector<Breach>& out) {
  // Both tables are emptied on each call, or a figure that has moved would still stand on its old
  // field too.
  onTrack_.fill({});
  for (auto& targets : onTarget_) targets.fill({});
  for (int c = 0; c < 4; ++c) {
    const PlayerColour colour = colourAt(c);
    const board::ColourInfo& own = board::info(colour);
    const board::ColourBoard& ownBoard = board_.of(colour);
    for (int k = 1; k <= 4; ++k) {
      const controls::Shape& slot = *ownBoard.homeSlots[static_cast<std::size_t>(k - 1)];
      const controls::Label& letter = *ownBoard.homeLetters[static_cast<std::size_t>(k - 1)];
      const rules::Place place = rules::placeOf(from, colour, k);
      const bool out4 = place.kind != rules::Place::Kind::Home;
      // A home place is painted in the colour's fill while its figure is at home and white once it
      // is out, on the track or in the target.
      const Color slotColour = out4 ? controls::colors::white : own.fill;
      if (slot.brushColor() != slotColour) {
        out.push_back({Check::Records,
                       figureName(c, k) + (out4 ? " is out" : " is at home") + " (homeCount " +
                           std::to_string(from[colour].homeCount) + ") but its home place " +
                           slot.name() + " shows " + scenario::colourName(slot.brushColor()),
                       {expectColour(slot, slotColour)}});
      }
      const Color letterColour = out4 ? own.homeLetterWhenOut : own.homeLetterAtHome;
      if (letter.textColor() != letterColour) {
        out.push_back({Check::Records,
                       "home letter " + letter.name() + " of " + figureName(c, k) + " is " +
                           scenario::colourName(letter.textColor()) + " on its " +
                           scenario::colourName(slotColour) + " home place",
                       {expectTextColour(letter, letterColour)}});
      }
      // The third value marks the figure as waiting: it was released onto its start field and has
      // not yet moved off by the reroll. checkTrack and checkWaiting depend on it.
      const Figure f{c, k, place.kind == rules::Place::Kind::Start};
      if (place.kind == rules::Place::Kind::Target) {
        // A step count past the last target field stands on no place; the record's own
        // check names it.
        if (place.number >= 1 && place.number <= 4) {
          onTarget_[static_cast<std::size_t>(c)][static_cast<std::size_t>(place.number - 1)] = f;
        }
      } else if (out4) {
        // If two figures share a field, the later one replaces the earlier here; checkRecord is
        // what reports such a clash in the record.
        onTrack_[static_cast<std::size_t>(place.number)] = f;
      }
    }
  }
}

namespace {

// Every value of the record by its path, as `expect state` names it.
const std::vector<std::string>& recordPaths() {
  // Built on the first call and kept. There are 63 paths: 3 for the game, and for each of 4
  // colours 2 fields with 4 figures plus 7 single ones, which is 15. A value added to the record
  // needs its path here to be named in a breach.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> all{"dieValue", "starterDraw", "gameStarted"};
    for (int c = 0; c < 4; ++c) {
      for (const char* field : {"progress", "releaseSteps"}) {
        for (int k = 1; k <= 4; ++k) all.push_back(statePath(c, field, k));
      }
      for (const char* field : {"noneAtHome", "homeCount", "choiceMarkTwo", "choiceMarkThree",
                                "choiceMarkFour", "tries", "rerollFlag"}) {
        all.push_back(statePath(c, field));
      }
    }
    return all;
  }();
  return paths;
}

// Words for messages. The captions of ThreeTries and Roll differ in letter case alone, so they
// must be kept exactly as written to tell the two apart.
const char* phaseName(rules::Phase phase) {
  switch (phase) {
    case rules::Phase::Waiting:
      return "nothing to click";
    case rules::Phase::ThreeTries:
      return "\"Würfeln\"";
    case rules::Phase::Roll:
      return "\"WÜRFELN\"";
    case rules::Phase::Reroll:
      return "\"Nochmal Würfeln\"";
    case rules::Phase::Offer:
      return "the offer";
  }
  return "?";
}

}  // namespace

void Checker::checkPredicted(std::vector<Breach>& out) const {
  // Compares the records whole first, so that the paths are read as strings only when something
  // differs.
  if (!(record_ == model_.record)) {
    bool named = false;
    for (const std::string& path : recordPaths()) {
      // A path that cannot be read gives "?" on both sides and so counts as equal.
      const std::string held = record_.read(path).value_or("?");
      const std::string predicted = model_.record.read(path).value_or("?");
      if (held == predicted) continue;
      named = true;
      out.push_back({Check::Predicted,
                     path + " is " + held + ", but the rules make it " + predicted,
                     {expectState(path, predicted)}});
    }
    // Catches a difference that no path shows, for example in a value missing from recordPaths,
    // which would otherwise pass unreported.
    if (!named) out.push_back({Check::Predicted, "the record differs from the rules'", {}});
  }
  // Words are made only for a breach; the checks run after every click.
  auto shownByRules = [this] {
    if (model_.phase == rules::Phase::Waiting) return std::string("nothing");
    std::string shown =
        std::string(board::info(model_.turn).name) + "'s " + phaseName(model_.phase);
    if (model_.phase != rules::Phase::Offer) return shown;
    shown += " of figures ";
    for (int k = 1; k <= 4; ++k) {
      if ((model_.offered & rules::figureBit(k)) != 0) shown += board::letter(k);
    }
    return shown;
  };
  for (int c = 0; c < 4; ++c) {
    const PlayerColour colour = colourAt(c);
    const engine::TurnControls& t = turns_[static_cast<std::size_t>(c)];
    // The model's phase belongs to the colour whose turn it is; the other three are treated as
    // Waiting, so all their buttons, prompts and choices are expected hidden.
    const rules::Phase phase = model_.turn == colour ? model_.phase : rules::Phase::Waiting;
    const bool offers = phase == rules::Phase::Offer;
    auto compare = [&](const controls::Control& control, bool wanted) {
      if (control.visible() == wanted) return;
      out.push_back({Check::Predicted,
                     control.name() + " of " + name(c) + " is " +
                         (control.visible() ? "shown" : "hidden") + ", but the rules show " +
                         shownByRules(),
                     {expectShown(control, wanted)}});
    };
    compare(*t.threeTries, phase == rules::Phase::ThreeTries);
    compare(*t.roll, phase == rules::Phase::Roll);
    compare(*t.reroll, phase == rules::Phase::Reroll);
    compare(*t.confirm, offers);
    compare(*t.prompt, offers);
    // 0 means that no figure is chosen. It is compared for colours that are not in turn as well,
    // so a radio button that changed while hidden is found too.
    const int selected = model_.selected[static_cast<std::size_t>(c)];
    for (int k = 1; k <= 4; ++k) {
      // With figures 1 and 3 offered, choices[0] and choices[2] and their labels must be shown and
      // the other two pairs hidden; outside an offer all four pairs must be hidden.
      const bool offered = offers && (model_.offered & rules::figureBit(k)) != 0;
      compare(*t.choices[static_cast<std::size_t>(k - 1)], offered);
      compare(*t.choiceLabels[static_cast<std::size_t>(k - 1)], offered);
      const controls::RadioButton& choice = *t.choices[static_cast<std::size_t>(k - 1)];
      if (choice.checked() != (selected == k)) {
        out.push_back({Check::Predicted,
                       choice.name() + " of " + name(c) + " is " +
                           (choice.checked() ? "selected" : "not selected") +
                           ", but the clicks select " +
                           (selected == 0 ? std::string("no figure")
                                          : std::string("figure ") + board::letter(selected)),
                       {"expect " + choice.name() + (selected == k ? " checked" : " unchecked")}});
      }
    }
  }
}

// Works out from onTrack_ how each field should look and compares its fill, letters and flags with
// that, field by field. Free fields are checked like occupied ones, which is how traces of a
// figure that has left are found.
void Checker::checkTrack(std::vector<Breach>& out) const {
  for (int n = 1; n <= board::trackFieldCount; ++n) {
    const Figure& f = onTrack_[static_cast<std::size_t>(n)];
    const board::TrackFieldControls& field = board_.fields[static_cast<std::size_t>(n)];
    // Words are made only for a breach; the checks run after every click.
    auto standing = [&f] {
      return f.colour < 0
                 ? std::string("nobody stands there")
                 : figureName(f.colour, f.figure) + (f.waiting ? " waits there" : " stands there");
    };
    // A free field has a colour of its own that depends on its number, so it cannot be compared
    // with plain white as a target field is.
    const Color fill = f.colour < 0 ? board::freeColour(n) : board::info(colourAt(f.colour)).fill;
    if (field.shape->brushColor() != fill) {
      out.push_back({Check::BoardMatches,
                     "track field " + std::to_string(n) + " (" + field.shape->name() + ") shows " +
                         scenario::colourName(field.shape->brushColor()) + ", but " + standing(),
                     {expectColour(*field.shape, fill)}});
    }
    for (board::MarkerSet set : {board::MarkerSet::White, board::MarkerSet::Black}) {
      // Each field carries two sets of four letters. For figure 2 of a colour that uses the white
      // set, the white 2 must be visible and the other seven letters hidden.
      const bool ownSet = f.colour >= 0 && board::info(colourAt(f.colour)).markers == set;
      for (int k = 1; k <= 4; ++k) {
        const controls::Label& marker = *field.markers(set)[static_cast<std::size_t>(k - 1)];
        const bool wanted = ownSet && f.figure == k;
        if (marker.visible() != wanted) {
          out.push_back({Check::BoardMatches,
                         std::string(set == board::MarkerSet::White ? "white" : "black") +
                             " letter " + board::letter(k) + " on track field " +
                             std::to_string(n) + " (" + marker.name() + ") is " +
                             (marker.visible() ? "shown" : "hidden") + ", but " + standing(),
                         {expectShown(marker, wanted)}});
        }
      }
    }
    for (int k = 1; k <= 4; ++k) {
      const controls::CheckBox& flag = *field.flags[static_cast<std::size_t>(k - 1)];
      // A waiting figure shows its fill and letter but sets no flag; the flag of its number is
      // expected once it stands there without waiting.
      const bool wanted = f.colour >= 0 && !f.waiting && f.figure == k;
      if (flag.checked() != wanted) {
        out.push_back({Check::BoardMatches,
                       "flag " + flag.name() + " is " + (flag.checked() ? "set" : "clear") +
                           ", but " + standing(),
                       {expectTicked(flag, wanted)}});
      }
    }
    if (board::isStartField(n)) checkStartMarker(n, f, out);
  }
}

// Three cases decide what the "S" should be. Under a foreign figure its visibility depends on that
// figure's colour; on a free field it must be visible and in its usual colour; while a figure of
// the owner stands there, nothing is demanded of it.
void Checker::checkStartMarker(int n, const Figure& f, std::vector<Breach>& out) const {
  const PlayerColour owner = board::ownerOfStartField(n);
  const controls::Label& s = *board_.of(owner).startMarker;
  if (f.colour >= 0 && colourAt(f.colour) != owner) {
    const bool hides = board::info(colourAt(f.colour)).hidesForeignStartMarker;
    // Equal values are the breach: visible though this colour hides it, or hidden though this
    // colour leaves it.
    if (s.visible() == hides) {
      out.push_back({Check::BoardMatches,
                     std::string("the \"S\" (") + s.name() + ") of start field " +
                         std::to_string(n) + " is " + (s.visible() ? "shown" : "hidden") +
                         ", but " + figureName(f.colour, f.figure) + " stands there",
                     {expectShown(s, !hides)}});
    }
    return;
  }
  if (f.colour < 0) {
    if (!s.visible()) {
      out.push_back(
          {Check::BoardMatches,
           "the free start field " + std::to_string(n) + " hides its \"S\" (" + s.name() + ")",
           {expectShown(s, true)}});
    }
    // Tested apart from the visibility, so a hidden "S" in the wrong colour gives two breaches.
    if (s.textColor() != board::info(owner).startMarkerColour) {
      out.push_back({Check::BoardMatches,
                     "the \"S\" (" + s.name() + ") of the free start field " + std::to_string(n) +
                         " is drawn in " + scenario::colourName(s.textColor()) + " on " +
                         scenario::colourName(board::info(owner).fill),
                     {expectTextColour(s, board::info(owner).startMarkerColour)}});
    }
  }
}

// Compares the shape, flag and caption of each target field with onTarget_. Row c of that table
// takes figures of colour c alone, so the owner's colours apply whether the field is held or free.
void Checker::checkTargets(std::vector<Breach>& out) const {
  for (int c = 0; c < 4; ++c) {
    const PlayerColour colour = colourAt(c);
    const board::ColourInfo& own = board::info(colour);
    const board::ColourBoard& ownBoard = board_.of(colour);
    for (int t = 1; t <= 4; ++t) {
      const auto at = static_cast<std::size_t>(t - 1);
      const Figure& f = onTarget_[static_cast<std::size_t>(c)][at];
      const bool held = f.colour >= 0;
      auto standing = [&f, held] {
        return held ? figureName(f.colour, f.figure) + " stands there"
                    : std::string("nobody stands there");
      };
      const controls::Shape& shape = *ownBoard.targets[at];
      const controls::CheckBox& flag = *ownBoard.targetFlags[at];
      const controls::Label& caption = *ownBoard.targetCaptions[at];
      const Color fill = held ? own.fill : controls::colors::white;
      if (shape.brushColor() != fill) {
        out.push_back({Check::BoardMatches,
                       "target field " + shape.name() + " shows " +
                           scenario::colourName(shape.brushColor()) + ", but " + standing(),
                       {expectColour(shape, fill)}});
      }
      // There is one flag for each target field, not one for each figure as on the track, so it
      // tells that the field is held but not by whom.
      if (flag.checked() != held) {
        out.push_back({Check::BoardMatches,
                       "flag " + flag.name() + " is " + (flag.checked() ? "set" : "clear") +
                           ", but " + standing(),
                       {expectTicked(flag, held)}});
      }
      // A held field shows the letter of its figure and a free one the small letter of its own
      // position: figure 3 on field 2 gives letter(3), and the empty field 2 gives lowerLetter(2).
      const std::string text(1, held ? board::letter(f.figure) : board::lowerLetter(t));
      const Color textColour = held ? own.occupiedCaptionColour : own.emptyCaptionColour;
      if (caption.text() != text) {
        out.push_back({Check::BoardMatches,
                       "the caption " + caption.name() + " of " + shape.name() + " reads \"" +
                           caption.text() + "\", but " + standing(),
                       {expectText(caption, text)}});
      }
      if (caption.textColor() != textColour) {
        out.push_back({Check::BoardMatches,
                       "the caption " + caption.name() + " of " + shape.name() + " is " +
                           scenario::colourName(caption.textColor()) + ", but " + standing(),
                       {expectTextColour(caption, textColour)}});
      }
    }
  }
}

// Ties the reroll button to the waiting figure in both directions: a figure waiting without the
// button and a button without a waiting figure are each a breach. The figures come from whatever
// position placeFigures was given last.
void Checker::checkWaiting(std::vector<Breach>& out) const {
  for (int c = 0; c < 4; ++c) {
    const PlayerColour colour = colourAt(c);
    const Figure& f = onTrack_[static_cast<std::size_t>(board::info(colour).startField)];
    // The colour must match as well, since a figure of another colour may stand on this start
    // field in passing and gives this colour no reroll.
    const bool waiting = f.colour == c && f.waiting;
    const controls::Button& reroll = *turns_[static_cast<std::size_t>(c)].reroll;
    if (waiting && !reroll.isShown()) {
      out.push_back({Check::Waiting,
                     figureName(c, f.figure) +
                         " waits on its start field, but \"Nochmal Würfeln\" (" + reroll.name() +
                         ") is hidden",
                     {expectShown(reroll, true)}});
    } else if (!waiting && reroll.isShown()) {
      out.push_back({Check::Waiting,
                     "\"Nochmal Würfeln\" (" + reroll.name() + ") is shown, but no figure of " +
                         name(c) + " waits on its start field",
                     {expectShown(reroll, false)}});
    }
  }
}

}  // namespace selfplay
