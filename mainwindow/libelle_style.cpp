#include "mainwindow/libelle_style.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

Libelle_Style::Libelle_Style(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void Libelle_Style::setText(const QString& texte) {
    texte_ = texte;
    update();
}

void Libelle_Style::setTextColor(const QColor& couleur) {
    couleur_ = couleur;
    update();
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
    return mesure.size(Qt::TextSingleLine, texte_) + QSize(8, 4);
}

void Libelle_Style::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A text wider than the label is drawn smaller rather than cut.
    QFont police = font();
    const double place = width() - 4 - std::abs(decalage_.x()) - epaisseurContour_;
    const double naturelle = QFontMetricsF(police).horizontalAdvance(texte_);
    if (naturelle > place && place > 0) {
        police.setPointSizeF(std::max(1.0, QFontInfo(police).pointSizeF() * place / naturelle));
    }
    const QFontMetricsF mesure(police);
    // Centred, with the blanks of the text kept (two blanks part the words
    // of the edition titles).
    const double largeur = mesure.horizontalAdvance(texte_);
    const QPointF origine((width() - largeur) / 2,
                          (height() - mesure.height()) / 2 + mesure.ascent());
    QPainterPath trace;
    trace.addText(origine, police, texte_);
    if (!decalage_.isNull()) {
        p.fillPath(trace.translated(decalage_), ombre_);
    }
    if (epaisseurContour_ > 0) {
        p.strokePath(trace,
                     QPen(contour_, epaisseurContour_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.fillPath(trace, couleur_);
}
