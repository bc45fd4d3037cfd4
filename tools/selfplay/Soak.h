#pragma once

// One self-played game on the real headless form: a random set-up, then clicks chosen
// uniformly among what a player could click, with dice from a seeded generator and a
// random pause between clicks, checked after every click.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenario/Harness.h"
#include "scenario/Runner.h"
#include "selfplay/Autoplay.h"
#include "selfplay/Checks.h"
#include "selfplay/GameLog.h"

namespace selfplay {

struct GameResult {
  long clicks = 0;
  std::optional<board::PlayerColour> winner;
  bool hitClickLimit = false;
  // The breaches found after the click that ended the game, if any.
  std::vector<Breach> breaches;
  // Something went wrong outside the checks: the harness stopped, or the window closed
  // without a win.
  std::string problem;
};

inline constexpr int longestPauseMs = 1500;

// Carries out the set-up through the harness, with the checks a scenario file meets,
// and logs each action when there is a log.
class HarnessUser : public autoplay::User {
 public:
  HarnessUser(scenario::Harness& game, GameLog* log) : game_(game), log_(log) {}
  void click(const std::string& name) override;
  void select(const std::string& box, const std::string& item) override;
  void type(const std::string& edit, const std::string& text) override;

 private:
  scenario::Harness& game_;
  GameLog* log_;
};

// How often a game played through a window compares the painted window with the
// controls, besides the comparison of its widgets after every click.
inline constexpr long clicksBetweenPaintChecks = 50;

// How often, in the games with the computer, the random player meddles with a "CPU"
// colour: one step in this many, it clicks one of that colour's shown controls.
inline constexpr int meddlingOneIn = 50;

// How often the random player clicks a figure of the board, its letter on a track field,
// the caption of a held target field or an offer's words, instead of a control of a turn:
// one step in this many; one such click in three is a double click.
inline constexpr int boardClickOneIn = 8;

// "Spielhilfen" is ticked in half the games: in a third of those before the set-up, in a
// third after it, in the rest at the first of its switches; in those games it is switched,
// unticked or ticked again, one step in this many.
inline constexpr int aidsSwitchOneIn = 200;

// Plays one game from its seed. With a log, every action is kept in it. With a surface,
// every action goes through it (the real window) and is checked there too. With
// `computer`, "Computer spielt CPU-Farben" is ticked (before or after the set-up): the
// computer plays the "CPU" colours on its timer, checked after each of its clicks, and
// the random player the others'; "Computer spielt schnell" is ticked in about half the
// games, and a box the computer answers itself stays open until it does. Whatever the
// mode, the random player clicks figures on the board too, and "Spielhilfen" is ticked
// in half the games.
GameResult playGame(std::uint64_t seed, long clickLimit, GameLog* log,
                    const scenario::SurfaceFactory& surface = {}, bool computer = false);

// The seed of game number `game` of a run with seed `runSeed`.
std::uint64_t gameSeed(std::uint64_t runSeed, long game);

}  // namespace selfplay
