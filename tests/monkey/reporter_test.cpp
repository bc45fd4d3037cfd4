// The monkey's report when something fails: the seed and the events that replay the run,
// and the shortest prefix that still fails, whatever ends the stream: a check's breach,
// a crash, a hang, a failure only at the run's end, a window that takes no input (stuck),
// and a failure that does not come again. The test is the stream's child itself: run with
// --child and --plant, it plays the real stream and plants a fault in what the checks
// read, or ends the process, at the first check from a given event on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/Colours.h"
#include "monkey/Child.h"
#include "monkey/Watch.h"

namespace {

std::string self;
std::string texts;

// Swallows everything a person's hands send: the window takes no input at all.
class Deaf : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }
};

bool plantedAtEnd = false;

// The child: the stream, with `kind` planted at the first check from event `from` on.
int child(int argc, char** argv) {
  std::vector<char*> rest;
  std::string kind;
  long from = 0;
  std::string marker;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plant" && i + 1 < argc) {
      std::istringstream words(argv[++i]);
      std::getline(words, kind, ':');
      words >> from;
      if (words.get() == ':') std::getline(words, marker);
      continue;
    }
    rest.push_back(argv[i]);
  }
  rest.push_back(nullptr);
  static Deaf deaf;
  const int status = monkey::runChild(
      static_cast<int>(rest.size()) - 1, rest.data(), [&](monkey::Options& options) {
        options.beforeChecks = [&, done = false](long event, shell::MainForm& form) mutable {
          if (done || event < from) return;
          done = true;
          if (kind == "breach") {
            form.record()[board::PlayerColour::Rot].homeCount = 9;
          } else if (kind == "crash") {
            std::abort();
          } else if (kind == "hang") {
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
          } else if (kind == "at-end") {
            plantedAtEnd = true;
          } else if (kind == "deaf") {
            qApp->installEventFilter(&deaf);
          } else if (kind == "once" && !std::filesystem::exists(marker)) {
            std::ofstream{marker} << "planted\n";
            form.record()[board::PlayerColour::Rot].homeCount = 9;
          }
        };
      });
  return status == 0 && plantedAtEnd ? 1 : status;
}

struct Report {
  int status = 0;
  std::string text;
  long failedAt = -1;
  std::string message;
  long shortest = -1;
};

Report watch(const std::string& plant, long events, double hangSeconds = 120) {
  monkey::WatchOptions options;
  options.child = {self, "--child", "--texts", texts};
  if (!plant.empty()) options.child.insert(options.child.end(), {"--plant", plant});
  options.seed = 3;
  options.events = events;
  options.hangSeconds = hangSeconds;
  std::ostringstream out;
  Report r;
  r.status = monkey::watch(options, out);
  r.text = out.str();
  std::smatch m;
  if (std::regex_search(r.text, m,
                        std::regex("FAILED with seed 3 at event ([0-9]+): ([^\n]*)\n"))) {
    r.failedAt = std::stol(m[1]);
    r.message = m[2];
  }
  if (std::regex_search(r.text, m,
                        std::regex("shortest failing prefix: ([0-9]+) events: "
                                   "gelassenix-monkey --seed 3 --events ([0-9]+)\n"))) {
    r.shortest = std::stol(m[1]);
    if (std::stol(m[2]) != r.shortest) r.shortest = -2;
  }
  return r;
}

bool fails(const std::string& plant, long events, double hangSeconds = 120) {
  monkey::WatchOptions options;
  options.child = {self, "--child", "--texts", texts, "--plant", plant};
  options.seed = 3;
  options.hangSeconds = hangSeconds;
  return monkey::runOnce(options, events, 0).failed;
}

TEST(MonkeyReport, NothingPlantedNothingFound) {
  const Report r = watch("", 120);
  EXPECT_EQ(r.status, 0) << r.text;
  EXPECT_NE(r.text.find("seed 3: 120 events"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("events/s: nothing found"), std::string::npos) << r.text;
}

struct Planted {
  const char* name;
  const char* plant;
  long from;
  long events;
  const char* says;
  // Whether the failure comes at the run's end, so that the run fails after its last
  // event and a shorter prefix may fail too.
  bool atEnd;
  double hangSeconds;
};

void PrintTo(const Planted& p, std::ostream* out) {
  *out << p.name;
}

class PlantedFault : public testing::TestWithParam<Planted> {};

TEST_P(PlantedFault, ReportsSeedEventsAndTheShortestPrefix) {
  const Planted& p = GetParam();
  const std::string plant = std::string(p.plant) + ":" + std::to_string(p.from);
  const Report r = watch(plant, p.events, p.hangSeconds);
  ASSERT_EQ(r.status, 1) << r.text;
  EXPECT_NE(r.message.find(p.says), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("replay: gelassenix-monkey --seed 3 --events " +
                        std::to_string(r.failedAt) + "\n"),
            std::string::npos)
      << r.text;
  ASSERT_GE(r.shortest, p.from) << r.text;
  if (p.atEnd) {
    EXPECT_EQ(r.failedAt, p.events) << r.text;
    EXPECT_LT(r.shortest, p.events) << r.text;
  } else {
    EXPECT_GE(r.failedAt, p.from) << r.text;
    EXPECT_EQ(r.shortest, r.failedAt) << r.text;
  }
  // Shortest: it fails, one event less does not.
  EXPECT_TRUE(fails(plant, r.shortest, p.hangSeconds)) << r.text;
  EXPECT_FALSE(fails(plant, r.shortest - 1, p.hangSeconds)) << r.text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFault,
    testing::Values(
        Planted{"breach", "breach", 40, 150, "check 3 (records): Rot.homeCount is 9", false, 120},
        Planted{"crash", "crash", 25, 150, "crashed with signal 6", false, 120},
        Planted{"hang", "hang", 30, 150, "hung: no event for 2 s", false, 2},
        Planted{"at_the_end", "at-end", 35, 160, "ended with status 1 after its last event", true,
                120},
        Planted{"stuck", "deaf", 20, 400, "stuck: nothing changed the game", false, 120}),
    [](const auto& test) { return std::string(test.param.name); });

// A failure the replay does not meet again is a run that is not deterministic, and said so.
TEST(MonkeyReport, AFailureThatDoesNotComeAgainIsSaid) {
  const std::filesystem::path marker = std::filesystem::temp_directory_path() /
                                       ("gelassenix-monkey-once-" + std::to_string(::getpid()));
  std::filesystem::remove(marker);
  const Report r = watch("once:30:" + marker.string(), 120);
  std::filesystem::remove(marker);
  EXPECT_EQ(r.status, 1) << r.text;
  EXPECT_NE(r.text.find("NOT REPRODUCED"), std::string::npos) << r.text;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--child") return child(argc, argv);
  }
  testing::InitGoogleTest(&argc, argv);
  std::error_code ec;
  self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  texts = GELASSENIX_MONKEY_TEXTS;
  return RUN_ALL_TESTS();
}
