/*
 * Paints a 64-pixel icon on demand for a document that has no picture of its own. The public
 * function picks a band colour and a short mark from a fixed table, and the drawing helper paints
 * them over the same sheet of paper each time.
 */
#include "documents/icones_documents.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <array>

namespace {

constexpr int Cote = 64;

// A sheet with a folded corner, a colour band and a mark: enough to tell the
// kinds apart at a glance.
QImage Dessiner_Icone(QColor bande, const QString& marque) {
    QImage image(Cote, Cote, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygon feuille(
        {QPoint(12, 4), QPoint(42, 4), QPoint(52, 14), QPoint(52, 60), QPoint(12, 60)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(feuille);
    p.drawPolyline(QPolygon({QPoint(42, 4), QPoint(42, 14), QPoint(52, 14)}));
    // One pixel inside the sheet's outline: x runs from 13 to 51 between the edges at 12 and 52.
    p.fillRect(QRect(13, 18, 39, 10), bande);
    QFont police = p.font();
    police.setPixelSize(20);
    police.setBold(true);
    p.setFont(police);
    p.setPen(bande.darker(150));
    p.drawText(QRect(12, 30, 40, 28), Qt::AlignCenter, marque);
    return image;
}

}  // namespace

platform::imaging::Picture Icone_Document(int icone) {
    struct Modele {
        QColor bande;
        const char* marque;
    };
    // The position in the table is the icon index, so the order must not change. The marks are
    // UTF-8 bytes, hence fromUtf8 below.
    static const std::array<Modele, 6> modeles{{
        {QColor(128, 128, 128), "X"},
        {QColor(40, 80, 200), "W"},
        {QColor(30, 140, 60), "XL"},
        {QColor(200, 120, 0), "\xe2\x99\xaa"},
        {QColor(160, 30, 30), "\xe2\x96\xb6"},
        {QColor(90, 90, 90), "T"},
    }};
    const size_t i = (icone >= 0 && icone < 6) ? static_cast<size_t>(icone) : 0;
    return platform::imaging::Picture::fromImage(
        Dessiner_Icone(modeles[i].bande, QString::fromUtf8(modeles[i].marque)));
}
