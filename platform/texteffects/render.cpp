/*
 * Paints a styled caption in layers, from the frame inwards and from the back upwards.
 * paintStyledText() draws the bevels and border, which shrink the rectangle as they go, then the
 * back, the relief, the letters and, for some styles, an outline; later layers cover earlier ones,
 * so the order matters. layOut() places the lines in an upright frame of their own and gives the
 * transform to the painter's coordinates. The upright outlines take the text fill, so a gradient
 * turns with the text, while the transformed ones serve the cut-out, the relief and the outline.
 */
#include "platform/texteffects/render.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::texteffects {

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kDefaultPoints = 8.0;
constexpr double kLargestPoints = 1000.0;
constexpr int kHalfStrength = 128;
// Space between the frame and the text, in screen pixels.
constexpr double kPadding = 2.0;
// Beyond this many steps a block shadow is drawn in coarser steps.
constexpr int kMostBlockSteps = 160;

QColor withAlpha(QColor colour, bool half) {
    if (half) {
        colour.setAlpha(kHalfStrength);
    }
    return colour;
}

// The gradient of a direction over a rectangle, colour 1 where it starts.
QBrush gradientBrush(const QRectF& r, int direction, const QColor& c1, const QColor& c2) {
    // Takes fractions of the rectangle, so (0.5, 1) is the middle of its bottom edge.
    const auto at = [&r](double fx, double fy) {
        return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height());
    };
    const auto linear = [&](QPointF from, QPointF to, bool mirrored) {
        QLinearGradient g(from, to);
        g.setColorAt(0, c1);
        if (mirrored) {
            g.setColorAt(0.5, c2);
            g.setColorAt(1, c1);
        } else {
            g.setColorAt(1, c2);
        }
        return QBrush(g);
    };
    // The radius is kept at 1 or more, so that a rectangle of no size still gives a usable
    // gradient.
    const auto radial = [&](QPointF centre, double radius) {
        QRadialGradient g(centre, std::max(radius, 1.0));
        g.setColorAt(0, c1);
        g.setColorAt(1, c2);
        return QBrush(g);
    };
    // From a corner, the whole diagonal just reaches the opposite corner; from the centre, half of
    // it reaches the four corners. For 30 by 40 these radii are 50 and 25.
    const double diagonal = std::hypot(r.width(), r.height());
    switch (std::clamp(direction, 0, kLastGradient)) {
        case 0:
            return linear(at(0, .5), at(1, .5), false);
        case 1:
            return linear(at(1, .5), at(0, .5), false);
        case 2:
            return linear(at(.5, 0), at(.5, 1), false);
        case 3:
            return linear(at(.5, 1), at(.5, 0), false);
        case 4:
            return linear(at(0, 0), at(1, 1), false);
        case 5:
            return linear(at(1, 1), at(0, 0), false);
        case 6:
            return linear(at(1, 0), at(0, 1), false);
        case 7:
            return linear(at(0, 1), at(1, 0), false);
        case 8:
            return linear(at(0, .5), at(1, .5), true);
        case 9: {
            QLinearGradient g(at(0, .5), at(1, .5));
            g.setColorAt(0, c2);
            g.setColorAt(0.5, c1);
            g.setColorAt(1, c2);
            return QBrush(g);
        }
        case 10:
            return linear(at(.5, 0), at(.5, 1), true);
        case 11: {
            QLinearGradient g(at(.5, 0), at(.5, 1));
            g.setColorAt(0, c2);
            g.setColorAt(0.5, c1);
            g.setColorAt(1, c2);
            return QBrush(g);
        }
        case 12:
            return radial(r.center(), diagonal / 2);
        case 13: {
            QRadialGradient g(r.center(), std::max(diagonal / 2, 1.0));
            g.setColorAt(0, c2);
            g.setColorAt(1, c1);
            return QBrush(g);
        }
        case 14:
            return radial(at(0, 0), diagonal);
        case 15:
            return radial(at(1, 0), diagonal);
        case 16:
            return radial(at(0, 1), diagonal);
        case 17:
            return radial(at(1, 1), diagonal);
        // A conical gradient runs counter-clockwise from three o'clock, so swapping the end
        // colours gives the clockwise sweep. After the clamp only 19 comes to the default; a
        // larger direction also counts as clockwise here.
        case 18:
        default: {
            QConicalGradient g(r.center(), 0);
            const bool clockwise = direction >= kLastGradient;
            g.setColorAt(0, clockwise ? c2 : c1);
            g.setColorAt(1, clockwise ? c1 : c2);
            return QBrush(g);
        }
    }
}

// A chequer of squares of `side` device pixels.
QBrush tileBrush(double side, const QColor& a, const QColor& b, QPointF origin) {
    // Squares are whole pixels, at least one: a side of 4 at a scale of 6.25 gives 25. The image
    // is two squares each way, the smallest piece that repeats as a chequer.
    const int n = std::max(1, static_cast<int>(std::lround(side)));
    QImage tile(2 * n, 2 * n, QImage::Format_ARGB32_Premultiplied);
    tile.fill(a);
    {
        QPainter p(&tile);
        p.fillRect(n, 0, n, n, b);
        p.fillRect(0, n, n, n, b);
    }
    QBrush brush(tile);
    // Without the shift the pattern would start at the coordinate origin, and its squares would be
    // cut differently as the rectangle moved.
    brush.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    return brush;
}

// A band of `width` along the four sides of r, light and dark parts as the
// bevel style says; r shrinks to what is inside it.
void paintBevel(QPainter& p, QRectF& r, int style, double width, const QColor& c1,
                const QColor& c2) {
    style = std::clamp(style, 0, 2);
    // At most half the shorter side, so that opposite bands can meet but not cross: in a 10 by 4
    // rectangle a width of 5 becomes 2. With no bevel style the rectangle keeps its size, whatever
    // the width.
    width = std::min(width, std::min(r.width(), r.height()) / 2);
    if (style == kBevelNone || width <= 0) {
        return;
    }
    const QColor& topLeft = style == kBevelRaised ? c1 : c2;
    const QColor& bottomRight = style == kBevelRaised ? c2 : c1;
    const QPointF in(width, width);
    const QPointF inUp(-width, width);
    // Two L shapes share slanted joints at the top-right and bottom-left corners. For a 100 by 50
    // rectangle at (0, 0) and a width of 2, the inner corners of the upper one are (98, 2), (2, 2)
    // and (2, 48).
    const QPolygonF upper{r.topLeft(),      r.topRight(),          r.topRight() + inUp,
                          r.topLeft() + in, r.bottomLeft() - inUp, r.bottomLeft()};
    const QPolygonF lower{r.bottomRight(),      r.bottomLeft(),      r.bottomLeft() - inUp,
                          r.bottomRight() - in, r.topRight() + inUp, r.topRight()};
    p.setPen(Qt::NoPen);
    p.setBrush(topLeft);
    p.drawPolygon(upper);
    p.setBrush(bottomRight);
    p.drawPolygon(lower);
    r.adjust(width, width, -width, -width);
}

void paintBorder(QPainter& p, QRectF& r, double width, const QColor& colour) {
    width = std::min(width, std::min(r.width(), r.height()) / 2);
    if (width <= 0) {
        return;
    }
    const QRectF inner = r.adjusted(width, width, -width, -width);
    QPainterPath band;
    band.addRect(r);
    band.addRect(inner);
    // Under this rule the inner rectangle, enclosed twice, stays unpainted, so a transparent or
    // translucent back still shows what lies beneath.
    band.setFillRule(Qt::OddEvenFill);
    p.fillPath(band, colour);
    r = inner;
}

QBrush backBrush(const TextStyle& s, const QRectF& r, double scale) {
    switch (std::clamp(s.backStyle, 0, 5)) {
        case kBackOpaque:
            return toQColor(s.backColor);
        case kBackTranslucent:
            return withAlpha(toQColor(s.backColor), true);
        case kBackGradient:
        case kBackTranslucentGradient: {
            const bool half = s.backStyle == kBackTranslucentGradient;
            return gradientBrush(r, s.gradientStyle, withAlpha(toQColor(s.gradientColor1), half),
                                 withAlpha(toQColor(s.gradientColor2), half));
        }
        case kBackTiled:
            return tileBrush(8 * scale, toQColor(s.backColor), toQColor(s.gradientColor1),
                             r.topLeft());
        // No brush tells the caller to skip the fill, which leaves what was there before.
        default:
            return Qt::NoBrush;
    }
}

QBrush textBrush(const TextStyle& s, const QRectF& bounds, double scale) {
    // The bounds are those of the upright text, not of the caption's rectangle, so a gradient
    // spans the letters from end to end.
    switch (std::clamp(s.foreStyle, 0, 4)) {
        case kForeTranslucent:
            return withAlpha(toQColor(s.foreColor), true);
        case kForeGradient:
            return gradientBrush(bounds, s.gradientStyle, toQColor(s.gradientColor1),
                                 toQColor(s.gradientColor2));
        case kForeTransparent:
            return Qt::NoBrush;
        case kForeTiled:
            return tileBrush(4 * scale, toQColor(s.foreColor), toQColor(s.gradientColor2),
                             bounds.topLeft());
        default:
            return toQColor(s.foreColor);
    }
}

// Where the lines of a caption go: their baselines in a frame of their own,
// and the transform from that frame to the painter's coordinates.
struct TextLayout {
    QStringList lines;
    // One entry for each line, at the same index: the left end of its baseline.
    QList<QPointF> origins;
    QTransform toPainter;
};

TextLayout layOut(const QFont& font, const QPaintDevice* device, const QString& caption,
                  const QRectF& area, TextKind kind, int alignment, double angle) {
    TextLayout layout;
    QString text = caption;
    // The pairs must go first; replacing single returns before them would turn one CR LF into two
    // line breaks. An empty caption still splits into one empty line, so the line count below is
    // at least 1.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    layout.lines = text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font, device);
    const double spacing = metrics.lineSpacing();
    // The last line adds its height rather than a full line spacing: three lines with a spacing of
    // 15 and a height of 14 take 2 * 15 + 14 = 44.
    const double block = (layout.lines.size() - 1) * spacing + metrics.height();

    // 0 left, 1 right, 2 centre; 0 top, 1 middle, 2 bottom.
    int across = 0;
    int down = 1;
    if (kind == TextKind::Label) {
        alignment = std::clamp(alignment, 0, 8);
        // The value packs both directions: 5 gives 5 / 3 = 1, right, and 5 % 3 = 2, bottom.
        across = alignment / 3;
        down = alignment % 3;
    } else {
        alignment = std::clamp(alignment, 0, 8);
        // Values 0 to 2 are taken as they are, so 1 means right here but left middle for a label.
        // From 3 on, the label's horizontal part is used: 7 gives 2, centre. The vertical place
        // stays in the middle.
        across = alignment < 3 ? alignment : alignment / 3;
    }
    // fmod keeps the sign, so -90 is brought to 270; 360 becomes 0 and takes the plain path below.
    double turn = std::fmod(angle, 360.0);
    if (turn < 0) {
        turn += 360.0;
    }
    QSizeF frame = area.size();
    if (kind == TextKind::Rotated && turn != 0) {
        // The longest line through the centre, in the text's direction, along
        // which a block of this height stays inside the area.
        const double radians = turn * std::numbers::pi / 180.0;
        const double c = std::abs(std::cos(radians));
        const double s = std::abs(std::sin(radians));
        // A block of length L and height b turned by the angle covers L * c + b * s across and L *
        // s + b * c down; each is solved for L and the smaller kept. An area of 100 by 60 with a
        // block of 20 at 30 degrees gives about 103.9 and 85.4, so 85.4. The tests avoid dividing
        // by nearly 0 at quarter turns, and cosine and sine cannot both be that small.
        double length = std::numeric_limits<double>::max();
        if (c > 1e-9) {
            length = std::min(length, (area.width() - block * s) / c);
        }
        if (s > 1e-9) {
            length = std::min(length, (area.height() - block * c) / s);
        }
        frame = QSizeF(std::max(length, 0.0), block);
        // Points go through these steps in reverse: the frame's centre moves to the origin, turns,
        // then moves to the area's centre. The angle is negated because Qt turns clockwise for
        // positive angles with y pointing down.
        layout.toPainter.translate(area.center().x(), area.center().y());
        layout.toPainter.rotate(-turn);
        layout.toPainter.translate(-frame.width() / 2, -frame.height() / 2);
    } else {
        layout.toPainter.translate(area.left(), area.top());
    }
    // A block taller than its frame gets a negative top when in the middle, and so overflows
    // equally above and below. For a turned text the frame is as high as the block, which makes
    // this 0.
    const double top = down == 0   ? 0.0
                       : down == 1 ? (frame.height() - block) / 2
                                   : frame.height() - block;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const double width = metrics.horizontalAdvance(layout.lines[i]);
        const double left = across == 0   ? 0.0
                            : across == 1 ? frame.width() - width
                                          : (frame.width() - width) / 2;
        // The ascent is added because the text calls that use these points expect the baseline,
        // not the top of the line.
        layout.origins.append(QPointF(left, top + i * spacing + metrics.ascent()));
    }
    return layout;
}

// The shadow and relief drawn under the letters.
void paintRelief(QPainter& p, const TextStyle& s, const QPainterPath& letters, double scale) {
    const auto fillAt = [&](double dx, double dy, const QColor& colour) {
        p.fillPath(letters.translated(dx, dy), colour);
    };
    switch (std::clamp(s.font3D, 0, 7)) {
        case k3DRaisedLight:
        case k3DRaisedHeavy:
        case k3DInsetLight:
        case k3DInsetHeavy: {
            // Raised and inset share the same offsets and differ only in which colour goes up-left
            // and which down-right.
            const bool raised = s.font3D <= k3DRaisedHeavy;
            const int depth = (s.font3D == k3DRaisedHeavy || s.font3D == k3DInsetHeavy) ? 2 : 1;
            const QColor light = toQColor(raised ? s.font3DColor1 : s.font3DColor2);
            const QColor dark = toQColor(raised ? s.font3DColor2 : s.font3DColor1);
            for (int i = 1; i <= depth; ++i) {
                fillAt(i * scale, i * scale, dark);
                fillAt(-i * scale, -i * scale, light);
            }
            break;
        }
        case k3DDropShadow:
            fillAt(s.dropX * scale, s.dropY * scale, toQColor(s.shadowColor));
            break;
        case k3DBlockShadow:
        case k3DOutlineBlock: {
            // Only the signs of the offsets count here: 5 and -3 give 1 and -1, right and up. The
            // distance comes from the block size.
            double dx = (s.dropX > 0) - (s.dropX < 0);
            double dy = (s.dropY > 0) - (s.dropY < 0);
            if (dx == 0 && dy == 0) {
                dx = dy = 1;
            }
            const double depth = std::clamp(s.blockSize, 1, 100) * scale;
            // Steps are at most one device pixel apart until the limit: a depth of 12.5 takes 13
            // steps, while 625 takes 160 steps of about 3.9. The block size is at least 1, so a
            // positive scale gives at least one step to divide by.
            const int steps = std::min(kMostBlockSteps, static_cast<int>(std::ceil(depth)));
            QPainterPath block;
            for (int i = 1; i <= steps; ++i) {
                block.addPath(letters.translated(dx * depth * i / steps, dy * depth * i / steps));
            }
            p.fillPath(block, toQColor(s.shadowColor));
            break;
        }
        default:
            break;
    }
}

}  // namespace

QFont styleFont(const TextStyle& s) {
    QFont font(s.fontName);
    // The upper bound keeps a stored size of, say, 5000 points from producing enormous outlines.
    font.setPointSizeF(s.fontSize > 0 ? std::min(s.fontSize, kLargestPoints) : kDefaultPoints);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    font.setStrikeOut(s.strikethrough);
    // Outlines and drawn text then fall on the same places.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintStyledText(QPainter& painter, const QRectF& rect, const TextStyle& style,
                     const QString& caption, TextKind kind, double angle) {
    if (!rect.isValid()) {
        return;
    }
    const QPaintDevice* device = painter.device();
    // Device units to one screen pixel: 1 at 96 dots an inch, 6.25 at 600.
    const double scale = device ? device->logicalDpiX() / kScreenDpi : 1.0;
    const auto pixels = [scale](int width) { return std::max(width, 0) * scale; };

    painter.save();
    // An existing clip is narrowed rather than replaced, so a caller that repaints only part of
    // its surface keeps that limit.
    painter.setClipRect(rect, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The next three calls each shrink `inside` to what their band leaves, so their order is the
    // nesting of the frame.
    QRectF inside = rect;
    paintBevel(painter, inside, style.outerStyle, pixels(style.outerWidth),
               toQColor(style.outerColor1), toQColor(style.outerColor2));
    paintBorder(painter, inside, pixels(style.borderWidth), toQColor(style.borderColor));
    paintBevel(painter, inside, style.innerStyle, pixels(style.innerWidth),
               toQColor(style.innerColor1), toQColor(style.innerColor2));

    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFont font = styleFont(style);
    painter.setFont(font);
    const double pad = kPadding * scale;
    // Padding can exceed a small rectangle: a height of 3 less 2 on both sides is -1. The layout
    // then gets an area of no size at the centre instead of negative measures.
    const QRectF area = inside.adjusted(pad, pad, -pad, -pad);
    const TextLayout layout =
        layOut(font, device, caption, area.isValid() ? area : QRectF(inside.center(), QSizeF()),
               kind, style.alignment, angle);
    QPainterPath local;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        // The painter's own font is used because setFont() has tied it to the device, so the
        // outlines have the size that layOut() measured for that device.
        local.addText(layout.origins[i], painter.font(), layout.lines[i]);
    }
    const QPainterPath letters = layout.toPainter.map(local);
    const bool hollow = std::clamp(style.foreStyle, 0, 4) == kForeTransparent;

    const QBrush back = backBrush(style, inside, scale);
    if (back.style() != Qt::NoBrush && inside.isValid()) {
        QPainterPath backArea;
        backArea.addRect(inside);
        // The letters are cut out before filling, since nothing painted later could uncover what
        // was beneath the back.
        if (hollow) {
            backArea = backArea.subtracted(letters);
        }
        painter.fillPath(backArea, back);
    }
    paintRelief(painter, style, letters, scale);

    const QBrush fill = textBrush(style, local.boundingRect(), scale);
    if (fill.style() != Qt::NoBrush) {
        painter.save();
        // Combined with the painter's present transform, so the caller's scaling or shift still
        // applies to the turned text.
        painter.setTransform(layout.toPainter, true);
        // For PDF the pen carries the fill brush, because drawText() colours letters with the pen
        // and not with the brush.
        const QPaintEngine* engine = painter.paintEngine();
        if (engine != nullptr && engine->type() == QPaintEngine::Pdf) {
            // Printed as text, not outlines, so that the file keeps it
            // searchable.
            painter.setPen(QPen(fill, 0));
            for (qsizetype i = 0; i < layout.lines.size(); ++i) {
                painter.drawText(layout.origins[i], layout.lines[i]);
            }
        } else {
            // The glyph cache draws a text's first showing a little apart
            // from the next ones; outlines come out the same every time.
            painter.fillPath(local, fill);
        }
        // The text's transform must be gone before the outline is stroked: `letters` is already in
        // the painter's coordinates and would be turned twice.
        painter.restore();
    }
    if (hollow || std::clamp(style.font3D, 0, 7) == k3DOutlineBlock) {
        // The pen is one screen pixel wide and centred on the letters' edges, so half of it falls
        // outside them.
        painter.strokePath(letters, QPen(toQColor(style.outlineColor), scale));
    }
    painter.restore();
}

QRectF twipsToDevice(const QPaintDevice& device, const QRect& twips) {
    // The axes are converted separately, as a device may have different resolutions across and
    // down. Results stay fractional: 20 twips at 96 dots an inch are about 1.33 units.
    const double x = device.logicalDpiX() / 1440.0;
    const double y = device.logicalDpiY() / 1440.0;
    return QRectF(twips.x() * x, twips.y() * y, twips.width() * x, twips.height() * y);
}

}  // namespace platform::texteffects
