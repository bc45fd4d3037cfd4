// The painted checks: the window grabbed as a picture, and each shown shape's fill read
// at a point of it that nothing painted or placed above covers.

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "qt/Painting.h"
#include "scenario/window/WindowSurface.h"
#include "scenario/window/WindowSurfaceShared.h"

namespace scenario {

using namespace windowed;

namespace {

std::string colourOf(QColor c) {
  return colourName(controls::Color{static_cast<std::uint8_t>(c.red()),
                                    static_cast<std::uint8_t>(c.green()),
                                    static_cast<std::uint8_t>(c.blue())});
}

// The points of a fill within reach of its centre, nearest first. The board has a few
// sizes of shape, and the painted check runs through every shape each time, so each
// size's order is worked out once.
const std::vector<QPoint>& probeOffsets(bool circle, int reachX, int reachY) {
  static std::map<std::tuple<bool, int, int>, std::vector<QPoint>> known;
  std::vector<QPoint>& offsets = known[{circle, reachX, reachY}];
  if (!offsets.empty()) return offsets;
  for (int dy = -reachY; dy <= reachY; ++dy) {
    for (int dx = -reachX; dx <= reachX; ++dx) {
      if (circle && dx * dx + dy * dy > reachX * reachX) continue;
      offsets.emplace_back(dx, dy);
    }
  }
  std::stable_sort(offsets.begin(), offsets.end(), [](QPoint a, QPoint c) {
    return a.x() * a.x() + a.y() * a.y() < c.x() * c.x() + c.y() * c.y();
  });
  return offsets;
}

}  // namespace

bool WindowSurface::coveredAbove(const controls::Shape& shape, QPoint at,
                                 const std::vector<QRect>& graphicsAbove,
                                 const std::vector<QRect>& shapesAbove) const {
  if (!window_->clientArea()->rect().contains(at)) return true;
  for (const QRect& r : graphicsAbove) {
    if (r.contains(at)) return true;
  }
  for (const QRect& r : shapesAbove) {
    if (r.contains(at)) return true;
  }
  return stackedTopAt(game_->form(), at) != shape.parent();
}

// A point of the shape's fill, nearest its centre, clear of its outline and of whatever
// is painted or placed above it; none when the shape is wholly covered.
std::optional<QPoint> WindowSurface::probeFor(const controls::Shape& shape,
                                              const std::vector<QRect>& graphicsAbove) const {
  const controls::Rect& b = shape.bounds();
  constexpr int outline = 3;
  const bool circle = shape.type() == controls::ShapeType::Circle;
  const int reachX = (circle ? std::min(b.width, b.height) : b.width) / 2 - outline;
  const int reachY = (circle ? std::min(b.width, b.height) : b.height) / 2 - outline;
  if (reachX < 0 || reachY < 0) return std::nullopt;
  // A shape painted later in the same container lies above this one.
  std::vector<QRect> shapesAbove;
  const auto& siblings = shape.parent()->children();
  for (auto it = std::find(siblings.begin(), siblings.end(), &shape) + 1; it != siblings.end();
       ++it) {
    const Control& later = **it;
    if (later.kind() == Kind::Shape && later.visible()) {
      shapesAbove.push_back(toQRect(later.boundsInForm()));
    }
  }
  const QPoint centre = centreOf(shape);
  for (QPoint offset : probeOffsets(circle, reachX, reachY)) {
    const QPoint at = centre + offset;
    if (!coveredAbove(shape, at, graphicsAbove, shapesAbove)) return at;
  }
  return std::nullopt;
}

void WindowSurface::verifyPainted() {
  raiseParked();
  const controls::Form& form = game_->form();
  if (!form.windowShown() || !window_->isVisible()) return;
  std::vector<QRect> graphicsAbove;
  for (const auto& owned : form.controls()) {
    const Control& c = *owned;
    if (!c.isShown() || (c.kind() != Kind::Label && c.kind() != Kind::Image)) continue;
    QRect box = toQRect(c.boundsInForm());
    if (c.kind() == Kind::Label) {
      const auto& label = static_cast<const controls::Label&>(c);
      // A caption is drawn from its box's left edge and may run on beyond its width.
      const int textWidth =
          QFontMetrics(qtfront::toQFont(label.font())).horizontalAdvance(q(label.text()));
      box.setWidth(std::max(box.width(), textWidth));
    }
    graphicsAbove.push_back(box.adjusted(-2, -2, 2, 2));
  }
  const QImage image = window_->clientArea()->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  for (const auto& owned : form.controls()) {
    if (owned->kind() != Kind::Shape || !owned->isShown()) continue;
    const auto& shape = static_cast<const controls::Shape&>(*owned);
    const std::optional<QPoint> at = probeFor(shape, graphicsAbove);
    if (!at) continue;
    const QColor painted = image.pixelColor(static_cast<int>(std::floor((at->x() + 0.5) * ratio)),
                                            static_cast<int>(std::floor((at->y() + 0.5) * ratio)));
    // A clear brush lets the background of the shape's container show through.
    QColor fill;
    if (shape.brushStyle() == controls::BrushStyle::Solid) {
      const controls::Color c = shape.brushColor();
      fill = QColor(c.r, c.g, c.b);
    } else {
      fill = window_->widgetOf(*shape.parent())->palette().color(QPalette::Window);
    }
    if (painted.rgb() != fill.rgb()) {
      throw Abort{shape.name() + " is painted " + colourOf(painted) + " at " + describe(*at) +
                  ", its fill is " + colourOf(fill)};
    }
  }
}

}  // namespace scenario
