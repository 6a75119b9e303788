/*
 * Magnifies what lies under the mouse in a picture box. The lens is a child of the box's viewport
 * and watches it through an event filter: each move leads to Suivre, which cuts a square out of
 * the screen image, draws it enlarged and centres the lens on the pointer. Leaving the picture or
 * the viewport hides it.
 */
#include "imagewindow/loupe.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/imaging/picturebox.h"

namespace pi = platform::imaging;

Loupe::Loupe(pi::PictureBox* boite) : QLabel(boite->viewport()), boite_(boite) {
    setObjectName(QStringLiteral("Loupe"));
    setFixedSize(kCote, kCote);
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    // The lens lies right under the pointer; if it took mouse events, the viewport would stop
    // receiving the moves that drive it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    suivi_avant_ = boite->viewport()->hasMouseTracking();
    boite->viewport()->setMouseTracking(true);
    boite->viewport()->installEventFilter(this);
    hide();
}

Loupe::~Loupe() {
    if (boite_) {
        boite_->viewport()->removeEventFilter(this);
        boite_->viewport()->setMouseTracking(suivi_avant_);
    }
}

void Loupe::Suivre(QPoint point) {
    if (!boite_ || !boite_->pictureRect().contains(point) || boite_->screenImage().isNull()) {
        hide();
        return;
    }
    const QImage& image = boite_->screenImage();
    // The picture's pixels under the lens: the lens's side over the
    // enlargement, around the pointer, at the zoom the box shows.
    const QRect rect = boite_->pictureRect();
    // Picture pixels per viewport pixel. A picture 2000 wide shown 1000 wide gives 2, so demi is
    // 160 / 2 / 3 * 2 = 53.3 and about 107 picture pixels fill the 160 of the lens.
    const double echelle = static_cast<double>(image.width()) / std::max(1, rect.width());
    const QPoint centre = boite_->toPicture(point);
    const double demi = kCote / 2.0 / kGrossissement * echelle;
    const QRectF source(centre.x() - demi, centre.y() - demi, 2 * demi, 2 * demi);
    QPixmap vue(kCote, kCote);
    vue.fill(boite_->backgroundColor());
    {
        QPainter p(&vue);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRectF(0, 0, kCote, kCote), image, source);
    }
    setPixmap(vue);
    QPoint coin = point - QPoint(kCote / 2, kCote / 2);
    move(coin);
    show();
    raise();
}

bool Loupe::eventFilter(QObject* objet, QEvent* evenement) {
    if (boite_ && objet == boite_->viewport()) {
        if (evenement->type() == QEvent::MouseMove) {
            Suivre(static_cast<QMouseEvent*>(evenement)->position().toPoint());
        } else if (evenement->type() == QEvent::Leave) {
            hide();
        }
    }
    // False lets the box handle its own mouse events as well.
    return false;
}
