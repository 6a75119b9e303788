#pragma once

// The user fields of a catalogue while it is created or restructured
// (Champs_Structure, core/session.h), the six field types a user may choose,
// and the small checks of names and storage folders that creation and import
// share.

#include <QString>

#include "platform/db/database.h"

// The field types offered to the user, by their type codes.
inline constexpr int Type_Booleen = 1;
inline constexpr int Type_Monetaire = 5;
inline constexpr int Type_Reel = 7;
inline constexpr int Type_Date = 8;
inline constexpr int Type_Texte = 10;
inline constexpr int Type_Memo = 12;

// Catalogue names end up in the registry column NomCatalogue, Text 30: no
// longer name may make a card table that would then have no registry row.
inline constexpr int Longueur_Max_Catalogue = 30;

// The type text of a code (texts COMMUN 17 to 22), "" for any other code.
QString Libelle_Type(int type);

// The code whose type text is exactly that text (letter case counts), 0 when
// none; the Text type is tried first.
int Type_Depuis_Libelle(const QString& libelle);

// Replaces Champs_Structure by the user fields of a card table, in its field
// order: every field whose name does not begin with "stock$" (letter case
// counts), with Source its ordinal among all the table's fields. Errors go to
// the caller.
void Lire_Structure(platform::db::Database& base, const QString& table);

// The label of the first Text entry of Champs_Structure, "" when none.
QString Champ_Nom_Fichier();

// True when no Text entry other than the one at Champ_Edite remains.
bool Dernier_Champ_Texte();

// True when no table of Base_Courante (system tables included) bears that
// name, letter case ignored; false for an empty name.
bool Nom_Table_Libre(const QString& nom);

// True for a name that would be taken for one of the database's own tables
// (the registry, "Admin$", value lists, the engine's and its layer's tables)
// or would clash with basket tables, whether or not such a table exists yet.
// Letter case ignored, as the database ignores it.
bool Nom_Catalogue_Reserve(const QString& nom);

// True for a field label that would be taken for a system field.
bool Intitule_Reserve(const QString& intitule);

// The text cut to its first 30 characters.
QString Tronquer_Nom(const QString& texte);

// True when the folder exists; a relative path lies below the program folder.
bool Dossier_Existe(const QString& chemin);

// Creates every missing folder of a path. A relative path is taken below the
// program folder, where the catalogue session looks for it; a network path
// ("//" or "\\") is left alone. A failure shows its own box and stops there.
void Creer_Chemin(const QString& chemin);

// True when a folder typed by the user may become a storage folder: not a
// leading part of the Windows or system folder, not a root, shorter than 256
// characters, and either missing, without files, or confirmed by the user.
bool Verifier_Stockage(const QString& dossier);

// The name of the table through which a catalogue that keeps its name is
// rebuilt. The name rules refuse it, so it can never be a user's catalogue.
extern const QString Table_Reconstruction;
