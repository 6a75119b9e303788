#pragma once

// Opening a catalogue: the session made the named catalogue's, its properties
// read from its registry row, its set state, its models and its first view.

#include <QString>

// Makes the named catalogue the session's catalogue: its storage folder, the
// upgrade of its card table and basket tables, the basket database, the set
// state, its properties and counts, then its view (none for a catalogue
// without cards: text BASE 4, the list kind, only the bars). Each step that
// fails is skipped and the next one runs. Catalogue_Ouvert is the caller's.
void Ouvrir_Session_Catalogue(const QString& nom);

// The set back to all cards with no search and no position, the marked cards
// counted, and the three stored models of the catalogue read.
void Initialiser_Selection();

// Champ_Nom_Courant, Tri_Courant and Aide_Remplissage from the registry row
// of Catalogue_Courant (empty when the row cannot be read), then the fill
// aids rebuilt from Aide_Remplissage.
void Lire_Proprietes_Catalogue();
