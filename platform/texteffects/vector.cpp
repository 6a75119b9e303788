/*
 * Turns the bytes of a vector drawing into something that can be painted at any size. fromBytes
 * picks a reader from the content, checks that the structure is whole, then either opens a
 * PostScript drawing or obtains SVG text and hands it to a QSvgRenderer. A loaded drawing
 * therefore holds exactly one of the two back ends, and size and render ask whichever is set.
 * Copies share that back end through its shared_ptr.
 */
#include "platform/texteffects/vector.h"

#include <libcdr/libcdr.h>
#include <librevenge-stream/librevenge-stream.h>
#include <librevenge/librevenge.h>
#include <libwpg/libwpg.h>

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "platform/texteffects/drawing_reader.h"
#include "platform/texteffects/postscript.h"

namespace platform::texteffects {

namespace {

enum class Reader { None, Wpg, Cdr, Cmx, PostScript, Dxf };

librevenge::RVNGStringStream streamOf(const QByteArray& bytes) {
    return librevenge::RVNGStringStream(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                        static_cast<unsigned>(bytes.size()));
}

// An ASCII DXF file opens on a group code 0 (or a 999 comment) and its first
// section.
bool looksLikeDxf(const QByteArray& bytes) {
    // Only the first 4096 bytes are examined, so after an opening 999 comment the word SECTION has
    // to appear within them.
    const QByteArray head = bytes.left(4096);
    const QList<QByteArray> lines = head.split('\n');
    if (lines.size() < 2) return false;
    // Trimming accepts padded group codes and the carriage return left by CRLF line ends.
    const QByteArray code = lines[0].trimmed();
    if (code != "0" && code != "999") return false;
    return code == "999" ? head.contains("SECTION") : lines[1].trimmed() == "SECTION";
}

// The first match wins, so the order of the tests matters: PostScript and DXF are settled before
// the libraries probe the bytes.
Reader readerFor(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Reader::None;
    if (PostScriptDrawing::recognises(bytes)) return Reader::PostScript;
    if (looksLikeDxf(bytes)) return Reader::Dxf;
    {
        // Each probe gets a stream of its own, so the position one leaves behind cannot affect the
        // next.
        auto in = streamOf(bytes);
        if (libwpg::WPGraphics::isSupported(&in)) return Reader::Wpg;
    }
    {
        auto in = streamOf(bytes);
        if (libcdr::CDRDocument::isSupported(&in)) return Reader::Cdr;
    }
    {
        auto in = streamOf(bytes);
        if (libcdr::CMXDocument::isSupported(&in)) return Reader::Cmx;
    }
    return Reader::None;
}

// The readers draw what they could read of a file cut short and call it a
// success; a drawing must be whole to be shown, so the structure is walked
// first.
class Bytes {
  public:
    explicit Bytes(const QByteArray& b) : b_(b) {}
    // The u8, u16 and u32 readers do not check bounds; callers must first ask here whether the
    // bytes exist.
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && pos + count <= b_.size(); }
    unsigned u8(qint64 pos) const { return static_cast<unsigned char>(b_[pos]); }
    unsigned u16(qint64 pos) const { return u8(pos) | (u8(pos + 1) << 8); }
    quint32 u32le(qint64 pos) const { return u16(pos) | (quint32(u16(pos + 2)) << 16); }
    quint32 u32be(qint64 pos) const {
        return (quint32(u8(pos)) << 24) | (u8(pos + 1) << 16) | (u8(pos + 2) << 8) | u8(pos + 3);
    }
    qint64 size() const { return b_.size(); }

    // A WordPerfect record length at pos, moving pos past it; -1 when cut.
    qint64 wpgLength(qint64& pos) const {
        if (!has(pos, 1)) return -1;
        const unsigned first = u8(pos++);
        // A first byte below 0xFF is the length itself. 0xFF announces a 16-bit word, and when its
        // top bit is set the other 15 bits are the high part of a longer length: FF 01 80 02 00
        // gives (1 << 16) | 2 = 65538.
        if (first != 0xFF) return first;
        if (!has(pos, 2)) return -1;
        const unsigned word = u16(pos);
        pos += 2;
        if (!(word & 0x8000)) return word;
        if (!has(pos, 2)) return -1;
        const qint64 low = u16(pos);
        pos += 2;
        return (qint64(word & 0x7FFF) << 16) | low;
    }

  private:
    // Held by reference, so the array must outlive this object.
    const QByteArray& b_;
};

// Every record lies inside the file and the end record is reached.
bool wpgWhole(const QByteArray& bytes) {
    const Bytes b(bytes);
    if (!b.has(0, 16)) return false;
    // The header says where the records start. In version 2 each record opens with two bytes, of
    // which the second is the type compared below; otherwise one byte is the type.
    qint64 pos = b.u32le(4);
    const bool version2 = b.u8(10) == 2;
    while (b.has(pos, 1)) {
        unsigned type = b.u8(pos++);
        if (version2) {
            if (!b.has(pos, 1)) return false;
            type = b.u8(pos++);
        }
        const qint64 length = b.wpgLength(pos);
        // The end record's own content must fit too, since this test comes before the type is
        // compared.
        if (length < 0 || !b.has(pos, length)) return false;
        if (type == (version2 ? 0x02u : 0x10u)) return true;
        // Each turn moves on by at least the type and length bytes, so the walk ends even on
        // records of length 0.
        pos += length;
    }
    return false;
}

// A RIFF file (CorelDRAW before its zipped versions, CMX) holds the size it
// declares; zipped files are checked by their own directory when read.
bool riffWhole(const QByteArray& bytes) {
    const Bytes b(bytes);
    if (!b.has(0, 8)) return false;
    const bool little = bytes.startsWith("RIFF");
    const bool big = bytes.startsWith("RIFX");
    if (!little && !big) return true;
    const qint64 declared = little ? b.u32le(4) : b.u32be(4);
    // The declared size leaves out the eight bytes of signature and size: 16 declared needs 24 in
    // the file. Bytes beyond that are accepted, and the 64-bit sum cannot wrap for a huge declared
    // size.
    return declared + 8 <= b.size();
}

bool whole(const QByteArray& bytes, Reader reader) {
    switch (reader) {
        case Reader::Wpg:
            return wpgWhole(bytes);
        case Reader::Cdr:
        case Reader::Cmx:
            return riffWhole(bytes);
        default:
            // Their readers find a file cut short themselves.
            return true;
    }
}

// The SVG of a DXF drawing, read by the contained reader; empty when it
// failed.
QByteArray dxfSvgByReader(const QByteArray& bytes) {
    // Both files live in this folder, which is removed on return, so the SVG is read into memory
    // before leaving.
    QTemporaryDir folder;
    if (!folder.isValid()) return {};
    QFile source(folder.filePath(QStringLiteral("drawing.dxf")));
    if (!source.open(QIODevice::WriteOnly) || source.write(bytes) != bytes.size()) return {};
    // Closed before the reader runs, so that it finds the whole content on disk.
    source.close();
    const QString target = folder.filePath(QStringLiteral("drawing.svg"));
    if (!reader::run({QStringLiteral("dxf"), source.fileName(), target},
                     reader::extraTimeForBytes(bytes.size()))) {
        return {};
    }
    QFile svg(target);
    return svg.open(QIODevice::ReadOnly) ? svg.readAll() : QByteArray();
}

// The SVG of the first page, empty when the reader failed.
QByteArray toSvg(const QByteArray& bytes, Reader reader) {
    // The generator adds one SVG text per page to this vector and refers to it while parsing, so
    // it must be declared first.
    librevenge::RVNGStringVector pages;
    librevenge::RVNGSVGDrawingGenerator generator(pages, "");
    auto in = streamOf(bytes);
    bool parsed = false;
    switch (reader) {
        case Reader::Wpg:
            parsed = libwpg::WPGraphics::parse(&in, &generator);
            break;
        case Reader::Cdr:
            parsed = libcdr::CDRDocument::parse(&in, &generator);
            break;
        case Reader::Cmx:
            parsed = libcdr::CMXDocument::parse(&in, &generator);
            break;
        case Reader::Dxf:
            return dxfSvgByReader(bytes);
        case Reader::PostScript:
        case Reader::None:
            break;
    }
    // A parse that succeeds without producing a page is a failure as well.
    if (!parsed || pages.empty()) return {};
    return QByteArray(pages[0].cstr());
}

}  // namespace

VectorDrawing::VectorDrawing() = default;
VectorDrawing::~VectorDrawing() = default;
VectorDrawing::VectorDrawing(const VectorDrawing&) = default;
VectorDrawing& VectorDrawing::operator=(const VectorDrawing&) = default;

VectorDrawing VectorDrawing::fromBytes(const QByteArray& bytes, int* status) {
    VectorDrawing drawing;
    int result = VectorOk;
    // The readers are C++ libraries that report damaged files by failing;
    // anything they throw counts the same.
    try {
        const Reader reader = readerFor(bytes);
        if (reader == Reader::None) {
            result = VectorUnknownFormat;
        } else if (!whole(bytes, reader)) {
            result = VectorBadDrawing;
        } else if (reader == Reader::PostScript) {
            drawing.postscript_ = PostScriptDrawing::open(bytes);
            if (!drawing.postscript_) result = VectorBadDrawing;
        } else {
            drawing.svg_ = toSvg(bytes, reader);
            auto renderer = std::make_shared<QSvgRenderer>(drawing.svg_);
            // An empty view box is refused even in valid SVG, because size() and the fitting of
            // views need real proportions.
            if (drawing.svg_.isEmpty() || !renderer->isValid() || renderer->viewBoxF().isEmpty()) {
                // Starting afresh also drops the SVG text, so a failed drawing keeps nothing of
                // the attempt.
                drawing = VectorDrawing();
                result = VectorBadDrawing;
            } else {
                drawing.renderer_ = std::move(renderer);
            }
        }
    } catch (...) {
        drawing = VectorDrawing();
        result = VectorBadDrawing;
    }
    if (status) *status = result;
    return drawing;
}

VectorDrawing VectorDrawing::fromFile(const QString& path, int* status) {
    QFile file(path);
    // The size is tested before reading, so a file beyond the limit is never brought into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize) {
        if (status) *status = VectorUnreadableFile;
        return {};
    }
    return fromBytes(file.readAll(), status);
}

QSizeF VectorDrawing::size() const {
    if (postscript_) return postscript_->size();
    return renderer_ ? renderer_->viewBoxF().size() : QSizeF();
}

void VectorDrawing::render(QPainter& painter, const QRectF& target) const {
    if (postscript_) {
        postscript_->render(painter, target);
        return;
    }
    if (!renderer_ || target.isEmpty()) return;
    // The drawing fills the target exactly; a caller that wants proportions kept must pass a
    // rectangle that has them.
    renderer_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer_->render(&painter, target);
}

QImage VectorDrawing::toImage(QSize size) const {
    if (isNull() || size.isEmpty()) return {};
    QImage image(size, QImage::Format_RGB32);
    // QImage is null when its memory cannot be had, and nothing could be painted on it.
    if (image.isNull()) return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

}  // namespace platform::texteffects
