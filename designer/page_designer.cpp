// The designer's page: its size for each kind of model, its place in the
// window with the scroll bars, the controls of the items and the handles, and
// the deferred set-up that builds them once the window is up.

#include <QStyle>
#include <cmath>

#include "cards/types.h"
#include "designer/definition_modele.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "printing/moteur_impression.h"
#include "views/colonnes.h"

namespace pf = platform::forms;
namespace fx = platform::texteffects;

namespace {

// Runs one step of a procedure whose failures are each skipped.
template <class Etape>
void Etape_Ignoree(Etape&& etape) {
    // A failure abandons the rest of this step only: what the step had already changed stays, and
    // the caller goes on with the next one.
    try {
        etape();
    } catch (const platform::Error&) {
    } catch (const std::exception&) {
    }
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Entier_Pair(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

// Colours held as integers: the band colour is converted by fx::toQColor for a palette, while the
// picture grey goes straight into a text style.
constexpr int kGrisImage = 8421504;
constexpr int kCouleurBande = 15780004;

}  // namespace

// Lays the page out in a fixed order: zone sizes, frame and scroll bars, items, then styles and
// font. The first run also reads the items and builds their controls; later runs only recompute
// positions. The save calls it directly when no tick has run yet.
void DefinitionModele::Timer1_Timer() {
    // Stopped first, because the doEvents calls below could otherwise deliver another tick in the
    // middle of this one.
    Timer1->stop();
    const bool liste = Est_Liste();
    if (Est_Modele_Impression()) {
        Etape_Ignoree([&] {
            int largeur = 0;
            int hauteur = 0;
            if (liste) {
                // A list takes its height from the available area and its width from the printed
                // page, so the other value of each call is dropped.
                int inutile = 0;
                Zone_Disponible(0, inutile, Hauteur_Zone);
                Calculer_Grille_Page(Entete, largeur, hauteur);
                Largeur_Zone = largeur;
            } else {
                Calculer_Grille_Page(Entete, largeur, hauteur);
                Largeur_Zone = largeur;
                Hauteur_Zone = hauteur;
            }
        });
    }
    // Needs the zone sizes worked out above.
    Etape_Ignoree([&] { Dimensionner_Page(); });
    definitioncadre->show();
    pf::doEvents();

    if (Premier_Affichage) {
        Etape_Ignoree([&] { Etat_Menus_Image(); });
        Etape_Ignoree([&] {
            if (liste) {
                Lire_Colonnes(Entete, Elements, 0);
            } else {
                Lire_Elements_Modele(Entete, Elements, 0);
            }
        });
        // Walks Elements, so it has to follow the reading of the items.
        Etape_Ignoree([&] { Creer_Controles_Champs(); });
        pf::doEvents();
        // Cleared even if a step above failed, so later ticks take the other branch.
        Premier_Affichage = false;
    } else {
        Etape_Ignoree([&] {
            if (liste) {
                Calculer_Colonnes(Entete.Est_Impression, Elements);
            } else {
                Placement_Defaut(Elements);
            }
        });
    }

    if (liste) {
        // Comes before the bands, because it measures Hauteur_Ligne, which sets their height and
        // position.
        Etape_Ignoree([&] { Appliquer_Police_Modele(); });
        pf::doEvents();
        Nb_Bandes = 10;
        for (int i = 0; i < Nb_Bandes; ++i) {
            // Bands are created once and reused on later ticks, which only colour and place them
            // again.
            if (!ligne.contains(i)) {
                ligne.add(i, pf::createDynamic<QFrame>(this, DefinitionFond));
                Ajouter_Controle(ligne[i]);
            }
            QFrame* bande = ligne[i];
            bande->setFrameShape(QFrame::NoFrame);
            QPalette p = bande->palette();
            p.setColor(QPalette::Window, fx::toQColor(kCouleurBande));
            bande->setPalette(p);
            bande->setAutoFillBackground(true);
            // Bands cover every second row, starting with the second: with a row of 240 twips,
            // band 0 starts at 240 and band 1 at 720.
            Deplacer_Twips(bande, 0, Hauteur_Ligne * (2 * i + 1), Largeur_Zone, Hauteur_Ligne);
            // Sent to the back so that the columns stay visible over the bands.
            bande->lower();
            bande->show();
        }
        pf::doEvents();
        Etape_Ignoree([&] { Appliquer_Styles_Modele(); });
        pf::doEvents();
    } else {
        // Hidden while the items are placed, so that the intermediate positions do not show.
        definitioncadre->hide();
        Etape_Ignoree([&] { Placer_Elements(); });
        Etape_Ignoree([&] { Appliquer_Styles_Modele(); });
        // Comes after the placing, since it resizes the check boxes to their text and records the
        // result in their items.
        Etape_Ignoree([&] { Appliquer_Police_Modele(); });
        pf::doEvents();
        definitioncadre->show();
    }
}

// Decides which scroll bars are needed, places the frame, then sets the bars up. The page goes
// back to its top left corner, so both offsets restart at 0.
void DefinitionModele::Dimensionner_Page() {
    Decalage_X = 0;
    Decalage_Y = 0;
    const int barre = pf::pixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    int v = 0;
    int h = 0;
    bool barre_h = false;
    bool barre_v = false;
    // Twice, so that each bar's need takes the other bar into account.
    for (int passe = 0; passe < 2; ++passe) {
        // With a client area of 10000 by 8000, a page of 9900 by 8100 and bars of 255, the first
        // pass finds only the vertical bar. The second sees 9900 + 255 > 10000 and adds the
        // horizontal one.
        barre_h = Largeur_Zone + v > Largeur_Client;
        if (barre_h) h = barre;
        barre_v = Hauteur_Zone + h > Hauteur_Client;
        if (barre_v) v = barre;
    }
    // Lists and print models are centred across the window; a screen card model stays at the left
    // edge. Vertical centring below has no such condition.
    const bool centre_h = Est_Liste() || (Est_Modele_Impression() && !Est_Liste());
    int gauche = 0;
    int largeur = Largeur_Zone;
    if (barre_h) {
        largeur = Largeur_Client - v;
    } else if (centre_h) {
        // Centred with its bar, so that the bar stays inside the window.
        gauche = (Largeur_Client - largeur - v) / 2;
    }
    int haut = 0;
    int hauteur = Hauteur_Zone;
    if (barre_v) {
        hauteur = Hauteur_Client - h;
    } else {
        haut = (Hauteur_Client - hauteur - h) / 2;
    }
    Deplacer_Twips(definitioncadre, gauche, haut, largeur, hauteur);
    // The page keeps its full size inside the smaller frame, which shows only a part of it when a
    // bar is needed.
    Deplacer_Twips(DefinitionFond, 0, 0, Largeur_Zone, Hauteur_Zone);

    const auto regler = [](QScrollBar* b, int cache, int visible, double& facteur) {
        // Blocked so that setting the range and the value does not run the scroll handlers during
        // the set-up.
        b->blockSignals(true);
        b->setRange(0, 32000);
        // The bar runs from 0 to 32000 whatever the page size, and the factor turns its value into
        // twips. With 6400 twips hidden the factor is 0.2, so a value of 16000 scrolls by 3200.
        facteur = cache / 32000.0;
        // One step scrolls 240 twips, which is 1200 units at a factor of 0.2. When no more than
        // 240 are hidden, a single step covers the whole range and the division is avoided.
        b->setSingleStep(cache <= 240 ? 32000 : Entier_Pair(240 / facteur));
        // A page step scrolls half the visible length; the test on the factor prevents a division
        // by zero.
        int grand = facteur > 0 ? Entier_Pair(visible / (2 * facteur)) : 32000;
        b->setPageStep(std::min(grand, 32000));
        b->setValue(0);
        b->blockSignals(false);
    };
    if (barre_v) {
        Deplacer_Twips(VScroll1, gauche + largeur, haut, barre, hauteur);
        regler(VScroll1, Hauteur_Zone - hauteur, hauteur, Facteur_V);
    }
    if (barre_h) {
        Deplacer_Twips(HScroll1, gauche, haut + hauteur, largeur, barre);
        regler(HScroll1, Largeur_Zone - largeur, largeur, Facteur_H);
    }
    VScroll1->setVisible(barre_v);
    HScroll1->setVisible(barre_h);
}

// Scrolls by moving the page to a negative position inside the frame. Decalage_X is kept because a
// drop on the page needs it, and the vertical position is left as it is.
void DefinitionModele::HScroll1_Change(int valeur) {
    Decalage_X = Entier_Pair(valeur * Facteur_H);
    const QRect g = Geometrie_Twips(DefinitionFond);
    Deplacer_Twips(DefinitionFond, -Decalage_X, g.y(), g.width(), g.height());
}

void DefinitionModele::VScroll1_Change(int valeur) {
    Decalage_Y = Entier_Pair(valeur * Facteur_V);
    const QRect g = Geometrie_Twips(DefinitionFond);
    Deplacer_Twips(DefinitionFond, g.x(), -Decalage_Y, g.width(), g.height());
}

// Finds the control that shows item k. The index rules must match those of Creer_Controles_Champs:
// a list uses the item number, while a card model counts the text fields, takes a check box's
// number from Table_Types, or uses the single Marque.
QWidget* DefinitionModele::Controle_Regle(int k) const {
    if (k < 0 || k >= static_cast<int>(Elements.size())) return nullptr;
    const int c = Elements[k].Index_Champ;
    const int type = Est_Liste() ? 10 : Type_Colonne(c);
    if (type == 1) return Champ_Logique[Table_Types[c][1]];
    if (type == Type_Marque) return Marque;
    const int b = Est_Liste() ? k : Compter_Champs_Type(1, c, 0);
    return Text1[b];
}

// Walks the columns with c and the items with k, creating only missing controls and leaving them
// hidden. Items must follow the order of the columns that are not system ones: if column 1 is a
// system column, items 0, 1 and 2 belong to columns 0, 2 and 3.
void DefinitionModele::Creer_Controles_Champs() {
    const bool liste = Est_Liste();
    const int colonnes = static_cast<int>(Table_Types.size());
    const int n = static_cast<int>(Elements.size());
    int k = 0;
    const auto titre = [&](int index) {
        if (!Titre.contains(index)) {
            Titre.add(index, pf::createDynamic<StyledLabel>(this, DefinitionFond));
            // The name matters: Est_Controle_Champ and the save both use it to tell titles from
            // fields.
            Titre[index]->setObjectName(QStringLiteral("Titre"));
            Ajouter_Controle(Titre[index]);
        }
        StyledLabel* t = Titre[index];
        t->hide();
        return t;
    };
    for (int c = 0; c < colonnes && k < n; ++c) {
        int type = Table_Types[c][0];
        // Skipped without advancing k, because a system column has no item.
        if (type == Type_Systeme) continue;
        // A list shows each column as text, whatever its own type.
        if (liste) type = 10;
        const QString libelle = Elements[k].Libelle;
        if (type == 1) {
            const int a = Table_Types[c][1];
            if (!Champ_Logique.contains(a)) {
                auto* boite = pf::createDynamic<QCheckBox>(this, DefinitionFond);
                boite->setObjectName(QStringLiteral("Champ_Logique"));
                // New boxes copy the palette of box 0, which must therefore exist already.
                boite->setPalette(Champ_Logique[0]->palette());
                boite->setAutoFillBackground(true);
                Champ_Logique.add(a, boite);
                Ajouter_Controle(boite);
            }
            titre(k);
            QCheckBox* boite = Champ_Logique[a];
            boite->hide();
            boite->setText(libelle);
            // The caption in the tag is the key that links a control to its item in Index_Controle
            // and Index_Element.
            pf::setTag(boite, libelle);
            boite->raise();
        } else if (type == Type_Marque) {
            Marque->hide();
            Marque->setText(libelle);
            pf::setTag(Marque, libelle);
            Marque->raise();
            titre(k);
        } else {
            const int b = liste ? k : Compter_Champs_Type(1, c, 0);
            // The label and its rotated twin are created together under one index; the save relies
            // on that to go from the label to the twin.
            if (!Text1.contains(b)) {
                Text1.add(b, pf::createDynamic<StyledLabel>(this, DefinitionFond));
                Text1[b]->setObjectName(QStringLiteral("Text1"));
                Ajouter_Controle(Text1[b]);
                Rtext1.add(b, pf::createDynamic<RotatedText>(this, DefinitionFond));
                Rtext1[b]->setObjectName(QStringLiteral("Rtext1"));
                Ajouter_Controle(Rtext1[b]);
            }
            StyledLabel* label = Text1[b];
            RotatedText* twin = Rtext1[b];
            StyledLabel* t = titre(k);
            label->hide();
            label->setCaption(libelle);
            label->setTag(libelle);
            twin->hide();
            // Only the label carries the key at this point, so a search by caption finds it rather
            // than the twin.
            twin->setTag(QString());
            t->setCaption(libelle);
            fx::TextStyle s = t->style();
            s.backColor = Couleur_Page_;
            t->setStyle(s);
            fx::TextStyle sl = label->style();
            if (liste) sl.alignment = fx::kLeftBottom;
            if (type == Type_Image) {
                sl.backColor = kGrisImage;
                label->setStyle(sl);
                // Picture fields go to the back, so that they do not cover the other fields.
                label->lower();
            } else {
                label->setStyle(sl);
                label->raise();
            }
        }
        ++k;
    }
}

// Handles run clockwise from the top left corner: 0, 2, 4 and 6 are corners, 1 and 5 the top and
// bottom, 3 and 7 the right and left sides. place_poignee and Redimensionner_Poignee use the same
// order.
void DefinitionModele::Creer_Poignees() {
    static const Qt::CursorShape pointeurs[] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        if (!poignee.contains(i)) {
            poignee.add(i, pf::createDynamic<QWidget>(this, DefinitionFond));
            Ajouter_Controle(poignee[i]);
        }
        QWidget* p = poignee[i];
        p->hide();
        p->setAutoFillBackground(true);
        const QRect g = Geometrie_Twips(p);
        Deplacer_Twips(p, g.x(), g.y(), Taille_Poignee, Taille_Poignee);
        p->setCursor(pointeurs[i]);
    }
}

// Hides the handles without dropping the selection: Controle_Courant stays set.
void DefinitionModele::Masquer_Poignees() {
    for (int i : poignee.indexes()) poignee[i]->hide();
}
