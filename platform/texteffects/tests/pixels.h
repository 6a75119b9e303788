#pragma once

// Pictures drawn by the text-effect layer, and what tests look for in them.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdlib>
#include <utility>

#include "platform/texteffects/render.h"

namespace texteffects_test {

using namespace platform::texteffects;

// A stored colour from its red, green and blue.
inline Colour rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// An image of a resolution in dots an inch, filled with a colour.
inline QImage canvas(QSize size, const QColor& fill = Qt::white, int dpi = 96) {
    QImage image(size, QImage::Format_ARGB32);
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(fill);
    return image;
}

// A caption drawn over a whole image.
inline QImage draw(const TextStyle& style, const QString& caption, QSize size,
                   TextKind kind = TextKind::Label, double angle = 0,
                   const QColor& fill = Qt::white, int dpi = 96) {
    QImage image = canvas(size, fill, dpi);
    QPainter painter(&image);
    paintStyledText(painter, QRectF(QPointF(0, 0), QSizeF(size)), style, caption, kind, angle);
    return image;
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

inline QColor at(const QImage& image, double fx, double fy) {
    const int x = std::clamp(static_cast<int>(fx * image.width()), 0, image.width() - 1);
    const int y = std::clamp(static_cast<int>(fy * image.height()), 0, image.height() - 1);
    return image.pixelColor(x, y);
}

// The bounds and the number of the pixels that pass a test.
template <class Test>
std::pair<QRect, int> pixelsWhere(const QImage& image, Test test) {
    QRect bounds;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y))) {
                bounds |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    return {bounds, count};
}

// The bounds of the pixels near a colour (empty when none).
inline QRect boundsOf(const QImage& image, const QColor& colour, int tolerance = 24) {
    return pixelsWhere(image, [&](const QColor& c) { return near(c, colour, tolerance); }).first;
}

// The bounds of the pixels that differ from a background colour.
inline QRect inkBounds(const QImage& image, const QColor& background, int tolerance = 60) {
    return pixelsWhere(image, [&](const QColor& c) { return !near(c, background, tolerance); })
        .first;
}

inline int countOf(const QImage& image, const QColor& colour, int tolerance = 24) {
    return pixelsWhere(image, [&](const QColor& c) { return near(c, colour, tolerance); }).second;
}

// Half of `over` laid on `under`, as a translucent paint gives it.
inline QColor half(const QColor& over, const QColor& under) {
    const auto mix = [](int a, int b) { return (a * 128 + b * 127) / 255; };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()),
                  mix(over.blue(), under.blue()));
}

}  // namespace texteffects_test
