// Headless cost of one turn click: the handler with its repaint of the start fields and
// the debug mirror, on the real form. Prints clicks per second on one core.
//   gelassenix-bench-clicks [CLICKS]

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "DirectGame.h"

int main(int argc, char** argv) {
  const long target = argc > 1 ? std::atol(argv[1]) : 2'000'000;
  bench::FastRandom random(12345);
  bench::AnswerOk dialogs;
  long clicks = 0;
  long games = 0;
  std::chrono::nanoseconds inClicks{0};
  while (clicks < target) {
    bench::DirectGame game(dialogs, random);
    shell::MainForm& form = game.form;
    ++games;
    const bool clickedToTheEnd = autoplay::playRandomly(
        autoplay::turnControls(form), random.engine(),
        [&] { return !form.form().closed() && clicks < target; },
        [&](controls::Control& c) {
          const auto t0 = std::chrono::steady_clock::now();
          c.activate();
          inClicks += std::chrono::steady_clock::now() - t0;
          ++clicks;
          // Let the die picture and the win checks run between clicks.
          if (clicks % 4 == 0) game.clock.advance(1000);
          return true;
        });
    if (!clickedToTheEnd) {
      std::fprintf(stderr, "no control to click after %ld clicks\n", clicks);
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(inClicks).count();
  const double perSecond = static_cast<double>(clicks) / seconds;
  std::printf("%ld clicks in %ld games, %.3f s in clicks: %.0f clicks/s, %.0f ns per click\n",
              clicks, games, seconds, perSecond, 1e9 / perSecond);
  std::printf("goal: at least 1000000 clicks/s -> %s\n", perSecond >= 1e6 ? "PASS" : "FAIL");
  return 0;
}
