// The window as Qt draws it, without a display: pixels at the board's own coordinates.
// With --scale=N it runs as on a screen N times as dense, where every coordinate is
// multiplied by N; with --dark-desktop under a desktop whose colour scheme is dark,
// where the window must look exactly as under a light one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool darkDesktop = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--scale=", 8) == 0) scale = std::stod(argv[i] + 8);
    if (std::strcmp(argv[i], "--dark-desktop") == 0) darkDesktop = true;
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
  if (darkDesktop) QApplication::setPalette(darkDesktopPalette());
  return RUN_ALL_TESTS();
}
