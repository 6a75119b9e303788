#include "cards/vues_fiches.h"

#include "core/session.h"
#include "search/recherche.h"

FichePredefinie::FichePredefinie() : Forme_Vue_Base(2, true) {
    setObjectName(QStringLiteral("FichePredefinie"));
}

void FichePredefinie::Form_Load() {
    Ouvrir_Selection_Predef();
    Positionner_Fiche_Courante();
}

void Debut_Page_Imagettes() { Rs_Predefinie = Rs_Selection.clone(); }

void Remplir_Bande_Imagettes() {}

void Afficher_Fiche_Predef(QWidget* forme) { Q_UNUSED(forme); }
