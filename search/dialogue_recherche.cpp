/*
 * Lets the search code treat a list box and a combo box alike, and passes the events of a value
 * box to its dialog. The list functions try QListWidget, then QComboBox, and do nothing or return
 * an empty result for null or another widget. Evenements_Valeur watches the typed text and the
 * popup list: keys typed in the text go to `touche`, double-clicks in either to `double_clic`.
 */
#include "search/dialogue_recherche.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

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
        // An editable box may show typed text while its index is -1; that text is not an entry of
        // the list, so "" is returned.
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

Evenements_Valeur::Evenements_Valeur(QComboBox* valeur,
                                     std::function<bool(int, const QString&)> touche,
                                     std::function<void()> double_clic)
    : QObject(valeur),
      valeur_(valeur),
      touche_(std::move(touche)),
      double_clic_(std::move(double_clic)) {
    // The box must be editable, since lineEdit() is null otherwise. The list is watched through
    // its viewport, which is where an item view receives its mouse events.
    valeur->lineEdit()->installEventFilter(this);
    valeur->view()->viewport()->installEventFilter(this);
}

bool Evenements_Valeur::eventFilter(QObject* objet, QEvent* evenement) {
    // Only these events: others come during the box's own destruction.
    if (evenement->type() != QEvent::KeyPress && evenement->type() != QEvent::MouseButtonDblClick) {
        return false;
    }
    const bool saisie = objet == valeur_->lineEdit();
    if (evenement->type() == QEvent::KeyPress && saisie) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // True from the handler stops the key here, so the line edit does not see it.
        return touche_(touche->key(), touche->text());
    }
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        if (!saisie) {
            const auto* souris = static_cast<QMouseEvent*>(evenement);
            // Below the last entry there is none under the pointer: the value stays as it was, but
            // the list still closes and double_clic_ still runs.
            const QModelIndex entree = valeur_->view()->indexAt(souris->position().toPoint());
            if (entree.isValid()) {
                valeur_->setCurrentIndex(entree.row());
            }
            valeur_->hidePopup();
        }
        double_clic_();
        // A double-click in the list ends here, while one in the typed text goes on to the line
        // edit.
        return !saisie;
    }
    return false;
}

// Null operators count as 0 entries, so a dialog without them is left unchanged.
void Choisir_Operateur_Motif(QWidget* operateurs, const QString& texte) {
    if ((texte == QLatin1String("?") || texte == QLatin1String("*")) &&
        Nombre_Liste(operateurs) == 3) {
        Choisir_Liste(operateurs, 2);
    }
}
