/*
 * Turns PostScript bytes into pixels by handing a temporary copy to a separate reader program and
 * loading the PNG it writes. open() makes the copy, has a small proof rendered and takes the page
 * size from the reader's reply. render() then works out which part of the page can be seen, asks
 * rendered() for that slice and draws it back through the inverse of the painter's transform. The
 * copy lives as long as the drawing, because later slices are read from it again, and the last
 * slice is kept in mutable members that const paints change.
 */
#include "platform/texteffects/postscript.h"

#include <QDir>
#include <QPaintDevice>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>

#include "platform/texteffects/drawing_limits.h"
#include "platform/texteffects/drawing_reader.h"

namespace platform::texteffects {

namespace {

// Side of the first rendering made on opening, which proves the file renders.
constexpr int kProofSide = 64;

QString temporaryPattern(const char* name) {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("orvantel-%1-XXXXXX").arg(name));
}

}  // namespace

bool PostScriptDrawing::recognises(const QByteArray& bytes) {
    // A leading Ctrl-D is left by some printer drivers.
    const qsizetype start = bytes.startsWith('\x04') ? 1 : 0;
    // Empty or one-byte input gives a shorter piece that equals neither mark, so it is refused
    // without a length check.
    return bytes.mid(start, 2) == "%!" || bytes.startsWith("\xC5\xD0\xD3\xC6");
}

std::shared_ptr<PostScriptDrawing> PostScriptDrawing::open(const QByteArray& bytes) {
    std::shared_ptr<PostScriptDrawing> drawing(new PostScriptDrawing);
    drawing->file_ = std::make_unique<QTemporaryFile>(temporaryPattern("drawing"));
    QTemporaryFile& file = *drawing->file_;
    // The reader opens the copy by name in another process, so bytes still in this object's buffer
    // must be flushed first.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) return {};
    QTemporaryDir out;
    if (!out.isValid()) return {};
    QByteArray said;
    const QString proof = out.filePath(QStringLiteral("proof.png"));
    if (!reader::run(
            {QStringLiteral("eps-open"), file.fileName(), proof, QString::number(kProofSide)},
            reader::extraTimeForPixels(kProofSide * kProofSide) +
                reader::extraTimeForBytes(bytes.size()),
            &said)) {
        return {};
    }
    // The reply must be exactly two whole numbers, such as "612 792". value() gives an empty word
    // for a missing one, which fails toInt() instead of reading out of range.
    const QList<QByteArray> words = said.simplified().split(' ');
    bool okW = false;
    bool okH = false;
    const int w = words.value(0).toInt(&okW);
    const int h = words.value(1).toInt(&okH);
    if (words.size() != 2 || !okW || !okH || w <= 0 || h <= 0 || w > limits::kMaxPagePoints ||
        h > limits::kMaxPagePoints || QImage(proof).isNull()) {
        return {};
    }
    drawing->size_ = QSizeF(w, h);
    return drawing;
}

QImage PostScriptDrawing::rendered(QSize full, const QRect& slice) const {
    // A kept slice starting at (100, 50) serves a request starting at (120, 80) by copying from
    // (20, 30). The full size must match too, since the same slice at another scale shows other
    // content.
    if (cacheFull_ == full && cacheSlice_.contains(slice)) {
        return cache_.copy(slice.translated(-cacheSlice_.topLeft()));
    }
    QTemporaryDir out;
    if (!out.isValid()) return {};
    const QString png = out.filePath(QStringLiteral("slice.png"));
    QStringList args{QStringLiteral("eps"), file_->fileName(), png};
    for (int v :
         {full.width(), full.height(), slice.x(), slice.y(), slice.width(), slice.height()}) {
        args << QString::number(v);
    }
    QImage image;
    const int extra = reader::extraTimeForPixels(qint64(slice.width()) * slice.height()) +
                      reader::extraTimeForBytes(file_->size());
    if (reader::run(args, extra)) image = QImage(png);
    // A picture of another size would put later copies out of place, so it counts as a failure.
    // The empty cacheSlice_ then contains nothing, and the next paint runs the reader again.
    if (image.size() != slice.size()) image = QImage();
    cacheFull_ = full;
    cacheSlice_ = image.isNull() ? QRect() : slice;
    cache_ = image;
    return image;
}

void PostScriptDrawing::render(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty() || !painter.device()) return;
    const QTransform toDevice = painter.deviceTransform();
    const QRectF whole = toDevice.mapRect(target);
    QPaintDevice* device = painter.device();
    // What can be seen of the drawing, in device pixels: the device, within
    // the clip. A widget's whole visible part is rendered at once, so that
    // paints of parts of it (scrolling) find it ready.
    QRectF seen = whole & QRectF(0, 0, device->width(), device->height());
    if (painter.hasClipping()) seen &= toDevice.mapRect(painter.clipBoundingRect());
    if (device->devType() == QInternal::Widget) {
        const QRectF visible =
            whole & QRectF(static_cast<QWidget*>(device)->visibleRegion().boundingRect());
        if (visible.contains(seen)) seen = visible;
    }
    if (seen.isEmpty()) return;
    // Past the reader's bounds the drawing is rendered smaller and enlarged:
    // only zooms and printers far beyond any screen get there.
    double k = 1;
    k = std::min(k, limits::kMaxScaledSide / std::max(whole.width(), whole.height()));
    k = std::min(k, limits::kMaxRenderSide / std::max(seen.width(), seen.height()));
    // The root is taken because k shrinks both sides: 8192 by 8192 seen pixels are twice the
    // limit, so k is about 0.707.
    k = std::min(k, std::sqrt(limits::kMaxRenderPixels / (seen.width() * seen.height())));
    const QSize full(std::max(1, int(std::lround(whole.width() * k))),
                     std::max(1, int(std::lround(whole.height() * k))));
    const QRectF part((seen.topLeft() - whole.topLeft()) * k, seen.size() * k);
    // Rounding outwards keeps partly seen edge pixels; the intersection stops that rounding from
    // asking for pixels outside the drawing.
    const QRect slice = part.toAlignedRect() & QRect(QPoint(0, 0), full);
    if (slice.isEmpty()) return;
    const QImage image = rendered(full, slice);
    if (image.isNull()) return;
    // Placed from the rounded slice, not from `seen`, so that the picture is not shifted or
    // stretched by the rounding.
    const QRectF onDevice(whole.topLeft() + QPointF(slice.topLeft()) / k, QSizeF(slice.size()) / k);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, k < 1);
    painter.drawImage(toDevice.inverted().mapRect(onDevice), image);
    painter.restore();
}

}  // namespace platform::texteffects
