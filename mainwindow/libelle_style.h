#pragma once

#include <QColor>
#include <QPoint>

#include "platform/texteffects/controls.h"

// A styled label of the text-effect layer for the edition titles of the
// splash and the About box: the text centred on a transparent back, in the
// widget's font, with a drop shadow, or a block shadow under an outline when
// it is outlined. A text wider than the label is drawn smaller rather than
// cut.
class Libelle_Style : public platform::texteffects::StyledLabel {
  public:
    explicit Libelle_Style(QWidget* parent = nullptr);

    void setText(const QString& texte);
    QString text() const { return caption(); }
    void setTextColor(const QColor& couleur);
    void setOutline(const QColor& couleur, double epaisseur);
    // Offset in pixels; a null offset draws no shadow. A translucent colour
    // is laid on the colour of the form behind the label.
    void setShadow(const QColor& couleur, QPoint decalage);

    QSize sizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Suivre_Police();

    QColor contour_ = Qt::transparent;
    double epaisseurContour_ = 0;
    QColor ombre_ = Qt::gray;
    QPoint decalage_;
};
