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

FicheMosaique::FicheMosaique() : Forme_Vue_Base(4, true) {
    setObjectName(QStringLiteral("FicheMosaique"));
}

void FicheMosaique::Form_Load() {
    Ouvrir_Selection();
    Titre_Fenetre();
}

void Appliquer_Largeurs(QWidget* grille) { Q_UNUSED(grille); }

void Positionner_Mosaique() {}

void Remplir_Mosaique() {}
