// Runs scenario files against the headless game; see the README for the format.

#include <iostream>

#include "Runner.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: gelassenix-scenario FILE...\n";
    return 2;
  }
  int passed = 0;
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    const scenario::Outcome outcome = scenario::runFile(argv[i]);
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
