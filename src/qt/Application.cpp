#include "qt/Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "qt/Painting.h"

namespace qtfront {

bool prepareApplication() {
  // No display name: Qt would append it to the window's caption. The application title
  // captions the error boxes, which the form shows itself.
  QApplication::setApplicationName("gelassenix");
  QApplication::setWindowIcon(QIcon(gameIcon(32)));
  QApplication::setFont(toQFont(controls::Font{}));
  static QTranslator german;
  return german.load(QLocale(QLocale::German), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
         QApplication::installTranslator(&german);
}

}  // namespace qtfront
