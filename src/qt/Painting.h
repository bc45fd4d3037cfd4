#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>

#include "controls/Control.h"

class QPainter;

namespace qtfront {

// The one font family the whole window uses, installed with the game's dependencies,
// so that the board looks the same on every machine.
inline constexpr const char* fontFamily = "Liberation Sans";

QFont toQFont(const controls::Font& font);

// Paints the graphic controls (shapes, pictures, labels) of one container, shapes and
// pictures first, then letters on top, each in creation order. Only what reaches into
// `area` is painted.
void paintGraphicChildren(QPainter& painter, const controls::Container& container,
                          const QRect& area);

// A die face with `pips` black pips on white, framed in black.
void paintDieFace(QPainter& painter, const QRectF& box, int pips);

// The window icon: a small board cross with one figure of each colour.
QPixmap gameIcon(int size);

}  // namespace qtfront
