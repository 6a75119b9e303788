// Draws the logo and the placeholder pictures that lie beside the program:
// "vemlogo" (splash and About box), "verrou" (protected card), "pasimage"
// (card without document) and "lostimagette" (document that cannot be
// opened). PNG files without extension, written into the folder given.
//   orvantel_images <folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor kEncre(0x30, 0x38, 0x48);
const QColor kRouge(0x8B, 0x10, 0x10);
const QColor kOr(0xE3, 0xA5, 0x21);
const QColor kCiel(0xBF, 0xD9, 0xF2);
const QColor kVert(0x4E, 0x8F, 0x3A);

// QImage's memory starts out undefined, so the ground is filled before any painting. Format_RGB32
// has no transparency: the saved picture keeps its coloured ground.
QImage toile(int largeur, int hauteur, const QColor& fond) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(fond);
    return image;
}

// A framed picture: sky, sun and hills, the common sign of a photograph.
void paysage(QPainter& p, const QRectF& r, bool couleurs) {
    // Save and restore confine the clip. The frame is drawn after the restore because its 2 pixel
    // pen lies half outside r and the clip would cut that half off. The painter is left with the
    // frame's pen and no brush, so callers set their own before drawing on.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, couleurs ? kCiel : QColor(0xDD, 0xDD, 0xDD));
    p.setPen(Qt::NoPen);
    p.setBrush(couleurs ? kOr : QColor(0xBB, 0xBB, 0xBB));
    // Positions are fractions of r, so the scene follows the size of the frame; both radii use the
    // width to keep the sun round. In the logo's 34 by 26 frame the radius is about 3 pixels.
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3),
                  r.width() * 0.09, r.width() * 0.09);
    QPainterPath collines;
    collines.moveTo(r.bottomLeft());
    collines.lineTo(r.left(), r.top() + r.height() * 0.7);
    collines.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.45,
                    r.left() + r.width() * 0.55, r.top() + r.height() * 0.68);
    collines.quadTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.52, r.right(),
                    r.top() + r.height() * 0.62);
    collines.lineTo(r.bottomRight());
    collines.closeSubpath();
    p.setBrush(couleurs ? kVert : QColor(0xA8, 0xA8, 0xA8));
    p.drawPath(collines);
    p.restore();
    p.setPen(QPen(kEncre, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

QImage logo() {
    QImage image = toile(64, 82, QColor(0xF4, 0xF1, 0xE8));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A stack of cards with a photograph on top, and the initial.
    for (int i = 2; i >= 0; --i) {
        // Goes from back to front: i = 2 is shifted by 6 pixels and uses darker(112), i = 0 comes
        // last at (8, 4) in the plain colour and overlaps the others.
        p.setPen(QPen(kEncre, 1.2));
        p.setBrush(QColor(0xFF, 0xFD, 0xF2).darker(100 + i * 6));
        p.drawRoundedRect(QRectF(8 + i * 3, 4 + i * 3, 44, 52), 3, 3);
    }
    paysage(p, QRectF(13, 9, 34, 26), true);
    p.setPen(QPen(kEncre.lighter(160), 1.5));
    for (int y = 41; y <= 50; y += 4) p.drawLine(QPointF(14, y), QPointF(46, y));
    QRadialGradient boule(QPointF(32, 68), 14);
    boule.setColorAt(0, kRouge.lighter(150));
    boule.setColorAt(1, kRouge);
    p.setPen(QPen(kOr, 1.5));
    p.setBrush(boule);
    p.drawEllipse(QPointF(32, 68), 12, 12);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(20, 56, 24, 24), Qt::AlignCenter, QStringLiteral("O"));
    return image;
}

QImage verrou() {
    QImage image = toile(96, 96, QColor(0xF2, 0xF2, 0xF2));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEncre, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so 180 * 16 is
    // the upper half. It ends at y = 14 + 22 = 36, where the two legs begin; they run to 44, and
    // the body, drawn later from 42, covers their ends.
    p.drawArc(QRectF(30, 14, 36, 44), 0, 180 * 16);
    p.drawLine(QPointF(30, 36), QPointF(30, 44));
    p.drawLine(QPointF(66, 36), QPointF(66, 44));
    QLinearGradient corps(QPointF(0, 44), QPointF(0, 84));
    corps.setColorAt(0, kOr.lighter(120));
    corps.setColorAt(1, kOr.darker(125));
    p.setPen(QPen(kEncre, 2));
    p.setBrush(corps);
    p.drawRoundedRect(QRectF(20, 42, 56, 42), 6, 6);
    p.setBrush(kEncre);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(48, 58), 6, 6);
    p.drawPolygon(QPolygonF({QPointF(45, 60), QPointF(51, 60), QPointF(53, 75), QPointF(43, 75)}));
    return image;
}

QImage pasimage() {
    QImage image = toile(96, 96, QColor(0xF2, 0xF2, 0xF2));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An empty frame, dashed: the card holds no document.
    p.setPen(QPen(QColor(0x90, 0x98, 0xA4), 3, Qt::DashLine));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 18, 68, 56));
    // A solid pen again, so the diagonals are not dashed. They join the frame's corners: 14 + 68 =
    // 82 and 18 + 56 = 74.
    p.setPen(QPen(QColor(0x90, 0x98, 0xA4), 2));
    p.drawLine(QPointF(14, 18), QPointF(82, 74));
    p.drawLine(QPointF(82, 18), QPointF(14, 74));
    return image;
}

QImage lostimagette() {
    QImage image = toile(96, 96, QColor(0xF2, 0xF2, 0xF2));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A faded photograph with a red question mark: the file is missing.
    paysage(p, QRectF(12, 16, 72, 56), false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x3A, 0x32));
    p.drawEllipse(QPointF(66, 64), 18, 18);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The 36 pixel square is the bounding box of the red disc, which centres the mark on it.
    p.drawText(QRectF(48, 46, 36, 36), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before the pictures are drawn, since drawing text needs the font system that
    // QGuiApplication sets up.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvantel_images <folder>\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, QImage> images[] = {{"vemlogo", logo()},
                                                     {"verrou", verrou()},
                                                     {"pasimage", pasimage()},
                                                     {"lostimagette", lostimagette()}};
    for (const auto& [nom, image] : images) {
        // The names have no suffix from which Qt could tell the format, hence the explicit PNG.
        // save does not create the folder; the first failure ends the run with 1 and leaves files
        // already written in place, whereas a wrong argument count gives 2.
        if (!image.save(dossier.filePath(QString::fromLatin1(nom)), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", nom);
            return 1;
        }
    }
    return 0;
}
