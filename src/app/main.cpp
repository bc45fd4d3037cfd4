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

bool displayAvailable() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
  if (!displayAvailable()) {
    // The players read German; this is the one line they see without a window.
    std::fputs(
        "gelassenix: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt); "
        "bitte das Spiel in einer Desktop-Sitzung starten.\n",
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
  if (mainForm.form().closed()) return 0;
  return QApplication::exec();
}
