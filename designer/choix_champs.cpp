// The field chooser: which items of the edited model, and for a styled print
// card model which of its zones and pictures, are shown on the page.

#include "cards/types.h"
#include "core/langue.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "printing/liste_champs.h"

namespace pf = platform::forms;

// Works in two passes over the same entries: the first fills the list, items then zones, and the
// second reads the ticks back in that order. The two must stay in step, since an entry is known
// only by its position.
void DefinitionModele::Choisir_Champs() {
    ListeChamps& dialogue = Forme_ListeChamps();
    dialogue.Form_Load();
    dialogue.List1->clear();

    const bool liste = Est_Liste();
    const int n = std::min(Nb_Elements, static_cast<int>(Elements.size()));
    // Model index of each entry. Skipped pictures shift the positions: in a list with items 0, 1,
    // 2 where 1 is a picture, entry 1 stands for item 2. A skipped item keeps its visibility.
    std::vector<int> offerts;
    for (int i = 0; i < n; ++i) {
        const int type = Type_Colonne(Elements[i].Index_Champ);
        if (liste && (type == Type_Image || type == Type_Marque)) continue;
        offerts.push_back(i);
        dialogue.Ajouter_Entree(QStringLiteral("\t") + Elements[i].Libelle,
                                Elements[i].Visible != 0);
    }

    // The zones of a styled print card model; the viewer edition has one
    // text zone and one picture file.
    struct Zone_Offerte {
        // Points into Styles_Modele, so the second pass changes the model directly.
        Zone_Impression* zone;
        QString texte;
    };
    std::vector<Zone_Offerte> zones;
    if (Est_Impression_Stylee() && !liste) {
        const QString zone = Texte_Langue(QStringLiteral("DEFMOD"), 70);
        const QString image = Texte_Langue(QStringLiteral("DEFMOD"), 72);
        zones.push_back({&Styles_Modele.Zone1, zone + QStringLiteral(" 1")});
        if (Edition_Pro) zones.push_back({&Styles_Modele.Zone2, zone + QStringLiteral(" 2")});
        zones.push_back({&Styles_Modele.Zone_Date, Texte_Langue(QStringLiteral("DEFMOD"), 71)});
        zones.push_back({&Styles_Modele.Bitmap1, image + QStringLiteral(" 1")});
        if (Edition_Pro) zones.push_back({&Styles_Modele.Bitmap2, image + QStringLiteral(" 2")});
        for (const Zone_Offerte& z : zones) {
            dialogue.Ajouter_Entree(QStringLiteral("\t") + z.texte, z.zone->Visible);
        }
    }

    // Cleared before showing, so an earlier acceptance cannot count for this one.
    Resultat_ListeChamps = false;
    pf::showModal(&dialogue);
    pf::doEvents();
    if (!Resultat_ListeChamps) return;

    int e = 0;
    for (int i : offerts) {
        Element_Modele& item = Elements[i];
        if (dialogue.Entree_Cochee(e)) {
            // Only an item that was hidden gets a new place, stepped by its index (item 3 at 300
            // plus the offsets); one already visible stays where it is.
            if (item.Visible == 0) {
                item.Visible = -1;
                item.Gauche = i * 100 + Decalage_X;
                item.Haut = i * 100 + Decalage_Y;
                Placer_Element(i, 0);
            }
        } else {
            item.Visible = 0;
        }
        ++e;
    }
    // e runs on from the items: after five of them the first zone is entry 5 and, if newly shown,
    // goes to 500 plus the offsets.
    for (const Zone_Offerte& z : zones) {
        if (dialogue.Entree_Cochee(e)) {
            if (!z.zone->Visible) {
                z.zone->Visible = true;
                z.zone->Gauche = e * 100 + Decalage_X;
                z.zone->Haut = e * 100 + Decalage_Y;
            }
        } else {
            z.zone->Visible = false;
        }
        ++e;
    }
    Appliquer_Styles_Modele();
}
