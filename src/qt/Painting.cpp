#include "qt/Painting.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "controls/Widgets.h"

namespace qtfront {

namespace {

// Room around a graphic control's box, as a smoothed edge or a glyph may reach beyond it.
constexpr int paintMargin = 8;

QColor toQColor(controls::Color c) {
  return QColor(c.r, c.g, c.b);
}

// Shapes and letters are drawn once per look and size into a pixmap and then only
// copied: the whole board is painted at every start, resize and grab, and antialiased
// outlines and shaped text would cost several milliseconds each time.
QPixmap cached(quint64 key, QSize size, qreal ratio, const std::function<void(QPainter&)>& draw) {
  static QHash<QPair<quint64, qreal>, QPixmap> pixmaps;
  const QPair<quint64, qreal> fullKey(key, ratio);
  auto it = pixmaps.constFind(fullKey);
  if (it != pixmaps.constEnd()) return *it;
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    draw(p);
  }
  return *pixmaps.insert(fullKey, pixmap);
}

// A colour and up to 40 bits of size and style in one cache key.
quint64 packLook(controls::Color c, quint64 rest) {
  return quint64(c.r) << 56 | quint64(c.g) << 48 | quint64(c.b) << 40 | rest;
}

qreal ratioOf(const QPainter& p) {
  return p.device()->devicePixelRatioF();
}

void paintShape(QPainter& p, const controls::Shape& shape) {
  const controls::Rect& b = shape.bounds();
  const bool solid = shape.brushStyle() == controls::BrushStyle::Solid;
  const controls::Color c = shape.brushColor();
  const bool circle = shape.type() == controls::ShapeType::Circle;
  const quint64 key = packLook(c, (quint64(circle) << 1 | quint64(solid)) << 32 |
                                      quint64(b.width & 0xFFFF) << 16 | quint64(b.height & 0xFFFF));
  const QPixmap pixmap = cached(key, QSize(b.width, b.height), ratioOf(p), [&](QPainter& q) {
    q.setPen(QPen(Qt::black, 1.0));
    q.setBrush(solid ? QBrush(toQColor(c)) : QBrush(Qt::NoBrush));
    if (circle) {
      const int d = std::min(b.width, b.height);
      q.drawEllipse(
          QRectF((b.width - d) / 2.0 + 0.5, (b.height - d) / 2.0 + 0.5, d - 1.0, d - 1.0));
    } else {
      const double radius = std::min(b.width, b.height) / 8.0;
      q.drawRoundedRect(QRectF(0.5, 0.5, b.width - 1.0, b.height - 1.0), radius, radius);
    }
  });
  p.drawPixmap(b.left, b.top, pixmap);
}

// A single letter is centred on its box across, and a little below the box's middle
// downwards: the board's letter boxes start at the top of the field they label, whose
// centre lies lower. So a letter sits in its field whatever the font's metrics.
void paintLabel(QPainter& p, const controls::Label& label) {
  const controls::Rect& b = label.bounds();
  const QFont font = toQFont(label.font());
  const QString text = QString::fromStdString(label.text());
  if (text.size() != 1) {
    p.setFont(font);
    p.setPen(toQColor(label.textColor()));
    p.drawText(QPointF(b.left, b.top + QFontMetricsF(font).ascent()), text);
    return;
  }
  const controls::Color c = label.textColor();
  const controls::Font& f = label.font();
  const quint64 key = packLook(c, quint64(1) << 39 | quint64(text.at(0).unicode()) << 22 |
                                      quint64(f.height & 0xFF) << 14 | quint64(f.bold) << 13 |
                                      quint64(f.underline) << 12 | quint64(b.width & 0x3F) << 6 |
                                      quint64(b.height & 0x3F));
  constexpr int margin = paintMargin;
  const QPixmap pixmap =
      cached(key, QSize(b.width + 2 * margin, b.height + 2 * margin), ratioOf(p), [&](QPainter& q) {
        q.setFont(font);
        q.setPen(toQColor(c));
        const QRectF glyph = QFontMetricsF(font).tightBoundingRect(text);
        q.drawText(QPointF(margin + b.width / 2.0 - glyph.center().x(),
                           margin + b.height * 5.0 / 8.0 - glyph.center().y()),
                   text);
      });
  p.drawPixmap(b.left - margin, b.top - margin, pixmap);
}

void paintImage(QPainter& p, const controls::Image& image) {
  const std::string& picture = image.picture();
  const controls::Rect& b = image.bounds();
  if (picture.rfind("die-", 0) == 0) {
    paintDieFace(p, QRectF(b.left, b.top, b.width, b.height), std::stoi(picture.substr(4)));
  }
}

}  // namespace

QFont toQFont(const controls::Font& font) {
  QFont f(fontFamily);
  f.setPixelSize(font.height);
  f.setBold(font.bold);
  f.setUnderline(font.underline);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

namespace {

QRect boxWithMargin(const controls::Control& c) {
  const controls::Rect& b = c.bounds();
  return QRect(b.left - paintMargin, b.top - paintMargin, b.width + 2 * paintMargin,
               b.height + 2 * paintMargin);
}

// A caption, which is drawn from its box's left edge and may run on beyond it: a text that
// is not one UTF-16 unit, as paintLabel tells them apart, counted in the UTF-8 the
// controls hold (a lead byte starts a unit, a four-byte letter's starts two).
bool isCaption(const controls::Control& c) {
  if (c.kind() != controls::Kind::Label) return false;
  const std::string& text = static_cast<const controls::Label&>(c).text();
  std::size_t units = 0;
  for (const char b : text) {
    const auto byte = static_cast<unsigned char>(b);
    units += ((byte & 0xC0) != 0x80 ? 1 : 0) + (byte >= 0xF0 ? 1 : 0);
  }
  return units != 1;
}

// Where a caption's text paints from its box's top left corner. Shaping a text costs far
// more than painting it from the glyph cache, so each text is measured once per font;
// the typed names make the texts many, and the measures are forgotten now and then.
QRect captionExtent(const controls::Label& label) {
  static QHash<QPair<QString, int>, QRect> extents;
  const controls::Font& f = label.font();
  const QPair<QString, int> key(QString::fromStdString(label.text()),
                                f.height << 2 | int(f.bold) << 1 | int(f.underline));
  auto it = extents.constFind(key);
  if (it != extents.constEnd()) return *it;
  if (extents.size() > 4096) extents.clear();
  const QFontMetricsF metrics(toQFont(f));
  const QRect extent =
      metrics.boundingRect(key.first).translated(0, metrics.ascent()).toAlignedRect();
  extents.insert(key, extent);
  return extent;
}

}  // namespace

QRect paintedArea(const controls::Control& c) {
  QRect area = boxWithMargin(c);
  if (!isCaption(c)) return area;
  const controls::Rect& b = c.bounds();
  const QRect text =
      captionExtent(static_cast<const controls::Label&>(c)).translated(b.left, b.top);
  return area.united(text);
}

void paintGraphicChildren(QPainter& painter, const controls::Container& container,
                          const QRegion& area) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // A caption's text is measured only when its box misses the area.
  auto inArea = [&area](const controls::Control& c) {
    return area.intersects(boxWithMargin(c)) || (isCaption(c) && area.intersects(paintedArea(c)));
  };
  for (const controls::Control* c : container.children()) {
    if (!c->visible() || !inArea(*c)) continue;
    if (c->kind() == controls::Kind::Shape) {
      paintShape(painter, static_cast<const controls::Shape&>(*c));
    } else if (c->kind() == controls::Kind::Image) {
      paintImage(painter, static_cast<const controls::Image&>(*c));
    }
  }
  for (const controls::Control* c : container.children()) {
    if (c->visible() && c->kind() == controls::Kind::Label && inArea(*c)) {
      paintLabel(painter, static_cast<const controls::Label&>(*c));
    }
  }
}

namespace {

// A group box's caption near the frame's top left, on the window's background, which
// breaks the frame behind it.
void paintGroupCaption(QPainter& p, const QRect& box, const QString& caption, const QFont& font,
                       const QColor& background) {
  if (caption.isEmpty()) return;
  constexpr int indent = 8;
  constexpr int gap = 2;
  const QFontMetrics metrics(font);
  const QRect text(box.left() + indent, box.top(), metrics.horizontalAdvance(caption) + 2 * gap,
                   metrics.height());
  p.fillRect(text, background);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
}

}  // namespace

void paintGroupFrame(QPainter& p, const QRect& box, const QString& caption, const QFont& font,
                     const QColor& background) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QFontMetrics metrics(font);
  const int top = metrics.height() / 2;
  const QRect frame(box.left(), box.top() + top, box.width() - 1, box.height() - top - 1);
  p.setBrush(Qt::NoBrush);
  p.setPen(QColor(groupFrameLight));
  p.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
  p.setPen(QColor(groupFrameShadow));
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  paintGroupCaption(p, box, caption, font, background);
  p.restore();
}

void paintHighlightedGroupFrame(QPainter& p, const QRect& box, const QString& caption,
                                const QFont& font, const QColor& background, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int top = metrics.height() / 2;
  // A band three pixels wide along the etched frame's line, edged dark on both sides, so
  // that a yellow frame stands out on the grey too.
  const QRect frame(box.left(), box.top() + top, box.width() - 1, box.height() - top - 1);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.drawRect(frame);
  p.drawRect(frame.adjusted(4, 4, -4, -4));
  p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(frame.adjusted(2, 2, -2, -2));
  paintGroupCaption(p, box, caption, bold, background);
  p.restore();
}

namespace {

// The outline `out` pixels outside a ring's place.
QPainterPath ringPath(const controls::Ring& ring, double out) {
  const controls::Rect& b = ring.bounds();
  QPainterPath path;
  if (ring.type() == controls::ShapeType::Circle) {
    const double d = std::min(b.width, b.height);
    const QPointF centre(b.left + b.width / 2.0, b.top + b.height / 2.0);
    path.addEllipse(centre, d / 2 + out, d / 2 + out);
  } else {
    const QRectF box = QRectF(b.left, b.top, b.width, b.height).adjusted(-out, -out, out, out);
    const double radius = std::min(b.width, b.height) / 8.0 + out;
    path.addRoundedRect(box, radius, radius);
  }
  return path;
}

// Dashes as long as the gaps between them, so that the dashes of a figure a preview would
// send home fill the preview's gaps.
constexpr double dash = 6.0;

QPen ringPen(const QColor& colour, double width, bool dashed, double offset = 0) {
  QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
  if (dashed) {
    // Qt counts a pattern in pen widths.
    pen.setDashPattern({dash / width, dash / width});
    pen.setDashOffset(offset / width);
  }
  return pen;
}

}  // namespace

RingBand ringBand(const controls::Ring& ring) {
  // The dashes of a move's start lie beyond the band of its end, so that both show where
  // one colour's move starts on the place where another's ended.
  return ring.look() == controls::RingLook::Dashes ? RingBand{7.0, 1.0} : RingBand{3.0, 1.5};
}

void paintRing(QPainter& p, const controls::Ring& ring) {
  const RingBand band = ringBand(ring);
  const QPainterPath middle = ringPath(ring, band.middle);
  const QColor colour = toQColor(ring.color());
  const QColor edge(40, 40, 40);
  const double width = 2 * band.halfWidth;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  // A band lies between a light line along the place's edge and a dark one outside it, so
  // that it shows on the place's own colour and on the window's grey alike.
  const auto edged = [&] {
    p.strokePath(ringPath(ring, band.middle - band.halfWidth - 0.5), ringPen(Qt::white, 1, false));
    p.strokePath(ringPath(ring, band.middle + band.halfWidth + 0.5), ringPen(edge, 1, false));
  };
  switch (ring.look()) {
    case controls::RingLook::Band:
      edged();
      p.strokePath(middle, ringPen(colour, width, false));
      break;
    case controls::RingLook::Dashes:
      p.strokePath(middle, ringPen(edge, width + 0.75, true));
      p.strokePath(middle, ringPen(colour, width, true));
      break;
    case controls::RingLook::Preview:
      edged();
      p.strokePath(middle, ringPen(Qt::white, width, false));
      p.strokePath(middle, ringPen(colour, width, true));
      break;
    case controls::RingLook::BetweenPreview:
      p.strokePath(middle, ringPen(colour, width, true, dash));
      break;
  }
  p.restore();
}

QRect ringArea(const controls::Ring& ring) {
  // The band, the edge lines and the dashes' dark edge lie within its half width and a
  // pixel and a half beyond; one more pixel for the smoothing.
  const RingBand band = ringBand(ring);
  const int out = static_cast<int>(std::ceil(band.middle + band.halfWidth + 2.5));
  const controls::Rect& b = ring.bounds();
  return QRect(b.left - out, b.top - out, b.width + 2 * out, b.height + 2 * out);
}

controls::Control* paintedAt(const controls::Container& container, QPoint at) {
  const auto& children = container.children();
  const auto inside = [at](const controls::Control& c) {
    const controls::Rect& b = c.bounds();
    if (!QRect(b.left, b.top, b.width, b.height).contains(at)) return false;
    if (c.kind() != controls::Kind::Shape ||
        static_cast<const controls::Shape&>(c).type() != controls::ShapeType::Circle) {
      return true;
    }
    const double r = std::min(b.width, b.height) / 2.0;
    const double dx = at.x() + 0.5 - (b.left + b.width / 2.0);
    const double dy = at.y() + 0.5 - (b.top + b.height / 2.0);
    return dx * dx + dy * dy <= r * r;
  };
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->kind() == controls::Kind::Label && (*it)->visible() && inside(**it)) return *it;
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const controls::Kind kind = (*it)->kind();
    if ((kind == controls::Kind::Shape || kind == controls::Kind::Image) && (*it)->visible() &&
        inside(**it)) {
      return *it;
    }
  }
  return nullptr;
}

void paintDieFace(QPainter& p, const QRectF& box, int pips) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF face = box.adjusted(1.5, 1.5, -1.5, -1.5);
  p.setPen(QPen(Qt::black, 2.0));
  p.setBrush(Qt::white);
  p.drawRoundedRect(face, face.width() / 8.0, face.width() / 8.0);
  // Pip places on a 3 x 3 grid, as on a real die.
  static const std::array<std::array<int, 6>, 6> layouts{{
      {4},
      {0, 8},
      {0, 4, 8},
      {0, 2, 6, 8},
      {0, 2, 4, 6, 8},
      {0, 2, 3, 5, 6, 8},
  }};
  const int count = std::clamp(pips, 1, 6);
  const double cell = face.width() / 4.0;
  const double radius = face.width() / 11.0;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (int i = 0; i < count; ++i) {
    const int place = layouts[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(i)];
    const QPointF centre(face.left() + cell * (1 + place % 3), face.top() + cell * (1 + place / 3));
    p.drawEllipse(centre, radius, radius);
  }
  p.restore();
}

QPixmap gameIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Drawn on a 32-unit grid, the grid of data/gelassenix.svg, so that the desktop's
  // scalable icon and the window's icon are one picture at every size.
  p.scale(size / 32.0, size / 32.0);
  p.setPen(QPen(QColor(60, 60, 60), 1.0));
  p.setBrush(QColor(240, 240, 240));
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 32.0 / 6, 32.0 / 6);
  // The board's cross in white with a figure of each colour on its arms.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(12.16, 2.56, 7.68, 26.88));
  p.drawRect(QRectF(2.56, 12.16, 26.88, 7.68));
  const std::array<std::pair<QPointF, QColor>, 4> figures{{
      {{16, 25.6}, QColor(0, 0, 0)},
      {{6.4, 16}, QColor(255, 255, 0)},
      {{16, 6.4}, QColor(0, 128, 0)},
      {{25.6, 16}, QColor(255, 0, 0)},
  }};
  for (const auto& [centre, colour] : figures) {
    p.setBrush(colour);
    p.drawEllipse(centre, 3.52, 3.52);
  }
  return pixmap;
}

}  // namespace qtfront
