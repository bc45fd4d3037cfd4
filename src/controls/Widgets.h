#pragma once

// The concrete controls of a form. They hold state only; the front end mirrors them on
// screen and the game reads and writes them as part of its record.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/Control.h"

namespace controls {

using Handler = std::function<void()>;

enum class ShapeType { Circle, RoundSquare };
enum class BrushStyle { Solid, Clear };

// A shape or a label, painted by its container. A click of the mouse at its place runs
// what the game gives it to run, and so does a double click; nothing when it has nothing.
class Painted : public Control {
 public:
  using Control::Control;
  void setOnClick(Handler h) { onClick_ = std::move(h); }
  void setOnDoubleClick(Handler h) { onDoubleClick_ = std::move(h); }
  bool activatable() const override { return true; }
  void activate() override {
    if (onClick_) onClick_();
  }
  bool takesDoubleClick() const override { return true; }
  void doubleActivate() override {
    if (onDoubleClick_) onDoubleClick_();
  }

 private:
  Handler onClick_;
  Handler onDoubleClick_;
};

class Shape : public Painted {
 public:
  Shape(std::string name, Container* parent, Rect bounds, ShapeType type)
      : Painted(Kind::Shape, std::move(name), parent, bounds), type_(type) {}

  ShapeType type() const { return type_; }
  Color brushColor() const { return brushColor_; }
  BrushStyle brushStyle() const { return brushStyle_; }
  // A colour makes the brush solid again.
  void setBrushColor(Color c) {
    brushColor_ = c;
    brushStyle_ = BrushStyle::Solid;
  }
  // The clear style also resets the colour to white, so a cleared field reads as empty.
  void setBrushStyle(BrushStyle style) {
    brushStyle_ = style;
    if (style == BrushStyle::Clear) brushColor_ = colors::white;
  }

 private:
  ShapeType type_;
  Color brushColor_ = colors::white;
  BrushStyle brushStyle_ = BrushStyle::Solid;
};

class Label : public Painted {
 public:
  Label(std::string name, Container* parent, Rect bounds, std::string text, Font font,
        Color textColor = colors::windowText)
      : Painted(Kind::Label, std::move(name), parent, bounds),
        text_(std::move(text)),
        font_(font),
        textColor_(textColor) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::optional<std::string> displayedText() const override { return text_; }
  const Font& font() const { return font_; }
  Color textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }

 private:
  std::string text_;
  Font font_;
  Color textColor_;
};

// A picture the front end knows how to draw, named by a key such as "die-3".
class Image : public Control {
 public:
  Image(std::string name, Container* parent, Rect bounds, std::string picture)
      : Control(Kind::Image, std::move(name), parent, bounds), picture_(std::move(picture)) {}
  const std::string& picture() const { return picture_; }

 private:
  std::string picture_;
};

class Button : public Control {
 public:
  Button(std::string name, Container* parent, Rect bounds, std::string caption, Font font = {})
      : Control(Kind::Button, std::move(name), parent, bounds),
        caption_(std::move(caption)),
        font_(font) {}

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  std::optional<std::string> displayedText() const override { return caption_; }
  const Font& font() const { return font_; }
  void setOnClick(Handler h) { onClick_ = std::move(h); }
  bool activatable() const override { return true; }
  // A disabled button shows greyed and takes no click, the computer's neither.
  void activate() override {
    if (enabled_ && onClick_) onClick_();
  }
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  std::string caption_;
  Font font_;
  Handler onClick_;
  bool enabled_ = true;
};

// Radio buttons group by parent: selecting one deselects its siblings.
class RadioButton : public Control {
 public:
  RadioButton(std::string name, Container* parent, Rect bounds, std::string caption)
      : Control(Kind::RadioButton, std::move(name), parent, bounds), caption_(std::move(caption)) {}

  const std::string& caption() const { return caption_; }
  std::optional<std::string> displayedText() const override { return caption_; }
  bool checked() const { return checked_; }
  std::optional<bool> checkMark() const override { return checked_; }
  void setChecked(bool checked);
  void setOnClick(Handler h) { onClick_ = std::move(h); }
  bool activatable() const override { return true; }
  // What a user's click does: select, then run the click handler.
  void activate() override {
    setChecked(true);
    if (onClick_) onClick_();
  }

 private:
  std::string caption_;
  bool checked_ = false;
  Handler onClick_;
};

class CheckBox : public Control {
 public:
  CheckBox(std::string name, Container* parent, Rect bounds)
      : Control(Kind::CheckBox, std::move(name), parent, bounds) {}
  bool checked() const { return checked_; }
  std::optional<bool> checkMark() const override { return checked_; }
  void setChecked(bool checked) { checked_ = checked; }

 private:
  bool checked_ = false;
};

class Edit : public Control {
 public:
  Edit(std::string name, Container* parent, Rect bounds, std::string text, bool readOnly = false)
      : Control(Kind::Edit, std::move(name), parent, bounds),
        text_(std::move(text)),
        readOnly_(readOnly) {}
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::optional<std::string> displayedText() const override { return text_; }
  bool readOnly() const { return readOnly_; }

 private:
  std::string text_;
  bool readOnly_;
};

// A pick list: the user chooses one of its items; nothing can be typed into it.
class ComboBox : public Control {
 public:
  ComboBox(std::string name, Container* parent, Rect bounds, std::string text,
           std::vector<std::string> items)
      : Control(Kind::ComboBox, std::move(name), parent, bounds),
        text_(std::move(text)),
        items_(std::move(items)) {}

  const std::string& text() const { return text_; }
  std::optional<std::string> displayedText() const override { return text_; }
  const std::vector<std::string>& items() const { return items_; }
  int itemIndex() const { return itemIndex_; }
  void setOnChange(Handler h) { onChange_ = std::move(h); }
  // What a user's choice does: select the item, show its text, run the change handler.
  // Returns false when there is no such item.
  bool choose(const std::string& item);

 private:
  std::string text_;
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  Handler onChange_;
};

class GroupBox : public Container {
 public:
  GroupBox(std::string name, Container* parent, Rect bounds, std::string caption)
      : Container(Kind::GroupBox, std::move(name), parent, bounds), caption_(std::move(caption)) {}
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  std::optional<std::string> displayedText() const override { return caption_; }
  // A box that stands out from the others: its frame drawn in this colour, its caption
  // in bold. None: the plain etched frame.
  const std::optional<Color>& highlight() const { return highlight_; }
  void setHighlight(std::optional<Color> colour) { highlight_ = colour; }

 private:
  std::string caption_;
  std::optional<Color> highlight_;
};

// A wrapping text area. Its lines are the game's; what a user types into an editable one is
// the front end's business and never read back. A panel memo is editable and has no scroll
// bars. A reading memo is read-only, scrolls, and shows a new text from its start; a log is
// a reading memo that keeps its newest line, the last, in sight.
class Memo : public Control {
 public:
  enum class Style { Panel, Reading, Log };
  Memo(std::string name, Container* parent, Rect bounds, Style style = Style::Panel)
      : Control(Kind::Memo, std::move(name), parent, bounds), style_(style) {}
  Style style() const { return style_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines joined by line breaks, as the box shows them.
  std::string text() const;
  std::optional<std::string> displayedText() const override { return text(); }
  void setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    ++revision_;
  }
  // A line after the last; the text before it stays as it is, so a front end adds only the
  // new line.
  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  // Changes with every setLines, so a front end knows when to reload its text.
  unsigned revision() const { return revision_; }
  // What a person typed into the box, as the box now shows it, lines split at line breaks.
  // The box shows it already, so the revision stays.
  void typed(const std::string& text);

 private:
  Style style_;
  std::vector<std::string> lines_{""};
  unsigned revision_ = 0;
};

// How a ring is drawn: a band just outside the place's edge, dashes a little further out,
// or the dashes of a preview on a light band just outside the edge, or dashes that fill
// the gaps between a preview's.
enum class RingLook { Band, Dashes, Preview, BetweenPreview };

// A mark around a place of the board: a track field, a target field or a home place. It is
// drawn above everything else of the form, the colour boxes too, and takes no click: a
// click goes to what lies under it. Its box is the box of the place it marks, in the form's
// client area, and its outline that place's.
class Ring : public Control {
 public:
  Ring(std::string name, Container* parent, RingLook look)
      : Control(Kind::Ring, std::move(name), parent, Rect{}), look_(look) {
    hide();
  }
  RingLook look() const { return look_; }
  Color color() const { return color_; }
  ShapeType type() const { return type_; }
  // Marks `place` (a shape) in `colour`; the ring stays hidden or shown as it was.
  void mark(const Shape& place, Color colour) {
    moveTo(place.boundsInForm());
    type_ = place.type();
    color_ = colour;
  }

 private:
  RingLook look_;
  Color color_ = colors::black;
  ShapeType type_ = ShapeType::Circle;
};

// A window of its own beside the main window, which a person moves, resizes and closes;
// not modal. Its controls fill it. Its box gives only the size it first opens at.
class Window : public Container {
 public:
  Window(std::string name, Container* parent, Rect bounds, std::string caption)
      : Container(Kind::Window, std::move(name), parent, bounds), caption_(std::move(caption)) {
    hide();
  }
  const std::string& caption() const { return caption_; }
  std::optional<std::string> displayedText() const override { return caption_; }
  // Opens the window, or brings it to the front when it is open: `raised` counts each
  // such request, so that a front end raises it once for each.
  void open() {
    show();
    ++raised_;
  }
  unsigned raised() const { return raised_; }
  // What its title bar's close, or Escape in it, does.
  void close() { hide(); }

 private:
  std::string caption_;
  unsigned raised_ = 0;
};

class Panel : public Control {
 public:
  Panel(std::string name, Container* parent, Rect bounds, Color color)
      : Control(Kind::Panel, std::move(name), parent, bounds), color_(color) {}
  Color color() const { return color_; }

 private:
  Color color_;
};

}  // namespace controls
