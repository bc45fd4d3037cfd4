// The self-play checks must catch a board or record that has gone wrong: each case plays
// a real game to a state where the fault can be made, makes it by hand, and expects the
// check that covers it to name the control or value at fault. The states on the way
// must pass every check, or the soak would cry wolf.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "board/Geometry.h"
#include "controls/Widgets.h"
#include "scenario/Harness.h"
#include "selfplay/Autoplay.h"
#include "selfplay/Checks.h"
#include "selfplay/Soak.h"

namespace {

using board::PlayerColour;
using selfplay::Check;

// A figure picked out by a search, as a copy: `figure` counts from 1, and `progress` is the value
// at the time of the search, so it does not follow a later move or a fault written into the
// record.
struct Out {
  PlayerColour colour;
  int figure;
  int progress;
};

// Plays one seeded game through the harness and keeps the last control clicked, which the checks
// and the predicates both go by. The callback for the dice captures `this`, so a Game must stay
// where it was built.
class Game {
 public:
  // With `aids`, "Spielhilfen" is ticked before the set-up.
  explicit Game(std::uint64_t seed, bool aids = false) : rng_(seed) {
    // Dice and draws that no test has queued come from the same generator as the set-up, the
    // pauses and the choice of clicks. One seed thus fixes the whole game, and one more draw
    // anywhere changes everything after it.
    game_.random.whenEmpty = [this](controls::Draw, int count) {
      return std::uniform_int_distribution<int>(1, count)(rng_);
    };
    game_.start();
    selfplay::HarnessUser user(game_, nullptr);
    if (aids) user.click("Spielhilfen1");
    autoplay::setUp(game_.mainForm(), user, rng_, 4);
    // The checker is an optional so that it can be built here, after the set-up: those clicks are
    // never passed to check().
    checker_.emplace(game_.mainForm());
    all_ = autoplay::turnControls(game_.mainForm());
  }

  // Clicks at random, with pauses, until `reached` holds; every click must pass the checks.
  bool playUntil(const std::function<bool(Game&)>& reached) {
    // Returns true only if a click passed every check and then met `reached`. A breach, a closed
    // form or the end of the click allowance gives false, so callers assert the result. `reached`
    // is first asked after a click, hence it may rely on last() not being null.
    int clicks = 0;
    bool done = false;
    autoplay::playRandomly(
        all_, rng_,
        [&] {
          // The count is compared before it is raised: the first 100,000 askings may go on and the
          // next one ends the game, so a state that never comes fails the test instead of hanging
          // it.
          if (clicks++ == 100'000) return false;
          game_.advance(std::uniform_int_distribution<int>(0, selfplay::longestPauseMs)(rng_));
          return !game_.form().closed();
        },
        [&](controls::Control& c) {
          // Set before the click, since check() right after it hands this control to the checker's
          // model.
          last_ = &c;
          game_.click(c.name());
          // Called once for each click, as the model plays the click along; a second call would
          // have it play the same click twice.
          auto breaches = check();
          // What holds whatever was clicked holds after every click too.
          for (auto& b : gameAlone()) breaches.push_back(std::move(b));
          for (const auto& b : breaches) ADD_FAILURE() << describe(b.check) << ": " << b.message;
          // On a breach `reached` is not asked at all, so no case starts from a state that is
          // already wrong; the breaches have by then been reported as failures of the test.
          done = breaches.empty() && reached(*this);
          return breaches.empty() && !done;
        });
    return done;
  }

  // After a click, which the checker's model plays too.
  std::vector<selfplay::Breach> check() { return checker_->check(last_); }
  // Clicks `c` as the random player would, and checks.
  std::vector<selfplay::Breach> clickAndCheck(controls::Control& c) {
    last_ = &c;
    game_.click(c.name());
    return check();
  }
  const selfplay::Checker& checker() const { return *checker_; }
  // After a fault made by hand, with no click since.
  std::vector<selfplay::Breach> review() { return checker_->review(last_); }
  std::vector<selfplay::Breach> gameAlone() { return checker_->checkGameAlone(); }

  // The first figure out of its home box whose progress satisfies `where`.
  std::optional<Out> figure(const std::function<bool(int)>& where) {
    // Colours are tried in the order of allColours, and figures from the lowest letter. Those at
    // home are the last ones, so with one at home the loop stops one short of figureCount. A
    // negative homeCount is taken as 0, which keeps the index within the array.
    for (PlayerColour c : board::allColours) {
      const board::ColourState& s = record()[c];
      for (int k = 1; k <= board::figureCount - std::max(s.homeCount, 0); ++k) {
        const int p = s.progress[board::at(k)];
        if (where(p)) return Out{c, k, p};
      }
    }
    return std::nullopt;
  }
  bool anyWaiting() {
    // Progress 0 means waiting only because figure() passes over the figures still at home.
    return figure([](int p) { return p == 0; }).has_value();
  }

  board::GameRecord& record() { return game_.mainForm().record(); }
  const shell::GameAids::Marks& marks() { return game_.mainForm().aids().marks(); }
  board::Board& board() { return game_.mainForm().board(); }
  const engine::TurnControls& turn(PlayerColour c) { return game_.mainForm().turn(c); }
  const controls::Control* last() const { return last_; }
  // Finds the colour by comparing pointers, not names. It throws if the last click was on anything
  // but a turn control, so call it only after playUntil() or clickAndCheck() has clicked one.
  PlayerColour lastColour() {
    for (PlayerColour c : board::allColours) {
      const engine::TurnControls& t = turn(c);
      for (const controls::Control* b : t.buttons()) {
        if (b == last_) return c;
      }
      for (const controls::Control* r : t.choices) {
        if (r == last_) return c;
      }
    }
    throw std::logic_error("the last click was no turn control");
  }

 private:
  // Declared before game_ and so destroyed after it: the harness draws from this generator through
  // its callback.
  std::mt19937_64 rng_;
  scenario::Harness game_;
  // Declared after game_, so that it is gone before the form it was built on.
  std::optional<selfplay::Checker> checker_;
  std::vector<controls::Control*> all_;
  // Not owned, and null until the first click of playUntil(): the clicks of the set-up do not
  // count.
  const controls::Control* last_ = nullptr;
};

// Spells a record value as the expect lines do: the colour's name, a dot and the field, then for a
// single figure another dot and its letter. Figures count from 1, so 0 can stand for none.
std::string path(PlayerColour c, const char* field, int figure = 0) {
  std::string p = std::string(board::info(c).name) + "." + field;
  if (figure != 0) p += std::string(".") + board::letter(figure);
  return p;
}

using board::onTrack;

// A figure whose letters take the place of the "S" of another colour's start field.
std::optional<Out> onForeignStartField(Game& g) {
  for (const PlayerColour c : board::allColours) {
    // Only colours with this mark take the place of the "S"; a figure of another colour on such a
    // field is no state for this case.
    if (!board::info(c).hidesForeignStartMarker) continue;
    const board::ColourState& s = g.record()[c];
    for (int k = 1; k <= board::figureCount - std::max(s.homeCount, 0); ++k) {
      const int p = s.progress[board::at(k)];
      if (onTrack(p) && board::isStartField(board::trackFieldAt(c, p))) return Out{c, k, p};
    }
  }
  return std::nullopt;
}

// One fault and the way to it. `reached` must leave only states in which the fault really breaks a
// rule, and `fault` may count on what it found: nothing moves between the two, so the same search
// gives the same figure and its optional holds a value. The name returned must stand as a whole
// word in an expect line of `check`.
struct Case {
  const char* name;
  std::function<bool(Game&)> reached;
  // Makes the fault and returns the name of the control or value it lies in.
  std::function<std::string(Game&)> fault;
  Check check;
  bool aids = false;  // played with "Spielhilfen" ticked
};

// The index of a colour in the arrays that run by colour.
std::size_t slot(PlayerColour c) {
  return static_cast<std::size_t>(board::index(c));
}

// A turn control of the colour that clicked last, shown where the rules hide it or hidden
// where they show it.
Case turnControlFlipped(const char* name, controls::Button* engine::TurnControls::*control) {
  return {name,
          [control](Game& g) {
            return g.last()->kind() == controls::Kind::Button ||
                   g.last()->kind() == controls::Kind::RadioButton;
          },
          [control](Game& g) {
            // The member pointer says which of the buttons is meant; whose button it is can be
            // settled only now, since it depends on who clicked last.
            controls::Control& c = *(g.turn(g.lastColour()).*control);
            c.setVisible(!c.visible());
            return c.name();
          },
          Check::Predicted};
}

// Test listings name a case by its words, not by its bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The names also become the names of the tests, so they must still differ once caseName() has
// turned everything but letters and digits into underscores.
const std::vector<Case> cases = {
    {"every turn button hidden", [](Game& g) { return !g.anyWaiting(); },
     [](Game& g) {
       // Every colour's buttons go, not just those of the colour on turn, so that nothing is left
       // to click. Nobody may be waiting in this state, as a waiting figure without its re-roll is
       // what Check::Waiting names.
       for (PlayerColour c : board::allColours) {
         for (controls::Button* b : g.turn(c).buttons()) b->hide();
       }
       return g.turn(g.lastColour()).threeTries->name();
     },
     Check::DeadEnd},
    {"a second colour's roll button shown",
     [](Game& g) { return g.last()->kind() == controls::Kind::RadioButton; },
     [](Game& g) {
       controls::Button& other = *g.turn(board::next(g.lastColour())).roll;
       other.show();
       return other.name();
     },
     Check::OneColour},
    {"homeCount above four", [](Game&) { return true; },
     [](Game& g) {
       g.record()[PlayerColour::Rot].homeCount = 5;
       return path(PlayerColour::Rot, "homeCount");
     },
     Check::Records},
    {"a figure at home with progress",
     [](Game& g) { return g.record()[PlayerColour::Gelb].homeCount >= 1; },
     [](Game& g) {
       // Index 3 is the fourth figure, which path() counts as 4. It is the first to be at home, so
       // a homeCount of 1 is enough to make its progress wrong.
       g.record()[PlayerColour::Gelb].progress[3] = 7;
       return path(PlayerColour::Gelb, "progress", 4);
     },
     Check::Records},
    {"progress beyond target field A", [](Game& g) { return g.figure(onTrack).has_value(); },
     [](Game& g) {
       const Out f = *g.figure(onTrack);
       g.record()[f.colour].progress[board::at(f.figure)] = board::pastTheEnd;
       return path(f.colour, "progress", f.figure);
     },
     Check::Records},
    {"two figures on one field",
     [](Game& g) {
       const auto a = g.figure(onTrack);
       // `figure` counts from 1, so as an index it means the next figure. With one at home, figure
       // 2 passes (2 < 3) and index 2 is the third figure, still out; figure 3 does not, as the
       // fourth is at home. With none at home, figure 4 is stopped before it could index past the
       // array.
       return a && a->figure < 4 - std::max(g.record()[a->colour].homeCount, 0) &&
              onTrack(g.record()[a->colour].progress[static_cast<std::size_t>(a->figure)]);
     },
     [](Game& g) {
       const Out a = *g.figure(onTrack);
       auto& progress = g.record()[a.colour].progress;
       // The next figure is put on the first one's field: with the first at 8 and the next at 12,
       // both now have 8. The later of the two is the one expected to be named.
       progress[static_cast<std::size_t>(a.figure)] = a.progress;
       return path(a.colour, "progress", a.figure + 1);
     },
     Check::Records},
    {"a home place emptied while its figure is at home",
     [](Game& g) { return g.record()[PlayerColour::Gruen].homeCount >= 1; },
     [](Game& g) {
       // The last home place belongs to the figure that is at home first, so it is filled whenever
       // homeCount is at least 1. Painted white, it looks empty while the record still counts its
       // figure.
       auto& slot = *g.board().of(PlayerColour::Gruen).homeSlots[3];
       slot.setBrushColor(controls::colors::white);
       return slot.name();
     },
     Check::Records},
    {"a figure's letter hidden", [](Game& g) { return g.figure(onTrack).has_value(); },
     [](Game& g) {
       const Out f = *g.figure(onTrack);
       const int field = board::trackFieldAt(f.colour, f.progress);
       // The letters on a field are grouped by the kind of marker a colour uses, and within a
       // group they run from 0, so figure 2 is entry 1.
       auto& marker = *g.board().field(field).markers(
           board::info(f.colour).markers)[static_cast<std::size_t>(f.figure - 1)];
       marker.hide();
       return marker.name();
     },
     Check::BoardMatches},
    {"a flag set where nobody stands", [](Game&) { return true; },
     [](Game& g) {
       for (int n = 2; n <= board::trackFieldCount; ++n) {
         auto& field = g.board().field(n);
         if (field.shape->brushColor() == controls::colors::white) {
           field.flags[2]->setChecked(true);
           return field.flags[2]->name();
         }
       }
       // Had no field been free, no expect line would carry these words, and the case would fail
       // rather than pass without a fault.
       return std::string("no empty field");
     },
     Check::BoardMatches},
    {"an empty track field painted", [](Game&) { return true; },
     [](Game& g) {
       for (int n = 2; n <= board::trackFieldCount; ++n) {
         auto& shape = *g.board().field(n).shape;
         if (shape.brushColor() == controls::colors::white) {
           shape.setBrushColor(controls::colors::red);
           return shape.name();
         }
       }
       return std::string("no empty field");
     },
     Check::BoardMatches},
    {"an empty target field filled",
     [](Game& g) {
       // No figure of any colour may stand on the last step, which is target field A, so Schwarz's
       // first target is sure to be empty when it is filled below.
       return !g.figure([](int p) { return p == board::lastTargetStep; }).has_value();
     },
     [](Game& g) {
       auto& target = *g.board().of(PlayerColour::Schwarz).targets[0];
       target.setBrushColor(controls::colors::black);
       return target.name();
     },
     Check::BoardMatches},
    {"a target field's caption without its letter",
     [](Game& g) { return g.figure(board::onTarget).has_value(); },
     [](Game& g) {
       const Out f = *g.figure(board::onTarget);
       // targetIndexAt() counts from 1, hence the subtraction. The text set below keeps the
       // target's own small letter and drops that of the figure standing there.
       auto& caption = *g.board().of(f.colour).targetCaptions[static_cast<std::size_t>(
           board::targetIndexAt(f.progress) - 1)];
       caption.setText(std::string(1, board::lowerLetter(board::targetIndexAt(f.progress))));
       return caption.name();
     },
     Check::BoardMatches},
    {"the S of a free start field hidden",
     [](Game& g) {
       // Yellow alone does not tell a free start field from one with a yellow figure on it, so
       // states with a figure waiting are ruled out as well.
       return g.board().field(11).shape->brushColor() == controls::colors::yellow &&
              !g.anyWaiting();
     },
     [](Game& g) {
       auto& s = *g.board().of(PlayerColour::Gelb).startMarker;
       s.hide();
       return s.name();
     },
     Check::BoardMatches},
    {"the S shown under a figure on another colour's start field",
     [](Game& g) { return onForeignStartField(g).has_value(); },
     [](Game& g) {
       const Out f = *onForeignStartField(g);
       // The "S" belongs to the owner of the field, not to the colour of the figure that covers
       // it.
       auto& s = *g.board()
                      .of(board::ownerOfStartField(board::trackFieldAt(f.colour, f.progress)))
                      .startMarker;
       s.show();
       return s.name();
     },
     Check::BoardMatches},
    {"a released figure waits without its re-roll", [](Game& g) { return g.anyWaiting(); },
     [](Game& g) {
       // Goes by the colour of the waiting figure, which need not be the one that clicked last.
       controls::Button& reroll = *g.turn(g.figure([](int p) { return p == 0; })->colour).reroll;
       reroll.hide();
       return reroll.name();
     },
     Check::Waiting},
    {"a record value the rules do not give",
     [](Game& g) { return g.last()->kind() == controls::Kind::Button; },
     [](Game& g) {
       board::ColourState& s = g.record()[g.lastColour()];
       s.rerollFlag = !s.rerollFlag;
       return path(g.lastColour(), "rerollFlag");
     },
     Check::Predicted},
    {"a count of tries the rules do not give",
     [](Game& g) { return g.last()->kind() == controls::Kind::Button; },
     [](Game& g) {
       g.record()[PlayerColour::Gruen].tries += 1;
       return path(PlayerColour::Gruen, "tries");
     },
     Check::Predicted},
    {"a choice mark the rules do not give",
     [](Game& g) { return g.last()->kind() == controls::Kind::Button; },
     [](Game& g) {
       // Flipping a bit changes the value whatever it was: 0 becomes 4, and 4 becomes 0.
       g.record()[PlayerColour::Gelb].choiceMarkFour ^= 4;
       return path(PlayerColour::Gelb, "choiceMarkFour");
     },
     Check::Predicted},
    {"a die the rules did not roll",
     [](Game& g) { return g.last()->kind() == controls::Kind::Button; },
     [](Game& g) {
       // Turns 3 into 4 and 6 into 1: always another number, yet one a die can show, so only the
       // model's own roll gives it away.
       g.record().dieValue = g.record().dieValue % 6 + 1;
       return std::string("dieValue");
     },
     Check::Predicted},
    {"the offer's prompt shown with no offer",
     [](Game& g) { return g.turn(g.lastColour()).roll->visible(); },
     [](Game& g) {
       controls::Label& prompt = *g.turn(g.lastColour()).prompt;
       prompt.show();
       return prompt.name();
     },
     Check::Predicted},
    {"a figure offered that the rules do not offer",
     [](Game& g) {
       const engine::TurnControls& t = g.turn(g.lastColour());
       // "Bestätigen" in sight means an offer is open, and the hidden fourth choice that it leaves
       // that figure out.
       return t.confirm->visible() && !t.choices[3]->visible();
     },
     [](Game& g) {
       controls::RadioButton& d = *g.turn(g.lastColour()).choices[3];
       d.show();
       return d.name();
     },
     Check::Predicted},
    {"the words of a figure offered that the rules do not offer",
     [](Game& g) {
       const engine::TurnControls& t = g.turn(g.lastColour());
       return t.confirm->visible() && !t.choices[3]->visible();
     },
     [](Game& g) {
       controls::Label& d = *g.turn(g.lastColour()).choiceLabels[3];
       d.show();
       return d.name();
     },
     Check::Predicted},
    {"a selection nobody clicked",
     [](Game& g) { return g.last()->kind() == controls::Kind::RadioButton; },
     [](Game& g) {
       const engine::TurnControls& t = g.turn(g.lastColour());
       // Takes the second choice if the first is selected, else the first, so that the selection
       // really changes. No click goes with it, so the model still expects the old one.
       controls::RadioButton& other = t.choices[0]->checked() ? *t.choices[1] : *t.choices[0];
       other.setChecked(true);
       return other.name();
     },
     Check::Predicted},
    turnControlFlipped("the three tries button flipped", &engine::TurnControls::threeTries),
    turnControlFlipped("the roll button flipped", &engine::TurnControls::roll),
    turnControlFlipped("the re-roll button flipped", &engine::TurnControls::reroll),
    turnControlFlipped("the confirm button flipped", &engine::TurnControls::confirm),
    {"a re-roll offered with nobody waiting", [](Game& g) { return !g.anyWaiting(); },
     [](Game& g) {
       controls::Button& reroll = *g.turn(PlayerColour::Rot).reroll;
       reroll.show();
       return reroll.name();
     },
     Check::Waiting},
    {"the end of a last move marked elsewhere",
     [](Game& g) { return g.marks().moveTo[slot(g.lastColour())]->visible(); },
     [](Game& g) {
       controls::Ring& ring = *g.marks().moveTo[slot(g.lastColour())];
       ring.mark(*g.board().field(40).shape, ring.color());
       if (ring.bounds() == g.board().field(40).shape->boundsInForm()) {
         ring.mark(*g.board().field(39).shape, ring.color());
       }
       return ring.name();
     },
     Check::Aids, true},
    {"the start of a last move unmarked",
     [](Game& g) { return g.marks().moveFrom[slot(g.lastColour())]->visible(); },
     [](Game& g) {
       controls::Ring& ring = *g.marks().moveFrom[slot(g.lastColour())];
       ring.hide();
       return ring.name();
     },
     Check::Aids, true},
    {"a figure sent home marked where nobody came home",
     [](Game& g) {
       for (const controls::Ring* r : g.marks().sentHome) {
         if (r->visible()) return true;
       }
       return false;
     },
     [](Game& g) {
       // The fault is a mark taken away: the first ring in sight is hidden, and its name is what
       // the check must give.
       for (controls::Ring* r : g.marks().sentHome) {
         if (r->visible()) {
           r->hide();
           return r->name();
         }
       }
       return std::string();
     },
     Check::Aids, true},
    {"another colour's box standing out",
     [](Game& g) { return g.last()->kind() == controls::Kind::Button; },
     [](Game& g) {
       // Two colours on from the last click: neither the colour that clicked nor the one after it,
       // either of which may be on turn and have its box stand out.
       const PlayerColour other = board::next(board::next(g.lastColour()));
       controls::GroupBox& box = *g.board().of(other).box;
       box.setHighlight(board::info(other).fill);
       return box.name();
     },
     Check::Aids, true},
    {"\"Bestätigen\" waiting after a choice",
     [](Game& g) {
       const engine::TurnControls& t = g.turn(g.lastColour());
       return g.last()->kind() == controls::Kind::RadioButton && t.confirm->isShown();
     },
     [](Game& g) {
       controls::Button& confirm = *g.turn(g.lastColour()).confirm;
       // The button stays in sight and is only greyed, so a check of what is shown would not
       // notice.
       confirm.setEnabled(false);
       return confirm.name();
     },
     Check::Aids, true},
    {"a preview with no offer", [](Game& g) { return !g.turn(g.lastColour()).confirm->isShown(); },
     [](Game& g) {
       controls::Ring& preview = *g.marks().preview;
       preview.mark(*g.board().field(5).shape, controls::colors::black);
       preview.show();
       return preview.name();
     },
     Check::Aids, true},
    {"a line of the course that no move made", [](Game&) { return true; },
     [](Game& g) {
       controls::Memo& course = *g.marks().course;
       // The line is worded like a real one, so only a comparison with the moves that were made
       // can tell it is one too many.
       course.addLine("Schwarz würfelt 1: A von Feld 1 auf Feld 2");
       return course.name();
     },
     Check::Aids, true},
};

// A win message for a colour the rules do not see winning is named; the soak's games show
// that a real win is not.
TEST(Checks, AWinTheRulesDoNotSeeIsNamed) {
  Game game(20240611);
  ASSERT_TRUE(game.playUntil([](Game& g) { return g.figure(board::onTarget).has_value(); }));
  const Out f = *game.figure(board::onTarget);
  EXPECT_TRUE(game.checker().wrongWinner(f.colour).has_value());
}

// A preview is held to the move it showed: drawn elsewhere than where the chosen figure
// goes, the "Bestätigen" that follows is named.
TEST(Checks, APreviewThatDoesNotComeTrueIsNamed) {
  Game game(20240611, true);
  ASSERT_TRUE(game.playUntil([](Game& g) {
    return g.last()->kind() == controls::Kind::RadioButton && g.marks().preview->visible();
  }));
  controls::Ring& preview = *game.marks().preview;
  const controls::Shape& elsewhere = *game.board().field(40).shape;
  // The bounds are compared before the ring is moved: if the preview is already at field 40 it
  // goes to 39, otherwise to 40, so it always ends up elsewhere.
  preview.mark(
      preview.bounds() == elsewhere.boundsInForm() ? *game.board().field(39).shape : elsewhere,
      preview.color());
  // What it finds is dropped on purpose. The call lets the checker see the moved preview before
  // the click, which is then held against it.
  game.review();
  bool named = false;
  for (const selfplay::Breach& b : game.clickAndCheck(*game.turn(game.lastColour()).confirm)) {
    // The other breaches of this click do not count, not even those of the aids: only this wording
    // shows that the preview was compared with the move.
    named = named || (b.check == Check::Aids &&
                      b.message.find("showed its move ending under") != std::string::npos);
  }
  EXPECT_TRUE(named);
}

// Before the starter draw no turn button is due: the checks on the game alone, which a
// player who may be anywhere in the set-up meets after every event, find nothing there.
TEST(Checks, NoTurnButtonIsDueBeforeTheDraw) {
  scenario::Harness game;
  game.start();
  selfplay::Checker checker(game.mainForm());
  for (const char* step : {"Start1", "RB2", "Button19"}) {
    game.click(step);
    for (const auto& b : checker.checkGameAlone()) {
      ADD_FAILURE() << "after " << step << ": " << describe(b.check) << ": " << b.message;
    }
  }
}

class CheckCatchesFault : public ::testing::TestWithParam<Case> {};

// The breaches named of `culprit` by `check`, and everything found, for the message.
bool names(const std::vector<selfplay::Breach>& breaches, Check check, const std::string& culprit,
           std::string& found) {
  bool named = false;
  for (const selfplay::Breach& b : breaches) {
    // Added before the filter below, so that a failing test also shows what the other checks
    // found.
    found += std::string("\n  ") + describe(b.check) + ": " + b.message;
    if (b.check != check) continue;
    for (const std::string& e : b.expects) {
      // The spaces on both sides make the name match as a whole word: Button1 is not found in a
      // line about Button17. The space added to the line lets a name at its very end match too.
      if (e.starts_with("expect ") && (e + " ").find(" " + culprit + " ") != std::string::npos) {
        named = true;
      }
    }
  }
  return named;
}

// Every fault but those of the rules model and of the aids (held to the soak's own log of
// what each click moved) is found on the game alone too, by the checks a player meets
// whose clicks no model follows.
class GameAloneCatchesFault : public ::testing::TestWithParam<Case> {};

TEST_P(GameAloneCatchesFault, NamesWhatIsWrong) {
  const Case& c = GetParam();
  // Played without the aids: the cases that need them are those of Check::Aids, which
  // gameAloneCases() leaves out.
  Game game(20240611);
  ASSERT_TRUE(game.playUntil(c.reached)) << "the game never reached the state for " << c.name;
  const std::string culprit = c.fault(game);
  std::string found;
  const std::vector<selfplay::Breach> breaches = game.gameAlone();
  // Without the click that led there, two colours' controls shown at once do not tell
  // which of them are the wrong ones.
  const bool either = c.check == Check::OneColour &&
                      std::any_of(breaches.begin(), breaches.end(), [](const selfplay::Breach& b) {
                        return b.check == Check::OneColour;
                      });
  EXPECT_TRUE(names(breaches, c.check, culprit, found) || either)
      << c.name << ": expected " << describe(c.check) << " with an expect line on " << culprit
      << ", found:" << found;
}

TEST_P(CheckCatchesFault, NamesWhatIsWrong) {
  const Case& c = GetParam();
  Game game(20240611, c.aids);
  ASSERT_TRUE(game.playUntil(c.reached)) << "the game never reached the state for " << c.name;
  const std::string culprit = c.fault(game);
  bool named = false;
  std::string found;
  // review() and not check(): the fault came without a click, and check() would have the model
  // play the last click again.
  for (const selfplay::Breach& b : game.review()) {
    found += std::string("\n  ") + describe(b.check) + ": " + b.message;
    if (b.check != c.check) continue;
    for (const std::string& e : b.expects) {
      if (e.starts_with("expect ") && (e + " ").find(" " + culprit + " ") != std::string::npos) {
        named = true;
      }
    }
  }
  EXPECT_TRUE(named) << c.name << ": expected " << describe(c.check) << " with an expect line on "
                     << culprit << ", found:" << found;
}

std::string caseName(const ::testing::TestParamInfo<Case>& test) {
  std::string n = test.param.name;
  for (char& ch : n) {
    // Works byte by byte, so a letter that takes two bytes gives two underscores: "Bestätigen"
    // becomes Best__tigen. The cast matters, as isalnum() must not be given a negative value.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckCatchesFault, ::testing::ValuesIn(cases), caseName);

std::vector<Case> gameAloneCases() {
  std::vector<Case> some;
  for (const Case& c : cases) {
    // Cases of Check::OneColour stay in, though without the last click the wrong control cannot be
    // told from the right one; the test accepts any breach of that check for them.
    if (c.check != Check::Predicted && c.check != Check::Aids) some.push_back(c);
  }
  return some;
}

INSTANTIATE_TEST_SUITE_P(Faults, GameAloneCatchesFault, ::testing::ValuesIn(gameAloneCases()),
                         caseName);

}  // namespace
