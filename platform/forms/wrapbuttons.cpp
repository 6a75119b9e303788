/*
 * Paints check boxes and radio buttons whose captions may run over several lines. Each paintEvent
 * fills a style option and asks wraps whether the caption fits on one line; if so Qt paints the
 * control, otherwise paintWrapped does. The style constants in which the two kinds differ sit in
 * two Elements values, so both share the same code.
 */
#include "platform/forms/wrapbuttons.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform::forms {

namespace {

struct Elements {
    QStyle::PrimitiveElement indicator;
    QStyle::SubElement indicatorRect;
    QStyle::SubElement contents;
};

constexpr Elements kCheckBox{QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator,
                             QStyle::SE_CheckBoxContents};
constexpr Elements kRadioButton{QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
                                QStyle::SE_RadioButtonContents};

// Used for measuring and for drawing, so both treat the mnemonic ampersand alike.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;

// Whether the caption needs more than one line in the text's place.
bool wraps(const QWidget* button, const QStyleOptionButton& option, const Elements& e) {
    const QRect text = button->style()->subElementRect(e.contents, &option, button);
    // Word wrap is left out here, so a long caption measures wider than its place. A caption
    // exactly as wide as the place still fits.
    return option.fontMetrics.boundingRect(text, kTextFlags, option.text).width() > text.width();
}

// The indicator, the caption wrapped in the text's place, and the focus frame
// around the caption.
void paintWrapped(QWidget* button, const QStyleOptionButton& option, const Elements& e) {
    QStylePainter painter(button);
    QStyleOptionButton indicator = option;
    // Only the copy's rectangle is narrowed; the original option keeps the whole button, from
    // which the caption's place is computed next.
    indicator.rect = button->style()->subElementRect(e.indicatorRect, &option, button);
    painter.drawPrimitive(e.indicator, indicator);
    const QRect place = button->style()->subElementRect(e.contents, &option, button);
    const int flags = kTextFlags | Qt::TextWordWrap;
    painter.drawItemText(place, flags, option.palette, button->isEnabled(), option.text,
                         QPalette::WindowText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        // The frame follows the wrapped text rather than the whole place, one pixel wider on each
        // side, and is cut at the button's edges.
        focus.rect = option.fontMetrics.boundingRect(place, flags, option.text)
                         .adjusted(-1, 0, 1, 0)
                         .intersected(button->rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace

// Painting does not read this property; the caption's width alone decides whether it wraps.
WrapCheckBox::WrapCheckBox(QWidget* parent) : QCheckBox(parent) { setProperty("wordWrap", true); }

void WrapCheckBox::paintEvent(QPaintEvent* event) {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!wraps(this, option, kCheckBox)) {
        QCheckBox::paintEvent(event);
        return;
    }
    paintWrapped(this, option, kCheckBox);
}

WrapRadioButton::WrapRadioButton(QWidget* parent) : QRadioButton(parent) {
    setProperty("wordWrap", true);
}

void WrapRadioButton::paintEvent(QPaintEvent* event) {
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!wraps(this, option, kRadioButton)) {
        QRadioButton::paintEvent(event);
        return;
    }
    paintWrapped(this, option, kRadioButton);
}

}  // namespace platform::forms
