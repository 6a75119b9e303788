// The picture operations of the image window, in place on a Picture.

#include <algorithm>

#include "platform/imaging/kit.h"
#include "platform/imaging/picture_impl.h"

namespace platform::imaging {

namespace {

// Runs a change of the kit's picture, turning its failures into readable
// errors; the picture keeps its colour depth afterwards.
template <class F>
void change(Picture::Impl& p, F&& f) {
    try {
        f(p.image);
        p.conform();
    } catch (const platform::Error&) {
        throw;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

// A small picture holding exactly these colours, to map a picture onto.
Magick::Image paletteImage(std::initializer_list<QRgb> colours) {
    Magick::Image map(Magick::Geometry(colours.size(), 1), Magick::ColorRGB(0, 0, 0));
    int x = 0;
    for (QRgb c : colours)
        map.pixelColor(x++, 0,
                       Magick::ColorRGB(qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0));
    return map;
}

void mapOnto(Magick::Image& img, const Magick::Image& map) {
    img.quantizeDitherMethod(MagickCore::FloydSteinbergDitherMethod);
    img.map(map, true);
}

}  // namespace

void Picture::rotate(int degrees) {
    if (degrees != 90 && degrees != 180 && degrees != 270)
        throw kit::error(
            QStringLiteral("A picture turns by 90, 180 or 270 degrees, not %1.").arg(degrees));
    change(impl(), [&](Magick::Image& img) { img.rotate(degrees); });
}

void Picture::mirrorHorizontal() {
    change(impl(), [](Magick::Image& img) { img.flop(); });
}

void Picture::mirrorVertical() {
    change(impl(), [](Magick::Image& img) { img.flip(); });
}

void Picture::invert() {
    change(impl(), [](Magick::Image& img) { img.negate(false); });
}

void Picture::crop(const QRect& rect) {
    const QRect r = rect.intersected(QRect(0, 0, width(), height()));
    if (r.isEmpty()) throw kit::error(QStringLiteral("The part to keep lies outside the picture."));
    change(impl(), [&](Magick::Image& img) {
        img.crop(Magick::Geometry(r.width(), r.height(), r.x(), r.y()));
        img.page(Magick::Geometry(0, 0));
    });
}

void Picture::resize(int w, int h) {
    if (w < 1 || h < 1)
        throw kit::error(
            QStringLiteral("A picture cannot be resized to %1 x %2 pixels.").arg(w).arg(h));
    change(impl(), [&](Magick::Image& img) {
        Magick::Geometry g(w, h);
        g.aspect(true);
        img.resize(g);
    });
}

void Picture::promote(int bits) {
    if (bits != 4 && bits != 8 && bits != 24)
        throw kit::error(
            QStringLiteral("A picture is promoted to 4, 8 or 24 bits, not %1.").arg(bits));
    Impl& p = impl();
    if (bits <= p.bits) return;
    change(p, [&](Magick::Image& img) {
        p.bits = bits;
        if (bits == 24) img.type(MagickCore::TrueColorType);
    });
}

void Picture::reduceToMono() {
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        mapOnto(img, paletteImage({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        p.bits = 1;
    });
}

void Picture::reduceTo16Colours() {
    // The sixteen colours of the standard Windows palette.
    static const std::initializer_list<QRgb> windows16 = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        mapOnto(img, paletteImage(windows16));
        p.bits = 4;
    });
}

void Picture::reduceToGrey() {
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        img.type(MagickCore::GrayscaleType);
        img.depth(8);
        p.bits = 8;
    });
}

void Picture::octree(int bits) {
    if (bits != 4 && bits != 8)
        throw kit::error(QStringLiteral("Octree reduction is to 4 or 8 bits, not %1.").arg(bits));
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        if (core(img).colorspace == MagickCore::GRAYColorspace)
            img.colorSpace(MagickCore::sRGBColorspace);
        img.quantizeColorSpace(MagickCore::sRGBColorspace);
        img.quantizeColors(size_t(1) << bits);
        img.quantizeDither(false);
        img.quantize();
        p.bits = bits;
    });
}

void Picture::adjustBrightness(double brightness) {
    const double percent = std::clamp(brightness / 160.0 * 100.0, -100.0, 100.0);
    if (percent == 0) return;
    change(impl(), [&](Magick::Image& img) { img.brightnessContrast(percent, 0); });
}

void Picture::adjustContrast(double contrast) {
    const double percent = std::clamp((contrast - 1.0) / 31.0 * 100.0, -100.0, 100.0);
    if (percent == 0) return;
    change(impl(), [&](Magick::Image& img) { img.brightnessContrast(0, percent); });
}

void Picture::adjustGamma(double gamma) {
    if (!(gamma > 0)) throw kit::error(QStringLiteral("A gamma must be above 0."));
    if (gamma == 1) return;
    change(impl(), [&](Magick::Image& img) { img.gamma(gamma); });
}

}  // namespace platform::imaging
