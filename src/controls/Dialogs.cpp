/*
 * Pairs each button set with the answers its box can return, so that answerMessage() can refuse an
 * answer the box has no button for.
 */
#include "controls/Dialogs.h"

namespace controls {

bool offers(Buttons buttons, Answer answer) {
  switch (buttons) {
    case Buttons::Ok:
      return answer == Answer::Ok;
    case Buttons::OkCancel:
      return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::RetryCancel:
      return answer == Answer::Retry || answer == Answer::Cancel;
    case Buttons::YesNo:
      return answer == Answer::Yes || answer == Answer::No;
  }
  return false;
}

}  // namespace controls
