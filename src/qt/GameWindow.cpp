// The game's window: makes and places a widget for each control and mirrors them all.
#include "qt/GameWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "controls/Widgets.h"
#include "qt/AwayWatch.h"
#include "qt/FocusKeeping.h"
#include "qt/Keyboard.h"
#include "qt/MaximisedDirections.h"
#include "qt/PaintedClicks.h"
#include "qt/Painting.h"

namespace qtfront {

// Paints the graphic controls of the form's client area and takes the mouse on them. It
// is the form's size unless the window is maximised, when it is what the screen gives.
class Canvas : public QWidget {
 public:
  Canvas(const controls::Form& form, QWidget* parent, std::function<void()> resized,
         const RunHandler& run)
      : QWidget(parent), form_(form), resized_(std::move(resized)), clicks_(form, run) {
    setMinimumSize(formSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  QSize formSize() const { return QSize(form_.bounds().width, form_.bounds().height); }
  QSize sizeHint() const override { return formSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    paintGraphicChildren(painter, form_, event->region());
  }
  void resizeEvent(QResizeEvent*) override { resized_(); }
  void mousePressEvent(QMouseEvent* event) override {
    if (!clicks_.press(*event)) QWidget::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!clicks_.release(*event)) QWidget::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (!clicks_.doubleClick(*event)) QWidget::mouseDoubleClickEvent(event);
  }

 private:
  const controls::Form& form_;
  std::function<void()> resized_;
  PaintedClicks clicks_;
};

// The rings of the form, drawn above everything else on the client area, the colour boxes
// and the buttons too. The mouse passes through to what lies under them, and so does
// every search for the widget at a point.
class RingLayer : public QWidget {
 public:
  RingLayer(const controls::Form& form, QWidget* parent) : QWidget(parent) {
    setObjectName("Ringe");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (const auto& c : form.controls()) {
      if (c->kind() == controls::Kind::Ring)
        rings_.push_back(static_cast<controls::Ring*>(c.get()));
    }
    looks_.resize(rings_.size());
    areas_.resize(rings_.size());
  }
  // Keeps the layer on top of every widget of the client area, and repaints where a ring
  // was and is when it has changed.
  void sync() {
    // A widget first shown goes on top of its siblings, this layer too.
    const QObjectList& siblings = parentWidget()->children();
    if (siblings.isEmpty() || siblings.back() != this) raise();
    QRegion changed;
    for (std::size_t at = 0; at < rings_.size(); ++at) {
      const controls::Ring& r = *rings_[at];
      const Look now{r.visible(), r.bounds(), r.color()};
      if (now == looks_[at]) continue;
      looks_[at] = now;
      changed += areas_[at];
      areas_[at] = now.visible ? ringArea(r) : QRect();
      changed += areas_[at];
    }
    if (!changed.isEmpty()) update(changed);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (std::size_t at = 0; at < rings_.size(); ++at) {
      if (rings_[at]->visible() && event->region().intersects(areas_[at])) {
        paintRing(painter, *rings_[at]);
      }
    }
  }

 private:
  // What a ring's painting changes with: its look is its own from the start, and its
  // outline goes with its place's box.
  struct Look {
    bool visible = false;
    controls::Rect bounds{};
    controls::Color color{};
    bool operator==(const Look&) const = default;
  };
  std::vector<const controls::Ring*> rings_;
  std::vector<Look> looks_;
  std::vector<QRect> areas_;
};

namespace {

QRect toQRect(const controls::Rect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// A digest of everything the painter reads from a graphic control but its box, which only
// a ring's changes.
std::size_t lookOf(const controls::Control& c) {
  std::size_t h = 0x9e3779b97f4a7c15ULL;
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  auto colour = [](controls::Color k) { return std::size_t(k.r) << 16 | k.g << 8 | k.b; };
  mix(c.visible());
  if (!c.visible()) return h;
  if (c.kind() == controls::Kind::Shape) {
    const auto& shape = static_cast<const controls::Shape&>(c);
    mix(colour(shape.brushColor()) << 1 | (shape.brushStyle() == controls::BrushStyle::Solid));
  } else if (c.kind() == controls::Kind::Label) {
    const auto& label = static_cast<const controls::Label&>(c);
    mix(colour(label.textColor()));
    mix(std::hash<std::string>{}(label.text()));
  }
  return h;
}

// The one style the game window draws its own widgets with, whatever style the desktop
// sets (QT_STYLE_OVERRIDE, -style): Fusion, which every Qt has. It belongs to the
// application, so that it outlives every window's widgets.
QStyle& fixedStyle() {
  static QPointer<QStyle> style;
  if (style.isNull()) {
    style = QStyleFactory::create("Fusion");
    style->setParent(QCoreApplication::instance());
  }
  return *style;
}

// A widget's style is its own and passes to no child, so each widget of the window gets
// it: the widget and every widget inside it, but no window of its own (the menus'
// pop-ups and a drop-down box's list follow the desktop, like the message boxes).
void giveFixedStyle(QWidget& widget) {
  QStyle& style = fixedStyle();
  widget.setStyle(&style);
  for (QWidget* child : widget.findChildren<QWidget*>()) {
    if (!child->isWindow() && child->style() != &style) child->setStyle(&style);
  }
}

}  // namespace

GameWindow::GameWindow(controls::Form& form) : form_(form) {
  setWindowTitle(q(form.caption()));
  setWindowIcon(QIcon(gameIcon(32)));
  // The board's colours were chosen against a light window in one style: a dark desktop
  // scheme would leave its black letters on dark grey, a dark style its radio buttons
  // as dark discs. Message boxes, windows of their own, keep the desktop's look.
  setPalette(lightPalette(form.color()));
  formCanvas_ = new Canvas(
      form, this, [this] { sizeChanged(); },
      [this](const std::function<void()>& handler) { run(handler); });
  formCanvas_->setObjectName(q(form.name()));
  setCentralWidget(formCanvas_);
  ringLayer_ = new RingLayer(form, formCanvas_);
  mirrors_[&form].canvas = formCanvas_;
  mirrors_[&form].widget = formCanvas_;
  for (const auto& c : form.controls()) {
    if (c->isWindowed()) windowed_.push_back(c.get());
  }
  focus_ = new FocusKeeping(*this, form);
  buildMenu();
  giveFixedStyle(*this);
  (new KeyboardHabits(*this))->setAccessKeys([this](char letter) {
    return pressAccessKey(letter);
  });
  awayWatch_ = new AwayWatch(*this, form);
  // Window managers offer maximise only to a window they may resize, so the window
  // leaves its largest size open and refuses any other size itself (see resizeEvent).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  refresh();
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  form.setOnShow([this] {
    refresh();
    show();
  });
}

// The watch on the pop-ups hears them come and go from the application's own events, and
// has the window run a handler when the last one closes: a menu left open, closed as the
// menu bar goes with the window's children, would have it run once nothing of the window
// but its widgets was left. It goes first, while the window is whole, and the pop-ups then
// close unheard.
GameWindow::~GameWindow() {
  delete awayWatch_;
}

QPalette GameWindow::lightPalette(controls::Color buttonFace) {
  // Black text, white edit boxes and the face's own shades; the roles the face does not
  // decide are set too, or they would come from the desktop's palette.
  QPalette palette(QColor(buttonFace.r, buttonFace.g, buttonFace.b));
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::Link, Qt::blue);
    palette.setColor(group, QPalette::LinkVisited, Qt::magenta);
    if (group != QPalette::Disabled) {
      palette.setColor(group, QPalette::PlaceholderText, Qt::gray);
    }
  }
  return palette;
}

bool GameWindow::maximised() const {
  return (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  notePlace();
  keepFormSize();
}

void GameWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  notePlace();
}

// Where the window stands at the form's size: a window manager may move the window while
// its frame is dragged to another size, and the window goes back there too.
void GameWindow::notePlace() {
  if (!maximised() && !(windowState() & Qt::WindowMinimized) &&
      formCanvas_->size() == formCanvas_->formSize()) {
    normalPlace_ = geometry().topLeft();
  }
}

// Window managers that offer maximise also let the frame be dragged to another size;
// the window goes back to the form's size at once, in each direction that the window
// manager does not hold maximised: maximised in one direction alone, the window takes
// the size it is given there, and the canvas paints all of it. Deferred, because a
// window manager may tell the new size before the new state. A mere change of state asks
// for nothing: on restoring, the window manager sends the old size and place after the
// state, and a size asked for in between would pin the window where the maximised one
// stood.
void GameWindow::keepFormSize() {
  if (!maximised() && !keepingSize_) {
    keepingSize_ = true;
    QTimer::singleShot(0, this, [this] {
      keepingSize_ = false;
      fitToForm();
    });
  }
}

// The size is asked of the window system's window, never of the widget: a widget takes a
// size the moment it is asked for it, and where the window manager kept the window at
// another (openbox keeps a window maximised in one direction at the screen's size there)
// the widget painted only that part, while the rest of the window went on showing what
// had been there before. So the widget has only ever the size the window manager gives.
void GameWindow::fitToForm() {
  const MaximisedDirections held = maximisedDirections(*this);
  // The window's own parts beside the canvas (the menu bar), counted at the least size:
  // in a window smaller than the form the canvas keeps its least size, the form's, and
  // sticks out beyond the window's edge.
  const QSize besideCanvas = minimumSizeHint() - formCanvas_->minimumSize();
  QSize wanted = formCanvas_->formSize() + besideCanvas;
  if (held.horizontally) wanted.setWidth(width());
  if (held.vertically) wanted.setHeight(height());
  if (wanted == size()) {
    unansweredAsks_ = 0;
    return;
  }
  if (held.vertically) {
    askExtent(*this, Qt::Horizontal, wanted.width());
  } else if (held.horizontally) {
    askExtent(*this, Qt::Vertical, wanted.height());
  } else {
    windowHandle()->setGeometry(QRect(normalPlace_, wanted));
  }
  // While openbox drags the frame it sets the size of the mouse's place again after the
  // window's request, and the window hears only of the size it ends at. So the window
  // looks again a moment later, and asks again for a few seconds at most: a window
  // manager may also keep a size for good.
  if (++unansweredAsks_ < 20) QTimer::singleShot(250, this, [this] { keepFormSize(); });
}

void GameWindow::buildMenu() {
  for (const auto& menu : form_.menu()) {
    QMenu* qmenu = menuBar()->addMenu(q(menu->caption()));
    qmenu->setObjectName(q(menu->name()));
    for (const auto& entry : menu->entries()) {
      // No accelerator letters: an ampersand would be shown literally.
      QAction* action = qmenu->addAction(q(entry->caption()));
      action->setObjectName(q(entry->name()));
      controls::MenuItem* item = entry.get();
      entries_.emplace_back(action, item);
      if (item->checkable()) {
        // Qt turns the tick itself before the entry's handler runs; refresh() then sets it
        // to the form's own.
        action->setCheckable(true);
        action->setChecked(item->checked());
        tickedEntries_.emplace_back(action, item);
      }
      // The entry that had the focus is gone with its menu, so what the entry shows takes
      // the focus, as after a click that hides the focused button.
      connect(action, &QAction::triggered, this,
              [this, item] { run([item] { item->activate(); }, FocusFrom::Menu); });
    }
  }
}

void GameWindow::run(const std::function<void()>& handler, FocusFrom from) {
  if (form_.closed()) return;
  const FocusKeeping::Before before = focus_->beforeHandler(from == FocusFrom::Menu);
  if (guard_) {
    guard_([this, &handler] { form_.dispatch(handler); });
  } else {
    form_.dispatch(handler);
  }
  if (!form_.closed()) refresh();
  focus_->handlerDone();
  if (form_.closed()) return;
  focus_->passOn(before);
}

void GameWindow::runTimer(const std::function<void()>& handler) {
  ++timers_;
  run(handler);
  --timers_;
}

// What lies beyond the window's edge is no stop for Tab and takes no click: nobody could
// see it there. A maximised window shows more of the form. A control the people's keys do
// not reach takes no focus either; the mouse still clicks it.
bool GameWindow::reachIfSeen(const controls::Control& control, Mirror& mirror) {
  const bool seen = formCanvas_->rect().contains(toQRect(control.boundsInForm()));
  const Qt::FocusPolicy policy = seen && control.takesKeys() ? mirror.focusPolicy : Qt::NoFocus;
  if (mirror.widget->focusPolicy() == policy) return false;
  mirror.widget->setFocusPolicy(policy);
  return true;
}

void GameWindow::sizeChanged() {
  ringLayer_->setGeometry(formCanvas_->rect());
  bool changed = false;
  for (auto& [control, mirror] : mirrors_) {
    if (mirror.widget != nullptr && control != &form_) changed |= reachIfSeen(*control, mirror);
  }
  if (changed) focus_->reachChanged();
}

QWidget* GameWindow::clientArea() const {
  return formCanvas_;
}

QWidget* GameWindow::widgetOf(const controls::Control& control) const {
  auto found = mirrors_.find(&control);
  return found == mirrors_.end() ? nullptr : found->second.widget;
}

bool GameWindow::pressAccessKey(char letter) {
  for (controls::Control* c : windowed_) {
    if (c->accessKey() != letter || !c->isShown() || !c->takesKeys()) continue;
    // The key goes where the focus is as the arrow keys take it to a radio button.
    if (QWidget* w = widgetOf(*c); w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0) {
      w->setFocus(Qt::ShortcutFocusReason);
    }
    run([c] { c->activate(); });
    return true;
  }
  return false;
}

void GameWindow::closeEvent(QCloseEvent* event) {
  form_.close();
  event->accept();
}

QWidget* GameWindow::widgetFor(controls::Control& control) {
  Mirror& mirror = mirrors_[&control];
  if (mirror.widget == nullptr) {
    // A window of its own hangs from the game's window, so that it stays above it.
    controls::Container* parent = control.parent();
    QWidget* parentWidget = parent != nullptr ? widgetFor(*parent) : this;
    mirror.kind = mirrorFor(control, parentWidget,
                            [this](const std::function<void()>& handler) { run(handler); });
    mirror.widget = &mirror.kind->widget();
    giveFixedStyle(*mirror.widget);
    mirror.canvas = mirror.kind->canvas();
    mirror.widget->setObjectName(q(control.name()));
    // A window of its own is placed when it first opens, beside the game's window where
    // that stands then (refresh).
    if (parent != nullptr && parent->kind() == controls::Kind::Window) {
      mirrors_[parent].kind->adopt(*mirror.widget);
    } else if (parent != nullptr) {
      mirror.widget->setGeometry(toQRect(control.bounds()));
      stackInCreationOrder(control, *mirror.widget);
    }
    mirror.focusPolicy = mirror.widget->focusPolicy();
    reachIfSeen(control, mirror);
    focus_->widgetMade();
  }
  return mirror.widget;
}

// A window of its own opens beside the game's window, on its right where the screen has
// room, else on its left, else over its right part; each one a little lower than the one
// before, so that none hides another.
void GameWindow::placeBeside(QWidget& window) {
  constexpr int gap = 8;
  const QRect game = frameGeometry();
  QRect place(QPoint(game.right() + gap, game.top() + 24 * windowsPlaced_++), window.size());
  if (const QScreen* screen = this->screen()) {
    // The window manager's frame, not known before the window shows, stays on the screen.
    constexpr int frame = 8;
    const QRect room = screen->availableGeometry().adjusted(frame, frame, -frame, -frame);
    if (place.right() > room.right()) {
      place.moveRight(game.left() - gap);
      if (place.left() < room.left()) place.moveRight(room.right());
    }
    if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
    place.moveLeft(std::max(place.left(), room.left()));
    place.moveTop(std::max(place.top(), room.top()));
  }
  window.move(place.topLeft());
}

// Qt puts a new widget on top of its siblings, but on the form the control created later
// lies on top, whatever order the two were first shown in: the text panel must cover
// the set-up row even when a set-up control first appears after the panel.
void GameWindow::stackInCreationOrder(const controls::Control& control, QWidget& widget) {
  const auto& siblings = control.parent()->children();
  auto at = std::find(siblings.begin(), siblings.end(), &control);
  for (auto later = std::next(at); later != siblings.end(); ++later) {
    if (QWidget* above = widgetOf(**later)) {
      widget.stackUnder(above);
      return;
    }
  }
  widget.raise();
}

void GameWindow::refresh() {
  bool reachChanged = false;
  for (controls::Control* control : windowed_) {
    auto found = mirrors_.find(control);
    // Widgets are made when their control is first shown: most never are.
    if (found == mirrors_.end() || found->second.widget == nullptr) {
      if (!control->visible()) continue;
      widgetFor(*control);
      found = mirrors_.find(control);
    }
    Mirror& mirror = found->second;
    reachChanged |= reachIfSeen(*control, mirror);
    if (control->kind() == controls::Kind::Window && control->visible() && !mirror.placed) {
      mirror.placed = true;
      placeBeside(*mirror.widget);
    }
    if (mirror.kind->sync()) focus_->textLoaded(*mirror.widget);
    // A window of its own is shown or hidden on the screen, not in a parent.
    const bool shown = control->kind() == controls::Kind::Window
                           ? mirror.widget->isVisible()
                           : mirror.widget->isVisibleTo(mirror.widget->parentWidget());
    if (shown != control->visible()) mirror.widget->setVisible(control->visible());
  }
  for (auto [action, item] : tickedEntries_) {
    if (action->isChecked() != item->checked()) action->setChecked(item->checked());
  }
  for (auto [action, item] : entries_) {
    if (action->isVisible() != item->visible()) action->setVisible(item->visible());
  }
  focus_->settle();
  if (reachChanged) focus_->reachChanged();
  ringLayer_->sync();
  for (auto& [control, mirror] : mirrors_) {
    if (mirror.canvas != nullptr) {
      repaintChanged(static_cast<const controls::Container&>(*control), mirror);
    }
  }
}

// Of a canvas, only what a changed graphic control painted before and paints now is
// painted anew.
void GameWindow::repaintChanged(const controls::Container& container, Mirror& mirror) {
  QRegion changed;
  std::size_t at = 0;
  for (const controls::Control* c : container.children()) {
    if (c->isWindowed()) continue;
    if (at == mirror.painted.size()) mirror.painted.emplace_back();
    PaintedLook& was = mirror.painted[at++];
    const std::size_t look = lookOf(*c);
    if (look == was.look) continue;
    changed += was.area;
    was.look = look;
    was.area = c->visible() ? paintedArea(*c) : QRect();
    changed += was.area;
  }
  if (!changed.isEmpty()) mirror.canvas->update(changed);
}

}  // namespace qtfront
