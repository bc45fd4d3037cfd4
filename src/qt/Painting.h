#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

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

// The etched frame of a group box: a shadow line with a light line beside it, its top at
// half the caption's height, broken behind the caption, which sits on it near the left.
// The shadow is a grey with a trace of blue that no smoothed black letter on the grey
// window ever has, so the frame can be told from letters pixel by pixel.
inline constexpr QRgb groupFrameShadow = qRgb(160, 160, 164);
inline constexpr QRgb groupFrameLight = qRgb(255, 255, 255);
void paintGroupFrame(QPainter& painter, const QRect& box, const QString& caption, const QFont& font,
                     const QColor& background);

// A die face with `pips` black pips on white, framed in black.
void paintDieFace(QPainter& painter, const QRectF& box, int pips);

// The window icon: a small board cross with one figure of each colour.
QPixmap gameIcon(int size);

}  // namespace qtfront
