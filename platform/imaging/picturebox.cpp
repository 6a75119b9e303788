/*
 * Keeps one picture in up to three forms and paints the last: the full picture_, which may be
 * absent, the screen_ copy made from it, and shown_, which is screen_ with the display brightness
 * and contrast applied. A change runs down that chain, then resets the scroll ranges and asks for
 * a repaint. Sizes and mouse positions are reckoned from screen_, so it must be set before
 * rebuildShown() and updateScrollBars() run. The full picture is decoded again only when picture()
 * is called, and failures on the way end up as the box's recorded error.
 */
#include "platform/imaging/picturebox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <new>

#include "platform/imaging/messages.h"
#include "platform/imaging/qtbridge.h"

namespace platform::imaging {

PictureBox::PictureBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // paintEvent() fills the whole viewport itself, so an automatic fill before it would be
    // wasted.
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

PictureBox::~PictureBox() = default;

// Const, with the error fields mutable, so that picture() can use it too. Success leaves an
// earlier error in place; callers that want it gone clear it themselves. The bad_alloc handler
// must stand before the std::exception one, its base class, or the readable memory message would
// never be chosen.
bool PictureBox::guarded(const std::function<void()>& step) const {
    try {
        step();
        return true;
    } catch (const platform::Error& e) {
        setError(e.number(), e.text());
    } catch (const std::bad_alloc&) {
        setError(1, messageText(Message::NoMemory));
    } catch (const std::exception& e) {
        setError(1, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        setError(1, messageText(Message::CannotShow));
    }
    return false;
}

bool PictureBox::loadFile(const QString& path, int page) {
    QImage screen;
    int pages = 0;
    // Results go into locals, so the members change only after both decoding and conversion have
    // succeeded. The full picture dies with the lambda, leaving only the screen copy in memory.
    if (!guarded([&] {
            const Picture loaded = Picture::fromFile(path, page);
            pages = loaded.pageCount();
            screen = loaded.toImage();
        })) {
        clear();  // keeps the error
        return false;
    }
    // Without this reset picture() would go on returning the picture held before, as it reads the
    // file only when picture_ is null.
    picture_ = Picture();
    screen_ = std::move(screen);
    sourcePath_ = path;
    sourcePage_ = page;
    pageCount_ = pages;
    errorCount_ = 0;
    errorText_.clear();
    rebuildShown();
    updateScrollBars();
    viewport()->update();
    return true;
}

void PictureBox::showScreenCopy(const QImage& screen, const QString& path) {
    picture_ = Picture();
    screen_ = screen;
    sourcePath_ = path;
    sourcePage_ = 1;
    errorCount_ = 0;
    errorText_.clear();
    rebuildShown();
    updateScrollBars();
    viewport()->update();
}

void PictureBox::setPicture(const Picture& picture) {
    picture_ = picture;
    pageCount_ = 1;
    // With no path left, picture() cannot fall back on a file that was shown earlier.
    sourcePath_.clear();
    errorCount_ = 0;
    errorText_.clear();
    pictureChanged();
}

// Fills the mutable picture_ on first need: from the file and page remembered, else from screen_.
// A failed read stays recorded as the error even when the screen copy then serves. If both fail,
// the picture returned is null, so callers should test isNull().
const Picture& PictureBox::picture() const {
    if (!picture_.isNull() || screen_.isNull()) return picture_;
    // The screen copy serves when the file changed or went away since.
    const bool fromFile = !sourcePath_.isEmpty() &&
                          guarded([&] { picture_ = Picture::fromFile(sourcePath_, sourcePage_); });
    if (!fromFile) guarded([&] { picture_ = Picture::fromImage(screen_); });
    return picture_;
}

void PictureBox::clear() {
    picture_ = Picture();
    screen_ = QImage();
    sourcePath_.clear();
    // A null picture converts to a null image without throwing, so an error recorded before
    // clear() survives it.
    pictureChanged();
}

void PictureBox::setError(int count, const QString& text) const {
    errorCount_ = count;
    errorText_ = text;
}

void PictureBox::setFit(Fit fit) {
    fit_ = fit;
    updateScrollBars();
    viewport()->update();
}

void PictureBox::setKeepProportions(bool keep) {
    keepProportions_ = keep;
    // The scroll ranges need no update: proportions matter only at Fit::Box, where the picture
    // never exceeds the view.
    viewport()->update();
}

void PictureBox::setZoomPercent(double percent) {
    zoom_ = std::max(percent, 1.0);
    fit_ = Fit::Zoom;
    updateScrollBars();
    viewport()->update();
}

double PictureBox::zoomPercent() const {
    if (fit_ == Fit::Zoom) return zoom_;
    if (pictureSize().width() <= 0) return 100;
    // Measured on the width alone. With proportions not kept, the height may be scaled
    // differently.
    return 100.0 * shownSize().width() / pictureSize().width();
}

void PictureBox::setScrollBarsEnabled(bool enabled) {
    scrollBars_ = enabled;
    updateScrollBars();
}

void PictureBox::setBackgroundColor(const QColor& colour) {
    background_ = colour;
    viewport()->update();
}

void PictureBox::setDisplayBrightness(double brightness) {
    displayBrightness_ = brightness;
    rebuildShown();
    viewport()->update();
}

void PictureBox::setDisplayContrast(double contrast) {
    displayContrast_ = contrast;
    rebuildShown();
    viewport()->update();
}

QSize PictureBox::shownSize() const {
    const QSize natural = pictureSize();
    if (natural.isEmpty()) return {};
    switch (fit_) {
        case Fit::Actual:
            return natural;
        case Fit::Zoom:
            // At least one pixel each way, so a thin picture does not vanish: 3 pixels at 10 %
            // round to 0 and become 1.
            return {std::max(1, static_cast<int>(std::lround(natural.width() * zoom_ / 100))),
                    std::max(1, static_cast<int>(std::lround(natural.height() * zoom_ / 100)))};
        case Fit::Box:
        default:
            return keepProportions_ ? natural.scaled(viewport()->size(), Qt::KeepAspectRatio)
                                    : viewport()->size();
    }
}

QRect PictureBox::pictureRect() const {
    const QSize s = shownSize();
    if (s.isEmpty()) return {};
    const QSize view = viewport()->size();
    // Centred when smaller than the box, scrolled when larger.
    const int x = s.width() <= view.width() ? (view.width() - s.width()) / 2
                                            : -horizontalScrollBar()->value();
    const int y = s.height() <= view.height() ? (view.height() - s.height()) / 2
                                              : -verticalScrollBar()->value();
    return {x, y, s.width(), s.height()};
}

QSize PictureBox::sizeHint() const { return {320, 240}; }

void PictureBox::pictureChanged() {
    // If the conversion fails, the old screen copy is dropped as well, so the box does not show a
    // picture that differs from picture_.
    if (!guarded([&] { screen_ = picture_.toImage(); })) screen_ = QImage();
    rebuildShown();
    updateScrollBars();
    viewport()->update();
}

void PictureBox::rebuildShown() {
    if (screen_.isNull() || (displayBrightness_ == 0 && displayContrast_ == 1)) {
        shown_ = screen_;  // shared, not copied
        return;
    }
    const bool done = guarded([&] {
        // Starts from screen_ each time, never from shown_, so repeated changes of brightness or
        // contrast do not add up. Promotion comes first because a screen copy handed in may have a
        // palette, which would confine the adjusted colours.
        Picture adjusted = Picture::fromImage(screen_);
        adjusted.promote(24);
        adjusted.adjustContrast(displayContrast_);
        adjusted.adjustBrightness(displayBrightness_);
        shown_ = adjusted.toImage();
    });
    if (!done) shown_ = QImage();
}

void PictureBox::updateScrollBars() {
    const QSize s = shownSize();
    const QSize view = viewport()->size();
    const bool on = scrollBars_ && fit_ != Fit::Box;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Ranges are set even when the bars are hidden, so hand panning still works without them. A
    // picture 1000 wide in a view of 400 scrolls from 0 to 600.
    horizontalScrollBar()->setRange(0, std::max(0, s.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, s.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), background_);
    if (shown_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(pictureRect()), shown_);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// pictureRect() reads the scroll bars at painting time, so a repaint is all that scrolling takes.
void PictureBox::scrollContentsBy(int, int) { viewport()->update(); }

// Undoes the placing and scaling of pictureRect(): for a picture 1000 wide shown 250 wide from x =
// 35, viewport x 135 gives 100 * 1000 / 250 = 400. The product is taken in 64 bits so that large
// sizes do not overflow. Points beside the picture are not clipped; callers that need a real pixel
// must do that.
QPoint PictureBox::toPicture(QPoint viewportPoint) const {
    const QRect r = pictureRect();
    if (r.isEmpty() || pictureSize().isEmpty()) return {};
    return {
        static_cast<int>((viewportPoint.x() - r.x()) * qint64(pictureSize().width()) / r.width()),
        static_cast<int>((viewportPoint.y() - r.y()) * qint64(pictureSize().height()) /
                         r.height())};
}

void PictureBox::zoomTo(const QRect& rect) {
    const QRect r = rect.normalized().intersected(QRect(QPoint(0, 0), pictureSize()));
    if (r.isEmpty()) return;
    const QSize view = viewport()->size();
    // The smaller ratio lets the whole rectangle fit: 100 x 50 in a view of 400 x 300 gives min(4,
    // 6), so 400 %. This call must precede the scrolling, since it sets the ranges that limit the
    // values; a corner at (20, 10) then scrolls to (80, 40).
    setZoomPercent(100.0 *
                   std::min(double(view.width()) / r.width(), double(view.height()) / r.height()));
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(r.x() * zoom_ / 100)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(r.y() * zoom_ / 100)));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    panStart_ = at;
    if (event->button() == Qt::LeftButton && selection_ != Selection::None) {
        selectStart_ = at;
        // Made on the first drag and reused; the viewport is its parent and deletes it.
        if (rubberBand_ == nullptr)
            rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
        rubberBand_->setGeometry(QRect(at, QSize()));
        rubberBand_->show();
    }
    emit clicked(event->button(), toPicture(at));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint now = event->position().toPoint();
    // A visible band means a selection is under way, which takes precedence over panning.
    if (rubberBand_ != nullptr && rubberBand_->isVisible()) {
        rubberBand_->setGeometry(QRect(selectStart_, now).normalized());
        return;
    }
    if (!handPanning_) return;
    // Hand panning: dragging moves the picture under the mouse.
    const QPoint delta = now - panStart_;
    // Moving the start along makes each delta count from the last event; otherwise earlier
    // movement would be applied again.
    panStart_ = now;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || rubberBand_ == nullptr || !rubberBand_->isVisible())
        return;
    rubberBand_->hide();
    const QRect drawn = QRect(selectStart_, event->position().toPoint()).normalized();
    // A press and release on one spot gives a 1 x 1 rectangle, which counts as a click and not as
    // a selection.
    if (drawn.width() < 2 || drawn.height() < 2) return;
    const QRect inPicture = QRect(toPicture(drawn.topLeft()), toPicture(drawn.bottomRight()))
                                .intersected(QRect(QPoint(0, 0), pictureSize()));
    if (inPicture.isEmpty()) return;
    // Receivers are told before the zoom, so directly connected ones still see the old view.
    emit rectangleSelected(inPicture);
    if (selection_ == Selection::Zoom) zoomTo(inPicture);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

}  // namespace platform::imaging
