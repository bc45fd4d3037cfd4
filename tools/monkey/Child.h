#pragma once

// The stream as the watching parent runs it, in a process of its own: one line on the
// standard output before each event, one at the end, so that whatever ends the process
// (a check, a crash, a sanitizer's report, a hang) the parent knows the event it came at.
//
//   event N WHAT          before event N
//   failure N MESSAGE     a check failed at event N (status 3)
//   done N GAMES PLAYED WON SECONDS
//                         the stream ended without a failure after N events and its last
//                         window has gone; only the application's end comes after it

#include <charconv>
#include <cstring>
#include <functional>
#include <system_error>

#include "monkey/Stream.h"

namespace monkey {

inline constexpr int failureStatus = 3;
inline constexpr int usageStatus = 2;

// A whole command-line argument read as a number: false for anything else, trailing
// characters included.
template <class T>
bool parseNumber(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && stop == end;
}

// Reads --seed S, --events N, --seconds T and --texts DIR (the folder the help texts are
// read from) from the command line, runs the stream on the offscreen platform, and
// returns the process's status. `adjust` may change the options before the run.
int runChild(int argc, char** argv, const std::function<void(Options&)>& adjust = {});

}  // namespace monkey
