#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QTemporaryFile>
#include <memory>

class QPainter;

// A PostScript or EPS drawing, rendered by the contained drawing reader at the
// size each painter asks for: a zoomed view, a full screen or a printer gets
// pixels of its own resolution, never a small picture enlarged. Only the part
// that can be seen is rendered, and the last rendering is kept for the next
// paint.
namespace platform::texteffects {

class PostScriptDrawing {
  public:
    // True when the bytes look like PostScript (plain, or the DOS EPS form).
    static bool recognises(const QByteArray& bytes);
    // Opens the drawing; null when the reader cannot render it (refused,
    // crashed, out of time or memory, a page of no or an absurd size).
    static std::shared_ptr<PostScriptDrawing> open(const QByteArray& bytes);

    // The page size in points (its bounding box for an EPS file).
    QSizeF size() const { return size_; }
    void render(QPainter& painter, const QRectF& target) const;

  private:
    PostScriptDrawing() = default;
    // A rendering of `slice` of the drawing scaled to `full` pixels; null
    // when the reader failed.
    QImage rendered(QSize full, const QRect& slice) const;

    std::unique_ptr<QTemporaryFile> file_;  // what the reader reads
    QSizeF size_;
    mutable QSize cacheFull_;
    mutable QRect cacheSlice_;
    mutable QImage cache_;
};

}  // namespace platform::texteffects
