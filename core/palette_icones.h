#pragma once

#include <QColor>
#include <QPainter>
#include <QPolygonF>

// The size, colours and common motifs of the program's toolbar pictures, so
// that the main toolbar, the image window's and the card palette look alike.
namespace palette_icones {

inline constexpr int kTaille = 24;
inline const QColor kEncre(0x30, 0x38, 0x48);
inline const QColor kPapier(0xFF, 0xFD, 0xF2);
inline const QColor kBleu(0x2A, 0x6F, 0xC9);
inline const QColor kVert(0x2E, 0x9D, 0x4B);
inline const QColor kRouge(0xC8, 0x3A, 0x32);
inline const QColor kOr(0xE3, 0xA5, 0x21);

// A small landscape: the picture the tools act on.
inline void photo(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kEncre, 1.2));
    p.setBrush(kBleu.lighter(160));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kVert);
    p.drawPolygon(QPolygonF({QPointF(r.left() + 1, r.bottom()),
                             QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.4),
                             QPointF(r.right() - 1, r.bottom())}));
    p.setBrush(kOr);
    p.drawEllipse(QPointF(r.right() - 3.5, r.top() + 3.5), 1.8, 1.8);
}

}  // namespace palette_icones
