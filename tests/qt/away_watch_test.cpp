// The window tells the form when the people cannot reach the board: any pop-up of the
// window takes every click while it is open, whichever control it belongs to, and the
// form is told it is back (what the computer waited for goes on) once the pop-up closes.
// A pop-up of another window holds nothing.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "OffscreenMain.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "controls/Widgets.h"
#include "qt/GameWindow.h"
#include "qt/QtPlatform.h"

namespace {

// A form with one control of each kind that has a pop-up of its own, and a menu.
class Popups {
 public:
  Popups()
      : form("Form1", "Test", "test", 400, 200, controls::Platform{dialogs, clock, random}),
        edit(form.create<controls::Edit>("Edit1", form, controls::Rect{10, 10, 100, 21}, "1")),
        memo(form.create<controls::Memo>("Memo1", form, controls::Rect{10, 40, 200, 100})),
        colours(form.create<controls::ComboBox>("ComboBox1", form, controls::Rect{220, 10, 150, 21},
                                                "Spielfarben",
                                                std::vector<std::string>{"Schwarz", "Gelb"})) {
    controls::MenuItem& program = form.addMenu("Program1", "Programm");
    form.addMenuEntry(program, "Beenden1", "Beenden");
    form.setOnBack([this] { ++backs; });
    window = std::make_unique<qtfront::GameWindow>(form);
    dialogs.setWindow(window.get());
    clock.setWindow(window.get());
    form.showWindow();
    QApplication::setActiveWindow(window.get());
  }

  template <class W>
  W& widgetOf(const controls::Control& control) {
    auto* w = qobject_cast<W*>(window->widgetOf(control));
    if (w == nullptr) throw std::logic_error(control.name() + " has no widget of its kind");
    return *w;
  }

  qtfront::QtDialogs dialogs;
  qtfront::QtClock clock;
  controls::ClockSeededRandom random;
  controls::Form form;
  controls::Edit& edit;
  controls::Memo& memo;
  controls::ComboBox& colours;
  std::unique_ptr<qtfront::GameWindow> window;
  int backs = 0;
};

// The context menu a right click on `widget` opens, as the desktop sends it.
void rightClick(QWidget& widget) {
  const QPoint at = widget.rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
  QApplication::sendEvent(&widget, &event);
}

struct Case {
  const char* name;
  // Opens the pop-up; it is open once control comes back here.
  std::function<void(Popups&)> open;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PopupOfTheWindow : public ::testing::TestWithParam<Case> {};

TEST_P(PopupOfTheWindow, HoldsTheFormUntilItCloses) {
  Popups p;
  ASSERT_FALSE(p.form.away());
  GetParam().open(p);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "no pop-up opened";
  EXPECT_TRUE(p.form.away()) << "the form can be reached with the pop-up open";
  EXPECT_EQ(p.backs, 0);
  popup->close();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_FALSE(p.form.away()) << "still held after the pop-up closed";
  EXPECT_EQ(p.backs, 1) << "the form was not told it is back";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, PopupOfTheWindow,
    ::testing::Values(Case{"MenuOfTheMenuBar",
                           [](Popups& p) {
                             QMenu* menu = p.window->menuBar()->actions().at(0)->menu();
                             p.window->menuBar()->setActiveAction(menu->menuAction());
                           }},
                      Case{"ContextMenuOfAnEditBox",
                           [](Popups& p) { rightClick(p.widgetOf<QLineEdit>(p.edit)); }},
                      Case{"ContextMenuOfTheHelpPanel",
                           [](Popups& p) {
                             p.memo.setLines({"Hinweise"});
                             p.window->refresh();
                             rightClick(*p.widgetOf<QPlainTextEdit>(p.memo).viewport());
                           }},
                      Case{"OpenListOfAColourBox",
                           [](Popups& p) { p.widgetOf<QComboBox>(p.colours).showPopup(); }}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

// A pop-up opened from another hangs from that one, not from the window: a submenu from its
// menu, a menu from a widget inside a colour box's open list. It holds the form alone.
TEST(PopupOfAPopup, HoldsTheFormToo) {
  Popups p;
  QMenu* menu = p.window->menuBar()->actions().at(0)->menu();
  QMenu* submenu = menu->addMenu("Mehr");
  QComboBox& colours = p.widgetOf<QComboBox>(p.colours);
  QMenu* fromList = new QMenu(colours.view());
  for (QMenu* popup : {submenu, fromList}) {
    popup->addAction("Eintrag");
    popup->popup(p.window->mapToGlobal(QPoint(50, 50)));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(p.form.away()) << popup->parentWidget()->metaObject()->className();
    popup->hide();
    QApplication::processEvents();
    EXPECT_FALSE(p.form.away());
  }
  EXPECT_EQ(p.backs, 2);
}

TEST(PopupOfAnotherWindow, HoldsNothing) {
  Popups p;
  QWidget other;
  other.resize(200, 100);
  other.show();
  QMenu menu(&other);
  menu.addAction("Kopieren");
  menu.popup(other.mapToGlobal(QPoint(10, 10)));
  QMenu orphan;
  orphan.addAction("Kopieren");
  orphan.popup(QPoint(20, 20));
  ASSERT_TRUE(menu.isVisible());
  ASSERT_TRUE(orphan.isVisible());
  EXPECT_FALSE(p.form.away());
  orphan.hide();
  menu.hide();
  EXPECT_EQ(p.backs, 0);
}

// The window minimised holds the form as a pop-up does; two reasons at once release it
// only when both are gone.
TEST(Minimised, HoldsTheFormUntilShownAgainAndWithAPopUpUntilBothAreGone) {
  Popups p;
  p.window->showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(p.form.away());
  p.widgetOf<QComboBox>(p.colours).showPopup();
  p.window->showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(p.form.away()) << "released with the colour box's list still open";
  EXPECT_EQ(p.backs, 0);
  p.widgetOf<QComboBox>(p.colours).hidePopup();
  QApplication::processEvents();
  EXPECT_FALSE(p.form.away());
  EXPECT_EQ(p.backs, 1);
}

}  // namespace
