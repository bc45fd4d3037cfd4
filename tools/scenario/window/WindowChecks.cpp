// The window surface's checker, independent of the front end: after every step it reads
// each windowed control's widget by itself (shown or hidden, rectangle, text, check
// state, item, caption; the menu's ticks) and finds at each shown control's centre the
// control the form's stacking puts on top. It never calls a widget mirror, so it checks
// that code instead of repeating it.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>

#include "scenario/window/WindowSurface.h"
#include "scenario/window/WindowSurfaceShared.h"

namespace scenario {

using namespace windowed;

namespace {

// What the widget shows against what the control holds; empty when they agree.
std::string disagreement(const Control& c, QWidget& widget) {
  const auto differs = [&c](const char* what, const std::string& form, const std::string& shown) {
    return c.name() + ": " + what + " " + form + " on the form, " + shown + " in the window";
  };
  // A window of its own stands where the person put it, and what fills it takes its size.
  const controls::Container* parent = c.parent();
  if (parent == nullptr) {
    const std::string& caption = static_cast<const controls::Window&>(c).caption();
    if (widget.windowTitle() != q(caption)) {
      return differs("caption", quoted(caption), quoted(widget.windowTitle()));
    }
    if (!widget.isWindow()) return c.name() + ": no window of its own in the window";
    return {};
  }
  const QRect rect =
      parent->kind() == Kind::Window ? widget.parentWidget()->rect() : toQRect(c.bounds());
  if (widget.geometry() != rect) {
    return differs("at", describe(rect), describe(widget.geometry()));
  }
  switch (c.kind()) {
    case Kind::Button: {
      const auto& button = static_cast<const controls::Button&>(c);
      const std::string& caption = button.caption();
      const QString shown = static_cast<QPushButton&>(widget).text();
      if (shown != q(caption)) return differs("text", quoted(caption), quoted(shown));
      if (widget.isEnabled() != button.enabled()) {
        return differs("enabled", button.enabled() ? "yes" : "no",
                       widget.isEnabled() ? "yes" : "no");
      }
      break;
    }
    case Kind::RadioButton: {
      const auto& radio = static_cast<const controls::RadioButton&>(c);
      const auto& w = static_cast<QRadioButton&>(widget);
      if (w.text() != q(radio.caption())) {
        return differs("text", quoted(radio.caption()), quoted(w.text()));
      }
      if (w.isChecked() != radio.checked()) {
        return differs("checked", radio.checked() ? "yes" : "no", w.isChecked() ? "yes" : "no");
      }
      break;
    }
    case Kind::CheckBox: {
      const bool checked = static_cast<const controls::CheckBox&>(c).checked();
      const bool shown = static_cast<QCheckBox&>(widget).isChecked();
      if (checked != shown) return differs("checked", checked ? "yes" : "no", shown ? "yes" : "no");
      break;
    }
    case Kind::Edit: {
      const std::string& text = static_cast<const controls::Edit&>(c).text();
      const QString shown = static_cast<QLineEdit&>(widget).text();
      if (shown != q(text)) return differs("text", quoted(text), quoted(shown));
      break;
    }
    case Kind::ComboBox: {
      const auto& box = static_cast<const controls::ComboBox&>(c);
      const auto& w = static_cast<QComboBox&>(widget);
      if (w.currentIndex() != box.itemIndex()) {
        return differs("item", std::to_string(box.itemIndex()), std::to_string(w.currentIndex()));
      }
      const QString shown = w.currentIndex() < 0 ? w.placeholderText() : w.currentText();
      if (shown != q(box.text())) return differs("text", quoted(box.text()), quoted(shown));
      break;
    }
    case Kind::GroupBox: {
      const auto& box = static_cast<const controls::GroupBox&>(c);
      const std::string& caption = box.caption();
      const QString shown = static_cast<QGroupBox&>(widget).title();
      if (shown != q(caption)) return differs("caption", quoted(caption), quoted(shown));
      // The frame of the box whose turn it is is read in the painted window.
      const bool bold = box.highlight().has_value();
      if (widget.font().bold() != bold) {
        return differs("caption in bold", bold ? "yes" : "no", widget.font().bold() ? "yes" : "no");
      }
      break;
    }
    case Kind::Memo: {
      const auto& memo = static_cast<const controls::Memo&>(c);
      const std::string text = memo.text();
      const auto& edit = static_cast<QPlainTextEdit&>(widget);
      QString shown = edit.document()->toRawText();
      shown.replace(QChar::ParagraphSeparator, '\n');
      if (shown != q(text)) return differs("text", quoted(text), quoted(shown));
      // Only the written game's panel takes typing; a text of its own window is read and
      // scrolled.
      const bool reading = memo.style() != controls::Memo::Style::Panel;
      if (edit.isReadOnly() != reading) {
        return differs("read-only", reading ? "yes" : "no", edit.isReadOnly() ? "yes" : "no");
      }
      const bool scrolls = edit.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
      if (scrolls != reading) {
        return differs("scroll bar", reading ? "yes" : "no", scrolls ? "yes" : "no");
      }
      break;
    }
    default:
      break;
  }
  return {};
}

}  // namespace

// The control a person would hit at `at` (relative to `container`), as the form stacks
// them: windowed controls above the graphic ones, the one created later on top.
const Control* WindowSurface::stackedTopAt(const controls::Container& container, QPoint at) const {
  // Walking backwards meets the topmost control first, which holds as long as the list is in
  // creation order. A container without an entry makes at() throw.
  const auto& windowed = windowedChildren_.at(&container);
  for (auto it = windowed.rbegin(); it != windowed.rend(); ++it) {
    const Control& c = **it;
    if (!c.visible()) continue;
    const QRect box = toQRect(c.bounds());
    if (!box.contains(at)) continue;
    if (c.kind() == Kind::GroupBox) {
      // The point is shifted into the group box's own coordinates: with the box at (10, 20), the
      // point (15, 50) becomes (5, 30). If no child lies there, the recursive call returns the
      // group box itself.
      return stackedTopAt(static_cast<const controls::Container&>(c), at - box.topLeft());
    }
    return &c;
  }
  // No windowed control covers the point. Graphic controls are not told apart here, so they count
  // as their container.
  return &container;
}

const Control* WindowSurface::paintedTopAt(const controls::Container& container, QPoint at) {
  const auto& children = container.children();
  const auto here = [at](const Control& c) {
    return c.visible() && !c.isWindowed() && c.kind() != Kind::Ring &&
           toQRect(c.bounds()).contains(at);
  };
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->kind() == Kind::Label && here(**it)) return *it;
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->kind() != Kind::Label && here(**it)) return *it;
  }
  return &container;
}

// A window that the game opens, or brings to the front, asks to be the active one, and a
// window manager makes it so; the offscreen screen has none to do it.
void WindowSurface::activateOpenedWindows() {
  for (const auto& owned : game_->form().controls()) {
    if (owned->kind() != Kind::Window || !owned->isShown()) continue;
    const auto& window = static_cast<const controls::Window&>(*owned);
    unsigned& seen = windowsRaised_[&window];
    if (window.raised() == seen) continue;
    seen = window.raised();
    if (QWidget* widget = window_->widgetOf(window)) QApplication::setActiveWindow(widget);
  }
}

// Climbs from a widget to the nearest ancestor that bears a control's name, because a hit may land
// on an inner part such as a text box's viewport. Reaching the client area means the form itself;
// running out of parents gives null.
const Control* WindowSurface::ownerOf(const QWidget* widget) const {
  const controls::Form& form = game_->form();
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == window_->clientArea()) return &form;
    if (const Control* c = form.find(w->objectName().toStdString())) return c;
  }
  return nullptr;
}

void WindowSurface::verifyNewestLine(const Control& c, const QWidget& widget) {
  if (c.kind() != Kind::Memo) return;
  const auto& memo = static_cast<const controls::Memo&>(c);
  if (memo.style() != controls::Memo::Style::Log) return;
  std::size_t& checked = logLines_[&memo];
  const bool grown = memo.lines().size() != checked;
  checked = memo.lines().size();
  const QScrollBar* bar = static_cast<const QPlainTextEdit&>(widget).verticalScrollBar();
  if (grown && bar->value() != bar->maximum()) {
    throw Abort{c.name() + ": its newest line is out of sight in the window"};
  }
}

void WindowSurface::verify() {
  raiseParked();
  activateOpenedWindows();
  const controls::Form& form = game_->form();
  if (form.closed() || !form.windowShown()) return;
  std::vector<const Control*> shown;
  for (const auto& owned : form.controls()) {
    const Control& c = *owned;
    if (!c.isWindowed()) continue;
    QWidget* widget = window_->widgetOf(c);
    const bool onForm = c.isShown();
    const bool onScreen = widget != nullptr && widget->isVisible();
    if (onForm != onScreen) {
      throw Abort{c.name() + ": " + (onForm ? "shown" : "hidden") + " on the form, " +
                  (onScreen            ? "shown"
                   : widget == nullptr ? "without a widget"
                                       : "hidden") +
                  " in the window"};
    }
    if (!onForm) continue;
    if (std::string problem = disagreement(c, *widget); !problem.empty()) throw Abort{problem};
    verifyNewestLine(c, *widget);
    shown.push_back(&c);
  }
  for (const auto& menu : form.menu()) {
    for (const auto& entry : menu->entries()) {
      const QMenu* qmenu = window_->findChild<QMenu*>(q(menu->name()));
      const QAction* action =
          qmenu == nullptr ? nullptr : qmenu->findChild<QAction*>(q(entry->name()));
      if (action == nullptr) throw Abort{entry->name() + ": the window's menu has no such entry"};
      if (action->isVisible() != entry->visible()) {
        throw Abort{entry->name() + ": " + (entry->visible() ? "in" : "not in") +
                    " its menu on the form, " + (action->isVisible() ? "in" : "not in") +
                    " it in the window"};
      }
      if (!entry->checkable()) continue;
      if (!action->isCheckable()) {
        throw Abort{entry->name() + ": the window shows no tick for it"};
      }
      if (action->isChecked() != entry->checked()) {
        throw Abort{entry->name() + ": " + (entry->checked() ? "ticked" : "not ticked") +
                    " on the form, " + (action->isChecked() ? "ticked" : "not ticked") +
                    " in the window"};
      }
    }
  }
  QWidget* client = window_->clientArea();
  for (const Control* c : shown) {
    // A window of its own lies outside the client area, and so do its controls.
    const Control* top = c;
    while (top->parent() != nullptr) top = top->parent();
    if (top != &form) continue;
    const QPoint at = centreOf(*c);
    // What lies beyond the window's edge no person can reach.
    if (!client->rect().contains(at)) continue;
    const Control* expected = stackedTopAt(form, at);
    QWidget* hit = client->childAt(at);
    const Control* found = hit == nullptr ? &form : ownerOf(hit);
    if (found != expected) {
      throw Abort{"at " + describe(at) + " (the centre of " + c->name() + ") the form has " +
                  nameOf(expected) + " on top, the window " + nameOf(found)};
    }
  }
}

}  // namespace scenario
