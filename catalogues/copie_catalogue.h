#pragma once

// A new catalogue with the structure of the open one: its fields, its layout
// and print texts and, on request, a copy of a set of its cards with their
// stored documents and thumbnails.

#include <QString>
#include <QtGlobal>
#include <vector>

// Which cards of the open catalogue are copied.
enum class Ensemble_Copie { Toutes, Marquees, Recherchees };

struct Resultat_Copie {
    bool Fait = false;  // created, and every card of the set copied
    // The open catalogue's cards (stock$Refunique) copied with every file:
    // only these may be deleted when the copy is a move.
    std::vector<qint64> Deplacables;
    // Document and thumbnail files that could not be copied; the new card
    // names the original file instead.
    int Fichiers_Manques = 0;
};

// Creates catalogue `nom` from the open catalogue Catalogue_Courant, whose
// registry row `source` gives the texts copied (Tri, print styles,
// protection and administrator are not). The storage folder comes from
// Dossier_Choisi and Dossier_Impose. With `copier_fiches`, the set is copied
// card by card, numbered from 1, each card getting a new unique number and
// copies of its stored files in the new folder; Total_Fiches grows by the
// cards really copied, after the limit of all catalogues (Limite_Fiches) was
// checked for the whole set. Failures show their box; what was created until
// then stays.
Resultat_Copie Creer_Catalogue_Copie(const QString& source, const QString& nom,
                                     Ensemble_Copie ensemble, bool copier_fiches,
                                     const QString& description);
