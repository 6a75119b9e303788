#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;

namespace platform::texteffects {
class PostScriptDrawing;
}

// Vector drawings, drawn at any size on screen, into pictures and on printers:
// WordPerfect (WPG) and CorelDRAW (CDR, CMX) files read into SVG by their
// libraries and DXF files read into SVG by the contained drawing reader, all
// drawn with Qt SVG; PostScript and EPS files rendered by the contained reader
// at the resolution of each painter. Other drawing formats have no reader here
// and fail to load.
namespace platform::texteffects {

// Load status of a drawing; 0 when it loaded.
enum VectorError {
    VectorOk = 0,
    VectorUnreadableFile = 1,  // missing, unreadable or beyond the size limit
    VectorUnknownFormat = 2,   // no reader of ours knows these bytes
    VectorBadDrawing = 3,      // the reader or the SVG parser failed on them
};

class VectorDrawing {
  public:
    // Files beyond this size are not read.
    static constexpr qint64 MaxFileSize = qint64(256) << 20;

    VectorDrawing();
    ~VectorDrawing();
    VectorDrawing(const VectorDrawing&);
    VectorDrawing& operator=(const VectorDrawing&);

    // Reads a drawing from its bytes, the format taken from the content.
    // Anything not a readable drawing (truncated, foreign, random, or one that
    // makes its contained reader fail, crash or run out of time) gives a
    // status other than 0 and an empty drawing.
    static VectorDrawing fromBytes(const QByteArray& bytes, int* status = nullptr);
    // The same for a file, read as a whole first (the path is never handed to
    // a reader).
    static VectorDrawing fromFile(const QString& path, int* status = nullptr);

    bool isNull() const { return !renderer_ && !postscript_; }
    // The drawing's own size in points (1/72 inch); empty when null.
    QSizeF size() const;
    // The SVG text of the drawing's first page; empty for PostScript.
    const QByteArray& svg() const { return svg_; }

    // Draws the drawing stretched over the target rectangle (only what the
    // painter's clip lets through is touched).
    void render(QPainter& painter, const QRectF& target) const;
    // The drawing rendered into a picture of that size on white.
    QImage toImage(QSize size) const;

  private:
    QByteArray svg_;
    std::shared_ptr<QSvgRenderer> renderer_;
    std::shared_ptr<PostScriptDrawing> postscript_;
};

}  // namespace platform::texteffects
