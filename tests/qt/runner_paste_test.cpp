// The runner's `clipboard` and `paste-by` lines do what they say, which the paste
// scenarios stand on: a scenario about a picture alone would test nothing if it pasted
// an empty clipboard, one about a list of files nothing if plain text came with it, and
// one about Shift+Insert nothing if Ctrl+V were pressed instead.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PrivateRuntimeFolder.h"
#include "scenario/Runner.h"
#include "scenario/window/WindowSurface.h"

namespace {

const scenario::WindowMode* windowMode = nullptr;

// Runs the lines after the start-up, its greeting boxes answered.
scenario::Outcome run(const std::string& lines) {
  QTemporaryDir folder;
  if (!folder.isValid()) return {false, 0, "no temporary folder"};
  const std::string path = folder.filePath("paste.scn").toStdString();
  std::ofstream(path) << "start\nforget-boxes\n" << lines << "\n";
  return scenario::runFile(path, windowMode->surfaces());
}

struct Held {
  const char* line;
  // Unset: no data whatever.
  bool data;
  QStringList formats;
  QString text;
  QList<QUrl> urls;
};

void PrintTo(const Held& c, std::ostream* out) {
  *out << c.line;
}

class ClipboardLine : public testing::TestWithParam<Held> {};

TEST_P(ClipboardLine, HoldsWhatItSaysAndNothingBeside) {
  const Held& c = GetParam();
  // Something else first, so that a line that put nothing would be seen.
  QGuiApplication::clipboard()->setText("vorher");
  const scenario::Outcome outcome = run(c.line);
  ASSERT_TRUE(outcome.passed) << outcome.line << ": " << outcome.message;

  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  ASSERT_EQ(held != nullptr, c.data);
  if (!c.data) return;
  EXPECT_EQ(held->formats(), c.formats);
  EXPECT_EQ(held->hasImage(), c.formats.contains("application/x-qt-image"));
  EXPECT_EQ(held->urls(), c.urls);
  if (c.formats.contains("text/plain")) {
    EXPECT_EQ(held->text(), c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClipboardLine,
    testing::Values(
        Held{"clipboard cleared", false, {}, {}, {}}, Held{"clipboard empty", true, {}, {}, {}},
        Held{"clipboard image", true, {"application/x-qt-image"}, {}, {}},
        Held{R"(clipboard files "/home/anna/Ein Bild.png" /tmp/b)",
             true,
             {"text/uri-list"},
             {},
             {QUrl("file:///home/anna/Ein%20Bild.png"), QUrl("file:///tmp/b")}},
        Held{R"(clipboard text "Ben\nCem")", true, {"text/plain"}, "Ben\nCem", {}},
        Held{R"(clipboard text "")", true, {"text/plain"}, "", {}},
        Held{R"(clipboard text "ab\n" times 3)", true, {"text/plain"}, "ab\nab\nab\n", {}}));

// What reaches the help panel while a paste-by line runs: its keys, and a context menu
// opened by the mouse.
class Seen : public QObject {
 public:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (!isInPanel(target)) return false;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      keys.push_back(QKeyCombination(key->modifiers(), Qt::Key(key->key())));
    } else if (event->type() == QEvent::ContextMenu) {
      mouseMenus += static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    }
    return false;
  }
  std::vector<QKeyCombination> keys;
  int mouseMenus = 0;

 private:
  static bool isInPanel(const QObject* target) {
    for (const QObject* o = target; o != nullptr; o = o->parent()) {
      if (o->objectName() == "Memo1") return true;
    }
    return false;
  }
};

struct Route {
  const char* word;
  // The paste key it presses, if any; else it opens the context menu.
  std::optional<QKeyCombination> key;
};

void PrintTo(const Route& r, std::ostream* out) {
  *out << r.word;
}

class PasteByLine : public testing::TestWithParam<Route> {};

TEST_P(PasteByLine, PastesByItsOwnRoute) {
  const Route& r = GetParam();
  Seen seen;
  qApp->installEventFilter(&seen);
  const scenario::Outcome outcome =
      run(std::string("click zumSpiel1\nclipboard image\npaste-by Memo1 ") + r.word);
  qApp->removeEventFilter(&seen);
  ASSERT_TRUE(outcome.passed) << outcome.line << ": " << outcome.message;

  const QKeyCombination pasteKeys[] = {Qt::ControlModifier | Qt::Key_V,
                                       Qt::ShiftModifier | Qt::Key_Insert};
  for (const QKeyCombination key : pasteKeys) {
    const bool pressed = std::find(seen.keys.begin(), seen.keys.end(), key) != seen.keys.end();
    EXPECT_EQ(pressed, r.key == key) << QKeySequence(key).toString().toStdString();
  }
  EXPECT_EQ(seen.mouseMenus, r.key ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, PasteByLine,
                         testing::Values(Route{"ctrl+v", Qt::ControlModifier | Qt::Key_V},
                                         Route{"shift+insert", Qt::ShiftModifier | Qt::Key_Insert},
                                         Route{"greyed-menu", std::nullopt}));

// A window that does not do its part fails the line, rather than leaving the run to go on
// with no menu or with one open: a filter keeps the right click's context menu from
// opening, or Escape from closing the menu.
struct Withheld {
  const char* what;
  bool (*swallows)(const QObject* target, const QEvent* event);
  const char* failure;
};

void PrintTo(const Withheld& w, std::ostream* out) {
  *out << w.what;
}

class Swallow : public QObject {
 public:
  explicit Swallow(const Withheld& w) : withheld_(w) {}
  bool eventFilter(QObject* target, QEvent* event) override {
    return withheld_.swallows(target, event);
  }

 private:
  const Withheld& withheld_;
};

class PasteByWindow : public testing::TestWithParam<Withheld> {};

TEST_P(PasteByWindow, FailsWhereTheWindowFails) {
  const Withheld& w = GetParam();
  Swallow swallow(w);
  qApp->installEventFilter(&swallow);
  const scenario::Outcome outcome =
      run("click zumSpiel1\nclipboard image\npaste-by Memo1 greyed-menu");
  qApp->removeEventFilter(&swallow);
  EXPECT_FALSE(outcome.passed);
  EXPECT_EQ(outcome.line, 5);
  EXPECT_NE(outcome.message.find(w.failure), std::string::npos) << outcome.message;
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu was left open";
}

INSTANTIATE_TEST_SUITE_P(
    Withheld, PasteByWindow,
    testing::Values(Withheld{"no context menu",
                             [](const QObject*, const QEvent* event) {
                               return event->type() == QEvent::ContextMenu;
                             },
                             "paste-by Memo1 greyed-menu: the right click opened no context menu"},
                    Withheld{"Escape does not close the menu",
                             [](const QObject* target, const QEvent* event) {
                               return qobject_cast<const QMenu*>(target) != nullptr &&
                                      event->type() == QEvent::KeyPress &&
                                      static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
                             },
                             "paste-by Memo1 greyed-menu: the menu stayed open"}));

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PrivateRuntimeFolder runtime;
  const scenario::WindowMode mode(argc, argv);
  windowMode = &mode;
  return RUN_ALL_TESTS();
}
