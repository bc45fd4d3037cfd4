// Time from a click on the help entry "Spielanleitung" in the real window (offscreen) to
// its text shown: the file read and decoded, the memo filled and painted. The file is a
// Windows-1252 text of 1,000,000 bytes, just below the size the game still loads. Each
// round starts a fresh window, so the memo's widget is made anew as on a first click.
//   QT_QPA_PLATFORM=offscreen gelassenix-bench-help [ROUNDS]

#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchPlatform.h"
#include "controls/VirtualClock.h"
#include "qt/Application.h"
#include "qt/GameWindow.h"
#include "shell/MainForm.h"

namespace {

namespace fs = std::filesystem;

// Lines of 50 bytes with umlauts, as in the tests of the size limit.
void writeHelpText(const fs::path& path) {
  std::string bytes;
  char line[64];
  for (int i = 1; bytes.size() < 1'000'000; ++i) {
    std::snprintf(line, sizeof line,
                  "Zeile %05d: W\xFCrfel, F\xE4"
                  "den, Gr\xF6\xDF"
                  "e \x80 5 \x96 Gelassen\r\n",
                  i);
    bytes += line;
  }
  bytes.resize(1'000'000);
  std::ofstream(path, std::ios::binary) << bytes;
}

// Notes when the memo's text area has been painted.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qtfront::prepareApplication();
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  std::string scratch = (fs::temp_directory_path() / "gelassenix-bench-help-XXXXXX").string();
  if (::mkdtemp(scratch.data()) == nullptr) return 2;
  writeHelpText(fs::path(scratch) / "anleitung.txt");
  const fs::path saved = fs::current_path();
  fs::current_path(scratch);

  bench::FastRandom random(1);
  bench::AnswerOk dialogs;
  std::vector<double> millis;
  int status = 0;
  for (int round = 0; round < rounds && status == 0; ++round) {
    controls::VirtualClock clock;
    shell::MainForm form(controls::Platform{dialogs, clock, random});
    qtfront::GameWindow window(form.form());
    window.run([&form] { form.FormCreate(); });
    QApplication::processEvents();
    auto* entry = window.findChild<QAction*>("Spielanleitung1");
    if (entry == nullptr) {
      std::fputs("no help entry Spielanleitung1\n", stderr);
      status = 2;
      break;
    }

    const auto t0 = std::chrono::steady_clock::now();
    entry->trigger();
    auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
    PaintWatch watch;
    if (memo != nullptr) memo->viewport()->installEventFilter(&watch);
    // The paint the click asked for; give up after ten seconds.
    while (!watch.painted && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10)) {
      QApplication::processEvents();
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (memo == nullptr || !watch.painted || !memo->isVisible() ||
        memo->document()->blockCount() != 20000 ||
        !memo->document()->firstBlock().text().startsWith(
            QString::fromUtf8("Zeile 00001: Würfel"))) {
      std::fputs("the text was not shown whole\n", stderr);
      status = 2;
      break;
    }
    if (memo != nullptr) memo->viewport()->removeEventFilter(&watch);
    millis.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }

  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (status != 0) return status;
  std::sort(millis.begin(), millis.end());
  const double median = millis[millis.size() / 2];
  std::printf(
      "%zu clicks on \"Spielanleitung\" with a text of 1,000,000 bytes: median %.1f ms, "
      "fastest %.1f ms, slowest %.1f ms from click to text shown\n",
      millis.size(), median, millis.front(), millis.back());
  std::printf("goal: median under 200 ms -> %s\n", median < 200 ? "PASS" : "FAIL");
  return median < 200 ? 0 : 1;
}
