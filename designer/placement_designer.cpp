// Placing the items of the edited model on the page: the model font, keeping
// items and zones inside the page, and finding the control of an item or the
// item of a control by the caption the control carries in its tag.

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "cards/types.h"
#include "designer/definition_modele.h"
#include "designer/polices_designer.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

namespace pf = platform::forms;

namespace {

// Property that keeps a control's exact rectangle in twips.
const char* const kTwips = "orvTwips";

int Arrondi(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

// Limits a value to the 16-bit range instead of letting it wrap: 40000 becomes 32767.
int Entier16(long long valeur) { return static_cast<int>(std::clamp(valeur, -32768LL, 32767LL)); }

}  // namespace

// Cuts down to the hundred rather than going to the nearest one: 1290 gives 1200. The minimum is
// applied last and need not be a hundred: with 310, a value of 390 becomes 300, then 310.
void Arrondir_Centaine(float& valeur, float minimum) {
    const double entier = std::nearbyint(static_cast<double>(valeur));
    double centaines = std::trunc(entier / 100) * 100;
    if (centaines < minimum) centaines = minimum;
    valeur = static_cast<float>(centaines);
}

// Pixels are coarser than twips, so the requested rectangle is stored beside the real one; reading
// it back then loses nothing.
void Deplacer_Twips(QWidget* controle, int gauche, int haut, int largeur, int hauteur) {
    if (controle == nullptr) return;
    pf::placeInTwips(controle, gauche, haut, largeur, hauteur);
    controle->setProperty(kTwips, QRect(gauche, haut, largeur, hauteur));
}

QRect Geometrie_Twips(const QWidget* controle) {
    if (controle == nullptr) return {};
    const QVariant v = controle->property(kTwips);
    if (v.isValid()) {
        const QRect t = v.toRect();
        // The stored rectangle counts only while it still matches the control on screen. If
        // something else has moved the control, its pixel geometry is converted instead.
        if (pf::twipsToPixels(t.x(), t.y(), t.width(), t.height()) == controle->geometry())
            return t;
    }
    return pf::pixelsToTwips(controle->geometry());
}

// Gives the page the model font, measures the row height from it, then goes through the controls
// of the items. An empty font name falls back on MS Sans Serif.
void DefinitionModele::Appliquer_Police_Modele() {
    QString nom = Entete.Police.isEmpty() ? QStringLiteral("MS Sans Serif") : Entete.Police;
    const QFont police = Police_Modele(nom, Entete.Taille, Entete.Gras != 0, Entete.Italique != 0);
    DefinitionFond->setFont(police);
    const QFontMetrics mesure(police);
    Hauteur_Ligne = pf::pixelsToTwips(mesure.height());

    // Once the model has named print styles, text fields keep the fonts of those styles and only
    // the check boxes take the model font.
    const bool sans_styles = Styles_Modele.Nom_Modele_Impression.isEmpty();
    for (int k = 0; k < static_cast<int>(Elements.size()); ++k) {
        QWidget* controle = Controle_Regle(k);
        if (controle == nullptr) continue;
        auto* boite = qobject_cast<QCheckBox*>(controle);
        if (sans_styles || boite != nullptr) Poser_Police(controle, police);
        if (boite != nullptr) {
            const QRect g = Geometrie_Twips(boite);
            // A box is fitted to its caption plus fixed margins: a caption 900 twips wide gives a
            // box of 1350.
            Deplacer_Twips(boite, g.x(), g.y(),
                           pf::pixelsToTwips(mesure.horizontalAdvance(boite->text())) + 450,
                           pf::pixelsToTwips(mesure.height()) + 50);
            // The new size goes into the item at once, because Placer_Element leaves a box's size
            // as the item has it.
            Relever_Position(boite);
        }
    }
}

// Gives the position in Controles of the first control whose tag equals the item's caption, or -1.
// Captions must differ for the match to be right; deleted controls are passed over.
int DefinitionModele::Index_Controle(int i) const {
    if (i < 0 || i >= static_cast<int>(Elements.size())) return -1;
    const QString& libelle = Elements[i].Libelle;
    for (int c = 0; c < static_cast<int>(Controles.size()); ++c) {
        if (Controles[c] && pf::tag(Controles[c]) == libelle) return c;
    }
    return -1;
}

// The reverse search, from a control to its item. It stops at the smaller of Nb_Elements and the
// real size, and gives -1 when no item has the caption.
int DefinitionModele::Index_Element(const QWidget* controle) const {
    if (controle == nullptr) return -1;
    const QString tag = pf::tag(controle);
    const int n = std::min(Nb_Elements, static_cast<int>(Elements.size()));
    for (int i = 0; i < n; ++i) {
        if (Elements[i].Libelle == tag) return i;
    }
    return -1;
}

// Copies from the control to its item, the opposite way to Placer_Element; a control without an
// item is ignored.
void DefinitionModele::Relever_Position(QWidget* controle) {
    const int i = Index_Element(controle);
    if (i < 0) return;
    const QRect g = Geometrie_Twips(controle);
    Element_Modele& e = Elements[i];
    e.Largeur = g.width();
    e.Hauteur = g.height();
    e.Haut = g.y();
    e.Gauche = g.x();
}

// Corrects the item first, then moves its control and title to match. An arrondi of -1 also cuts
// positions and sizes down to hundreds.
void DefinitionModele::Placer_Element(int i, int arrondi) {
    if (i < 0 || i >= static_cast<int>(Elements.size())) return;
    QWidget* controle = Controle(Index_Controle(i));
    Element_Modele& e = Elements[i];
    float gauche = static_cast<float>(e.Gauche);
    float haut = static_cast<float>(e.Haut);
    float largeur = static_cast<float>(e.Largeur);
    float hauteur = static_cast<float>(e.Hauteur);
    if (gauche < 0) gauche = 0;
    if (haut < 0) haut = 0;
    // An item that sticks out is pushed back before it is cut: on a page 5000 wide, one of 1000 at
    // 4500 moves to 4000 and keeps its width.
    if (haut + hauteur > Hauteur_Zone) haut = Hauteur_Zone - hauteur;
    if (gauche + largeur > Largeur_Zone) gauche = Largeur_Zone - largeur;
    if (arrondi == -1) {
        Arrondir_Centaine(haut, 0);
        Arrondir_Centaine(gauche, 0);
    }
    // Check boxes keep the size of their caption.
    if (qobject_cast<QCheckBox*>(controle) == nullptr) {
        // Tested after the position is settled, so only what still sticks out is cut.
        if (gauche + largeur > Largeur_Zone) largeur = Largeur_Zone - gauche;
        if (haut + hauteur > Hauteur_Zone) hauteur = Hauteur_Zone - haut;
        if (arrondi == -1) {
            Arrondir_Centaine(largeur, 310);
            Arrondir_Centaine(hauteur, 310);
        }
    }
    e.Largeur = Arrondi(largeur);
    e.Hauteur = Arrondi(hauteur);
    e.Haut = Arrondi(haut);
    e.Gauche = Arrondi(gauche);
    // The item is corrected even when no control carries its caption.
    if (controle != nullptr) {
        Deplacer_Twips(controle, e.Gauche, e.Haut, e.Largeur, e.Hauteur);
    }
    if (StyledLabel* t = Titre[i]) {
        const int h = Geometrie_Twips(t).height();
        // The title takes the item's width and ends at its top edge: with Haut at 1000 and a title
        // 240 high, it starts at 760.
        Deplacer_Twips(t, e.Gauche, e.Haut - h, e.Largeur, h);
        t->refresh();
    }
}

// Brings the items, then the five zones of the styles, inside the page. Unlike an item, a zone
// that sticks out is not pushed back just enough: it returns to 0 on that axis.
void DefinitionModele::Ajuster_Disposition() {
    for (int i = 0; i < Nb_Elements && i < static_cast<int>(Elements.size()); ++i) {
        Placer_Element(i, -1);
    }
    // Sums in 32 bits: a zone near the end of the 16-bit range is corrected
    // like any other.
    Zone_Impression* zones[] = {&Styles_Modele.Bitmap1, &Styles_Modele.Bitmap2,
                                &Styles_Modele.Zone_Date, &Styles_Modele.Zone1,
                                &Styles_Modele.Zone2};
    const long long largeur = Largeur_Zone;
    const long long hauteur = Hauteur_Zone;
    for (Zone_Impression* z : zones) {
        if (z->Gauche < 0) z->Gauche = 0;
    }
    for (Zone_Impression* z : zones) {
        if (z->Haut < 0) z->Haut = 0;
    }
    for (Zone_Impression* z : zones) {
        if (static_cast<long long>(z->Haut) + z->Hauteur > hauteur) z->Haut = 0;
    }
    for (Zone_Impression* z : zones) {
        if (static_cast<long long>(z->Gauche) + z->Largeur > largeur) z->Gauche = 0;
    }
    for (Zone_Impression* z : zones) {
        // Sizes are cut only after the positions are reset: on a page 5000 wide, a zone of 7000
        // first goes to 0 and then becomes 5000 wide.
        if (z->Largeur > largeur) z->Largeur = Entier16(largeur);
    }
    for (Zone_Impression* z : zones) {
        if (z->Hauteur > hauteur) z->Hauteur = Entier16(hauteur);
    }
}
