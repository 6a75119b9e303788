#pragma once

#include <QRect>
#include <QRectF>

#include "platform/imaging/picture.h"

class QPainter;

// The picture and the rest of Qt: drawing on a screen or a printer, and the
// clipboard.
namespace platform::imaging {

// Draws the picture (or the part `source` of it, in picture pixels) into the
// rectangle `target` of the painter, stretched to fill it.
void draw(QPainter& painter, const Picture& picture, const QRectF& target,
          const QRect& source = {});

// The rectangle of that size that fits inside `box`, centred, keeping the
// proportions of `size`.
QRect fitInside(QSize size, const QRect& box);

// Clipboard: a picture (or a part of it) copied as a bitmap; whether the
// clipboard holds a picture; the clipboard's picture (an error when none).
void copyToClipboard(const Picture& picture, const QRect& region = {});
bool clipboardHasPicture();
Picture pictureFromClipboard();

}  // namespace platform::imaging
