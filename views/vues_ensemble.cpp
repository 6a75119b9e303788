/*
 * Builds the grid form and loads it, choosing its source before the set is opened and the title
 * redone; Changer_Source only keeps the query text.
 */
#include "views/vues_ensemble.h"

#include "core/barres.h"
#include "views/selection.h"

VGrille::VGrille() : Forme_Vue_Base(3, false) {
    setObjectName(QStringLiteral("VGrille"));
    DBGrid1 = new QWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
}

void VGrille::Form_Load() {
    Source_Grille();
    Ouvrir_Selection();
    Titre_Fenetre();
}

void VGrille::ReinitGrille() {}

void VGrille::Changer_Source(const QString& requete) { Source = requete; }

void Appliquer_Largeurs(QWidget* grille) { Q_UNUSED(grille); }
