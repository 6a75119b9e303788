#pragma once

// What the thumbnail of a card shows, on the thumbnail pages and on the
// mixed card's strip alike: the card's thumbnail file, the icon of its
// document type, or one of the placeholder pictures beside the program
// ("verrou" a protected card, "pasimage" a card without document,
// "lostimagette" a file that cannot be read).

#include <QString>
#include <future>

#include "views/cache_imagettes.h"

namespace platform::db {
class Recordset;
}
namespace platform::imaging {
class PictureBox;
}

// The fields of a card that its thumbnail depends on.
struct Carte_Imagette {
    QString ref;            // stock$Refunique in decimal
    bool protegee = false;  // level 2 or 3, or no level at all
    QString imagette;       // stock$imagette
    QString source;
    QString cible;
    QString label;
    bool lue = false;  // false until read
};

// The card the record set stands on.
Carte_Imagette Lire_Carte_Imagette(const platform::db::Recordset& rs);

// Starts decoding the card's thumbnail file fitted to the picture control;
// an empty future when the card shows none (protected, no file).
std::shared_future<Imagette_Decodee> Demander_Imagette(const Carte_Imagette& carte,
                                                       const platform::imaging::PictureBox* image);

// Loads a placeholder picture beside the program into the control, scaled to
// it; a placeholder that cannot be read leaves the control empty with its
// error count set.
void Charger_Attente(platform::imaging::PictureBox* image, const char* nom);

enum class Imagette_Montree { Verrou, Fichier, Perdue, Icone, Pas_Image };

// Shows in the control what the card's thumbnail shows (the first rule that
// matches: protected, thumbnail file, type icon, no document, a document
// whose thumbnail is lost) and says which; `decodee` is what
// Demander_Imagette gave for the card. The control ends visible; its tag is
// the caller's.
Imagette_Montree Montrer_Imagette(platform::imaging::PictureBox* image, const Carte_Imagette& carte,
                                  const std::shared_future<Imagette_Decodee>& decodee);
