/*
 * Keeps a caption, a style and an angle, and draws them with paintStyledText both on screen and on
 * a printer. Setters store the value and ask for a repaint; paintEvent and printInto then meet in
 * paintInto, so both outputs follow the same path.
 */
#include "platform/texteffects/controls.h"

#include <QPainter>

#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

namespace platform::texteffects {

TextControl::TextControl(TextKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

void TextControl::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TextControl::setStyle(const TextStyle& style) {
    style_ = style;
    update();
}

QString TextControl::tag() const { return forms::tag(this); }

void TextControl::setTag(const QString& text) { forms::setTag(this, text); }

void TextControl::refresh() {
    // Unlike update, which waits for the event loop, repaint draws before it returns.
    if (isVisible()) {
        repaint();
    }
}

int TextControl::widthTwips() const { return forms::pixelsToTwips(width()); }

int TextControl::heightTwips() const { return forms::pixelsToTwips(height()); }

void TextControl::setSizeTwips(int width, int height) {
    // Pixels are whole: at 15 twips each, 100 twips fall between 6 and 7 pixels, so the size read
    // back can differ.
    resize(forms::twipsToPixels(width), forms::twipsToPixels(height));
}

void TextControl::setGeometryTwips(int left, int top, int width, int height) {
    forms::placeInTwips(this, left, top, width, height);
}

void TextControl::printInto(QPainter& painter, const QRect& twips) const {
    // A painter that is not active has no device to convert the twips for, so nothing is drawn.
    if (painter.device() != nullptr) {
        paintInto(painter, twipsToDevice(*painter.device(), twips));
    }
}

void TextControl::paintInto(QPainter& painter, const QRectF& rect) const {
    paintStyledText(painter, rect, style_, caption_, kind_, angle_);
}

void TextControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintInto(painter, rect());
}

StyledLabel::StyledLabel(QWidget* parent) : TextControl(TextKind::Label, parent) {}

RotatedText::RotatedText(QWidget* parent) : TextControl(TextKind::Rotated, parent) {}

void RotatedText::setAngle(double degrees) {
    // Stored as given: after 370, angle() returns 370, not 10.
    angle_ = degrees;
    update();
}

}  // namespace platform::texteffects
