// One mirror class per kind of windowed control, and the table that picks it.
#include "qt/WidgetMirror.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "controls/Widgets.h"
#include "qt/PaintedClicks.h"
#include "qt/Painting.h"

namespace qtfront {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Holds the control and the widget of one kind; the kind's class makes the widget.
template <class C, class W>
class MirrorOf : public WidgetMirror {
 public:
  using Control = C;
  QWidget& widget() const override { return *widget_; }

 protected:
  MirrorOf(C& control, W* widget) : control_(control), widget_(widget) {}
  C& control_;
  W* widget_;
};

class ButtonMirror : public MirrorOf<controls::Button, QPushButton> {
 public:
  ButtonMirror(controls::Button& button, QWidget* parent, const RunHandler& run)
      : MirrorOf(button, new QPushButton(q(button.caption()), parent)) {
    widget_->setFont(toQFont(button.font()));
    QObject::connect(widget_, &QPushButton::clicked, widget_,
                     [run, &button] { run([&button] { button.activate(); }); });
  }
  bool sync() override {
    const QString caption = q(control_.caption());
    if (widget_->text() != caption) widget_->setText(caption);
    if (widget_->isEnabled() != control_.enabled()) widget_->setEnabled(control_.enabled());
    return false;
  }
};

class RadioButtonMirror : public MirrorOf<controls::RadioButton, QRadioButton> {
 public:
  RadioButtonMirror(controls::RadioButton& radio, QWidget* parent, const RunHandler& run)
      : MirrorOf(radio, new QRadioButton(q(radio.caption()), parent)) {
    // The form decides which radio button is checked; Qt only shows it.
    widget_->setAutoExclusive(false);
    QObject::connect(widget_, &QRadioButton::clicked, widget_,
                     [run, &radio] { run([&radio] { radio.activate(); }); });
  }
  bool sync() override {
    if (widget_->isChecked() != control_.checked()) widget_->setChecked(control_.checked());
    return false;
  }
};

class CheckBoxMirror : public MirrorOf<controls::CheckBox, QCheckBox> {
 public:
  CheckBoxMirror(controls::CheckBox& box, QWidget* parent, const RunHandler&)
      : MirrorOf(box, new QCheckBox(parent)) {}
  bool sync() override {
    if (widget_->isChecked() != control_.checked()) widget_->setChecked(control_.checked());
    return false;
  }
};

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

// The text a paste may insert: plain text, and only when there is some. Qt reads a list
// of files alone as their addresses, which is no name; and an empty clipboard has nothing
// to paste, so it must not wipe a selected name either. A platform may give no data at
// all: for a cleared clipboard, or for the X selection where it has none.
QString pastableText(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  if (data == nullptr || !data->hasFormat(QStringLiteral("text/plain"))) return {};
  return data->text();
}

// Every way into the box's paste (the keys, the context menu's entry, the middle button
// with the X selection) goes through pastableText, then on as typed text does.
class PastingLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (isReadOnly() || !event->matches(QKeySequence::Paste)) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    // Ctrl+Shift+Insert is X's key for the selection, as in Qt's own line edit.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
  }

  // The middle button pastes the X selection where it clicks, leaving a selection made
  // with Shift in place, as in Qt's own line edit.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (isReadOnly() || event->button() != Qt::MiddleButton) {
      QLineEdit::mouseReleaseEvent(event);
      return;
    }
    deselect();
    pasteFrom(QClipboard::Selection);
  }

  // Qt's own menu, its paste entry offered only for text and pasting it as the keys do.
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
      if (action->text().section('\t', 0, 0) != paste) continue;
      disconnect(action, &QAction::triggered, this, nullptr);
      action->setEnabled(!pastableText(QClipboard::Clipboard).isEmpty());
      connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }

 private:
  void pasteFrom(QClipboard::Mode mode) {
    const QString text = pastableText(mode);
    if (!text.isEmpty()) insert(text);
  }
};

// Typing runs no handler: the text goes straight into the control.
class EditMirror : public MirrorOf<controls::Edit, QLineEdit> {
 public:
  EditMirror(controls::Edit& edit, QWidget* parent, const RunHandler&)
      : MirrorOf(edit, new PastingLineEdit(q(edit.text()), parent)) {
    widget_->setReadOnly(edit.readOnly());
    QLineEdit* w = widget_;
    QObject::connect(w, &QLineEdit::textEdited, w, [w, &edit](const QString& text) {
      int cursor = 0;
      const QString kept = withFirstLineOfInsert(q(edit.text()), text, cursor);
      if (kept != text) {
        w->setText(kept);
        w->setCursorPosition(cursor);
      }
      edit.setText(kept.toStdString());
    });
  }
  bool sync() override {
    const QString text = q(control_.text());
    if (widget_->text() != text) widget_->setText(text);
    return false;
  }
};

class ComboBoxMirror : public MirrorOf<controls::ComboBox, QComboBox> {
 public:
  ComboBoxMirror(controls::ComboBox& box, QWidget* parent, const RunHandler& run)
      : MirrorOf(box, new QComboBox(parent)) {
    for (const std::string& item : box.items()) widget_->addItem(q(item));
    // The caption shown before any choice reads as the box's own text, not as a hint.
    widget_->setPlaceholderText(q(box.text()));
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::ButtonText));
    widget_->setPalette(palette);
    widget_->setCurrentIndex(-1);
    // The wheel neither takes the focus nor, without it, turns the box (see
    // KeyboardHabits): a notch over a closed box would commit a choice for good.
    widget_->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(widget_, &QComboBox::activated, widget_, [run, &box](int index) {
      const std::string item = box.items().at(static_cast<std::size_t>(index));
      run([&box, item] { box.choose(item); });
    });
  }
  bool sync() override {
    const int index = control_.itemIndex();
    if (widget_->currentIndex() != index) widget_->setCurrentIndex(index);
    return false;
  }
};

// A group box paints its own frame and caption below its shapes and letters, the frame
// as the game's first platform drew it, so that the box's contents lie where the form
// puts them.
class GroupCanvas : public QGroupBox {
 public:
  GroupCanvas(const controls::GroupBox& box, QWidget* parent, const RunHandler& run)
      : QGroupBox(parent), box_(box), clicks_(box, run) {}
  // Drawn standing out in this colour; none for the plain frame.
  void setHighlight(const std::optional<QColor>& colour) {
    if (highlight_ == colour) return;
    highlight_ = colour;
    QFont bold = font();
    bold.setBold(colour.has_value());
    setFont(bold);
    update();
  }
  const std::optional<QColor>& highlight() const { return highlight_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    if (highlight_) {
      paintHighlightedGroupFrame(painter, rect(), title(), font(), background, *highlight_);
    } else {
      paintGroupFrame(painter, rect(), title(), font(), background);
    }
    paintGraphicChildren(painter, box_, event->region());
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (!clicks_.press(*event)) QGroupBox::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!clicks_.release(*event)) QGroupBox::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (!clicks_.doubleClick(*event)) QGroupBox::mouseDoubleClickEvent(event);
  }

 private:
  const controls::GroupBox& box_;
  PaintedClicks clicks_;
  std::optional<QColor> highlight_;
};

class GroupBoxMirror : public MirrorOf<controls::GroupBox, GroupCanvas> {
 public:
  GroupBoxMirror(controls::GroupBox& group, QWidget* parent, const RunHandler& run)
      : MirrorOf(group, new GroupCanvas(group, parent, run)) {
    widget_->setTitle(q(group.caption()));
  }
  QWidget* canvas() const override { return widget_; }
  bool sync() override {
    const QString caption = q(control_.caption());
    if (widget_->title() != caption) widget_->setTitle(caption);
    const std::optional<controls::Color> h = control_.highlight();
    widget_->setHighlight(h ? std::optional(QColor(h->r, h->g, h->b)) : std::nullopt);
    return false;
  }
};

// The help panel shows the game's help text and nothing else: no paste by the keys or the
// middle button changes it, and its context menu greys the paste entry. (Qt 6.4's own
// paste of data without text, an empty clipboard's, ends the program.)
class HelpTextEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  // A log keeps its newest line in sight when it is resized with that line in sight (its
  // lines wrap anew).
  void followNewest() { followsNewest_ = true; }
  void showNewest() {
    moveCursor(QTextCursor::End);
    // The cursor's line may be in sight with the bar short of its end, a line cut below.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  }

 protected:
  bool canInsertFromMimeData(const QMimeData*) const override { return false; }
  void insertFromMimeData(const QMimeData*) override {}
  void resizeEvent(QResizeEvent* event) override {
    const bool newestInSight =
        followsNewest_ && verticalScrollBar()->value() == verticalScrollBar()->maximum();
    QPlainTextEdit::resizeEvent(event);
    if (newestInSight) showNewest();
  }

 private:
  bool followsNewest_ = false;
};

// A panel memo is the written game's: editable, no scroll bars. A reading memo, in a
// window of its own, is read-only, in the window's font, and scrolls.
class MemoMirror : public MirrorOf<controls::Memo, HelpTextEdit> {
 public:
  MemoMirror(controls::Memo& memo, QWidget* parent, const RunHandler&)
      : MirrorOf(memo, new HelpTextEdit(parent)) {
    widget_->setTabChangesFocus(true);
    widget_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const bool reading = memo.style() != controls::Memo::Style::Panel;
    const Qt::ScrollBarPolicy bars = reading ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    widget_->setVerticalScrollBarPolicy(bars);
    widget_->setHorizontalScrollBarPolicy(reading ? Qt::ScrollBarAlwaysOff : bars);
    if (reading) {
      widget_->setReadOnly(true);
      widget_->setFont(toQFont(controls::Font{}));
      if (memo.style() == controls::Memo::Style::Log) widget_->followNewest();
      return;
    }
    // A person may write into the shown help text (it is never saved); the memo holds
    // what the panel shows, until the next help text replaces it. A text the game sets
    // comes back the same, and changes nothing. Typed lines are shown already: none of
    // them is added again.
    QPlainTextEdit* w = widget_;
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [this, w, &memo] {
      memo.typed(w->toPlainText().toStdString());
      shownLines_ = memo.lines().size();
    });
  }
  // A new text is set whole, as the memo counts its changes, and is read at once; lines
  // added since are added. A log shows its newest line.
  bool sync() override {
    const std::vector<std::string>& lines = control_.lines();
    const bool whole = revision_ != control_.revision();
    if (!whole && lines.size() == shownLines_) return false;
    // An empty text is one empty line, which an added line would follow.
    if (whole || shownLines_ == 0) {
      revision_ = control_.revision();
      widget_->setPlainText(q(control_.text()));
    } else {
      for (std::size_t i = shownLines_; i < lines.size(); ++i)
        widget_->appendPlainText(q(lines[i]));
    }
    shownLines_ = lines.size();
    if (control_.style() == controls::Memo::Style::Log) widget_->showNewest();
    return whole;
  }

 private:
  unsigned revision_ = ~0U;
  std::size_t shownLines_ = 0;
};

// A window of its own: a top-level window over the game's, which its controls fill. A
// person moves, resizes and closes it; Escape closes it too.
class WindowFrame : public QWidget {
 public:
  WindowFrame(controls::Window& window, QWidget* parent, RunHandler run)
      : QWidget(parent, Qt::Window), window_(window), run_(std::move(run)) {
    setWindowTitle(q(window.caption()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(window.bounds().width, window.bounds().height);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The game hides it; the front end shows what the control says.
    if (window_.visible()) run_([this] { window_.close(); });
    QWidget::closeEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  controls::Window& window_;
  RunHandler run_;
};

class WindowMirror : public MirrorOf<controls::Window, WindowFrame> {
 public:
  WindowMirror(controls::Window& window, QWidget* parent, const RunHandler& run)
      : MirrorOf(window, new WindowFrame(window, parent, run)) {}
  void adopt(QWidget& child) override { widget_->layout()->addWidget(&child); }
  // Opened once more: it comes to the front and takes the keys, so that it is read with
  // the arrow keys and closed with Escape.
  bool sync() override {
    if (!control_.visible() || raised_ == control_.raised()) return false;
    raised_ = control_.raised();
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
    return false;
  }

 private:
  unsigned raised_ = 0;
};

// A panel shows only its colour, which never changes.
class PanelMirror : public MirrorOf<controls::Panel, QWidget> {
 public:
  PanelMirror(controls::Panel& panel, QWidget* parent, const RunHandler&)
      : MirrorOf(panel, new QWidget(parent)) {
    QPalette palette = widget_->palette();
    const controls::Color c = panel.color();
    palette.setColor(QPalette::Window, QColor(c.r, c.g, c.b));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
  }
};

// A kind the table does not know gets a blank widget, so that it still stacks and hides.
class BlankMirror : public MirrorOf<controls::Control, QWidget> {
 public:
  BlankMirror(controls::Control& control, QWidget* parent, const RunHandler&)
      : MirrorOf(control, new QWidget(parent)) {}
};

using Maker = std::unique_ptr<WidgetMirror> (*)(controls::Control&, QWidget*, const RunHandler&);

template <class M>
std::unique_ptr<WidgetMirror> make(controls::Control& control, QWidget* parent,
                                   const RunHandler& run) {
  return std::make_unique<M>(static_cast<typename M::Control&>(control), parent, run);
}

struct MirrorKind {
  controls::Kind kind;
  Maker make;
};

constexpr MirrorKind mirrorKinds[] = {
    {controls::Kind::Button, make<ButtonMirror>},
    {controls::Kind::RadioButton, make<RadioButtonMirror>},
    {controls::Kind::CheckBox, make<CheckBoxMirror>},
    {controls::Kind::Edit, make<EditMirror>},
    {controls::Kind::ComboBox, make<ComboBoxMirror>},
    {controls::Kind::GroupBox, make<GroupBoxMirror>},
    {controls::Kind::Memo, make<MemoMirror>},
    {controls::Kind::Panel, make<PanelMirror>},
    {controls::Kind::Window, make<WindowMirror>},
};

}  // namespace

std::unique_ptr<WidgetMirror> mirrorFor(controls::Control& control, QWidget* parent,
                                        const RunHandler& run) {
  for (const MirrorKind& entry : mirrorKinds) {
    if (entry.kind == control.kind()) return entry.make(control, parent, run);
  }
  return make<BlankMirror>(control, parent, run);
}

}  // namespace qtfront
