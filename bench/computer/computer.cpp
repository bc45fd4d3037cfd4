// The computer at the "CPU" colours: how long its choice of a figure takes, and how often
// it wins against the random player.
//   gelassenix-bench-computer [GAMES] [SEED]
//
// Strength: GAMES games of four colours in which the computer plays one colour, the
// seat going round from game to game, and the random player the other three; then GAMES
// games in which the computer plays all four. The game gives the computer only the
// colours nobody took at the set-up, and the set-up cannot leave out Gelb alone; so the
// set-up is played for four people, and the bench then hands the computer its colours.
//
// Speed: every offer the computer met in those games is kept (record, colour, die,
// figures offered) and its choice timed again, one call at a time.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DirectGame.h"
#include "board/Geometry.h"
#include "computer/Choice.h"
#include "selfplay/Autoplay.h"
#include "shell/MainForm.h"

namespace {

using board::PlayerColour;

// Every box answered at once; the colour a win message names is kept.
class WinnerDialogs : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& m) override {
    if (m.caption == "Spielende") {
      for (PlayerColour c : board::allColours) {
        if (m.text.find("Spieler " + std::string(board::info(c).name) + " hat") !=
            std::string::npos) {
          winner = static_cast<int>(board::index(c));
        }
      }
    }
    return m.buttons == controls::Buttons::YesNo ? controls::Answer::Yes : controls::Answer::Ok;
  }
  int winner = -1;
};

struct Offer {
  board::GameRecord record;
  PlayerColour colour;
  int die;
  computer::Offer offered;
};

constexpr int longestPauseMs = 1500;
constexpr std::size_t keptOffers = 200'000;

// One game; returns the index of the winning colour, -1 when it did not end.
int play(std::uint64_t seed, const std::array<bool, 4>& cpu, std::vector<Offer>& offers) {
  bench::FastRandom random(seed);
  WinnerDialogs dialogs;
  bench::DirectGame game(dialogs, random);
  shell::MainForm& form = game.form;
  form.computer().setOnClicked([&](controls::Control& clicked) {
    if (clicked.kind() != controls::Kind::RadioButton || offers.size() >= keptOffers) return;
    for (PlayerColour c : board::allColours) {
      const engine::TurnControls& t = form.turn(c);
      if (std::find(t.choices.begin(), t.choices.end(), &clicked) == t.choices.end()) continue;
      Offer o{form.record(), c, form.record().dieValue, {}};
      for (std::size_t k = 0; k < 4; ++k) o.offered[k] = t.choices[k]->isShown();
      offers.push_back(o);
    }
  });
  form.computer().playFor(cpu);
  game.user.click("ComputerSpielt1");
  std::uniform_int_distribution<int> pause(0, longestPauseMs);
  std::vector<controls::Control*> now;
  for (long step = 0; step < 1'000'000 && !form.form().closed(); ++step) {
    game.clock.advance(pause(random.engine()));
    if (form.form().closed()) break;
    now.clear();
    for (PlayerColour colour : board::allColours) {
      if (cpu[static_cast<std::size_t>(board::index(colour))]) continue;
      const engine::TurnControls& t = form.turn(colour);
      for (controls::Control* c : t.buttons()) {
        if (c->isShown()) now.push_back(c);
      }
      for (controls::Control* c : t.choices) {
        if (c->isShown()) now.push_back(c);
      }
    }
    if (now.empty()) continue;
    controls::Control* c =
        now[std::uniform_int_distribution<std::size_t>(0, now.size() - 1)(random.engine())];
    form.form().dispatch([c] { c->activate(); });
  }
  return dialogs.winner;
}

double percent(long part, long whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

}  // namespace

int main(int argc, char** argv) {
  const long games = argc > 1 ? std::atol(argv[1]) : 4000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::vector<Offer> offers;
  offers.reserve(keptOffers);

  // One computer against three random players, the seat going round.
  std::array<long, 4> seatGames{};
  std::array<long, 4> seatWins{};
  long unfinished = 0;
  for (long g = 0; g < games; ++g) {
    const std::size_t seat = static_cast<std::size_t>(g % 4);
    std::array<bool, 4> cpu{};
    cpu[seat] = true;
    const int winner = play(seed * 1'000'003 + static_cast<std::uint64_t>(g), cpu, offers);
    ++seatGames[seat];
    if (winner < 0) ++unfinished;
    if (winner == static_cast<int>(seat)) ++seatWins[seat];
  }
  long allWins = 0;
  std::printf("one computer against three random players, %ld games:\n", games);
  for (PlayerColour c : board::allColours) {
    const auto i = static_cast<std::size_t>(board::index(c));
    allWins += seatWins[i];
    std::printf("  computer at %-7s wins %5ld of %5ld  (%.1f %%)\n",
                std::string(board::info(c).name).c_str(), seatWins[i], seatGames[i],
                percent(seatWins[i], seatGames[i]));
  }
  std::printf("  all seats: %.1f %% (chance: 25 %%); goal at least 40 %% -> %s\n",
              percent(allWins, games), percent(allWins, games) >= 40.0 ? "PASS" : "FAIL");

  // The computer at all four colours.
  std::array<long, 4> wins{};
  for (long g = 0; g < games; ++g) {
    const int winner =
        play(seed * 2'000'003 + static_cast<std::uint64_t>(g), {true, true, true, true}, offers);
    if (winner < 0) {
      ++unfinished;
    } else {
      ++wins[static_cast<std::size_t>(winner)];
    }
  }
  std::printf("the computer at all four colours, %ld games:\n ", games);
  for (PlayerColour c : board::allColours) {
    const auto i = static_cast<std::size_t>(board::index(c));
    std::printf(" %s %.1f %%", std::string(board::info(c).name).c_str(), percent(wins[i], games));
  }
  std::printf("\n");
  if (unfinished > 0) std::printf("unfinished games: %ld\n", unfinished);

  // The choice, timed call by call on the offers met.
  std::vector<double> ns;
  ns.reserve(offers.size());
  int sink = 0;
  for (const Offer& o : offers) {
    const auto t0 = std::chrono::steady_clock::now();
    const computer::Choice choice = computer::chooseFigure(o.record, o.colour, o.die, o.offered);
    const auto t1 = std::chrono::steady_clock::now();
    sink += choice.figure;
    ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  std::sort(ns.begin(), ns.end());
  if (!ns.empty()) {
    const double median = ns[ns.size() / 2];
    std::printf(
        "choice of a figure, %zu offers: median %.0f ns, 99th percentile %.0f ns "
        "(checksum %d); goal a median under 10 us -> %s\n",
        ns.size(), median, ns[ns.size() * 99 / 100], sink, median < 10'000.0 ? "PASS" : "FAIL");
  }
  return unfinished == 0 ? 0 : 1;
}
