// The redraw of the edited model: the appearance of every placed control, the
// choice between a label and its rotated twin, the rows of a list model, the
// titles, and the zones and pictures of a styled print card model.

#include <QDate>
#include <QFontMetrics>

#include "core/langue.h"
#include "core/regional.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "designer/polices_designer.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "printing/styles_fx.h"

namespace pf = platform::forms;
namespace fx = platform::texteffects;

namespace {

// Runs one step of the redraw; a failing step is skipped without a word.
template <class F>
void Etape(F&& etape) {
    // Control returns normally after either exception type is caught, so the caller carries on
    // with its next step. Changes the step made before it threw stay in place, and an exception of
    // another type still escapes.
    try {
        etape();
    } catch (const platform::Error&) {
    } catch (const std::exception&) {
    }
}

// Gives an empty string for a control that is neither a text control nor a check box, so such a
// control can't match a non-empty caption. A null pointer also yields the empty string, since both
// casts return null.
QString Legende(const QWidget* controle) {
    if (const auto* t = dynamic_cast<const fx::TextControl*>(controle)) return t->caption();
    if (const auto* b = qobject_cast<const QCheckBox*>(controle)) return b->text();
    return {};
}

}  // namespace

// A size of zero or less becomes 8 points, because Qt refuses a non-positive point size. A model
// header with Taille 0 thus still gives a usable font.
QFont Police_Modele(const QString& nom, double taille, bool gras, bool italique, bool souligne,
                    bool barre) {
    QFont police(nom);
    police.setPointSizeF(taille > 0 ? taille : 8);
    police.setBold(gras);
    police.setItalic(italique);
    police.setUnderline(souligne);
    police.setStrikeOut(barre);
    return police;
}

// Text controls take their font through their TextStyle, so it is read, changed and written back,
// which keeps the colours and alignment already set. Other widgets get the QFont directly, and a
// null control is ignored.
void Poser_Police(QWidget* controle, const QFont& police) {
    if (auto* t = dynamic_cast<fx::TextControl*>(controle)) {
        fx::TextStyle s = t->style();
        s.fontName = police.family();
        s.fontSize = police.pointSizeF();
        s.bold = police.bold();
        s.italic = police.italic();
        t->setStyle(s);
    } else if (controle != nullptr) {
        controle->setFont(police);
    }
}

int Hauteur_Texte_Twips(const QFont& police) {
    return pf::pixelsToTwips(QFontMetrics(police).height());
}

// Puts the title of item k directly above it, as wide as the item and one text line high. With an
// item at y 1000 and a line of 200 twips, the title starts at 800 and ends where the item begins.
// A print model can hide the title through its style; other models use a fixed font.
void DefinitionModele::Placer_Titre(int k, const QRect& item) {
    StyledLabel* t = Titre[k];
    if (t == nullptr) return;
    const Style_Controle& style = Styles_Modele.Styles_Elements.at(k);
    QFont police;
    if (Est_Modele_Impression()) {
        if (!style.Titre_Visible) {
            t->hide();
            return;
        }
        police =
            Police_Modele(Entete.Police, Entete.Taille, Entete.Gras != 0, Entete.Italique != 0);
    } else {
        police = Police_Modele(QStringLiteral("Arial"), 8, false, false);
    }
    Poser_Police(t, police);
    const int hauteur = Hauteur_Texte_Twips(police);
    Deplacer_Twips(t, item.x(), item.y() - hauteur, item.width(), hauteur);
    // The style is read again after Poser_Police has written the font, so setting the alignment
    // doesn't undo it.
    if (Est_Modele_Impression()) {
        fx::TextStyle s = t->style();
        s.alignment = style.Alignement_Titre;
        t->setStyle(s);
    }
    t->show();
    t->refresh();
}

void DefinitionModele::Appliquer_Styles_Modele() {
    Masquer_Poignees();
    const bool liste = Est_Liste();
    const bool stylee = Est_Impression_Stylee();
    const QString texte_image = Texte_Langue(QStringLiteral("DEFMOD"), 4);
    const QString texte_numero = Texte_Langue(QStringLiteral("DEFMOD"), 5);
    // Nb_Elements and the vector are separate, so the smaller of the two bounds the loop and keeps
    // Elements[k] in range.
    const int n = std::min(Nb_Elements, static_cast<int>(Elements.size()));
    // The rows of a list model: row, items in it, running left edge, and the
    // left edge of the rows after the first.
    int rang = 0;
    int dans_rang = 0;
    int x = 0;
    int x0 = 0;

    for (int p = 0; p < n; ++p) {
        int k = p;
        // A list is laid out in column order, not storage order. With Ordre_Colonne 3, 1, 2 the
        // passes take items 1, 2, 0. The first match wins when an order is repeated, and a
        // position that no item holds falls back to the last item.
        if (liste) {
            k = n - 1;
            for (int j = 0; j < n; ++j) {
                if (Elements[j].Ordre_Colonne == p + 1) {
                    k = j;
                    break;
                }
            }
        }
        const Style_Controle& style = Styles_Modele.Styles_Elements.at(k);
        QWidget* c = Controle(Index_Controle(k));
        if (c == nullptr) continue;  // no control carries the item: nothing is moved
        // Read before the twin rule below may replace c, as the caption also decides further down
        // whether the item has a title.
        const QString legende = Legende(c);

        // Appearance.
        if (stylee && legende == texte_numero) {
            Etape([&] {
                auto* t = dynamic_cast<fx::TextControl*>(c);
                if (t == nullptr) return;
                fx::TextStyle s = t->style();
                s.fontName = style.FontName;
                s.bold = style.FontBold;
                s.italic = style.FontItalic;
                s.underline = style.FontUnderline;
                s.strikethrough = style.FontStrikethrough;
                s.fontSize = style.FontSize;
                // The inner, outer and border colours all take the page colour, so the number
                // blends into the page around its text.
                const fx::Colour fond = Couleur_Page_;
                s.backColor = fond;
                s.innerColor1 = fond;
                s.outerColor1 = fond;
                s.innerColor2 = fond;
                s.outerColor2 = fond;
                s.borderColor = fond;
                s.innerStyle = 0;
                s.outerStyle = 0;
                t->setStyle(s);
            });
        } else if (stylee) {
            // Must come before the twin rule, which copies the style just applied to the control
            // that will be shown.
            Etape([&] { Appliquer_Style_FX(c, style); });
            // The twin rule: the label shows an item at angle 0, the rotated
            // text any other angle, and only the shown one carries the key.
            Etape([&] {
                // Text1 and Rtext1 are paired by control index. The lambda captures c by
                // reference, so assigning the twin to it makes the later move and show act on the
                // twin.
                const int index = pf::controlIndex(c);
                if (auto* r = dynamic_cast<RotatedText*>(c)) {
                    r->setTag(Elements[k].Libelle);
                    if (style.Angle == 0 && Text1[index] != nullptr) {
                        StyledLabel* label = Text1[index];
                        r->hide();
                        Copier_Style_FX(r, label);
                        label->setTag(r->tag());
                        r->setTag(QString());
                        c = label;
                    }
                } else if (auto* l = dynamic_cast<StyledLabel*>(c)) {
                    l->setTag(Elements[k].Libelle);
                    if (style.Angle != 0 && Rtext1[index] != nullptr) {
                        RotatedText* twin = Rtext1[index];
                        l->hide();
                        Copier_Style_FX(l, twin);
                        twin->setAngle(style.Angle);
                        // The key is copied before the old holder's tag is cleared; the reverse
                        // order would lose it.
                        twin->setTag(l->tag());
                        l->setTag(QString());
                        c = twin;
                    }
                }
            });
        } else {
            Etape([&] {
                Poser_Police(c, Police_Modele(Entete.Police, Entete.Taille, Entete.Gras != 0,
                                              Entete.Italique != 0));
            });
        }

        // A reference, so the widths, positions and visibility worked out below are stored in the
        // model itself.
        Element_Modele& e = Elements[k];
        const bool a_titre = !liste && qobject_cast<QCheckBox*>(c) == nullptr &&
                             legende != texte_image && legende != texte_numero;
        if (e.Visible != 0 && liste) {
            // Runs at most twice, since a wrap resets dans_rang to 0 and the next pass must then
            // break. With Largeur_Zone 10000, x 8000 and a width of 3000, the item wraps to x0. An
            // item too wide for a row it starts is cut to the space left.
            for (;;) {
                if (x + e.Largeur > Largeur_Zone) {
                    if (dans_rang > 0) {
                        ++rang;
                        dans_rang = 0;
                        x = x0;
                        continue;
                    }
                    e.Largeur = Largeur_Zone - x;
                    dans_rang = 1;
                } else {
                    ++dans_rang;
                }
                break;
            }
            // An item that falls past the last row is marked hidden in the model and leaves x
            // unchanged.
            if (rang < Nb_Bandes && ligne[rang] != nullptr) {
                e.Gauche = x;
                e.Haut = Geometrie_Twips(ligne[rang]).y();
                e.Hauteur = Hauteur_Ligne;
                x += e.Largeur;
            } else {
                e.Visible = 0;
            }
            // Later rows start at the right edge of the first column, so nothing is placed beneath
            // it. If the first item is hidden, x0 stays 0.
            if (p == 0 && e.Visible != 0) x0 = x;
        }
        // Tested afresh because the row layout above may just have cleared Visible.
        if (e.Visible != 0) {
            Etape([&] { Deplacer_Twips(c, e.Gauche, e.Haut, e.Largeur, e.Hauteur); });
            if (a_titre)
                Etape([&] { Placer_Titre(k, QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur)); });
            c->show();
        } else {
            c->hide();
            if (a_titre && Titre[k] != nullptr) Titre[k]->hide();
        }
    }

    if (stylee && !liste) {
        Etape([&] {
            Dessiner_Zone(Styles_Modele.Zone1, zsaisie, rzsaisie, Styles_Modele.Zone1.Texte);
        });
        if (Edition_Pro) {
            Etape([&] {
                Dessiner_Zone(Styles_Modele.Zone2, zsaisie1, rzsaisie1, Styles_Modele.Zone2.Texte);
            });
        } else {
            zsaisie1->hide();
        }
        Etape([&] {
            // The date zone shows today's date in the regional short format instead of the zone's
            // stored text.
            Dessiner_Zone(
                Styles_Modele.Zone_Date, zdate, rzdate,
                Parametres_Regionaux().toString(QDate::currentDate(), QLocale::ShortFormat));
        });
        Etape([&] { Dessiner_Bitmap(Styles_Modele.Bitmap1, GearBitmap); });
        if (Edition_Pro) {
            Etape([&] { Dessiner_Bitmap(Styles_Modele.Bitmap2, GearBitmap1); });
        } else {
            GearBitmap1->hide();
        }
    } else {
        // Lists and models without styled printing have no zones or pictures, so their controls
        // are hidden here.
        for (QWidget* z : {static_cast<QWidget*>(zsaisie), static_cast<QWidget*>(zdate),
                           static_cast<QWidget*>(GearBitmap), static_cast<QWidget*>(GearBitmap1),
                           static_cast<QWidget*>(zsaisie1)}) {
            z->hide();
        }
    }
    pf::doEvents();
}

// Styles and places the label first, then copies its style to the twin when the zone has an angle,
// so one of the pair ends up carrying the finished look.
void DefinitionModele::Dessiner_Zone(Zone_Impression& zone, StyledLabel* label, RotatedText* twin,
                                     const QString& legende) {
    if (!zone.Visible) {
        // Its rotated twin too: a zone taken off the page must not stay
        // shown, nor be saved as shown.
        label->hide();
        twin->hide();
        return;
    }
    label->setCaption(legende);
    // The default is written into the zone, so a zone stored as 0 by 500 becomes 1000 by 500 in
    // the model too.
    if (zone.Largeur == 0) zone.Largeur = 1000;
    if (zone.Hauteur == 0) zone.Hauteur = 1000;
    Deplacer_Twips(label, zone.Gauche, zone.Haut, zone.Largeur, zone.Hauteur);
    Appliquer_Style_FX(label, zone.Style);
    if (zone.Style.Angle != 0) {
        label->hide();
        Copier_Style_FX(label, twin);
        twin->setAngle(zone.Style.Angle);
        Deplacer_Twips(twin, zone.Gauche, zone.Haut, zone.Largeur, zone.Hauteur);
        twin->show();
        twin->refresh();
    } else {
        label->show();
    }
}

// Follows the same visibility and default size rules as Dessiner_Zone, with the picture's path
// taken from the zone's Texte.
void DefinitionModele::Dessiner_Bitmap(Zone_Impression& zone, PictureBox* bitmap) {
    if (!zone.Visible) {
        bitmap->hide();
        return;
    }
    if (zone.Largeur == 0) zone.Largeur = 1000;
    if (zone.Hauteur == 0) zone.Hauteur = 1000;
    Deplacer_Twips(bitmap, zone.Gauche, zone.Haut, zone.Largeur, zone.Hauteur);
    bitmap->show();
    // A missing or unreadable file leaves the box empty.
    if (!zone.Texte.isEmpty()) bitmap->loadFile(zone.Texte);
    // Keeps the path on the control itself, including an empty one.
    bitmap->setProperty("orvFichier", zone.Texte);
    pf::doEvents();
    bitmap->setFit(PictureBox::Fit::Box);
}
