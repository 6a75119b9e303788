#pragma once

#include <QString>
#include <functional>

#include "core/entete_modele.h"

class QComboBox;

namespace platform::db {
class Recordset;
}

// The model texts of a catalogue: screen, list and print layouts kept in memo
// columns of its row of the registry table. A column holds nothing, an old
// text (the body of model 0 alone) or "VERSION3" followed by one section per
// model written:
//   "<<M" n ";" then tagged header values, each ended by ";", then "><" body ">>"

inline const QString Table_Registre = QStringLiteral("20vetrask");
inline const QString Colonne_Fiche_Mixte = QStringLiteral("DefinitionFicheMixte");
inline const QString Colonne_Fiche_Predefinie = QStringLiteral("DefinitionFichePredefinie");
inline const QString Colonne_Liste = QStringLiteral("DefinitionListe");
inline const QString Colonne_Impression_Fiche = QStringLiteral("ImpressionFiche");
inline const QString Colonne_Impression_Liste = QStringLiteral("ImpressionListe");

// The registry column of a model: a list model (liste not 0) is the list view
// for variant 0, else a print list; a card model is the mixed card for
// variant 0, the plain model-based card for 1, else a print card.
QString Colonne_Modele(int liste, int variante);

// The header of a model that its text says nothing about.
Entete_Modele Entete_Defaut(const QString& colonne, int numero, bool impression);

// Fills the header of model `modele` from its column, defaults where the text
// says nothing; for a print card model also loads its print styles into
// Styles_Modele. Reports no error: a missing column gives the defaults and an
// empty Colonne.
void Lire_Modele(int liste, int variante, int modele, Entete_Modele& entete);

// Stores the header and its body as the section of model Numero in column
// Colonne of the current catalogue's row, replacing that section in place or
// appending it; the other sections are kept whole. Stores only with the right
// to change cards; refreshes Modele_Mixte, Modele_Predefini or Modele_Liste
// in every case. Reports no error.
void Ecrire_Modele(const Entete_Modele& entete);

// Stores the model as Ecrire_Modele does, then runs `aussi` (further writes
// of the catalogue's row) in the same transaction: all is stored or nothing.
// Raises the engine's errors, nothing being stored then, and the in-memory
// copies changing only once the text is stored. Without the right to change
// cards it stores nothing and returns false.
bool Ecrire_Modele_Complet(const Entete_Modele& entete, const std::function<void()>& aussi);

// The stored section of a header.
QString Section_Modele(const Entete_Modele& entete);

// A column's text with the section of model `numero` put in: replaced in
// place, or appended; an empty or old text becomes "VERSION3" + the section.
// A section without its closing ">>" leaves the text as it is.
QString Fusionner_Section(const QString& texte, int numero, const QString& section);

// Fills the list box with the names of the ten print card models (liste 0) or
// print list models (otherwise), keeping the selected position.
void Lister_Modeles(int liste, QComboBox* boite);

// Makes a user text safe as a header value: "<<", "><" and ">>" get a blank
// between their two characters and ";" becomes ",".
void Proteger_Separateurs(QString& texte);

// Appends the whole content of a memo field of the current record to texte.
void Lire_Memo(const platform::db::Recordset& rs, const QString& champ, QString& texte);

// The whole text of a registry column for the current catalogue; "" when the
// column is Null or the catalogue has no row. Raises the engine's errors.
QString Lire_Texte_Registre(const QString& colonne);

// Stores the text in that column of the current catalogue's registry row, in
// place of what it held. Raises the engine's errors (no current record when
// the catalogue has no row); nothing is stored then.
void Ecrire_Texte_Registre(const QString& colonne, const QString& texte);
