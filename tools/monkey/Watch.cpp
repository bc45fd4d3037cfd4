/*
 * Runs the event stream in a child process, reads its two output pipes until both end, and turns
 * what it wrote and its exit status into one verdict. Standard output carries lines starting with
 * "event", "failure" or "done", which tell how far the run came; standard error is kept for
 * sanitizer reports. When the first run fails, the same seed is run again with smaller event
 * counts, first to see that the failure comes back and then to narrow it by bisection. This works
 * only if equal seed and count give an equal run.
 */
#include "monkey/Watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "monkey/Child.h"

namespace monkey {

namespace {

constexpr std::size_t lastEventsKept = 12;
constexpr std::size_t errorLinesKept = 400;

// Joins the pieces that read() returns into lines. After "event 1\neve" one line has been handed
// on and "eve" waits in `pending`; a following "nt 2\n" completes "event 2".
struct Lines {
  std::string pending;
  // Feeds what was read; calls `line` for each whole line.
  template <class F>
  void feed(const char* data, std::size_t size, F line) {
    pending.append(data, size);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      line(pending.substr(start, end - start));
    }
    pending.erase(0, start);
  }
};

// Gives 0 for text that starts with no number, which watch() treats as a failure before the first
// event.
long leadingNumber(const std::string& s) {
  long n = 0;
  std::istringstream(s) >> n;
  return n;
}

bool startsReport(const std::string& line) {
  return line.find("ERROR: AddressSanitizer") != std::string::npos ||
         line.find("ERROR: LeakSanitizer") != std::string::npos ||
         line.find("runtime error:") != std::string::npos;
}

// The line of a sanitizer's report that says what happened; nothing without one.
std::string firstReportLine(const std::deque<std::string>& errors) {
  for (const std::string& line : errors) {
    if (startsReport(line)) return line;
  }
  return {};
}

// The report from its first line on, or the last lines written when there is none.
std::vector<std::string> reportOf(const std::deque<std::string>& errors) {
  // With a report among the lines, up to 40 are taken from its first line on. Without one, 100
  // kept lines give the last 40, and fewer than 40 are given whole.
  constexpr std::size_t shown = 40;
  auto from = errors.begin();
  while (from != errors.end() && !startsReport(*from)) ++from;
  if (from == errors.end()) {
    from = errors.size() > shown ? errors.end() - static_cast<long>(shown) : errors.begin();
  }
  std::vector<std::string> report;
  for (; from != errors.end() && report.size() < shown; ++from) report.push_back(*from);
  return report;
}

}  // namespace

ChildRun runOnce(const WatchOptions& options, long events, double seconds) {
  ChildRun run;
  std::vector<std::string> args = options.child;
  args.insert(args.end(), {"--seed", std::to_string(options.seed)});
  // A count or time of 0 leaves its flag out altogether, so a run of zero events cannot be asked
  // for here.
  if (events > 0) args.insert(args.end(), {"--events", std::to_string(events)});
  if (seconds > 0) args.insert(args.end(), {"--seconds", std::to_string(seconds)});
  // execv wants a null-terminated array of pointers. They point into the strings of `args`, which
  // must not change or grow from here on.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) {
    run.failed = true;
    run.message = std::string("cannot make a pipe: ") + std::strerror(errno);
    return run;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(err[0]);
    ::close(out[1]);
    ::close(err[1]);
    ::execv(argv[0], argv.data());
    // execv returns only when it failed. The reason goes down the error pipe, so the parent finds
    // it among the error lines, and _exit ends the copy without flushing the parent's buffered
    // output a second time.
    const std::string why =
        std::string("cannot start ") + argv[0] + ": " + std::strerror(errno) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, why.data(), why.size());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);

  std::deque<std::string> lastEvents;
  std::deque<std::string> errors;
  std::string failure;
  bool done = false;
  bool hung = false;
  Lines outLines;
  Lines errLines;
  // For "failure 57 stuck: x" the event becomes 57 and the failure "stuck: x". Each "event" line
  // moves `run.event` on, so a child that dies without a word leaves the number of the last event
  // it announced.
  const auto onOut = [&](const std::string& line) {
    if (line.rfind("event ", 0) == 0) {
      run.event = leadingNumber(line.substr(6));
      lastEvents.push_back(line.substr(6));
      if (lastEvents.size() > lastEventsKept) lastEvents.pop_front();
    } else if (line.rfind("failure ", 0) == 0) {
      run.event = leadingNumber(line.substr(8));
      const std::size_t space = line.find(' ', 8);
      failure = space == std::string::npos ? line.substr(8) : line.substr(space + 1);
    } else if (line.rfind("done ", 0) == 0) {
      done = true;
      std::istringstream words(line.substr(5));
      words >> run.event >> run.games >> run.gamesPlayed >> run.gamesWon >> run.seconds;
    }
  };
  const auto onErr = [&](const std::string& line) {
    errors.push_back(line);
    if (errors.size() > errorLinesKept) errors.pop_front();
  };
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  // A pipe ends only when no process holds its write end, which is why the parent has closed its
  // own copies above; otherwise this count would never reach 0.
  int open = 2;
  auto lastOutput = std::chrono::steady_clock::now();
  while (open > 0) {
    // The timeout of one second lets the loop come round to the hang check even when the child
    // writes nothing.
    const int ready = ::poll(fds, 2, 1000);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        ::close(fds[i].fd);
        // poll() passes over a negative descriptor, so the finished pipe no longer wakes the loop
        // while the other is read to its end.
        fds[i].fd = -1;
        --open;
        continue;
      }
      if (i == 0) {
        lastOutput = std::chrono::steady_clock::now();
        outLines.feed(buffer, static_cast<std::size_t>(n), onOut);
      } else {
        errLines.feed(buffer, static_cast<std::size_t>(n), onErr);
      }
    }
    // Only standard output counts as a sign of life: a child that keeps writing errors but
    // announces no event is still cut off.
    const double silent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastOutput).count();
    if (!hung && silent > options.hangSeconds) {
      hung = true;
      ::kill(pid, SIGKILL);
    }
  }
  for (pollfd& f : fds) {
    if (f.fd >= 0) ::close(f.fd);
  }
  int status = 0;
  // A wait broken off by a signal is repeated; otherwise `status` would stay 0 and read as a
  // normal exit.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.lastEvents.assign(lastEvents.begin(), lastEvents.end());

  std::ostringstream why;
  // Asked first, because the parent's own SIGKILL would otherwise be reported as a crash with a
  // signal.
  if (hung) {
    why << "hung: no event for " << options.hangSeconds << " s";
  } else if (WIFSIGNALED(status)) {
    why << "crashed with signal " << WTERMSIG(status) << " (" << ::strsignal(WTERMSIG(status))
        << ")";
    if (const std::string report = firstReportLine(errors); !report.empty()) {
      why << ": " << report;
    }
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == failureStatus && !failure.empty()) {
    why << failure;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && done) {
    // Success needs both status 0 and the "done" line. A child that exits with 0 before writing it
    // counts as failed in the branch below.
    return run;
  } else if (WIFEXITED(status)) {
    why << "ended with status " << WEXITSTATUS(status) << (done ? " after its last event" : "");
    if (const std::string report = firstReportLine(errors); !report.empty()) {
      why << ": " << report;
    }
  }
  run.failed = true;
  run.message = why.str();
  // A failure the child put into words needs no further output; the error lines are kept for the
  // other endings.
  if (failure.empty()) run.report = reportOf(errors);
  return run;
}

int watch(const WatchOptions& options, std::ostream& out) {
  const std::string name = options.replayName;
  const auto replay = [&](long events) {
    return name + " --seed " + std::to_string(options.seed) + " --events " + std::to_string(events);
  };
  const ChildRun first = runOnce(options, options.events, options.seconds);
  if (!first.failed) {
    const double perSecond =
        first.seconds > 0 ? static_cast<double>(first.event) / first.seconds : 0;
    out << name << ": seed " << options.seed << ": " << first.event << " events, " << first.games
        << " games (" << first.gamesPlayed << " past the starter draw, " << first.gamesWon
        << " won), " << std::fixed << std::setprecision(1) << first.seconds << " s, " << perSecond
        << " events/s: nothing found\n";
    return 0;
  }
  out << name << ": FAILED with seed " << options.seed << " at event " << first.event << ": "
      << first.message << "\n";
  // The replay asks for one event, since a count of 0 would not limit the run.
  if (first.event <= 0) {
    out << "  before its first event; replay: " << name << " --seed " << options.seed
        << " --events 1\n";
    return 1;
  }
  out << "  replay: " << replay(first.event) << "\n";
  const auto tell = [&out](const ChildRun& run) {
    out << "  its last events:\n";
    for (const std::string& e : run.lastEvents) out << "    " << e << "\n";
    if (!run.report.empty()) {
      out << "  what it wrote as it ended:\n";
      for (const std::string& line : run.report) out << "    " << line << "\n";
    }
  };

  // Every prefix of a seed's stream is the start of the same run, so a failure at event K
  // fails every prefix from K on; the shortest is K itself unless the failure came at the
  // run's end (a leak, a fault in the last window's going), where shorter prefixes may
  // fail as well.
  const auto fails = [&](long events) {
    // No time limit is passed on, even if the first run had one, so that the count alone decides
    // where the run ends.
    const ChildRun r = runOnce(options, events, 0);
    out << "  " << events << " events: " << (r.failed ? "fails: " + r.message : "passes") << "\n";
    return r;
  };
  ChildRun shortest = fails(first.event);
  if (!shortest.failed) {
    out << "  NOT REPRODUCED: the same seed and events passed; the run is not deterministic\n";
    tell(first);
    return 1;
  }
  long failing = first.event;
  long passing = 0;
  if (failing > 1) {
    const ChildRun before = fails(failing - 1);
    if (before.failed) {
      failing -= 1;
      shortest = before;
      // `failing` is always a count seen to fail; `passing` is one seen to pass, or 0, which is
      // never run. From 8 failing, 4 passes, 6 fails and 5 passes, which leaves 6. `shortest`
      // moves along with `failing`, so the message and events told below belong to that prefix.
      while (failing - passing > 1) {
        const long middle = passing + (failing - passing) / 2;
        const ChildRun r = fails(middle);
        if (r.failed) {
          failing = middle;
          shortest = r;
        } else {
          passing = middle;
        }
      }
    }
  }
  out << "  shortest failing prefix: " << failing << " events: " << replay(failing) << "\n";
  out << "  it fails with: " << shortest.message << "\n";
  tell(shortest);
  return 1;
}

}  // namespace monkey
