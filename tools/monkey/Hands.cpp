#include "monkey/Hands.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace monkey {

const char* describe(Clipboard kind) {
  switch (kind) {
    case Clipboard::Cleared:
      return "cleared";
    case Clipboard::Nothing:
      return "data of no kind";
    case Clipboard::Image:
      return "a picture alone";
    case Clipboard::Files:
      return "a list of files alone";
    case Clipboard::Text:
      return "text";
    case Clipboard::LongText:
      return "a long text";
  }
  return "?";
}

namespace {

// Whether a box or a pop-up keeps the mouse from `window`: a modal box takes every click
// of the windows under it, a pop-up every click until it closes.
bool blocked(const QWidget& window) {
  if (const QWidget* popup = QApplication::activePopupWidget()) return popup != &window;
  const QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != &window;
}

}  // namespace

void Hands::moveTo(QWidget& window, QPoint at) {
  if (QWindow* handle = window.windowHandle()) QTest::mouseMove(handle, at);
}

void Hands::click(QWidget& window, QPoint at, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers, bool twice) {
  QWindow* handle = window.windowHandle();
  // Beside a window the click lands on the desktop.
  if (handle == nullptr || !QRect(QPoint(0, 0), handle->size()).contains(at)) return;
  if (!blocked(window) && window.windowType() != Qt::Popup &&
      QApplication::activeWindow() != &window) {
    QApplication::setActiveWindow(&window);
  }
  // The mouse comes from somewhere: a list follows it to the item under it, a menu to its
  // entry.
  moveTo(window, at);
  if (twice) {
    timedMoment_ = true;
    QTest::mouseDClick(handle, button, modifiers, at);
  } else {
    QTest::mouseClick(handle, button, modifiers, at);
  }
}

void Hands::drag(QWidget& window, QPoint from, QPoint to, Qt::MouseButton button) {
  QWindow* handle = window.windowHandle();
  const QRect inside(QPoint(0, 0), handle != nullptr ? handle->size() : QSize());
  if (!inside.contains(from) || !inside.contains(to)) return;
  moveTo(window, from);
  QTest::mousePress(handle, button, Qt::NoModifier, from);
  // The press may have closed the window it went to (a pop-up clicked beside itself).
  const QPointer<QWindow> still(handle);
  for (int step = 1; step <= 4 && still; ++step) {
    QTest::mouseMove(handle, from + (to - from) * step / 4);
  }
  if (still) QTest::mouseRelease(handle, button, Qt::NoModifier, to);
}

void Hands::wheel(QWidget& window, QPoint at, int notches) {
  if (blocked(window)) return;
  QWidget* hit = window.childAt(at);
  if (hit == nullptr) hit = &window;
  const QPointF local = hit->mapFrom(&window, at);
  const QPointF global = window.mapToGlobal(at);
  // One notch is 120 eighths of a degree; turned towards the person, the wheel scrolls down.
  QWheelEvent event(local, global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Spontaneous, as from the window system: Qt then gives the focus to a widget that
  // takes it by the wheel before the widget sees the turn.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(hit, &event);
}

void Hands::press(const Target& target, const Key& key) {
  if (QWidget* to = target())
    QTest::sendKeyEvent(QTest::Press, to, key.key, key.text, key.modifiers);
  if (QWidget* to = target()) {
    QTest::sendKeyEvent(QTest::Release, to, key.key, key.text, key.modifiers);
  }
}

void Hands::hold(const Target& target, const Key& key, int repeats) {
  // As X delivers a held key: its press, then for each repeat a release and a press that
  // share one time stamp and are not marked as repeated, then its release.
  const auto send = [&](QEvent::Type type) {
    QWidget* to = target();
    if (to == nullptr) return;
    QKeyEvent event(type, key.key, key.modifiers, key.text);
    event.setTimestamp(keyTime_);
    QApplication::sendEvent(to, &event);
  };
  keyTime_ += 1000;
  send(QEvent::KeyPress);
  keyTime_ += 660;
  for (int i = 0; i < repeats; ++i) {
    send(QEvent::KeyRelease);
    send(QEvent::KeyPress);
    keyTime_ += 40;
  }
  send(QEvent::KeyRelease);
}

void Hands::type(const Target& target, const QString& text) {
  for (char32_t point : text.toUcs4()) {
    const QString typed = QString::fromUcs4(&point, 1);
    const QChar upper = typed.at(0).toUpper();
    const auto key = upper.isLetterOrNumber() || upper.isSpace() || upper.isPunct()
                         ? static_cast<Qt::Key>(upper.unicode())
                         : Qt::Key_unknown;
    press(target, Key{key, Qt::NoModifier, typed, {}});
  }
}

void Hands::fill(Clipboard kind, const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (kind == Clipboard::Cleared) {
    clipboard->clear();
    return;
  }
  auto* held = new QMimeData;
  switch (kind) {
    case Clipboard::Image: {
      QImage picture(16, 16, QImage::Format_RGB32);
      picture.fill(Qt::red);
      held->setImageData(picture);
      break;
    }
    case Clipboard::Files:
      held->setUrls({QUrl::fromLocalFile("/home/anna/Bilder/Brett.png"),
                     QUrl::fromLocalFile("/home/anna/Notiz.txt")});
      break;
    case Clipboard::Text:
    case Clipboard::LongText:
      held->setText(text);
      break;
    default:
      break;
  }
  clipboard->setMimeData(held);
}

}  // namespace monkey
