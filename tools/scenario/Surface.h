#pragma once

// Where a user's actions land: straight on the form's controls, or on a real window that
// mirrors them. The harness makes every check a scenario file relies on (the control
// exists, is shown, the window is open) before it hands an action over, so a surface only
// carries the action out, and reports with an Abort whatever a person would have met.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/Dialogs.h"
#include "controls/Menu.h"
#include "controls/Widgets.h"

namespace scenario {

class Harness;

// A key pressed in an open box, or its title bar's close ("close"), or the window's
// title bar used under the box ("minimise", "restore"), at `atMs` virtual milliseconds
// after the box appeared.
struct BoxPress {
  std::string key;
  std::int64_t atMs = 0;
};

// How the next box is answered: by a click on `answer` after `afterMs`, or, when
// `presses` holds any, by those presses, the last of which must close it with `answer`.
// With `byGame` nobody answers it: the game itself must close it with `answer`, exactly
// `afterMs` after it appeared when that is above 0, and `presses` are only the window's
// minimise and restore, which leave the box open.
struct QueuedAnswer {
  controls::Answer answer;
  std::int64_t afterMs = 0;
  std::vector<BoxPress> presses;
  bool byGame = false;
};

// What the clipboard holds for the next paste: data of no kind at all (as X gives when
// nobody holds the clipboard), a picture alone, a list of files alone (text/uri-list, no
// plain text), or plain text; or no data whatever, the platform's own cleared clipboard.
struct ClipboardData {
  enum class Kind { Cleared, Nothing, Image, Files, Text };
  Kind kind = Kind::Nothing;
  std::vector<std::string> files;
  std::string text;
};

// The ways a person pastes: the two keys, or the context menu's paste entry, which the
// person finds offered or greyed.
enum class PasteRoute { CtrlV, ShiftInsert, Menu, GreyedMenu };

class Surface {
 public:
  virtual ~Surface() = default;

  // The form exists and is about to run its start-up.
  virtual void attach(Harness& game) = 0;
  // The form has closed: the program ends.
  virtual void formClosed() {}
  // Runs an event handler (a timer's, the start-up) as the event loop does.
  virtual void dispatch(const std::function<void()>& handler) = 0;
  // Runs a timer's handler, which is no answer to anything the player did.
  virtual void dispatchTimer(const std::function<void()>& handler) { dispatch(handler); }

  virtual void clickMenu(controls::MenuItem& entry) = 0;
  // A button, a radio button, or a shape or a label at its centre.
  virtual void click(controls::Control& control) = 0;
  // A shape or a label, double-clicked at its centre: a click, then the second press.
  virtual void doubleClick(controls::Control& control) = 0;
  // A window of its own, closed by its title bar's button.
  virtual void closeWindow(controls::Window& window) = 0;
  virtual void select(controls::ComboBox& box, const std::string& item) = 0;
  virtual void type(controls::Edit& edit, const std::string& text) = 0;
  virtual void close() = 0;

  // Only a real window has a keyboard focus: a key, or text typed key by key, goes to
  // whatever has it; a paste goes into an edit box through the clipboard. KEY is a key's
  // name as scenario files write it (Tab, Backtab, space, Return, Enter, Up, Down, Left,
  // Right, Escape, F10, Alt).
  virtual void key(const std::string& key) = 0;
  virtual void keys(const std::string& text) = 0;
  // KEY held down through `repeats` of the keyboard's auto-repeat, then released.
  virtual void hold(const std::string& key, int repeats) = 0;
  // The mouse wheel turned over a control by `notches`, towards the player when positive.
  virtual void wheel(controls::Control& control, int notches) = 0;
  virtual void paste(controls::Edit& edit, const std::string& text) = 0;
  // Puts `data` on the clipboard; then pastes it into an edit box or the memo by `route`.
  virtual void setClipboard(const ClipboardData& data) = 0;
  virtual void pasteBy(controls::Control& box, PasteRoute route) = 0;
  // The control, or the open menu, that has the keyboard focus; "menubar" for the menu
  // bar itself, "nothing" when none.
  virtual std::string focus() = 0;
  // Fails unless KEY can be pressed in a box here (a key's name, or "close"), or the
  // window's title bar reached under it ("minimise", "restore").
  virtual void requireBoxKey(const std::string& key) = 0;

  // Only a real window has a title bar whose button maximises, minimises and restores it,
  // a client area that may be larger than the form, and controls a person sees or does not.
  virtual void maximise() = 0;
  virtual void minimise() = 0;
  virtual void restore() = 0;
  // The width and height of the client area below the menu bar.
  virtual std::pair<int, int> clientSize() = 0;
  // The text the window shows for a control a person sees at its centre now; an Abort
  // says why none is seen.
  virtual std::string seenText(const controls::Control& control) = 0;

  // A box is open that the queue answers as `how` says; returns the button the box
  // reports as pressed.
  virtual controls::Answer answerBox(const controls::Message& message, const QueuedAnswer& how) = 0;
  // The game closes the box on top itself, as its button `answer` would; answerBox then
  // returns what the box reports.
  virtual void gameClosesBox(controls::Answer answer) { static_cast<void>(answer); }

  // After every step: what a person sees agrees with the controls.
  virtual void verify() {}
  // The painted window shows every shape in its colour.
  virtual void verifyPainted() {}
};

}  // namespace scenario
