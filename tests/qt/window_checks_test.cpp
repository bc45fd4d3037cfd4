// The window mode's checks of "Spielhilfen" see what a window gets wrong: each case plays a
// game to where the aids show something, then makes the window or the form disagree with
// the other behind the front end's back, and the check after a step, or the painted check,
// must stop and say what it found.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "PrivateRuntimeFolder.h"
#include "scenario/Harness.h"
#include "scenario/window/WindowSurface.h"

namespace {

const scenario::WindowMode* windowMode = nullptr;

template <class T>
T& widget(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == name) {
      if (auto* w = qobject_cast<T*>(top)) return *w;
    }
    if (auto* w = top->findChild<T*>(name)) return *w;
  }
  throw std::logic_error(std::string("no widget ") + name);
}

// Schwarz has just released A with "Spielhilfen" ticked, the course's window open: its
// rings and its box's highlight show, and "Nochmal Würfeln" waits.
void released(scenario::Harness& game) {
  game.start();
  game.click("Spielhilfen1");
  game.click("Start1");
  game.click("RB4");
  game.click("Button19");
  for (const char* name : {"SpSchwarz", "SpGelb", "SpGruen", "SpRot"}) game.type(name, "Anna");
  game.click("Button18");
  game.random.draws.push_back(1);
  game.click("Button17");
  game.random.dice.push_back(6);
  game.click("Button1");
  game.click("Spielverlauf1");
  game.verify();
  game.verifyPainted();
}

struct Case {
  const char* name;
  // What goes wrong, and whether the painted check or the one after every step sees it.
  std::function<void(scenario::Harness&)> wrong;
  bool painted;
  std::string found;  // the start of the failure's message
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class WindowChecks : public testing::TestWithParam<Case> {};

TEST_P(WindowChecks, SeeWhatTheWindowGetsWrong) {
  const Case& c = GetParam();
  scenario::Harness game(windowMode->surfaces()());
  released(game);
  c.wrong(game);
  std::optional<std::string> failure;
  try {
    if (c.painted) {
      game.verifyPainted();
    } else {
      game.verify();
    }
  } catch (const scenario::Abort& a) {
    failure = a.message;
  }
  ASSERT_TRUE(failure.has_value()) << c.name << ": no check failed";
  EXPECT_EQ(failure->substr(0, c.found.size()), c.found) << *failure;
}

INSTANTIATE_TEST_SUITE_P(
    Aids, WindowChecks,
    testing::Values(
        Case{"rings_unpainted", [](scenario::Harness&) { widget<QWidget>("Ringe").hide(); }, true,
             "ZugVonSchwarz around 32,336 33x33 is painted"},
        Case{"a_highlight_not_drawn",
             [](scenario::Harness& g) {
               static_cast<controls::GroupBox&>(g.control("GroupBox2"))
                   .setHighlight(controls::colors::yellow);
             },
             true, "GroupBox2's frame is not painted in yellow"},
        Case{"a_highlight_left_over",
             [](scenario::Harness& g) {
               static_cast<controls::GroupBox&>(g.control("GroupBox1")).setHighlight(std::nullopt);
             },
             true, "GroupBox1's frame is not painted in #f0f0f0"},
        Case{"a_caption_not_bold",
             [](scenario::Harness& g) {
               static_cast<controls::GroupBox&>(g.control("GroupBox3"))
                   .setHighlight(controls::colors::green);
             },
             false, "GroupBox3: caption in bold yes on the form, no in the window"},
        Case{"a_button_greyed_on_the_form_alone",
             [](scenario::Harness& g) {
               static_cast<controls::Button&>(g.control("Button5")).setEnabled(false);
             },
             false, "Button5: enabled no on the form, yes in the window"},
        Case{
            "an_entry_gone_from_the_form_alone",
            [](scenario::Harness& g) { g.form().findMenuItem("Spielverlauf1")->setVisible(false); },
            false, "Spielverlauf1: not in its menu on the form, in it in the window"},
        Case{"the_course_taking_typing",
             [](scenario::Harness&) { widget<QPlainTextEdit>("Verlauf").setReadOnly(false); },
             false, "Verlauf: read-only yes on the form, no in the window"},
        Case{"the_course_without_a_scroll_bar",
             [](scenario::Harness&) {
               widget<QPlainTextEdit>("Verlauf").setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             },
             false, "Verlauf: scroll bar yes on the form, no in the window"},
        Case{"the_course_scrolled_away_from_its_newest_line",
             [](scenario::Harness& g) {
               auto& course = static_cast<controls::Memo&>(g.control("Verlauf"));
               for (int i = 0; i < 60; ++i) course.addLine("Zeile " + std::to_string(i));
               g.surface().dispatch([] {});
               widget<QPlainTextEdit>("Verlauf").verticalScrollBar()->setValue(0);
             },
             false, "Verlauf: its newest line is out of sight in the window"},
        Case{"the_course_window_gone",
             [](scenario::Harness&) { widget<QWidget>("SpielverlaufFenster").hide(); }, false,
             "SpielverlaufFenster: shown on the form, hidden in the window"},
        Case{"the_course_window_captioned_otherwise",
             [](scenario::Harness&) {
               widget<QWidget>("SpielverlaufFenster").setWindowTitle("Verlauf");
             },
             false, "SpielverlaufFenster: caption \"Spielverlauf\" on the form"},
        Case{"the_course_not_filling_its_window",
             [](scenario::Harness&) {
               widget<QPlainTextEdit>("Verlauf").setGeometry(10, 10, 100, 100);
             },
             false, "Verlauf: at 0,0"}),
    [](const auto& test) { return std::string(test.param.name); });

// A course longer than its window, opened late, shows its newest line: the window's check
// after the step holds it so.
TEST(CourseWindow, OpensAtItsNewestLine) {
  scenario::Harness game(windowMode->surfaces()());
  game.start();
  game.click("Spielhilfen1");
  auto& course = static_cast<controls::Memo&>(game.control("Verlauf"));
  for (int i = 0; i < 60; ++i) course.addLine("Zeile " + std::to_string(i));
  game.click("Spielverlauf1");
  EXPECT_NO_THROW(game.verify());
  const QScrollBar* bar = widget<QPlainTextEdit>("Verlauf").verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0) << "the course fits its window: nothing to scroll";
}

// Opened again after lines came while it was closed, or made narrower with its newest line
// in sight, the course shows its newest line still; scrolled back, it stays until the next
// line. Its lines are as long as a capture's,
// so that they wrap.
TEST(CourseWindow, KeepsItsNewestLineInSight) {
  scenario::Harness game(windowMode->surfaces()());
  game.start();
  game.click("Spielhilfen1");
  auto& course = static_cast<controls::Memo&>(game.control("Verlauf"));
  const auto addLines = [&course](int from) {
    for (int i = from; i < from + 100; ++i) {
      course.addLine("Schwarz würfelt 3: A von Feld 8 auf Feld " + std::to_string(i) +
                     ", wirft Gelb A raus; Gelb B heißt jetzt A");
    }
  };
  addLines(0);
  game.click("Spielverlauf1");
  game.closeWindow("SpielverlaufFenster");
  // As the moves of a game add them, shown in the closed window at once.
  game.surface().dispatch([&addLines] { addLines(100); });
  game.click("Spielverlauf1");
  EXPECT_NO_THROW(game.verify());
  auto& shown = widget<QPlainTextEdit>("Verlauf");
  QWidget& window = *shown.window();
  window.resize(window.width() - 60, window.height());
  QApplication::processEvents();
  EXPECT_NO_THROW(game.verify());
  EXPECT_EQ(shown.verticalScrollBar()->value(), shown.verticalScrollBar()->maximum());
  // Scrolled back by the person, it stays there until the next line comes.
  shown.verticalScrollBar()->setValue(0);
  EXPECT_LT(shown.verticalScrollBar()->value(), shown.verticalScrollBar()->maximum());
  EXPECT_NO_THROW(game.verify());
  game.surface().dispatch(
      [&course] { course.addLine("Gelb würfelt 6: B aus dem Haus auf das Startfeld"); });
  EXPECT_NO_THROW(game.verify());
  EXPECT_EQ(shown.verticalScrollBar()->value(), shown.verticalScrollBar()->maximum());
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PrivateRuntimeFolder runtime;
  const scenario::WindowMode mode(argc, argv);
  windowMode = &mode;
  return RUN_ALL_TESTS();
}
