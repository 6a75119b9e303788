#pragma once

#include <QStringList>

// The layout of the catalogue database and of the basket database, and the
// operations that create it or bring an older file up to it.
//
// Catalogue database: the registry table "20vetrask" (one row per catalogue),
// one card table per catalogue named as the catalogue, one value-list table
// "liste$<list>" per list and the one-row table "Admin$". Basket database
// "paniers.mdb" beside the program: three tables "<catalogue>_paniers1..3" of
// card references ("ref", Long) per catalogue.

#include <QString>
#include <vector>

#include "platform/db/database.h"

struct Definition_Champ;

// Builds the registry table "20vetrask" with its fifteen base columns in a
// database that has none. A failure shows the error box and ends there.
void Creer_Table_Registre(platform::db::Database& base);

// The field of the card table that a user field of Champs_Structure becomes:
// its label, type and (for Text) size; no empty text, no default value.
platform::db::FieldDef Champ_Utilisateur(const Definition_Champ& champ);

// stock$Refunique, the auto-numbered key by which baskets name a card.
platform::db::FieldDef Champ_Refunique();

// Builds in Base_Courante the card table `nom` from the first
// Nb_Champs_Structure() entries of Champs_Structure, followed by the system
// fields stock$Source to stock$MotdePasse1 (stock$Refunique comes at the
// first opening of the catalogue). Failures go to the caller; the table is
// appended in one step, so a failure leaves the database unchanged.
void Creer_Table_Fiches(const QString& nom);
// The same with the user fields given.
void Creer_Table_Fiches(const QString& nom, const std::vector<platform::db::FieldDef>& utilisateur);

// Brings the registry table of Base_Courante up to the current layout, adds
// "Admin$" when it is missing. Asks once (text BASE 20 / 21) before adding the
// older group of columns. Each change stands alone: one that fails is skipped
// and leaves its table as it was. Shows no error.
void Mettre_A_Jour_Registre();

// Brings the card table Catalogue_Courant of Base_Courante up to the current
// layout (asking once, text BASE 20 / 22, before adding stock$Label,
// stock$Musique and stock$Extra), numbers its cards, and makes sure that
// "paniers.mdb" and the catalogue's three basket tables exist. Leaves
// Base_Paniers closed. Shows no error.
void Mettre_A_Jour_Champs_Systeme();

// True when a table of the catalogue database is a catalogue's card table:
// not a system object (attribute bits 0x80000002), not "20vetrask", not a
// value list ("liste$" prefix), not "Admin$". Names compare exactly.
bool Est_Table_Catalogue(const QString& nom, long attributs);
// The catalogues' card tables of a database, in the order of its tables.
QStringList Tables_Catalogues(const platform::db::Database& base);

// Path of the basket database, "paniers.mdb" in the program folder.
QString Chemin_Paniers();

// Creates a missing basket table of a catalogue, for n = 1 to 3, in an open
// basket database: catalogue + "_paniers" + n with one Long field "ref".
// Failures of single tables are skipped.
void Creer_Tables_Paniers(platform::db::Database& paniers, const QString& catalogue);
