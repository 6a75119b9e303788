#include "platform/imaging/picture.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "platform/imaging/formats.h"
#include "platform/imaging/kit.h"
#include "platform/imaging/picture_impl.h"

namespace platform::imaging {

namespace {

using Magick::Image;

QString compressionName(MagickCore::CompressionType c) {
    switch (c) {
        case MagickCore::NoCompression:
            return QStringLiteral("None");
        case MagickCore::JPEGCompression:
        case MagickCore::LosslessJPEGCompression:
            return QStringLiteral("JPEG");
        case MagickCore::LZWCompression:
            return QStringLiteral("LZW");
        case MagickCore::RLECompression:
            return QStringLiteral("RLE");
        case MagickCore::ZipCompression:
            return QStringLiteral("Zip");
        case MagickCore::Group4Compression:
            return QStringLiteral("Group4");
        case MagickCore::FaxCompression:
            return QStringLiteral("Fax");
        case MagickCore::JPEG2000Compression:
            return QStringLiteral("JPEG2000");
        case MagickCore::UndefinedCompression:
            return QStringLiteral("None");
        default:
            return QStringLiteral("Other");
    }
}

// The reader of PCX files does not say that they are always run-length coded.
QString compressionOf(const QString& format, const MagickCore::Image& im) {
    if (format == QLatin1String("PCX") || format == QLatin1String("DCX"))
        return QStringLiteral("RLE");
    return compressionName(im.compression);
}

// Colour depth as the rest of the program counts it: palette pictures by the
// size of their palette, grey pictures 8, the rest 24.
int depthOf(const MagickCore::Image& im) {
    if (im.type == MagickCore::BilevelType) return 1;  // as the TIFF reader marks them
    if (im.storage_class == MagickCore::PseudoClass && im.colors > 0 && im.colors <= 256)
        return im.colors <= 2 ? 1 : im.colors <= 16 ? 4 : 8;
    if (im.colorspace == MagickCore::GRAYColorspace) return im.depth == 1 ? 1 : 8;
    return 24;
}

// The depth that holds a number of bits per pixel.
int byCount(int bits) { return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24; }

// Bits per pixel of a page of a TIFF file, from its directory.
int tiffDepth(const QByteArray& b, int page) {
    const bool little = b.startsWith("II");
    const auto u = [&](qint64 i) -> quint32 {
        return i >= 0 && i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    };
    const auto u16 = [&](qint64 i) {
        return little ? u(i) | (u(i + 1) << 8) : (u(i) << 8) | u(i + 1);
    };
    const auto u32 = [&](qint64 i) {
        return little ? u16(i) | (u16(i + 2) << 16) : (u16(i) << 16) | u16(i + 2);
    };
    qint64 ifd = u32(4);
    for (int i = 1; i < page && ifd != 0; ++i) ifd = u32(ifd + 2 + 12 * qint64(u16(ifd)));
    if (ifd == 0 || ifd + 2 > b.size()) return 0;
    int bitsPerSample = 1, samples = 1, photometric = -1;
    const int entries = static_cast<int>(u16(ifd));
    for (int e = 0; e < entries; ++e) {
        const qint64 at = ifd + 2 + 12 * qint64(e);
        const quint32 tag = u16(at), type = u16(at + 2), count = u32(at + 4);
        // A short value sits in the entry; several shorts are elsewhere, and
        // the first one is enough.
        const quint32 value =
            type == 3 ? (count <= 2 ? u16(at + 8) : u16(u32(at + 8))) : u32(at + 8);
        if (tag == 258) bitsPerSample = static_cast<int>(value);
        if (tag == 277) samples = static_cast<int>(value);
        if (tag == 262) photometric = static_cast<int>(value);
    }
    if (photometric == 3) return byCount(bitsPerSample);
    if (samples == 1) return bitsPerSample == 1 ? 1 : 8;  // grey
    return 24;
}

// The colour depth written in the header of formats whose reader does not
// give it without decoding the pixels; 0 when not known this way.
int headerDepth(const QString& format, const QByteArray& b, int page = 1) {
    const auto u = [&](int i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; };
    if (format == QLatin1String("TIFF")) return tiffDepth(b, page);
    if (format == QLatin1String("BMP")) return byCount(u(28) | (u(29) << 8));
    if (format == QLatin1String("PNG")) {
        const int depth = u(24), type = u(25);
        if (type == 3) return byCount(depth);      // palette
        if (type == 0) return depth == 1 ? 1 : 8;  // grey
        if (type == 4) return 8;                   // grey and alpha
        return 24;
    }
    if (format == QLatin1String("GIF")) return (u(10) & 0x80) ? byCount((u(10) & 7) + 1) : 8;
    if (format == QLatin1String("PCX")) return byCount(u(3) * u(65));
    return 0;
}

double dpi(double value, MagickCore::ResolutionType units) {
    if (value <= 0) return 0;
    if (units == MagickCore::PixelsPerCentimeterResolution)
        return std::round(value * 2.54);                     // PNG and BMP store dots per metre
    if (units == MagickCore::UndefinedResolution) return 0;  // an aspect ratio only
    return value;
}

// The pages of a file, counted by pinging every frame (no pixel decoded).
int countPages(const QByteArray& bytes, const QString& format) {
    if (format == QLatin1String("PCD")) return PhotoCdPages;
    if (!kit::isMultiPage(format)) return 1;
    MagickCore::ImageInfo* info = MagickCore::CloneImageInfo(nullptr);
    const QByteArray name = format.toLatin1();
    qstrncpy(info->magick, name.constData(), sizeof info->magick);
    qstrncpy(info->filename, (name + ":").constData(), sizeof info->filename);
    MagickCore::ExceptionInfo* ex = MagickCore::AcquireExceptionInfo();
    MagickCore::Image* list = MagickCore::PingBlob(info, bytes.constData(), bytes.size(), ex);
    const int n = list != nullptr ? static_cast<int>(MagickCore::GetImageListLength(list)) : 1;
    if (list != nullptr) MagickCore::DestroyImageList(list);
    MagickCore::DestroyExceptionInfo(ex);
    MagickCore::DestroyImageInfo(info);
    return std::max(n, 1);
}

QString formatOrThrow(const QByteArray& bytes) {
    if (bytes.isEmpty()) throw kit::error(QStringLiteral("The file is empty."));
    const QString format = kit::sniffFormat(bytes);
    if (format.isEmpty())
        throw kit::error(
            QStringLiteral("The file holds no picture in a format the program reads."));
    return format;
}

// Reads one frame (or only its header when pinging), the format forced to
// the one found in the content. The kit's own frame selection is given as a
// "[n]" scene in place of a file name: nothing else is ever named to it.
Image decode(const QByteArray& bytes, const QString& format, int page, QSize scaledHint = {},
             bool ping = false) {
    kit::ensureInitialised();
    MagickCore::ImageInfo* info = MagickCore::CloneImageInfo(nullptr);
    MagickCore::ExceptionInfo* ex = MagickCore::AcquireExceptionInfo();
    const auto cleanup = qScopeGuard([&] {
        MagickCore::DestroyExceptionInfo(ex);
        MagickCore::DestroyImageInfo(info);
    });
    qstrncpy(info->magick, format.toLatin1().constData(), sizeof info->magick);
    info->ping = ping ? MagickCore::MagickTrue : MagickCore::MagickFalse;
    if (format == QLatin1String("PCD")) {
        const QSize s = photoCdSize(page);
        if (s.isEmpty()) throw kit::error(QStringLiteral("No Photo CD resolution %1.").arg(page));
        const QByteArray size =
            QByteArray::number(s.width()) + 'x' + QByteArray::number(s.height());
        MagickCore::CloneString(&info->size, size.constData());
    } else {
        const QByteArray scene = '[' + QByteArray::number(std::max(page, 1) - 1) + ']';
        qstrncpy(info->filename, scene.constData(), sizeof info->filename);
    }
    if (!scaledHint.isEmpty() && format == QLatin1String("JPEG")) {
        const QByteArray size =
            QByteArray::number(scaledHint.width()) + 'x' + QByteArray::number(scaledHint.height());
        MagickCore::SetImageOption(info, "jpeg:size", size.constData());
    }
    MagickCore::Image* list = MagickCore::BlobToImage(info, bytes.constData(), bytes.size(), ex);
    if (ex->severity >= MagickCore::ErrorException) {
        if (list != nullptr) MagickCore::DestroyImageList(list);
        throw kit::errorFrom(ex);
    }
    if (list == nullptr) {
        if (ex->severity != MagickCore::UndefinedException) throw kit::errorFrom(ex);
        throw kit::error(QStringLiteral("The picture could not be read."));
    }
    // Keep the first frame that holds a picture.
    MagickCore::Image* frame = list;
    while (frame != nullptr && (frame->columns == 0 || frame->rows == 0)) frame = frame->next;
    if (frame == nullptr) {
        MagickCore::DestroyImageList(list);
        if (ex->severity != MagickCore::UndefinedException) throw kit::errorFrom(ex);
        throw kit::error(QStringLiteral("The picture is empty or damaged."));
    }
    MagickCore::Image* kept = MagickCore::CloneImage(frame, 0, 0, MagickCore::MagickTrue, ex);
    MagickCore::DestroyImageList(list);
    if (kept == nullptr) throw kit::errorFrom(ex);
    kept->next = kept->previous = nullptr;
    Image img(kept);
    // Photo CD pictures come as YCC and some JPEG files as CMYK: everything
    // else in the program works on RGB.
    const MagickCore::ColorspaceType cs = kept->colorspace;
    if (!ping && cs != MagickCore::sRGBColorspace && cs != MagickCore::RGBColorspace &&
        cs != MagickCore::GRAYColorspace && cs != MagickCore::UndefinedColorspace)
        img.colorSpace(MagickCore::sRGBColorspace);
    return img;
}

// The colour depth of a page: as its file's header gives it, else as decoded.
int depthFor(const QString& format, const QByteArray& bytes, int page,
             const MagickCore::Image& im) {
    const int fromHeader = headerDepth(format, bytes, page);
    return fromHeader != 0 ? fromHeader : depthOf(im);
}

// One page decoded (scaled down while decoding when a box is given), with what
// its file says of it.
std::unique_ptr<Picture::Impl> decodedPage(const QByteArray& bytes, const QString& format, int page,
                                           int pageCount, QSize box = {}) {
    auto d = std::make_unique<Picture::Impl>();
    d->image = decode(bytes, format, page, box);
    d->format = format;
    d->compression = compressionOf(format, core(d->image));
    d->bits = depthFor(format, bytes, page, core(d->image));
    d->page = page;
    d->pageCount = pageCount;
    return d;
}

}  // namespace

qint64 dibSize(int width, int height, int bits) {
    const qint64 stride = (static_cast<qint64>(width) * bits + 31) / 32 * 4;
    const qint64 palette = bits <= 8 ? (qint64(4) << bits) : 0;
    return 40 + palette + stride * height;
}

QByteArray readFileBytes(const QString& path) {
    if (path.isEmpty()) throw kit::error(QStringLiteral("No file name given."));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw kit::error(QStringLiteral("Cannot open the file %1: %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw kit::error(QStringLiteral("Cannot read the file %1: %2").arg(path, f.errorString()));
    return bytes;
}

Info readInfo(const QByteArray& bytes) {
    const QString format = formatOrThrow(bytes);
    kit::ensureInitialised();
    try {
        const Image img = decode(bytes, format, 1, {}, true);
        const MagickCore::Image& im = core(img);
        Info info;
        info.format = format;
        info.compression = compressionOf(format, im);
        info.width = static_cast<int>(im.columns);
        info.height = static_cast<int>(im.rows);
        info.bitsPerPixel = depthFor(format, bytes, 1, im);
        info.xDpi = dpi(im.x_resolution, im.units);
        info.yDpi = dpi(im.y_resolution, im.units);
        info.pageCount = countPages(bytes, format);
        info.decodedSize = dibSize(info.width, info.height, info.bitsPerPixel);
        return info;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Info readFileInfo(const QString& path) { return readInfo(readFileBytes(path)); }

Picture::Picture() : d_(nullptr) {}
Picture::~Picture() = default;
Picture::Picture(const Picture& other)
    : d_(other.d_ ? std::make_unique<Impl>(*other.d_) : nullptr) {}
Picture& Picture::operator=(const Picture& other) {
    if (this != &other) d_ = other.d_ ? std::make_unique<Impl>(*other.d_) : nullptr;
    return *this;
}
Picture::Picture(Picture&& other) noexcept = default;
Picture& Picture::operator=(Picture&& other) noexcept = default;

Picture::Impl& Picture::impl() {
    if (!d_) throw kit::error(QStringLiteral("No picture is loaded."));
    return *d_;
}

Picture Picture::fromBytes(const QByteArray& bytes, int page) {
    const QString format = formatOrThrow(bytes);
    try {
        const int pages = countPages(bytes, format);
        if (page < 1 || page > pages)
            throw kit::error(QStringLiteral("The picture has no page %1.").arg(page));
        Picture p;
        p.d_ = decodedPage(bytes, format, page, pages);
        return p;
    } catch (const platform::Error&) {
        throw;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Picture Picture::fromFile(const QString& path, int page) {
    return fromBytes(readFileBytes(path), page);
}

Picture Picture::fitted(const QByteArray& bytes, QSize box) {
    const QString format = formatOrThrow(bytes);
    try {
        Picture p;
        p.d_ = decodedPage(bytes, format, 1, countPages(bytes, format), box);
        Image& img = p.d_->image;
        if (static_cast<int>(img.columns()) > box.width() ||
            static_cast<int>(img.rows()) > box.height()) {
            img.filterType(MagickCore::TriangleFilter);
            img.thumbnail(Magick::Geometry(box.width(), box.height()));
            p.d_->conform();
        }
        return p;
    } catch (const platform::Error&) {
        throw;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Picture Picture::thumbnail(const QByteArray& bytes, int longSide) {
    return fitted(bytes, QSize(longSide, longSide));
}

Picture Picture::blank(int width, int height, int bits, QRgb colour) {
    kit::ensureInitialised();
    try {
        Picture p;
        p.d_ = std::make_unique<Impl>();
        p.d_->image = Image(
            Magick::Geometry(width, height),
            Magick::ColorRGB(qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0));
        p.d_->image.depth(8);
        p.d_->bits = bits;
        if (bits < 24) {
            p.d_->image.classType(MagickCore::PseudoClass);
            p.d_->conform();
        }
        return p;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

bool Picture::isNull() const { return !d_; }
int Picture::width() const { return d_ ? static_cast<int>(d_->image.columns()) : 0; }
int Picture::height() const { return d_ ? static_cast<int>(d_->image.rows()) : 0; }
int Picture::bitsPerPixel() const { return d_ ? d_->bits : 0; }
double Picture::xDpi() const {
    return d_ ? dpi(core(d_->image).x_resolution, core(d_->image).units) : 0;
}
double Picture::yDpi() const {
    return d_ ? dpi(core(d_->image).y_resolution, core(d_->image).units) : 0;
}
int Picture::page() const { return d_ ? d_->page : 0; }
int Picture::pageCount() const { return d_ ? d_->pageCount : 0; }
QString Picture::format() const { return d_ ? d_->format : QString(); }
QString Picture::compression() const { return d_ ? d_->compression : QString(); }
qint64 Picture::decodedSize() const { return d_ ? dibSize(width(), height(), d_->bits) : 0; }

const Magick::Image& Picture::magick() const {
    if (!d_) throw kit::error(QStringLiteral("No picture is loaded."));
    return d_->image;
}

QRgb Picture::pixel(int x, int y) const {
    if (!d_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    try {
        unsigned char rgb[3] = {0, 0, 0};
        d_->image.write(x, y, 1, 1, "RGB", MagickCore::CharPixel, rgb);
        return qRgb(rgb[0], rgb[1], rgb[2]);
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

}  // namespace platform::imaging
