// Gelassenix!!!: the game in a real window.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "controls/Random.h"
#include "qt/Application.h"
#include "qt/GameWindow.h"
#include "qt/QtPlatform.h"
#include "shell/MainForm.h"

namespace {

// Only the presence of QT_QPA_PLATFORM counts, so even an empty value returns true. DISPLAY and
// WAYLAND_DISPLAY must hold text: DISPLAY="" with no Wayland name gives false.
bool displayAvailable() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before QApplication exists, because its constructor aborts the process when no platform
  // plugin can start.
  if (!displayAvailable()) {
    std::fputs("gelassenix: no graphical display found (DISPLAY is not set); start the game "
               "from a desktop session.\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  const bool translated = qtfront::prepareApplication();

  qtfront::QtDialogs dialogs;
  dialogs.setLabelButtons(!translated);
  qtfront::QtClock clock;
  controls::ClockSeededRandom random;
  shell::MainForm mainForm(controls::Platform{dialogs, clock, random});
  qtfront::GameWindow window(mainForm.form());
  dialogs.setWindow(&window);
  clock.setWindow(&window);
  mainForm.form().setOnClose([&window] {
    window.hide();
    QApplication::quit();
  });

  window.run([&mainForm] { mainForm.FormCreate(); });
  // QApplication::quit has no effect before exec runs. A form closed during FormCreate therefore
  // has to end the program here, or exec would wait behind a hidden window.
  if (mainForm.form().closed()) return 0;
  return QApplication::exec();
}
