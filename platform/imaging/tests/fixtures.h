#pragma once

// Test pictures made with the kit itself.

#include <Magick++.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <list>
#include <vector>

namespace imagingtest {

// A picture made from a function giving each pixel's colour.
template <class F>
Magick::Image painted(int w, int h, F colourAt) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = colourAt(x, y);
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>(qRed(c));
            p[1] = static_cast<unsigned char>(qGreen(c));
            p[2] = static_cast<unsigned char>(qBlue(c));
        }
    Magick::Image img(w, h, "RGB", MagickCore::CharPixel, rgb.data());
    img.depth(8);
    return img;
}

// A picture with four coloured quadrants (red, green / blue, white), so
// that rotations and mirrors can be checked by one pixel.
inline QRgb quadrantColour(int w, int h, int x, int y) {
    const bool right = x >= w / 2;
    const bool bottom = y >= h / 2;
    return !bottom ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                   : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
}

inline Magick::Image quadrants(int w, int h) {
    return painted(w, h, [&](int x, int y) { return quadrantColour(w, h, x, y); });
}

// Quadrants as above, the bottom right one a gradient of several hundred
// colours, so that a 24-bit picture cannot be stored as a palette.
inline Magick::Image colourful(int w, int h) {
    return painted(w, h, [&](int x, int y) {
        if (x >= w / 2 && y >= h / 2) return qRgb(x * 12 % 256, y * 12 % 256, 128);
        return quadrantColour(w, h, x, y);
    });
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

inline quint32 crc32(const char* data, int length) {
    quint32 crc = 0xFFFFFFFF;
    for (int i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// A small real PNG whose header announces another size (its checksum made
// right, so that only the size is a lie).
inline QByteArray pngDeclaring(quint32 width, quint32 height) {
    QByteArray b = encode(quadrants(8, 8), "PNG24");
    qToBigEndian(width, b.data() + 16);
    qToBigEndian(height, b.data() + 20);
    qToBigEndian(crc32(b.constData() + 12, 17), b.data() + 29);
    return b;
}

// A small real JPEG whose frame header announces another size.
inline QByteArray jpegDeclaring(quint16 width, quint16 height) {
    QByteArray b = encode(quadrants(8, 8), "JPEG");
    const int sof = b.indexOf("\xFF\xC0");
    qToBigEndian(height, b.data() + sof + 5);
    qToBigEndian(width, b.data() + sof + 7);
    return b;
}

}  // namespace imagingtest
