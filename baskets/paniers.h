#pragma once

// The basket store (module Reportage): the three baskets of each catalogue,
// tables of card references ("ref", the card's stock$Refunique) named
// catalogue + "_paniers" + 1 to 3 in the basket database Base_Paniers, and
// the named archives of a basket, tables "panier$_" + name with the fields
// NomCata (the catalogue's name, in every row) and ref. A basket holds a
// reference at most once and keeps its rows in the order they came.
//
// Unless said otherwise an engine error ends an operation and goes to the
// caller; the writers of several rows write all of them or none.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace platform::db {
class Database;
}

// The basket addressed by the basket menu and the basket buttons, 1 to 3.
extern int Panier_Courant;

// The basket table of basket n (1 to 3) of a catalogue.
QString Table_Panier(const QString& catalogue, int n);

// Adds a card to a basket that lacks it.
void Ajouter_Fiche_Panier(qint64 ref, const QString& table);
// Add the cards of the current catalogue that meet a search condition (the
// text that goes after "where"), every card, or the marked cards, in the
// catalogue's order, each one the basket lacks once. A card's protection
// level does not matter.
void Ajouter_Recherche_Panier(const QString& table, const QString& condition);
void Ajouter_Toutes_Panier(const QString& table);
void Ajouter_Marquees_Panier(const QString& table);
// Adds the references of the source basket that the target lacks, in the
// source's order; the source is unchanged.
void Fusionner_Paniers(const QString& source, const QString& cible);
// Adds the references of an archive that the basket lacks, whichever
// catalogue the archive names, making the basket table when it is missing.
// Each step that fails is skipped.
void Fusionner_Archive(const QString& archive, const QString& table, const QString& catalogue);
// Makes the archive table (which must not exist) and copies the basket into
// it, every row naming the catalogue.
void Creer_Archive(const QString& table, const QString& archive, const QString& catalogue);

// The condition that takes the cards of basket n (1 to 3) of a catalogue
// from its card table, to be written straight after "where": a text that
// begins with a blank, "" for an empty basket. Its length does not grow with
// the basket: the basket's references are copied into a temporary table of
// the catalogue database at each call, which the condition names (one per
// basket number). Sets already open keep their cards when it is filled again.
QString Critere_Panier(const QString& catalogue, int n);

// True when the basket table has no row (reads at most one).
bool Panier_Vide(const QString& table);
// The archives whose first row names the catalogue (letter case counting),
// without their prefix "panier$_", in the basket database's order (only the
// first with `une_seule`); empty archives belong to none, and an archive that
// cannot be read is passed over. True when there is one.
std::vector<QString> Archives_Catalogue(const QString& catalogue, bool une_seule = false);
bool Archive_Existe(const QString& catalogue);

// Removes a card reference from a basket table of Base_Paniers; a reference
// the basket lacks changes nothing.
void Enlever_Fiche_Panier(const QString& table, qint64 ref);
// Empties a basket.
void Vider_Panier(const QString& table);

// After a catalogue was renamed from `ancien` to `nouveau`: each basket table
// "<ancien>_paniers<n>" (the name before "_paniers" equal to `ancien`, letter
// case counting) becomes "<nouveau>_paniers<n>". Works in Base_Paniers while
// a session holds it, otherwise in "paniers.mdb" opened exclusively; without
// that file there is no basket to rename. The renames are one transaction:
// a failure renames nothing and goes to the caller. Archives keep their rows.
void Renommer_Paniers(const QString& nouveau, const QString& ancien);

// After a catalogue was deleted: its three basket tables and the archives
// whose first row names it (letter case counting) go. Each step that fails
// is skipped; when the first basket table cannot be read nothing is deleted.
void Supprimer_Paniers(const QString& catalogue);

// Gives every basket table of an open basket database an index on ref, so
// that looking a card up in a basket reads no other row. Tables that cannot
// take one are skipped.
void Indexer_Paniers(platform::db::Database& base);
