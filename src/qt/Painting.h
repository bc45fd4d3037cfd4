#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include "controls/Control.h"

class QPainter;

namespace controls {
class Ring;
}

namespace qtfront {

// The one font family the whole window uses, installed with the game's dependencies,
// so that the board looks the same on every machine.
inline constexpr const char* fontFamily = "Liberation Sans";

QFont toQFont(const controls::Font& font);

// Paints the graphic controls (shapes, pictures, labels) of one container, shapes and
// pictures first, then letters on top, each in creation order. Only what reaches into
// `area` is painted.
void paintGraphicChildren(QPainter& painter, const controls::Container& container,
                          const QRegion& area);
// Where a graphic control paints, in its container's coordinates: its box with room for
// smoothed edges and glyphs that reach beyond it, and a caption's text where it runs on
// beyond the box. A change of the control needs only this painted anew.
QRect paintedArea(const controls::Control& control);

// The etched frame of a group box: a shadow line with a light line beside it, its top at
// half the caption's height, broken behind the caption, which sits on it near the left.
// The shadow is a grey with a trace of blue that no smoothed black letter on the grey
// window ever has, so the frame can be told from letters pixel by pixel.
inline constexpr QRgb groupFrameShadow = qRgb(160, 160, 164);
inline constexpr QRgb groupFrameLight = qRgb(255, 255, 255);
void paintGroupFrame(QPainter& painter, const QRect& box, const QString& caption, const QFont& font,
                     const QColor& background);

// The same frame standing out in `colour`, a band with a dark edge on either side, and the
// caption in bold: the colour box whose turn it is.
void paintHighlightedGroupFrame(QPainter& painter, const QRect& box, const QString& caption,
                                const QFont& font, const QColor& background, const QColor& colour);
// How far outside its place's edge a ring's band lies: its middle line and its half width.
struct RingBand {
  double middle;
  double halfWidth;
};
RingBand ringBand(const controls::Ring& ring);
// A ring around its place, in the form's client area.
void paintRing(QPainter& painter, const controls::Ring& ring);
// Where a ring paints, in the form's client area.
QRect ringArea(const controls::Ring& ring);

// The graphic control on top at `at` (in the container's coordinates) as the container
// paints them: letters over shapes and pictures, a later one over an earlier one; a
// circle only within its circle. None where none is.
controls::Control* paintedAt(const controls::Container& container, QPoint at);

// A die face with `pips` black pips on white, framed in black.
void paintDieFace(QPainter& painter, const QRectF& box, int pips);

// The window icon: a small board cross with one figure of each colour.
QPixmap gameIcon(int size);

}  // namespace qtfront
