// The window surface as a person's hands: the mouse at a control's centre, keys to
// whatever has the focus, a drop-down list opened and its item clicked, the window's
// title bar buttons.

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "scenario/window/WindowSurface.h"
#include "scenario/window/WindowSurfaceShared.h"

namespace scenario {

using namespace windowed;

// Finds what lies at the control's centre and returns the widget there, so that input meets the
// same obstacles a person would. It throws Abort when the control or its painting container has no
// widget, when the centre is outside the client area, or when something else is on top. A control
// that is not windowed must have a parent, as it is reached through its parent's widget.
QWidget& WindowSurface::pointAt(const Control& control, const std::string& action) {
  // A shape or a label is painted by its container, whose widget takes the mouse there.
  const Control& holder = control.isWindowed() ? control : *control.parent();
  if (window_->widgetOf(holder) == nullptr)
    throw Abort{action + " " + control.name() + ": the window has no widget for it"};
  QWidget* client = window_->clientArea();
  const QPoint at = centreOf(control);
  if (!client->rect().contains(at)) {
    throw Abort{action + " " + control.name() + " at " + describe(at) + ": outside the window"};
  }
  // childAt returns null where no child widget covers the point; the client area itself is there,
  // which stands for the form.
  QWidget* hit = client->childAt(at);
  const Control* owner = hit == nullptr ? &game_->form() : ownerOf(hit);
  // The widget lookup gets no further than the container for a painted control, so paintedTopAt
  // decides which of the container's painted children is on top. It wants a point relative to the
  // container: a container at (100, 50) in the form turns the point (130, 70) into (30, 20). The
  // form's own origin is zero because the point is already in client coordinates.
  if (owner == &holder && !control.isWindowed()) {
    const controls::Rect origin =
        holder.kind() == Kind::Form ? controls::Rect{} : holder.boundsInForm();
    owner = paintedTopAt(static_cast<const controls::Container&>(holder),
                         at - QPoint(origin.left, origin.top));
  }
  if (owner != &control) {
    throw Abort{action + " " + control.name() + " at " + describe(at) + " lands on " +
                nameOf(owner)};
  }
  // For a windowed control this may be an inner child of its widget, such as the viewport of a
  // scrolling text, not the widget itself.
  return hit != nullptr ? *hit : *client;
}

// Checks the spot with pointAt before any event is sent, then clicks it. A windowed control gives
// back its own widget, not the inner child that was hit, and callers rely on that when they cast
// the result or compare it with the focus.
QWidget& WindowSurface::pressOn(const Control& control, const std::string& action) {
  QWidget& hit = pointAt(control, action);
  QWidget* client = window_->clientArea();
  mouseClick(*window_, client->mapTo(window_.get(), centreOf(control)));
  return control.isWindowed() ? *window_->widgetOf(control) : hit;
}

// Uses pointAt for its checks alone and drops the widget, since the events go to the window's
// handle and Qt finds the receiver. The window is made active first, for the same reason as in
// mouseClick.
void WindowSurface::doubleClick(Control& control) {
  pointAt(control, "doubleclick");
  QWidget* client = window_->clientArea();
  if (QApplication::activeWindow() != window_.get()) QApplication::setActiveWindow(window_.get());
  QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                     client->mapTo(window_.get(), centreOf(control)));
  raiseParked();
}

// Works on a window other than the main one, which must be visible at the time. Whether the window
// went away is not checked here, as a close event can be refused.
void WindowSurface::closeWindow(controls::Window& window) {
  QWidget* widget = window_->widgetOf(window);
  if (widget == nullptr || !widget->isVisible()) {
    throw Abort{"close-window " + window.name() + ": the window does not show it"};
  }
  // QWidget::close delivers the close event a title bar's button sends.
  widget->close();
  raiseParked();
}

void WindowSurface::wheel(Control& control, int notches) {
  QWidget& hit = pointAt(control, "wheel");
  QWidget* client = window_->clientArea();
  const QPoint at = centreOf(control);
  // The event carries the point in the coordinates of the widget that receives it. mapFrom needs
  // the client area to be that widget or one of its ancestors, which holds for what pointAt
  // returns.
  const QPointF local = hit.mapFrom(client, at);
  const QPointF global = client->mapToGlobal(at);
  // One notch is 120 eighths of a degree; turned towards the player, the wheel scrolls down.
  QWheelEvent event(local, global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Spontaneous, as from the window system: Qt then gives the focus to a widget that
  // takes it by the wheel before the widget sees the turn.
  QSpontaneKeyEvent::setSpontaneous(&event);
  // The event is handed to the application for the widget under the pointer. If that widget
  // ignores the turn, Qt offers it to the parent widgets, as it does with a real wheel.
  qApp->notify(&hit, &event);
  raiseParked();
}

// Prepares a box for new text: clicks it, makes sure the keyboard focus arrived, and selects all
// it holds so that what follows replaces the old text. The box must be a windowed control, because
// the focus is compared with its own widget.
QWidget& WindowSurface::clickInto(const Control& box, const std::string& action) {
  QWidget& widget = pressOn(box, action);
  QWidget* focus = QApplication::focusWidget();
  if (focus != &widget) {
    throw Abort{action + " " + box.name() + ": the keys go to " + nameOf(ownerOf(focus))};
  }
  QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
  return widget;
}

// Left-clicks a point given in the window's own coordinates, through the native handle, so that Qt
// picks the widget below it. The handle is null for a window that has not been created on the
// screen yet. Popups are not made active: a menu or a drop-down list opens over a window that
// stays the active one.
void WindowSurface::mouseClick(QWidget& window, QPoint inWindow) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) throw Abort{"the window is not on screen"};
  // A click into a window makes it the active one, as window managers do; the
  // offscreen screen has no window manager to do it.
  if (QApplication::activeWindow() != &window && window.windowType() != Qt::Popup) {
    QApplication::setActiveWindow(&window);
  }
  QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
  raiseParked();
}

void WindowSurface::click(Control& control) {
  pressOn(control, "click");
}

// Opens the menu by its title and clicks the entry, checking after each click that the menu opened
// and closed again. The entry is matched by address among the form's menus, and the Qt menu and
// action are then found by object name.
void WindowSurface::clickMenu(controls::MenuItem& entry) {
  const controls::MenuItem* title = nullptr;
  for (const auto& menu : game_->form().menu()) {
    for (const auto& e : menu->entries()) {
      if (e.get() == &entry) title = menu.get();
    }
  }
  if (title == nullptr) throw Abort{"click " + entry.name() + ": it is not an entry of a menu"};
  QMenu* menu = window_->findChild<QMenu*>(q(title->name()));
  auto* action = menu == nullptr ? nullptr : menu->findChild<QAction*>(q(entry.name()));
  if (action == nullptr) throw Abort{"click " + entry.name() + ": the window has no such entry"};
  QMenuBar* bar = window_->menuBar();
  const QRect titleBox = bar->actionGeometry(menu->menuAction());
  mouseClick(*window_, bar->mapTo(window_.get(), titleBox.center()));
  if (!menu->isVisible())
    throw Abort{"click " + entry.name() + ": the menu " + title->caption() + " did not open"};
  // The open menu is a window of its own, so the entry's rectangle is already in that window's
  // coordinates and needs no mapping, unlike the title in the menu bar.
  mouseClick(*menu, menu->actionGeometry(action).center());
  // A click on a disabled entry leaves a Qt menu open, so it ends here instead of passing
  // unnoticed.
  if (menu->isVisible()) throw Abort{"click " + entry.name() + ": the menu stayed open"};
}

void WindowSurface::select(controls::ComboBox& box, const std::string& item) {
  auto& combo = static_cast<QComboBox&>(pressOn(box, "select"));
  QAbstractItemView* list = combo.view();
  if (!list->isVisible()) throw Abort{"select " + box.name() + ": its list did not open"};
  // If several items have the same text, the first one is taken.
  const int index = combo.findText(q(item), Qt::MatchExactly);
  if (index < 0) throw Abort{"select " + box.name() + ": the list has no item " + quoted(item)};
  const QModelIndex row = combo.model()->index(index, 0);
  // Scrolling has to come before visualRect is asked: the rectangle of a row out of view lies
  // outside the viewport, and the click would miss it.
  list->scrollTo(row);
  QWidget* popup = list->window();
  const QPoint at = list->viewport()->mapTo(popup, list->visualRect(row).center());
  // A person moves onto the item before clicking it; the list takes the move as its
  // choice of row.
  QTest::mouseMove(popup->windowHandle(), at);
  mouseClick(*popup, at);
  if (list->isVisible()) throw Abort{"select " + box.name() + ": its list stayed open"};
  // The form's box is compared, not the combo widget, which shows that the choice got through to
  // the game.
  if (box.text() != item) {
    throw Abort{"select " + box.name() + " " + quoted(item) + ": the box holds " +
                quoted(box.text())};
  }
}

void WindowSurface::type(controls::Edit& edit, const std::string& text) {
  QWidget& widget = clickInto(edit, "type");
  // clickInto has selected the old text. Delete removes it even when the new text is empty and
  // typeInto sends nothing.
  QTest::keyClick(&widget, Qt::Key_Delete);
  typeInto(widget, text);
  // Also catches a box that refuses or changes some of the characters.
  if (edit.text() != text) {
    throw Abort{"type " + edit.name() + " " + quoted(text) + ": the box holds " +
                quoted(edit.text())};
  }
}

// Sends one key click per code point, so a character outside the basic plane arrives whole, as one
// event with two UTF-16 units. The target stays the same to the end, even if the focus moves
// meanwhile.
void WindowSurface::typeInto(QWidget& target, const std::string& text) {
  for (char32_t point : q(text).toUcs4()) {
    const QString typed = QString::fromUcs4(&point, 1);
    const QChar upper = typed.at(0).toUpper();
    // Qt's key codes for Latin letters and digits equal the upper-case character: "a" gives 0x41,
    // which is Qt::Key_A, while the event's text stays "a". A "+" is a symbol and not punctuation
    // to Qt, so it goes as Key_unknown and is carried by its text alone.
    const auto key = upper.isLetterOrNumber() || upper.isSpace() || upper.isPunct()
                         ? static_cast<Qt::Key>(upper.unicode())
                         : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, &target, key, typed, Qt::NoModifier);
  }
  raiseParked();
}

// Picks the receiver in Qt's own order: an open popup takes the keys before any focused widget.
// With no active window there would be no focus widget either, so the main window is activated
// before asking. The main window itself is the last resort.
QWidget& WindowSurface::keyTarget() {
  if (QWidget* menu = QApplication::activePopupWidget()) return *menu;
  if (QApplication::activeWindow() == nullptr) QApplication::setActiveWindow(window_.get());
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? *focus : *window_;
}

void WindowSurface::key(const std::string& name) {
  const NamedKey& k = namedKey(name);
  QTest::keyClick(&keyTarget(), k.key, k.modifiers);
  raiseParked();
}

void WindowSurface::hold(const std::string& name, int repeats) {
  const NamedKey& k = namedKey(name);
  // A key event built by hand has no text unless it is given one, so the keys that produce a
  // character get it here.
  const QString text = k.key == Qt::Key_Space                              ? QString(" ")
                       : k.key == Qt::Key_Return || k.key == Qt::Key_Enter ? QString("\r")
                                                                           : QString();
  // As X delivers a held key: its press, then for each repeat a release and a press that
  // share one time stamp and are not marked as repeated, then its release. Each goes
  // where the focus is at that moment.
  const auto send = [this, &k, &text](QEvent::Type type, std::uint64_t at) {
    QKeyEvent event(type, k.key, k.modifiers, text);
    event.setTimestamp(at);
    // The target is looked up for every event, because a press may open or close a window and the
    // next release then belongs elsewhere.
    QApplication::sendEvent(&keyTarget(), &event);
    raiseParked();
  };
  // The clock is a member and runs on from one hold to the next, so later events never carry
  // earlier times. Starting from 0 with two repeats, the press is at 1000, the release and press
  // pairs are at 1660 and 1700, and the last release is at 1740.
  keyTime_ += 1000;
  send(QEvent::KeyPress, keyTime_);
  keyTime_ += 660;
  for (int i = 0; i < repeats; ++i) {
    send(QEvent::KeyRelease, keyTime_);
    send(QEvent::KeyPress, keyTime_);
    keyTime_ += 40;
  }
  send(QEvent::KeyRelease, keyTime_);
}

// The three window button words pass as they are; any other name is put to namedKey and the result
// is dropped.
void WindowSurface::requireBoxKey(const std::string& key) {
  if (key != "close" && key != "minimise" && key != "restore") namedKey(key);
}

void WindowSurface::keys(const std::string& text) {
  typeInto(keyTarget(), text);
}

// Replaces the box's whole text, as clickInto has selected it. The clipboard keeps the text
// afterwards, and the outcome is not compared here, unlike in type.
void WindowSurface::paste(controls::Edit& edit, const std::string& text) {
  QWidget& widget = clickInto(edit, "paste");
  QGuiApplication::clipboard()->setText(q(text));
  QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
  raiseParked();
}

// Builds the data in a QMimeData that the clipboard owns once setMimeData has taken it. Cleared
// never gets that far and so deletes the object itself.
void WindowSurface::setClipboard(const ClipboardData& data) {
  auto* held = new QMimeData;
  switch (data.kind) {
    case ClipboardData::Kind::Cleared:
      delete held;
      QGuiApplication::clipboard()->clear();
      return;
    // Leaves the data object empty and still sets it: the clipboard then holds data without any
    // format, a different call from clearing it.
    case ClipboardData::Kind::Nothing:
      break;
    case ClipboardData::Kind::Image: {
      QImage picture(16, 16, QImage::Format_RGB32);
      picture.fill(Qt::red);
      held->setImageData(picture);
      break;
    }
    case ClipboardData::Kind::Files: {
      QList<QUrl> urls;
      for (const std::string& path : data.files) urls << QUrl::fromLocalFile(q(path));
      held->setUrls(urls);
      break;
    }
    case ClipboardData::Kind::Text:
      held->setText(q(data.text));
      break;
  }
  QGuiApplication::clipboard()->setMimeData(held);
}

void WindowSurface::pasteBy(Control& box, PasteRoute route) {
  QWidget& widget = clickInto(box, "paste-by");
  switch (route) {
    case PasteRoute::CtrlV:
      QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
      break;
    case PasteRoute::ShiftInsert:
      QTest::keyClick(&widget, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case PasteRoute::Menu:
      pasteFromMenu(box, false, "paste-by " + box.name() + " menu");
      break;
    case PasteRoute::GreyedMenu:
      pasteFromMenu(box, true, "paste-by " + box.name() + " greyed-menu");
      break;
  }
  raiseParked();
}

// Right-clicks the box and either clicks the paste entry or, when it is expected greyed, checks
// that and leaves by Escape. A popup must not outlive a failure, since keyTarget would send it the
// keys of later steps.
void WindowSurface::pasteFromMenu(const Control& box, bool greyed, const std::string& action) {
  pointAt(box, action);
  QWidget* client = window_->clientArea();
  QTest::mouseClick(window_->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    client->mapTo(window_.get(), centreOf(box)));
  raiseParked();
  // A context menu may delete itself on closing, so the pointer is guarded and turns null by
  // itself; the check at the end counts that as closed.
  const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) throw Abort{action + ": the right click opened no context menu"};
  // The entry is known by the paste key it shows, in any language.
  const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  QAction* entry = nullptr;
  for (QAction* a : menu->actions()) {
    // Qt's standard edit menus put the shortcut after a tab in the entry's text, as in
    // "Paste\tCtrl+V".
    if (a->text().endsWith('\t' + key)) entry = a;
  }
  std::string problem;
  if (entry == nullptr) {
    problem = "the context menu has no entry with " + key.toStdString();
  } else if (entry->isEnabled() == greyed) {
    problem = greyed ? "its paste entry is offered" : "its paste entry is greyed";
  }
  if (!problem.empty()) {
    menu->close();
    throw Abort{action + ": " + problem};
  }
  // A greyed entry takes no click: the person gives up with Escape.
  if (greyed) {
    QTest::keyClick(menu, Qt::Key_Escape);
  } else {
    mouseClick(*menu, menu->actionGeometry(entry).center());
  }
  if (menu != nullptr && menu->isVisible()) {
    menu->close();
    throw Abort{action + ": the menu stayed open"};
  }
}

// Names what would receive the keys: an open popup first, then a control in one of the game's
// other windows, then whatever holds the focus within the main window.
std::string WindowSurface::focus() {
  if (const QWidget* menu = QApplication::activePopupWidget()) {
    return menu->objectName().isEmpty() ? "a popup" : menu->objectName().toStdString();
  }
  const QWidget* focus = QApplication::focusWidget();
  // The keys of a window of the game's own, a help window, go there; those of a message
  // box are not the game's.
  const bool ownWindow =
      focus != nullptr && focus->window() != window_.get() && ownerOf(focus->window()) != nullptr;
  if (ownWindow) return nameOf(ownerOf(focus));
  // The main window remembers its focus widget while another window is active, so a message box in
  // front does not hide the answer.
  if (focus == nullptr || focus->window() != window_.get()) focus = window_->focusWidget();
  if (focus != nullptr && focus == window_->menuBar()) return "menubar";
  return nameOf(ownerOf(focus));
}

// Handles the maximised and the normal state; any value but WindowMaximized leads to showNormal.
// The state is compared exactly, so a window that keeps another state flag besides fails.
void WindowSurface::changeState(Qt::WindowState state, const std::string& action) {
  if (state == Qt::WindowMaximized) {
    window_->showMaximized();
  } else {
    window_->showNormal();
  }
  // The new size arrives as the window manager's answer, through the event loop.
  QCoreApplication::processEvents();
  raiseParked();
  if (window_->windowState() != state) {
    throw Abort{action + ": the window did not follow (" + describe(window_->geometry()) + ")"};
  }
}

void WindowSurface::maximise() {
  changeState(Qt::WindowMaximized, "maximise");
}

void WindowSurface::minimise() {
  window_->showMinimized();
  QCoreApplication::processEvents();
  raiseParked();
  // Only the flag is tested, because a window minimised while maximised can carry both.
  if ((window_->windowState() & Qt::WindowMinimized) == 0) {
    throw Abort{"minimise: the window did not follow"};
  }
}

void WindowSurface::restore() {
  changeState(Qt::WindowNoState, "restore");
}

std::pair<int, int> WindowSurface::clientSize() {
  const QSize size = window_->clientArea()->size();
  return {size.width(), size.height()};
}

// Returns the text a person could read at the control's centre, and throws Abort if the control is
// hidden, outside the client area or under another widget. A label has no widget, so its text
// comes from the form; the other kinds are read from their widgets.
std::string WindowSurface::seenText(const Control& control) {
  const std::string described = control.name() + " at " + describe(centreOf(control));
  if (!control.isShown()) throw Abort{control.name() + " is hidden"};
  QWidget* client = window_->clientArea();
  const QPoint at = centreOf(control);
  if (!client->rect().contains(at)) throw Abort{described + ": outside the window"};
  QWidget* hit = client->childAt(at);
  const Control* found = hit == nullptr ? &game_->form() : ownerOf(hit);
  // A label is painted by its container, a windowed control is its own widget.
  const Control* seen = control.isWindowed() ? &control : control.parent();
  if (found != seen) throw Abort{described + " lies under " + nameOf(found)};
  QWidget* widget = window_->widgetOf(control);
  switch (control.kind()) {
    case Kind::Label:
      return static_cast<const controls::Label&>(control).text();
    case Kind::Edit:
      return static_cast<QLineEdit*>(widget)->text().toStdString();
    case Kind::Button:
      return shownText(static_cast<QPushButton*>(widget)->text()).toStdString();
    case Kind::RadioButton:
      return shownText(static_cast<QRadioButton*>(widget)->text()).toStdString();
    case Kind::GroupBox:
      return static_cast<QGroupBox*>(widget)->title().toStdString();
    case Kind::ComboBox: {
      const auto* box = static_cast<QComboBox*>(widget);
      // With no item chosen, the combo box displays its placeholder, and that is what is seen.
      return (box->currentIndex() < 0 ? box->placeholderText() : box->currentText()).toStdString();
    }
    default:
      throw Abort{control.name() + " shows no text"};
  }
}

// Sends the close request to the main window. It does not check that the window closed, as the
// event may be refused.
void WindowSurface::close() {
  // QWidget::close delivers the close event a title bar's button sends.
  window_->close();
  raiseParked();
}

}  // namespace scenario
