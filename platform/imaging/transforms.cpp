// The picture operations of the image window, in place on a Picture.

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/imaging/kit.h"
#include "platform/imaging/picture_impl.h"

namespace platform::imaging {

namespace {

// Runs a change of the kit's picture, turning its failures into readable
// errors; the picture keeps its colour depth afterwards.
template <class F>
void change(Picture::Impl& p, F&& f) {
    try {
        // The callback may set the picture's bits as well as its pixels; conform runs after it and
        // so sees the new depth. When the callback throws, conform is skipped.
        f(p.image);
        p.conform();
    } catch (const platform::Error&) {
        // Errors that are already readable pass through unchanged; this handler has to stand
        // before the general one, which would convert them again.
        throw;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

// Floyd-Steinberg error diffusion onto a fixed palette, leaving a palette
// picture. Done here rather than by the kit, whose remapping clears a 128 MB
// cache on every call.
void diffuse(Magick::Image& img, const std::vector<QRgb>& palette) {
    // The palette is given in sRGB, so distances and errors only make sense once the pixels are in
    // that space too.
    if (core(img).colorspace != MagickCore::sRGBColorspace)
        img.colorSpace(MagickCore::sRGBColorspace);
    img.classType(MagickCore::DirectClass);
    // Magick++ images share their data between copies. This makes the data our own before the raw
    // pointer is taken, so that writing through it cannot alter another copy.
    img.modifyImage();
    MagickCore::Image* im = img.image();
    // Allocating the colormap also turns the image into a palette picture, which gives the pixel
    // view below its index channel.
    if (MagickCore::AcquireImageColormap(im, palette.size()) == MagickCore::MagickFalse)
        throw std::bad_alloc();
    for (size_t i = 0; i < palette.size(); ++i) {
        im->colormap[i].red = Magick::Color::scaleDoubleToQuantum(qRed(palette[i]) / 255.0);
        im->colormap[i].green = Magick::Color::scaleDoubleToQuantum(qGreen(palette[i]) / 255.0);
        im->colormap[i].blue = Magick::Color::scaleDoubleToQuantum(qBlue(palette[i]) / 255.0);
        // Opacity counts the other way from alpha in this interface: 0 is fully opaque.
        im->colormap[i].opacity = 0;
    }
    const int w = static_cast<int>(img.columns());
    const int h = static_cast<int>(img.rows());
    // Errors carried to the current and the next row, one pixel of margin on
    // each side.
    std::vector<float> err(static_cast<size_t>(w + 2) * 3 * 2, 0.0f);
    float* cur = err.data();
    float* next = err.data() + (w + 2) * 3;
    Magick::Pixels view(img);
    for (int y = 0; y < h; ++y) {
        MagickCore::PixelPacket* row = view.get(0, y, w, 1);
        MagickCore::IndexPacket* indexes = view.indexes();
        // After the swap at the end of a row this buffer still holds the errors already used, so
        // it is cleared before new ones are added.
        std::fill(next, next + (w + 2) * 3, 0.0f);
        for (int x = 0; x < w; ++x) {
            MagickCore::PixelPacket& px = row[x];
            // The pixel on a 0 to 255 scale plus the error carried to it. The sum is not clamped,
            // so it may leave that range; the margin shifts column x to entry x + 1.
            const float want[3] = {
                static_cast<float>(Magick::Color::scaleQuantumToDouble(px.red) * 255) +
                    cur[(x + 1) * 3],
                static_cast<float>(Magick::Color::scaleQuantumToDouble(px.green) * 255) +
                    cur[(x + 1) * 3 + 1],
                static_cast<float>(Magick::Color::scaleQuantumToDouble(px.blue) * 255) +
                    cur[(x + 1) * 3 + 2]};
            size_t best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (size_t i = 0; i < palette.size(); ++i) {
                const float dr = want[0] - qRed(palette[i]), dg = want[1] - qGreen(palette[i]),
                            db = want[2] - qBlue(palette[i]);
                const float distance = dr * dr + dg * dg + db * db;
                // The strict comparison lets the earlier palette entry win a tie. Pure red is 255²
                // from black and twice that from white, so in mono it becomes black.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            const int got[3] = {qRed(palette[best]), qGreen(palette[best]), qBlue(palette[best])};
            // The weights add up to 16/16, so the whole error is passed on: right, below left,
            // below, below right. A grey of 128 becomes white with an error of -127, which takes
            // about 55.6 from its right neighbour; that one then wants 72.4 and becomes black.
            // Shares that land in the margin or below the last row are dropped.
            for (int k = 0; k < 3; ++k) {
                const float e = want[k] - static_cast<float>(got[k]);
                cur[(x + 2) * 3 + k] += e * 7 / 16;
                next[x * 3 + k] += e * 3 / 16;
                next[(x + 1) * 3 + k] += e * 5 / 16;
                next[(x + 2) * 3 + k] += e * 1 / 16;
            }
            // Index and colour are both written, so that readers of either see the same pixel.
            indexes[x] = static_cast<MagickCore::IndexPacket>(best);
            px.red = im->colormap[best].red;
            px.green = im->colormap[best].green;
            px.blue = im->colormap[best].blue;
        }
        // Writes the row back to the image; it must come before the view moves to the next row.
        view.sync();
        std::swap(cur, next);
    }
}

}  // namespace

void Picture::rotate(int degrees) {
    // Only quarter turns are taken, which map pixels onto pixels without blending or new corners.
    if (degrees != 90 && degrees != 180 && degrees != 270)
        throw kit::error(Message::RotateAngle, {QString::number(degrees)});
    change(impl(), [&](Magick::Image& img) { img.rotate(degrees); });
}

void Picture::mirrorHorizontal() {
    // The library's flop swaps left and right, its flip top and bottom.
    change(impl(), [](Magick::Image& img) { img.flop(); });
}

void Picture::mirrorVertical() {
    change(impl(), [](Magick::Image& img) { img.flip(); });
}

void Picture::invert() {
    // False negates all pixels; true would touch only the grey ones.
    change(impl(), [](Magick::Image& img) { img.negate(false); });
}

void Picture::crop(const QRect& rect) {
    // A rectangle partly outside is cut to the picture: (12, 9) with 100 x 100 on a 16 x 12
    // picture leaves 4 x 3. Only an empty rest is refused.
    const QRect r = rect.intersected(QRect(0, 0, width(), height()));
    if (r.isEmpty()) throw kit::error(Message::KeepOutside);
    change(impl(), [&](Magick::Image& img) {
        img.crop(Magick::Geometry(r.width(), r.height(), r.x(), r.y()));
        // The library remembers where the piece lay on the old canvas; resetting the page drops
        // that offset.
        img.page(Magick::Geometry(0, 0));
    });
}

void Picture::resize(int w, int h) {
    if (w < 1 || h < 1)
        throw kit::error(Message::ResizeSize, {QString::number(w), QString::number(h)});
    change(impl(), [&](Magick::Image& img) {
        Magick::Geometry g(w, h);
        // In Magick++ true means that the proportions are ignored. Otherwise 16 x 12 resized to 32
        // x 6 would be fitted in as 8 x 6.
        g.aspect(true);
        img.resize(g);
    });
}

void Picture::promote(int bits) {
    if (bits != 4 && bits != 8 && bits != 24)
        throw kit::error(Message::PromoteBits, {QString::number(bits)});
    Impl& p = impl();
    // Equal or lower depths are accepted and do nothing; lowering is left to the reduce methods
    // and octree.
    if (bits <= p.bits) return;
    change(p, [&](Magick::Image& img) {
        p.bits = bits;
        if (bits == 24) img.type(MagickCore::TrueColorType);
    });
}

void Picture::reduceToMono() {
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        // Index 0 is black and index 1 white, in the order of this list.
        diffuse(img, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
        p.bits = 1;
    });
}

void Picture::reduceTo16Colours() {
    // The sixteen colours of the standard Windows palette.
    static const std::vector<QRgb> windows16 = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        diffuse(img, windows16);
        p.bits = 4;
    });
}

void Picture::reduceToGrey() {
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        img.type(MagickCore::GrayscaleType);
        // The sample depth is fixed at 8 bits to go with the 256 grey levels reported as the
        // picture's depth.
        img.depth(8);
        p.bits = 8;
    });
}

void Picture::octree(int bits) {
    if (bits != 4 && bits != 8) throw kit::error(Message::OctreeBits, {QString::number(bits)});
    Impl& p = impl();
    change(p, [&](Magick::Image& img) {
        if (core(img).colorspace == MagickCore::GRAYColorspace)
            img.colorSpace(MagickCore::sRGBColorspace);
        img.quantizeColorSpace(MagickCore::sRGBColorspace);
        // 4 bits allow 16 colours, 8 bits 256. Without dithering, equal pixels get the same
        // palette colour.
        img.quantizeColors(size_t(1) << bits);
        img.quantizeDither(false);
        img.quantize();
        p.bits = bits;
    });
}

void Picture::adjustBrightness(double brightness) {
    // The scale runs from -160 to 160 with 0 as neutral: 80 gives 50 percent, and 200 is held at
    // 100.
    const double percent = std::clamp(brightness / 160.0 * 100.0, -100.0, 100.0);
    if (percent == 0) return;
    change(impl(), [&](Magick::Image& img) { img.brightnessContrast(percent, 0); });
}

void Picture::adjustContrast(double contrast) {
    // Neutral is 1, and 32 gives 100 percent: 16.5 is 50 percent, 0 about -3.2, and -30 or less is
    // held at -100.
    const double percent = std::clamp((contrast - 1.0) / 31.0 * 100.0, -100.0, 100.0);
    if (percent == 0) return;
    change(impl(), [&](Magick::Image& img) { img.brightnessContrast(0, percent); });
}

void Picture::adjustGamma(double gamma) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative values.
    if (!(gamma > 0)) throw kit::error(Message::GammaNotPositive);
    if (gamma == 1) return;
    change(impl(), [&](Magick::Image& img) { img.gamma(gamma); });
}

}  // namespace platform::imaging
