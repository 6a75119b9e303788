#pragma once

// The benchmarks' photograph: a 4000 x 3000 JPEG at quality 90 with smooth
// colour fields and fine detail, as a camera's pictures have.

#include <Magick++.h>

#include <QByteArray>
#include <vector>

namespace testsupport {

inline QByteArray Photo_Jpeg(int w = 4000, int h = 3000) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = static_cast<unsigned char>((x / 16 + y / 24) & 0xff);
            p[1] = static_cast<unsigned char>((x * y / 4096 + (x ^ y) % 7) & 0xff);
            p[2] = static_cast<unsigned char>((255 - y / 12 + x % 5) & 0xff);
        }
    Magick::Image img(w, h, "RGB", MagickCore::CharPixel, rgb.data());
    img.depth(8);
    img.quality(90);
    img.magick("JPEG");
    Magick::Blob blob;
    img.write(&blob);
    return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
}

}  // namespace testsupport
