/*
 * Shows one vector drawing as a picture that a reader function renders from its file. Loading
 * stores the picture or an error text and asks for a repaint; painting only scales the stored
 * picture. The reader is shared by all boxes and has to be installed before a load.
 */
#include "platform/imaging/vectorbox.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/imaging/messages.h"

namespace platform::imaging {

namespace {

VectorBox::Reader& installedReader() {
    static VectorBox::Reader reader;
    return reader;
}

}  // namespace

VectorBox::VectorBox(QWidget* parent) : QWidget(parent) {}

// Boxes already loaded keep their picture; the new reader serves later loads.
void VectorBox::setReader(Reader reader) { installedReader() = std::move(reader); }

int VectorBox::setFileName(const QString& path) {
    fileName_ = path;
    rendered_ = QImage();
    errorText_.clear();
    if (installedReader()) {
        rendered_ = installedReader()(path, errorText_);
    } else {
        errorText_ = messageText(Message::NoVectorReader);
    }
    error_ = rendered_.isNull() ? 1 : 0;
    // A reader may fail without giving a reason; the caller still gets a text.
    if (error_ != 0 && errorText_.isEmpty()) errorText_ = messageText(Message::DrawingUnreadable);
    update();
    return error_;
}

void VectorBox::clear() {
    fileName_.clear();
    rendered_ = QImage();
    error_ = 0;
    errorText_.clear();
    update();
}

void VectorBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (rendered_.isNull()) return;
    // A 200 x 100 drawing in a 100 x 100 box becomes 100 x 50, placed 25 down.
    const QSize shown = rendered_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                       shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, rendered_);
}

void VectorBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace platform::imaging
