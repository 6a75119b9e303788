#include "cards/vues_fiches.h"

#include "core/barres.h"
#include "core/session.h"
#include "search/recherche.h"
#include "views/selection.h"

fichetyp::fichetyp() : Forme_Vue_Base(1, true) { setObjectName(QStringLiteral("fichetyp")); }

void fichetyp::Form_Load() {
    Ouvrir_Selection_Type();
    Positionner_Fiche_Courante();
}

FichePredefinie::FichePredefinie() : Forme_Vue_Base(2, true) {
    setObjectName(QStringLiteral("FichePredefinie"));
}

void FichePredefinie::Form_Load() {
    Ouvrir_Selection_Predef();
    Positionner_Fiche_Courante();
}

void Ouvrir_Selection_Type() {
    Ouvrir_Ensemble(Rs_Selection, Requete_Ensemble(false));
    Titre_Fenetre();
}

void Ouvrir_Selection_Predef() { Ouvrir_Selection_Type(); }

void Afficher_Fiche_Type(int volet) {
    if (volet == 1) {
        Rs_Selection.moveNext();
    }
}

void Vider_Volet_Type() {}

void Debut_Page_Imagettes() { Rs_Predefinie = Rs_Selection.clone(); }

void Remplir_Bande_Imagettes() {}

void Afficher_Fiche_Predef(QWidget* forme) { Q_UNUSED(forme); }
