#pragma once

// Internal to the imaging layer: what a Picture holds.

#include <Magick++.h>

#include <QString>

#include "platform/imaging/picture.h"

namespace platform::imaging {

inline const MagickCore::Image& core(const Magick::Image& img) { return *img.constImage(); }

struct Picture::Impl {
    Magick::Image image;
    int bits = 24;  // colour depth the picture is held to
    int page = 1;
    int pageCount = 1;
    QString format;
    QString compression;
    QString warning;  // what the decoder reported of a damaged file it read through

    // After a change of the pixels, holds the picture to its colour depth:
    // a palette picture stays within its number of colours.
    void conform() {
        const MagickCore::Image& im = core(image);
        if (bits >= 24) return;
        if (im.colorspace == MagickCore::GRAYColorspace && (bits == 8 || bits == 1)) {
            // The TIFF reader gives black and white pages as grey; keep them so.
            if (bits == 1 && im.storage_class == MagickCore::DirectClass)
                image.threshold(Magick::Color::scaleDoubleToQuantum(0.5));
            return;
        }
        const size_t colours = size_t(1) << bits;
        if (im.storage_class == MagickCore::PseudoClass && im.colors <= colours) return;
        image.quantizeColors(colours);
        image.quantizeDither(false);
        image.quantize();
    }
};

}  // namespace platform::imaging
