#include "platform/imaging/picture.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "platform/imaging/formats.h"
#include "platform/imaging/kit.h"
#include "platform/imaging/picture_impl.h"

namespace platform::imaging {

namespace {

using Magick::Image;

Magick::Blob blobOf(const QByteArray& bytes) {
    return Magick::Blob(bytes.constData(), bytes.size());
}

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

// Colour depth as the rest of the program counts it: palette pictures by the
// size of their palette, grey pictures 8, the rest 24.
int depthOf(const MagickCore::Image& im) {
    if (im.storage_class == MagickCore::PseudoClass && im.colors > 0 && im.colors <= 256)
        return im.colors <= 2 ? 1 : im.colors <= 16 ? 4 : 8;
    if (im.colorspace == MagickCore::GRAYColorspace) return im.depth == 1 ? 1 : 8;
    return 24;
}

double dpi(double value, MagickCore::ResolutionType units) {
    if (value <= 0) return 0;
    if (units == MagickCore::PixelsPerCentimeterResolution)
        return std::round(value * 2.54 * 100) / 100;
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

// Reads one frame, the format forced to the one found in the content.
Image decode(const QByteArray& bytes, const QString& format, int page, QSize scaledHint = {}) {
    kit::ensureInitialised();
    Image img;
    img.quiet(true);
    img.magick(format.toStdString());
    if (format == QLatin1String("PCD")) {
        const QSize s = photoCdSize(page);
        if (s.isEmpty()) throw kit::error(QStringLiteral("No Photo CD resolution %1.").arg(page));
        img.size(Magick::Geometry(s.width(), s.height()));
    } else {
        img.subImage(static_cast<size_t>(std::max(page, 1) - 1));
        img.subRange(1);
    }
    if (!scaledHint.isEmpty() && format == QLatin1String("JPEG"))
        img.defineValue(
            "jpeg", "size",
            QStringLiteral("%1x%2").arg(scaledHint.width()).arg(scaledHint.height()).toStdString());
    img.read(blobOf(bytes));
    if (img.columns() == 0 || img.rows() == 0)
        throw kit::error(QStringLiteral("The picture is empty."));
    return img;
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
        Image img;
        img.quiet(true);
        img.magick(format.toStdString());
        img.subRange(1);
        if (format == QLatin1String("PCD")) img.size(Magick::Geometry(768, 512));
        img.ping(blobOf(bytes));
        const MagickCore::Image& im = core(img);
        Info info;
        info.format = format;
        info.compression = compressionName(im.compression);
        info.width = static_cast<int>(im.columns);
        info.height = static_cast<int>(im.rows);
        info.bitsPerPixel = depthOf(im);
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
        p.d_ = std::make_unique<Impl>();
        p.d_->image = decode(bytes, format, page);
        p.d_->format = format;
        p.d_->compression = compressionName(core(p.d_->image).compression);
        p.d_->bits = depthOf(core(p.d_->image));
        p.d_->page = page;
        p.d_->pageCount = pages;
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
        p.d_ = std::make_unique<Impl>();
        p.d_->image = decode(bytes, format, 1, box);
        p.d_->format = format;
        p.d_->compression = compressionName(core(p.d_->image).compression);
        p.d_->bits = depthOf(core(p.d_->image));
        p.d_->pageCount = countPages(bytes, format);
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
        const Magick::ColorRGB c = d_->image.pixelColor(x, y);
        const auto channel = [](double v) {
            return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
        };
        return qRgb(channel(c.red()), channel(c.green()), channel(c.blue()));
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

}  // namespace platform::imaging
