// The window as Qt draws it, without a display: pixels at the board's own coordinates.
// With --scale=N it runs as on a screen N times as dense, where every coordinate is
// multiplied by N. With --dark-desktop it runs under a desktop whose colour scheme is
// dark, and with QT_STYLE_OVERRIDE set under that style (Adwaita-Dark, say): the window
// must look exactly as under a light desktop, while message boxes and menus, which
// follow the desktop, must stay readable.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryFile>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "PrivateRuntimeFolder.h"
#include "board/Geometry.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "controls/Widgets.h"
#include "qt/Application.h"
#include "qt/GameWindow.h"
#include "qt/Painting.h"
#include "qt/QtPlatform.h"
#include "shell/MainForm.h"

// Failures name colours as #rrggbb and sizes as W x H.
void PrintTo(const QColor& colour, std::ostream* out) {
  *out << colour.name().toStdString();
}
void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << " x " << size.height();
}

namespace {

// The screen density the window is drawn at; main() sets it before Qt starts.
double scale = 1.0;
// Whether the desktop sets a colour scheme or a style of its own (--dark-desktop,
// QT_STYLE_OVERRIDE) rather than leaving Qt's.
bool desktopSetsALook = false;

// What a dark desktop scheme gives every application: dark grey faces, white text,
// black edit boxes.
QPalette darkDesktopPalette() {
  return QPalette(QColor(53, 53, 53));
}

// Answers every box with its only button and notes whether the window was up by then.
class RecordingDialogs : public controls::Dialogs {
 public:
  controls::Answer show(const controls::Message& m) override {
    shown.push_back({m.caption, window != nullptr && window->isVisible()});
    return controls::Answer::Ok;
  }
  struct Shown {
    std::string caption;
    bool overVisibleWindow;
  };
  std::vector<Shown> shown;
  QWidget* window = nullptr;
};

class RenderedWindow : public ::testing::Test {
 protected:
  RenderedWindow() : form(controls::Platform{dialogs, clock, random}), window(form.form()) {
    dialogs.window = &window;
    window.run([this] { form.FormCreate(); });
    image = window.centralWidget()->grab().toImage();
  }

  // The colour at a point of the board, read from the middle of its screen pixels.
  QColor at(int x, int y) const {
    return image.pixelColor(int((x + 0.5) * scale), int((y + 0.5) * scale));
  }

  RecordingDialogs dialogs;
  controls::VirtualClock clock;
  controls::ClockSeededRandom random;
  shell::MainForm form;
  qtfront::GameWindow window;
  QImage image;
};

TEST_F(RenderedWindow, GreetsOverTheVisibleWindowInOrder) {
  ASSERT_EQ(dialogs.shown.size(), 2U);
  EXPECT_EQ(dialogs.shown[0].caption, "Herzlich Willkommen");
  EXPECT_EQ(dialogs.shown[1].caption, "Beginn");
  EXPECT_TRUE(dialogs.shown[0].overVisibleWindow);
  EXPECT_TRUE(dialogs.shown[1].overVisibleWindow);
}

TEST_F(RenderedWindow, HasTheCaptionTheFormsClientAreaAndTheMenu) {
  EXPECT_EQ(window.windowTitle(), "Gelassenix!!!");
  EXPECT_EQ(image.devicePixelRatio(), scale);
  EXPECT_EQ(image.width(), qRound(698 * scale));
  EXPECT_EQ(image.height(), qRound(560 * scale));
  QStringList menus;
  for (QAction* a : window.menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"Programm", "Hinweise", "Info"}));
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  // Window managers offer maximise only where the largest size is open; no smaller
  // size than the form's is offered.
  EXPECT_EQ(window.minimumSize(), window.size());
  EXPECT_GT(window.maximumWidth(), window.screen()->geometry().width());
  EXPECT_GT(window.maximumHeight(), window.screen()->geometry().height());
}

// Maximised, the client area is what the screen gives and no control moves: right of
// the form's 698 pixels lies the window's background, and beyond x 704 the counters'
// edit boxes. Restored, the window is the form's size where it stood.
TEST_F(RenderedWindow, MaximisesToTheScreenAndRestoresTheFormsSize) {
  const QRect before = window.geometry();
  QWidget* dieNumber = window.findChild<QWidget*>("Edit1");
  ASSERT_NE(dieNumber, nullptr);
  const QRect dieNumberBefore = dieNumber->geometry();
  const QPoint clientBefore = window.centralWidget()->mapTo(&window, QPoint(0, 0));

  window.showMaximized();
  QCoreApplication::processEvents();
  const QSize screen = window.screen()->availableGeometry().size();
  const QSize client = window.centralWidget()->size();
  EXPECT_GT(client.width(), screen.width() * 9 / 10);
  EXPECT_GT(client.height(), screen.height() * 8 / 10);
  EXPECT_EQ(dieNumber->geometry(), dieNumberBefore);
  EXPECT_EQ(window.centralWidget()->mapTo(&window, QPoint(0, 0)), clientBefore);
  image = window.centralWidget()->grab().toImage();
  EXPECT_EQ(at(701, 300), QColor(240, 240, 240)) << "between the form's edge and the counters";
  EXPECT_EQ(at(960, 298), Qt::white) << "Edit26, the counter of Rot's figures at home";

  window.showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.centralWidget()->size(), QSize(698, 560));
  EXPECT_EQ(window.geometry(), before);
}

// A size that is not the form's and not maximised, as a frame dragged by its edge asks
// for, is refused.
TEST_F(RenderedWindow, KeepsTheFormsSizeWhenNotMaximised) {
  const QSize before = window.size();
  window.resize(before + QSize(120, 80));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.size(), before);
  EXPECT_EQ(window.centralWidget()->size(), QSize(698, 560));
}

// A size the window manager gives, larger or smaller than the form's in either
// direction, is refused too. (A window manager that keeps to the window's least size
// gives none smaller; one that does not left the window clipped, with the controls beyond
// its edge out of reach.)
struct GivenSize {
  const char* name;
  QSize change;
};

void PrintTo(const GivenSize& g, std::ostream* out) {
  *out << g.name;
}

class RenderedWindowGiven : public RenderedWindow,
                            public ::testing::WithParamInterface<GivenSize> {};

TEST_P(RenderedWindowGiven, GoesBackToTheFormsSize) {
  const QSize before = window.size();
  window.windowHandle()->resize(before + GetParam().change);
  // The size is given, then asked back on a timer of no delay, and given again.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(window.size(), before);
  EXPECT_EQ(window.centralWidget()->size(), QSize(698, 560));
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedWindowGiven,
                         ::testing::Values(GivenSize{"larger", QSize(120, 80)},
                                           GivenSize{"narrower", QSize(-259, 0)},
                                           GivenSize{"lower", QSize(0, -300)},
                                           GivenSize{"narrower_and_higher", QSize(-259, 40)}),
                         [](const auto& test) { return std::string(test.param.name); });

// Under any desktop scheme the window keeps the light look its colours were chosen
// for: the button face behind the board and inside the colour boxes, white edit boxes
// with black digits, a light menu bar with black titles.
TEST_F(RenderedWindow, KeepsItsLightLookWhateverTheDesktops) {
  const QColor face(240, 240, 240);
  EXPECT_EQ(at(120, 290), face) << "beside the board";
  EXPECT_EQ(at(690, 420), face) << "at the right edge";
  EXPECT_EQ(at(200, 60), face) << "inside Gelb's box";
  EXPECT_EQ(at(628, 229), Qt::white) << "die number box";
  int darkestDigit = 255;
  for (int y = 215; y < 232; ++y) {
    for (int x = 619; x < 628; ++x) darkestDigit = std::min(darkestDigit, qGray(at(x, y).rgb()));
  }
  EXPECT_LT(darkestDigit, 64) << "the die number's 0 is not dark";
  const QImage bar = window.menuBar()->grab().toImage();
  const QRect title = window.menuBar()->actionGeometry(window.menuBar()->actions().first());
  int darkest = 255;
  for (int y = title.top(); y <= title.bottom(); ++y) {
    for (int x = title.left(); x <= title.right(); ++x) {
      darkest = std::min(darkest, qGray(bar.pixel(int(x * scale), int(y * scale))));
    }
  }
  EXPECT_LT(darkest, 64) << "the menu title's letters are not dark";
  EXPECT_GT(qGray(bar.pixel(bar.width() - 2, bar.height() / 2)), 200) << "menu bar";
}

// The frame of a colour box runs at half its caption's height, above the box's contents:
// with every letter of the four boxes shown (the figure offer's prompt at the top among
// them), no letter's box holds a pixel of the frame, while the frame's top line is there
// beside them.
TEST_F(RenderedWindow, KeepsTheColourBoxFramesClearOfTheirLetters) {
  std::vector<const controls::Control*> labels;
  for (board::PlayerColour colour : board::allColours) {
    const std::string name = board::colourBoxName(colour);
    const auto* box = static_cast<const controls::Container*>(form.form().find(name));
    ASSERT_NE(box, nullptr) << name;
    for (controls::Control* c : box->children()) {
      if (c->kind() != controls::Kind::Label) continue;
      c->show();
      labels.push_back(c);
    }
    const controls::Rect& b = box->bounds();
    const int line = QFontMetrics(window.font()).height() / 2;
    bool frameFound = false;
    const int x = qRound((b.left + b.width - 6) * scale);
    for (int y = qRound((b.top + line - 1) * scale); y <= qRound((b.top + line + 1) * scale); ++y) {
      frameFound = frameFound || image.pixel(x, y) == qtfront::groupFrameShadow;
    }
    EXPECT_TRUE(frameFound) << name << ": no frame line at " << line << " below its top";
    // The caption breaks the line: it stands on the window's grey, not on the frame.
    const auto& group = static_cast<const controls::GroupBox&>(*box);
    const int captionWidth =
        QFontMetrics(window.font()).horizontalAdvance(QString::fromStdString(group.caption()));
    ASSERT_GT(captionWidth, 0) << name;
    for (int y = qRound((b.top + line - 1) * scale); y <= qRound((b.top + line + 1) * scale); ++y) {
      for (int cx = b.left + 10; cx < b.left + 10 + captionWidth; ++cx) {
        ASSERT_NE(image.pixel(qRound(cx * scale), y), qtfront::groupFrameShadow)
            << name << ": the frame line runs through its caption at " << cx;
      }
    }
  }
  window.refresh();
  image = window.centralWidget()->grab().toImage();
  for (const controls::Control* label : labels) {
    const controls::Rect& r = label->bounds();
    const controls::Rect& box = label->parent()->bounds();
    for (int y = r.top; y < r.top + r.height; ++y) {
      for (int x = r.left; x < r.left + r.width; ++x) {
        ASSERT_NE(at(box.left + x, box.top + y).rgb(), qtfront::groupFrameShadow)
            << label->name() << " is crossed by the frame at " << x << "," << y << " of "
            << label->parent()->name();
      }
    }
  }
}

struct Probe {
  const char* what;
  int x;
  int y;
  QColor colour;
};

TEST_F(RenderedWindow, PaintsTheBoardInItsStartColours) {
  // Points inside each shape but clear of its letter.
  const std::vector<Probe> probes{
      {"start field 1", 294, 428, QColor(0, 0, 0)},
      {"start field 11", 134, 180, QColor(255, 255, 0)},
      {"start field 21", 408, 20, QColor(0, 128, 0)},
      {"start field 31", 568, 264, QColor(255, 0, 0)},
      {"start field 31 below its square part", 556, 282, QColor(255, 0, 0)},
      {"field 5", 312, 264, Qt::white},
      {"field 20", 352, 24, Qt::white},
      {"field 40", 352, 424, Qt::white},
      {"home place Schwarz A", 37, 352, QColor(0, 0, 0)},
      {"home place Gelb B", 77, 64, QColor(255, 255, 0)},
      {"home place Gruen C", 461, 104, QColor(0, 128, 0)},
      {"home place Rot D", 493, 392, QColor(255, 0, 0)},
      {"separator", 350, 468, QColor(192, 192, 192)},
      {"die number box, beside its 0", 628, 229, Qt::white},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(at(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
  }
}

// A circle's diameter is the smaller side of its box. In a box that is not square (start
// field 31 is 41 x 49) the ends of the longer side lie outside the circle and show the
// background: an ellipse filling the box would cover them.
TEST_F(RenderedWindow, DrawsCirclesInBoxesThatAreNotSquareAsCircles) {
  const QColor background = window.centralWidget()->palette().color(QPalette::Window);
  int checked = 0;
  for (const auto& owned : form.form().controls()) {
    if (owned->kind() != controls::Kind::Shape || !owned->isShown()) continue;
    const auto& shape = static_cast<const controls::Shape&>(*owned);
    const controls::Rect b = shape.boundsInForm();
    if (shape.type() != controls::ShapeType::Circle || b.width == b.height) continue;
    // Halfway between the box's edge and the circle, at the middle of the longer side's ends.
    const int gap = (std::max(b.width, b.height) - std::min(b.width, b.height)) / 2;
    const bool tall = b.height > b.width;
    for (const int end : {0, 1}) {
      const int along = end == 0 ? gap / 2 : (tall ? b.height : b.width) - 1 - gap / 2;
      const int x = tall ? b.left + b.width / 2 : b.left + along;
      const int y = tall ? b.top + along : b.top + b.height / 2;
      EXPECT_EQ(at(x, y), background) << shape.name() << " at " << x << "," << y;
      // Inside the circle, just past the gap, its fill shows.
      const int inX = tall ? x : (end == 0 ? b.left + gap + 4 : b.left + b.width - gap - 5);
      const int inY = tall ? (end == 0 ? b.top + gap + 4 : b.top + b.height - gap - 5) : y;
      const controls::Color fill = shape.brushColor();
      EXPECT_EQ(at(inX, inY), QColor(fill.r, fill.g, fill.b))
          << shape.name() << " inside its circle at " << inX << "," << inY;
    }
    ++checked;
  }
  EXPECT_GE(checked, 1) << "start field 31 has a box that is not square";
}

TEST_F(RenderedWindow, LeavesEmptyTargetFieldsUnfilled) {
  const QColor background = at(120, 290);
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{342, 274}, {182, 214}, {342, 54}, {502, 214}}) {
    EXPECT_EQ(at(x, y), background) << "target field at " << x << "," << y;
  }
  EXPECT_NE(background, QColor(Qt::white));
}

TEST_F(RenderedWindow, DrawsTheLettersOfStartFields) {
  // The white "S" on Schwarz's black start field: some pixel near the field's centre is
  // white. Gelb's black "S" likewise on yellow.
  auto anyNear = [this](int cx, int cy, QColor colour) {
    for (int dy = -6; dy <= 6; ++dy) {
      for (int dx = -6; dx <= 6; ++dx) {
        if (at(cx + dx, cy + dy) == colour) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(anyNear(311, 428, Qt::white));
  EXPECT_TRUE(anyNear(151, 180, Qt::black));
}

// "Nochmal Würfeln" can be read on every colour's button: its letters, the dark pixels
// inside the button's frame, are as tall and as wide as the window's font draws them, and
// alike on the four buttons. The 5-pixel font once asked for Gelb, Gruen and Rot drew them
// less than half as tall and wide.
TEST_F(RenderedWindow, DrawsEveryNochmalWuerfelnCaptionInTheWindowsFont) {
  const QFontMetrics metrics(window.font());
  const int textWidth = metrics.horizontalAdvance("Nochmal Würfeln");
  for (board::PlayerColour colour : board::allColours) {
    controls::Button& reroll = *form.turn(colour).reroll;
    reroll.show();
    window.refresh();
    QWidget* widget = window.widgetOf(reroll);
    ASSERT_NE(widget, nullptr) << reroll.name();
    const QImage button = widget->grab().toImage();
    const int frame = qRound(4 * scale);
    QRect letters;
    for (int y = frame; y < button.height() - frame; ++y) {
      for (int x = frame; x < button.width() - frame; ++x) {
        if (qGray(button.pixel(x, y)) < 96) letters |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_GE(letters.width(), textWidth * 9 / 10 * scale) << reroll.name();
    EXPECT_GE(letters.height(), metrics.capHeight() * scale) << reroll.name();
    reroll.hide();
  }
}

// On a dense screen shapes and letters are drawn at the screen's density. Drawn at
// 96 dpi and enlarged, each board pixel would be a block of one colour; drawn crisply,
// the blocks along an outline or a letter's stroke hold several shades.
TEST_F(RenderedWindow, DrawsCirclesAndLettersAtTheScreensDensity) {
  if (scale < 2) GTEST_SKIP() << "only a denser screen has pixels finer than the board's";
  const int n = qRound(scale);
  auto blocksWithDetail = [&](const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb first = image.pixel(x * n, y * n);
        bool uniform = true;
        for (int dy = 0; dy < n && uniform; ++dy) {
          for (int dx = 0; dx < n && uniform; ++dx)
            uniform = image.pixel(x * n + dx, y * n + dy) == first;
        }
        if (!uniform) ++count;
      }
    }
    return count;
  };
  EXPECT_GE(blocksWithDetail(QRect(296, 248, 33, 33)), 100) << "outline of field 5";
  // The middle of start field 1, clear of its outline: only the letter "S" is there.
  EXPECT_GE(blocksWithDetail(QRect(302, 420, 16, 16)), 30) << "letter on start field 1";
}

// ---- The same window under a dark desktop -------------------------------------------

// Draws the starter draw's first colour, Schwarz, and a one on the die, so that two
// windows drawn one after the other show the same game.
class FirstOfEach : public controls::RandomSource {
 public:
  int draw(controls::Draw, int) override { return 1; }
};

struct Scene {
  std::string what;
  QImage menuBar;
  QImage clientArea;
};

// The window where a player meets each kind of control: the set-up row after "Start"
// and its later steps, every turn button and figure offer of the four colours, and the
// help panel.
std::vector<Scene> drawScenes() {
  RecordingDialogs dialogs;
  controls::VirtualClock clock;
  FirstOfEach random;
  shell::MainForm form(controls::Platform{dialogs, clock, random});
  qtfront::GameWindow window(form.form());
  dialogs.window = &window;
  window.run([&form] { form.FormCreate(); });
  controls::Form& f = form.form();
  auto find = [&f](const std::string& name) {
    controls::Control* c = f.find(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  };
  auto click = [&](const std::string& name) {
    window.run([&] {
      if (controls::Control* c = find(name)) c->activate();
    });
  };
  std::vector<Scene> scenes;
  auto take = [&](std::string what) {
    window.refresh();
    QCoreApplication::processEvents();
    scenes.push_back({std::move(what), window.menuBar()->grab().toImage(),
                      window.centralWidget()->grab().toImage()});
  };

  window.run([&f] { f.findMenuItem("Start1")->activate(); });
  take("the set-up row after \"Start\"");
  click("RB2");
  take("\"2 Spieler\" chosen");
  click("Button19");
  take("the closed colour box");
  window.run([&] { static_cast<controls::ComboBox*>(find("ComboBox2"))->choose("Gelb/Rot"); });
  window.run([&] {
    static_cast<controls::Edit*>(find("SpGelb"))->setText("Ben");
    static_cast<controls::Edit*>(find("SpRot"))->setText("Dora");
  });
  take("the name boxes and \"Spielernamen bestätigen\"");
  click("Button18");
  take("\"ZUFALLSGENERATOR: START\"");
  click("Button17");
  take("Schwarz's \"Würfeln\" after the starter draw");

  // Every turn button and a figure offer with figure B chosen, in all four colours.
  window.run([&] {
    for (board::PlayerColour colour : board::allColours) {
      const auto* box = static_cast<const controls::Container*>(find(board::colourBoxName(colour)));
      if (box == nullptr) continue;
      int radios = 0;
      for (controls::Control* c : box->children()) {
        c->show();
        if (c->kind() == controls::Kind::RadioButton) {
          static_cast<controls::RadioButton*>(c)->setChecked(++radios == 2);
        }
      }
    }
  });
  take("every turn button and figure offer");

  window.run([&] {
    auto* memo = static_cast<controls::Memo*>(find("Memo1"));
    memo->setLines({"Spielanleitung", "", "Würfeln Sie eine Sechs, so darf eine Figur heraus.",
                    "Grün, Gelb, Rot und Schwarz ziehen im Uhrzeigersinn."});
    memo->show();
    find("Button20")->show();
  });
  take("the help panel");
  return scenes;
}

// A desktop as Qt gives it to an application: its style and its palette.
struct Desktop {
  QString style;
  QPalette palette;
  static Desktop current() { return {QApplication::style()->name(), QApplication::palette()}; }
  void apply() const {
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(palette);
  }
};

// A light desktop: Qt's own style and its palette, as on a desktop that sets neither.
Desktop lightDesktop() {
  QStyle* fusion = QStyleFactory::create("Fusion");
  const QPalette palette = fusion->standardPalette();
  delete fusion;
  return {"Fusion", palette};
}

// Two pixels differ when a channel differs by more than this: the shades of an
// anti-aliased edge drawn over another background move by less.
constexpr int channelTolerance = 24;
// A scene fails when more than this share of its pixels differ, 39 of the client area's
// 390,880. The fixed style gives the same pixels under every desktop; the allowance is
// for stray edge pixels and a text cursor caught in another phase of its blink (13
// pixels), while a single radio button drawn in another style changes some 500.
constexpr double differingShareAllowed = 1.0 / 10000;

double differingShare(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      if (std::abs(qRed(p[col]) - qRed(q[col])) > channelTolerance ||
          std::abs(qGreen(p[col]) - qGreen(q[col])) > channelTolerance ||
          std::abs(qBlue(p[col]) - qBlue(q[col])) > channelTolerance) {
        ++differing;
      }
    }
  }
  return double(differing) / (double(x.width()) * x.height());
}

// The window keeps one style and its own light palette, whatever the desktop sets: the
// board's colours and the controls around them were chosen against that look. Each
// scene is drawn under the desktop the test runs in and under a light one, and must be
// the same. A failing scene leaves both pictures in the working folder.
TEST(DesktopLook, LeavesTheWindowAsOnALightDesktop) {
  if (!desktopSetsALook) GTEST_SKIP() << "the desktop leaves Qt's look: nothing to compare";
  const Desktop desktop = Desktop::current();
  const std::vector<Scene> onDesktop = drawScenes();
  lightDesktop().apply();
  const std::vector<Scene> light = drawScenes();
  desktop.apply();
  ASSERT_EQ(onDesktop.size(), light.size());
  const std::string under = " under " + desktop.style.toStdString();
  for (std::size_t i = 0; i < onDesktop.size(); ++i) {
    const std::string& what = onDesktop[i].what;
    EXPECT_EQ(onDesktop[i].menuBar.size(), light[i].menuBar.size())
        << "menu bar, " << what << under;
    const QImage& d = onDesktop[i].clientArea;
    const QImage& l = light[i].clientArea;
    ASSERT_EQ(d.size(), l.size()) << what << under;
    double share = differingShare(d, l);
    if (onDesktop[i].menuBar.size() == light[i].menuBar.size()) {
      share = std::max(share, differingShare(onDesktop[i].menuBar, light[i].menuBar));
    }
    if (share > differingShareAllowed) {
      const QString base =
          QDir::current().filePath(QStringLiteral("rendered-window-scene-%1-").arg(i));
      d.save(base + "desktop.png");
      l.save(base + "light.png");
      ADD_FAILURE() << what << ": " << share * 1000 << " of every 1,000 pixels differ" << under
                    << " (see " << base.toStdString() << "desktop.png and light.png)";
    }
  }
}

// How far a text stands out from what lies behind it: the contrast of its luminance
// against the most common colour's (1 for none, 21 for black on white), as at least a
// few pixels of its strokes reach it. Text reads well from 4.5 on.
double textContrast(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xff000000U];
  }
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  auto luminance = [](QRgb c) {
    auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
  };
  const double back = luminance(background);
  std::vector<std::pair<double, int>> contrasts;  // contrast, pixels
  for (const auto& [colour, count] : counts) {
    const double l = luminance(colour);
    contrasts.emplace_back((std::max(l, back) + 0.05) / (std::min(l, back) + 0.05), count);
  }
  std::sort(contrasts.rbegin(), contrasts.rend());
  const int fewPixels = qRound(8 * scale * scale);
  int pixels = 0;
  for (const auto& [contrast, count] : contrasts) {
    pixels += count;
    if (pixels >= fewPixels) return contrast;
  }
  return 1;
}

// The middle of a widget, where its text lies, clear of its frame.
QImage textArea(QWidget& widget, const QString& text) {
  const QImage image = widget.grab().toImage();
  const QFontMetrics metrics(widget.font());
  const int w = std::min(widget.width() - 4, metrics.horizontalAdvance(text));
  const int h = std::min(widget.height() - 4, metrics.height());
  const QRect area((widget.width() - w) / 2, (widget.height() - h) / 2, w, h);
  return image.copy(QRect(area.topLeft() * scale, area.size() * scale));
}

// Message boxes, the menus' pop-ups and a colour box's open list follow the desktop;
// under a dark one their texts and buttons must still stand out from what lies behind.
TEST(DesktopLook, LeavesMessageBoxesAndMenusReadable) {
  RecordingDialogs greetings;
  controls::VirtualClock clock;
  FirstOfEach random;
  shell::MainForm form(controls::Platform{greetings, clock, random});
  qtfront::GameWindow window(form.form());
  window.run([&form] { form.FormCreate(); });

  qtfront::QtDialogs dialogs;
  dialogs.setLabelButtons(true);
  dialogs.setWindow(&window);
  bool opened = false;
  const QString text = "Als erstes wird die Anzahl der Spieler festgelegt.";
  int textsSeen = 0;
  dialogs.setOnOpen([&](QMessageBox& box) {
    opened = true;
    // A window manager makes a new box the active window; an inactive one may be dimmer.
    QApplication::setActiveWindow(&box);
    for (QLabel* label : box.findChildren<QLabel*>()) {
      if (label->text() != text) continue;
      ++textsSeen;
      EXPECT_GE(textContrast(label->grab().toImage()), 4.5) << "the box's text";
    }
    for (QAbstractButton* button : box.buttons()) {
      EXPECT_GE(textContrast(textArea(*button, button->text())), 4.5)
          << "the box's button " << button->text().toStdString();
    }
    box.done(QMessageBox::Ok);
  });
  dialogs.show(
      {"Spieleranzahl", text.toStdString(), controls::Icon::Information, controls::Buttons::Ok});
  EXPECT_TRUE(opened);
  EXPECT_EQ(textsSeen, 1);

  for (QAction* title : window.menuBar()->actions()) {
    QMenu* menu = title->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    QCoreApplication::processEvents();
    const QImage image = menu->grab().toImage();
    for (QAction* entry : menu->actions()) {
      const QRect r = menu->actionGeometry(entry);
      EXPECT_GE(textContrast(image.copy(QRect(r.topLeft() * scale, r.size() * scale))), 4.5)
          << "the entry " << entry->text().toStdString();
    }
    menu->hide();
  }

  // A colour box's open list.
  window.run([&form] { form.form().findMenuItem("Start1")->activate(); });
  window.run([&form] { form.form().find("RB2")->activate(); });
  window.run([&form] { form.form().find("Button19")->activate(); });
  auto* colours = window.findChild<QComboBox*>("ComboBox2");
  ASSERT_NE(colours, nullptr);
  colours->showPopup();
  QCoreApplication::processEvents();
  QAbstractItemView* list = colours->view();
  const QImage image = list->viewport()->grab().toImage();
  ASSERT_EQ(colours->count(), 6);
  for (int row = 0; row < colours->count(); ++row) {
    const QRect r = list->visualRect(colours->model()->index(row, 0));
    EXPECT_GE(textContrast(image.copy(QRect(r.topLeft() * scale, r.size() * scale))), 4.5)
        << "the item " << colours->itemText(row).toStdString();
  }
  colours->hidePopup();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool darkPalette = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--scale=", 8) == 0) scale = std::stod(argv[i] + 8);
    if (std::strcmp(argv[i], "--dark-desktop") == 0) darkPalette = true;
  }
  // Set here rather than taken from outside, so the expected scale is the one drawn, on
  // a screen of 1280 x 1024 at that scale, where the window can be maximised.
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  QTemporaryFile screens;
  if (!screens.open()) return 1;
  screens.write(QStringLiteral(R"({"screens": [{"name": "desktop", "width": %1, "height": %2}]})")
                    .arg(qRound(1280 * scale))
                    .arg(qRound(1024 * scale))
                    .toUtf8());
  screens.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
  PrivateRuntimeFolder runtime;
  QApplication app(argc, argv);
  qtfront::prepareApplication();
  if (darkPalette) QApplication::setPalette(darkDesktopPalette());
  // A style the desktop asks for but Qt cannot find leaves Qt's own: the test would
  // compare a light window with a light one.
  const QString styleAsked = qEnvironmentVariable("QT_STYLE_OVERRIDE");
  if (!styleAsked.isEmpty() &&
      QApplication::style()->name().compare(styleAsked, Qt::CaseInsensitive) != 0) {
    std::fprintf(stderr, "the style %s is not installed (Debian: adwaita-qt6); Qt has: %s\n",
                 qPrintable(styleAsked), qPrintable(QStyleFactory::keys().join(", ")));
    return 1;
  }
  desktopSetsALook = darkPalette || !styleAsked.isEmpty();
  return RUN_ALL_TESTS();
}
