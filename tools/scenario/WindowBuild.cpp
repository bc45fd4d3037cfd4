/*
 * Replaces the running process with the window build in the same directory as its own executable,
 * passing the arguments on, and returns 2 with a message when that build is missing or does not
 * start.
 */
#include "scenario/WindowBuild.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace scenario {

int runWindowBuild(char** argv, const char* windowBuild) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path sibling = self.parent_path() / windowBuild;
  if (ec || !fs::exists(sibling, ec)) {
    std::cerr << argv[0] << ": --window needs " << windowBuild
              << ", which is built with the Qt front end only\n";
    return 2;
  }
  std::string program = sibling.string();
  // argv[0] points into program's buffer, so program has to outlive the execv call.
  argv[0] = program.data();
  ::execv(program.c_str(), argv);
  std::cerr << argv[0] << ": cannot start " << program << ": " << std::strerror(errno) << '\n';
  return 2;
}

}  // namespace scenario
