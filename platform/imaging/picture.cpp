#include "platform/imaging/picture.h"

#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "platform/imaging/budget.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/header.h"
#include "platform/imaging/kit.h"
#include "platform/imaging/limits.h"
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

// The colour depth written in the header of formats whose reader does not
// give it without decoding the pixels; 0 when not known this way.
int headerDepth(const QString& format, const QByteArray& b, int page = 1) {
    const auto u = [&](int i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; };
    if (format == QLatin1String("TIFF")) return header::tiffDepth(b, page);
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

// In the user's notation (the program sets the default locale).
QString megabytes(qint64 bytes) { return QLocale().toString(double(bytes) / limits::MiB, 'f', 1); }

QString formatOrThrow(const QByteArray& bytes) {
    if (bytes.isEmpty()) throw kit::error(Message::FileEmpty);
    if (bytes.size() > limitsInForce().fileSize)
        throw kit::error(Message::TooLargeData,
                         {megabytes(bytes.size()), megabytes(limitsInForce().fileSize)});
    const QString format = kit::sniffFormat(bytes);
    if (format.isEmpty()) throw kit::error(Message::NotAPicture);
    return format;
}

// Reads one frame (or only its header when pinging), the format forced to
// the one found in the content. The kit's own frame selection is given as a
// "[n]" scene in place of a file name: nothing else is ever named to it.
Image decode(const QByteArray& bytes, const QString& format, int page, QSize scaledHint = {},
             bool ping = false, QString* warning = nullptr) {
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
        if (s.isEmpty()) throw kit::error(Message::NoPhotoCdResolution, {QString::number(page)});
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
        if (kit::isExhausted(ex)) throw kit::Exhausted();
        throw kit::errorFrom(ex);
    }
    // A damaged file the decoder got through (a truncated JPEG ends in grey);
    // some decoders keep their warning with the picture.
    if (warning != nullptr) {
        if (ex->severity >= MagickCore::WarningException) {
            *warning = kit::errorFrom(ex).text();
        } else if (list != nullptr && list->exception.severity >= MagickCore::WarningException) {
            *warning = kit::errorFrom(&list->exception).text();
        }
    }
    if (list == nullptr) {
        if (ex->severity != MagickCore::UndefinedException) throw kit::errorFrom(ex);
        throw kit::error(Message::Unreadable);
    }
    // Keep the first frame that holds a picture.
    MagickCore::Image* frame = list;
    while (frame != nullptr && (frame->columns == 0 || frame->rows == 0)) frame = frame->next;
    if (frame == nullptr) {
        MagickCore::DestroyImageList(list);
        if (ex->severity != MagickCore::UndefinedException) throw kit::errorFrom(ex);
        throw kit::error(Message::Damaged);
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

// The size a page declares, from its header or else from the kit's reading
// of that header alone; refused when beyond the limits, before any pixel is
// decoded.
header::Size judged(const QByteArray& bytes, const QString& format, int page) {
    header::Size size = header::declaredSize(bytes, format, page);
    if (!size.known()) {
        const Image pinged = decode(bytes, format, page, {}, true);
        size = {qint64(pinged.columns()), qint64(pinged.rows())};
    }
    checkPictureSize(size.width, size.height);
    return size;
}

// Pixels the decoder makes of a page: a JPEG fitted to a box is decoded
// already scaled down, by up to eight.
qint64 decodedPixels(header::Size s, const QString& format, QSize box) {
    qint64 by = 1;
    if (!box.isEmpty() && format == QLatin1String("JPEG"))
        for (by = 8; by > 1 && (s.width / by < box.width() || s.height / by < box.height());)
            by /= 2;
    return ((s.width + by - 1) / by) * ((s.height + by - 1) / by);
}

// Runs a load holding its pixel memory in the budget. When the kit runs out
// of memory or cache while other loads run, the load waits for them to end
// and is tried once more alone; only then is the picture too large.
template <class F>
auto underBudget(qint64 cost, header::Size size, F&& load) -> decltype(load()) {
    for (const bool alone : {false, true}) {
        const budget::Ticket ticket(cost, alone);
        try {
            return load();
        } catch (const std::exception& e) {
            if (!kit::isExhausted(e)) throw;
            if (ticket.alone()) throw kit::tooLarge(size.width, size.height);
        }
    }
    throw kit::tooLarge(size.width, size.height);
}

// One page decoded (scaled down while decoding when a box is given), with what
// its file says of it.
std::unique_ptr<Picture::Impl> decodedPage(const QByteArray& bytes, const QString& format, int page,
                                           int pageCount, QSize box = {}) {
    auto d = std::make_unique<Picture::Impl>();
    d->image = decode(bytes, format, page, box, false, &d->warning);
    d->format = format;
    d->compression = compressionOf(format, core(d->image));
    d->bits = depthFor(format, bytes, page, core(d->image));
    d->page = page;
    d->pageCount = pageCount;
    return d;
}

// Scales a decoded picture down into the box. A black and white picture is
// scaled in greys with every pixel weighed, so that thin lines and text stay
// visible.
void fitInto(Picture::Impl& d, QSize box) {
    Image& img = d.image;
    if (static_cast<int>(img.columns()) <= box.width() &&
        static_cast<int>(img.rows()) <= box.height())
        return;
    img.filterType(MagickCore::TriangleFilter);
    if (d.bits == 1) {
        img.type(MagickCore::GrayscaleType);
        img.resize(Magick::Geometry(box.width(), box.height()));
        d.bits = 8;
    } else {
        img.thumbnail(Magick::Geometry(box.width(), box.height()));
    }
    d.conform();
}

// The page loaded within the limits and the budget, fitted into the box when
// one is given.
Picture::Impl loadPage(const QByteArray& bytes, const QString& format, int page, QSize box = {}) {
    const int pages = header::pageCount(bytes, format);
    if (page < 1 || page > pages) throw kit::error(Message::NoPage, {QString::number(page)});
    const header::Size size = judged(bytes, format, page);
    const qint64 cost = budget::pixelBytes(decodedPixels(size, format, box)) +
                        budget::pixelBytes(qint64(box.width()) * box.height());
    return underBudget(cost, size, [&] {
        std::unique_ptr<Picture::Impl> d = decodedPage(bytes, format, page, pages, box);
        if (!box.isEmpty()) fitInto(*d, box);
        return std::move(*d);
    });
}

// A picture file, opened and checked against the file size limit before
// anything is read.
void openPictureFile(QFile& file) {
    const QString path = file.fileName();
    if (path.isEmpty()) throw kit::error(Message::NoFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw kit::error(Message::CannotOpen, {path, file.errorString()});
    const qint64 limit = limitsInForce().fileSize;
    if (file.size() > limit)
        throw kit::error(Message::FileTooLarge, {path, megabytes(file.size()), megabytes(limit)});
}

// The bytes of a picture file, mapped rather than copied: the kit reads only
// the parts it needs (a header for information) and a load holds no second
// copy of the file.
class MappedFile {
  public:
    explicit MappedFile(const QString& path) : file_(path) {
        openPictureFile(file_);
        uchar* mapped = file_.size() > 0 ? file_.map(0, file_.size()) : nullptr;
        if (mapped != nullptr) {
            bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file_.size());
            return;
        }
        bytes_ = file_.readAll();
        if (file_.error() != QFileDevice::NoError)
            throw kit::error(Message::CannotRead, {path, file_.errorString()});
    }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QFile file_;  // unmapped when closed
    QByteArray bytes_;
};

}  // namespace

qint64 dibSize(int width, int height, int bits) {
    const qint64 stride = (static_cast<qint64>(width) * bits + 31) / 32 * 4;
    const qint64 palette = bits <= 8 ? (qint64(4) << bits) : 0;
    return 40 + palette + stride * height;
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    openPictureFile(f);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw kit::error(Message::CannotRead, {path, f.errorString()});
    return bytes;
}

QByteArray readFileBytes(const QString& path, const std::function<void()>& beforePiece) {
    constexpr qint64 kPiece = 256 * 1024;
    QFile f(path);
    openPictureFile(f);
    QByteArray bytes;
    bytes.reserve(f.size() + kPiece);
    for (;;) {
        beforePiece();
        const qsizetype before = bytes.size();
        bytes.resize(before + kPiece);
        const qint64 read = f.read(bytes.data() + before, kPiece);
        if (read < 0) throw kit::error(Message::CannotRead, {path, f.errorString()});
        bytes.resize(before + read);
        if (read == 0) return bytes;
    }
}

Info readInfo(const QByteArray& bytes) {
    const QString format = formatOrThrow(bytes);
    kit::ensureInitialised();
    try {
        judged(bytes, format, 1);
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
        checkPictureSize(info.width, info.height);
        info.pageCount = header::pageCount(bytes, format);
        info.decodedSize = dibSize(info.width, info.height, info.bitsPerPixel);
        return info;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Info readFileInfo(const QString& path) { return readInfo(MappedFile(path).bytes()); }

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
    if (!d_) throw kit::error(Message::NoPicture);
    return *d_;
}

Picture Picture::fromBytes(const QByteArray& bytes, int page) {
    const QString format = formatOrThrow(bytes);
    try {
        Picture p;
        p.d_ = std::make_unique<Impl>(loadPage(bytes, format, page));
        return p;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Picture Picture::fromFile(const QString& path, int page) {
    return fromBytes(MappedFile(path).bytes(), page);
}

Picture Picture::fitted(const QByteArray& bytes, QSize box) {
    const QString format = formatOrThrow(bytes);
    if (box.isEmpty()) throw kit::error(Message::EmptyBox);
    try {
        Picture p;
        p.d_ = std::make_unique<Impl>(loadPage(bytes, format, 1, box));
        return p;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Picture Picture::thumbnail(const QByteArray& bytes, int longSide) {
    return fitted(bytes, QSize(longSide, longSide));
}

void Picture::fit(QSize box) {
    if (box.isEmpty()) throw kit::error(Message::EmptyBox);
    Impl& d = impl();
    try {
        fitInto(d, box);
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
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
QString Picture::warning() const { return d_ ? d_->warning : QString(); }
qint64 Picture::decodedSize() const { return d_ ? dibSize(width(), height(), d_->bits) : 0; }

const Magick::Image& Picture::magick() const {
    if (!d_) throw kit::error(Message::NoPicture);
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
