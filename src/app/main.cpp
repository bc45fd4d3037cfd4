// Gelassenix!!!: the game in a real window.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "controls/Random.h"
#include "qt/Application.h"
#include "qt/GameWindow.h"
#include "qt/QtPlatform.h"
#include "shell/MainForm.h"

namespace {

bool setAndNotEmpty(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Qt reads its options from the command line as "-option value" or "--option value".
bool qtOptionGiven(int argc, char** argv, std::string_view option) {
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg.starts_with('-') && arg.substr(1) == option) return true;
  }
  return false;
}

// A window can be shown: the desktop session names a display, or the command line
// names one (Qt's "-display" on X11), or a platform is named, in the environment or by
// Qt's "-platform", and then Qt answers for it. Qt counts an empty variable as none.
bool displayAvailable(int argc, char** argv) {
  return setAndNotEmpty("DISPLAY") || setAndNotEmpty("WAYLAND_DISPLAY") ||
         setAndNotEmpty("QT_QPA_PLATFORM") || qtOptionGiven(argc, argv, "platform") ||
         qtOptionGiven(argc, argv, "display");
}

}  // namespace

int main(int argc, char** argv) {
  if (!displayAvailable(argc, argv)) {
    // The players read German; this is the one line they see without a window.
    std::fputs(
        "gelassenix: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt); "
        "bitte das Spiel in einer Desktop-Sitzung starten.\n",
        stderr);
    return 1;
  }
  // Qt takes its own options (-platform, -style, ...) out of argv; the game reads no
  // command line of its own and ignores what is left.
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
