// Saving a picture in one of the save formats.

#include <QSaveFile>
#include <algorithm>
#include <string>

#include "platform/imaging/formats.h"
#include "platform/imaging/kit.h"
#include "platform/imaging/picture_impl.h"

namespace platform::imaging {

namespace {

// The kit's writer for each writable save format.
const char* writerOf(int code) {
    switch (code) {
        case format::Rle:
        case format::Bmp:
            return "BMP3";
        case 4:
            return "CALS";
        case format::Dcx:
            return "DCX";
        case format::Gif:
            return "GIF";
        case format::Ico:
            return "ICO";
        case format::Jpeg:
            return "JPEG";
        case 30:
            return "PICT";
        case format::Pcx:
            return "PCX";
        case format::Png:
            return "PNG";
        case format::Psd:
            return "PSD";
        case format::Ras:
            return "SUN";
        case 38:
            return "SGI";
        case 39:
            return "TGA";
        case format::Tiff:
            return "TIFF";
        case 43:
            return "XBM";
        case 45:
            return "XPM";
        case 47:
            return "XWD";
        default:
            return nullptr;
    }
}

bool keepsAlpha(int code) {
    return code == format::Png || code == format::Tiff || code == 39 || code == format::Psd;
}

}  // namespace

QByteArray Picture::encode(int code, int quality) const {
    const SaveFormat* f = saveFormatByCode(code);
    if (f == nullptr) throw kit::error(Message::UnknownFormat, {QString::number(code)});
    const char* writer = writerOf(code);
    if (!f->writable || writer == nullptr)
        throw kit::error(Message::FormatNotSavable, {f->extension});
    if (!d_) throw kit::error(Message::NoPicture);
    if (code == format::Ico && (width() > 256 || height() > 256))
        throw kit::error(Message::IconTooLarge);

    // Bring the depth into the format's range, as the save-as command asks
    // the user to.
    Picture work(*this);
    const int target = std::clamp(work.d_->bits, f->minDepth, f->maxDepth);
    if (target > work.d_->bits) {
        if (target == 4 && work.d_->bits == 1) {
            work.d_->bits = 4;
        } else {
            work.promote(target);
        }
    } else if (target < work.d_->bits) {
        if (target == 1) {
            work.reduceToMono();
        } else if (work.d_->bits == 24) {
            work.octree(target);
        } else {
            work.reduceTo16Colours();
        }
    }
    try {
        Magick::Image& img = work.d_->image;
        const bool grey = core(img).colorspace == MagickCore::GRAYColorspace;
        switch (target) {
            // A black and white palette in RGB: some writers (PCX) turn the
            // kit's grey bilevel pictures into true colour.
            case 1:
            case 4:
                img.type(MagickCore::PaletteType);
                break;
            case 8:
                // The kit cannot read back the indexed PSD files it writes.
                if (code == format::Psd && !grey) {
                    img.type(MagickCore::TrueColorType);
                } else {
                    img.type(grey ? MagickCore::GrayscaleType : MagickCore::PaletteType);
                }
                break;
            default:
                img.type(img.matte() && keepsAlpha(code) ? MagickCore::TrueColorMatteType
                                                         : MagickCore::TrueColorType);
        }
        img.depth(8);
        // The kit compresses 8-bit bitmaps only; a 4-bit one stays plain.
        if (code == format::Rle && target == 8) {
            img.compressType(MagickCore::RLECompression);
        } else if (code == format::Tiff || code == format::Bmp || code == format::Rle) {
            img.compressType(MagickCore::NoCompression);
        } else {
            img.compressType(MagickCore::UndefinedCompression);
        }
        if (code == format::Jpeg) img.quality(static_cast<size_t>(std::clamp(quality, 1, 100)));
        // The PNG writer would store a picture of few colours as a palette.
        if (code == format::Png) {
            writer = target == 24 ? (img.matte() ? "PNG32" : "PNG24") : "PNG8";
            if (target < 8) img.defineValue("png", "bit-depth", std::to_string(target));
        }
        img.magick(writer);
        Magick::Blob blob;
        img.write(&blob);
        return QByteArray(static_cast<const char*>(blob.data()),
                          static_cast<qsizetype>(blob.length()));
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

void Picture::save(const QString& path, int code, int quality) const {
    const QByteArray bytes = encode(code, quality);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw kit::error(Message::CannotWrite, {path, file.errorString()});
}

}  // namespace platform::imaging
