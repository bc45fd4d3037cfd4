// Runs scenario files against the game: headless, or with --window through its real Qt
// window. The file format is described in docs/scenario-format.md.

#include <cstring>
#include <iostream>

#include "scenario/Runner.h"
#include "scenario/WindowBuild.h"

#ifdef GELASSENIX_WINDOW_MODE
#include "scenario/window/WindowSurface.h"
#endif

namespace {

// A failed file does not stop the ones after it; the exit status is 1 as soon as one has failed,
// and 0 otherwise.
int runAll(int first, int argc, char** argv, const scenario::SurfaceFactory& surface) {
  int passed = 0;
  int failed = 0;
  for (int i = first; i < argc; ++i) {
    const scenario::Outcome outcome = scenario::runFile(argv[i], surface);
    if (outcome.passed) {
      ++passed;
      std::cout << "PASS " << argv[i] << '\n';
    } else {
      ++failed;
      std::cout << "FAIL " << argv[i] << ':' << outcome.line << ": " << outcome.message << '\n';
    }
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  const int first = window ? 2 : 1;
  // This also catches "--window" with no file after it, where argc and first are both 2.
  if (argc <= first) {
    std::cerr << "usage: gelassenix-scenario [--window] FILE...\n";
    return 2;
  }
  if (!window) return runAll(first, argc, argv, {});
#ifdef GELASSENIX_WINDOW_MODE
  // This object stays alive until runAll has returned, so it spans every file's run.
  const scenario::WindowMode windowMode(argc, argv);
  return runAll(first, argc, argv, windowMode.surfaces());
#else
  // argv still holds "--window", so the main of the window build takes its window path with the
  // same files.
  return scenario::runWindowBuild(argv, "gelassenix-scenario-window");
#endif
}
