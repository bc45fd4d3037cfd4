#include "qt/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <chrono>

#include "qt/GameWindow.h"

namespace qtfront {

namespace {

QMessageBox::Icon toQIcon(controls::Icon icon) {
  switch (icon) {
    case controls::Icon::Information:
      return QMessageBox::Information;
    case controls::Icon::Warning:
      return QMessageBox::Warning;
    case controls::Icon::Question:
      return QMessageBox::Question;
    case controls::Icon::Stop:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

std::int64_t realTimeMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A box that opens unbidden (the win message, a second after the last move) finds the
// player's fingers on their way to a key meant for the board; such a key must not answer
// it unread. So for a moment after it is shown the box takes no key. The mouse has to be
// aimed at a button first and works at once.
class KeysWait : public QObject {
 public:
  KeysWait(const QMessageBox& box, std::function<std::int64_t()> nowMs)
      : box_(box), nowMs_(std::move(nowMs)), shownAt_(nowMs_()) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride) {
      return false;
    }
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &box_) {
      return false;
    }
    if (nowMs_() - shownAt_ >= QtDialogs::unbiddenKeyDelayMs) return false;
    // Claimed as the box's own, so that no shortcut takes it either.
    event->accept();
    return true;
  }

 private:
  const QMessageBox& box_;
  std::function<std::int64_t()> nowMs_;
  std::int64_t shownAt_;
};

}  // namespace

const std::array<BoxButton, 5> boxButtons{{
    {QMessageBox::Ok, controls::Answer::Ok, "OK"},
    {QMessageBox::Cancel, controls::Answer::Cancel, "Abbrechen"},
    {QMessageBox::Retry, controls::Answer::Retry, "Wiederholen"},
    {QMessageBox::Yes, controls::Answer::Yes, "Ja"},
    {QMessageBox::No, controls::Answer::No, "Nein"},
}};

controls::Answer QtDialogs::show(const controls::Message& message) {
  // A box shows the board as it is at this moment.
  if (window_ != nullptr) window_->refresh();
  QMessageBox box(toQIcon(message.icon), QString::fromStdString(message.caption),
                  QString::fromStdString(message.text), QMessageBox::NoButton, window_);
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  for (const BoxButton& choice : boxButtons) {
    if (!controls::offers(message.buttons, choice.answer)) continue;
    box.addButton(choice.button);
    if (labelButtons_) box.button(choice.button)->setText(choice.german);
    if (choice.answer == controls::Answer::Cancel || choice.answer == controls::Answer::No) {
      escape = choice.button;
    } else if (defaultButton == QMessageBox::NoButton) {
      defaultButton = choice.button;
    }
  }
  box.setEscapeButton(escape);
  // Return presses the box's first button: "OK", "Wiederholen" or "Ja".
  box.setDefaultButton(defaultButton);
  std::unique_ptr<KeysWait> keysWait;
  if (window_ != nullptr && window_->inTimer()) {
    keysWait = std::make_unique<KeysWait>(box, nowMs_ ? nowMs_ : realTimeMs);
  }
  if (onOpen_) QTimer::singleShot(0, &box, [this, &box] { onOpen_(box); });
  open_.push_back(&box);
  const int pressed = box.exec();
  open_.pop_back();
  for (const BoxButton& choice : boxButtons) {
    if (pressed == choice.button && controls::offers(message.buttons, choice.answer)) {
      return choice.answer;
    }
  }
  // Closed by the title bar: the answer a box's escape gives.
  for (const BoxButton& choice : boxButtons) {
    if (choice.button == escape) return choice.answer;
  }
  return controls::Answer::Ok;
}

void QtDialogs::closeTop(controls::Answer answer) {
  if (open_.empty()) return;
  QMessageBox& box = *open_.back();
  for (const BoxButton& choice : boxButtons) {
    if (choice.answer != answer) continue;
    if (QAbstractButton* button = box.button(choice.button)) button->click();
  }
}

void QtClock::timerChanged(controls::Timer& timer) {
  auto& qtimer = timers_[&timer];
  if (!qtimer) {
    qtimer = std::make_unique<QTimer>();
    qtimer->setSingleShot(true);
    QTimer* raw = qtimer.get();
    QObject::connect(raw, &QTimer::timeout, [this, raw, &timer] {
      if (!timer.enabled()) return;
      raw->start(timer.interval());
      if (window_ != nullptr) window_->runTimer([&timer] { timer.fire(); });
    });
  }
  if (timer.enabled()) {
    qtimer->start(timer.interval());
  } else {
    qtimer->stop();
  }
}

}  // namespace qtfront
