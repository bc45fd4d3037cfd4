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

class Shape : public Control {
 public:
  Shape(std::string name, Container* parent, Rect bounds, ShapeType type)
      : Control(Kind::Shape, std::move(name), parent, bounds), type_(type) {}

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

class Label : public Control {
 public:
  Label(std::string name, Container* parent, Rect bounds, std::string text, Font font,
        Color textColor = colors::windowText)
      : Control(Kind::Label, std::move(name), parent, bounds),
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
  void activate() override {
    if (onClick_) onClick_();
  }

 private:
  std::string caption_;
  Font font_;
  Handler onClick_;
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

 private:
  std::string caption_;
};

// An editable, wrapping text area. Its lines are the game's; what a user types is the
// front end's business and never read back.
class Memo : public Control {
 public:
  Memo(std::string name, Container* parent, Rect bounds)
      : Control(Kind::Memo, std::move(name), parent, bounds) {}
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines joined by line breaks, as the box shows them.
  std::string text() const;
  std::optional<std::string> displayedText() const override { return text(); }
  void setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    ++revision_;
  }
  // Changes with every setLines, so a front end knows when to reload its text.
  unsigned revision() const { return revision_; }
  // What a person typed into the box, as the box now shows it, lines split at line breaks.
  // The box shows it already, so the revision stays.
  void typed(const std::string& text);

 private:
  std::vector<std::string> lines_{""};
  unsigned revision_ = 0;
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
