/*
 * Passes a roll along two timers: rollDie starts the first, showFace starts the second, and
 * hideFaces stops that one.
 */
#include "engine/Die.h"

#include <string>

namespace engine {

void Die::rollDie() {
  record_.dieValue = random_.draw(controls::Draw::Die, 6);
  controls_.showFace->start();
}

void Die::showFace() {
  controls_.number->setText(std::to_string(record_.dieValue));
  if (record_.dieValue >= 1 && record_.dieValue <= 6) {
    controls_.faces[static_cast<std::size_t>(record_.dieValue - 1)]->show();
    controls_.showFace->stop();
  }
  // If still running from an earlier roll, it keeps its old schedule, so this face may hide
  // sooner.
  controls_.hideFaces->start();
}

void Die::hideFaces() {
  for (controls::Image* face : controls_.faces) face->hide();
  controls_.hideFaces->stop();
}

}  // namespace engine
