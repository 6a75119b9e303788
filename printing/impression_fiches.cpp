/*
 * Prints cards into a grid, filling each row from left to right and the rows from top to bottom.
 * Imprimer_Fiches walks Rs_Impression and the grid together: Debut_Page draws the page's fixed
 * parts when its first cell is due, Cellule_Fiche draws one card, and documents may follow in
 * cells of their own. The page and cell sizes, the model and the record set are shared globals
 * that must be ready before the call. Most drawing goes through Etape_Impression, one step at a
 * time.
 */
#include "printing/impression_fiches.h"

#include <cmath>

#include "cards/styles_impression.h"
#include "core/langue.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "platform/texteffects/style.h"
#include "printing/champs_fiche.h"
#include "printing/etape_impression.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"
#include "printing/zones_image.h"
#include "printing/zones_texte.h"

using platform::forms::printer;
using namespace platform::texteffects;

namespace {

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

// Counts back from the end of the model's elements, 1 being the last: with 10 elements, Element(1)
// is index 9. The smaller of the two counts keeps the index inside the table, and a model with too
// few elements gives null, which callers must test. `depuis_la_fin` must be at least 1.
const Element_Modele* Element(int depuis_la_fin) {
    const int i =
        std::min(Nb_Elements, static_cast<int>(Elements_Impression.size())) - depuis_la_fin;
    return i >= 0 ? &Elements_Impression[i] : nullptr;
}

// Draws from back to front: header and footer, frame, then grid lines. It leaves the pen at width
// 3 for the cells that follow.
void Debut_Page() {
    auto& imprimante = printer();
    const Entete_Modele& m = Entete_Impression;
    const int d = Hauteur_Ligne_Impression;
    Etape_Impression([] { Imprimer_Entete_Pied(QString::number(Numero_Page)); });
    imprimante.setDrawWidth(1);
    const int w = Largeur_Page - 2 * platform::forms::kTwipsPerPixel;
    // One line height stays free above the grid and one below it; cells start at the same offset
    // `d`.
    const int h = Hauteur_Page - 2 * d;
    if (m.Avec_Cadre != 0) {
        Etape_Impression([&] {
            if (Impression_Amelioree != 0) {
                RotatedText& cadre = FXRtext_cadre();
                TextStyle s = cadre.style();
                // The opaque background would cover whatever lies inside the frame, so the frame
                // must come before the lines and the cells.
                s.backStyle = kBackOpaque;
                cadre.setStyle(s);
                cadre.setCaption(QString());
                cadre.setGeometryTwips(0, d, w, h);
                cadre.refresh();
                cadre.printInto(imprimante.painter(), QRect(0, d, w, h));
            } else {
                Imprimer_Rectangle(0, d, w, h);
            }
        });
    }
    if (m.Traits_Verticaux != 0) {
        Etape_Impression([&] {
            // Only the inner boundaries are drawn: 3 columns give lines at 1 and 2 cell widths.
            for (int n = 1; n < m.Colonnes; ++n) {
                imprimante.setCurrentX(n * Largeur_Cellule);
                imprimante.setCurrentY(d);
                imprimante.lineStep(0, h);
            }
        });
    }
    if (m.Traits_Horizontaux != 0) {
        Etape_Impression([&] {
            for (int n = 1; n < m.Lignes; ++n) {
                imprimante.setCurrentX(0);
                imprimante.setCurrentY(n * Hauteur_Cellule + d);
                imprimante.lineStep(w, 0);
            }
        });
    }
    imprimante.setDrawWidth(3);
}

// `x` and `y` are the cell's top left corner in twips; the element positions of the model are
// added to them. `r` is the running card number that gets printed.
void Cellule_Fiche(int x, int y, int r, int document) {
    auto& imprimante = printer();
    const int niveau = [] {
        // Stays 0 if the step ends without assigning it.
        int n = 0;
        Etape_Impression([&] { n = Niveau_Protection(Rs_Impression); });
        return n;
    }();
    if (const Element_Modele* marque = Element(2); marque != nullptr && marque->Visible != 0) {
        Etape_Impression([&] {
            const QString texte = Texte_Langue(QStringLiteral("DEFMOD"), 1);
            imprimante.setCurrentX(x + marque->Gauche);
            imprimante.setCurrentY(y + marque->Haut);
            imprimante.print(texte);
            // The box stands 90 twips to the right of the label, whose width depends on the
            // printer's current font and on the language.
            const int cx = x + marque->Gauche + Arrondi(imprimante.textWidth(texte)) + 90;
            // At protection level 3 the mark is not even read and the box prints empty.
            const bool marquee =
                niveau != 3 && Rs_Impression.field(QStringLiteral("stock$mark")).toBool();
            Imprimer_Case(cx, y + marque->Haut, marquee);
        });
    }
    if (const Element_Modele* numero = Element(1); numero != nullptr && numero->Visible != 0) {
        Etape_Impression([&] {
            imprimante.setCurrentX(x + numero->Gauche);
            imprimante.setCurrentY(y + numero->Haut);
            imprimante.print(Texte_Langue_Param(QStringLiteral("FICHEPRE"), 1, QString::number(r)));
        });
    }
    // These pictures and text zones belong to improved printing only; a plain print goes straight
    // on to the fields.
    if (Impression_Amelioree != 0) {
        const Styles_Impression& z = Styles_Modele;
        if (z.Bitmap1.Visible) {
            Etape_Impression([&] {
                Imprimer_Fichier_Image(x + z.Bitmap1.Gauche, y + z.Bitmap1.Haut, z.Bitmap1.Largeur,
                                       z.Bitmap1.Hauteur, 1);
            });
        }
        if (z.Bitmap2.Visible) {
            Etape_Impression([&] {
                Imprimer_Fichier_Image(x + z.Bitmap2.Gauche, y + z.Bitmap2.Haut, z.Bitmap2.Largeur,
                                       z.Bitmap2.Hauteur, 2);
            });
        }
        if (z.Zone1.Visible) {
            Etape_Impression([&] {
                Imprimer_Zone_Texte1(x + z.Zone1.Gauche, y + z.Zone1.Haut, z.Zone1.Largeur,
                                     z.Zone1.Hauteur);
            });
        }
        if (z.Zone2.Visible) {
            Etape_Impression([&] {
                Imprimer_Zone_Texte2(x + z.Zone2.Gauche, y + z.Zone2.Haut, z.Zone2.Largeur,
                                     z.Zone2.Hauteur);
            });
        }
        if (z.Zone_Date.Visible) {
            Etape_Impression([&] {
                Imprimer_Zone_Texte3(x + z.Zone_Date.Gauche, y + z.Zone_Date.Haut,
                                     z.Zone_Date.Largeur, z.Zone_Date.Hauteur);
            });
        }
    }
    Imprimer_Champs_Fiche(x, y);
    // With separate pictures, Imprimer_Fiches gives each document its own cells, so none is drawn
    // inside the card's cell.
    if (Entete_Impression.Separer_Fiche_Image != 0) return;
    if (const Element_Modele* image = Element(3); image != nullptr && image->Visible != 0) {
        Etape_Impression([&] {
            Imprimer_Cellule_Image(document, 0, x + image->Gauche, y + image->Haut, image->Largeur,
                                   image->Hauteur);
        });
    }
}

}  // namespace

// Three counters drive the loop: `i` and `j` are the column and row on the page and carry over
// from card to card, while `k` is the cell within the card, 0 for the card itself and k - 1 for
// the index of a document.
void Imprimer_Fiches(bool fiche_seule) {
    auto& imprimante = printer();
    const Entete_Modele& m = Entete_Impression;
    const bool separer = m.Separer_Fiche_Image != 0;
    // At least one column and one row: with 0, the equality tests that wrap `i` and `j` would
    // never be met and no page would end.
    const int colonnes = std::max(1, m.Colonnes);
    const int lignes = std::max(1, m.Lignes);
    const double tpp_x = imprimante.twipsPerPixelX();
    const double tpp_y = imprimante.twipsPerPixelY();
    int i = 0;
    int j = 0;
    for (int r = 1; r <= Nb_Fiches_Impression; ++r) {
        int k = 0;
        int p = 0;
        int pages = 0;
        int document = fiche_seule ? Document_Courant : 0;
        // Refills the document list for the current record, so it must run before the cells are
        // counted.
        Etape_Impression([] {
            int courant = 0;
            Lire_Documents(Rs_Impression, Documents_Impression, Nb_Documents_Impression, courant);
        });
        // A card with 3 documents takes at least 4 cells when separated, otherwise a single one.
        const int cellules = separer ? Nb_Documents_Impression + 1 : 1;
        while (k < cellules) {
            // Waiting until a cell is really due avoids heading a page that would receive no card.
            if (i == 0 && j == 0) Debut_Page();
            const int x = i * Largeur_Cellule;
            const int y = j * Hauteur_Cellule + Hauteur_Ligne_Impression;
            if (k == 0) {
                Cellule_Fiche(x, y, r, document);
                ++k;
            } else {
                int q = 0;
                Etape_Impression([&] {
                    // The picture is inset by 10 printer pixels on each side, hence 20 taken off
                    // the width and the height.
                    q = Imprimer_Cellule_Image(k - 1, p, Arrondi(x + 10 * tpp_x),
                                               Arrondi(y + 10 * tpp_y),
                                               Arrondi(Largeur_Cellule - 20 * tpp_x),
                                               Arrondi(Hauteur_Cellule - 20 * tpp_y));
                });
                bool fini = true;
                // The call for page 0 also tells the page count. If it returns 3, `p` becomes 1
                // and `k` stays, so the same document takes the next cell; page 1 moves `p` to 2,
                // and after page 2 `p` reaches 3 and the document is finished. A result of 0 or 1
                // finishes it at once.
                if (p == 0) {
                    if (q > 1) {
                        pages = q;
                        p = 1;
                        fini = false;
                    }
                } else {
                    ++p;
                    fini = p >= pages;
                }
                if (fini) {
                    p = 0;
                    pages = 0;
                    ++k;
                }
            }
            // After a separated card's last cell, jumping to the grid's last cell makes the code
            // below turn the page, so the next card starts on a new sheet. In a 2 x 2 grid, `i`
            // and `j` become 1 and both wrap to 0.
            if (k == cellules && separer) {
                i = colonnes - 1;
                j = lignes - 1;
            }
            if (++i == colonnes) {
                i = 0;
                if (++j == lignes) {
                    j = 0;
                    // Raised before the next Debut_Page, which prints this number.
                    ++Numero_Page;
                    Fin_Feuille();
                }
            }
            Laisser_Respirer();
        }
        Etape_Impression([] { Rs_Impression.moveNext(); });
    }
    imprimante.endDoc();
}
