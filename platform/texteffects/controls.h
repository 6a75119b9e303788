#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/texteffects/render.h"
#include "platform/texteffects/style.h"

class QPainter;

namespace platform::texteffects {

// What the styled label and the rotated text share: a caption drawn with a
// style over the whole control. Setting the caption or the style repaints a
// shown control; a hidden one keeps them for its next drawing.
class TextControl : public QWidget {
  public:
    TextKind kind() const { return kind_; }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);

    // The free text of the control ("" when none).
    QString tag() const;
    void setTag(const QString& text);

    // Draws the control again at once.
    void refresh();

    // The control's own size and place in twips (15 a screen pixel).
    int widthTwips() const;
    int heightTwips() const;
    void setSizeTwips(int width, int height);
    void setGeometryTwips(int left, int top, int width, int height);

    // Draws the current caption and style into a rectangle of a printer page
    // (or any device) given in twips from the painter's origin, which on a
    // printer is the top-left corner of the printable area. The control's own
    // size plays no part.
    void printInto(QPainter& painter, const QRect& twips) const;
    // The same into a rectangle of the painter's own units.
    void paintInto(QPainter& painter, const QRectF& rect) const;

  protected:
    TextControl(TextKind kind, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

    double angle_ = 0;

  private:
    TextKind kind_;
    QString caption_;
    TextStyle style_;
};

// A label: the caption aligned nine ways inside the control.
class StyledLabel : public TextControl {
  public:
    explicit StyledLabel(QWidget* parent = nullptr);
};

// A rotated text: the caption turned about the centre of the control.
class RotatedText : public TextControl {
  public:
    explicit RotatedText(QWidget* parent = nullptr);

    // Degrees counter-clockwise; any value, taken modulo 360.
    double angle() const { return angle_; }
    void setAngle(double degrees);
};

}  // namespace platform::texteffects
