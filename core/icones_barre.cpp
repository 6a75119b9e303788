/*
 * Draws the toolbar icons in code, from a text key to a finished QIcon. Icone_Bouton splits the
 * pressed suffix off the key, prepares a transparent pixmap and lets dessiner pick the picture,
 * which is put together from small shared shapes such as cards, text lines and arrows. The
 * painter's pen and brush carry over from one shape to the next, so a shape that needs its own has
 * to set them before drawing. Later shapes cover earlier ones, which makes the order of the calls
 * part of the picture.
 */
#include "core/icones_barre.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "core/palette_icones.h"

namespace {

using namespace palette_icones;

void carte(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kEncre, 1.2));
    p.setBrush(kPapier);
    p.drawRoundedRect(r, 1.5, 1.5);
}

// Lines start 4 below the top of `r` and follow 3 apart: a top of 3 and four lines give y = 7, 10,
// 13 and 16. The bottom of `r` is not checked, so the caller chooses a count that fits.
void lignes(QPainter& p, const QRectF& r, int nombre) {
    p.setPen(QPen(kEncre.lighter(170), 1.2));
    for (int i = 0; i < nombre; ++i) {
        const double y = r.top() + 4 + i * 3;
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
    }
}

// A small landscape: a green peak, its tip 2 below the top, on a blue ground. It leaves the
// painter without a pen, so an outline drawn afterwards needs a new one.
void vignette(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBleu.lighter(150));
    p.drawRect(r);
    p.setBrush(kVert);
    p.drawPolygon(QPolygonF({QPointF(r.left(), r.bottom()), QPointF(r.center().x(), r.top() + 2),
                             QPointF(r.right(), r.bottom())}));
}

// Fills x to x + largeur in both directions, only the tip changes side: x = 5 and width 7 put the
// tip at 12 when pointing right, at 5 when pointing left. Pen and brush are the caller's.
void triangle(QPainter& p, double x, double largeur, bool versDroite) {
    const double pointe = versDroite ? x + largeur : x;
    const double base = versDroite ? x : x + largeur;
    p.drawPolygon(QPolygonF({QPointF(base, 6), QPointF(pointe, 12), QPointF(base, 18)}));
}

void fleches(QPainter& p, int nombre, bool versDroite, bool butee) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBleu);
    const double largeur = 7;
    // The stop bar counts for 3, its width of 2 and a gap of 1, so that arrows and bar are centred
    // together: two arrows with a bar take 17.
    const double total = nombre * largeur + (butee ? 3 : 0);
    double x = (kTaille - total) / 2;
    if (butee && !versDroite) {
        p.drawRect(QRectF(x, 6, 2, 12));
        x += 3;
    }
    for (int i = 0; i < nombre; ++i) {
        triangle(p, x, largeur, versDroite);
        x += largeur;
    }
    if (butee && versDroite) {
        // The loop has left x at the right edge of the last arrow; the added 1 is the gap,
        // mirroring the bar on the left.
        p.drawRect(QRectF(x + 1, 6, 2, 12));
    }
}

void panier(QPainter& p, int numero) {
    p.setPen(QPen(kEncre, 1.2));
    p.setBrush(kOr);
    p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(21, 10), QPointF(18, 20), QPointF(6, 20)}));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is a half turn. The ellipse is
    // centred at y = 10, which makes both ends of the handle meet the basket's rim.
    p.drawArc(QRectF(7, 3, 10, 14), 0, 180 * 16);
    QFont f;
    // A size in pixels keeps the digit within the basket whatever the screen resolution.
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kEncre);
    p.drawText(QRectF(3, 10, 18, 10), Qt::AlignCenter, QString::number(numero));
}

void loupe(QPainter& p, const QPointF& centre, double rayon) {
    p.setPen(QPen(kEncre, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Drawn before the lens, which covers the inner end. The offset 0.7 on both axes is about one
    // radius along the diagonal, so the handle starts at the rim: centre 10 and radius 6 give 14.2
    // to 20.8.
    p.drawLine(centre + QPointF(rayon * 0.7, rayon * 0.7),
               centre + QPointF(rayon * 1.8, rayon * 1.8));
    p.setPen(QPen(kEncre, 1.6));
    p.setBrush(QColor(0xD8, 0xEC, 0xFF));
    p.drawEllipse(centre, rayon, rayon);
}

// Compares the key with the known names in turn; an unknown key draws nothing and leaves the icon
// as it was. The key must come without the pressed suffix.
void dessiner(QPainter& p, const QString& cle) {
    if (cle == QLatin1String("fiche")) {
        carte(p, QRectF(3, 3, 14, 18));
        lignes(p, QRectF(3, 3, 14, 18), 4);
        // The plus sign is centred at (18, 17.5) and overlaps the card's lower right corner, so it
        // follows the card.
        p.setPen(QPen(kVert, 3));
        p.drawLine(QPointF(18, 13), QPointF(18, 22));
        p.drawLine(QPointF(13.5, 17.5), QPointF(22.5, 17.5));
    } else if (cle == QLatin1String("imprimer")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kPapier);
        p.drawRect(QRectF(7, 3, 10, 7));
        // The body hides the lower end of the sheet going in, and the sheet coming out is then
        // drawn over the body.
        p.setBrush(QColor(0x9A, 0xA4, 0xB4));
        p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
        p.setBrush(kPapier);
        p.drawRect(QRectF(7, 14, 10, 7));
        p.setBrush(kVert);
        p.drawEllipse(QPointF(18, 12), 1, 1);
    } else if (cle == QLatin1String("mixte")) {
        carte(p, QRectF(2, 3, 20, 18));
        vignette(p, QRectF(4, 5, 8, 7));
        lignes(p, QRectF(12, 3, 10, 10), 2);
        for (int i = 0; i < 3; ++i) {
            // Steps of 6 with a width of 4.5 put the strip at x = 4, 10 and 16, ending at 20.5
            // inside the card's edge at 22.
            vignette(p, QRectF(4 + i * 6, 15, 4.5, 4));
        }
    } else if (cle == QLatin1String("simple")) {
        carte(p, QRectF(5, 3, 14, 18));
        lignes(p, QRectF(5, 3, 14, 18), 5);
    } else if (cle == QLatin1String("double")) {
        carte(p, QRectF(1.5, 4, 10, 16));
        lignes(p, QRectF(1.5, 4, 10, 16), 4);
        carte(p, QRectF(12.5, 4, 10, 16));
        lignes(p, QRectF(12.5, 4, 10, 16), 4);
    } else if (cle == QLatin1String("predefinie")) {
        carte(p, QRectF(3, 3, 18, 18));
        vignette(p, QRectF(5, 5, 8, 8));
        p.setPen(QPen(kBleu, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(14.5, 5, 4.5, 3));
        p.drawRect(QRectF(14.5, 10, 4.5, 3));
        p.drawRect(QRectF(5, 15, 14, 4));
    } else if (cle == QLatin1String("liste")) {
        carte(p, QRectF(2, 4, 20, 16));
        p.setPen(QPen(kEncre.lighter(150), 1));
        // Rows at 8, 12 and 16; the bound leaves out 20, where the card already has its lower
        // edge.
        for (int y = 8; y < 20; y += 4) p.drawLine(QPointF(2, y), QPointF(22, y));
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        p.drawLine(QPointF(15, 4), QPointF(15, 20));
    } else if (cle == QLatin1String("imagettes")) {
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                // Cards 8 wide at a step of 10 leave a gap of 2, and each picture sits 1.5 inside
                // its card.
                carte(p, QRectF(3 + i * 10, 3 + j * 10, 8, 8));
                vignette(p, QRectF(4.5 + i * 10, 4.5 + j * 10, 5, 5));
            }
        }
    } else if (cle == QLatin1String("scenario")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(QColor(0x22, 0x2A, 0x36));
        p.drawRoundedRect(QRectF(2, 4, 20, 14), 2, 2);
        p.drawLine(QPointF(12, 18), QPointF(12, 21));
        p.drawLine(QPointF(8, 21), QPointF(16, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(kOr);
        p.drawPolygon(QPolygonF({QPointF(9.5, 7), QPointF(16, 11), QPointF(9.5, 15)}));
    } else if (cle == QLatin1String("chercher")) {
        loupe(p, QPointF(10, 10), 6);
    } else if (cle == QLatin1String("toutes")) {
        // From back to front, each card 2.5 further left and down; only the front one needs lines,
        // as it hides most of the others.
        carte(p, QRectF(8, 2, 13, 15));
        carte(p, QRectF(5.5, 4.5, 13, 15));
        carte(p, QRectF(3, 7, 13, 15));
        lignes(p, QRectF(3, 7, 13, 15), 3);
    } else if (cle == QLatin1String("marquees")) {
        carte(p, QRectF(3, 3, 16, 18));
        lignes(p, QRectF(3, 3, 16, 18), 2);
        p.setPen(QPen(kRouge, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(7, 14), QPointF(11, 18), QPointF(21, 7)}));
    } else if (cle == QLatin1String("selectionnees")) {
        carte(p, QRectF(3, 3, 14, 18));
        lignes(p, QRectF(3, 3, 14, 18), 4);
        loupe(p, QPointF(14, 13), 4);
    } else if (cle.startsWith(QLatin1String("panier"))) {
        // Matches by prefix and reads one character after it: "panier3" draws a 3, and a key
        // without a digit there draws 0.
        panier(p, cle.mid(6, 1).toInt());
    } else if (cle == QLatin1String("debut")) {
        fleches(p, 2, false, true);
    } else if (cle == QLatin1String("moins2")) {
        fleches(p, 2, false, false);
    } else if (cle == QLatin1String("precedente")) {
        fleches(p, 1, false, false);
    } else if (cle == QLatin1String("suivante")) {
        fleches(p, 1, true, false);
    } else if (cle == QLatin1String("plus2")) {
        fleches(p, 2, true, false);
    } else if (cle == QLatin1String("fin")) {
        fleches(p, 2, true, true);
    } else if (cle == QLatin1String("externe")) {
        vignette(p, QRectF(3, 5, 13, 13));
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(Qt::NoBrush);
        // The frame comes after the picture, which has no outline of its own, and has no brush so
        // as not to cover it.
        p.drawRect(QRectF(3, 5, 13, 13));
        p.setPen(QPen(kOr.darker(120), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, 3), QPointF(12, 14));
        p.setPen(QPen(kEncre, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 14), QPointF(10.5, 16));
    } else if (cle == QLatin1String("admin")) {
        // A key over a grid: the administration of every catalogue.
        p.setPen(QPen(kEncre, 1));
        p.setBrush(kPapier);
        p.drawRect(QRectF(2, 2, 14, 12));
        for (double y : {6.0, 10.0}) p.drawLine(QPointF(2, y), QPointF(16, y));
        for (double x : {7.0, 11.5}) p.drawLine(QPointF(x, 2), QPointF(x, 14));
        p.setPen(QPen(kOr.darker(130), 1.4));
        p.setBrush(kOr);
        // The key's ring; the shaft then starts at 14, inside the ring's right edge at 14.5, so
        // that the two join.
        p.drawEllipse(QPointF(11, 17), 3.5, 3.5);
        p.setPen(QPen(kOr.darker(130), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 17), QPointF(21.5, 17));
        p.drawLine(QPointF(19.5, 17), QPointF(19.5, 20.5));
    } else if (cle == QLatin1String("poubelle")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(QColor(0xB8, 0xC0, 0xCC));
        p.drawPolygon(
            QPolygonF({QPointF(6, 8), QPointF(18, 8), QPointF(16.5, 21), QPointF(7.5, 21)}));
        p.drawRect(QRectF(4, 5, 16, 3));
        p.drawRect(QRectF(9.5, 3, 5, 2));
        for (double x : {9.5, 12.0, 14.5}) p.drawLine(QPointF(x, 10.5), QPointF(x, 18.5));
    } else if (cle == QLatin1String("periload")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(kOr);
        p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(22, 8),
                                 QPointF(22, 20), QPointF(2, 20)}));
        // The lighter front flap goes over the back of the folder and leaves its tab and upper
        // edge visible.
        p.setBrush(kOr.lighter(130));
        p.drawPolygon(
            QPolygonF({QPointF(2, 20), QPointF(5, 11), QPointF(24, 11), QPointF(22, 20)}));
    } else if (cle == QLatin1String("peripaste")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(QColor(0xB5, 0x83, 0x4E));
        p.drawRoundedRect(QRectF(4, 4, 16, 18), 2, 2);
        p.setBrush(kPapier);
        p.drawRect(QRectF(7, 7, 10, 12));
        p.setBrush(QColor(0x9A, 0xA4, 0xB4));
        p.drawRoundedRect(QRectF(8.5, 2, 7, 4), 1.5, 1.5);
        // The rectangle starts 1 above the paper, which puts the lines at y = 10, 13 and 16, well
        // inside the sheet from 7 to 19.
        lignes(p, QRectF(7, 6, 10, 12), 3);
    } else if (cle == QLatin1String("periscan")) {
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(QColor(0x9A, 0xA4, 0xB4));
        p.drawRoundedRect(QRectF(2, 11, 20, 8), 2, 2);
        p.setBrush(QColor(0xD8, 0xEC, 0xFF));
        // The raised lid, hinged at the left; its lower edge lies on the top of the body at y =
        // 11.
        p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(19, 4), QPointF(21, 6), QPointF(7, 11)}));
        p.setPen(QPen(kVert, 1.6));
        p.drawLine(QPointF(5, 15), QPointF(19, 15));
    }
}

}  // namespace

QIcon Icone_Bouton(const QString& cle) {
    // "periloadon" is the pressed form of "periload". The bare key "on" is excluded because
    // nothing would remain of it. A new key that itself ends in "on" would be taken for a pressed
    // one.
    const bool enfonce = cle.endsWith(QLatin1String("on")) && cle != QLatin1String("on");
    const QString base = enfonce ? cle.chopped(2) : cle;
    QPixmap image(kTaille, kTaille);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (enfonce) {
        // The pressed look: the same picture sunk into a lit frame.
        p.setPen(QPen(kBleu.darker(130), 1));
        p.setBrush(QColor(0xC9, 0xDD, 0xF6));
        // The half-pixel inset centres the 1-wide outline on whole pixels and keeps it inside the
        // image.
        p.drawRoundedRect(QRectF(0.5, 0.5, kTaille - 1, kTaille - 1), 3, 3);
        // Moves only what follows, so the picture shifts down and right while the frame stays in
        // place.
        p.translate(0.5, 0.5);
    }
    dessiner(p, base);
    // The painter has to let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(image);
}
