#include "qt/AwayWatch.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

#include "qt/GameWindow.h"

namespace qtfront {

AwayWatch::AwayWatch(GameWindow& window, controls::Form& form)
    : QObject(&window), window_(window), form_(form) {
  // Menus are windows of their own, and an edit box makes its menu anew each time: the
  // application sees them all come and go.
  qApp->installEventFilter(this);
}

bool AwayWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowStateChange && watched == &window_) {
    update();
  } else if (type == QEvent::Show || type == QEvent::Hide) {
    const auto* menu = qobject_cast<const QMenu*>(watched);
    if (menu != nullptr && menu->parentWidget() != nullptr &&
        menu->parentWidget()->window() == &window_) {
      if (type == QEvent::Show) {
        openMenus_.insert(menu);
      } else {
        openMenus_.erase(menu);
      }
      update();
    }
  }
  return false;
}

void AwayWatch::update() {
  const bool away = !openMenus_.empty() || (window_.windowState() & Qt::WindowMinimized) != 0;
  if (away == form_.away()) return;
  if (away) {
    form_.setAway(true);
  } else {
    // What waited for the people's window may go on now, as after any other event.
    window_.run([this] { form_.setAway(false); });
  }
}

}  // namespace qtfront
