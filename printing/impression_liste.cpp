/*
 * Prints the cards as a table, cutting the columns into bands when they are wider than the page.
 * Construire_Bandes turns the model's elements into right edges, and Imprimer_Liste prints each
 * group of rows once per band, one sheet each, stepping Rs_Impression back between bands. The
 * record position, the row counter and the page number must therefore move together.
 */
#include "printing/impression_liste.h"

#include <vector>

#include "core/settings.h"
#include "platform/error.h"
#include "platform/forms/printer.h"
#include "printing/moteur_impression.h"

using platform::forms::printer;

std::vector<Bande> Construire_Bandes(int largeur_numero) {
    std::vector<const Element_Modele*> imprimees;
    const int n = std::min(Nb_Elements, static_cast<int>(Elements_Impression.size()));
    // Scanning once per order value sorts the columns, and equal orders keep their place in the
    // model. Orders below 2 or above the element count are left out.
    for (int ordre = 2; ordre <= n; ++ordre) {
        for (int i = 0; i < n; ++i) {
            const Element_Modele& e = Elements_Impression[i];
            if (e.Ordre_Colonne == ordre && e.Visible != 0) imprimees.push_back(&e);
        }
    }
    std::vector<Bande> bandes;
    std::size_t k = 0;
    while (k < imprimees.size()) {
        Bande bande;
        bande.entrees.push_back({largeur_numero, Debut_Bande});
        // With a cell 1000 wide, a number column of 100 and columns of 400, 300, 500 and 1200, the
        // first band holds the edges 100, 500 and 800, the second 100 and 600, and the third 100
        // and 1000, its column being cut.
        while (k < imprimees.size()) {
            const Element_Modele& e = *imprimees[k];
            const int droite = bande.entrees.back().X + e.Largeur;
            if (droite <= Largeur_Cellule) {
                bande.entrees.push_back({droite, e.Index_Champ});
                ++k;
            } else {
                // The band holds only its start, so a new band would not help; taking the column
                // anyway is what lets the outer loop end.
                if (bande.entrees.size() == 1) {
                    bande.entrees.push_back({Largeur_Cellule, e.Index_Champ});
                    ++k;
                }
                break;
            }
        }
        bandes.push_back(std::move(bande));
    }
    return bandes;
}

namespace {

// `dx` and `dy` are lengths from the starting point, not an end point.
void Ligne(int x, int y, int dx, int dy) {
    auto& imprimante = printer();
    imprimante.setCurrentX(x);
    imprimante.setCurrentY(y);
    imprimante.lineStep(dx, dy);
}

}  // namespace

void Imprimer_Liste() {
    auto& imprimante = printer();
    const Entete_Modele& m = Entete_Impression;
    const int d = Hauteur_Ligne_Impression;
    const bool saut = m.Saut_Ligne != 0;
    const bool titres = m.Avec_Titres != 0;

    int largeur_numero = 0;
    if (Nb_Elements > 0 && !Elements_Impression.empty()) {
        // The number column is described by the model's last element; when that is hidden the
        // width stays 0 and no numbers are printed.
        const Element_Modele& numero =
            Elements_Impression[std::min<std::size_t>(Nb_Elements, Elements_Impression.size()) - 1];
        if (numero.Visible != 0) largeur_numero = numero.Largeur;
    }
    const std::vector<Bande> bandes = Construire_Bandes(largeur_numero);

    // Counts the rows of a page: 40 line heights give 39 under a title row, then 19 when a blank
    // line follows each row. The test on `d` avoids a division by zero.
    int par_page = d > 0 ? Hauteur_Cellule / d : 0;
    if (titres) --par_page;
    if (saut) par_page /= 2;
    // Checked before any drawing; par_page must also be positive for the loop below to advance.
    if (par_page <= 0 || bandes.empty()) {
        throw platform::Error(Erreur_Rien_Ne_Tient, QStringLiteral("Nothing fits on the page"));
    }

    const std::vector<platform::db::FieldDef> champs = Rs_Impression.fieldDefs();
    int r = 0;
    int restantes = Nb_Fiches_Impression;
    while (restantes > 0) {
        const int lignes = std::min(restantes, par_page);
        // Height of the table in lines, titles and blank lines included: 19 spaced rows with
        // titles make 39.
        const int n = lignes * (saut ? 2 : 1) + (titres ? 1 : 0);
        const int c = n * d;
        for (std::size_t b = 0; b < bandes.size(); ++b) {
            const std::vector<Entree_Bande>& bande = bandes[b].entrees;
            const int e = bande.back().X;
            // Bands of one group share the page number: page 5 is headed "5", then "5/1", "5/2".
            Imprimer_Entete_Pied(b == 0 ? QString::number(Numero_Page)
                                        : QStringLiteral("%1/%2").arg(Numero_Page).arg(b));
            imprimante.setDrawWidth(1);
            if (m.Avec_Cadre != 0) Imprimer_Rectangle(0, d, e, c);
            if (m.Traits_Horizontaux != 0) {
                for (int i = 1; i <= n; ++i) Ligne(0, d * i, e, 0);
            } else if (titres) {
                // Without horizontal rules the titles still get a line beneath them.
                Ligne(0, 2 * d, e, 0);
            }
            if (m.Traits_Verticaux != 0) {
                // The last entry is skipped, since it is the band's right edge.
                for (std::size_t k = 0; k + 1 < bande.size(); ++k) Ligne(bande[k].X, d, 0, c);
            }
            int y = d;
            if (titres) {
                for (std::size_t k = 1; k < bande.size(); ++k) {
                    Imprimer_Texte_Cadre(champs[bande[k].Colonne].name, bande[k - 1].X, d,
                                         bande[k].X - bande[k - 1].X, d);
                }
                y += d;
            }
            for (int ligne = 0; ligne < lignes; ++ligne) {
                ++r;
                if (bande.front().X > 0) {
                    Imprimer_Texte_Cadre(QString::number(r), 0, y, bande[1].X, d);
                }
                // Read for every row, because protection depends on the current record.
                const int niveau = Niveau_Protection(Rs_Impression);
                for (std::size_t k = 1; k < bande.size(); ++k) {
                    const int champ = bande[k].Colonne;
                    const QString texte = Texte_Protege(
                        Rs_Impression, champ, Texte_Valeur_Champ(Rs_Impression, champ, 0), niveau);
                    Imprimer_Texte_Cadre(texte, bande[k - 1].X, y, bande[k].X - bande[k - 1].X, d);
                }
                Rs_Impression.moveNext();
                y += saut ? 2 * d : d;
                Laisser_Respirer();
            }
            // The next band shows the same rows, so the records and the counter both go back.
            // After the last band they stay, already at the next group's first card.
            if (b + 1 < bandes.size()) {
                Rs_Impression.move(-lignes);
                r -= lignes;
                Fin_Feuille();
            }
        }
        ++Numero_Page;
        restantes = Nb_Fiches_Impression - r;
        // Only between groups; endDoc closes the last sheet.
        if (restantes > 0) Fin_Feuille();
    }
    imprimante.endDoc();
}
