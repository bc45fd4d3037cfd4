// The computer at the "CPU" colours: how long its choice of a figure takes, and how often
// it wins against the random player, or against fixed rules in a duel.
//   gelassenix-bench-computer [GAMES] [SEED]
//   gelassenix-bench-computer --duel GAMES SEED [--weights NAME=VALUE,...]
//
// Duel: GAMES games against three colours choosing by "random-movable" (uniformly among
// the offered figures the game would move), then GAMES against "furthest-movable" (the
// one of those furthest along its path, the earlier letter on a tie). The computer plays
// all four colours with its timer and clicks; only the choice of the three opponents'
// figures is theirs (ComputerPlayer::chooseWith). The computer's seat goes round with the
// game number. It also counts how often each colour had a figure sent home. --weights
// replaces entries of the computer's table of weights, to tune it.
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
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "DirectGame.h"
#include "board/Geometry.h"
#include "computer/Choice.h"
#include "selfplay/Autoplay.h"
#include "shell/ComputerPlayer.h"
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

// --- the duel -------------------------------------------------------------------------

using Chooser = shell::ComputerPlayer::Chooser;

// The offered figures the game would move.
std::vector<int> movable(const board::GameRecord& record, PlayerColour colour, int die,
                         const computer::Offer& offered) {
  std::vector<int> figures;
  for (int figure = 1; figure <= board::figureCount; ++figure) {
    if (offered[board::at(figure)] &&
        computer::outcomeOf(record, colour, die, figure) == computer::Outcome::Moves) {
      figures.push_back(figure);
    }
  }
  return figures;
}

Chooser randomMovable(std::mt19937_64& engine) {
  return [&engine](const board::GameRecord& record, PlayerColour colour, int die,
                   const computer::Offer& offered) {
    const std::vector<int> figures = movable(record, colour, die, offered);
    if (figures.empty()) return computer::Choice{};
    const std::size_t k = std::uniform_int_distribution<std::size_t>(0, figures.size() - 1)(engine);
    return computer::Choice{figures[k], computer::Reason::Weighed};
  };
}

computer::Choice furthestMovable(const board::GameRecord& record, PlayerColour colour, int die,
                                 const computer::Offer& offered) {
  int best = 0;
  for (int figure : movable(record, colour, die, offered)) {
    if (best == 0 ||
        record[colour].progress[board::at(figure)] > record[colour].progress[board::at(best)]) {
      best = figure;
    }
  }
  return {best, computer::Reason::Weighed};
}

struct DuelGame {
  int winner = -1;                // the index of the winning colour, -1 when the game did not end
  std::array<int, 4> sentHome{};  // how often each colour had a figure sent home
};

DuelGame duel(std::uint64_t seed, std::size_t seat, bool random, const computer::Weights& weights,
              std::vector<Offer>& offers) {
  bench::FastRandom dice(seed);
  std::mt19937_64 opponentsEngine(seed ^ 0x9e3779b97f4a7c15ULL);
  WinnerDialogs dialogs;
  bench::DirectGame game(dialogs, dice);
  shell::MainForm& form = game.form;
  shell::ComputerPlayer& computer = form.computer();
  const Chooser opponent = random ? randomMovable(opponentsEngine) : Chooser(furthestMovable);
  for (std::size_t c = 0; c < 4; ++c) {
    if (c != seat) {
      computer.chooseWith(c, opponent);
      continue;
    }
    computer.chooseWith(c, [&](const board::GameRecord& record, PlayerColour colour, int die,
                               const computer::Offer& offered) {
      if (offers.size() < keptOffers) offers.push_back({record, colour, die, offered});
      return computer::chooseFigure(record, colour, die, offered, weights);
    });
  }
  computer.playFor({true, true, true, true});
  game.user.click("ComputerSpielt1");
  DuelGame result;
  // Each second holds at most one click; homeCount rises only when a figure is sent home.
  std::array<int, 4> home{4, 4, 4, 4};
  for (long step = 0; step < 100'000 && !form.form().closed(); ++step) {
    game.clock.advance(1000);
    for (std::size_t c = 0; c < 4; ++c) {
      const int h = std::max(0, form.record().colours[c].homeCount);
      if (h > home[c]) result.sentHome[c] += h - home[c];
      home[c] = h;
    }
  }
  result.winner = dialogs.winner;
  return result;
}

struct Named {
  std::string_view name;
  double computer::Weights::*weight;
};
constexpr Named weightNames[] = {
    {"target", &computer::Weights::target},   {"settled", &computer::Weights::settled},
    {"risk", &computer::Weights::risk},       {"standing", &computer::Weights::standing},
    {"rear", &computer::Weights::rear},       {"reentry", &computer::Weights::reentry},
    {"capture", &computer::Weights::capture}, {"late", &computer::Weights::late},
    {"lead", &computer::Weights::lead},       {"last", &computer::Weights::last},
    {"chase", &computer::Weights::chase},

};

// "name=value,name=value" over the standard table; false on an unknown name.
bool parseWeights(std::string_view text, computer::Weights& w) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return false;
    bool known = false;
    for (const Named& n : weightNames) {
      if (n.name != item.substr(0, eq)) continue;
      w.*n.weight = std::strtod(std::string(item.substr(eq + 1)).c_str(), nullptr);
      known = true;
    }
    if (!known) return false;
  }
  return true;
}

void printChoiceTimes(const std::vector<Offer>& offers, const computer::Weights& weights,
                      const char* goal, double medianGoalNs, double p99GoalNs) {
  std::vector<double> ns;
  ns.reserve(offers.size());
  int sink = 0;
  for (const Offer& o : offers) {
    const auto t0 = std::chrono::steady_clock::now();
    const computer::Choice choice =
        computer::chooseFigure(o.record, o.colour, o.die, o.offered, weights);
    const auto t1 = std::chrono::steady_clock::now();
    sink += choice.figure;
    ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
  }
  if (ns.empty()) return;
  std::sort(ns.begin(), ns.end());
  const double median = ns[ns.size() / 2];
  const double p99 = ns[ns.size() * 99 / 100];
  std::printf(
      "choice of a figure, %zu offers: median %.0f ns, 99th percentile %.0f ns "
      "(checksum %d); goal %s -> %s\n",
      ns.size(), median, p99, sink, goal,
      median < medianGoalNs && p99 < p99GoalNs ? "PASS" : "FAIL");
}

int runDuel(long games, std::uint64_t seed, const computer::Weights& weights) {
  std::vector<Offer> offers;
  offers.reserve(keptOffers);
  long unfinished = 0;
  struct Goal {
    const char* name;
    bool random;
    double percent;
  };
  for (const Goal& goal :
       {Goal{"random-movable", true, 70.0}, Goal{"furthest-movable", false, 32.0}}) {
    long wins = 0;
    std::array<long, 4> seatWins{};
    long seatSent = 0;
    long othersSent = 0;
    for (long g = 0; g < games; ++g) {
      const std::size_t seat = static_cast<std::size_t>(g % 4);
      const DuelGame game = duel(seed * 1'000'003 + static_cast<std::uint64_t>(g), seat,
                                 goal.random, weights, offers);
      const int winner = game.winner;
      for (std::size_t c = 0; c < 4; ++c) (c == seat ? seatSent : othersSent) += game.sentHome[c];
      if (winner < 0) ++unfinished;
      if (winner == static_cast<int>(seat)) {
        ++wins;
        ++seatWins[seat];
      }
    }
    std::printf("duel %s: %ld of %ld games (%.1f %%)\n", goal.name, wins, games,
                percent(wins, games));
    std::printf("  by seat:");
    for (PlayerColour c : board::allColours) {
      const auto i = static_cast<std::size_t>(board::index(c));
      std::printf(" %s %ld", std::string(board::info(c).name).c_str(), seatWins[i]);
    }
    std::printf("; goal at least %.0f %% -> %s\n", goal.percent,
                percent(wins, games) >= goal.percent ? "PASS" : "FAIL");
    std::printf("  figures sent home a game: the computer's %.2f, each opponent's %.2f\n",
                static_cast<double>(seatSent) / static_cast<double>(games),
                static_cast<double>(othersSent) / static_cast<double>(3 * games));
  }
  if (unfinished > 0) std::printf("unfinished games: %ld\n", unfinished);
  printChoiceTimes(offers, weights, "a median under 100 us, 99th percentile under 1 ms", 100'000.0,
                   1'000'000.0);
  return unfinished == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--duel") {
    computer::Weights weights = computer::standardWeights;
    if (argc < 4 || (argc > 4 && (argc != 6 || std::string_view(argv[4]) != "--weights" ||
                                  !parseWeights(argv[5], weights)))) {
      std::fprintf(stderr, "usage: %s --duel GAMES SEED [--weights NAME=VALUE,...]\n", argv[0]);
      return 2;
    }
    return runDuel(std::atol(argv[2]), std::strtoull(argv[3], nullptr, 10), weights);
  }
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
