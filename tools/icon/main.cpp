// gelassenix-icon FILE.png SIZE: writes the window icon as a PNG for the desktop's icon
// theme, so that the menu shows the very picture the window carries.

#include <QGuiApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "qt/Painting.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: gelassenix-icon FILE.png SIZE\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0) {
    std::fprintf(stderr, "gelassenix-icon: bad size \"%s\"\n", argv[2]);
    return 2;
  }
  // It runs during the build, where there may be no display, and no desktop session
  // either: Qt would then make its runtime folder in /tmp and leave it there.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  QGuiApplication app(argc, argv);
  if (!qtfront::gameIcon(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "gelassenix-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
