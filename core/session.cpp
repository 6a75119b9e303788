/*
 * Defines the single instance of every session variable and the one routine that returns them all
 * to their start-up values. The variables are plain globals that other code reads and writes
 * directly, with no locking or change notice here. A variable added to the list also needs a line
 * in Reinitialiser_Session, or its value leaks from one test into the next. One function pointer
 * lets a resource opened beside the database be closed at the right moment of that reset.
 */
#include "core/session.h"

platform::db::Database Base_Courante;
bool Base_Ouverte = false;
platform::db::Database Base_Paniers;

bool Catalogue_Ouvert = false;
QString Catalogue_Choisi;
QString Catalogue_Courant;
QString Dossier_Stockage;
bool Extra_Present = false;
QString Champ_Nom_Courant;
QString Tri_Courant;
QString Aide_Remplissage;
Entete_Modele Modele_Liste;
Entete_Modele Modele_Mixte;
Entete_Modele Modele_Predefini;

int Mode_Selection = 0;
QString Critere_Recherche;
int Nb_Fiches = 0;
int Nb_Marquees = 0;
int Nb_Recherchees = 0;
std::array<int, 4> Nb_Panier = {};
int Nb_Selection = 0;
int Fiche_Courante = 0;
int Fiche_Cible = 0;
platform::db::Recordset Rs_Selection;
platform::db::Recordset Rs_Predefinie;
platform::db::Recordset Rs_Mosaique;
QString Requete_Selection;

std::array<bool, 5> Vue_Chargee = {};
int Etat_Base = 0;
int Etat_Catalogue = 0;
int Etat_Document = 0;
int Index_Image_Cible = 0;
int Total_Fiches = 0;

std::vector<Definition_Champ> Champs_Structure;

QString Nom_Structure;
QString Description_Structure;
int Champ_Edite = 0;
bool Structure_Validee = false;
bool Ajout_Seul = false;
bool Champs_Inchanges = false;
bool Dossier_Impose = false;
QString Dossier_Choisi;

namespace {
// There is one slot: a second registration replaces the first, and null means nothing to close.
// The reset calls the function but keeps it registered, so it runs again at each later reset and
// must cope with having nothing open.
void (*fermeture_session)() = nullptr;
}

void Enregistrer_Fermeture_Session(void (*fermer)()) { fermeture_session = fermer; }

void Reinitialiser_Session() {
    // Record sets before the databases they read.
    Rs_Selection = {};
    Rs_Predefinie = {};
    Rs_Mosaique = {};
    Base_Paniers = {};
    if (fermeture_session) fermeture_session();
    Base_Courante = {};
    Base_Ouverte = false;

    Catalogue_Ouvert = false;
    Catalogue_Choisi.clear();
    Catalogue_Courant.clear();
    Dossier_Stockage.clear();
    Extra_Present = false;
    Champ_Nom_Courant.clear();
    Tri_Courant.clear();
    Aide_Remplissage.clear();
    Modele_Liste = {};
    Modele_Mixte = {};
    Modele_Predefini = {};

    Mode_Selection = 0;
    Critere_Recherche.clear();
    Nb_Fiches = 0;
    Nb_Marquees = 0;
    Nb_Recherchees = 0;
    Nb_Panier = {};
    Nb_Selection = 0;
    Fiche_Courante = 0;
    Fiche_Cible = 0;
    Requete_Selection.clear();

    Vue_Chargee = {};
    Etat_Base = 0;
    Etat_Catalogue = 0;
    Etat_Document = 0;
    Index_Image_Cible = 0;
    Total_Fiches = 0;

    Champs_Structure.clear();

    Nom_Structure.clear();
    Description_Structure.clear();
    Champ_Edite = 0;
    Structure_Validee = false;
    Ajout_Seul = false;
    Champs_Inchanges = false;
    Dossier_Impose = false;
    Dossier_Choisi.clear();
}
