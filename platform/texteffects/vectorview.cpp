/*
 * Shows one loaded drawing in a widget. setFileName, clear and setStretch change the state and ask
 * for a repaint; paintEvent then draws the drawing into the rectangle that drawingRect works out
 * from the current size and stretch setting.
 */
#include "platform/texteffects/vectorview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform::texteffects {

VectorView::VectorView(QWidget* parent) : QWidget(parent) {}

// The name is kept and the old drawing replaced even when loading fails, so error_ describes the
// file named by fileName_.
int VectorView::setFileName(const QString& path) {
    fileName_ = path;
    drawing_ = VectorDrawing::fromFile(path, &error_);
    update();
    return error_;
}

void VectorView::clear() {
    drawing_ = VectorDrawing();
    fileName_.clear();
    error_ = VectorOk;
    update();
}

void VectorView::setStretch(bool on) {
    stretch_ = on;
    update();
}

QRectF VectorView::drawingRect() const {
    const QRectF all(QPointF(0, 0), QSizeF(size()));
    if (stretch_ || drawing_.isNull()) return all;
    // A 144 x 72 drawing in a 300 x 300 control is shown at 300 x 150, with its top at (300 - 150)
    // / 2 = 75.
    const QSizeF shown = drawing_.size().scaled(all.size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((all.width() - shown.width()) / 2, (all.height() - shown.height()) / 2),
                  shown);
}

QImage VectorView::toImage(QSize size) const {
    return drawing_.toImage(size.isEmpty() ? this->size() : size);
}

void VectorView::paintEvent(QPaintEvent* event) {
    if (drawing_.isNull()) return;
    QPainter painter(this);
    // The widget may be far larger than the window: draw through the exposed
    // region only.
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    drawing_.render(painter, drawingRect());
}

void VectorView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void VectorView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace platform::texteffects
