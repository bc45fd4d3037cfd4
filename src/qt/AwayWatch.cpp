#include "qt/AwayWatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "qt/GameWindow.h"

namespace qtfront {

namespace {

// The window a pop-up belongs to: a submenu's is its menu's, and so on up to a window
// that is no pop-up; nullptr for a pop-up of no window.
const QWidget* ownerOf(const QWidget& popup) {
  const QWidget* parent = popup.parentWidget();
  while (parent != nullptr && parent->window()->windowType() == Qt::Popup) {
    parent = parent->window()->parentWidget();
  }
  return parent != nullptr ? parent->window() : nullptr;
}

}  // namespace

AwayWatch::AwayWatch(GameWindow& window, controls::Form& form)
    : QObject(&window), window_(window), form_(form) {
  // Pop-ups are windows of their own, and an edit box makes its menu anew each time: the
  // application sees them all come and go.
  qApp->installEventFilter(this);
}

bool AwayWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowStateChange && watched == &window_) {
    update();
  } else if (type == QEvent::Show || type == QEvent::Hide) {
    // A menu, an edit box's context menu and a colour box's open list alike take every
    // click while they are open.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget != nullptr && widget->windowType() == Qt::Popup && ownerOf(*widget) == &window_) {
      if (type == QEvent::Show) {
        openPopups_.insert(widget);
      } else {
        openPopups_.erase(widget);
      }
      update();
    }
  }
  return false;
}

void AwayWatch::update() {
  const bool away = !openPopups_.empty() || (window_.windowState() & Qt::WindowMinimized) != 0;
  if (away == form_.away()) return;
  if (away) {
    form_.setAway(true);
  } else {
    // What waited for the people's window may go on now, as after any other event.
    window_.run([this] { form_.setAway(false); });
  }
}

}  // namespace qtfront
