#include "qt/QtPlatform.h"

#include <QAbstractButton>
#include <QMessageBox>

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
  if (onOpen_) QTimer::singleShot(0, &box, [this, &box] { onOpen_(box); });
  const int pressed = box.exec();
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

void QtClock::timerChanged(controls::Timer& timer) {
  auto& qtimer = timers_[&timer];
  if (!qtimer) {
    qtimer = std::make_unique<QTimer>();
    qtimer->setSingleShot(true);
    QTimer* raw = qtimer.get();
    QObject::connect(raw, &QTimer::timeout, [this, raw, &timer] {
      if (!timer.enabled()) return;
      raw->start(timer.interval());
      if (window_ != nullptr) window_->run([&timer] { timer.fire(); });
    });
  }
  if (timer.enabled()) {
    qtimer->start(timer.interval());
  } else {
    qtimer->stop();
  }
}

}  // namespace qtfront
