/*
 * Lays out the thumbnail strip, fills it page by page and keeps the current card in step with it.
 * Debut_Page_Imagettes turns Fiche_Cible into a page start and a rank, which
 * Remplir_Bande_Imagettes then uses to read the page through Rs_Predefinie and bring Rs_Selection
 * onto the chosen card. Aller_Imagette changes card within a loaded page. Both count from
 * Rs_Predefinie, so the clone has to be back on the page's first card after a fill.
 */
#include "cards/bande_imagettes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <future>

#include "cards/cadre.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "core/erreur.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/errors.h"
#include "platform/imaging/picturebox.h"
#include "views/fichemos.h"
#include "views/imagette_carte.h"
#include "views/vue.h"

namespace pi = platform::imaging;

int Premiere_Imagette = 1;
int Rang_Imagette = 0;

int Lignes_Bande(int imagettes) { return std::max(1, Arrondi_Pair(imagettes / 2.0)); }

std::vector<Cellule_Bande> Calculer_Bande(int lignes, int largeur, int hauteur, int bordure,
                                          int twips_x, int twips_y) {
    lignes = std::max(1, lignes);
    // At 15 twips a pixel, a width of 6180 gives cells of (6180 - 180) / 2 = 3000: frames 2955
    // wide start at 90 and 3090, which leaves 45 twips between them.
    const int cw = Arrondi_Pair((largeur - 12.0 * twips_x) / 2.0);
    const int ch = Arrondi_Pair((hauteur - 12.0 * twips_y) / lignes);
    const int bx = bordure * twips_x;
    const int by = bordure * twips_y;
    std::vector<Cellule_Bande> cellules;
    for (int r = 0; r < lignes; ++r) {
        for (int k = 0; k < 2; ++k) {
            Cellule_Bande c;
            c.cadre = QRect(cw * k + 3 * twips_x + 45, ch * r + 3 * twips_y + 45, cw - 45, ch - 45);
            c.image =
                QRect(c.cadre.left() + bx, c.cadre.top() + by, cw - 2 * bx - 45, ch - 2 * by - 45);
            cellules.push_back(c);
        }
    }
    return cellules;
}

void Debut_Page_Imagettes() {
    // Each step drops its own error, so a recordset that fails to close does not stop the clone
    // from being renewed.
    Sans_Erreur([] { Rs_Predefinie.close(); });
    Sans_Erreur([] { Rs_Predefinie = Rs_Selection.clone(); });
    Sans_Erreur([] { Rs_Predefinie.moveFirst(); });
    int p = 1;
    if (Fiche_Cible < 1) {
        Fiche_Cible = 1;
        Rang_Imagette = 0;
    } else {
        // A target beyond a set that has shrunk is its last card; a page
        // never starts before the first card.
        const int cible = std::min(Fiche_Cible, std::max(Nb_Selection, 1));
        const int n = std::max(1, Nb_Imagettes_Page);
        // With 20 cards, 6 a page and target 20, p is first 19; 19 + 6 passes 21, so the page is
        // drawn back to 15 and the rank is 5. Target 14 keeps p = 13 and rank 1.
        p = (cible - 1) / n * n + 1;
        if (p > 1 && p + n > Nb_Selection + 1) p = std::max(1, Nb_Selection - n + 1);
        Rang_Imagette = cible - p;
    }
    Premiere_Imagette = p;
    Sans_Erreur([] { Rs_Predefinie.moveFirst(); });
    Sans_Erreur([p] { Rs_Predefinie.move(p - 1); });
}

namespace {

// Runs one step of the fill: a card deleted by another workstation ends the
// fill (the view is queried again); any other failure is dropped.
template <typename Etape>
void Pas_De_Remplissage(Etape&& etape) {
    try {
        etape();
    } catch (const platform::Error& e) {
        if (e.number() == platform::db::kRecordDeleted) throw;
    } catch (const std::exception&) {
    }
}

// The strip's thumbnails of a page: read, decoded together, shown. A card
// that cannot be read leaves its thumbnail empty and the others are filled.
void Remplir_Imagettes(FichePredefinie* f, int affichees) {
    std::vector<Carte_Imagette> cartes(static_cast<size_t>(affichees));
    for (int i = 0; i < affichees; ++i) {
        // The move is outside the guarded step: if its failure were dropped, the following cards
        // would land under the wrong thumbnails.
        if (i > 0) Rs_Predefinie.moveNext();
        Pas_De_Remplissage(
            [&] { cartes[static_cast<size_t>(i)] = Lire_Carte_Imagette(Rs_Predefinie); });
    }
    std::vector<std::shared_future<Imagette_Decodee>> decodees(cartes.size());
    for (int i = 0; i < affichees; ++i) {
        decodees[static_cast<size_t>(i)] =
            Demander_Imagette(cartes[static_cast<size_t>(i)], f->AccuImg[i]);
    }
    for (int i = 0; i < affichees; ++i) {
        pi::PictureBox* image = f->AccuImg[i];
        const Carte_Imagette& c = cartes[static_cast<size_t>(i)];
        if (image == nullptr) continue;
        image->setTag(QString());
        if (!c.lue) continue;
        Sans_Erreur([&] {
            const QString tag = QLatin1Char(' ') + c.ref + QLatin1Char('|');
            // Set before the picture is shown, so the reference stays if showing it fails. With
            // ref A12 and imagette x.jpg the tag ends as " A12|x.jpg" for the result Fichier, and
            // " A12|" otherwise.
            image->setTag(tag);
            if (Montrer_Imagette(image, c, decodees[static_cast<size_t>(i)]) ==
                Imagette_Montree::Fichier) {
                image->setTag(tag + c.imagette);
            }
            image->setKeepProportions(Imagette_Ratio_Image);
            image->setScrollBarsEnabled(false);
            image->setVisible(true);
            image->raise();
        });
    }
    // Six cards read took five moves, so five steps lead back to the first card.
    if (affichees > 1) Rs_Predefinie.move(-(affichees - 1));
}

}  // namespace

void Remplir_Bande_Imagettes() {
    FichePredefinie* f = Forme_Fiche_Predef();
    if (f == nullptr) return;
    try {
        // With 6 thumbnails a page and a set of 4 cards, thumbnails 4 and 5 are emptied and hidden
        // below.
        const int affichees = std::max(0, std::min(Nb_Imagettes_Page, Nb_Selection));
        Nb_Imagettes_Affichees = affichees;
        f->ImagetteCadre->setVisible(false);
        for (int i = affichees; i < Nb_Imagettes_Page; ++i) {
            if (pi::PictureBox* image = f->AccuImg[i]) {
                image->setTag(QString());
                image->setToolTip(QString());
                image->clear();
                image->setVisible(false);
            }
        }
        if (affichees > 0) Remplir_Imagettes(f, affichees);
        f->ImagetteCadre->setVisible(true);
        f->ImagetteCadre->repaint();
        // The bookmark carries the clone's position over to Rs_Selection; the rank is then counted
        // from there. A page starting at 15 with rank 5 makes card 20 current.
        Rs_Selection.setBookmark(Rs_Predefinie.bookmark());
        if (Rang_Imagette > 0) Rs_Selection.move(Rang_Imagette);
        Fiche_Courante = Premiere_Imagette + Rang_Imagette;
        Fiche_Cible = Fiche_Courante;
        Afficher_Fiche_Predef(f);
        // Page moves that do not go through Debut_Page_Imagettes leave the rank alone, so it must
        // be 0 for them to make the page's first card current.
        Rang_Imagette = 0;
    } catch (const platform::Error& e) {
        if (e.number() == platform::db::kRecordDeleted) Rafraichir_Vue();
    } catch (const std::exception&) {
        // The fill ends where it failed, without a message.
    }
}

void Aller_Imagette(int index) {
    FichePredefinie* f = Forme_Fiche_Predef();
    if (f == nullptr || index < 0 || index + Premiere_Imagette > Nb_Selection) return;
    // The field being edited is checked and written as it loses the focus.
    Sans_Erreur([f] {
        // Focus moves before Rs_Selection does, so that the edited value is written while its own
        // card is still current.
        QWidget* puits = f->Marque->isEnabled() && f->Marque->isVisible()
                             ? static_cast<QWidget*>(f->Marque)
                             : f->zonetampon;
        puits->setFocus(Qt::OtherFocusReason);
    });
    try {
        Rs_Selection.setBookmark(Rs_Predefinie.bookmark());
        if (index > 0) Rs_Selection.move(index);
    } catch (const std::exception&) {
        // Showing another card under this number would mislead: stay.
        return;
    }
    Sans_Erreur([f] {
        Niveau_Fiche_Courante = Rs_Selection.field(QStringLiteral("stock$Protection")).toInt();
        f->Textlink->setEnabled(Niveau_Fiche_Courante != 3);
    });
    // Changed only once Rs_Selection has reached the card; the early return above keeps the old
    // number.
    Fiche_Courante = Premiere_Imagette + index;
    Fiche_Cible = Fiche_Courante;
    Sans_Erreur([f] { Afficher_Fiche_Predef(f); });
}
