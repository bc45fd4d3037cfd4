#include "qt/GameWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "controls/Widgets.h"
#include "qt/Painting.h"

namespace qtfront {

// Paints the graphic controls of the form's client area.
class Canvas : public QWidget {
 public:
  Canvas(const controls::Container& container, QWidget* parent)
      : QWidget(parent), container_(container) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    paintGraphicChildren(painter, container_, event->rect());
  }

 private:
  const controls::Container& container_;
};

// A group box paints its own frame and caption below its shapes and letters.
class GroupCanvas : public QGroupBox {
 public:
  GroupCanvas(const controls::GroupBox& box, QWidget* parent) : QGroupBox(parent), box_(box) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QGroupBox::paintEvent(event);
    QPainter painter(this);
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
  formCanvas_ = new Canvas(form, this);
  formCanvas_->setObjectName(q(form.name()));
  formCanvas_->setFixedSize(form.bounds().width, form.bounds().height);
  setCentralWidget(formCanvas_);
  mirrors_[&form].canvas = formCanvas_;
  mirrors_[&form].widget = formCanvas_;
  for (const auto& c : form.controls()) {
    if (c->isWindowed()) windowed_.push_back(c.get());
  }
  buildMenu();
  // Fixed size: the client area below the menu bar is the form's.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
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

void GameWindow::buildMenu() {
  for (const auto& menu : form_.menu()) {
    QMenu* qmenu = menuBar()->addMenu(q(menu->caption()));
    qmenu->setObjectName(q(menu->name()));
    for (const auto& entry : menu->entries()) {
      // No accelerator letters: an ampersand would be shown literally.
      QAction* action = qmenu->addAction(q(entry->caption()));
      action->setObjectName(q(entry->name()));
      controls::MenuItem* item = entry.get();
      connect(action, &QAction::triggered, this, [this, item] { run([item] { item->click(); }); });
    }
  }
}

void GameWindow::run(const std::function<void()>& handler) {
  if (form_.closed()) return;
  if (guard_) {
    guard_([this, &handler] { form_.dispatch(handler); });
  } else {
    form_.dispatch(handler);
  }
  if (!form_.closed()) refresh();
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
      w->setFocusPolicy(Qt::TabFocus);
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
      connect(w, &QLineEdit::textEdited, this,
              [&edit](const QString& text) { edit.setText(text.toStdString()); });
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
