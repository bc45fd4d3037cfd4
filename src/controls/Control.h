#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/Color.h"

namespace controls {

class Container;

enum class Kind {
  Form,
  Shape,
  Label,
  Image,
  Button,
  RadioButton,
  CheckBox,
  Edit,
  ComboBox,
  GroupBox,
  Memo,
  Panel,
  Ring,
  Window,
};

// Position and size in 96-dpi pixels, relative to the parent's client area.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The family is chosen by the front end; only size and style belong to the form.
struct Font {
  int height = 11;  // pixels at 96 dpi
  bool bold = false;
  bool underline = false;

  friend constexpr bool operator==(const Font&, const Font&) = default;
};

// A control is created once at start-up and lives until the program ends. Its
// parent outlives it, so the raw parent pointer never dangles.
class Control {
 public:
  Control(Kind kind, std::string name, Container* parent, Rect bounds);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Container* parent() const { return parent_; }
  const Rect& bounds() const { return bounds_; }
  // The same box in the form's client area, where a person sees it.
  Rect boundsInForm() const;

  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  // Shown on screen: this control and every parent of it are visible.
  bool isShown() const;
  // Windowed controls lie above the graphic ones their parent paints.
  bool isWindowed() const;

  // What every caller asks of a control, whatever its kind. A user can activate a button
  // or a radio button (a click, or a key that stands for one); activate() does what that
  // does, and nothing on a control that cannot be activated.
  virtual bool activatable() const { return false; }
  virtual void activate() {}
  // A control a user cannot activate now although it is shown: a greyed button.
  virtual bool enabled() const { return true; }
  // A shape or a label takes a double click of the mouse: the click it begins with is
  // activate(), the second press doubleActivate().
  virtual bool takesDoubleClick() const { return false; }
  virtual void doubleActivate() {}
  // The text the control holds for a person to read: a caption, a label's or a box's
  // text, a memo's lines. None for a control without text.
  virtual std::optional<std::string> displayedText() const { return std::nullopt; }
  // Whether its mark is set, for a control that has one.
  virtual std::optional<bool> checkMark() const { return std::nullopt; }

  // Whether the people's keys reach the control. Not for a control that somebody else
  // plays, the computer at a colour nobody took: it never takes the keyboard focus, and
  // no key presses it. The mouse still reaches it.
  bool takesKeys() const { return takesKeys_; }
  void setTakesKeys(bool takes) { takesKeys_ = takes; }
  // The letter key that activates the control while it is shown and takes keys, wherever
  // the focus is but in a text a person types; 0 for none.
  char accessKey() const { return accessKey_; }
  void setAccessKey(char letter) { accessKey_ = letter; }

 protected:
  // Only a mark that follows what it marks moves.
  void moveTo(Rect bounds) { bounds_ = bounds; }

 private:
  Kind kind_;
  std::string name_;
  Container* parent_;
  Rect bounds_;
  bool visible_ = true;
  bool takesKeys_ = true;
  char accessKey_ = 0;
};

// A control that holds others: the form's client area or a group box.
class Container : public Control {
 public:
  using Control::Control;
  // In creation order, which is also the painting order.
  const std::vector<Control*>& children() const { return children_; }
  void adopt(Control& child) { children_.push_back(&child); }

 private:
  std::vector<Control*> children_;
};

}  // namespace controls
