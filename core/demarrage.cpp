/*
 * Holds the start-up globals and the replaceable random draw behind the occasional maintenance.
 */
#include "core/demarrage.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <cmath>

#include "core/plan_paniers.h"

QString Repertoire_Win;
QString Repertoire_Sys;
QString Dossier_Echange;
QString Libelle_Oui;
QString Libelle_Non;
bool Fermeture_En_Cours = false;

namespace {

double tirage_horloge() {
    QRandomGenerator generateur(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    return generateur.generateDouble();
}

// Never null, since Remplacer_Tirage puts the clock draw back for nullptr; Tirer can therefore
// call it unchecked.
Tirage_Aleatoire tirage_courant = &tirage_horloge;

}  // namespace

void Reinitialiser_Demarrage() {
    Repertoire_Win.clear();
    Repertoire_Sys.clear();
    Dossier_Echange.clear();
    Libelle_Oui.clear();
    Libelle_Non.clear();
    Fermeture_En_Cours = false;
    Paniers_Premier_Plan_Permis = false;
}

void Remplacer_Tirage(Tirage_Aleatoire tirage) {
    tirage_courant = tirage ? tirage : &tirage_horloge;
}

double Tirer() { return tirage_courant(); }

// With 20, r must lie strictly between 0.225 and 0.275: the halves 4.5 and 5.5 round to 4 and 6.
bool Tirage_Maintenance(double r, int facteur) { return std::nearbyint(r * facteur) == 5.0; }
