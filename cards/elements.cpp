/*
 * Turns the text body of a card model into a list of items placed in twips, and back. Reading
 * walks the columns of Table_Types, looks each caption up in the body by key and hands the list to
 * Placement_Defaut, which places the items that have no width; writing joins the items in list
 * order and stores the header. Table_Types must be filled and Hauteur_Zone set before a layout is
 * read. Nb_Elements, counted while reading, limits what is written back.
 */
#include "cards/elements.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QToolBar>
#include <cmath>
#include <optional>

#include "cards/modele.h"
#include "cards/nombres_texte.h"
#include "cards/styles_impression.h"
#include "cards/types.h"
#include "core/langue.h"
#include "core/session.h"
#include "platform/forms/application.h"
#include "platform/forms/twips.h"

int Nb_Elements = 0;
int Largeur_Zone = 0;
int Hauteur_Zone = 0;

namespace {

struct Position_Lue {
    int Gauche, Haut, Largeur, Hauteur, Visible;
};

// The entry of a key in a card body. The body is walked entry by entry
// (a key and five values), so that a key never matches a value: a field named
// "300" is not found in a left position of 300. An entry whose values are not
// numbers counts as absent.
std::optional<Position_Lue> Chercher_Entree(const QString& corps, const QString& cle) {
    // The body starts and ends with ";", so ";NOM;300;600;1800;310;-1;" splits into 8 pieces: an
    // empty one, the key at 1, its values at 2 to 6 and an empty one at 7.
    const QStringList morceaux = corps.split(QLatin1Char(';'));
    // Keys stand at 1, 7, 13 and so on. The bound leaves out an entry cut short at the end, and an
    // empty body gives no turn of the loop at all.
    for (qsizetype j = 1; j + 5 < morceaux.size(); j += 6) {
        if (morceaux[j] != cle) continue;
        const std::optional<int> g = Entier32_Texte(morceaux[j + 1]);
        const std::optional<int> h = Entier32_Texte(morceaux[j + 2]);
        const std::optional<int> l = Entier32_Texte(morceaux[j + 3]);
        const std::optional<int> t = Entier32_Texte(morceaux[j + 4]);
        const std::optional<int> v = Entier16_Texte(morceaux[j + 5]);
        // The first entry with the key decides: a bad number in it is not made up for by a later
        // entry with the same key.
        if (!g || !h || !l || !t || !v) return std::nullopt;
        return Position_Lue{*g, *h, *l, *t, *v};
    }
    return std::nullopt;
}

}  // namespace

QString Libelle_Colonne(int i, const QString& nom_champ) {
    switch (Type_Colonne(i)) {
        case Type_Systeme:
            return {};
        case Type_Image:
            return Texte_Langue(QStringLiteral("DEFMOD"), 4);
        case Type_Marque:
            return Texte_Langue(QStringLiteral("DEFMOD"), 1);
        case Type_Numero:
            return Texte_Langue(QStringLiteral("DEFMOD"), 5);
        default:
            return nom_champ;
    }
}

std::vector<Colonne_Element> Colonnes_Elements() {
    std::vector<Colonne_Element> colonnes;
    const platform::db::TableDef definition = Base_Courante.tableFields(Catalogue_Courant);
    const int n = static_cast<int>(Table_Types.size());
    for (int i = 0; i < n; ++i) {
        // Table_Types runs past the table's own fields to hold the pseudo items. These have no
        // field name, and Libelle_Colonne takes their caption from the language texts.
        const QString nom =
            i < static_cast<int>(definition.fields.size()) ? definition.fields[i].name : QString();
        QString libelle = Libelle_Colonne(i, nom);
        // The column number is kept with the caption because skipped system columns leave gaps: a
        // place in this list is not a place in Table_Types.
        if (!libelle.isEmpty()) colonnes.push_back({i, std::move(libelle)});
    }
    return colonnes;
}

void Lire_Elements_Modele(const Entete_Modele& entete, std::vector<Element_Modele>& elements,
                          int reinitialiser) {
    // With an empty body no key is found, so a reset takes the same path as an item the body does
    // not mention.
    const QString corps = reinitialiser != 0 ? QString() : entete.Corps;
    elements.clear();
    Nb_Elements = 0;
    for (const auto& [i, libelle] : Colonnes_Elements()) {
        Element_Modele element;
        element.Libelle = libelle;
        element.Index_Champ = i;
        element.Ordre_Colonne = 0;
        if (const auto lu = Chercher_Entree(corps, Cle_Element(Type_Colonne(i), libelle))) {
            element.Gauche = lu->Gauche;
            element.Haut = lu->Haut;
            element.Largeur = lu->Largeur;
            element.Hauteur = lu->Hauteur;
            element.Visible = lu->Visible;
        } else {
            // An item unknown to the body, such as a field added to the table since, starts hidden
            // on a print model and shown on a screen model. Its width stays 0, which leaves its
            // place to Placement_Defaut.
            element.Visible = entete.Est_Impression != 0 ? 0 : -1;
        }
        elements.push_back(element);
        ++Nb_Elements;
    }
    // Runs last and on the whole list, since items already placed also move the point where the
    // next default item goes.
    Placement_Defaut(elements);
}

QString Corps_Elements(const std::vector<Element_Modele>& elements) {
    // This leading separator makes the empty first piece that Chercher_Entree steps over by
    // starting at 1.
    QString corps = QStringLiteral(";");
    // The smaller count guards against a list shorter than the layout read last; items past
    // Nb_Elements are not written.
    const int n = std::min(Nb_Elements, static_cast<int>(elements.size()));
    for (int k = 0; k < n; ++k) {
        const Element_Modele& e = elements[k];
        corps += Cle_Element(Type_Colonne(e.Index_Champ), e.Libelle) + QLatin1Char(';');
        for (int v : {e.Gauche, e.Haut, e.Largeur, e.Hauteur, e.Visible}) {
            corps += QString::number(v) + QLatin1Char(';');
        }
    }
    return corps;
}

void Ecrire_Elements_Modele(Entete_Modele& entete, const std::vector<Element_Modele>& elements) {
    entete.Corps = Corps_Elements(elements);
    Ecrire_Modele(entete);
}

int Largeur_Defaut_Champ(int kind) {
    switch (kind) {
        case 1:
            return 2000;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 11:
            return 1800;
        case 10:
        case 12:
            return 2500;
        default:
            return 1000;
    }
}

void Placement_Defaut(std::vector<Element_Modele>& elements) {
    // With a zone 1500 high, two items of 310 go to y 300 and 900. The next y is 1500, and 1500 +
    // 310 passes the bottom, so the third item starts a new column at (3300, 300).
    const int h = Hauteur_Zone;
    int x = 300;
    int y = 300;
    for (Element_Modele& e : elements) {
        // Width alone marks an item as unplaced. An item with a width keeps its place and size,
        // yet still moves y on by its height below.
        if (e.Largeur == 0) {
            e.Haut = y;
            e.Gauche = x;
            const int kind = Type_Colonne(e.Index_Champ);
            if (kind == Type_Numero) {
                e.Hauteur = 310;
                e.Largeur = 1200;
            } else if (kind == Type_Marque) {
                e.Hauteur = 310;
                e.Largeur = 1000;
            } else if (kind == Type_Image) {
                // The picture is cut to the height left: at y 2700 in a zone of 5000 it gets 2300.
                // When less than 310 is left, which includes a zone height of 0, it takes the full
                // 3000 and runs past the bottom.
                e.Hauteur = y + 3000 > h ? h - y : 3000;
                if (e.Hauteur < 310) e.Hauteur = 3000;
                e.Largeur = 4000;
            } else {
                e.Hauteur = 310;
                e.Largeur = Largeur_Defaut_Champ(kind);
            }
        }
        y += e.Hauteur + 290;
        if (y + 310 > h) {
            y = 300;
            x += 3000;
        }
    }
}

void Zone_Disponible(int kind, int largeur_client, int hauteur_client, int hauteur_outils,
                     int hauteur_etat, int& largeur, int& hauteur) {
    using platform::forms::kTwipsPerPixel;
    const int huit_pixels = 8 * kTwipsPerPixel;
    largeur = (largeur_client - 2) * kTwipsPerPixel - huit_pixels;
    // The client height is in pixels and is converted first; the two bar heights come in twips
    // already and are taken off as they are.
    hauteur = (hauteur_client - 2) * kTwipsPerPixel - huit_pixels - hauteur_outils - hauteur_etat;
    // Room for the thumbnail strip, which FichePredefinie::Form_Resize makes 3000 twips wide.
    if (kind == 0) largeur -= 3000;
}

void Zone_Disponible(int kind, int& largeur, int& hauteur) {
    using platform::forms::pixelsToTwips;
    auto* principale = qobject_cast<QMainWindow*>(platform::forms::mainWindow());
    if (principale == nullptr) {
        // No main window (a tool, a test): the screen's working area.
        const QScreen* ecran = QGuiApplication::primaryScreen();
        const QSize taille = ecran != nullptr ? ecran->availableSize() : QSize(800, 600);
        Zone_Disponible(kind, taille.width(), taille.height(), 0, 0, largeur, hauteur);
        return;
    }
    // The client area leaves out the menu bar; the tool bar and the status
    // bar lie inside it.
    int hauteur_client = principale->height();
    // isHidden() tells whether the bar itself was hidden, so a bar still counts while the main
    // window is not shown yet. The tool bar and status bar below are tested the same way.
    if (const QWidget* menu = principale->menuWidget(); menu != nullptr && !menu->isHidden()) {
        hauteur_client -= menu->height();
    }
    int outils = 0;
    const QToolBar* barre = principale->findChild<QToolBar*>(QStringLiteral("Toolsbar"));
    // The bar of that name comes first; any other tool bar stands in for it.
    if (barre == nullptr) barre = principale->findChild<QToolBar*>();
    if (barre != nullptr && !barre->isHidden()) outils = pixelsToTwips(barre->height());
    int etat = 0;
    if (const QStatusBar* statut = principale->findChild<QStatusBar*>();
        statut != nullptr && !statut->isHidden()) {
        etat = pixelsToTwips(statut->height());
    }
    Zone_Disponible(kind, principale->width(), hauteur_client, outils, etat, largeur, hauteur);
}
