// Plays whole games on the headless form by clicking at random and checks after every
// click what must always hold; a failing game can be written as a scenario file. With
// --window the games are played through the real Qt window, which must agree with the
// controls after every click. With --computer, "Computer spielt CPU-Farben" is ticked in
// every game, "Computer spielt schnell" in about half of them: the computer plays the
// "CPU" colours and is checked after each of its clicks too, and answers its own box; the
// random player plays the people's colours.
// --first-game K plays the games from the seed's K-th on, so that a long run can be played
// in parts, each part the same games as in the whole run.
//   gelassenix-selfplay [--games N] [--seed S] [--first-game K] [--click-limit N]
//                       [--record DIR] [--no-progress] [--window] [--computer]

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "scenario/WindowBuild.h"
#include "selfplay/Soak.h"

#ifdef GELASSENIX_WINDOW_MODE
#include <memory>

#include "scenario/window/WindowSurface.h"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  long games = 100;
  std::uint64_t seed = 1;
  long firstGame = 0;
  long clickLimit = 100'000;
  std::string recordFolder;
  bool progress = true;
  bool window = false;
  bool computer = false;
};

const char* const usage =
    "usage: gelassenix-selfplay [--games N] [--seed S] [--first-game K] [--click-limit N] "
    "[--record DIR] [--no-progress] [--window] [--computer]\n";

// Takes the text only if the whole of it is a number in the range of T: for "12x" `from_chars`
// stops at the x, so `at` is not `end` and the result is false. Empty text, leading spaces and a
// leading plus fail too. `value` may already have changed when this returns false.
template <class T>
bool parseNumber(const char* text, T& value) {
  const char* end = text + std::char_traits<char>::length(text);
  const auto [at, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && at == end;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--no-progress") {
      o.progress = false;
    } else if (arg == "--window") {
      o.window = true;
    } else if (arg == "--computer") {
      o.computer = true;
    } else if (arg == "--games" && hasValue) {
      if (!parseNumber(argv[++i], o.games) || o.games < 1) return false;
    } else if (arg == "--seed" && hasValue) {
      if (!parseNumber(argv[++i], o.seed)) return false;
    } else if (arg == "--first-game" && hasValue) {
      if (!parseNumber(argv[++i], o.firstGame) || o.firstGame < 0) return false;
    } else if (arg == "--click-limit" && hasValue) {
      if (!parseNumber(argv[++i], o.clickLimit) || o.clickLimit < 1) return false;
    } else if (arg == "--record" && hasValue) {
      o.recordFolder = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

// A bar on standard error, drawn only once the run has taken a second, and at most a
// few times a second.
class ProgressBar {
 public:
  ProgressBar(bool enabled, long total) : enabled_(enabled), total_(total) {}
  void update(long done, long clicks) {
    if (!enabled_) return;
    const auto now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(200)) {
      return;
    }
    last_ = now;
    shown_ = true;
    constexpr int width = 30;
    // Rounds down: 25 of 100 games give 30 * 25 / 100 = 7 marks. `done` must stay within 0 to
    // `total_`, or one of the two string lengths below would be negative.
    const int filled = static_cast<int>(width * done / total_);
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(stderr, "\r[%s%s] %ld/%ld games, %ld clicks, %.0f clicks/s ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(width - filled), '.').c_str(), done, total_,
                 clicks, static_cast<double>(clicks) / seconds);
  }
  // Erases the bar's line so that a report can be printed in its place. May be called in mid-run,
  // since a later `update` draws the bar again.
  void finish() {
    if (shown_) std::fputs("\r\033[K", stderr);
  }

 private:
  bool enabled_;
  long total_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_{};
  // Keeps `finish` from writing escape codes when no bar was ever drawn, as in a short run or with
  // --no-progress.
  bool shown_ = false;
};

// Writes a failing game as a scenario file and runs it: the runner must fail it at its
// first `expect` line, or the file does not show what went wrong.
bool record(const Options& o, long game, std::uint64_t seed, const selfplay::GameResult& r,
            const selfplay::GameLog& log, const scenario::SurfaceFactory& surface) {
  fs::create_directories(o.recordFolder);
  const fs::path path = fs::path(o.recordFolder) / ("selfplay-seed" + std::to_string(o.seed) +
                                                    "-game" + std::to_string(game) + ".scn");
  const std::vector<std::string> header{
      "Recorded by gelassenix-selfplay --seed " + std::to_string(o.seed) + ": game " +
          std::to_string(game) + " (game seed " + std::to_string(seed) + "), " +
          std::to_string(r.clicks) + " clicks.",
      "Runs to the last click, then expects what should hold; the first expect fails."};
  // Without breaches, the game got here by reaching the click limit, so the scenario expects the
  // form to be closed, which should fail because the game is still open. If there are breaches,
  // they are what gets recorded, even when the limit was reached too.
  const selfplay::GameLog::Scenario s =
      r.breaches.empty()
          ? log.scenario(header, {"The game had not ended at the click limit."}, {"expect closed"})
          : log.scenario(header, r.breaches);
  {
    // The inner block closes the file before `runFile` opens it to replay the game.
    std::ofstream out(path, std::ios::binary);
    out << s.text;
    if (!out) {
      std::printf("  cannot write %s\n", path.c_str());
      return false;
    }
  }
  const scenario::Outcome outcome = scenario::runFile(path.string(), surface);
  // Failing is not enough: a failure on another line means the replay went wrong somewhere other
  // than at the recorded breach.
  const bool shows = !outcome.passed && outcome.line == s.firstExpectLine;
  std::printf("  recorded %s: the runner %s", path.c_str(),
              outcome.passed ? "passes it" : "fails it");
  if (!outcome.passed) std::printf(" at line %d (%s)", outcome.line, outcome.message.c_str());
  if (shows) {
    std::printf(", where it should\n");
  } else {
    std::printf(", NOT at line %d where it should\n", s.firstExpectLine);
  }
  return shows;
}

// Puts in commas from the right, so the positions still to come do not shift: 1234567 becomes
// 1234,567 at position 4, then 1,234,567 at position 1. Three digits or fewer stay as they are.
// Expects no negative number, as the sign would count as a digit.
std::string thousands(long long n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fputs(usage, stderr);
    return 2;
  }
  scenario::SurfaceFactory surface;
#ifdef GELASSENIX_WINDOW_MODE
  std::unique_ptr<scenario::WindowMode> windowMode;
  if (o.window) {
    windowMode = std::make_unique<scenario::WindowMode>(argc, argv);
    surface = windowMode->surfaces();
  }
#else
  if (o.window) return scenario::runWindowBuild(argv, "gelassenix-selfplay-window");
#endif
  ProgressBar bar(o.progress, o.games);
  const auto start = Clock::now();
  long long clicks = 0;
  long breachedGames = 0;
  long problems = 0;
  long limitGames = 0;
  long badRecordings = 0;
  std::array<long, 4> wins{};
  std::vector<long> clicksPerGame;
  clicksPerGame.reserve(static_cast<std::size_t>(o.games));

  for (long game = o.firstGame; game < o.firstGame + o.games; ++game) {
    const std::uint64_t seed = selfplay::gameSeed(o.seed, game);
    selfplay::GameLog log;
    const selfplay::GameResult r = selfplay::playGame(
        seed, o.clickLimit, o.recordFolder.empty() ? nullptr : &log, surface, o.computer);
    clicks += r.clicks;
    clicksPerGame.push_back(r.clicks);
    if (r.winner) ++wins[static_cast<std::size_t>(board::index(*r.winner))];
    if (r.hitClickLimit) ++limitGames;
    if (!r.breaches.empty() || !r.problem.empty() || r.hitClickLimit) {
      bar.finish();
      const std::string where = "seed " + std::to_string(o.seed) + " game " + std::to_string(game) +
                                " click " + std::to_string(r.clicks);
      if (!r.problem.empty()) {
        ++problems;
        std::printf("PROBLEM %s: %s\n", where.c_str(), r.problem.c_str());
      }
      if (r.hitClickLimit) std::printf("LIMIT %s: the game has not ended\n", where.c_str());
      if (!r.breaches.empty()) ++breachedGames;
      for (const selfplay::Breach& b : r.breaches) {
        std::printf("BREACH %s: %s: %s\n", where.c_str(), selfplay::describe(b.check),
                    b.message.c_str());
      }
      if (r.problem.empty() && !o.recordFolder.empty() && !record(o, game, seed, r, log, surface)) {
        ++badRecordings;
      }
      std::fflush(stdout);
    }
    bar.update(game - o.firstGame + 1, static_cast<long>(clicks));
  }
  bar.finish();

  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::sort(clicksPerGame.begin(), clicksPerGame.end());
  std::printf("games:            %s (seed %llu%s)%s\n", thousands(o.games).c_str(),
              static_cast<unsigned long long>(o.seed),
              o.firstGame > 0 ? (", from game " + std::to_string(o.firstGame)).c_str() : "",
              o.computer ? ", the computer at the \"CPU\" colours" : "");
  std::printf("clicks:           %s\n", thousands(clicks).c_str());
  std::printf("wins:             Schwarz %ld, Gelb %ld, Gruen %ld, Rot %ld\n", wins[0], wins[1],
              wins[2], wins[3]);
  std::printf("clicks per game:  median %s, max %s\n",
              thousands(clicksPerGame[clicksPerGame.size() / 2]).c_str(),
              thousands(clicksPerGame.back()).c_str());
  std::printf("click limit:      %ld games reached %s clicks\n", limitGames,
              thousands(o.clickLimit).c_str());
  std::printf("breaches:         %ld games\n", breachedGames);
  if (problems > 0) std::printf("problems:         %ld games\n", problems);
  if (badRecordings > 0) {
    std::printf("recordings:       %ld do not show their breach\n", badRecordings);
  }
  std::printf("time:             %.1f s, %s clicks/s with every check%s\n", seconds,
              thousands(static_cast<long long>(static_cast<double>(clicks) / seconds)).c_str(),
              o.window ? ", through the window" : "");
  return breachedGames == 0 && problems == 0 && limitGames == 0 && badRecordings == 0 ? 0 : 1;
}
