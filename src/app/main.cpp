// Gelassenix!!!: the game in a real window.

#include <QApplication>

#include "controls/Random.h"
#include "qt/Application.h"
#include "qt/Display.h"
#include "qt/GameWindow.h"
#include "qt/QtPlatform.h"
#include "shell/MainForm.h"

int main(int argc, char** argv) {
  // The players read German: a start without a display it can have ends in one line of
  // theirs and status 1, never in Qt's English and an abort.
  qtfront::guardDisplay(argc, argv);
  // Qt takes its own options (-platform, -style, ...) out of argv; the game reads no
  // command line of its own and ignores what is left.
  QApplication app(argc, argv);
  qtfront::displayOpened();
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
