/*
 * Plays a person at the game's Qt window and checks that what the window shows agrees with the
 * form behind it. attach builds the window and records how controls are stacked; input then goes
 * as Qt events to whatever lies at a point or has the focus, while verify and verifyPainted
 * compare widgets, stacking and pixels with the controls. A failure inside a handler called by Qt
 * is parked in parked_ and thrown by raiseParked once Qt has returned. Message boxes nest:
 * answerBox pushes an entry on openBoxes_, and boxOpened checks and answers the box while show is
 * still running. WindowMode has to create the application before attach can build a window.
 */
#include "scenario/window/WindowSurface.h"

#include <QtTest/qtestspontaneevent.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qt/Application.h"
#include "qt/Painting.h"

namespace scenario {

namespace {

using controls::Control;
using controls::Kind;

// Reads the bytes as UTF-8, so form texts and widget texts are compared as QStrings and umlauts do
// not depend on the locale.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string quoted(const QString& s) {
  return "\"" + s.toStdString() + "\"";
}

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

QRect toQRect(const controls::Rect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}

std::string describe(QPoint p) {
  return std::to_string(p.x()) + "," + std::to_string(p.y());
}

std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// Works in form coordinates, which are those of the client area, also for a control inside a group
// box. Halves are rounded down: left 10 and width 25 give x = 10 + 12 = 22.
QPoint centreOf(const Control& c) {
  const controls::Rect box = c.boundsInForm();
  return QPoint(box.left + box.width / 2, box.top + box.height / 2);
}

// Null is a valid argument, since ownerOf returns it for a widget that belongs to no control.
std::string nameOf(const Control* c) {
  return c == nullptr ? "nothing" : c->name();
}

// A caption as shown: an ampersand marks the underlined letter and is not drawn.
QString shownText(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and takes the next character as it is, so a doubled ampersand yields one:
    // "A&&B" becomes "A&B" and "&Save" becomes "Save". An ampersand at the very end has nothing to
    // mark and is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// The words have to match those of iconName, because boxOpened compares the two as strings.
std::string iconOf(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return "information";
    case QMessageBox::Warning:
      return "warning";
    case QMessageBox::Question:
      return "question";
    case QMessageBox::Critical:
      return "stop";
    default:
      return "none";
  }
}

std::string colourOf(QColor c) {
  return colourName(controls::Color{static_cast<std::uint8_t>(c.red()),
                                    static_cast<std::uint8_t>(c.green()),
                                    static_cast<std::uint8_t>(c.blue())});
}

// What the widget shows against what the control holds; empty when they agree.
std::string disagreement(const Control& c, QWidget& widget) {
  // Builds the message for each kind of mismatch, the form's value first and the window's second,
  // so that a report reads the same way whatever differed.
  const auto differs = [&c](const char* what, const std::string& form, const std::string& shown) {
    return c.name() + ": " + what + " " + form + " on the form, " + shown + " in the window";
  };
  // Both rectangles are relative to the parent, as QWidget::geometry is, so the control's bounds
  // are used here and not boundsInForm.
  const QRect rect = toQRect(c.bounds());
  if (widget.geometry() != rect) {
    return differs("at", describe(rect), describe(widget.geometry()));
  }
  switch (c.kind()) {
    case Kind::Button: {
      const std::string& caption = static_cast<const controls::Button&>(c).caption();
      const QString shown = static_cast<QPushButton&>(widget).text();
      // The raw captions are compared, ampersands included; shownText would hide a lost or
      // misplaced marker.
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
      // With no item chosen the index is -1 and the combo box shows its placeholder, so that is
      // the text to hold against the control's. The indexes have already been found equal at this
      // point.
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
      // toRawText keeps non-breaking spaces, which toPlainText would turn into ordinary ones. It
      // separates paragraphs with U+2029, so these become line feeds before the comparison.
      QString shown = static_cast<QPlainTextEdit&>(widget).document()->toRawText();
      shown.replace(QChar::ParagraphSeparator, '\n');
      if (shown != q(text)) return differs("text", quoted(text), quoted(shown));
      break;
    }
    // The remaining kinds are compared by their geometry alone.
    default:
      break;
  }
  return {};
}

// The offscreen screen says at every menu and box that it cannot do what a window
// manager would; that is no news about the game.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Drops messages by their opening words only. Everything else is formatted by Qt's pattern and
  // goes to stderr, since an installed handler replaces Qt's own output.
  if (text.startsWith("This plugin does not support")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

// Gives the offscreen platform a screen of a chosen size through a configuration file. It acts
// only if the variable is exactly "offscreen"; a real platform, or a value that already carries
// options, is left alone. It has to run before QApplication is constructed, which is when the
// variable is read.
OffscreenScreen::OffscreenScreen() {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
  file_ = std::make_unique<QTemporaryFile>();
  if (!file_->open()) return;
  file_->write(QStringLiteral(R"({"screens": [{"name": "desktop", "width": %1, "height": %2}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
  // The platform opens the file by its name while this object still holds it open, so buffered
  // bytes have to be written out first.
  file_->flush();
  // The platform takes its screens from a file named after the platform's name.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file_->fileName().toLocal8Bit());
}

// The order matters: the message handler is in place before the platform can speak, and the screen
// file exists before the application starts. C++ initialises members in the order the class
// declares them, not in the order of this list, so the declarations have to keep the same
// sequence.
WindowMode::WindowMode(int& argc, char** argv)
    : previousHandler_(qInstallMessageHandler(quietOffscreenNotes)),
      screen_(std::in_place),
      app_(argc, argv),
      translated_(qtfront::prepareApplication()) {
  // The platform has read its screen while the application started.
  screen_.reset();
}

SurfaceFactory WindowMode::surfaces() const {
  // The flag is copied into the lambda, so the factory does not refer back to this object. Buttons
  // are given labels by the surface only when prepareApplication reported no translation.
  return [labelButtons = !translated_] { return std::make_unique<WindowSurface>(labelButtons); };
}

WindowSurface::WindowSurface(bool labelButtons) {
  boxes_.setLabelButtons(labelButtons);
  // The callback holds this surface's address, so the surface has to stay where it was constructed
  // for as long as boxes_ may call it.
  boxes_.setOnOpen([this](QMessageBox& box) { boxOpened(box); });
}

WindowSurface::~WindowSurface() = default;

// Has to run before any input or check, since these use game_ and window_ without testing them.
// The game is only pointed to, here and in the box clock, and so has to outlive its use by the
// surface.
void WindowSurface::attach(Harness& game) {
  game_ = &game;
  // Controls live as long as the form, so their stacking is looked up once.
  windowedChildren_[&game.form()];
  for (const auto& owned : game.form().controls()) {
    // A group box gets its entry even if it holds no windowed control, because stackedTopAt looks
    // containers up with at(), which throws for a missing key.
    if (owned->kind() == Kind::GroupBox) {
      windowedChildren_[static_cast<const controls::Container*>(owned.get())];
    }
    // Keeps the order of form.controls() within each container; stackedTopAt walks it backwards to
    // meet the topmost control first.
    if (owned->isWindowed()) windowedChildren_[owned->parent()].push_back(owned.get());
  }
  window_ = std::make_unique<qtfront::GameWindow>(game.form());
  // Qt does not support exceptions passing through its event delivery, so an Abort is stopped at
  // the handler and kept for later. Other exception types are not caught here.
  window_->setGuard([this](const std::function<void()>& handler) {
    try {
      handler();
    } catch (const Abort& failure) {
      park(failure);
    }
  });
  boxes_.setWindow(window_.get());
  // A box's moments pass on the same clock as the game's timers.
  boxes_.setClock([&game] { return game.now(); });
}

// The picture has to be checked before hide, since verifyPainted returns at once for a window that
// is not visible. A mismatch is parked, not thrown, so the window is still hidden and the failure
// comes out at the next raiseParked.
void WindowSurface::formClosed() {
  // The last picture a person saw: once the window is gone there is nothing to look at.
  try {
    verifyPainted();
  } catch (const Abort& failure) {
    park(failure);
  }
  window_->hide();
}

void WindowSurface::park(const Abort& failure) {
  // The first failure is the one that explains the rest.
  if (!parked_) parked_ = failure;
}

// Called after each step that may have run game code. It throws a copy and leaves parked_ set, so
// a caller that swallows the failure meets the same one at the next step.
void WindowSurface::raiseParked() {
  if (parked_) throw *parked_;
}

// Runs the handler by way of the window, then raises whatever was parked meanwhile, so the caller
// sees a failure as an ordinary exception.
void WindowSurface::dispatch(const std::function<void()>& handler) {
  window_->run(handler);
  raiseParked();
}

void WindowSurface::dispatchTimer(const std::function<void()>& handler) {
  window_->runTimer(handler);
  raiseParked();
}

// The control a person would hit at `at` (relative to `container`), as the form stacks
// them: windowed controls above the graphic ones, the one created later on top.
const Control* WindowSurface::stackedTopAt(const controls::Container& container, QPoint at) const {
  const auto& windowed = windowedChildren_.at(&container);
  for (auto it = windowed.rbegin(); it != windowed.rend(); ++it) {
    const Control& c = **it;
    // A hidden control lets the point through to whatever lies below it.
    if (!c.visible()) continue;
    const QRect box = toQRect(c.bounds());
    if (!box.contains(at)) continue;
    if (c.kind() == Kind::GroupBox) {
      // Bounds are relative to the container, so the point is shifted before going down: 130,70 in
      // a group box at 100,50 becomes 30,20 inside it. If no child is there, the group box itself
      // is the answer.
      return stackedTopAt(static_cast<const controls::Container&>(c), at - box.topLeft());
    }
    return &c;
  }
  return &container;
}

// Climbs from the widget through its parents, because the inner parts of a compound widget, such
// as a viewport, are not controls of the form. Reaching the client area means the form itself;
// running out of parents means no control, and null is returned.
const Control* WindowSurface::ownerOf(const QWidget* widget) const {
  const controls::Form& form = game_->form();
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (w == window_->clientArea()) return &form;
    if (const Control* c = form.find(w->objectName().toStdString())) return c;
  }
  return nullptr;
}

QWidget& WindowSurface::pointAt(const Control& control, const std::string& action) {
  if (window_->widgetOf(control) == nullptr)
    throw Abort{action + " " + control.name() + ": the window has no widget for it"};
  QWidget* client = window_->clientArea();
  const QPoint at = centreOf(control);
  if (!client->rect().contains(at)) {
    throw Abort{action + " " + control.name() + " at " + describe(at) + ": outside the window"};
  }
  QWidget* hit = client->childAt(at);
  // No child widget at the point means bare form. Graphic controls have no widget, so a point on
  // one of them also resolves to its container.
  const Control* owner = hit == nullptr ? &game_->form() : ownerOf(hit);
  if (owner != &control) {
    throw Abort{action + " " + control.name() + " at " + describe(at) + " lands on " +
                nameOf(owner)};
  }
  return *hit;
}

QWidget& WindowSurface::pressOn(const Control& control, const std::string& action) {
  // The check comes first because the click alone cannot tell that something else lay on top and
  // took it.
  pointAt(control, action);
  QWidget* client = window_->clientArea();
  mouseClick(*window_, client->mapTo(window_.get(), centreOf(control)));
  return *window_->widgetOf(control);
}

void WindowSurface::wheel(Control& control, int notches) {
  QWidget& hit = pointAt(control, "wheel");
  QWidget* client = window_->clientArea();
  const QPoint at = centreOf(control);
  const QPointF local = hit.mapFrom(client, at);
  // The event carries both a local and a global position, and both are derived from the one client
  // point so that they agree.
  const QPointF global = client->mapToGlobal(at);
  // One notch is 120 eighths of a degree; turned towards the player, the wheel scrolls down.
  QWheelEvent event(local, global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Spontaneous, as from the window system: Qt then gives the focus to a widget that
  // takes it by the wheel before the widget sees the turn.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(&hit, &event);
  raiseParked();
}

QWidget& WindowSurface::clickInto(controls::Edit& edit, const std::string& action) {
  QWidget& widget = pressOn(edit, action);
  QWidget* focus = QApplication::focusWidget();
  if (focus != &widget) {
    // Names the control that does have the focus, or "nothing", which shows whether the click was
    // refused or went astray.
    throw Abort{action + " " + edit.name() + ": the keys go to " + nameOf(ownerOf(focus))};
  }
  QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
  return widget;
}

void WindowSurface::mouseClick(QWidget& window, QPoint inWindow) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) throw Abort{"the window is not on screen"};
  // A click into a window makes it the active one, as window managers do; the
  // offscreen screen has no window manager to do it.
  if (QApplication::activeWindow() != &window && window.windowType() != Qt::Popup) {
    // Must precede the click: without an active window Qt reports no focus widget, and the focus
    // test after a click into an edit would fail.
    QApplication::setActiveWindow(&window);
  }
  QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
  raiseParked();
}

void WindowSurface::click(Control& control) {
  pressOn(control, "click");
}

void WindowSurface::clickMenu(controls::MenuItem& entry) {
  const controls::MenuItem* title = nullptr;
  for (const auto& menu : game_->form().menu()) {
    for (const auto& e : menu->entries()) {
      if (e.get() == &entry) title = menu.get();
    }
  }
  // An entry not found under any title, such as a title itself, is refused before anything is
  // clicked.
  if (title == nullptr) throw Abort{"click " + entry.name() + ": it is not an entry of a menu"};
  QMenu* menu = window_->findChild<QMenu*>(q(title->name()));
  auto* action = menu == nullptr ? nullptr : menu->findChild<QAction*>(q(entry.name()));
  if (action == nullptr) throw Abort{"click " + entry.name() + ": the window has no such entry"};
  QMenuBar* bar = window_->menuBar();
  const QRect titleBox = bar->actionGeometry(menu->menuAction());
  mouseClick(*window_, bar->mapTo(window_.get(), titleBox.center()));
  if (!menu->isVisible())
    throw Abort{"click " + entry.name() + ": the menu " + title->caption() + " did not open"};
  // The action's geometry is relative to the menu, which is a window of its own, so no mapping is
  // needed here as it is for the title in the menu bar.
  mouseClick(*menu, menu->actionGeometry(action).center());
  if (menu->isVisible()) throw Abort{"click " + entry.name() + ": the menu stayed open"};
}

void WindowSurface::select(controls::ComboBox& box, const std::string& item) {
  // The cast relies on pressOn returning the control's own widget. The press opens the list, which
  // is why its visibility is tested before the item is looked for.
  auto& combo = static_cast<QComboBox&>(pressOn(box, "select"));
  QAbstractItemView* list = combo.view();
  if (!list->isVisible()) throw Abort{"select " + box.name() + ": its list did not open"};
  const int index = combo.findText(q(item), Qt::MatchExactly);
  if (index < 0) throw Abort{"select " + box.name() + ": the list has no item " + quoted(item)};
  const QModelIndex row = combo.model()->index(index, 0);
  list->scrollTo(row);
  // The list sits inside a popup window of its own. The click goes to that window, so the row's
  // centre is mapped from the viewport to it.
  QWidget* popup = list->window();
  const QPoint at = list->viewport()->mapTo(popup, list->visualRect(row).center());
  // A person moves onto the item before clicking it; the list takes the move as its
  // choice of row.
  QTest::mouseMove(popup->windowHandle(), at);
  mouseClick(*popup, at);
  if (list->isVisible()) throw Abort{"select " + box.name() + ": its list stayed open"};
  if (box.text() != item) {
    throw Abort{"select " + box.name() + " " + quoted(item) + ": the box holds " +
                quoted(box.text())};
  }
}

void WindowSurface::type(controls::Edit& edit, const std::string& text) {
  QWidget& widget = clickInto(edit, "type");
  QTest::keyClick(&widget, Qt::Key_Delete);
  typeInto(widget, text);
  // Compares with the control's text, so characters refused by the widget, or changed by a handler
  // while typing, are reported. paste makes no such comparison.
  if (edit.text() != text) {
    throw Abort{"type " + edit.name() + " " + quoted(text) + ": the box holds " +
                quoted(edit.text())};
  }
}

void WindowSurface::typeInto(QWidget& target, const std::string& text) {
  for (char32_t point : q(text).toUcs4()) {
    const QString typed = QString::fromUcs4(&point, 1);
    const QChar upper = typed.at(0).toUpper();
    // For Latin letters and digits Qt's key codes equal the upper-case character codes, hence the
    // cast. Half of a surrogate pair passes none of the tests, so the key is unknown and only the
    // text counts.
    const auto key = upper.isLetterOrNumber() || upper.isSpace() || upper.isPunct()
                         ? static_cast<Qt::Key>(upper.unicode())
                         : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, &target, key, typed, Qt::NoModifier);
  }
  raiseParked();
}

QWidget& WindowSurface::keyTarget() {
  // A menu or drop-down list that is open grabs the keyboard, so it is asked for first.
  if (QWidget* menu = QApplication::activePopupWidget()) return *menu;
  if (QApplication::activeWindow() == nullptr) QApplication::setActiveWindow(window_.get());
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? *focus : *window_;
}

namespace {

// Ties a script's name for a key to what Qt expects for it, the modifiers that belong to the key
// included.
struct NamedKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
// Names are matched exactly, upper and lower case included. Backtab carries Shift and Enter the
// keypad flag, as Qt reports these keys from a real keyboard, so code that looks at the modifiers
// behaves as it would for a person.
constexpr NamedKey namedKeys[] = {
    {"Tab", Qt::Key_Tab, Qt::NoModifier},         {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier},
    {"space", Qt::Key_Space, Qt::NoModifier},     {"Return", Qt::Key_Return, Qt::NoModifier},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier}, {"Up", Qt::Key_Up, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},       {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Right", Qt::Key_Right, Qt::NoModifier},     {"Escape", Qt::Key_Escape, Qt::NoModifier},
    {"F10", Qt::Key_F10, Qt::NoModifier},         {"Alt", Qt::Key_Alt, Qt::NoModifier},
};

// The reference points into the static table, so callers such as hold may keep it across events.
// An unknown name throws, so no caller has to test for a missing key.
const NamedKey& namedKey(const std::string& name) {
  for (const NamedKey& k : namedKeys) {
    if (name == k.name) return k;
  }
  throw Abort{"unknown key " + quoted(name)};
}

}  // namespace

void WindowSurface::key(const std::string& name) {
  const NamedKey& k = namedKey(name);
  QTest::keyClick(&keyTarget(), k.key, k.modifiers);
  raiseParked();
}

void WindowSurface::hold(const std::string& name, int repeats) {
  const NamedKey& k = namedKey(name);
  const QString text = k.key == Qt::Key_Space                              ? QString(" ")
                       : k.key == Qt::Key_Return || k.key == Qt::Key_Enter ? QString("\r")
                                                                           : QString();
  // As X delivers a held key: its press, then for each repeat a release and a press that
  // share one time stamp and are not marked as repeated, then its release. Each goes
  // where the focus is at that moment.
  const auto send = [this, &k, &text](QEvent::Type type, std::uint64_t at) {
    QKeyEvent event(type, k.key, k.modifiers, text);
    event.setTimestamp(at);
    // keyTarget is asked again for each event: if the press opens a popup or moves the focus, the
    // following release goes to the new place.
    QApplication::sendEvent(&keyTarget(), &event);
    raiseParked();
  };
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

void WindowSurface::requireBoxKey(const std::string& key) {
  if (key != "close") namedKey(key);
}

void WindowSurface::keys(const std::string& text) {
  typeInto(keyTarget(), text);
}

void WindowSurface::paste(controls::Edit& edit, const std::string& text) {
  QWidget& widget = clickInto(edit, "paste");
  QGuiApplication::clipboard()->setText(q(text));
  QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
  raiseParked();
}

std::string WindowSurface::focus() {
  if (const QWidget* menu = QApplication::activePopupWidget()) {
    return menu->objectName().isEmpty() ? "a popup" : menu->objectName().toStdString();
  }
  const QWidget* focus = QApplication::focusWidget();
  // A focus widget in another window would say nothing about the game's own controls, so the
  // window's remembered one is taken.
  if (focus == nullptr || focus->window() != window_.get()) focus = window_->focusWidget();
  // The menu bar is no control of the form, so ownerOf could not name it.
  if (focus != nullptr && focus == window_->menuBar()) return "menubar";
  return nameOf(ownerOf(focus));
}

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
  // Tests one flag only, because a maximised window keeps its other flag while it is minimised.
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
  // For a label the widget under its centre has to be its container's; any other owner means that
  // something covers it.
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
      return (box->currentIndex() < 0 ? box->placeholderText() : box->currentText()).toStdString();
    }
    default:
      throw Abort{control.name() + " shows no text"};
  }
}

void WindowSurface::close() {
  // QWidget::close delivers the close event a title bar's button sends.
  window_->close();
  raiseParked();
}

// show does not return until the box is finished, and meanwhile boxOpened does the checking and
// pressing. Running the clock there can open a further box, so the open ones form a stack and the
// innermost belongs to the latest call.
controls::Answer WindowSurface::answerBox(const controls::Message& message,
                                          const QueuedAnswer& how) {
  const controls::Answer answer = how.answer;
  openBoxes_.push_back({&message, how});
  const controls::Answer pressed = boxes_.show(message);
  const OpenBox box = openBoxes_.back();
  openBoxes_.pop_back();
  // Comes before the tests below: when boxOpened fails it ends the box with a made-up result, and
  // the wrong answer would otherwise hide the real cause.
  raiseParked();
  const std::string described = "box " + quoted(message.caption);
  if (!box.opened) throw Abort{described + " never opened"};
  // The answer is known from how the box was told to end, so this checks that pressing the button
  // or key led to the result the game receives.
  if (pressed != answer) {
    throw Abort{described + " answered " + answerName(answer) + " reports " + answerName(pressed)};
  }
  return pressed;
}

void WindowSurface::boxOpened(QMessageBox& box) {
  OpenBox& mine = openBoxes_.back();
  mine.opened = true;
  // Works on a copy from here on, because advancing the clock may open another box, and pushing
  // its entry can move the elements of openBoxes_. The opened mark is set through the reference
  // first, since answerBox reads it from the stack.
  const OpenBox open = mine;
  const controls::Message& m = *open.message;
  try {
    const std::string described = "box " + quoted(m.caption);
    if (!box.isVisible()) throw Abort{described + " is not on screen"};
    if (box.windowTitle() != q(m.caption)) {
      throw Abort{described + " shows the caption " + quoted(box.windowTitle())};
    }
    if (box.text() != q(m.text)) {
      throw Abort{described + ": text " + quoted(m.text) + " shown as " + quoted(box.text())};
    }
    if (iconOf(box.icon()) != iconName(m.icon)) {
      throw Abort{described + ": icon " + iconName(m.icon) + " shown as " + iconOf(box.icon())};
    }
    std::string expected;
    std::string shown;
    qsizetype offered = 0;
    for (const qtfront::BoxButton& b : qtfront::boxButtons) {
      if (controls::offers(m.buttons, b.answer)) {
        expected += std::string(" ") + b.german;
        ++offered;
      }
      if (QAbstractButton* button = box.button(b.button)) {
        shown += " " + shownText(button->text()).toStdString();
      }
    }
    // Both strings follow the order of boxButtons, so they compare the labels but not the order on
    // screen. The count catches a button outside that table, which neither string would mention.
    if (shown != expected || box.buttons().size() != offered) {
      throw Abort{described + ": buttons" + expected + " shown as" + shown};
    }
    if (!open.how.presses.empty()) {
      pressInBox(box, open, described);
      return;
    }
    // Lets the game's timers run while the box is open, as they would while a person reads it. A
    // failure parked by one of them is thrown next and lands in the catch below.
    if (open.how.afterMs > 0) game_->advance(open.how.afterMs);
    raiseParked();
    // Stays null if the box does not offer the wanted answer, which is reported as a failure of
    // its own.
    QAbstractButton* button = nullptr;
    for (const qtfront::BoxButton& b : qtfront::boxButtons) {
      if (b.answer == open.how.answer) button = box.button(b.button);
    }
    if (button == nullptr) {
      throw Abort{described + " has no button " + answerName(open.how.answer)};
    }
    mouseClick(box, button->mapTo(&box, button->rect().center()));
    if (box.isVisible()) throw Abort{described + " stays open after a click on its button"};
  } catch (const Abort& failure) {
    park(failure);
    // Ends the box so that show returns. Otherwise it would wait for an answer that no one is left
    // to give, and the parked failure would never be raised.
    box.done(0);
  }
}

// Plays a list of timed presses into one open box. Times count from its opening, not from the
// press before: presses at 200 and 500 ms advance the game by 200 and then by 300. The caller's
// catch handles whatever is thrown here.
void WindowSurface::pressInBox(QMessageBox& box, const OpenBox& open,
                               const std::string& described) {
  std::int64_t elapsed = 0;
  const std::vector<BoxPress>& presses = open.how.presses;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const BoxPress& press = presses[i];
    if (press.atMs > elapsed) game_->advance(press.atMs - elapsed);
    elapsed = press.atMs;
    raiseParked();
    const std::string pressed = press.key + " at " + std::to_string(press.atMs) + " ms";
    // A timer that ran during the wait may have closed the box, and the key would then go to
    // something no longer on screen.
    if (!box.isVisible()) throw Abort{described + " closed before " + pressed};
    if (press.key == "close") {
      // QWidget::close delivers the close event a title bar's button sends.
      box.close();
    } else {
      // The box is the active window while it is open, as a window manager makes it.
      if (QApplication::activeWindow() != &box) QApplication::setActiveWindow(&box);
      // Keys go to the box's focused button as from a keyboard; without one, the box takes them
      // itself.
      QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
      const NamedKey& k = namedKey(press.key);
      QTest::keyClick(target, k.key, k.modifiers);
    }
    // Only the last press may close the box. An earlier one that closes it would leave the rest
    // without a target, and a last one that does not would leave show waiting.
    const bool last = i + 1 == presses.size();
    if (!last && !box.isVisible()) throw Abort{described + " was answered by " + pressed};
    if (last && box.isVisible()) throw Abort{described + " stays open after " + pressed};
  }
}

// Works in two passes over the windowed controls, with the menu ticks between them: first each
// control against its widget, then what lies on top at each centre. The second pass relies on the
// first, since stacking can be compared only when the geometry agrees. A closed form, or one not
// yet shown, has nothing to compare.
void WindowSurface::verify() {
  raiseParked();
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
    // The widget cannot be null here: the control is shown on the form, and the test above has
    // made sure that its widget is visible too.
    if (std::string problem = disagreement(c, *widget); !problem.empty()) throw Abort{problem};
    shown.push_back(&c);
  }
  for (const auto& menu : form.menu()) {
    for (const auto& entry : menu->entries()) {
      if (!entry->checkable()) continue;
      const QMenu* qmenu = window_->findChild<QMenu*>(q(menu->name()));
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
    // The expected control need not be c: where the form itself puts another control over its
    // centre, the window has to show that same one.
    const Control* expected = stackedTopAt(form, at);
    QWidget* hit = client->childAt(at);
    const Control* found = hit == nullptr ? &form : ownerOf(hit);
    if (found != expected) {
      throw Abort{"at " + describe(at) + " (the centre of " + c->name() + ") the form has " +
                  nameOf(expected) + " on top, the window " + nameOf(found)};
    }
  }
}

// Says whether a point of the shape is unfit for reading its colour. Points beyond the client area
// count as covered because the grabbed picture does not contain them. Any label or image counts as
// lying above, whatever its place in the order.
bool WindowSurface::coveredAbove(const controls::Shape& shape, QPoint at,
                                 const std::vector<QRect>& graphicsAbove) const {
  if (!window_->clientArea()->rect().contains(at)) return true;
  // Anything other than the shape's own container on top means that a windowed control hides the
  // point.
  if (stackedTopAt(game_->form(), at) != shape.parent()) return true;
  for (const QRect& r : graphicsAbove) {
    if (r.contains(at)) return true;
  }
  // A shape painted later in the same container lies above this one.
  const auto& siblings = shape.parent()->children();
  // The shape has to be among its parent's children, since the walk starts one past its own place.
  // A later circle is judged by its whole rectangle, so its corners count as covered too.
  for (auto it = std::find(siblings.begin(), siblings.end(), &shape) + 1; it != siblings.end();
       ++it) {
    const Control& later = **it;
    if (later.kind() == Kind::Shape && later.visible() &&
        toQRect(later.boundsInForm()).contains(at)) {
      return true;
    }
  }
  return false;
}

// A point of the shape's fill, nearest its centre, clear of its outline and of whatever
// is painted or placed above it; none when the shape is wholly covered.
std::optional<QPoint> WindowSurface::probeFor(const controls::Shape& shape,
                                              const std::vector<QRect>& graphicsAbove) const {
  const controls::Rect& b = shape.bounds();
  constexpr int outline = 3;
  const bool circle = shape.type() == controls::ShapeType::Circle;
  // Half the size less the outline: a rectangle of 40 by 30 gives reaches of 17 and 12, a circle
  // in the same box 12 both ways, as its diameter is the shorter side.
  const int reachX = (circle ? std::min(b.width, b.height) : b.width) / 2 - outline;
  const int reachY = (circle ? std::min(b.width, b.height) : b.height) / 2 - outline;
  // A side under 6 has no room inside the outline: 5 / 2 - 3 is -1. At 6 the reach is 0 and the
  // centre alone is tried.
  if (reachX < 0 || reachY < 0) return std::nullopt;
  std::vector<QPoint> offsets;
  for (int dy = -reachY; dy <= reachY; ++dy) {
    for (int dx = -reachX; dx <= reachX; ++dx) {
      if (circle && dx * dx + dy * dy > reachX * reachX) continue;
      offsets.emplace_back(dx, dy);
    }
  }
  // Sorts by squared distance, which needs no root. Being stable, it leaves equally distant points
  // in row order, so the same point is chosen on every run.
  std::stable_sort(offsets.begin(), offsets.end(), [](QPoint a, QPoint c) {
    return a.x() * a.x() + a.y() * a.y() < c.x() * c.x() + c.y() * c.y();
  });
  const QPoint centre = centreOf(shape);
  for (QPoint offset : offsets) {
    const QPoint at = centre + offset;
    if (!coveredAbove(shape, at, graphicsAbove)) return at;
  }
  return std::nullopt;
}

// Collects the boxes of all visible labels and images, grabs the client area once, and reads one
// pixel of each visible shape from that picture. It works on a window that is really visible and
// returns quietly otherwise.
void WindowSurface::verifyPainted() {
  raiseParked();
  const controls::Form& form = game_->form();
  if (!form.windowShown() || !window_->isVisible()) return;
  std::vector<QRect> graphicsAbove;
  for (const auto& owned : form.controls()) {
    const Control& c = *owned;
    if (!c.isShown() || (c.kind() != Kind::Label && c.kind() != Kind::Image)) continue;
    QRect box = toQRect(c.boundsInForm());
    if (c.kind() == Kind::Label) {
      const auto& label = static_cast<const controls::Label&>(c);
      // A caption is drawn from its box's left edge and may run on beyond its width.
      const int textWidth =
          QFontMetrics(qtfront::toQFont(label.font())).horizontalAdvance(q(label.text()));
      box.setWidth(std::max(box.width(), textWidth));
    }
    // The margin of 2 keeps the probe away from pixels that a text or picture may touch just
    // outside its box.
    graphicsAbove.push_back(box.adjusted(-2, -2, 2, 2));
  }
  const QImage image = window_->clientArea()->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  for (const auto& owned : form.controls()) {
    if (owned->kind() != Kind::Shape || !owned->isShown()) continue;
    const auto& shape = static_cast<const controls::Shape&>(*owned);
    const std::optional<QPoint> at = probeFor(shape, graphicsAbove);
    // A shape with no free point cannot be judged and is passed over, not reported.
    if (!at) continue;
    // Takes the picture's pixel at the middle of the logical one. At a ratio of 2 the point 10
    // reads pixel 21; at 1.5 it is 15.75, rounded down to 15.
    const QColor painted = image.pixelColor(static_cast<int>(std::floor((at->x() + 0.5) * ratio)),
                                            static_cast<int>(std::floor((at->y() + 0.5) * ratio)));
    // A clear brush lets the background of the shape's container show through.
    QColor fill;
    if (shape.brushStyle() == controls::BrushStyle::Solid) {
      const controls::Color c = shape.brushColor();
      fill = QColor(c.r, c.g, c.b);
    } else {
      fill = window_->widgetOf(*shape.parent())->palette().color(QPalette::Window);
    }
    // rgb() leaves transparency out, so only red, green and blue have to match, and they have to
    // match exactly.
    if (painted.rgb() != fill.rgb()) {
      throw Abort{shape.name() + " is painted " + colourOf(painted) + " at " + describe(*at) +
                  ", its fill is " + colourOf(fill)};
    }
  }
}

}  // namespace scenario
