// A self-played game written as a scenario file must replay on the runner exactly as it
// was played: the same set-up, dice, clicks and pauses, up to the win. The expect lines
// that follow are where the runner must stop when they do not hold.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenario/Runner.h"
#include "selfplay/GameLog.h"
#include "selfplay/Soak.h"

namespace {

namespace fs = std::filesystem;

struct Replay {
  scenario::Outcome outcome;
  int firstExpectLine;
};

Replay replay(const selfplay::GameLog& log, const std::string& expect, const std::string& file) {
  const selfplay::GameLog::Scenario s =
      log.scenario({"a test"}, {{selfplay::Check::Records, "a stand-in breach", {expect}}});
  // A folder of its own, removed again, so that parallel runs never share a file.
  std::string folder = (fs::temp_directory_path() / "gelassenix-replay-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return {{false, 0, "cannot make a scratch folder"}, 0};
  const fs::path path = fs::path(folder) / file;
  std::ofstream(path, std::ios::binary) << s.text;
  Replay result{scenario::runFile(path.string()), s.firstExpectLine};
  std::error_code ec;
  fs::remove_all(folder, ec);
  return result;
}

TEST(SelfplayRecording, AWholeGameReplaysToItsWin) {
  selfplay::GameLog log;
  const selfplay::GameResult r = selfplay::playGame(selfplay::gameSeed(7, 3), 100'000, &log);
  ASSERT_TRUE(r.winner.has_value()) << r.problem;
  ASSERT_TRUE(r.breaches.empty());

  const Replay won = replay(log, "expect closed", "selfplay-replay-closed.scn");
  EXPECT_TRUE(won.outcome.passed) << "line " << won.outcome.line << ": " << won.outcome.message;

  const Replay open = replay(log, "expect open", "selfplay-replay-open.scn");
  EXPECT_FALSE(open.outcome.passed);
  EXPECT_EQ(open.outcome.line, open.firstExpectLine) << open.outcome.message;
  EXPECT_EQ(open.outcome.message, "window is closed");
}

// The computer's clicks are not written down: they follow from the ticked entry, the
// pauses and the dice drawn during them, so the replay must make them again.
TEST(SelfplayRecording, AGameWithTheComputerReplaysToItsWin) {
  selfplay::GameLog log;
  const selfplay::GameResult r =
      selfplay::playGame(selfplay::gameSeed(7, 5), 100'000, &log, {}, true);
  ASSERT_TRUE(r.winner.has_value()) << r.problem;
  ASSERT_TRUE(r.breaches.empty());
  // Fewer turn clicks are written than were made: the computer made the rest.
  const std::string text = log.scenario({}, {}, {}).text;
  long written = 0;
  for (const char* turnClick : {"\nclick Button", "\nclick RadioButton"}) {
    for (auto at = text.find(turnClick); at != std::string::npos;
         at = text.find(turnClick, at + 1)) {
      ++written;
    }
  }
  ASSERT_LT(written + 100, r.clicks);

  const Replay won = replay(log, "expect closed", "selfplay-replay-computer-closed.scn");
  EXPECT_TRUE(won.outcome.passed) << "line " << won.outcome.line << ": " << won.outcome.message;

  const Replay open = replay(log, "expect open", "selfplay-replay-computer-open.scn");
  EXPECT_FALSE(open.outcome.passed);
  EXPECT_EQ(open.outcome.line, open.firstExpectLine) << open.outcome.message;
}

// A game with "Spielhilfen" ticks it, clicks and double-clicks figures on the board, and
// replays so to its win.
TEST(SelfplayRecording, AGameWithTheAidsReplaysItsClicksOnTheBoard) {
  std::string text;
  selfplay::GameLog log;
  for (long game = 0; game < 20 && text.find("\nclick Spielhilfen1") == std::string::npos; ++game) {
    log = selfplay::GameLog();
    const selfplay::GameResult r = selfplay::playGame(selfplay::gameSeed(7, game), 100'000, &log);
    ASSERT_TRUE(r.winner.has_value()) << r.problem;
    text = log.scenario({}, {}, {}).text;
  }
  ASSERT_NE(text.find("\nclick Spielhilfen1"), std::string::npos) << "no game with the aids";
  EXPECT_NE(text.find("\ndoubleclick Label"), std::string::npos);
  EXPECT_NE(text.find("\nclick Label"), std::string::npos);

  const Replay won = replay(log, "expect closed", "selfplay-replay-aids-closed.scn");
  EXPECT_TRUE(won.outcome.passed) << "line " << won.outcome.line << ": " << won.outcome.message;
}

TEST(SelfplayRecording, NamesAndItemsKeepTheirCharacters) {
  EXPECT_EQ(selfplay::scenarioString("Jürgen \"Jo\" \\ Öz\nLi"),
            "\"Jürgen \\\"Jo\\\" \\\\ Öz\\nLi\"");
}

TEST(SelfplayRecording, AGameCutAtTheClickLimitReplaysToThatClick) {
  selfplay::GameLog log;
  const selfplay::GameResult r = selfplay::playGame(selfplay::gameSeed(7, 4), 250, &log);
  ASSERT_TRUE(r.hitClickLimit);
  ASSERT_EQ(r.clicks, 250);
  const Replay cut = replay(log, "expect open", "selfplay-replay-cut.scn");
  EXPECT_TRUE(cut.outcome.passed) << "line " << cut.outcome.line << ": " << cut.outcome.message;
}

}  // namespace
