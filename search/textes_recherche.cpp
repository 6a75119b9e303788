/*
 * Puts the texts of the user's language on the labels and buttons of the three search dialogs,
 * each text being looked up by a group name and a number. Several entries serve more than one
 * dialog, so changing one of them changes each dialog that uses it.
 */
#include "search/textes_recherche.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/langue.h"
#include "core/session.h"
#include "search/recherche_cibles.h"
#include "search/recherche_multi.h"
#include "search/tri.h"

namespace {

QString cible(int n) { return Texte_Langue(QStringLiteral("RECHCIBL"), n); }
QString multi(int n) { return Texte_Langue(QStringLiteral("RECHMULT"), n); }
QString commun(int n) { return Texte_Langue(QStringLiteral("COMMUN"), n); }
// The underscore keeps this function from clashing with the class tri, which is used below.
QString tri_(int n) { return Texte_Langue(QStringLiteral("TRI"), n); }

}  // namespace

void Textes_RechercheMulti(RechercheMultiCriteres& f) {
    f.Label1->setText(cible(1));
    f.FieldNameLabel->setText(cible(2));
    f.OperatorLabel->setText(cible(3));
    f.ValueLabel->setText(cible(4));
    f.Bouton_ET->setText(multi(2));
    f.Bouton_OU->setText(multi(3));
    f.Bouton_Corriger->setText(multi(4));
    f.Bouton_Effacer->setText(cible(8));
    f.CriteriaLabel->setText(multi(5));
    f.Bouton_Annuler->setText(commun(9));
}

void Textes_RechercheCibles(RechercheCiblesSucessives& f) {
    f.Label3->setText(cible(1));
    f.FieldNameLabel->setText(cible(2));
    f.labeloperator->setText(cible(3));
    f.ValueLabel->setText(cible(4));
    f.Bouton_Valider->setText(cible(6));
    f.Bouton_Retour->setText(cible(7));
    f.Bouton_Effacer->setText(cible(8));
    f.Bouton_Annuler->setText(commun(9));
}

void Textes_Tri(tri& f) {
    f.setWindowTitle(QStringLiteral("ORVANTEL - ") + tri_(1));
    // The labels must exist by now, so the dialog creates them before it loads. Labels 2 to 6
    // carry the level numbers and need no translation.
    f.Label[7]->setText(tri_(2));
    f.Label[8]->setText(tri_(3));
    f.Label[0]->setText(tri_(4));
    f.Label[1]->setText(tri_(5));
    f.effacer->setText(cible(8));
    f.CheckFSDP->setText(tri_(9));
    f.Bouton_Annuler->setText(commun(9));
    // The catalogue name is filled in once, at load, and does not follow a later change of
    // Catalogue_Courant.
    f.text->setText(Texte_Langue_Param(QStringLiteral("TRI"), 6, Catalogue_Courant));
}
