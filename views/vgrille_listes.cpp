// The grid's value lists and calendar: the drop-down button of the columns
// whose filling aid is a value list, the list under the cell and its picks,
// and the calendar button of Date cells.

#include <QKeyEvent>
#include <QSignalBlocker>

#include "core/settings.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/calendrier.h"
#include "search/listes_valeurs.h"
#include "views/erreur_vue.h"
#include "views/vgrille.h"

namespace forms = platform::forms;
namespace db = platform::db;

bool VGrille::Ecriture_Permise() const {
    return Saisie_Autorisee && Modification_Autorisee && Droits_Poste.Modification_Fiches;
}

bool VGrille::Ecrire_Cellule(const QString& texte) {
    const int ligne = Ligne_Courante();
    const int colonne = Colonne_Courante();
    if (ligne < 0 || colonne < 0 || !Ecriture_Permise()) return false;
    return Data1->Ecrire_Texte(ligne, colonne, texte);
}

void VGrille::DBGrid1_ButtonClick() {
    try {
        Ignorer_Clic = true;
        if (Listelien->isVisible()) {
            Listelien->setVisible(false);
        } else {
            Afficher_Liste_Liee();
        }
    } catch (const std::exception& e) {
        Listelien->setVisible(false);
        Signaler_Erreur(e);
    }
    // The list opens without a pick: no later click is the button's.
    Ignorer_Clic = false;
}

bool VGrille::Afficher_Liste_Liee() {
    const int colonne = Colonne_Courante();
    const int ligne = Ligne_Courante();
    const int aide = Aide_Colonne(colonne);
    if ((aide != 4 && aide != 5) || ligne < 0) return false;
    // Under the cell, or above it when the grid ends first.
    const QModelIndex cellule = Data1->index(ligne, colonne);
    const QRect r = DBGrid1->visualRect(cellule).translated(DBGrid1->viewport()->pos());
    const QPoint coin = DBGrid1->mapTo(this, r.topLeft());
    const int hauteur = Listelien->height();
    int haut = coin.y() + r.height();
    if (DBGrid1->y() + DBGrid1->height() < haut + hauteur) haut = coin.y() - hauteur;
    Listelien->setGeometry(coin.x(), haut, DBGrid1->columnWidth(colonne) + 1, hauteur);
    {
        // Filling the list and selecting the cell's entry is no pick: that
        // selection is the one the button's Ignorer_Clic was set for.
        const QSignalBlocker silence(Listelien);
        Charger_Liste(Listelien, Table_Aides[static_cast<size_t>(colonne)].Texte_Aide, 0);
        int indice = -1;
        if (Listelien->count() > 0) {
            Selectionner_Valeur_Liste(Listelien, Data1->Texte(ligne, colonne), indice);
            if (indice < 0) Listelien->setCurrentRow(0);
            Ignorer_Clic = false;
        }
    }
    Listelien->setVisible(true);
    Listelien->raise();
    Autoriser_Saisie(aide == 4);
    Listelien->setFocus();
    return true;
}

void VGrille::Listelien_Click() {
    if (Ignorer_Clic) {
        Ignorer_Clic = false;
        return;
    }
    const QListWidgetItem* entree = Listelien->currentItem();
    const int ligne = Ligne_Courante();
    const int colonne = Colonne_Courante();
    if (entree == nullptr || ligne < 0 || colonne < 0) return;
    Autoriser_Saisie(false);
    const QString choix = entree->text();
    if (Data1->Type_Colonne(colonne) == static_cast<int>(db::FieldType::Memo)) {
        // Several values collected in a row, joined by a comma; the list
        // stays open for the next.
        const QString cellule = Data1->Texte(ligne, colonne);
        if (cellule.isEmpty()) {
            Ecrire_Cellule(choix);
            return;
        }
        Ecrire_Cellule(cellule + QStringLiteral(", ") + choix);
    } else {
        Ecrire_Cellule(choix);
        Listelien->setVisible(false);
    }
    Autoriser_Saisie(true);
}

bool VGrille::Listelien_KeyDown(QKeyEvent* touche) {
    Ignorer_Clic = true;
    switch (touche->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Ignorer_Clic = false;
            Listelien_Click();
            return true;
        case Qt::Key_Escape:
            Listelien->setVisible(false);
            Autoriser_Saisie(true);
            DBGrid1->setFocus();
            return true;
        default:
            // Letters do not search the list: only the arrows move in it.
            return !touche->text().isEmpty() && touche->text().at(0).isPrint();
    }
}

void VGrille::Listelien_Selection() {
    // A click on the entry already selected changes no row: it is a pick too.
    if (Listelien->currentRow() == ligne_appui_liste_) Listelien_Click();
}

void VGrille::Cal_Click() {
    if (Remplacer_Ouvert) return;
    Date_Choisie.clear();
    {
        Calendrier calendrier(this);
        forms::showModal(&calendrier);
    }
    if (Date_Choisie.isEmpty()) return;
    Ecrire_Cellule(Date_Choisie);
}
