// What the person does next, wherever they are: at the game's window, in a box, in an
// open pop-up (a menu, a context menu, a colour box's list) or with the window
// minimised. Every choice is drawn from the stream's one generator when it is made; the
// event then carries it out.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>

#include "controls/Widgets.h"
#include "monkey/Stream.h"
#include "scenario/window/WindowSurface.h"

namespace monkey {

namespace {

std::string at(QPoint p) {
  return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// Every button but the right and the middle one is called left, which is enough for anyButton(),
// since it yields just these three.
const char* buttonName(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return "right";
    case Qt::MiddleButton:
      return "middle";
    default:
      return "left";
  }
}

// The name is more than a label for the event line: calmKeys() picks its keys by it. Keys made by
// ctrl() and alt() carry the modifier in both the name and the flags, and have no text.
Key key(Qt::Key k, std::string name, QString text = {},
        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return Key{k, modifiers, std::move(text), std::move(name)};
}
Key ctrl(Qt::Key k, std::string name) {
  return key(k, "Ctrl+" + name, {}, Qt::ControlModifier);
}
Key alt(Qt::Key k, std::string name) {
  return key(k, "Alt+" + name, {}, Qt::AltModifier);
}

// Every key a person may press on the game's window: letters, digits, the keys that move
// and press, the function keys, Alt with the menus' letters and alone, and the editing
// shortcuts; those that open the menu bar and paste come more than once, being what
// people press most where the game could go wrong.
const std::vector<Key>& windowKeys() {
  // Built once, on the first call, and shared afterwards; calmKeys() is derived from it, so a key
  // added here reaches the calm player too unless its name is left out there.
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    for (char c = 'a'; c <= 'z'; ++c) {
      // Qt numbers the letter keys in alphabetical order, so the distance from 'a' is the distance
      // from Key_A: 'c' gives Key_A + 2, which is Key_C. The digits below work the same way.
      k.push_back(key(static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), std::string(1, c), QString(c)));
    }
    k.push_back(key(Qt::Key_A, "Shift+A", "A", Qt::ShiftModifier));
    k.push_back(key(Qt::Key_S, "Shift+S", "S", Qt::ShiftModifier));
    for (char c = '0'; c <= '9'; ++c) {
      k.push_back(key(static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), std::string(1, c), QString(c)));
    }
    // The text alone tells these two apart, as both have the same key code.
    k.push_back(key(Qt::Key_unknown, "ä", "ä"));
    k.push_back(key(Qt::Key_unknown, "ß", "ß"));
    k.push_back(key(Qt::Key_Space, "space", " "));
    k.push_back(key(Qt::Key_Space, "space", " "));
    k.push_back(key(Qt::Key_Tab, "Tab", "\t"));
    k.push_back(key(Qt::Key_Tab, "Tab", "\t"));
    k.push_back(key(Qt::Key_Backtab, "Shift+Tab", {}, Qt::ShiftModifier));
    k.push_back(key(Qt::Key_Return, "Return", "\r"));
    k.push_back(key(Qt::Key_Return, "Return", "\r"));
    k.push_back(key(Qt::Key_Enter, "Enter", "\r", Qt::KeypadModifier));
    k.push_back(key(Qt::Key_Escape, "Escape", QString(QChar(27))));
    for (const auto& [q, n] :
         std::vector<std::pair<Qt::Key, std::string>>{{Qt::Key_Up, "Up"},
                                                      {Qt::Key_Down, "Down"},
                                                      {Qt::Key_Left, "Left"},
                                                      {Qt::Key_Right, "Right"},
                                                      {Qt::Key_Home, "Home"},
                                                      {Qt::Key_End, "End"},
                                                      {Qt::Key_PageUp, "PageUp"},
                                                      {Qt::Key_PageDown, "PageDown"},
                                                      {Qt::Key_Insert, "Insert"},
                                                      {Qt::Key_Delete, "Delete"},
                                                      {Qt::Key_Backspace, "Backspace"},
                                                      {Qt::Key_Menu, "Menu"}}) {
      k.push_back(key(q, n));
    }
    for (int f = 1; f <= 12; ++f) {
      k.push_back(key(static_cast<Qt::Key>(Qt::Key_F1 + f - 1), "F" + std::to_string(f)));
    }
    // Three more F10 entries, whatever the variable's name suggests; with the one from the loop
    // over the function keys the list holds four.
    for (int twice = 0; twice < 3; ++twice) k.push_back(key(Qt::Key_F10, "F10"));
    k.push_back(key(Qt::Key_F10, "Shift+F10", {}, Qt::ShiftModifier));
    k.push_back(key(Qt::Key_Alt, "Alt"));
    k.push_back(key(Qt::Key_Alt, "Alt"));
    for (const auto& [q, n] :
         std::vector<std::pair<Qt::Key, std::string>>{{Qt::Key_P, "P"},
                                                      {Qt::Key_H, "H"},
                                                      {Qt::Key_I, "I"},
                                                      {Qt::Key_S, "S"},
                                                      {Qt::Key_B, "B"},
                                                      {Qt::Key_F4, "F4"},
                                                      {Qt::Key_Down, "Down"}}) {
      k.push_back(alt(q, n));
    }
    for (int twice = 0; twice < 2; ++twice) {
      k.push_back(ctrl(Qt::Key_V, "V"));
      k.push_back(key(Qt::Key_Insert, "Shift+Insert", {}, Qt::ShiftModifier));
    }
    k.push_back(
        key(Qt::Key_Insert, "Ctrl+Shift+Insert", {}, Qt::ControlModifier | Qt::ShiftModifier));
    for (const auto& [q, n] :
         std::vector<std::pair<Qt::Key, std::string>>{{Qt::Key_C, "C"},
                                                      {Qt::Key_X, "X"},
                                                      {Qt::Key_A, "A"},
                                                      {Qt::Key_Z, "Z"},
                                                      {Qt::Key_Y, "Y"},
                                                      {Qt::Key_Insert, "Insert"},
                                                      {Qt::Key_Backspace, "Backspace"},
                                                      {Qt::Key_Q, "Q"},
                                                      {Qt::Key_W, "W"}}) {
      k.push_back(ctrl(q, n));
    }
    k.push_back(key(Qt::Key_Z, "Ctrl+Shift+Z", {}, Qt::ControlModifier | Qt::ShiftModifier));
    k.push_back(key(Qt::Key_Delete, "Shift+Delete", {}, Qt::ShiftModifier));
    return k;
  }();
  return keys;
}

// The keys without those that open the menu bar.
const std::vector<Key>& calmKeys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    // Inside this loop key is the list's entry and hides the function of the same name.
    for (const Key& key : windowKeys()) {
      // Names are compared whole, so every copy of F10 and of Alt alone goes, while Shift+F10 and
      // Alt+P stay in the list.
      if (key.name != "F10" && key.name != "Alt") k.push_back(key);
    }
    return k;
  }();
  return keys;
}

// In a box: what answers it (Return, Enter, Space, Escape, its buttons' letters, Alt with
// them), what moves between its buttons, and keys that do neither.
const std::vector<Key>& boxKeys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> k{key(Qt::Key_Return, "Return", "\r"),
                       key(Qt::Key_Enter, "Enter", "\r", Qt::KeypadModifier),
                       key(Qt::Key_Space, "space", " "),
                       key(Qt::Key_Escape, "Escape", QString(QChar(27))),
                       key(Qt::Key_Tab, "Tab", "\t"),
                       key(Qt::Key_Backtab, "Shift+Tab", {}, Qt::ShiftModifier),
                       key(Qt::Key_Left, "Left"),
                       key(Qt::Key_Right, "Right"),
                       key(Qt::Key_F10, "F10"),
                       key(Qt::Key_Alt, "Alt"),
                       ctrl(Qt::Key_V, "V"),
                       ctrl(Qt::Key_C, "C")};
    // Each letter goes in twice, plain and with Alt. The plain one carries its text; the Alt one
    // has none and is named by its capital: 'j' - 'a' + 'A' is 'J', so the name becomes "Alt+J".
    for (const auto& [q, n] : std::vector<std::pair<Qt::Key, char>>{{Qt::Key_J, 'j'},
                                                                    {Qt::Key_N, 'n'},
                                                                    {Qt::Key_A, 'a'},
                                                                    {Qt::Key_O, 'o'},
                                                                    {Qt::Key_W, 'w'},
                                                                    {Qt::Key_X, 'x'}}) {
      k.push_back(key(q, std::string(1, n), QString(QChar(n))));
      k.push_back(alt(q, std::string(1, static_cast<char>(n - 'a' + 'A'))));
    }
    return k;
  }();
  return keys;
}

// In an open menu or list: what moves along it, chooses, closes it, and its letters.
const std::vector<Key>& popupKeys() {
  // Down and Return stand here twice, so that moving on and choosing come up more often than the
  // rest.
  static const std::vector<Key> keys{key(Qt::Key_Up, "Up"),
                                     key(Qt::Key_Down, "Down"),
                                     key(Qt::Key_Down, "Down"),
                                     key(Qt::Key_Left, "Left"),
                                     key(Qt::Key_Right, "Right"),
                                     key(Qt::Key_Return, "Return", "\r"),
                                     key(Qt::Key_Return, "Return", "\r"),
                                     key(Qt::Key_Space, "space", " "),
                                     key(Qt::Key_Escape, "Escape", QString(QChar(27))),
                                     key(Qt::Key_Home, "Home"),
                                     key(Qt::Key_End, "End"),
                                     key(Qt::Key_F10, "F10"),
                                     key(Qt::Key_Alt, "Alt"),
                                     key(Qt::Key_Tab, "Tab", "\t"),
                                     key(Qt::Key_S, "s", "s"),
                                     key(Qt::Key_G, "g", "g"),
                                     key(Qt::Key_Z, "z", "z"),
                                     key(Qt::Key_B, "b", "b"),
                                     ctrl(Qt::Key_V, "V")};
  return keys;
}

}  // namespace

// Both ends can be drawn, and low must not be above high. Callers that draw an index with size - 1
// as the upper end therefore need a list with something in it. The distribution is made anew for
// each draw, so nothing but rng_ carries over from one draw to the next.
int Stream::uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng_);
}

// The number drawn lies from 0 up to but not including 1, so a p of 0 never comes true. A draw is
// used up whatever p is, which means that adding or removing a call shifts every later choice of
// the same seed.
bool Stream::chance(double p) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

// Picks one entry with a probability of its weight over the sum of all weights, by walking along
// until r falls inside an entry's share. With weights 5, 2 and 3, r runs from 0 to 9; r = 6 passes
// the first, becomes 1 and lands in the second. An entry of weight 0 is never taken, but the sum
// must be at least 1. Only the chosen function is called, so the others draw nothing from the
// generator.
Stream::Event Stream::weighted(const std::vector<std::pair<int, std::function<Event()>>>& choices) {
  int total = 0;
  for (const auto& c : choices) total += c.first;
  int r = uniform(0, total - 1);
  for (const auto& c : choices) {
    if (r < c.first) return c.second();
    r -= c.first;
  }
  // With weights that are not negative the loop has returned by now, since r starts below their
  // sum; this gives the function a value on every path.
  return choices.back().second();
}

QWidget& Stream::window() const {
  return surface_->window();
}

// The window state is a set of flags, and a window can be minimised and maximised at once, so the
// one bit is tested and not the whole value.
bool Stream::minimised() const {
  return (surface_->window().windowState() & Qt::WindowMinimized) != 0;
}

// Finds the widget a key press goes to: an open pop-up first, then the last box in boxes_, then
// the main window. Null means that no one can take keys, because the form is closed or its window
// minimised. It may also change the active window, so it belongs to the moment an event is carried
// out, not to the moment it is chosen.
QWidget* Stream::keyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (!boxes_.empty()) {
    QMessageBox* box = boxes_.back();
    // The box is the active window while it is open, as a window manager makes it.
    if (QApplication::activeWindow() != box) QApplication::setActiveWindow(box);
    // A box without a focused widget takes the key itself.
    return box->focusWidget() != nullptr ? box->focusWidget() : box;
  }
  if (game_->form().closed() || minimised()) return nullptr;
  // A window manager gives the focus back to the main window when a box closes; the
  // offscreen screen has none to do it.
  if (QApplication::activeWindow() != &window()) QApplication::setActiveWindow(&window());
  // The focus is asked of the whole application, so it may be missing or lie in another window;
  // the main window then takes the key itself.
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && focus->window() == &window() ? focus : &window();
}

// Hands over a question and not a widget: the target is looked up when it is asked for, after
// whatever an earlier step of the same event did to the focus. In typeText(), for example, a click
// comes first and may move it.
Hands::Target Stream::keysGo() {
  return [this] { return keyTarget(); };
}

// Climbs from the innermost child at p to the first widget with an object name, since the parts Qt
// builds a widget from often have none. The climb does not stop at w, so an unnamed child can be
// reported under the name of w. Where no child lies at p the result is empty and the event line
// simply ends at the position.
std::string Stream::describeAt(QWidget& w, QPoint p) const {
  const QWidget* hit = w.childAt(p);
  for (; hit != nullptr; hit = hit->parentWidget()) {
    if (!hit->objectName().isEmpty()) return " on " + hit->objectName().toStdString();
  }
  return "";
}

// Draws a point in the part of the control that lies within the client area and gives it in the
// main window's coordinates, which is what the clicks use. A control wholly outside yields (-1,
// -1), so callers must test x() before they click.
QPoint Stream::pointIn(const controls::Control& control) {
  const controls::Rect r = control.boundsInForm();
  QWidget* client = surface_->window().clientArea();
  const QRect seen = QRect(r.left, r.top, r.width, r.height) & client->rect();
  if (seen.isEmpty()) return QPoint(-1, -1);
  // QRect's right() and bottom() are the last pixels inside, which suits uniform() with its closed
  // range: a left of 8 and a width of 100 give 8 to 107.
  const QPoint p(uniform(seen.left(), seen.right()), uniform(seen.top(), seen.bottom()));
  return client->mapTo(&window(), p);
}

// One draw from 0 to 99 settles it: 0 to 79 is left, 80 to 91 right and 92 to 99 middle, so 80, 12
// and 8 per cent.
Qt::MouseButton Stream::anyButton() {
  const int r = uniform(0, 99);
  return r < 80 ? Qt::LeftButton : r < 92 ? Qt::RightButton : Qt::MiddleButton;
}

// The length is drawn from 0 up to and including longest, so an empty text is possible. The blank
// stands in the letters three times and comes up three times as often as any one letter.
QString Stream::someText(int longest) {
  static const QString letters = QStringLiteral(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZäöüÄÖÜß0123456789 "
      "  .,-/&'\"€„“");
  QString text;
  const int n = uniform(0, longest);
  for (int i = 0; i < n; ++i) text += letters.at(uniform(0, static_cast<int>(letters.size()) - 1));
  return text;
}

// The choice for the game's window when it is free to be used. An open pop-up is asked about
// first, then the minimised state, because the choices below need a window that can be clicked.
// The weights add up to 90, or to 84 for a calm player, so a click on a control comes in about 38
// or 40 of 100 events.
Stream::Event Stream::pickTop() {
  if (QWidget* popup = QApplication::activePopupWidget()) return pickInPopup(*popup);
  if (minimised()) return pickMinimised();
  // A calm player plays on, and goes to the menus and the title bar far less often than
  // one who looks round the program.
  return weighted({
      {34, [this] { return clickControl(); }},
      {8, [this] { return clickAnywhere(window(), "the window"); }},
      {3, [this] { return clickText(Qt::RightButton); }},
      {2, [this] { return clickText(Qt::MiddleButton); }},
      {calm_ ? 1 : 3, [this] { return clickMenu(false); }},
      {calm_ ? 1 : 4, [this] { return clickMenu(true); }},
      {14, [this] { return pressKey(calm_ ? calmKeys() : windowKeys()); }},
      {6, [this] { return typeText(); }},
      {3, [this] { return fillClipboard(); }},
      {4, [this] { return pasteByKeys(); }},
      {3, [this] { return changeWindow(); }},
      {5, [this] { return wait(8000); }},
      {calm_ ? 0 : 1,
       [this] {
         // Weight 1 of 90 and then one chance in ten make closing the window about one event in
         // 900; the other nine times it becomes a short wait. A calm player has weight 0 here and
         // never closes it this way.
         if (!chance(0.1)) return wait(1000);
         return Event{"the window closed by its title bar", [this] {
                        // Time may pass between choosing and acting, so the form is asked again
                        // whether it is still open.
                        if (!game_->form().closed()) game_->close();
                      }};
       }},
  });
}

Stream::Event Stream::clickControl() {
  // Most often what can be pressed or written into, and of that most often what the game
  // has shown last; now and then any control shown, a field, a letter, a group box.
  std::vector<const controls::Control*> shown;
  // Four clicks in five consider only controls that can be pressed or written into, and half of
  // those only the newest of them, which is 40 per cent of all. The second draw is made only when
  // the first came true.
  const bool pressable = chance(0.8);
  const bool newest = pressable && chance(0.5);
  long latest = 0;
  const auto& all = game_->form().controls();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const controls::Control& c = *all[i];
    if (!c.isShown()) continue;
    const controls::Kind k = c.kind();
    const bool takes = k == controls::Kind::Button || k == controls::Kind::RadioButton ||
                       k == controls::Kind::Edit || k == controls::Kind::ComboBox ||
                       k == controls::Kind::Memo;
    if (!takes && pressable) continue;
    // shownSince_ runs parallel to the form's controls by index; a control beyond its end counts
    // as 0, the oldest.
    const long since = i < shownSince_.size() ? shownSince_[i] : 0;
    if (newest && since < latest) continue;
    // Keeps the controls that share the highest value met so far. With values 3, 7, 5 and 7 the
    // first is listed, the second clears the list and takes its place, the third is skipped above
    // and the fourth joins, which leaves the two with 7.
    if (newest && since > latest) {
      latest = since;
      shown.clear();
    }
    shown.push_back(&c);
  }
  if (shown.empty()) return clickAnywhere(window(), "the window");
  const controls::Control& c = *oneOf(shown);
  const QPoint p = pointIn(c);
  // The control is shown as far as its flags go but lies outside the client area, as can happen in
  // a window made small.
  if (p.x() < 0) return clickAnywhere(window(), "the window");
  const Qt::MouseButton button = chance(0.85) ? Qt::LeftButton : anyButton();
  const bool twice = chance(0.08);
  // One click in twenty is made with Shift, one in twenty with Ctrl, and the other eighteen with
  // neither.
  const int m = uniform(0, 19);
  const Qt::KeyboardModifiers modifiers = m == 0   ? Qt::ShiftModifier
                                          : m == 1 ? Qt::ControlModifier
                                                   : Qt::NoModifier;
  const std::string what = std::string(buttonName(button)) + (twice ? " double" : "") +
                           " click at " + at(p) + " on " + c.name() +
                           (modifiers == Qt::NoModifier ? "" : " with a modifier");
  // The event keeps the point and not the control, so it clicks where the control was when the
  // choice was made, whatever lies there by then.
  return {what, [this, p, button, modifiers, twice] {
            hands_.click(window(), p, button, modifiers, twice);
          }};
}

// Of twenty cases one is a drag, one a turn of the wheel, one a double click and seventeen are
// single clicks. The event keeps a reference to w, so w must live until the event has been carried
// out.
Stream::Event Stream::clickAnywhere(QWidget& w, const std::string& where) {
  const QRect r = w.rect();
  const QPoint p(uniform(r.left(), r.right()), uniform(r.top(), r.bottom()));
  const int kind = uniform(0, 19);
  const Qt::MouseButton button = anyButton();
  if (kind == 0) {
    const QPoint to(uniform(r.left(), r.right()), uniform(r.top(), r.bottom()));
    return {
        std::string(buttonName(button)) + " drag in " + where + " from " + at(p) + " to " + at(to),
        [this, &w, p, to, button] { hands_.drag(w, p, to, button); }};
  }
  if (kind == 1) {
    // The range includes 0, so a wheel event without any turn is among the cases.
    const int notches = uniform(-3, 3);
    return {"wheel " + std::to_string(notches) + " in " + where + " at " + at(p) + describeAt(w, p),
            [this, &w, p, notches] { hands_.wheel(w, p, notches); }};
  }
  const bool twice = kind == 2;
  return {std::string(buttonName(button)) + (twice ? " double" : "") + " click in " + where +
              " at " + at(p) + describeAt(w, p),
          [this, &w, p, button, twice] { hands_.click(w, p, button, Qt::NoModifier, twice); }};
}

// Clicks a shown edit or memo field with the given button. When there is none, or the one drawn
// lies outside the client area, it becomes a clickControl(), which draws a button of its own, so
// callers cannot count on a text field or on their button.
Stream::Event Stream::clickText(Qt::MouseButton button) {
  std::vector<const controls::Control*> texts;
  for (const auto& owned : game_->form().controls()) {
    const controls::Kind k = owned->kind();
    if (owned->isShown() && (k == controls::Kind::Edit || k == controls::Kind::Memo)) {
      texts.push_back(owned.get());
    }
  }
  if (texts.empty()) return clickControl();
  const controls::Control& c = *oneOf(texts);
  const QPoint p = pointIn(c);
  if (p.x() < 0) return clickControl();
  return {std::string(buttonName(button)) + " click at " + at(p) + " on " + c.name(),
          [this, p, button] { hands_.click(window(), p, button, Qt::NoModifier, false); }};
}

// Draws nothing from the generator, so a probe leaves the stream's later choices as they were.
// Unlike pointIn() it does not cut the control to the client area. Halves are rounded down: a left
// of 8 and a width of 17 give 16.
Stream::Event Stream::clickCentre(const controls::Control& control) {
  const controls::Rect r = control.boundsInForm();
  const QPoint centre(r.left + r.width / 2, r.top + r.height / 2);
  const std::string name = control.name();
  return {"probe: left click at the centre of " + name, [this, centre] {
            QWidget* client = surface_->window().clientArea();
            hands_.click(window(), client->mapTo(&window(), centre), Qt::LeftButton, Qt::NoModifier,
                         false);
          }};
}

// One event of two clicks, first on the menu's title and then on the entry. Only names are kept,
// and the Qt menu and action are looked up by them when the event runs; this needs the Qt objects
// to carry the form's names as their object names. probe_ changes nothing but the wording of the
// event.
Stream::Event Stream::clickEntry(const controls::MenuItem& title, const controls::MenuItem& entry) {
  const std::string titleName = title.name();
  const std::string entryName = entry.name();
  return {(probe_ ? "probe: menu " : "menu ") + title.caption() + " > " + entry.caption(),
          [this, titleName, entryName] {
            QMenu* menu = window().findChild<QMenu*>(QString::fromStdString(titleName));
            if (menu == nullptr) return;
            QMenuBar* bar = surface_->window().menuBar();
            // The title's place is given in the menu bar's own coordinates and has to be mapped to
            // the window that receives the click.
            const QPoint titleAt = bar->actionGeometry(menu->menuAction()).center();
            hands_.click(window(), bar->mapTo(&window(), titleAt), Qt::LeftButton, Qt::NoModifier,
                         false);
            auto* action = menu->findChild<QAction*>(QString::fromStdString(entryName));
            // If the first click did not open the menu there is no entry to hit, and the event
            // ends there.
            if (!menu->isVisible() || action == nullptr) return;
            hands_.click(*menu, menu->actionGeometry(action).center(), Qt::LeftButton,
                         Qt::NoModifier, false);
          }};
}

// With entry set it clicks through to an entry, otherwise it just opens the menu and leaves the
// pop-up to the next choice. The form must have at least one menu, or the draw of an index would
// have an empty range.
Stream::Event Stream::clickMenu(bool entry) {
  // The menu as the form has it, so that an entry added later is clicked too.
  const auto& menus = game_->form().menu();
  const controls::MenuItem& title =
      *menus[static_cast<std::size_t>(uniform(0, static_cast<int>(menus.size()) - 1))];
  // A title without entries is only opened, even when an entry was asked for.
  if (entry && !title.entries().empty()) {
    // The first entry of a menu most often, the one it leads with.
    const auto& entries = title.entries();
    // The first entry wins a quarter of the draws outright and takes its share of the rest: with
    // five entries that is 0.25 + 0.75 / 5, or 40 per cent.
    const int at = chance(0.25) ? 0 : uniform(0, static_cast<int>(entries.size()) - 1);
    return clickEntry(title, *entries[static_cast<std::size_t>(at)]);
  }
  const std::string name = title.name();
  return {"menu " + title.caption() + " opened by a click", [this, name] {
            QMenu* menu = window().findChild<QMenu*>(QString::fromStdString(name));
            if (menu == nullptr) return;
            QMenuBar* bar = surface_->window().menuBar();
            const QPoint titleAt = bar->actionGeometry(menu->menuAction()).center();
            hands_.click(window(), bar->mapTo(&window(), titleAt), Qt::LeftButton, Qt::NoModifier,
                         false);
          }};
}

// The key is copied into the event, so the list it came from need not outlive the call. In 4 of
// 100 cases it is held down for 1 to 12 repeats; 0 repeats stands for a plain press.
Stream::Event Stream::pressKey(const std::vector<Key>& keys) {
  const Key k = oneOf(keys);
  const int repeats = chance(0.04) ? uniform(1, 12) : 0;
  return {
      "key " + k.name + (repeats > 0 ? " held for " + std::to_string(repeats) + " repeats" : ""),
      [this, k, repeats] {
        if (repeats > 0) {
          hands_.hold(keysGo(), k, repeats);
        } else {
          hands_.press(keysGo(), k);
        }
      }};
}

Stream::Event Stream::typeText() {
  // Into a box a person writes in, most often; else wherever the keys go now.
  std::vector<const controls::Control*> texts;
  for (const auto& owned : game_->form().controls()) {
    const controls::Kind k = owned->kind();
    if (owned->isShown() && (k == controls::Kind::Edit || k == controls::Kind::Memo)) {
      texts.push_back(owned.get());
    }
  }
  // One text in twenty may be up to 300 characters long, the others up to 12; the length itself is
  // drawn in someText().
  const QString text = someText(chance(0.05) ? 300 : 12);
  // The event line shows the first 20 characters and the full count, so that a long text does not
  // swamp it.
  const std::string words = "\"" + text.left(20).toStdString() + (text.size() > 20 ? "…" : "") +
                            "\" (" + std::to_string(text.size()) + " characters)";
  // Without a text field, and in one case in five even with one, nothing is clicked and the
  // letters go to whatever has the focus, which need not be a place for text.
  if (texts.empty() || chance(0.2)) {
    return {"type " + words, [this, text] { hands_.type(keysGo(), text); }};
  }
  const controls::Control& c = *oneOf(texts);
  const QPoint p = pointIn(c);
  return {"type " + words + " into " + c.name() + " clicked at " + at(p), [this, p, text] {
            // A field outside the client area gives no point to click; the text then goes where
            // the keys go.
            if (p.x() >= 0) hands_.click(window(), p, Qt::LeftButton, Qt::NoModifier, false);
            hands_.type(keysGo(), text);
          }};
}

// The number is cast straight to the kind, so the range 0 to 5 has to be kept in step with the
// values of Clipboard. Only Text and LongText get a text here; for the other kinds it stays empty.
Stream::Event Stream::fillClipboard() {
  const auto kind = static_cast<Clipboard>(uniform(0, 5));
  QString text;
  if (kind == Clipboard::Text) {
    // Names as a player might copy them, among them the awkward ones: two lines, only blanks,
    // nothing at all and a lone line break.
    static const std::vector<QString> names{"Anna",     "Ben\nzweite Zeile", "  ", "",
                                            "Cem Dora", "Grün/Rot",          "\n"};
    text = chance(0.5) ? oneOf(names) : someText(20);
  } else if (kind == Clipboard::LongText) {
    // Five characters repeated 2,000 to 20,000 times make 10,000 to 100,000 characters, in as many
    // lines as there are repeats.
    text = QStringLiteral("Dora\n").repeated(uniform(2'000, 20'000));
  }
  return {std::string("clipboard: ") + describe(kind),
          [this, kind, text] { hands_.fill(kind, text); }};
}

// Four pastes in ten go to whatever has the focus. The others click first, through clickText(),
// and so may land on something other than a text field when none is shown.
Stream::Event Stream::pasteByKeys() {
  static const std::vector<Key> pastes{
      key(Qt::Key_V, "Ctrl+V", {}, Qt::ControlModifier),
      key(Qt::Key_Insert, "Shift+Insert", {}, Qt::ShiftModifier),
      key(Qt::Key_Insert, "Ctrl+Shift+Insert", {}, Qt::ControlModifier | Qt::ShiftModifier)};
  const Key k = oneOf(pastes);
  if (chance(0.4)) {
    return {"paste by " + k.name, [this, k] { hands_.press(keysGo(), k); }};
  }
  Event into = clickText(Qt::LeftButton);
  // The click's action is copied into the new event, so that click and paste count as one event
  // and no other can come between them.
  return {into.what + ", then paste by " + k.name, [this, k, act = into.act] {
            act();
            hands_.press(keysGo(), k);
          }};
}

// Of ten cases three minimise, two maximise, two restore and three resize to 200 to 1300 by 150 to
// 1000 pixels. The window's present state is not looked at, so a window may be restored that was
// never changed.
Stream::Event Stream::changeWindow() {
  const int r = uniform(0, 9);
  if (r < 3) return {"window minimised", [this] { game_->minimise(); }};
  if (r < 5) return {"window maximised", [this] { game_->maximise(); }};
  if (r < 7) return {"window restored", [this] { game_->restore(); }};
  const QSize size(uniform(200, 1300), uniform(150, 1000));
  return {"window resized to " + std::to_string(size.width()) + "x" + std::to_string(size.height()),
          [this, size] {
            // The handle is null as long as Qt has made no native window for the widget.
            if (QWindow* handle = window().windowHandle()) handle->resize(size);
          }};
}

// Draws from 100 ms up to longestMs, which must therefore be at least 100. The form is asked when
// the wait begins whether it is still open; on a closed one the event does nothing.
Stream::Event Stream::wait(int longestMs) {
  const int ms = uniform(100, longestMs);
  return {"wait " + std::to_string(ms) + " ms", [this, ms] {
            if (!game_->form().closed()) game_->advance(ms);
          }};
}

// There is nothing to click in this state, so the choice is between bringing the window back, in
// seven cases of ten, and letting time pass, in three. Minimised time matters because the game's
// clock goes on in it.
Stream::Event Stream::pickMinimised() {
  return weighted({
      {5,
       [this] {
         return Event{"window restored", [this] { game_->restore(); }};
       }},
      {2,
       [this] {
         return Event{"window maximised", [this] { game_->maximise(); }};
       }},
      {3, [this] { return wait(3000); }},
  });
}

// The weights add up to 49, or 48 for a calm player, so about half the events click one of the
// box's buttons. Several of the events keep a reference to the box, which must still exist when
// they are carried out.
Stream::Event Stream::pickInBox(QMessageBox& box) {
  return weighted({
      {24,
       [this, &box] {
         // Most often the box's first button, the one the game meant to come.
         const QList<QAbstractButton*> buttons = box.buttons();
         if (buttons.isEmpty()) return clickAnywhere(box, "the box");
         // A box may have no default button, and then any of its buttons is drawn. The default one
         // can also come up in that draw: with two buttons it is clicked in 0.65 + 0.35 / 2, or
         // about 82 of 100 cases.
         QAbstractButton* b = chance(0.65) ? box.defaultButton() : nullptr;
         if (b == nullptr) b = buttons.at(uniform(0, static_cast<int>(buttons.size()) - 1));
         // The button's centre is turned into the box's coordinates, as the click is sent to the
         // box and not to the button.
         const QPoint p = b->mapTo(&box, b->rect().center());
         return Event{
             "box \"" + box.windowTitle().toStdString() + "\": click " + b->text().toStdString(),
             [this, &box, p] { hands_.click(box, p, Qt::LeftButton, Qt::NoModifier, false); }};
       }},
      {10, [this] { return pressKey(boxKeys()); }},
      {4, [this, &box] { return clickAnywhere(box, "the box"); }},
      {calm_ ? 0 : 1,
       [&box] {
         return Event{"box \"" + box.windowTitle().toStdString() + "\" closed by its title bar",
                      [&box] { box.close(); }};
       }},
      {2, [this] { return clickAnywhere(window(), "the window under the box"); }},
      {2,
       [this] {
         // The state is read when the choice is made, so that the event line and the action agree.
         if (minimised())
           return Event{"window restored under the box", [this] { game_->restore(); }};
         return Event{"window minimised under the box", [this] { game_->minimise(); }};
       }},
      {6, [this] { return wait(3000); }},
  });
}

// Serves menus and lists alike: menu is null unless the pop-up is a QMenu, and list is the item
// view inside it, if there is one. The weights add up to 20, so 9 events in 20 aim at an entry.
// The pop-up must stay alive until the event runs, since the events hold it by reference or
// pointer.
Stream::Event Stream::pickInPopup(QWidget& popup) {
  const std::string where = popup.objectName().isEmpty()
                                ? std::string("a pop-up")
                                : "the pop-up " + popup.objectName().toStdString();
  auto* menu = qobject_cast<QMenu*>(&popup);
  auto* list = popup.findChild<QAbstractItemView*>();
  return weighted({
      {9,
       [this, &popup, menu, list, where] {
         if (menu != nullptr && !menu->actions().isEmpty()) {
           const QList<QAction*> actions = menu->actions();
           // A menu's separators and disabled entries are actions too, so a click may well fall on
           // one that does nothing.
           QAction* a = actions.at(uniform(0, static_cast<int>(actions.size()) - 1));
           const QPoint p = menu->actionGeometry(a).center();
           return Event{"click \"" + a->text().toStdString() + "\" in " + where, [this, menu, p] {
                          hands_.click(*menu, p, Qt::LeftButton, Qt::NoModifier, false);
                        }};
         }
         if (list != nullptr && list->model() != nullptr && list->model()->rowCount() > 0) {
           const int row = uniform(0, list->model()->rowCount() - 1);
           const QRect item = list->visualRect(list->model()->index(row, 0));
           // An item's rectangle is given in the coordinates of the list's viewport, which is a
           // child of the pop-up, so its centre is mapped before the click.
           const QPoint p = list->viewport()->mapTo(&popup, item.center());
           return Event{"click row " + std::to_string(row) + " in " + where, [this, &popup, p] {
                          hands_.click(popup, p, Qt::LeftButton, Qt::NoModifier, false);
                        }};
         }
         // An empty menu or list, or a pop-up of another sort, has no entry to aim at.
         return clickAnywhere(popup, where);
       }},
      {5, [this] { return pressKey(popupKeys()); }},
      {2, [this, &popup, where] { return clickAnywhere(popup, where); }},
      {3, [this] { return clickAnywhere(window(), "the window beside the pop-up"); }},
      {1, [this] { return wait(2000); }},
  });
}

}  // namespace monkey
