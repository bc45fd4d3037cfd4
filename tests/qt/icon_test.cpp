// The icons the desktop shows for the game, as installed: the 32-pixel one is the window's
// own picture, and the scalable one shows that picture at every size.
//   gelassenix-icon-test PNG SVG

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "PrivateRuntimeFolder.h"
#include "qt/Painting.h"

namespace {

QString pngPath;
QString svgPath;

QImage windowIcon(int size) {
  return qtfront::gameIcon(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage renderSvg(int size) {
  QSvgRenderer svg(svgPath);
  EXPECT_TRUE(svg.isValid()) << svgPath.toStdString();
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

// Pixels whose colour or opacity differ by more than antialiasing could explain.
int clearlyDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      if (d > 64) ++count;
    }
  }
  return count;
}

TEST(InstalledIcon, The32PixelIconIsTheWindowsPicture) {
  QImage png(pngPath);
  ASSERT_FALSE(png.isNull()) << pngPath.toStdString();
  EXPECT_EQ(png.size(), QSize(32, 32));
  EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), windowIcon(32));
}

class ScalableIcon : public ::testing::TestWithParam<int> {};

TEST_P(ScalableIcon, ShowsTheWindowsPicture) {
  const int size = GetParam();
  const QImage svg = renderSvg(size);
  const QImage drawn = windowIcon(size);
  // Outlines may fall a pixel differently; the shapes and their colours may not.
  EXPECT_LE(clearlyDifferentPixels(svg, drawn), size * size / 100);
  const double s = size;
  for (auto [x, y, colour] :
       {std::tuple{0.5, 0.80, QColor(0, 0, 0)}, std::tuple{0.20, 0.5, QColor(255, 255, 0)},
        std::tuple{0.5, 0.20, QColor(0, 128, 0)}, std::tuple{0.80, 0.5, QColor(255, 0, 0)},
        std::tuple{0.5, 0.5, QColor(255, 255, 255)},
        std::tuple{0.15, 0.15, QColor(240, 240, 240)}}) {
    EXPECT_EQ(svg.pixelColor(int(x * s), int(y * s)), colour)
        << "at " << x << ", " << y << " of " << size << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScalableIcon, ::testing::Values(32, 64, 256));

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fputs("usage: gelassenix-icon-test PNG SVG\n", stderr);
    return 2;
  }
  pngPath = QString::fromLocal8Bit(argv[1]);
  svgPath = QString::fromLocal8Bit(argv[2]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PrivateRuntimeFolder runtime;
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
