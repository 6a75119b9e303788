#pragma once

#include <QRect>
#include <QRectF>
#include <QString>

#include "platform/texteffects/style.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace platform::texteffects {

enum class TextKind { Label, Rotated };

// Draws a caption with a style into a rectangle of the painter's current
// coordinates, on any device (widget, printer, PDF, image), and nothing
// outside it. Pixel measures of the style (bevels, border, offsets) grow
// with the device's resolution against the screen's 96 dots an inch, fonts
// keep their size in points: what is drawn on screen prints at the same
// size. Line breaks of the caption start new lines. A rotated text is turned
// by `angle` degrees counter-clockwise about the centre of the rectangle;
// at 0 it draws as a label with the same horizontal alignment in the middle.
void paintStyledText(QPainter& painter, const QRectF& rect, const TextStyle& style,
                     const QString& caption, TextKind kind = TextKind::Label, double angle = 0);

// The font a style's letters are drawn in.
QFont styleFont(const TextStyle& style);

// A rectangle in twips (1440 an inch) in the units of a device.
QRectF twipsToDevice(const QPaintDevice& device, const QRect& twips);

}  // namespace platform::texteffects
