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
  // Closes the box shown last that is still open as its button `answer` would: its show()
  // returns `answer` once the event loop it holds has ended. Called only from a timer's
  // handler while that box is open and offers `answer`; dialogs whose show() answers at
  // once never have a box open then, and keep this default.
  virtual void closeTop(Answer answer) { static_cast<void>(answer); }
};

bool offers(Buttons buttons, Answer answer);

}  // namespace controls
