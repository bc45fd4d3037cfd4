// The yardstick for bench/startup.sh: the outward work of the game's start (translation,
// main window with its menus and client area, the two greeting boxes) with no game behind
// it, so that game/baseline isolates what the game itself adds to start-up.
#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  // Loading the catalogue is part of the cost being compared; a missing file only
  // leaves the buttons in English, which does not matter for a yardstick.
  QTranslator qtTranslator;
  if (qtTranslator.load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTranslator);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Gelassenix!!!"));

  QMenu* program = window.menuBar()->addMenu(QStringLiteral("Programm"));
  program->addAction(QStringLiteral("Neues Spiel"));
  QAction* quit = program->addAction(QStringLiteral("Beenden"));
  QObject::connect(quit, &QAction::triggered, &window, &QMainWindow::close);

  QMenu* hints = window.menuBar()->addMenu(QStringLiteral("Hinweise"));
  hints->addAction(QStringLiteral("Spielregeln"));
  hints->addAction(QStringLiteral("Bedienung"));

  QMenu* info = window.menuBar()->addMenu(QStringLiteral("Info"));
  info->addAction(QStringLiteral("Über Gelassenix!!!"));
  info->addAction(QStringLiteral("Version"));

  auto* client = new QWidget;
  client->setFixedSize(698, 560);
  window.setCentralWidget(client);
  window.show();

  // Queued so that the boxes open from the running event loop after the window is up,
  // as a greeting shown on the form's first appearance does.
  QTimer::singleShot(0, &window, [&window] {
    QMessageBox::information(&window, QStringLiteral("Herzlich Willkommen"),
                             QStringLiteral("Willkommen bei Gelassenix!!!\n\n"
                                            "Vier Farben, ein Würfel und viel Geduld."));
    QMessageBox::information(&window, QStringLiteral("Beginn"),
                             QStringLiteral("Wählen Sie unter „Programm“ die Anzahl "
                                            "der Spieler und beginnen Sie."));
  });

  return QApplication::exec();
}
