/*
 * Draws the text zones of a print card model onto the printer's painter. The three entry points
 * pick a zone of Styles_Modele and hand its style, text and alignment to Imprimer_Zone, which
 * loads them into the shared hidden label. Imprimer_Libelle_FX then prints that label, or a
 * rotated text given the label's look. The label is shared state, so it must be filled before it
 * is printed and it keeps its last content afterwards.
 */
#include "printing/zones_texte.h"

#include <QDate>
#include <QPainter>

#include "cards/styles_impression.h"
#include "core/regional.h"
#include "platform/forms/printer.h"
#include "platform/texteffects/style.h"
#include "printing/rendus_impression.h"
#include "printing/styles_fx.h"

using namespace platform::texteffects;

void Imprimer_Libelle_FX(int angle, int gauche, int haut, int largeur, int hauteur) {
    const QRect rectangle(gauche, haut, largeur, hauteur);
    StyledLabel& libelle = FXLabel_print();
    if (angle != 0) {
        RotatedText& tourne = FXRtext_print();
        // The copy comes before the alignment is changed, so the centring touches the rotated text
        // only and the label keeps its own alignment.
        Copier_Style_FX(&libelle, &tourne);
        TextStyle s = tourne.style();
        s.alignment = kAlongCentre;
        tourne.setStyle(s);
        tourne.setAngle(angle);
        tourne.setSizeTwips(largeur, hauteur);
        tourne.printInto(platform::forms::printer().painter(), rectangle);
    } else {
        libelle.setSizeTwips(largeur, hauteur);
        libelle.printInto(platform::forms::printer().painter(), rectangle);
    }
}

namespace {

void Imprimer_Zone(const Style_Controle& style, const QString& texte, int alignement, int gauche,
                   int haut, int largeur, int hauteur) {
    StyledLabel& libelle = FXLabel_print();
    // This starts from the label's present style, so what Poser_Style_Stocke leaves unset carries
    // over from the previous use.
    TextStyle s = libelle.style();
    Poser_Style_Stocke(s, style);
    // Set after the stored style, so that the caller's alignment wins.
    s.alignment = alignement;
    libelle.setStyle(s);
    libelle.setCaption(texte);
    Imprimer_Libelle_FX(style.Angle, gauche, haut, largeur, hauteur);
}

}  // namespace

void Imprimer_Zone_Texte1(int gauche, int haut, int largeur, int hauteur) {
    const Zone_Impression& z = Styles_Modele.Zone1;
    Imprimer_Zone(z.Style, z.Texte, z.Style.Alignment, gauche, haut, largeur, hauteur);
}

void Imprimer_Zone_Texte2(int gauche, int haut, int largeur, int hauteur) {
    const Zone_Impression& z = Styles_Modele.Zone2;
    Imprimer_Zone(z.Style, z.Texte, z.Style.Alignment, gauche, haut, largeur, hauteur);
}

void Imprimer_Zone_Texte3(int gauche, int haut, int largeur, int hauteur) {
    const Zone_Impression& z = Styles_Modele.Zone_Date;
    // The date is read at each call, and the zone's stored Texte and Alignment are passed over.
    Imprimer_Zone(z.Style,
                  Parametres_Regionaux().toString(QDate::currentDate(), QLocale::ShortFormat),
                  kCentreMiddle, gauche, haut, largeur, hauteur);
}
