#pragma once

// The print run and the page services every print layout uses. Coordinates
// on the printer are twips from the top-left corner of the printable area.

#include <QString>
#include <vector>

#include "cards/elements.h"
#include "core/entete_modele.h"
#include "platform/db/recordset.h"

// ---- Engine state, overwritten by each run ----
extern int Largeur_Page;              // printable width, twips
extern int Hauteur_Page;              // printable height, twips
extern int Largeur_Page_Pixels;       // printable width, printer pixels
extern int Hauteur_Page_Pixels;       // printable height, printer pixels
extern int Largeur_Cellule;           // card cell (list: band) width, twips
extern int Hauteur_Cellule;           // card cell (list: table area) height, twips
extern int Hauteur_Ligne_Impression;  // height of "M" in the model's font, twips
extern Entete_Modele Entete_Impression;
extern std::vector<Element_Modele> Elements_Impression;
extern platform::db::Recordset Rs_Impression;
extern int Nb_Fiches_Impression;
extern int Numero_Page;

// The set chosen by a print dialog: 0 all cards, 1 marked, 2 last search,
// 3 the current card, 4 to 6 the basket Panier_Courant.
inline constexpr int Ensemble_Courante = 3;

// Prints the set with model `modele` of the list models (liste not 0) or the
// card models, one job per copy (Nombre_Copies), every copy numbered from
// `premiere_page`. A deleted card re-reads the view; a printer or file that
// refuses the job shows the error box; any other failure (an empty set) stops
// the run quietly.
void Lancer_Impression(int liste, int modele, int ensemble, int premiere_page);

// The query of a set code; the last-search set leaves out the cards of
// protection level 3, as the search itself does.
QString Requete_Impression(int ensemble);

// Measures the printer page into Largeur_Page, Hauteur_Page and their pixel
// counterparts; false when the printer cannot be asked.
bool Mesurer_Page();

// Sets the printer font from the header, Hauteur_Ligne_Impression and the
// cell size of its grid; false (and 0, 0) when the page cannot be measured.
bool Calculer_Grille_Page(const Entete_Modele& entete, int& largeur, int& hauteur);

// True when an item of Elements_Impression is visible; else the error box.
bool Verifier_Champs_Imprimables();

// The display text of the current value of field `champ` of a record set:
// Null "", Boolean the yes or no word (its plain text with `brut` not 0),
// Currency in the number format, trimmed.
QString Texte_Valeur_Champ(const platform::db::Recordset& rs, int champ, int brut);

// What a print shows of a value of a card of protection `niveau`: at level 3
// one "#" per character of its text, nothing for fewer than two characters
// or for a Boolean; else the text as it is.
QString Texte_Protege(const platform::db::Recordset& rs, int champ, const QString& texte,
                      int niveau);
// The protection level of the current card of a print.
int Niveau_Protection(const platform::db::Recordset& rs);

// The header and footer of the current sheet, centred, with `page` as the
// page text.
void Imprimer_Entete_Pied(const QString& page);

// The text word-wrapped in the box, one line per height of "M".
void Imprimer_Texte_Cadre(const QString& texte, int gauche, int haut, int largeur, int hauteur);

// A rectangle of four relative lines from (x, y), in the current line width.
void Imprimer_Rectangle(int x, int y, int largeur, int hauteur);

// Ends a sheet: a job of its own with Separer_Pages, else a new page.
void Fin_Feuille();

// Lets the window repaint during a long print; no user input runs (during
// Lancer_Impression it is dropped, the program taking no command).
void Laisser_Respirer();

// Every item of the engine state back to its start (for tests).
void Reinitialiser_Moteur_Impression();
