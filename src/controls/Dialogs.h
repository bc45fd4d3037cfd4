#pragma once

#include <string>

namespace controls {

enum class Icon { Information, Warning, Question, Stop };
enum class Buttons { Ok, OkCancel, RetryCancel, YesNo };
enum class Answer { Ok, Cancel, Retry, Yes, No };

struct Message {
  std::string caption;
  std::string text;
  Icon icon = Icon::Information;
  Buttons buttons = Buttons::Ok;
};

// Modal message boxes. show() returns only when the box is closed; until then the
// event loop goes on and timers keep firing.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer show(const Message& message) = 0;
};

bool offers(Buttons buttons, Answer answer);

}  // namespace controls
