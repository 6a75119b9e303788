#pragma once

// The state of the session: the open databases, the open catalogue and its
// current set, counts and positions, the loaded views, and the field
// definitions with which catalogues are created and restructured. One
// instance of each for the whole run; the operations that own them say when
// they change. The view settings (Type_Vue, Fiche_Double, Fiche_Mixte) and
// the database path (Chemin_Base) are settings: see core/settings.h.
// Flags are true/false here; the INI file alone holds them as -1/0.

#include <QString>
#include <array>
#include <vector>

#include "core/entete_modele.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

// ---- Databases ----
extern platform::db::Database Base_Courante;  // the catalogue database
extern bool Base_Ouverte;
extern platform::db::Database Base_Paniers;  // "paniers.mdb", exclusive, while a catalogue is open

// ---- Open catalogue ----
extern bool Catalogue_Ouvert;
extern QString Catalogue_Choisi;   // chosen in the open dialog; old name during a restructure
extern QString Catalogue_Courant;  // also its card table and its registry key
extern QString Dossier_Stockage;   // storage folder, ending with the separator
extern bool Extra_Present;         // the card table has stock$Extra
extern QString Champ_Nom_Courant;  // ChampsNomsFichier of the registry row
extern QString Tri_Courant;        // text after " order by "; "" = no order
extern QString Aide_Remplissage;   // AideRemplissage, trimmed
extern Entete_Modele Modele_Liste;
extern Entete_Modele Modele_Mixte;
extern Entete_Modele Modele_Predefini;

// ---- Current set ----
// 0 all cards, 1 marked, 2 last search, 3 to 5 baskets 1 to 3.
extern int Mode_Selection;
extern QString Critere_Recherche;  // condition of the last search; "" = none
extern int Nb_Fiches;
extern int Nb_Marquees;
extern int Nb_Recherchees;
extern std::array<int, 4> Nb_Panier;           // by basket number 1 to 3; [0] unused
extern int Nb_Selection;                       // records of the set the view shows
extern int Fiche_Courante;                     // position from 1 in the shown set; 0 = none
extern int Fiche_Cible;                        // position to show when a view opens; -1 = the first
extern platform::db::Recordset Rs_Selection;   // set of the two card forms
extern platform::db::Recordset Rs_Predefinie;  // clone for the thumbnail strip
extern platform::db::Recordset Rs_Mosaique;    // set of the mosaic and the slide show
extern QString Requete_Selection;              // last set query of a view

// ---- Views and states ----
extern std::array<bool, 5> Vue_Chargee;  // by view kind 1 to 4; [0] unused
extern int Etat_Base;                    // 2 open, else 0
extern int Etat_Catalogue;               // 0 none, 1 open without card, 2 open with cards
extern int Etat_Document;                // document-menu state of the shown document
extern int Index_Image_Cible;            // picture control the document commands act on
extern int Total_Fiches;                 // cards of all catalogues

// ---- Field definitions ----
struct Definition_Champ {
    QString Intitule;  // name in the card table, shown as the label
    int Type = 0;      // field type code
    int Taille = 0;    // characters of a Text field (at most 255)
    int Source = 0;    // ordinal in the table it was read from; -1 when added since
};

// In the order of the user fields of the card table, from 0.
extern std::vector<Definition_Champ> Champs_Structure;
inline int Nb_Champs_Structure() { return static_cast<int>(Champs_Structure.size()); }

// ---- Structure editing ----
extern QString Nom_Structure;
extern QString Description_Structure;  // at most 255 characters
extern int Champ_Edite;                // entry of the field dialog; -1 adds one
extern bool Structure_Validee;         // the editor or the field dialog ended with OK
extern bool Ajout_Seul;                // only fields added, name kept, nothing moved
extern bool Champs_Inchanges;          // no field modified or deleted
extern bool Dossier_Impose;            // Dossier_Choisi is the folder to register
extern QString Dossier_Choisi;

// Every item back to its value at start-up: record sets and databases closed,
// texts empty, flags false, counts 0. For tests; start-up begins from there.
void Reinitialiser_Session();

// What a run keeps open beside the database (the journal of files in flight)
// registers how to close it, which Reinitialiser_Session then does before it
// closes the database.
void Enregistrer_Fermeture_Session(void (*fermer)());
