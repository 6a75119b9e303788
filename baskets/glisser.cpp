/*
 * Starts the Qt drags of cards and paints the pictures they show. Commencer_Glisser hands its
 * arguments to the current starter, which is glisser_qt unless Remplacer_Demarreur_Glisser has put
 * another in place. glisser_qt packs the source name as MIME data and runs the drag.
 */
#include "baskets/glisser.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

std::vector<int> Refs_Glisser;
int Compte_Glisser = 0;

QPixmap IconeDragOver() {
    // A card with a plus sign: it goes into the basket under the pointer.
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 14, 18);
    p.setBrush(QColor(0x20, 0x90, 0x30));
    p.setPen(Qt::NoPen);
    p.drawRect(14, 18, 14, 4);
    p.drawRect(19, 13, 4, 14);
    p.end();
    return image;
}

QPixmap MultiDragOver() {
    // Several cards: a stack of cards rather than the bare outline.
    QPixmap pile(24, 24);
    pile.fill(Qt::transparent);
    QPainter peintre(&pile);
    // Painted from the back: k = 2 puts a card at (8, 0), k = 1 at (4, 4) and k = 0 at (0, 8), so
    // the front card covers the others.
    for (int k = 2; k >= 0; --k) {
        peintre.setPen(Qt::black);
        peintre.setBrush(Qt::white);
        peintre.drawRect(k * 4, 8 - k * 4, 14, 14);
    }
    peintre.end();
    return pile;
}

namespace {

void glisser_qt(QWidget* source, const QString& nom_source, bool plusieurs) {
    auto* drag = new QDrag(source);
    auto* donnees = new QMimeData;
    donnees->setData(Type_Glisser_Fiches, nom_source.toUtf8());
    drag->setMimeData(donnees);
    drag->setDragCursor(IconeDragOver(), Qt::CopyAction);
    if (plusieurs) drag->setPixmap(MultiDragOver());
    // Returns once the drag has ended. Qt then deletes the QDrag, which owns the MIME data, so
    // neither is deleted here.
    drag->exec(Qt::CopyAction);
}

Demarreur_Glisser demarreur = glisser_qt;

}  // namespace

void Commencer_Glisser(QWidget* source, const QString& nom_source, bool plusieurs) {
    demarreur(source, nom_source, plusieurs);
}

Demarreur_Glisser Remplacer_Demarreur_Glisser(Demarreur_Glisser nouveau) {
    Demarreur_Glisser ancien = demarreur;
    // An empty function brings glisser_qt back, so demarreur stays callable.
    demarreur = nouveau ? std::move(nouveau) : Demarreur_Glisser(glisser_qt);
    return ancien;
}
