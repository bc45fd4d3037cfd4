// Every kind of message box the game shows, answered from the keyboard or by its title
// bar's close: Return and keypad Enter press the box's first button, Escape and the
// close give the box's way out (Abbrechen or Nein; OK where it is the only button).

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <string>

#include "OffscreenMain.h"
#include "qt/QtPlatform.h"

namespace {

using controls::Answer;
using controls::Buttons;

struct Case {
  const char* caption;  // a box of this kind in the game
  Buttons buttons;
  std::string press;  // a key, or "close" for the title bar's button
  Answer expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.caption << " " << c.press;
}

class BoxKeys : public ::testing::TestWithParam<Case> {};

TEST_P(BoxKeys, GiveTheBoxsAnswer) {
  const Case& c = GetParam();
  qtfront::QtDialogs dialogs;
  dialogs.setLabelButtons(!qtTranslationLoaded);
  bool stayedOpen = false;
  dialogs.setOnOpen([&c, &stayedOpen](QMessageBox& box) {
    // A window manager makes a new box the active window.
    QApplication::setActiveWindow(&box);
    if (c.press == "close") {
      box.close();
    } else {
      QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
      const Qt::Key key = c.press == "Return"  ? Qt::Key_Return
                          : c.press == "Enter" ? Qt::Key_Enter
                                               : Qt::Key_Escape;
      QTest::keyClick(target, key, c.press == "Enter" ? Qt::KeypadModifier : Qt::NoModifier);
    }
    if (box.isVisible()) {
      stayedOpen = true;
      box.done(QMessageBox::NoButton);
    }
  });
  const Answer answer = dialogs.show({c.caption, "Text", controls::Icon::Information, c.buttons});
  EXPECT_FALSE(stayedOpen) << c.press << " left the box open";
  EXPECT_EQ(answer, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfBox, BoxKeys,
    ::testing::Values(
        // OK only: the greetings, "Spielanfang", "Spielende".
        Case{"Spielende", Buttons::Ok, "Return", Answer::Ok},
        Case{"Spielende", Buttons::Ok, "Enter", Answer::Ok},
        Case{"Spielende", Buttons::Ok, "Escape", Answer::Ok},
        Case{"Spielende", Buttons::Ok, "close", Answer::Ok},
        // "Warnung": Abbrechen ends the program, as the box says.
        Case{"Warnung", Buttons::OkCancel, "Return", Answer::Ok},
        Case{"Warnung", Buttons::OkCancel, "Enter", Answer::Ok},
        Case{"Warnung", Buttons::OkCancel, "Escape", Answer::Cancel},
        Case{"Warnung", Buttons::OkCancel, "close", Answer::Cancel},
        // "Auswahl": Wiederholen asks again, Abbrechen ends the program.
        Case{"Auswahl", Buttons::RetryCancel, "Return", Answer::Retry},
        Case{"Auswahl", Buttons::RetryCancel, "Enter", Answer::Retry},
        Case{"Auswahl", Buttons::RetryCancel, "Escape", Answer::Cancel},
        Case{"Auswahl", Buttons::RetryCancel, "close", Answer::Cancel},
        // "Beenden" asks in the box "Achtung": Ja ends the program, Nein goes on.
        Case{"Achtung", Buttons::YesNo, "Return", Answer::Yes},
        Case{"Achtung", Buttons::YesNo, "Enter", Answer::Yes},
        Case{"Achtung", Buttons::YesNo, "Escape", Answer::No},
        Case{"Achtung", Buttons::YesNo, "close", Answer::No}));

}  // namespace
