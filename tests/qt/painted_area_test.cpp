// The window paints anew only where a changed control painted before and paints now, so
// each control must paint within the area it is said to paint in: a shape, a letter, a
// caption running on beyond its box, and a ring of each look; and a caption is painted
// where only its run-on part is to be painted anew.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <string>
#include <vector>

#include "../unit/RefusingPlatform.h"
#include "OffscreenMain.h"
#include "controls/Form.h"
#include "controls/Random.h"
#include "controls/VirtualClock.h"
#include "controls/Widgets.h"
#include "qt/Painting.h"

namespace {

// Every control lies well inside the picture, so that whatever it paints beyond its area
// lands in the picture too.
constexpr int pictureSize = 300;

struct Fixture {
  testing_platform::NoDialogs dialogs;
  controls::VirtualClock clock;
  controls::ClockSeededRandom random;
  controls::Form form{"Form1", "Test", "Test", pictureSize, pictureSize, {dialogs, clock, random}};

  QImage paint(const QRegion& area, const std::function<void(QPainter&)>& also = {}) {
    QImage image(pictureSize, pictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setClipRegion(area);
    qtfront::paintGraphicChildren(painter, form, area);
    if (also) also(painter);
    return image;
  }
};

// The first painted pixel outside `area`, as words; empty when there is none.
std::string paintedOutside(const QImage& image, const QRect& area) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0 && !area.contains(x, y)) {
        return "painted at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return {};
}

int paintedPixels(const QImage& image, const QRect& within) {
  int n = 0;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) ++n;
    }
  }
  return n;
}

struct GraphicCase {
  const char* name;
  std::function<controls::Control&(controls::Form&)> make;
};

void PrintTo(const GraphicCase& c, std::ostream* os) {
  *os << c.name;
}

controls::Label& label(controls::Form& form, controls::Rect box, const char* text,
                       controls::Font font = {}) {
  return form.create<controls::Label>("L", form, box, text, font);
}

class PaintsWithinItsArea : public ::testing::TestWithParam<GraphicCase> {};

TEST_P(PaintsWithinItsArea, AndSomethingInIt) {
  Fixture f;
  controls::Control& c = GetParam().make(f.form);
  const QRect area = qtfront::paintedArea(c);
  const QImage image = f.paint(QRect(0, 0, pictureSize, pictureSize));
  EXPECT_GT(paintedPixels(image, QRect(0, 0, pictureSize, pictureSize)), 0);
  EXPECT_EQ(paintedOutside(image, area), "") << "its area is " << area.x() << "," << area.y() << " "
                                             << area.width() << "x" << area.height();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PaintsWithinItsArea,
    ::testing::Values(GraphicCase{"circle",
                                  [](controls::Form& form) -> controls::Control& {
                                    auto& s = form.create<controls::Shape>(
                                        "S", form, controls::Rect{100, 100, 17, 17},
                                        controls::ShapeType::Circle);
                                    s.setBrushColor(controls::colors::red);
                                    return s;
                                  }},
                      GraphicCase{"rounded_square",
                                  [](controls::Form& form) -> controls::Control& {
                                    return form.create<controls::Shape>(
                                        "S", form, controls::Rect{100, 100, 80, 45},
                                        controls::ShapeType::RoundSquare);
                                  }},
                      GraphicCase{"letter",
                                  [](controls::Form& form) -> controls::Control& {
                                    return label(form, controls::Rect{100, 100, 9, 13}, "W",
                                                 controls::Font{20, true, false});
                                  }},
                      GraphicCase{"caption_beyond_its_box",
                                  [](controls::Form& form) -> controls::Control& {
                                    return label(form, controls::Rect{40, 100, 20, 13},
                                                 "Welche Figur wollen Sie setzen?");
                                  }},
                      // Told from a letter by its length as the window counts it: two letters, one
                      // of them of two bytes; one letter beyond the first plane, two units long.
                      GraphicCase{"caption_of_two_letters",
                                  [](controls::Form& form) -> controls::Control& {
                                    return label(form, controls::Rect{40, 100, 2, 2}, "Äb",
                                                 controls::Font{24, false, false});
                                  }},
                      GraphicCase{"caption_of_a_letter_beyond_the_first_plane",
                                  [](controls::Form& form) -> controls::Control& {
                                    return label(form, controls::Rect{40, 100, 2, 2}, "\U0001D504",
                                                 controls::Font{24, false, false});
                                  }},
                      GraphicCase{"caption_with_descenders_in_a_large_font",
                                  [](controls::Form& form) -> controls::Control& {
                                    return label(form, controls::Rect{40, 100, 10, 5},
                                                 "Figur gjpqy ÄÖÜ", controls::Font{24, true, true});
                                  }}),
    [](const auto& test) { return std::string(test.param.name); });

// A ring of each look, around a circle and a rounded square, within its area.
TEST(RingArea, HoldsEveryLookAroundEveryPlace) {
  for (controls::RingLook look :
       {controls::RingLook::Band, controls::RingLook::Dashes, controls::RingLook::Preview,
        controls::RingLook::BetweenPreview}) {
    for (controls::ShapeType type :
         {controls::ShapeType::Circle, controls::ShapeType::RoundSquare}) {
      Fixture f;
      auto& place =
          f.form.create<controls::Shape>("P", f.form, controls::Rect{100, 100, 40, 25}, type);
      place.hide();
      auto& ring = f.form.create<controls::Ring>("R", f.form, look);
      ring.mark(place, controls::colors::red);
      ring.show();
      const QRect area = qtfront::ringArea(ring);
      const QImage image = f.paint(QRect(0, 0, pictureSize, pictureSize),
                                   [&ring](QPainter& p) { qtfront::paintRing(p, ring); });
      EXPECT_GT(paintedPixels(image, area), 0);
      EXPECT_EQ(paintedOutside(image, area), "")
          << "look " << static_cast<int>(look) << ", shape " << static_cast<int>(type);
    }
  }
}

// Painted anew only where its text runs on beyond its box, a caption is painted there.
TEST(PaintGraphicChildren, PaintsACaptionWhereOnlyItsRunOnIsToBePainted) {
  Fixture f;
  controls::Label& caption =
      label(f.form, controls::Rect{20, 100, 20, 13}, "Welche Figur wollen Sie setzen?");
  const QRect box(caption.bounds().left, caption.bounds().top, caption.bounds().width,
                  caption.bounds().height);
  const QRect runOn(box.right() + 20, box.top() - 4, 100, box.height() + 8);
  ASSERT_TRUE(qtfront::paintedArea(caption).contains(runOn)) << "the caption runs on that far";
  const QImage image = f.paint(QRegion(runOn));
  EXPECT_GT(paintedPixels(image, runOn), 0);
}

}  // namespace
