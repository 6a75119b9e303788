/*
 * Draws one record's fields onto the printer page, zone by zone. Imprimer_Champs_Fiche pairs the
 * record's non-system fields with layout elements and hands the visible ones to
 * Imprimer_Zone_Champ. Impression_Amelioree then selects plain text in the printer's font or
 * styled text through the label that FXLabel_print returns. Zone drawing is cut into
 * Etape_Impression steps, so a step must cope with an earlier one having failed.
 */
#include "printing/champs_fiche.h"

#include <cmath>

#include "cards/styles_impression.h"
#include "cards/types.h"
#include "core/settings.h"
#include "platform/forms/printer.h"
#include "platform/texteffects/style.h"
#include "printing/etape_impression.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"
#include "printing/styles_fx.h"
#include "printing/zones_texte.h"

namespace db = platform::db;
using namespace platform::texteffects;
using platform::forms::printer;

namespace {

constexpr int Cote_Case = 195;

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

void Imprimer_Texte(int x, int y, const QString& texte) {
    auto& imprimante = printer();
    imprimante.setCurrentX(x);
    imprimante.setCurrentY(y);
    imprimante.print(texte);
}

// The printer's font on a style set.
void Police_Imprimante(TextStyle& s) {
    const QFont& police = printer().font();
    s.fontName = police.family();
    s.fontSize = police.pointSizeF();
    s.bold = police.bold();
    s.italic = police.italic();
    s.underline = police.underline();
    s.strikethrough = police.strikeOut();
}

// What the title and the unstyled value share.
void Sans_Effets(TextStyle& s) {
    s.innerStyle = kBevelNone;
    s.outerStyle = kBevelNone;
    s.borderWidth = 1;
    s.gradientStyle = 0;
    s.foreStyle = kForeSolid;
    s.gradientColor1 = kBlack;
    s.gradientColor2 = kBlack;
    s.font3D = k3DNone;
    s.foreColor = kBlack;
    Police_Imprimante(s);
}

void Imprimer_Titre_FX(const Element_Modele& e, const Style_Controle& style, int x, int y, int w) {
    StyledLabel& libelle = FXLabel_print();
    // Starts from the label's current style, so a property not set below keeps the value left by
    // its previous use.
    TextStyle s = libelle.style();
    Sans_Effets(s);
    const Colour fond = FXRtext_cadre().style().backColor;
    s.borderColor = fond;
    s.backColor = fond;
    s.backStyle = kBackOpaque;
    s.alignment = style.Alignement_Titre;
    libelle.setStyle(s);
    libelle.setCaption(e.Libelle);
    // One line of the printer's font, whatever the caption. The box ends at y, just above the
    // zone: with y = 2000 and h = 240 it starts at 1760.
    const int h = Arrondi(printer().textHeight(QStringLiteral("M")));
    libelle.setSizeTwips(w, h);
    libelle.printInto(printer().painter(), QRect(x, y - h, w, h));
}

void Imprimer_Valeur_FX(const Style_Controle& style, const QString& texte, int x, int y, int w,
                        int h) {
    StyledLabel& libelle = FXLabel_print();
    TextStyle s = libelle.style();
    if (!Styles_Modele.Nom_Modele_Impression.isEmpty()) {
        Poser_Style_Stocke(s, style);
    } else {
        Sans_Effets(s);
        s.borderColor = kBlack;
        s.backColor = kWhite;
        s.backStyle = kBackTransparent;
    }
    libelle.setStyle(s);
    libelle.setCaption(texte);
    // This call receives neither text nor style, so both must already be on the label.
    Imprimer_Libelle_FX(style.Angle, x, y, w, h);
}

void Imprimer_Zone_Champ(int champ, const db::FieldDef& definition, const Element_Modele& e, int n,
                         int cx, int cy, int niveau) {
    const int x = cx + e.Gauche;
    const int y = cy + e.Haut;
    const int w = e.Largeur;
    const int h = e.Hauteur;
    const bool ameliore = Impression_Amelioree != 0;
    if (definition.type == db::FieldType::Boolean) {
        Etape_Impression([&] {
            // At level 3 the field is not read and the box prints uncrossed, whatever it holds.
            const bool vrai = niveau != 3 && Rs_Impression.field(champ).toBool();
            Imprimer_Case(x, y, vrai);
        });
        // With x = 1000 the box ends at 1195 and the name starts at 1255.
        Etape_Impression([&] { Imprimer_Texte(x + Cote_Case + 60, y, definition.name); });
        return;
    }
    const Style_Controle* style = nullptr;
    // If the lookup throws, style stays null and the tests below skip the styled title and value.
    Etape_Impression([&] { style = &Styles_Modele.Styles_Elements.at(n); });
    if (!ameliore && Entete_Impression.Encadrer_Champs != 0) {
        Etape_Impression([&] { Imprimer_Rectangle(x, y, w, h); });
    }
    if (ameliore) {
        if (style != nullptr && style->Titre_Visible) {
            Etape_Impression([&] { Imprimer_Titre_FX(e, *style, x, y, w); });
        }
    } else if (Entete_Impression.Avec_Titres != 0) {
        Etape_Impression([&] { Imprimer_Texte(x, y - Hauteur_Ligne_Impression, e.Libelle); });
    }
    QString texte;
    Etape_Impression([&] {
        texte = Texte_Valeur_Champ(Rs_Impression, champ, 0);
        // An empty amount gets no currency sign. The sign goes on before Texte_Protege, which
        // therefore receives the complete text.
        if (definition.type == db::FieldType::Currency && !texte.isEmpty()) {
            texte = Monnaie + QLatin1Char(' ') + texte;
        }
        texte = Texte_Protege(Rs_Impression, champ, texte, niveau);
    });
    Etape_Impression([&] {
        if (!ameliore) {
            Imprimer_Texte_Cadre(texte, x, y, w, h);
        } else if (style != nullptr) {
            Imprimer_Valeur_FX(*style, texte, x, y, w, h);
        }
    });
}

}  // namespace

void Imprimer_Case(int x, int y, bool coche) {
    auto& imprimante = printer();
    imprimante.setDrawWidth(2);
    Imprimer_Rectangle(x, y, Cote_Case, Cote_Case);
    imprimante.setDrawWidth(2);
    if (coche) {
        imprimante.setCurrentX(x);
        imprimante.setCurrentY(y);
        // Offsets are relative to the current position, so the second diagonal first moves to the
        // top right corner.
        imprimante.lineStep(Cote_Case, Cote_Case);
        imprimante.setCurrentX(x + Cote_Case);
        imprimante.setCurrentY(y);
        imprimante.lineStep(-Cote_Case, Cote_Case);
    }
}

void Imprimer_Champs_Fiche(int x, int y) {
    std::vector<db::FieldDef> champs;
    int niveau = 0;
    Etape_Impression([&] {
        champs = Rs_Impression.fieldDefs();
        niveau = Niveau_Protection(Rs_Impression);
    });
    // champ counts all fields, n only the non-system ones. If field 0 is a system field, field 1
    // uses element 0 and style 0.
    int n = 0;
    for (int champ = 0; champ < static_cast<int>(champs.size()); ++champ) {
        if (Est_Champ_Systeme(champs[champ].name)) continue;
        if (n < Nb_Elements && n < static_cast<int>(Elements_Impression.size()) &&
            Elements_Impression[n].Visible != 0) {
            Imprimer_Zone_Champ(champ, champs[champ], Elements_Impression[n], n, x, y, niveau);
        }
        // Advances for hidden elements too, otherwise the following fields would take the wrong
        // element.
        ++n;
    }
}
