#include "qt/GameWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "controls/Widgets.h"
#include "qt/Keyboard.h"
#include "qt/Painting.h"

namespace qtfront {

// Paints the graphic controls of the form's client area. It is the form's size unless
// the window is maximised, when it is what the screen gives.
class Canvas : public QWidget {
 public:
  Canvas(const controls::Form& form, QWidget* parent, std::function<void()> resized)
      : QWidget(parent), form_(form), resized_(std::move(resized)) {
    setMinimumSize(formSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  QSize formSize() const { return QSize(form_.bounds().width, form_.bounds().height); }
  QSize sizeHint() const override { return formSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    paintGraphicChildren(painter, form_, event->rect());
  }
  void resizeEvent(QResizeEvent*) override { resized_(); }

 private:
  const controls::Form& form_;
  std::function<void()> resized_;
};

// A group box paints its own frame and caption below its shapes and letters, the frame
// as the game's first platform drew it, so that the box's contents lie where the form
// puts them.
class GroupCanvas : public QGroupBox {
 public:
  GroupCanvas(const controls::GroupBox& box, QWidget* parent) : QGroupBox(parent), box_(box) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    paintGroupFrame(painter, rect(), title(), font(), palette().color(QPalette::Window));
    paintGraphicChildren(painter, box_, event->rect());
  }

 private:
  const controls::GroupBox& box_;
};

namespace {

QRect toQRect(const controls::Rect& r) {
  return QRect(r.left, r.top, r.width, r.height);
}
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

void appendInTabOrder(const controls::Container& container,
                      std::vector<const controls::Control*>& order) {
  std::vector<const controls::Control*> windowed;
  for (const controls::Control* c : container.children()) {
    if (c->isWindowed()) windowed.push_back(c);
  }
  // A colour's figure offer is chosen before it is confirmed.
  if (container.kind() == controls::Kind::GroupBox) {
    std::stable_partition(windowed.begin(), windowed.end(), [](const controls::Control* c) {
      return c->kind() == controls::Kind::RadioButton;
    });
  }
  for (const controls::Control* c : windowed) {
    if (c->kind() == controls::Kind::GroupBox) {
      appendInTabOrder(static_cast<const controls::Container&>(*c), order);
    } else {
      order.push_back(c);
    }
  }
}

// Pasted text in a single-line box keeps only its first line, as such boxes do on the
// game's first platform: the box and the caption made from it then show the same name.
QString withFirstLineOfInsert(const QString& before, const QString& after, int& cursor) {
  qsizetype prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  qsizetype suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  QString inserted = after.mid(prefix, after.size() - prefix - suffix);
  const qsizetype lineEnd = inserted.indexOf(QRegularExpression("[\\r\\n\\x{2028}\\x{2029}]"));
  if (lineEnd < 0) return after;
  inserted.truncate(lineEnd);
  cursor = static_cast<int>(prefix + inserted.size());
  return after.left(prefix) + inserted + after.right(suffix);
}

// A digest of everything the painter reads from a container's graphic controls.
std::size_t lookOf(const controls::Container& container) {
  std::size_t h = 0x9e3779b97f4a7c15ULL;
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  auto colour = [](controls::Color c) { return std::size_t(c.r) << 16 | c.g << 8 | c.b; };
  for (const controls::Control* c : container.children()) {
    if (c->isWindowed()) continue;
    mix(c->visible());
    if (!c->visible()) continue;
    if (c->kind() == controls::Kind::Shape) {
      const auto& shape = static_cast<const controls::Shape&>(*c);
      mix(colour(shape.brushColor()) << 1 | (shape.brushStyle() == controls::BrushStyle::Solid));
    } else if (c->kind() == controls::Kind::Label) {
      const auto& label = static_cast<const controls::Label&>(*c);
      mix(colour(label.textColor()));
      mix(std::hash<std::string>{}(label.text()));
    }
  }
  return h;
}

}  // namespace

GameWindow::GameWindow(controls::Form& form) : form_(form) {
  setWindowTitle(q(form.caption()));
  setWindowIcon(QIcon(gameIcon(32)));
  // The board's colours were chosen against a light window: a dark desktop scheme would
  // leave its black letters on dark grey. Message boxes, windows of their own, keep the
  // desktop's look.
  setPalette(lightPalette(form.color()));
  formCanvas_ = new Canvas(form, this, [this] { sizeChanged(); });
  formCanvas_->setObjectName(q(form.name()));
  setCentralWidget(formCanvas_);
  mirrors_[&form].canvas = formCanvas_;
  mirrors_[&form].widget = formCanvas_;
  for (const auto& c : form.controls()) {
    if (c->isWindowed()) windowed_.push_back(c.get());
  }
  appendInTabOrder(form, tabOrder_);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { noteFocus(now); });
  buildMenu();
  new KeyboardHabits(*this);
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
// the window goes back to the form's size at once. Deferred, because a window manager
// may tell the new size before the new state. A mere change of state asks for nothing:
// on restoring, the window manager sends the old size and place after the state, and a
// size asked for in between would pin the window where the maximised one stood.
void GameWindow::keepFormSize() {
  if (!maximised() && !keepingSize_) {
    keepingSize_ = true;
    QTimer::singleShot(0, this, [this] {
      keepingSize_ = false;
      if (!maximised() && !(windowState() & Qt::WindowMinimized) &&
          formCanvas_->size() != formCanvas_->formSize()) {
        const QSize formSize = size() - formCanvas_->size() + formCanvas_->formSize();
        if (normalPlace_) {
          setGeometry(QRect(*normalPlace_, formSize));
        } else {
          resize(formSize);
        }
      }
    });
  }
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
              [this, item] { run([item] { item->click(); }, FocusFrom::Menu); });
    }
  }
}

void GameWindow::run(const std::function<void()>& handler, FocusFrom from) {
  if (form_.closed()) return;
  const controls::Control* focused = from == FocusFrom::Menu ? nullptr : focusedControl();
  const std::vector<bool> shownBefore = shownTabStops();
  // Qt hands the focus of a widget it hides to the next one in the chain; such moves are
  // not where a person put the focus, so they are not remembered.
  ++running_;
  if (guard_) {
    guard_([this, &handler] { form_.dispatch(handler); });
  } else {
    form_.dispatch(handler);
  }
  if (!form_.closed()) refresh();
  --running_;
  if (form_.closed()) return;
  passFocusOn(focused, shownBefore);
}

void GameWindow::runTimer(const std::function<void()>& handler) {
  ++timers_;
  run(handler);
  --timers_;
}

const controls::Control* GameWindow::controlOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
    if (const controls::Control* c = form_.find(w->objectName().toStdString())) return c;
  }
  return nullptr;
}

const controls::Control* GameWindow::focusedControl() const {
  // The window's own focus, kept while a message box or another window is active.
  return controlOf(focusWidget());
}

void GameWindow::noteFocus(const QWidget* now) {
  const controls::Control* c = controlOf(now);
  if (c == nullptr || running_ > 0) return;
  std::erase(focusHistory_, c);
  focusHistory_.push_back(c);
  constexpr std::size_t remembered = 8;
  if (focusHistory_.size() > remembered) focusHistory_.erase(focusHistory_.begin());
}

std::vector<bool> GameWindow::shownTabStops() const {
  std::vector<bool> shown;
  shown.reserve(tabOrder_.size());
  for (const controls::Control* c : tabOrder_) shown.push_back(c->isShown());
  return shown;
}

// When a click hides the control that had the focus, the focus goes on to what the click
// showed, the next step's button, so that a game can be played with the keys alone.
void GameWindow::passFocusOn(const controls::Control* focused,
                             const std::vector<bool>& shownBefore) {
  if (focused != nullptr && focused->isShown()) return;
  const controls::Control* next = nullptr;
  for (std::size_t i = 0; i < tabOrder_.size() && next == nullptr; ++i) {
    if (!shownBefore[i] && takesFocus(*tabOrder_[i])) next = tabOrder_[i];
  }
  // Nothing new, as when a text panel is put away: back to where the focus was before.
  if (next == nullptr && focused != nullptr) next = focusBack();
  if (next != nullptr) widgetOf(*next)->setFocus(Qt::TabFocusReason);
}

bool GameWindow::takesFocus(const controls::Control& control) const {
  const QWidget* w = widgetOf(control);
  return control.isShown() && w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0;
}

const controls::Control* GameWindow::focusBack() const {
  const auto fits = [this](const controls::Control* c) { return takesFocus(*c); };
  const auto back = std::find_if(focusHistory_.rbegin(), focusHistory_.rend(), fits);
  if (back != focusHistory_.rend()) return *back;
  const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(), fits);
  return first != tabOrder_.end() ? *first : nullptr;
}

// Qt's Tab chain follows the order in which widgets are made, and these are made as
// their controls are first shown; the chain is laid anew in the form's order.
void GameWindow::chainForTab() {
  QWidget* previous = nullptr;
  for (const controls::Control* c : tabOrder_) {
    QWidget* w = widgetOf(*c);
    if (w == nullptr || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (previous != nullptr) setTabOrder(previous, w);
    previous = w;
  }
}

// What lies beyond the window's edge is no stop for Tab and takes no click: nobody could
// see it there. A maximised window shows more of the form.
bool GameWindow::reachIfSeen(const controls::Control& control, Mirror& mirror) {
  const bool seen = formCanvas_->rect().contains(toQRect(control.boundsInForm()));
  const Qt::FocusPolicy policy = seen ? mirror.focusPolicy : Qt::NoFocus;
  if (mirror.widget->focusPolicy() == policy) return false;
  mirror.widget->setFocusPolicy(policy);
  return true;
}

void GameWindow::sizeChanged() {
  bool changed = false;
  for (auto& [control, mirror] : mirrors_) {
    if (mirror.widget != nullptr && control != &form_) changed |= reachIfSeen(*control, mirror);
  }
  if (!changed) return;
  chainForTab();
  // The focus does not stay where nobody sees it.
  const controls::Control* focused = focusedControl();
  const QWidget* w = focused == nullptr ? nullptr : widgetOf(*focused);
  if (w != nullptr && (w->focusPolicy() & Qt::TabFocus) == 0) {
    if (const controls::Control* next = focusBack()) {
      widgetOf(*next)->setFocus(Qt::TabFocusReason);
    } else {
      focusWidget()->clearFocus();
    }
  }
}

QWidget* GameWindow::clientArea() const {
  return formCanvas_;
}

QWidget* GameWindow::widgetOf(const controls::Control& control) const {
  auto found = mirrors_.find(&control);
  return found == mirrors_.end() ? nullptr : found->second.widget;
}

void GameWindow::closeEvent(QCloseEvent* event) {
  form_.close();
  event->accept();
}

QWidget* GameWindow::widgetFor(controls::Control& control) {
  Mirror& mirror = mirrors_[&control];
  if (mirror.widget == nullptr) {
    controls::Container* parent = control.parent();
    QWidget* parentWidget = widgetFor(*parent);
    mirror.widget = createWidget(control, parentWidget);
    mirror.widget->setObjectName(q(control.name()));
    mirror.widget->setGeometry(toQRect(control.bounds()));
    stackInCreationOrder(control, *mirror.widget);
    mirror.focusPolicy = mirror.widget->focusPolicy();
    reachIfSeen(control, mirror);
    tabChainStale_ = true;
  }
  return mirror.widget;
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

QWidget* GameWindow::createWidget(controls::Control& control, QWidget* parent) {
  switch (control.kind()) {
    case controls::Kind::Button: {
      auto& button = static_cast<controls::Button&>(control);
      auto* w = new QPushButton(q(button.caption()), parent);
      w->setFont(toQFont(button.font()));
      connect(w, &QPushButton::clicked, this,
              [this, &button] { run([&button] { button.click(); }); });
      return w;
    }
    case controls::Kind::RadioButton: {
      auto& radio = static_cast<controls::RadioButton&>(control);
      auto* w = new QRadioButton(q(radio.caption()), parent);
      // The form decides which radio button is checked; Qt only shows it.
      w->setAutoExclusive(false);
      connect(w, &QRadioButton::clicked, this,
              [this, &radio] { run([&radio] { radio.click(); }); });
      return w;
    }
    case controls::Kind::CheckBox:
      return new QCheckBox(parent);
    case controls::Kind::Edit: {
      auto& edit = static_cast<controls::Edit&>(control);
      auto* w = new QLineEdit(q(edit.text()), parent);
      w->setReadOnly(edit.readOnly());
      connect(w, &QLineEdit::textEdited, this, [w, &edit](const QString& text) {
        int cursor = 0;
        const QString kept = withFirstLineOfInsert(q(edit.text()), text, cursor);
        if (kept != text) {
          w->setText(kept);
          w->setCursorPosition(cursor);
        }
        edit.setText(kept.toStdString());
      });
      return w;
    }
    case controls::Kind::ComboBox: {
      auto& box = static_cast<controls::ComboBox&>(control);
      auto* w = new QComboBox(parent);
      for (const std::string& item : box.items()) w->addItem(q(item));
      // The caption shown before any choice reads as the box's own text, not as a hint.
      w->setPlaceholderText(q(box.text()));
      QPalette palette = w->palette();
      palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::ButtonText));
      w->setPalette(palette);
      w->setCurrentIndex(-1);
      // The wheel neither takes the focus nor, without it, turns the box (see
      // KeyboardHabits): a notch over a closed box would commit a choice for good.
      w->setFocusPolicy(Qt::StrongFocus);
      connect(w, &QComboBox::activated, this, [this, &box](int index) {
        const std::string item = box.items().at(static_cast<std::size_t>(index));
        run([&box, item] { box.choose(item); });
      });
      return w;
    }
    case controls::Kind::GroupBox: {
      auto& group = static_cast<controls::GroupBox&>(control);
      auto* w = new GroupCanvas(group, parent);
      w->setTitle(q(group.caption()));
      mirrors_[&control].canvas = w;
      return w;
    }
    case controls::Kind::Memo: {
      auto* w = new QPlainTextEdit(parent);
      w->setTabChangesFocus(true);
      w->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      return w;
    }
    case controls::Kind::Panel: {
      auto& panel = static_cast<controls::Panel&>(control);
      auto* w = new QWidget(parent);
      QPalette palette = w->palette();
      const controls::Color c = panel.color();
      palette.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
      w->setPalette(palette);
      w->setAutoFillBackground(true);
      return w;
    }
    default:
      return new QWidget(parent);
  }
}

void GameWindow::syncWidget(controls::Control& control, QWidget& widget, Mirror& mirror) {
  switch (control.kind()) {
    case controls::Kind::Button: {
      auto& w = static_cast<QPushButton&>(widget);
      const QString caption = q(static_cast<controls::Button&>(control).caption());
      if (w.text() != caption) w.setText(caption);
      break;
    }
    case controls::Kind::RadioButton: {
      auto& w = static_cast<QRadioButton&>(widget);
      const bool checked = static_cast<controls::RadioButton&>(control).checked();
      if (w.isChecked() != checked) w.setChecked(checked);
      break;
    }
    case controls::Kind::CheckBox: {
      auto& w = static_cast<QCheckBox&>(widget);
      const bool checked = static_cast<controls::CheckBox&>(control).checked();
      if (w.isChecked() != checked) w.setChecked(checked);
      break;
    }
    case controls::Kind::Edit: {
      auto& w = static_cast<QLineEdit&>(widget);
      const QString text = q(static_cast<controls::Edit&>(control).text());
      if (w.text() != text) w.setText(text);
      break;
    }
    case controls::Kind::ComboBox: {
      auto& w = static_cast<QComboBox&>(widget);
      const int index = static_cast<controls::ComboBox&>(control).itemIndex();
      if (w.currentIndex() != index) w.setCurrentIndex(index);
      break;
    }
    case controls::Kind::GroupBox: {
      auto& w = static_cast<QGroupBox&>(widget);
      const QString caption = q(static_cast<controls::GroupBox&>(control).caption());
      if (w.title() != caption) w.setTitle(caption);
      break;
    }
    case controls::Kind::Memo: {
      auto& memo = static_cast<controls::Memo&>(control);
      if (mirror.memoRevision != memo.revision()) {
        mirror.memoRevision = memo.revision();
        static_cast<QPlainTextEdit&>(widget).setPlainText(q(memo.text()));
        // A help text is read with the arrow keys at once.
        loadedText_ = &widget;
      }
      break;
    }
    default:
      break;
  }
}

void GameWindow::refresh() {
  for (controls::Control* control : windowed_) {
    auto found = mirrors_.find(control);
    // Widgets are made when their control is first shown: most never are.
    if (found == mirrors_.end() || found->second.widget == nullptr) {
      if (!control->visible()) continue;
      widgetFor(*control);
      found = mirrors_.find(control);
    }
    Mirror& mirror = found->second;
    syncWidget(*control, *mirror.widget, mirror);
    if (mirror.widget->isVisibleTo(mirror.widget->parentWidget()) != control->visible()) {
      mirror.widget->setVisible(control->visible());
    }
  }
  for (auto [action, item] : tickedEntries_) {
    if (action->isChecked() != item->checked()) action->setChecked(item->checked());
  }
  if (tabChainStale_) {
    tabChainStale_ = false;
    chainForTab();
  }
  if (loadedText_ != nullptr) {
    if (loadedText_->isVisibleTo(this)) loadedText_->setFocus(Qt::OtherFocusReason);
    loadedText_ = nullptr;
  }
  // A canvas is painted anew only when something it draws has changed.
  for (auto& [control, mirror] : mirrors_) {
    if (mirror.canvas == nullptr) continue;
    const std::size_t look = lookOf(static_cast<const controls::Container&>(*control));
    if (look != mirror.paintedLook) {
      mirror.paintedLook = look;
      mirror.canvas->update();
    }
  }
}

}  // namespace qtfront
