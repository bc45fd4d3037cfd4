#pragma once

// The window mode lives in builds of the tools of their own, named with "-window", so
// that the headless tools load no Qt at all: a headless run starts in a few
// milliseconds, where loading Qt alone would take several times as long.

namespace scenario {

// Runs the same command line in the tool's window build beside this program. Returns
// only when that cannot be done, with the exit status for a usage error.
int runWindowBuild(char** argv, const char* windowBuild);

}  // namespace scenario
