// gelassenix-monkey: a seeded stream of what a person might do at the game's real window
// (offscreen), with the checks after every event; on a failure, the seed and events
// that replay it and the shortest prefix that still fails.
//
//   gelassenix-monkey [--seed S] [--events N | --seconds T] [--texts DIR] [--hang-seconds H]
//   gelassenix-monkey --child --seed S --events N [--texts DIR]
//                     the stream itself in this process, as the watcher runs it (for a
//                     debugger): a line for each event, no report

#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "monkey/Child.h"
#include "monkey/Watch.h"

namespace {

int usage() {
  std::cerr << "usage: gelassenix-monkey [--seed S] [--events N | --seconds T] [--texts DIR] "
               "[--hang-seconds H]\n"
               "       gelassenix-monkey --child --seed S --events N [--texts DIR]\n";
  return monkey::usageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--child") == 0) return monkey::runChild(argc, argv);
  }
  monkey::WatchOptions options;
  std::string texts = GELASSENIX_MONKEY_TEXTS;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    }
    if (i + 1 == argc) return usage();
    const char* value = argv[++i];
    bool ok = true;
    if (arg == "--seed") {
      ok = monkey::parseNumber(value, options.seed);
    } else if (arg == "--events") {
      ok = monkey::parseNumber(value, options.events) && options.events > 0;
    } else if (arg == "--seconds") {
      ok = monkey::parseNumber(value, options.seconds) && options.seconds > 0;
    } else if (arg == "--texts") {
      texts = value;
    } else if (arg == "--hang-seconds") {
      ok = monkey::parseNumber(value, options.hangSeconds) && options.hangSeconds > 0;
    } else {
      ok = false;
    }
    if (!ok) return usage();
  }
  if (options.events > 0 && options.seconds > 0) return usage();
  if (options.events == 0 && options.seconds == 0) options.events = 1000;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::cerr << "gelassenix-monkey: cannot find its own program: " << ec.message() << '\n';
    return monkey::usageStatus;
  }
  options.child = {self.string(), "--child", "--texts",
                   std::filesystem::absolute(texts, ec).string()};
  return monkey::watch(options, std::cout);
}
