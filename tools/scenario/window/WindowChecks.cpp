// The window surface's checker, independent of the front end: after every step it reads
// each windowed control's widget by itself (shown or hidden, rectangle, text, check
// state, item, caption; the menu's ticks) and finds at each shown control's centre the
// control the form's stacking puts on top. It never calls a widget mirror, so it checks
// that code instead of repeating it.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
  const QRect rect = toQRect(c.bounds());
  // The rectangle is compared first, relative to the parent on both sides. Only the first
  // difference is reported, so a misplaced control hides a wrong text until it is back in place.
  if (widget.geometry() != rect) {
    return differs("at", describe(rect), describe(widget.geometry()));
  }
  // The casts below are unchecked: they rely on each kind being mirrored by the widget class named
  // in its case. A new kind needs a case of its own here, or nothing but its rectangle is
  // compared.
  switch (c.kind()) {
    case Kind::Button: {
      const std::string& caption = static_cast<const controls::Button&>(c).caption();
      const QString shown = static_cast<QPushButton&>(widget).text();
      if (shown != q(caption)) return differs("text", quoted(caption), quoted(shown));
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
      // With no item chosen the index is -1 and the box shows its placeholder, so that is what has
      // to equal the control's text.
      const QString shown = w.currentIndex() < 0 ? w.placeholderText() : w.currentText();
      if (shown != q(box.text())) return differs("text", quoted(box.text()), quoted(shown));
      break;
    }
    case Kind::GroupBox: {
      const std::string& caption = static_cast<const controls::GroupBox&>(c).caption();
      const QString shown = static_cast<QGroupBox&>(widget).title();
      if (shown != q(caption)) return differs("caption", quoted(caption), quoted(shown));
      break;
    }
    case Kind::Memo: {
      const std::string text = static_cast<const controls::Memo&>(c).text();
      // The raw text keeps characters such as no-break spaces, which toPlainText would turn into
      // ordinary ones and so hide a difference. It separates paragraphs with U+2029, hence the
      // replacement before comparing.
      QString shown = static_cast<QPlainTextEdit&>(widget).document()->toRawText();
      shown.replace(QChar::ParagraphSeparator, '\n');
      if (shown != q(text)) return differs("text", quoted(text), quoted(shown));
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

// Throws an Abort at the first disagreement. The controls are compared one by one before the
// stacking is looked at, so the hit tests work with rectangles already known to agree.
void WindowSurface::verify() {
  raiseParked();
  const controls::Form& form = game_->form();
  // Before the window is shown and after the form has closed there is nothing on screen to
  // compare.
  if (form.closed() || !form.windowShown()) return;
  std::vector<const Control*> shown;
  for (const auto& owned : form.controls()) {
    const Control& c = *owned;
    if (!c.isWindowed()) continue;
    QWidget* widget = window_->widgetOf(c);
    const bool onForm = c.isShown();
    // A missing widget counts as not on screen, which is acceptable for a control the form hides
    // too.
    const bool onScreen = widget != nullptr && widget->isVisible();
    if (onForm != onScreen) {
      throw Abort{c.name() + ": " + (onForm ? "shown" : "hidden") + " on the form, " +
                  (onScreen            ? "shown"
                   : widget == nullptr ? "without a widget"
                                       : "hidden") +
                  " in the window"};
    }
    if (!onForm) continue;
    // The dereference is sound here: the control is shown on the form, and the check above has
    // established that its widget exists and is visible.
    if (std::string problem = disagreement(c, *widget); !problem.empty()) throw Abort{problem};
    shown.push_back(&c);
  }
  for (const auto& menu : form.menu()) {
    for (const auto& entry : menu->entries()) {
      if (!entry->checkable()) continue;
      const QMenu* qmenu = window_->findChild<QMenu*>(q(menu->name()));
      // Menus and entries are found by object name, so the window has to give them the form's
      // names; a checkable entry that cannot be found is a failure.
      const QAction* action =
          qmenu == nullptr ? nullptr : qmenu->findChild<QAction*>(q(entry->name()));
      if (action == nullptr || !action->isCheckable()) {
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
    const QPoint at = centreOf(*c);
    // What lies beyond the window's edge no person can reach.
    if (!client->rect().contains(at)) continue;
    // The expected control need not be c itself: where another control covers its centre, form and
    // window only have to agree on which one is on top.
    const Control* expected = stackedTopAt(form, at);
    QWidget* hit = client->childAt(at);
    // childAt returns null where no child widget lies under the point, which means the bare form.
    const Control* found = hit == nullptr ? &form : ownerOf(hit);
    if (found != expected) {
      throw Abort{"at " + describe(at) + " (the centre of " + c->name() + ") the form has " +
                  nameOf(expected) + " on top, the window " + nameOf(found)};
    }
  }
}

}  // namespace scenario
