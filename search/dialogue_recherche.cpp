#include "search/dialogue_recherche.h"

#include <QComboBox>
#include <QListWidget>

void Vider_Liste(QWidget* liste) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        l->clear();
    } else if (auto* c = qobject_cast<QComboBox*>(liste)) {
        c->clear();
    }
}

void Ajouter_Liste(QWidget* liste, const QString& texte) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        l->addItem(texte);
    } else if (auto* c = qobject_cast<QComboBox*>(liste)) {
        c->addItem(texte);
    }
}

int Nombre_Liste(QWidget* liste) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        return l->count();
    }
    if (auto* c = qobject_cast<QComboBox*>(liste)) {
        return c->count();
    }
    return 0;
}

int Indice_Liste(QWidget* liste) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        return l->currentRow();
    }
    if (auto* c = qobject_cast<QComboBox*>(liste)) {
        return c->currentIndex();
    }
    return -1;
}

void Choisir_Liste(QWidget* liste, int indice) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        l->setCurrentRow(indice);
    } else if (auto* c = qobject_cast<QComboBox*>(liste)) {
        c->setCurrentIndex(indice);
    }
}

QString Texte_Liste(QWidget* liste) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        const QListWidgetItem* entree = l->currentItem();
        return entree ? entree->text() : QString();
    }
    if (auto* c = qobject_cast<QComboBox*>(liste)) {
        return c->currentIndex() >= 0 ? c->currentText() : QString();
    }
    return {};
}

QString Texte_Liste(QWidget* liste, int indice) {
    if (auto* l = qobject_cast<QListWidget*>(liste)) {
        const QListWidgetItem* entree = l->item(indice);
        return entree ? entree->text() : QString();
    }
    if (auto* c = qobject_cast<QComboBox*>(liste)) {
        return c->itemText(indice);
    }
    return {};
}
