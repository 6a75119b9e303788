#include "mainwindow/libelle_style.h"

#include "platform/texteffects/render.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tx = platform::texteffects;

namespace {

// The ink of a one-line caption drawn from x = 0 in the style's font, with
// a shadow `ombre` pixels across (negative to the left) and an outline of
// `contour`.
QRectF Encre(const tx::TextStyle& s, const QString& texte, double ombre, double contour) {
    QPainterPath lettres;
    lettres.addText(0, 0, tx::styleFont(s), texte);
    const QRectF r = lettres.boundingRect();
    return r.adjusted(std::min(ombre, 0.0) - contour / 2, 0, std::max(ombre, 0.0) + contour / 2, 0);
}

}  // namespace

Libelle_Style::Libelle_Style(QWidget* parent) : StyledLabel(parent) {
    tx::TextStyle s = style();
    s.backStyle = tx::kBackTransparent;
    s.foreColor = tx::kBlack;
    s.alignment = tx::kCentreMiddle;
    setStyle(s);
    Suivre_Police();
}

void Libelle_Style::setText(const QString& texte) { setCaption(texte); }

void Libelle_Style::setTextColor(const QColor& couleur) {
    tx::TextStyle s = style();
    s.foreColor = tx::fromQColor(couleur);
    setStyle(s);
}

void Libelle_Style::setOutline(const QColor& couleur, double epaisseur) {
    contour_ = couleur;
    epaisseurContour_ = epaisseur;
    update();
}

void Libelle_Style::setShadow(const QColor& couleur, QPoint decalage) {
    ombre_ = couleur;
    decalage_ = decalage;
    update();
}

QSize Libelle_Style::sizeHint() const {
    const QFontMetrics mesure(font());
    return mesure.size(Qt::TextSingleLine, caption()) + QSize(8, 4);
}

void Libelle_Style::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        Suivre_Police();
    }
    StyledLabel::changeEvent(event);
}

// The layer draws from its style: the widget's font goes into it.
void Libelle_Style::Suivre_Police() {
    tx::TextStyle s = style();
    const QFont police = font();
    s.fontName = police.family();
    s.fontSize = QFontInfo(police).pointSizeF();
    s.bold = police.bold();
    s.italic = police.italic();
    setStyle(s);
}

void Libelle_Style::paintEvent(QPaintEvent*) {
    tx::TextStyle s = style();
    const bool contour = epaisseurContour_ > 0 && contour_.alpha() > 0;
    const bool ombre = !decalage_.isNull();
    // The layer's colours are opaque: a translucent shadow takes the colour
    // it shows over the form.
    const QColor fond = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                       : palette().color(QPalette::Window);
    const double a = ombre_.alphaF();
    const QColor ombreOpaque = QColor::fromRgbF(ombre_.redF() * a + fond.redF() * (1 - a),
                                                ombre_.greenF() * a + fond.greenF() * (1 - a),
                                                ombre_.blueF() * a + fond.blueF() * (1 - a));
    s.shadowColor = tx::fromQColor(ombreOpaque);
    s.outlineColor = tx::fromQColor(contour_);
    s.dropX = decalage_.x();
    s.dropY = decalage_.y();
    s.blockSize = std::max(std::abs(decalage_.x()), std::abs(decalage_.y()));
    s.font3D = contour ? tx::k3DOutlineBlock : ombre ? tx::k3DDropShadow : tx::k3DNone;
    // A text wider than the label is drawn smaller rather than cut: the
    // letters as drawn, with their shadow or outline, must fit inside the
    // layer's margins, whatever font the family resolves to.
    const double place = width() - 4 - epaisseurContour_;
    QRectF encre = Encre(s, caption(), decalage_.x(), epaisseurContour_);
    for (int essai = 0; essai < 8 && encre.width() > place && place > 0; ++essai) {
        s.fontSize = std::max(1.0, s.fontSize * place / encre.width() * (essai == 0 ? 1 : 0.98));
        encre = Encre(s, caption(), decalage_.x(), epaisseurContour_);
    }
    // The layer centres the letters; the title centres letters and shadow
    // together.
    const double avance = QFontMetricsF(tx::styleFont(s), this).horizontalAdvance(caption());
    const double gauche = (width() - avance) / 2;
    const double decalage = width() / 2.0 - (gauche + encre.center().x());
    QPainter p(this);
    tx::paintStyledText(p, QRectF(rect()).translated(decalage, 0), s, caption());
}
