#pragma once

// The parent that watches the stream: it runs it in a child process (Child.h), so that a
// crash or a sanitizer's abort ends the child and not the report, and a hang is cut off.
// When the child fails, it gives the seed and the number of events that replay the run,
// then re-runs shorter prefixes of the same stream until it has the shortest that still
// fails.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace monkey {

struct WatchOptions {
  // The program and the arguments that make it run the stream (`--child`, `--texts DIR`);
  // --seed, --events and --seconds are added for each run.
  std::vector<std::string> child;
  std::uint64_t seed = 1;
  long events = 0;
  double seconds = 0;
  // A child that starts no event for this long is taken to hang.
  double hangSeconds = 120;
  // How the report names the program for a replay.
  std::string replayName = "gelassenix-monkey";
};

// What one child's run came to.
struct ChildRun {
  bool failed = false;
  // The event it failed at (or at whose end), or the events it played.
  long event = 0;
  std::string message;
  // The last events it started, oldest first.
  std::vector<std::string> lastEvents;
  // A sanitizer's report or what else the child wrote as it ended, for a failure that is
  // no check's.
  std::vector<std::string> report;
  long games = 0;
  long gamesPlayed = 0;
  long gamesWon = 0;
  double seconds = 0;
};

ChildRun runOnce(const WatchOptions& options, long events, double seconds);

// Runs the stream and reports on `out`; returns 0 when nothing failed, 1 when something
// did, 2 when the child could not be run at all.
int watch(const WatchOptions& options, std::ostream& out);

}  // namespace monkey
