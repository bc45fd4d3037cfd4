// The painted checks: the window grabbed as a picture, and each shown shape's fill read
// at a point of it that nothing painted or placed above covers.

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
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
  verifyScreen(image);
  verifyRings(image);
  verifyHighlights(image);
}

void WindowSurface::verifyScreen(const QImage& painted) const {
  constexpr int smoothingShades = 8;
  QWidget& area = *window_->clientArea();
  // What the event loop paints next is on the screen before a person could look.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  const QPoint origin = area.mapTo(area.window(), QPoint(0, 0));
  const QImage shown =
      area.screen()
          ->grabWindow(area.window()->winId(), origin.x(), origin.y(), area.width(), area.height())
          .toImage()
          .convertToFormat(painted.format());
  if (shown.size() != painted.size()) {
    throw Abort{"the screen shows the window's client area " + describe(QRect({}, shown.size())) +
                ", painted whole it is " + describe(QRect({}, painted.size()))};
  }
  const qreal ratio = painted.devicePixelRatio();
  for (int y = 0; y < painted.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    if (std::memcmp(a, b, static_cast<std::size_t>(painted.bytesPerLine())) == 0) continue;
    for (int x = 0; x < painted.width(); ++x) {
      // A smoothed edge may come out a shade apart, painted at its place in the window or
      // into a picture of its own.
      if (std::abs(qRed(a[x]) - qRed(b[x])) <= smoothingShades &&
          std::abs(qGreen(a[x]) - qGreen(b[x])) <= smoothingShades &&
          std::abs(qBlue(a[x]) - qBlue(b[x])) <= smoothingShades) {
        continue;
      }
      // The board is what the window paints itself, on the client area and in the colour
      // boxes; Qt's own widgets follow the pointer and the cursor on clocks of their own.
      const QPoint at(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
      const QWidget* under = area.childAt(at);
      if (under != nullptr && qobject_cast<const QGroupBox*>(under) == nullptr) continue;
      throw Abort{
          "the screen shows " + colourOf(QColor(b[x])) + " at " + describe(at) +
          " of the client area (" +
          (under == nullptr ? std::string("the board") : under->objectName().toStdString()) +
          "), painted whole it is " + colourOf(QColor(a[x])) + ": something was not painted anew"};
    }
  }
}

namespace {

bool near(QColor a, QColor b) {
  constexpr int tolerance = 40;
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor toQColor(controls::Color c) {
  return QColor(c.r, c.g, c.b);
}

// How far outside its place's edge the middle of a ring's band runs: the dashes that mark
// where a move started lie beyond the band of the other marks.
double bandMiddle(controls::RingLook look) {
  return look == controls::RingLook::Dashes ? 7.0 : 3.0;
}

// Points along the middle of a ring's band, in the form's client area.
std::vector<QPointF> alongRing(const controls::Ring& ring) {
  const controls::Rect& b = ring.bounds();
  const double out = bandMiddle(ring.look());
  const QPointF centre(b.left + b.width / 2.0, b.top + b.height / 2.0);
  std::vector<QPointF> points;
  constexpr int count = 96;
  if (ring.type() == controls::ShapeType::Circle) {
    const double r = std::min(b.width, b.height) / 2.0 + out;
    for (int i = 0; i < count; ++i) {
      const double angle = 2 * M_PI * i / count;
      points.emplace_back(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    return points;
  }
  // The straight parts of a rounded square's sides.
  const double halfW = b.width / 2.0 + out;
  const double halfH = b.height / 2.0 + out;
  for (int i = 0; i < count / 4; ++i) {
    const double t = -0.6 + 1.2 * i / (count / 4 - 1);
    points.emplace_back(centre.x() + t * halfW, centre.y() - halfH);
    points.emplace_back(centre.x() + t * halfW, centre.y() + halfH);
    points.emplace_back(centre.x() - halfW, centre.y() + t * halfH);
    points.emplace_back(centre.x() + halfW, centre.y() + t * halfH);
  }
  return points;
}

// How far a point lies outside a ring's place: beyond its circle, or beyond its square's
// box; below 0 inside it.
double outside(const controls::Ring& ring, QPointF p) {
  const controls::Rect& b = ring.bounds();
  const QPointF centre(b.left + b.width / 2.0, b.top + b.height / 2.0);
  if (ring.type() == controls::ShapeType::Circle) {
    return std::hypot(p.x() - centre.x(), p.y() - centre.y()) - std::min(b.width, b.height) / 2.0;
  }
  const double dx = std::abs(p.x() - centre.x()) - b.width / 2.0;
  const double dy = std::abs(p.y() - centre.y()) - b.height / 2.0;
  if (dx <= 0 || dy <= 0) return std::max(dx, dy);
  return std::hypot(dx, dy);
}

// The rings of neighbouring places come close: a point within reach of another ring's
// place may show that ring.
constexpr double ringReach = 9.0;

}  // namespace

// Each shown ring is painted around its place in its colour: a band all round, dashes of
// its colour at least a quarter of the way, a preview's dashes with white between them,
// and dashes between a preview's with the preview's colour between them;
// read only where no other place's ring may reach. A ring under a later one of the same
// place and band is not seen whole, and not checked.
void WindowSurface::verifyRings(const QImage& image) const {
  const controls::Form& form = game_->form();
  std::vector<const controls::Ring*> rings;
  for (const auto& owned : form.controls()) {
    if (owned->kind() == Kind::Ring && owned->isShown()) {
      rings.push_back(static_cast<const controls::Ring*>(owned.get()));
    }
  }
  const qreal ratio = image.devicePixelRatio();
  const QRect client = window_->clientArea()->rect();
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const controls::Ring& ring = *rings[i];
    const auto covers = [&ring](const controls::Ring* later) {
      return later->bounds() == ring.bounds() &&
             bandMiddle(later->look()) == bandMiddle(ring.look());
    };
    if (std::any_of(rings.begin() + static_cast<std::ptrdiff_t>(i) + 1, rings.end(), covers)) {
      continue;
    }
    const QColor colour = toQColor(ring.color());
    // Dashes between a preview's fill its gaps: the preview's colour shows between them.
    std::optional<QColor> between;
    if (ring.look() == controls::RingLook::BetweenPreview) {
      for (const controls::Ring* under : rings) {
        if (under->look() == controls::RingLook::Preview && under->bounds() == ring.bounds()) {
          between = toQColor(under->color());
        }
      }
    }
    int seen = 0;
    int inColour = 0;
    int white = 0;
    int inBetween = 0;
    for (const QPointF& p : alongRing(ring)) {
      // The pixel the point lies in, which a point just above or left of the client area
      // rounds into.
      if (!client.contains(
              QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))))) {
        continue;
      }
      const auto reaches = [&ring, p](const controls::Ring* other) {
        return other->bounds() != ring.bounds() && outside(*other, p) < ringReach;
      };
      if (std::any_of(rings.begin(), rings.end(), reaches)) continue;
      const QColor painted = image.pixelColor(static_cast<int>(std::floor(p.x() * ratio)),
                                              static_cast<int>(std::floor(p.y() * ratio)));
      ++seen;
      if (near(painted, colour)) ++inColour;
      // White as a preview's band is, not the window's light grey.
      if (painted.red() >= 250 && painted.green() >= 250 && painted.blue() >= 250) ++white;
      if (between && near(painted, *between)) ++inBetween;
    }
    if (seen == 0) continue;
    const bool band = ring.look() == controls::RingLook::Band;
    const bool enough = band ? inColour * 4 >= seen * 3 : inColour * 4 >= seen;
    const bool whiteBetween = ring.look() != controls::RingLook::Preview || white * 5 >= seen;
    const bool previewBetween = !between || inBetween * 4 >= seen;
    if (!enough || !whiteBetween || !previewBetween) {
      throw Abort{
          ring.name() + " around " + describe(toQRect(ring.bounds())) + " is painted in " +
          colourOf(colour) + " at " + std::to_string(inColour) + ", in white at " +
          std::to_string(white) +
          (between ? ", in the preview's " + colourOf(*between) + " at " + std::to_string(inBetween)
                   : std::string()) +
          " of " + std::to_string(seen) + " points along its band"};
    }
  }
}

// The colour box whose turn it is shows a band of its colour along its frame's left and
// right sides, where no button of the box lies over it; every other box shows the
// window's background there.
void WindowSurface::verifyHighlights(const QImage& image) const {
  const qreal ratio = image.devicePixelRatio();
  for (const auto& owned : game_->form().controls()) {
    if (owned->kind() != Kind::GroupBox || !owned->isShown()) continue;
    const auto& box = static_cast<const controls::GroupBox&>(*owned);
    const QWidget* widget = window_->widgetOf(box);
    const QColor background = widget->palette().color(QPalette::Window);
    const QColor wanted = box.highlight() ? toQColor(*box.highlight()) : background;
    const QRect r = toQRect(box.boundsInForm());
    int seen = 0;
    int right = 0;
    for (int y = r.top() + 24; y < r.bottom() - 6; y += 4) {
      for (int x : {r.left() + 2, r.right() - 2}) {
        // A button of the box may lie over its frame.
        if (stackedTopAt(game_->form(), QPoint(x, y)) != &box) continue;
        ++seen;
        if (near(image.pixelColor(static_cast<int>(std::floor((x + 0.5) * ratio)),
                                  static_cast<int>(std::floor((y + 0.5) * ratio))),
                 wanted)) {
          ++right;
        }
      }
    }
    if (right * 10 < seen * 9) {
      throw Abort{box.name() + "'s frame is not painted in " + colourOf(wanted) + ": " +
                  std::to_string(right) + " of " + std::to_string(seen) + " points are"};
    }
  }
}

}  // namespace scenario
