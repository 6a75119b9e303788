#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QRubberBand>
#include <QString>
#include <functional>

#include "platform/imaging/picture.h"

// A picture control for the forms: shows one picture fitted to its box (with
// or without keeping its proportions) or at a zoom, with scroll bars when it
// is larger than the box.
namespace platform::imaging {

class PictureBox : public QAbstractScrollArea {
    Q_OBJECT
  public:
    enum class Fit {
        Box,     // fitted to the box (proportions kept or not)
        Actual,  // 1:1
        Zoom,    // at zoomPercent()
    };

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Loads a file (from its bytes). On failure, whatever it is (the
    // kit's, or memory running out), the box is empty, false is returned and
    // errorCount() / errorText() tell why; they are cleared by the next
    // successful load. A picture merely shown is kept as its screen copy
    // only; the full picture is decoded again when a caller asks for it.
    bool loadFile(const QString& path, int page = 1);
    void setPicture(const Picture& picture);
    // Shows a screen copy decoded elsewhere (a thumbnail cache) as if the
    // file had been loaded: the full picture is read from the file only when
    // a caller asks for it.
    void showScreenCopy(const QImage& screen, const QString& path);
    // The full picture; after loadFile it is read again from the file (or,
    // when that fails, taken from the screen copy) and kept from then on.
    const Picture& picture() const;
    // Changes the picture in place and redraws it (for transforms).
    template <class F>
    void modify(F&& change) {
        picture();
        change(picture_);
        pictureChanged();
    }
    void clear();
    bool hasPicture() const { return !screen_.isNull() || !picture_.isNull(); }
    // The picture as the box holds it for the screen, at its full size,
    // without reading its file again (null when none is shown).
    const QImage& screenImage() const { return screen_; }
    // Whether the full picture is held, beside its screen copy.
    bool holdsFullPicture() const { return !picture_.isNull(); }
    // The pages of the file shown (1 for a picture set from memory, 0 when
    // empty).
    int pageCount() const { return hasPicture() ? pageCount_ : 0; }

    int errorCount() const { return errorCount_; }
    QString errorText() const { return errorText_; }
    // Records an error of an operation made on the picture, for callers that
    // report it the same way as load errors.
    void setError(int count, const QString& text) const;

    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    void setKeepProportions(bool keep);
    bool keepProportions() const { return keepProportions_; }
    // Zoom in per cent (100 = actual size); setting it switches to Fit::Zoom.
    void setZoomPercent(double percent);
    // The zoom shown, whatever the fit (at Fit::Zoom, the zoom set).
    double zoomPercent() const;
    void setScrollBarsEnabled(bool enabled);
    bool scrollBarsEnabled() const { return scrollBars_; }

    void setBackgroundColor(const QColor& colour);
    QColor backgroundColor() const { return background_; }
    // Display-only brightness and contrast (same scales as Picture).
    void setDisplayBrightness(double brightness);
    void setDisplayContrast(double contrast);
    double displayBrightness() const { return displayBrightness_; }
    double displayContrast() const { return displayContrast_; }

    // Free text kept for the caller (the document shown).
    void setTag(const QString& tag) { tag_ = tag; }
    QString tag() const { return tag_; }

    // Where the picture stands in the viewport, in viewport pixels, and a
    // viewport point as a picture pixel.
    QRect pictureRect() const;
    QPoint toPicture(QPoint viewportPoint) const;

    // Shows that part of the picture (picture pixels) as large as the box
    // allows, keeping proportions; switches to Fit::Zoom.
    void zoomTo(const QRect& pictureRect);

    // What dragging with the left button does: move the picture (hand
    // panning, when on), or draw a rectangle reported by rectangleSelected
    // and, for Zoom, zoomed to.
    enum class Selection { None, Report, Zoom };
    void setSelection(Selection selection) { selection_ = selection; }
    Selection selection() const { return selection_; }
    void setHandPanning(bool on) { handPanning_ = on; }
    bool handPanning() const { return handPanning_; }

    QSize sizeHint() const override;

  signals:
    void clicked(Qt::MouseButton button, QPoint picturePoint);
    void doubleClicked();
    void rectangleSelected(QRect picturePixels);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void pictureChanged();
    void updateScrollBars();
    QSize shownSize() const;
    void rebuildShown();
    // Runs a step of a load or a redraw; any failure, out of memory
    // included, is recorded as the box's error and false returned.
    bool guarded(const std::function<void()>& step) const;
    QSize pictureSize() const { return screen_.size(); }

    mutable Picture picture_;  // only while a caller uses or changes it
    QImage screen_;            // the picture for the screen
    QImage shown_;             // screen_ as drawn, with the display adjustments
    QString sourcePath_;       // the file shown, to read the full picture again
    int sourcePage_ = 1;
    int pageCount_ = 0;
    Fit fit_ = Fit::Box;
    bool keepProportions_ = true;
    double zoom_ = 100;
    bool scrollBars_ = true;
    QColor background_{192, 192, 192};
    double displayBrightness_ = 0;
    double displayContrast_ = 1;
    QString tag_;
    mutable int errorCount_ = 0;
    mutable QString errorText_;
    QPoint panStart_;
    QPoint selectStart_;
    Selection selection_ = Selection::None;
    bool handPanning_ = true;
    QRubberBand* rubberBand_ = nullptr;
};

}  // namespace platform::imaging
