/*
 * Runs one stream of events in this process, set up from command-line options, and reports on it
 * over the standard output. runChild fills an Options, hooks say() to its onEvent, brings up the
 * offscreen window mode, lets a Stream run and turns its Outcome into one last line and the exit
 * status. Refused arguments are explained on the standard error and end the run before any window
 * exists.
 */
#include "monkey/Child.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "scenario/window/WindowSurface.h"

namespace monkey {

namespace {

// Written straight to the pipe, unbuffered: the line must be there before a crash.
void say(std::string line) {
  // A line break inside a message would split one report into two: "a\nb" goes out as "a b".
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  std::size_t written = 0;
  // write() may take only part of the line, so the rest is offered again; on an error it is
  // dropped without a word.
  while (written < line.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, line.data() + written, line.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

int runChild(int argc, char** argv, const std::function<void(Options&)>& adjust) {
  Options options;
  std::string texts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option standing last has no value, so it falls through to the final else and is refused
    // by its own name.
    const bool hasValue = i + 1 < argc;
    bool ok = hasValue;
    if (arg == "--child") {
      continue;
    } else if (arg == "--seed" && hasValue) {
      ok = parseNumber(argv[++i], options.seed);
    } else if (arg == "--events" && hasValue) {
      ok = parseNumber(argv[++i], options.events) && options.events >= 0;
    } else if (arg == "--seconds" && hasValue) {
      ok = parseNumber(argv[++i], options.seconds) && options.seconds >= 0;
    } else if (arg == "--texts" && hasValue) {
      texts = argv[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "gelassenix-monkey --child: cannot read " << arg << '\n';
      return usageStatus;
    }
  }
  if (options.events == 0 && options.seconds <= 0) {
    std::cerr << "gelassenix-monkey --child: --events N or --seconds T\n";
    return usageStatus;
  }
  // The help texts are read from the working directory, as the game reads them.
  std::error_code ec;
  if (!texts.empty()) std::filesystem::current_path(texts, ec);
  if (ec) {
    std::cerr << "gelassenix-monkey: cannot change to " << texts << ": " << ec.message() << '\n';
    return usageStatus;
  }
  options.onEvent = [](long n, const std::string& what) {
    say("event " + std::to_string(n) + " " + what);
  };
  // Comes after the parsing and after onEvent is set, so it can replace either.
  if (adjust) adjust(options);

  // Always the offscreen platform: no desktop's window manager or timing comes between a
  // seed and its run.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The window mode gets the program name alone, none of the options above.
  int qtArgc = 1;
  std::vector<char*> qtArgv{argv[0], nullptr};
  const scenario::WindowMode windowMode(qtArgc, qtArgv.data());
  const auto started = std::chrono::steady_clock::now();
  Outcome outcome;
  {
    // The inner block destroys the stream before the time is taken and the last line is said,
    // while the window mode still stands.
    Stream stream(options, windowMode.surfaces());
    outcome = stream.run();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (outcome.failure) {
    say("failure " + std::to_string(outcome.events) + " " + *outcome.failure);
    return failureStatus;
  }
  say("done " + std::to_string(outcome.events) + " " + std::to_string(outcome.games) + " " +
      std::to_string(outcome.gamesPlayed) + " " + std::to_string(outcome.gamesWon) + " " +
      std::to_string(seconds) + " " + std::to_string(outcome.eventsInPlay));
  return 0;
}

}  // namespace monkey
