#include "baskets/glisser.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

std::vector<int> Refs_Glisser;
int Compte_Glisser = 0;

namespace {

void glisser_qt(QWidget* source, const QString& nom_source, bool plusieurs) {
    auto* drag = new QDrag(source);
    auto* donnees = new QMimeData;
    donnees->setData(Type_Glisser_Fiches, nom_source.toUtf8());
    drag->setMimeData(donnees);
    if (plusieurs) {
        // Several cards: a stack of cards rather than the bare pointer.
        QPixmap pile(24, 24);
        pile.fill(Qt::transparent);
        QPainter peintre(&pile);
        for (int k = 2; k >= 0; --k) {
            peintre.setPen(Qt::black);
            peintre.setBrush(Qt::white);
            peintre.drawRect(k * 4, 8 - k * 4, 14, 14);
        }
        peintre.end();
        drag->setPixmap(pile);
    }
    drag->exec(Qt::CopyAction);
}

Demarreur_Glisser demarreur = glisser_qt;

}  // namespace

void Commencer_Glisser(QWidget* source, const QString& nom_source, bool plusieurs) {
    demarreur(source, nom_source, plusieurs);
}

Demarreur_Glisser Remplacer_Demarreur_Glisser(Demarreur_Glisser nouveau) {
    Demarreur_Glisser ancien = demarreur;
    demarreur = nouveau ? std::move(nouveau) : Demarreur_Glisser(glisser_qt);
    return ancien;
}
