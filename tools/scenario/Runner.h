#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scenario/Surface.h"

namespace scenario {

struct Outcome {
  bool passed = true;
  int line = 0;
  std::string message;
};

// Makes the surface a file's actions land on; empty for the controls themselves.
using SurfaceFactory = std::function<std::unique_ptr<Surface>()>;

// Runs one scenario file from start to its first failure.
Outcome runFile(const std::string& path, const SurfaceFactory& surface = {});

}  // namespace scenario
