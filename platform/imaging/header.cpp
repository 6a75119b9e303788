#include "platform/imaging/header.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "platform/imaging/formats.h"
#include "platform/imaging/limits.h"

namespace platform::imaging::header {

namespace {

// Bytes of the file read without going past its end.
struct Reader {
    const QByteArray& b;
    bool little = true;

    quint32 u8(qint64 i) const {
        return i >= 0 && i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    }
    quint32 u16(qint64 i) const {
        return little ? u8(i) | (u8(i + 1) << 8) : (u8(i) << 8) | u8(i + 1);
    }
    quint32 u32(qint64 i) const {
        return little ? u16(i) | (u16(i + 2) << 16) : (u16(i) << 16) | u16(i + 2);
    }
};

int maxPages() { return static_cast<int>(limitsInForce().pages); }

// The offset of each TIFF directory in turn, up to the page limit; a chain
// that loops back ends where it does.
template <class F>
void forEachTiffDirectory(const Reader& r, F&& visit) {
    QSet<qint64> seen;
    qint64 ifd = r.u32(4);
    const int limit = maxPages();
    for (int page = 1; page <= limit && ifd != 0 && ifd + 2 <= r.b.size(); ++page) {
        if (seen.contains(ifd)) return;
        seen.insert(ifd);
        if (!visit(page, ifd)) return;
        ifd = r.u32(ifd + 2 + 12 * qint64(r.u16(ifd)));
    }
}

Reader tiffReader(const QByteArray& b) { return Reader{b, b.startsWith("II")}; }

// The values of the tags of one TIFF directory that this layer needs.
struct TiffPage {
    quint32 width = 0, height = 0;
    int bitsPerSample = 1, samples = 1, photometric = -1;
};

TiffPage tiffPage(const Reader& r, qint64 ifd) {
    TiffPage p;
    const int entries = static_cast<int>(r.u16(ifd));
    for (int e = 0; e < entries; ++e) {
        const qint64 at = ifd + 2 + 12 * qint64(e);
        const quint32 tag = r.u16(at), type = r.u16(at + 2), count = r.u32(at + 4);
        // A short value sits in the entry; several shorts are elsewhere, and
        // the first one is enough.
        const quint32 value =
            type == 3 ? (count <= 2 ? r.u16(at + 8) : r.u16(r.u32(at + 8))) : r.u32(at + 8);
        if (tag == 256) p.width = value;
        if (tag == 257) p.height = value;
        if (tag == 258) p.bitsPerSample = static_cast<int>(value);
        if (tag == 277) p.samples = static_cast<int>(value);
        if (tag == 262) p.photometric = static_cast<int>(value);
    }
    return p;
}

qint64 tiffDirectory(const QByteArray& b, int wanted) {
    qint64 found = 0;
    forEachTiffDirectory(tiffReader(b), [&](int page, qint64 ifd) {
        if (page == wanted) found = ifd;
        return page < wanted;
    });
    return found;
}

int byCount(int bits) { return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24; }

// Walks the blocks of a GIF file: calls frame(n, width, height) for each
// frame up to the page limit and stops when it returns false. Returns the
// frames seen.
template <class F>
int walkGif(const QByteArray& b, F&& frame) {
    const Reader r{b, true};
    qint64 at = 13;
    if (r.u8(10) & 0x80) at += 3 * (qint64(2) << (r.u8(10) & 7));
    const auto skipSubBlocks = [&] {
        while (at < b.size()) {
            const quint32 length = r.u8(at++);
            if (length == 0) return;
            at += length;
        }
    };
    const int limit = maxPages();
    int frames = 0;
    while (at < b.size() && frames < limit) {
        const quint32 kind = r.u8(at++);
        if (kind == 0x21) {  // extension: label, then its blocks
            ++at;
            skipSubBlocks();
        } else if (kind == 0x2C) {  // a frame: descriptor, palette, picture blocks
            ++frames;
            const bool more = frame(frames, qint64(r.u16(at + 4)), qint64(r.u16(at + 6)));
            const quint32 packed = r.u8(at + 8);
            at += 9;
            if (packed & 0x80) at += 3 * (qint64(2) << (packed & 7));
            ++at;  // code size
            skipSubBlocks();
            if (!more) break;
        } else {
            break;  // the trailer, or damage
        }
    }
    return frames;
}

Size jpegSize(const QByteArray& b) {
    const Reader r{b, false};
    qint64 at = 2;
    while (at + 4 <= b.size()) {
        if (r.u8(at) != 0xFF) return {};
        quint32 marker = r.u8(at + 1);
        while (marker == 0xFF && at + 2 < b.size()) marker = r.u8(++at + 1);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // Start of frame: every coding but the tables and arithmetic markers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {r.u16(at + 7), r.u16(at + 5)};
        if (marker == 0xDA || marker == 0xD9) return {};
        at += 2 + r.u16(at + 2);
    }
    return {};
}

Size pcxSize(const Reader& r, qint64 at) {
    return {std::max<qint64>(qint64(r.u16(at + 8)) - r.u16(at + 4) + 1, 0),
            std::max<qint64>(qint64(r.u16(at + 10)) - r.u16(at + 6) + 1, 0)};
}

}  // namespace

Size declaredSize(const QByteArray& b, const QString& format, int page) {
    const Reader le{b, true};
    const Reader be{b, false};
    if (format == QLatin1String("PNG")) return {be.u32(16), be.u32(20)};
    if (format == QLatin1String("JPEG")) return jpegSize(b);
    if (format == QLatin1String("BMP")) {
        if (le.u32(14) == 12) return {le.u16(18), le.u16(20)};
        return {std::abs(qint64(qint32(le.u32(18)))), std::abs(qint64(qint32(le.u32(22))))};
    }
    if (format == QLatin1String("GIF")) {
        // A frame is judged by the screen it is drawn on, or by its own size
        // when larger.
        Size s{le.u16(6), le.u16(8)};
        walkGif(b, [&](int n, qint64 w, qint64 h) {
            if (n == page) s = {std::max(s.width, w), std::max(s.height, h)};
            return n < page;
        });
        return s;
    }
    if (format == QLatin1String("TIFF")) {
        const qint64 ifd = tiffDirectory(b, page);
        if (ifd == 0) return {};
        const TiffPage p = tiffPage(tiffReader(b), ifd);
        return {p.width, p.height};
    }
    if (format == QLatin1String("PCX")) return pcxSize(le, 0);
    if (format == QLatin1String("DCX")) {
        if (page < 1 || page > 1023) return {};
        const quint32 at = le.u32(4 * qint64(page));
        return at == 0 ? Size{} : pcxSize(le, at);
    }
    if (format == QLatin1String("PCD")) {
        const QSize s = photoCdSize(page);
        return {s.width(), s.height()};
    }
    return {};
}

int pageCount(const QByteArray& b, const QString& format) {
    int pages = 1;
    if (format == QLatin1String("PCD")) {
        pages = PhotoCdPages;
    } else if (format == QLatin1String("GIF")) {
        pages = walkGif(b, [](int, qint64, qint64) { return true; });
    } else if (format == QLatin1String("TIFF")) {
        pages = 0;
        forEachTiffDirectory(tiffReader(b), [&](int page, qint64) {
            pages = page;
            return true;
        });
    } else if (format == QLatin1String("DCX")) {
        // A table of up to 1023 page offsets after the signature, ended by 0.
        const Reader r{b, true};
        pages = 0;
        while (pages < std::min(1023, maxPages()) && r.u32(4 + 4 * qint64(pages)) != 0) ++pages;
    }
    return std::max(pages, 1);
}

int tiffDepth(const QByteArray& b, int page) {
    const qint64 ifd = tiffDirectory(b, page);
    if (ifd == 0) return 0;
    const TiffPage p = tiffPage(tiffReader(b), ifd);
    if (p.photometric == 3) return byCount(p.bitsPerSample);
    if (p.samples == 1) return p.bitsPerSample == 1 ? 1 : 8;  // grey
    return 24;
}

}  // namespace platform::imaging::header
