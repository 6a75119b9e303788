#pragma once

// Test pictures made with the kit itself.

#include <Magick++.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>
#include <list>

namespace imagingtest {

// A picture with four coloured quadrants (red, green / blue, white), so
// that rotations and mirrors can be checked by one pixel.
inline Magick::Image quadrants(int w, int h) {
    Magick::Image img(Magick::Geometry(w, h), Magick::ColorRGB(1, 1, 1));
    img.depth(8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            Magick::ColorRGB c =
                !bottom ? (right ? Magick::ColorRGB(0, 1, 0) : Magick::ColorRGB(1, 0, 0))
                        : (right ? Magick::ColorRGB(1, 1, 1) : Magick::ColorRGB(0, 0, 1));
            img.pixelColor(x, y, c);
        }
    return img;
}

// Quadrants as above, the bottom right one a gradient of several hundred
// colours, so that a 24-bit picture cannot be stored as a palette.
inline Magick::Image colourful(int w, int h) {
    Magick::Image img = quadrants(w, h);
    for (int y = h / 2; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            img.pixelColor(x, y,
                           Magick::ColorRGB((x * 12 % 256) / 255.0, (y * 12 % 256) / 255.0, 0.5));
    return img;
}

inline QByteArray encode(Magick::Image img, const char* magick) {
    img.magick(magick);
    Magick::Blob blob;
    img.write(&blob);
    return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
}

inline QByteArray encodeList(std::list<Magick::Image> pages, const char* magick) {
    for (auto& p : pages) p.magick(magick);
    Magick::Blob blob;
    Magick::writeImages(pages.begin(), pages.end(), &blob, true);
    return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write test file");
    f.write(bytes);
}

}  // namespace imagingtest
