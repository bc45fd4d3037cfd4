// Time from a click on a turn button in the real front end (offscreen) to the window
// painted anew: the handler, the mirror of every control and the repaint. Prints the
// median and the 90th percentile over many clicks of random games.
//   QT_QPA_PLATFORM=offscreen gelassenix-bench-window [CLICKS]

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchPlatform.h"
#include "controls/VirtualClock.h"
#include "qt/Application.h"
#include "qt/GameWindow.h"
#include "selfplay/Autoplay.h"
#include "shell/MainForm.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qtfront::prepareApplication();
  const long target = argc > 1 ? std::atol(argv[1]) : 3000;
  bench::FastRandom random(4242);
  bench::AnswerOk dialogs;
  std::vector<double> micros;
  std::vector<double> buttonMicros;  // the turn buttons alone, which change the board
  while (static_cast<long>(micros.size()) < target) {
    controls::VirtualClock clock;
    shell::MainForm form(controls::Platform{dialogs, clock, random});
    qtfront::GameWindow window(form.form());
    clock.setFire([&window](controls::Timer& t) { window.run([&t] { t.fire(); }); });
    form.form().setOnClose([&clock] { clock.halt(); });
    window.run([&form] { form.FormCreate(); });
    window.run([&form, &random] {
      autoplay::DirectUser user(form.form());
      autoplay::setUp(form, user, random.engine(), 4);
    });
    QApplication::processEvents();
    bool widgetFound = true;
    const bool clickedToTheEnd = autoplay::playRandomly(
        autoplay::turnControls(form), random.engine(),
        [&] { return !form.form().closed() && static_cast<long>(micros.size()) < target; },
        [&](controls::Control& c) {
          auto* widget = window.findChild<QAbstractButton*>(QString::fromStdString(c.name()));
          widgetFound = widget != nullptr;
          if (!widgetFound) return false;
          const auto t0 = std::chrono::steady_clock::now();
          widget->click();
          QApplication::processEvents();  // the paint the click asked for
          micros.push_back(
              std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                  .count());
          if (c.kind() == controls::Kind::Button) buttonMicros.push_back(micros.back());
          clock.advance(1000);
          QApplication::processEvents();
          return true;
        });
    if (!clickedToTheEnd || !widgetFound) return 1;
  }
  auto report = [](std::vector<double>& v, const char* what) {
    std::sort(v.begin(), v.end());
    std::printf("%zu %s: median %.0f us, 90th percentile %.0f us from click to window painted\n",
                v.size(), what, v[v.size() / 2], v[v.size() * 9 / 10]);
    return v[v.size() / 2];
  };
  const double median = report(micros, "clicks of turn and radio buttons");
  report(buttonMicros, "clicks of turn buttons alone");
  std::printf("goal: median under 2000 us -> %s\n", median < 2000 ? "PASS" : "FAIL");
  return 0;
}
