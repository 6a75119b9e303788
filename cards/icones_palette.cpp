/*
 * Supplies palette button icons by key. Icone_Palette first looks the key up in a table of
 * pictures shared with the image window and asks Icone_Outil for those; for other keys it draws
 * with vector strokes on a transparent square. A key known to neither gives an empty, transparent
 * icon rather than an error.
 */
#include "cards/icones_palette.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "core/palette_icones.h"
#include "imagewindow/icones_imageur.h"

namespace {

using namespace palette_icones;

// The horizontal stroke is common to both signs; plus adds the vertical one.
void signe(QPainter& p, const QPointF& centre, bool plus, const QColor& couleur) {
    p.setPen(QPen(couleur, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - QPointF(3.5, 0), centre + QPointF(3.5, 0));
    if (plus) p.drawLine(centre - QPointF(0, 3.5), centre + QPointF(0, 3.5));
}

void dessiner(QPainter& p, const QString& cle) {
    if (cle == QLatin1String("show") || cle == QLatin1String("hide")) {
        // A chevron: open the palette to the right, fold it to the left.
        const bool ouvrir = cle == QLatin1String("show");
        p.setPen(QPen(kEncre, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // a is the x of both ends and b that of the tip: 8 and 16 point right for "show", 16 and 8
        // point left for "hide".
        const double a = ouvrir ? 8 : 16;
        const double b = ouvrir ? 16 : 8;
        p.drawPolyline(QPolygonF({QPointF(a, 5), QPointF(b, 12), QPointF(a, 19)}));
    } else if (cle == QLatin1String("ajouter") || cle == QLatin1String("remplacer")) {
        photo(p, QRectF(3, 5, 14, 12));
        if (cle == QLatin1String("ajouter")) {
            signe(p, QPointF(18, 18), true, kVert.darker(120));
        } else {
            p.setPen(QPen(kBleu, 2, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arcs in sixteenths of a degree: from 30 degrees over 300, leaving a gap of
            // 60 on the right.
            p.drawArc(QRectF(13, 13, 8, 8), 30 * 16, 300 * 16);
        }
    } else if (cle == QLatin1String("mosaimage")) {
        // The remainder gives the column and the quotient the row; i = 3 lands at 13, 13.
        for (int i = 0; i < 4; ++i) photo(p, QRectF(3 + (i % 2) * 10, 3 + (i / 2) * 10, 8, 8));
    } else if (cle == QLatin1String("musique")) {
        p.setPen(QPen(kEncre, 1.6));
        p.setBrush(kEncre);
        p.drawEllipse(QRectF(5, 15, 5, 4));
        p.drawEllipse(QRectF(14, 13, 5, 4));
        p.drawLine(QPointF(10, 17), QPointF(10, 5));
        p.drawLine(QPointF(19, 15), QPointF(19, 3));
        p.drawLine(QPointF(10, 5), QPointF(19, 3));
    } else if (cle == QLatin1String("verrou")) {
        p.setPen(QPen(kEncre, 2));
        p.setBrush(Qt::NoBrush);
        // The upper half of the ellipse ends at height 9; two short lines carry it down to the
        // body at 11.
        p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
        p.drawLine(QPointF(7, 9), QPointF(7, 11));
        p.drawLine(QPointF(17, 9), QPointF(17, 11));
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kOr);
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 1.5, 1.5);
    }
}

}  // namespace

QIcon Icone_Palette(const QString& cle) {
    static const struct {
        const char* cle;
        const char* imageur;
    } communs[] = {{"zoom+", "z+"},
                   {"zoom-", "z-"},
                   {"rotation", "rotation90"},
                   {"effacer", "effacer"},
                   {"copier", "copier"},
                   {"copierref", "copierref"},
                   {"premier", "premier"},
                   {"previous", "previous"},
                   {"suivant", "suivant"},
                   {"dernier", "dernier"},
                   {"informations", "information"},
                   {"cdrom", "cdphoto"}};
    for (const auto& c : communs) {
        if (cle == QLatin1String(c.cle)) return Icone_Outil(QString::fromLatin1(c.imageur));
    }
    QPixmap image(kTaille, kTaille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    dessiner(p, cle);
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(image);
}
