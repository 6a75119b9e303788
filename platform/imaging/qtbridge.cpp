/*
 * Carries pictures between the kit and Qt as 8-bit BGRA bytes, and builds drawing and the
 * clipboard on that. Pictures leave through toImage() and enter through fromImage(), which also
 * settles the colour depth they are held to. Failures of the kit are turned into platform errors
 * on the way.
 */
#include "platform/imaging/qtbridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include "platform/imaging/kit.h"
#include "platform/imaging/picture_impl.h"

namespace platform::imaging {

QImage Picture::toImage() const {
    if (!d_) return {};
    try {
        QImage out(width(), height(), QImage::Format_ARGB32);
        if (out.isNull()) throw kit::error(Message::NoMemory);
        // QImage rows of ARGB32 are width × 4 bytes, as the kit writes them.
        d_->image.write(0, 0, width(), height(), "BGRA", MagickCore::CharPixel, out.bits());
        // Without transparency the same bytes are relabelled, not converted, so Qt need not blend
        // when drawing.
        if (!d_->image.matte()) out.reinterpretAsFormat(QImage::Format_RGB32);
        return out;
    } catch (const platform::Error&) {
        // Passed on as it is, so that the memory error thrown above is not wrapped a second time
        // by the handler below.
        throw;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

Picture Picture::fromImage(const QImage& image) {
    if (image.isNull()) throw kit::error(Message::NothingToTake);
    kit::ensureInitialised();
    // Asked of the original, because the ARGB32 copy has an alpha channel in every case. The
    // switch on the format below looks at the original for the same reason.
    const bool alpha = image.hasAlphaChannel();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    try {
        Picture p;
        p.d_ = std::make_unique<Impl>();
        p.d_->image = Magick::Image(argb.width(), argb.height(), "BGRA", MagickCore::CharPixel,
                                    argb.constBits());
        p.d_->image.depth(8);
        if (!alpha) p.d_->image.matte(false);
        switch (image.format()) {
            case QImage::Format_Mono:
            case QImage::Format_MonoLSB:
                p.d_->bits = 1;
                break;
            case QImage::Format_Indexed8:
                // The palette's length decides: 16 entries give 4 bits, 17 give 8.
                p.d_->bits = image.colorCount() <= 16 ? 4 : 8;
                break;
            case QImage::Format_Grayscale8:
                p.d_->image.type(MagickCore::GrayscaleType);
                p.d_->bits = 8;
                break;
            default:
                p.d_->bits = 24;
        }
        // Must follow the choice of bits, which tells it how many colours to keep.
        p.d_->conform();
        return p;
    } catch (const std::exception& e) {
        throw kit::errorFrom(e);
    }
}

void draw(QPainter& painter, const Picture& picture, const QRectF& target, const QRect& source) {
    if (picture.isNull() || target.isEmpty()) return;
    const QImage image = picture.toImage();
    // A null source means the whole picture. One reaching outside is clipped, and what remains
    // still fills the whole target.
    const QRect from = source.isNull() ? image.rect() : source.intersected(image.rect());
    if (from.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image, from);
    painter.restore();
}

QRect fitInside(QSize size, const QRect& box) {
    if (size.isEmpty() || box.isEmpty()) return {};
    // Small sizes are enlarged too. For 400 x 200 in a 100 x 100 box at (10, 10) this gives 100 x
    // 50, placed at (10, 35).
    const QSize s = size.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2,
            s.width(), s.height()};
}

void copyToClipboard(const Picture& picture, const QRect& region) {
    if (picture.isNull()) throw kit::error(Message::NothingToCopy);
    QImage image = picture.toImage();
    // A null region copies everything, while a region wholly outside the picture is an error.
    if (!region.isNull()) {
        const QRect r = region.intersected(image.rect());
        if (r.isEmpty()) throw kit::error(Message::CopyOutside);
        image = image.copy(r);
    }
    QGuiApplication::clipboard()->setImage(image);
}

bool clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

Picture pictureFromClipboard() {
    const QImage image = QGuiApplication::clipboard()->image();
    // Checked here so that the message speaks of the clipboard; fromImage() would refuse a null
    // image with a more general one.
    if (image.isNull()) throw kit::error(Message::ClipboardEmpty);
    return Picture::fromImage(image);
}

}  // namespace platform::imaging
