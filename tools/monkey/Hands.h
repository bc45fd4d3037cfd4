#pragma once

// A person's hands on the windows of the program: the mouse pressed, double-clicked,
// dragged or turned at a point of any window, keys pressed, held or typed into whatever
// takes them, and the clipboard filled as other programs fill it. They know no game and
// no control: where to point and what to press is chosen by whoever moves them.

#include <QPoint>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class QWidget;

namespace monkey {

// A key as a person presses it: the key, the modifiers held with it, and the text it
// types (empty for a key that types nothing).
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  std::string name;
};

// What the clipboard holds, as the other programs of a desktop leave it: nothing whatever,
// data of no kind (nobody holds it), a picture alone, a list of files alone, text of a
// name's length or text of many kilobytes.
enum class Clipboard { Cleared, Nothing, Image, Files, Text, LongText };
const char* describe(Clipboard kind);

class Hands {
 public:
  // Points are in the coordinates of `window`, a window of its own (the game's, a box, a
  // pop-up). A click into a window that no box blocks makes it the active one, as window
  // managers do; the offscreen screen has no window manager to do it.
  void click(QWidget& window, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
             bool twice);
  void drag(QWidget& window, QPoint from, QPoint to, Qt::MouseButton button);
  void wheel(QWidget& window, QPoint at, int notches);
  // Each key event goes where the keys go at its moment (`target`, nothing when they go
  // nowhere): a press that opens a box sends its release, and the next key, to the box.
  using Target = std::function<QWidget*()>;
  void press(const Target& target, const Key& key);
  // Held down through `repeats` of the keyboard's auto-repeat, as X delivers it.
  void hold(const Target& target, const Key& key, int repeats);
  void type(const Target& target, const QString& text);
  // `text` is what a text kind holds.
  void fill(Clipboard kind, const QString& text);

  // Whether the hands have started one of the moments Qt measures on the wall clock since
  // the last call: a double click (a third click soon after it makes a triple click).
  bool takeTimedMoment() { return std::exchange(timedMoment_, false); }

 private:
  void moveTo(QWidget& window, QPoint at);
  // The time stamp of the last key held down, in milliseconds.
  std::uint64_t keyTime_ = 0;
  bool timedMoment_ = false;
};

}  // namespace monkey
