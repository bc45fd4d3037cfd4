#include "qt/Painting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <string>

#include "controls/Widgets.h"

namespace qtfront {

namespace {

QColor toQColor(controls::Color c) { return QColor(c.r, c.g, c.b); }

void paintShape(QPainter& p, const controls::Shape& shape) {
  const controls::Rect& b = shape.bounds();
  p.setPen(QPen(Qt::black, 1.0));
  if (shape.brushStyle() == controls::BrushStyle::Solid) {
    p.setBrush(toQColor(shape.brushColor()));
  } else {
    p.setBrush(Qt::NoBrush);
  }
  if (shape.type() == controls::ShapeType::Circle) {
    const int d = std::min(b.width, b.height);
    const QRectF circle(b.left + (b.width - d) / 2.0 + 0.5, b.top + (b.height - d) / 2.0 + 0.5,
                        d - 1.0, d - 1.0);
    p.drawEllipse(circle);
  } else {
    const QRectF square(b.left + 0.5, b.top + 0.5, b.width - 1.0, b.height - 1.0);
    const double radius = std::min(b.width, b.height) / 8.0;
    p.drawRoundedRect(square, radius, radius);
  }
}

// A single letter is centred on its box across, and a little below the box's middle
// downwards: the board's letter boxes start at the top of the field they label, whose
// centre lies lower. So a letter sits in its field whatever the font's metrics.
void paintLabel(QPainter& p, const controls::Label& label) {
  const controls::Rect& b = label.bounds();
  const QFont font = toQFont(label.font());
  p.setFont(font);
  p.setPen(toQColor(label.textColor()));
  const QString text = QString::fromStdString(label.text());
  const QFontMetricsF metrics(font);
  if (text.size() == 1) {
    const QRectF glyph = metrics.tightBoundingRect(text);
    const double x = b.left + b.width / 2.0 - glyph.center().x();
    const double y = b.top + b.height * 5.0 / 8.0 - glyph.center().y();
    p.drawText(QPointF(x, y), text);
    return;
  }
  p.drawText(QPointF(b.left, b.top + metrics.ascent()), text);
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

void paintGraphicChildren(QPainter& painter, const controls::Container& container) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const controls::Control* c : container.children()) {
    if (!c->visible()) continue;
    if (c->kind() == controls::Kind::Shape) {
      paintShape(painter, static_cast<const controls::Shape&>(*c));
    } else if (c->kind() == controls::Kind::Image) {
      paintImage(painter, static_cast<const controls::Image&>(*c));
    }
  }
  for (const controls::Control* c : container.children()) {
    if (c->visible() && c->kind() == controls::Kind::Label) {
      paintLabel(painter, static_cast<const controls::Label&>(*c));
    }
  }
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
  const double s = size;
  p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, s / 32.0)));
  p.setBrush(QColor(240, 240, 240));
  p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 6, s / 6);
  // The board's cross in white with a figure of each colour on its arms.
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.38, s * 0.08, s * 0.24, s * 0.84));
  p.drawRect(QRectF(s * 0.08, s * 0.38, s * 0.84, s * 0.24));
  const std::array<std::pair<QPointF, QColor>, 4> figures{{
      {{s * 0.5, s * 0.80}, QColor(0, 0, 0)},
      {{s * 0.20, s * 0.5}, QColor(255, 255, 0)},
      {{s * 0.5, s * 0.20}, QColor(0, 128, 0)},
      {{s * 0.80, s * 0.5}, QColor(255, 0, 0)},
  }};
  for (const auto& [centre, colour] : figures) {
    p.setBrush(colour);
    p.drawEllipse(centre, s * 0.11, s * 0.11);
  }
  return pixmap;
}

}  // namespace qtfront
