/*
 * Places, pages and fills the thumbnail cells of the page area. Dimensionner_Mosaique sets the
 * page size and creates the cells, Positionner_Mosaique turns Fiche_Cible into the page's first
 * card, and Remplir_Mosaique reads the cards from Fiche_Courante on and shows them. They run in
 * that order, because the second and third use Nb_Imagettes_Page and the third needs the cells.
 * Defiler_Mosaique computes a new first card, moves Rs_Mosaique there and refills the page. The
 * state they share is the format globals, Fiche_Courante, Fiche_Cible and the current record.
 */
#include "views/fichemos.h"

#include <QFileInfo>
#include <cmath>
#include <future>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "views/cache_imagettes.h"
#include "views/ensemble.h"
#include "views/erreur_vue.h"
#include "views/fiche_mosaique.h"
#include "views/imagette_carte.h"

namespace forms = platform::forms;
namespace pi = platform::imaging;

int Nb_Imagettes_Page = 9;
int Colonnes_Mosaique = 3;
int Lignes_Mosaique = 3;
int Nb_Imagettes_Affichees = 0;

namespace {

// The index of a row is the Format_Mosaique value, so the order must not change. The first number
// must equal columns x rows, since Calculer_Mosaique places cell i by dividing i by the column
// count.
constexpr Format_Page_Mosaique kFormats[] = {
    {4, 2, 2},  {6, 3, 2},  {9, 3, 3},  {12, 4, 3}, {15, 5, 3}, {16, 4, 4},
    {20, 5, 4}, {25, 5, 5}, {30, 6, 5}, {36, 6, 6}, {42, 7, 6}, {49, 7, 7},
};

// Rounded to the nearest whole twip, halves to the even value.
int entier(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

// The text naming the current set in the paging messages; empty for a basket.
QString mots_ensemble() {
    // Modes 0, 1 and 2 take messages 5, 6 and 7 of the FICHETYP texts.
    if (Mode_Selection >= 0 && Mode_Selection <= 2) {
        return Texte_Langue(QStringLiteral("FICHETYP"), 5 + Mode_Selection);
    }
    return {};
}

void message_debut() {
    forms::messageBox(
        Texte_Langue(QStringLiteral("FICHETYP"), 3) + QLatin1Char(' ') + mots_ensemble(),
        forms::Buttons::Ok, forms::Icon::Information);
}

// Card positions count from 1 and record positions from 0: card 1 is record 0.
void aller_a(int position) { Rs_Mosaique.setAbsolutePosition(position - 1); }

}  // namespace

Format_Page_Mosaique Format_Page(int format) {
    return format >= 0 && format <= 11 ? kFormats[format] : kFormats[2];
}

// Example for 3 x 3 cells on 9000 x 6456 twips, names 228 high, border 1 and 15 twips a pixel:
// cells are 3000 x 2000, the margins 60 and 268, the frames 2880 x 1920. Cell 4 (column 1, row 1)
// has its frame at 3060, 2268, its picture at 3100, 2308 sized 2800 x 1612, and its name box at
// 3100, 3920.
std::vector<Cellule_Mosaique> Calculer_Mosaique(int format, int largeur, int hauteur,
                                                int hauteur_nom, int bordure, int twips_x,
                                                int twips_y) {
    const Format_Page_Mosaique f = Format_Page(format);
    const int cw = entier(static_cast<double>(largeur) / f.colonnes);
    // Two name heights come off the page height. The top margin takes one of them back and the
    // other stays free below the last row.
    const int ch = entier(static_cast<double>(hauteur - 2 * hauteur_nom) / f.lignes);
    const int mx = entier(cw / 50.0);
    const int my = entier(ch / 50.0 + hauteur_nom);
    const int fw = entier(cw * 48.0 / 50.0);
    const int fh = entier(ch * 48.0 / 50.0);
    std::vector<Cellule_Mosaique> cellules;
    for (int i = 0; i < f.imagettes; ++i) {
        const int c = i % f.colonnes;
        const int r = i / f.colonnes;
        Cellule_Mosaique cel;
        cel.cadre = QRect(mx + c * cw, my + r * ch, fw, fh);
        // The picture is inset from the frame by the border plus 25 twips on each side, and leaves
        // the height of the name box below it. On a very small page area these sizes can turn
        // negative; Dimensionner_Mosaique raises them to 0.
        cel.image = QRect(cel.cadre.left() + bordure * twips_x + 25,
                          cel.cadre.top() + bordure * twips_y + 25, fw - 2 * bordure * twips_x - 50,
                          fh - 2 * bordure * twips_y - 50 - hauteur_nom);
        // Top plus height is used because QRect::bottom() is one unit less, which would make the
        // name box overlap the picture.
        cel.nom = QRect(cel.image.left(), cel.image.top() + cel.image.height(), cel.image.width(),
                        hauteur_nom);
        cellules.push_back(cel);
    }
    return cellules;
}

void Dimensionner_Mosaique() {
    const Format_Page_Mosaique f = Format_Page(Format_Mosaique);
    // The globals are set before the view is looked up, so paging arithmetic has the right page
    // size even when no view is loaded.
    Nb_Imagettes_Page = f.imagettes;
    Colonnes_Mosaique = f.colonnes;
    Lignes_Mosaique = f.lignes;
    FicheMosaique* vue = Forme_Mosaique();
    if (!vue) {
        return;
    }
    const QWidget* fond = vue->FicheMosaiqueFond;
    const auto cellules = Calculer_Mosaique(
        Format_Mosaique, forms::pixelsToTwips(fond->width()), forms::pixelsToTwips(fond->height()),
        FicheMosaique::Hauteur_Nom, FicheMosaique::Bordure_Cadre, forms::kTwipsPerPixel,
        forms::kTwipsPerPixel);
    for (int i = 0; i < static_cast<int>(cellules.size()); ++i) {
        vue->Creer_Cellule(i);
        const Cellule_Mosaique& c = cellules[i];
        forms::placeInTwips(vue->Imagette_cadre[i], c.cadre.left(), c.cadre.top(), c.cadre.width(),
                            c.cadre.height());
        forms::placeInTwips(vue->Imagette_accu[i], c.image.left(), c.image.top(),
                            std::max(0, c.image.width()), std::max(0, c.image.height()));
        vue->Imagette_accu[i]->setKeepProportions(false);
        forms::placeInTwips(vue->nomimage[i], c.nom.left(), c.nom.top(), std::max(0, c.nom.width()),
                            c.nom.height());
        // Name boxes stay hidden until Remplir_Mosaique has a card for them.
        vue->nomimage[i]->setVisible(false);
    }
}

void Positionner_Mosaique() {
    const int t = Nb_Selection;
    const int n = Nb_Imagettes_Page;
    // With 20 cards and pages of 9, target 12 is kept since 12 + 8 = 20, while target 15 would
    // leave the page short and becomes 12. A set smaller than the page starts at 1.
    if (Fiche_Cible == -1) {
        Fiche_Cible = 1;
    } else if (Fiche_Cible + n - 1 > t) {
        Fiche_Cible = n <= t ? t - n + 1 : 1;
    }
    Fiche_Cible = std::max(Fiche_Cible, 1);
    Fiche_Courante = Fiche_Cible;
    // An empty set has no record to move to, yet Fiche_Courante is still 1.
    if (t > 0) {
        aller_a(Fiche_Courante);
    }
}

void Defiler_Mosaique(int code) {
    FicheMosaique* vue = Forme_Mosaique();
    // Each return below has its own Sablier_Off, so a new early exit needs one too.
    Sablier_On(vue);
    try {
        const int f = Fiche_Courante;
        const int t = Nb_Selection;
        const int n = Nb_Imagettes_Page;
        const int k = Colonnes_Mosaique;
        int nouvelle = f;
        if (code >= 0 && code <= 2 && f == 1) {
            message_debut();
            Sablier_Off(vue);
            return;
        }
        // True on the last full page and for a set that fits on one page. With 20 cards and pages
        // of 9, card 12 is already the last first card, as 12 > 11.
        if (code >= 3 && code <= 5 && f > t - n) {
            Sablier_Off(vue);
            Proposer_Toutes_Fiches(mots_ensemble());
            return;
        }
        switch (code) {
            case 0:
                nouvelle = 1;
                break;
            case 1:
                nouvelle = f > n ? f - n : 1;
                break;
            case 2:
                nouvelle = f > k ? f - k : 1;
                break;
            case 3:
                // A step on stops at the last full page. With 20 cards, pages of 9 and 3 columns,
                // card 8 goes to 11, and card 10 goes to 12 instead of 13.
                nouvelle = f + k > t - n ? t - n + 1 : f + k;
                break;
            case 4:
                nouvelle = f + n > t - n ? t - n + 1 : f + n;
                break;
            case 5:
                // The last page is aligned on the end of the set, not on a multiple of the page
                // size: 20 cards by 9 give 12.
                nouvelle = t - n + 1;
                break;
            default:
                Fiche_Cible = f;
                Sablier_Off(vue);
                return;
        }
        // The record moves before Fiche_Courante changes, so a failed move leaves the old first
        // card in place.
        aller_a(nouvelle);
        Fiche_Courante = nouvelle;
        Remplir_Mosaique();
        Fiche_Cible = Fiche_Courante;
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
    Sablier_Off(vue);
}

void Remplir_Mosaique() {
    FicheMosaique* vue = Forme_Mosaique();
    if (!vue) {
        return;
    }
    const int n = std::min(Nb_Selection, Nb_Imagettes_Page);
    Nb_Imagettes_Affichees = n;
    // The page area is hidden while its cells change and shown again once they are all done.
    vue->FicheMosaiqueFond->setVisible(false);

    // Cells past the last card are emptied, tag included, so that they keep no reference from the
    // page shown before.
    for (int i = std::max(n, 0); i < Nb_Imagettes_Page; ++i) {
        if (!vue->Imagette_accu.contains(i)) {
            continue;
        }
        pi::PictureBox* image = vue->Imagette_accu[i];
        image->clear();
        image->setTag(QString());
        image->setVisible(false);
        vue->nomimage[i]->setVisible(false);
        vue->Imagette_cadre[i]->setVisible(false);
    }

    // The cards of the page, read in one pass; a card that cannot be read
    // leaves its cell as it is and the others are filled.
    const int premiere = Fiche_Courante;
    // Entries start with lue false. A card whose reading fails keeps that value, and the filling
    // loop then skips its cell.
    std::vector<Carte_Imagette> cartes(std::max(n, 0));
    for (int i = 0; i < n; ++i) {
        Sans_Erreur([&] {
            aller_a(premiere + i);
            cartes[i] = Lire_Carte_Imagette(Rs_Mosaique);
        });
    }
    // Every thumbnail of the page goes to the decoders at once.
    std::vector<std::shared_future<Imagette_Decodee>> images(cartes.size());
    for (int i = 0; i < n; ++i) {
        images[i] = Demander_Imagette(cartes[i], vue->Imagette_accu[i]);
    }

    // Montrer_Imagette waits for the picture of its own cell only, while the decoders go on with
    // the following ones.
    for (int i = 0; i < n; ++i) {
        const Carte_Imagette& c = cartes[i];
        if (!c.lue || !vue->Imagette_accu.contains(i)) {
            continue;
        }
        Sans_Erreur([&] {
            pi::PictureBox* image = vue->Imagette_accu[i];
            QLabel* nom = vue->nomimage[i];
            // The tag is the reference and a bar, as in "152|". Only a card shown from its
            // thumbnail file gets its document path added after the bar.
            const QString sans_chemin = c.ref + QLatin1Char('|');
            vue->Imagette_cadre[i]->setVisible(true);
            nom->setVisible(true);
            image->setTag(sans_chemin);
            switch (Montrer_Imagette(image, c, images[i])) {
                case Imagette_Montree::Verrou:
                    nom->setText(Texte_Langue(QStringLiteral("FICHEMOS"), 1));
                    break;
                case Imagette_Montree::Perdue:
                    nom->setText(Texte_Langue(QStringLiteral("FICHEMOS"), 2));
                    break;
                case Imagette_Montree::Pas_Image:
                    nom->setText(Texte_Langue(QStringLiteral("FICHEMOS"), 3));
                    break;
                case Imagette_Montree::Icone:
                    nom->setText(Partie_Chemin_Exacte(c.source, 4));
                    break;
                case Imagette_Montree::Fichier: {
                    const QString document = c.source.isEmpty() ? c.cible : c.source;
                    nom->setText(Partie_Chemin_Exacte(document, 4));
                    image->setTag(sans_chemin + document);
                    break;
                }
            }
        });
    }
    // The frame covers the whole cell, so the picture and the name box must be stacked above it.
    for (int i = 0; i < n; ++i) {
        if (vue->Imagette_accu.contains(i)) {
            vue->Imagette_accu[i]->raise();
            vue->nomimage[i]->raise();
        }
    }
    // Reading the cards left the record set on the last one, while the other operations expect the
    // page's first card.
    if (Nb_Selection > 0) {
        Sans_Erreur([&] { aller_a(premiere); });
    }
    vue->FicheMosaiqueFond->setVisible(true);
    // Pending events run here, so handlers of the view can be called before this function returns.
    forms::doEvents();
}
