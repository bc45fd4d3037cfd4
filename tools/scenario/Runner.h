#pragma once

#include <string>

namespace scenario {

struct Outcome {
  bool passed = true;
  int line = 0;
  std::string message;
};

// Runs one scenario file from start to its first failure.
Outcome runFile(const std::string& path);

}  // namespace scenario
