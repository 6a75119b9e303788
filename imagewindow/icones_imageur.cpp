/*
 * Turns a tool's key into a QIcon for the image window. A few keys are first passed on to the main
 * bar's own icons; the rest are painted on a transparent square pixmap by one chain of key tests
 * that combines small shape helpers. The shapes are layered, so whatever is drawn later covers
 * what lies under it. Pens, brushes and fonts set by a helper stay on the painter afterwards, so
 * code that follows one must set what it needs. Changes of transform or clip are undone with save
 * and restore.
 */
#include "imagewindow/icones_imageur.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "core/icones_barre.h"
#include "core/palette_icones.h"

namespace {

using namespace palette_icones;

void disquette(QPainter& p, bool crayon) {
    p.setPen(QPen(kEncre, 1.2));
    p.setBrush(kBleu);
    p.drawRoundedRect(QRectF(4, 4, 16, 16), 1.5, 1.5);
    p.setBrush(kPapier);
    p.drawRect(QRectF(7, 4, 10, 6));
    p.setBrush(kEncre.lighter(200));
    p.drawRect(QRectF(7, 13, 10, 7));
    // Drawn last so that the red stroke lies over the disk instead of under it.
    if (crayon) {
        p.setPen(QPen(kRouge, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 21), QPointF(21, 13));
    }
}

// Angles are in degrees, counterclockwise from three o'clock. With droite the arc runs from 200 by
// -250 to -50, ending at the lower right; otherwise it runs from -20 by 250 to 230, the mirror
// image ending at the lower left.
void fleche_courbe(QPainter& p, bool droite) {
    QPainterPath arc;
    const QRectF cercle(5, 5, 14, 14);
    // Without this move, arcTo would first join the path's origin to the start of the arc with a
    // straight line.
    arc.arcMoveTo(cercle, droite ? 200 : -20);
    arc.arcTo(cercle, droite ? 200 : -20, droite ? -250 : 250);
    p.setPen(QPen(kBleu, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The path's current position is now the end of the arc, so the head follows any change to the
    // angles or the circle.
    const QPointF bout = arc.currentPosition();
    p.setPen(Qt::NoPen);
    p.setBrush(kBleu);
    const double s = droite ? -1 : 1;
    p.drawPolygon(QPolygonF({bout + QPointF(-3.5, -2.5 * s), bout + QPointF(3.5, -2.5 * s),
                             bout + QPointF(0, 2.5 * s)}));
}

// Only the left-right picture is described; the vertical one is the same drawing turned a quarter
// about the middle of the icon. The restore at the end also brings back the caller's pen and
// brush.
void miroir(QPainter& p, bool vertical) {
    p.save();
    if (vertical) {
        p.translate(kTaille / 2.0, kTaille / 2.0);
        p.rotate(90);
        p.translate(-kTaille / 2.0, -kTaille / 2.0);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBleu);
    p.drawPolygon(QPolygonF({QPointF(10, 5), QPointF(10, 19), QPointF(3, 19)}));
    p.setBrush(kBleu.lighter(160));
    p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(14, 19), QPointF(21, 19)}));
    p.setPen(QPen(kEncre, 1, Qt::DashLine));
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.restore();
}

// An empty sign leaves the lens bare, "+" draws both bars, and any other text gives the horizontal
// bar alone, which is how "-" is made.
void loupe(QPainter& p, const QString& signe) {
    p.setPen(QPen(kEncre, 1.6));
    p.setBrush(kPapier);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(kEncre, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(kBleu, 2));
    if (!signe.isEmpty()) {
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (signe == QLatin1String("+")) p.drawLine(QPointF(10, 7), QPointF(10, 13));
    }
}

void cadre_pointille(QPainter& p) {
    p.setPen(QPen(kRouge, 1.2, Qt::DashLine));
    // No fill, so a picture drawn earlier stays visible inside the frame.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 7.5, 11, 9));
}

// Centres the text in the whole icon, not in the shape drawn before it. The size is in pixels, so
// the text keeps its proportion to the drawing whatever the screen's resolution.
void texte(QPainter& p, const QString& t, const QColor& c, int taille = 9) {
    QFont police = p.font();
    police.setPixelSize(taille);
    police.setBold(true);
    p.setFont(police);
    p.setPen(c);
    p.drawText(QRectF(0, 0, kTaille, kTaille), Qt::AlignCenter, t);
}

void feuille(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kEncre, 1.2));
    p.setBrush(kPapier);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// Keys are compared exactly, case included. An unknown key paints nothing and raises no error.
void dessiner(QPainter& p, const QString& cle) {
    if (cle == QLatin1String("enregistrer_sous")) {
        disquette(p, true);
    } else if (cle == QLatin1String("sauverenable")) {
        disquette(p, false);
    } else if (cle == QLatin1String("rotation90")) {
        fleche_courbe(p, true);
    } else if (cle == QLatin1String("rotationmoins90")) {
        fleche_courbe(p, false);
    } else if (cle == QLatin1String("flipvert")) {
        miroir(p, true);
    } else if (cle == QLatin1String("fliphori")) {
        miroir(p, false);
    } else if (cle == QLatin1String("z+")) {
        loupe(p, QStringLiteral("+"));
    } else if (cle == QLatin1String("z-")) {
        loupe(p, QStringLiteral("-"));
    } else if (cle == QLatin1String("reglage")) {
        p.setPen(QPen(kEncre, 1.4));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6 + i * 6, 4), QPointF(6 + i * 6, 20));
        p.setBrush(kOr);
        const double y[] = {8, 15, 11};
        // Each knob is 5 wide and starts 2.5 left of its line: the first spans 3.5 to 8.5 around x
        // = 6.
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(3.5 + i * 6, y[i], 5, 3));
    } else if (cle == QLatin1String("normal")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kPapier);
        QPainterPath main;
        main.addRoundedRect(QRectF(6, 9, 12, 12), 3, 3);
        for (int i = 0; i < 4; ++i)
            main.addRoundedRect(QRectF(6 + i * 3, 3 + (i % 2), 3, 9), 1.5, 1.5);
        // The fingers reach down to 12 or 13 while the palm starts at 9. Merging the outlines
        // removes the inner lines, and the holes that the path's default odd-even fill would leave
        // where they overlap.
        p.drawPath(main.simplified());
    } else if (cle == QLatin1String("zoomseq")) {
        loupe(p, QStringLiteral("+"));
        texte(p, QStringLiteral("…"), kRouge, 10);
    } else if (cle == QLatin1String("zoomselect_nr")) {
        cadre_pointille(p);
        p.save();
        // The offset comes before the scale, so it is not reduced itself. The lens centre goes
        // from 10 to 6 + 0.6 × 10 = 12, the middle of the dashed frame; pen widths shrink too.
        p.translate(6, 6);
        p.scale(0.6, 0.6);
        loupe(p, QStringLiteral("+"));
        p.restore();
    } else if (cle == QLatin1String("loupe")) {
        loupe(p, QString());
        p.save();
        // Keeps the picture's square corners inside the round lens; the restore lifts the clip.
        p.setClipRegion(QRegion(QRect(4, 4, 13, 13), QRegion::Ellipse));
        photo(p, QRectF(4, 4, 12, 12));
        p.restore();
    } else if (cle == QLatin1String("pleinecran")) {
        feuille(p, QRectF(3, 4, 18, 16));
        p.setPen(QPen(kBleu, 1.8));
        for (const auto& [a, b] : {std::pair{QPointF(6, 7), QPointF(10, 11)},
                                   std::pair{QPointF(18, 17), QPointF(14, 13)}}) {
            p.drawLine(a, b);
        }
        // Open polylines, so each arrowhead stays two strokes and is not filled. The second is the
        // first turned half a turn about (12, 12).
        p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 7), QPointF(9, 7)}));
        p.drawPolyline(QPolygonF({QPointF(18, 14), QPointF(18, 17), QPointF(15, 17)}));
    } else if (cle == QLatin1String("echelle1:1")) {
        feuille(p, QRectF(3, 5, 18, 14));
        texte(p, QStringLiteral("1:1"), kBleu);
    } else if (cle == QLatin1String("ecran")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kEncre.lighter(250));
        p.drawRect(QRectF(3, 4, 18, 13));
        photo(p, QRectF(5, 6, 14, 9));
        p.setBrush(kEncre);
        p.drawRect(QRectF(9, 18, 6, 2));
    } else if (cle == QLatin1String("copyclpselect")) {
        photo(p, QRectF(3, 3, 14, 12));
        cadre_pointille(p);
        // Comes last to cover the lower right corner of the dashed frame.
        feuille(p, QRectF(13, 13, 8, 9));
    } else if (cle == QLatin1String("copierref")) {
        feuille(p, QRectF(4, 3, 12, 15));
        p.setPen(QPen(kEncre.lighter(170), 1.2));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6.5, 7 + i * 3), QPointF(13.5, 7 + i * 3));
        feuille(p, QRectF(11, 10, 10, 11));
        texte(p, QStringLiteral("@"), kBleu, 8);
    } else if (cle == QLatin1String("copier")) {
        photo(p, QRectF(3, 3, 12, 10));
        photo(p, QRectF(9, 10, 12, 10));
    } else if (cle == QLatin1String("coller")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kOr.darker(130));
        p.drawRoundedRect(QRectF(4, 4, 14, 17), 1.5, 1.5);
        p.setBrush(kEncre.lighter(200));
        p.drawRect(QRectF(8, 2.5, 6, 3));
        photo(p, QRectF(10, 11, 11, 9));
    } else if (cle == QLatin1String("effacer")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kOr.darker(130));
        p.drawRoundedRect(QRectF(4, 4, 14, 17), 1.5, 1.5);
        p.setPen(QPen(kRouge, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(20, 20));
        p.drawLine(QPointF(20, 12), QPointF(12, 20));
    } else if (cle == QLatin1String("information")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBleu);
        p.drawEllipse(QRectF(3, 3, 18, 18));
        texte(p, QStringLiteral("i"), Qt::white, 13);
    } else if (cle == QLatin1String("cdphoto")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kEncre.lighter(260));
        // The discs share one centre and go from largest to smallest; in another order the large
        // one would hide the others.
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setBrush(kOr);
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        p.setBrush(kPapier);
        p.drawEllipse(QPointF(12, 12), 1.5, 1.5);
    } else if (cle == QLatin1String("lt")) {
        photo(p, QRectF(3, 5, 18, 14));
    }
}

}  // namespace

QIcon Icone_Outil(const QString& cle) {
    // Left, the key used here; right, the name Icone_Bouton is asked for, so "previous" shows the
    // main bar's "precedente".
    static const struct {
        const char* cle;
        const char* barre_principale;
    } communs[] = {{"imprimer", "imprimer"},
                   {"premier", "debut"},
                   {"previous", "precedente"},
                   {"suivant", "suivante"},
                   {"dernier", "fin"}};
    for (const auto& c : communs) {
        if (cle == QLatin1String(c.cle))
            return Icone_Bouton(QString::fromLatin1(c.barre_principale));
    }
    QPixmap image(kTaille, kTaille);
    // A new pixmap's content is undefined until filled. This also makes an unknown key give a
    // blank icon.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    dessiner(p, cle);
    // The painter lets go of the pixmap before the icon takes it, so the icon receives a finished
    // picture.
    p.end();
    return QIcon(image);
}
