// The designer's menu commands: the check marks, rows and columns, name,
// header and footer, font, background bitmaps, re-initialising and quitting;
// and the double-clicks that edit a free text zone or a background bitmap.

#include "cards/modele.h"
#include "core/langue.h"
#include "designer/definition_modele.h"
#include "designer/editer_saisie.h"
#include "designer/polices_designer.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "views/colonnes.h"

namespace pf = platform::forms;

namespace {

// Fixes the DEFMOD section, so that callers pass only the number of a text.
QString T(int numero) { return Texte_Langue(QStringLiteral("DEFMOD"), numero); }

// All files first, then the picture formats the imaging layer reads.
QString Filtre_Images() {
    // The filter alternates a label and its patterns, separated by bars, and a semicolon joins two
    // patterns of one format. An added format needs both halves, or the pairs after it shift.
    return T(73) + QStringLiteral(" (*.*)|*.*") +
           QStringLiteral(
               "|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png"
               "|TIFF (*.tif;*.tiff)|*.tif;*.tiff|Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif"
               "|PCX (*.pcx)|*.pcx|Photo CD (*.pcd)|*.pcd");
}

}  // namespace

// A check-mark item has inverted its mark before it reports the click.
void DefinitionModele::MO_IMAGETTE_Click() { Etat_Menus_Image(); }

void DefinitionModele::MO_SEP_Click() { Etat_Menus_Image(); }

// The header counts lines from 1 while the menu counts from 0: index 2 stores 3 lines, and the
// item to untick is found at Lignes - 1. The old mark has to go before Entete.Lignes is
// overwritten, because that value tells which item carried it.
void DefinitionModele::MML_OPTION_Click(int index) {
    if (QAction* ancien = MML_OPTION[Entete.Lignes - 1];
        ancien != nullptr && ancien != MML_OPTION[index]) {
        ancien->setChecked(false);
    }
    Entete.Lignes = index + 1;
    // Clicking the item already in force has just unticked it, so its mark is set again here.
    if (QAction* item = MML_OPTION[index]) item->setChecked(true);
    // The page is not laid out here: the tick runs Timer1_Timer, which recomputes the sizes from
    // the header and places the items again.
    Timer1->start();
}

// Works as for the lines: the column count is the index plus 1, and the old mark is cleared before
// the count changes.
void DefinitionModele::MMC_OPTION_Click(int index) {
    if (QAction* ancien = MMC_OPTION[Entete.Colonnes - 1];
        ancien != nullptr && ancien != MMC_OPTION[index]) {
        ancien->setChecked(false);
    }
    Entete.Colonnes = index + 1;
    if (QAction* item = MMC_OPTION[index]) item->setChecked(true);
    Timer1->start();
}

// Cancel and a blank answer both keep the old name, so a model cannot lose its name here.
void DefinitionModele::MM_NOM_Click() {
    const std::optional<QString> reponse =
        pf::inputBox(T(15), QStringLiteral("ORVANTEL"), Entete.Nom);
    if (!reponse) return;
    QString nom = reponse->trimmed();
    // Done before the name reaches the header, as for the header and footer texts.
    Proteger_Separateurs(nom);
    if (nom.isEmpty()) return;
    Entete.Nom = nom;
    Titre_Designer();
}

// Cancel keeps the text; an empty answer given with OK clears it.
void DefinitionModele::MSH_LIBELLE_Click() {
    const std::optional<QString> reponse =
        pf::inputBox(T(13), QStringLiteral("ORVANTEL4"), Entete.Texte_Haut);
    if (!reponse) return;
    QString texte = reponse->trimmed();
    Proteger_Separateurs(texte);
    Entete.Texte_Haut = texte;
}

// Follows the rule of the header text: Cancel changes nothing, while OK on an empty box clears the
// footer.
void DefinitionModele::MSB_LIBELLE_Click() {
    const std::optional<QString> reponse =
        pf::inputBox(T(14), QStringLiteral("ORVANTEL"), Entete.Texte_Bas);
    if (!reponse) return;
    QString texte = reponse->trimmed();
    Proteger_Separateurs(texte);
    Entete.Texte_Bas = texte;
}

void DefinitionModele::MB_CARACTERES_Click() {
    // The dialog opens on the font the model really uses: a stored size of 0 or less shows as 8
    // points.
    const QFont actuelle =
        Police_Modele(Entete.Police, Entete.Taille, Entete.Gras != 0, Entete.Italique != 0);
    const std::optional<QFont> choisie = pf::showFont(actuelle, QStringLiteral("ORVANTEL"));
    if (!choisie) return;
    Entete.Police = choisie->family();
    Entete.Taille = static_cast<float>(choisie->pointSizeF());
    // Flags in the header are -1 for true and 0 for false; readers test them against 0.
    Entete.Gras = choisie->bold() ? -1 : 0;
    Entete.Italique = choisie->italic() ? -1 : 0;
    pf::doEvents();
    Timer1->start();
}

// Shared by both background pictures. A dismissed dialog leaves the zone and the picture as they
// were.
void DefinitionModele::Choisir_Fichier_Bitmap(Zone_Impression& zone, PictureBox* bitmap) {
    pf::FileRequest demande;
    demande.title = QStringLiteral("Recherche d'un Bitmap Utilisateur");
    demande.filter = Filtre_Images();
    demande.mustExist = true;
    const pf::FileResult choix = pf::showOpen(demande);
    if (!choix.accepted || choix.fileName.isEmpty()) return;
    zone.Texte = choix.fileName;
    bitmap->loadFile(choix.fileName);
    // The save reads the path back from this property, not from zone.Texte, so it must change
    // together with the picture.
    bitmap->setProperty("orvFichier", choix.fileName);
    bitmap->setFit(PictureBox::Fit::Box);
}

// Bitmap1 belongs to GearBitmap and Bitmap2 to GearBitmap1; the save and Zone_De rely on the same
// pairing.
void DefinitionModele::MS_BITPAP_Click() {
    Choisir_Fichier_Bitmap(Styles_Modele.Bitmap1, GearBitmap);
}

void DefinitionModele::Choisir_Bitmap() {
    Choisir_Fichier_Bitmap(Styles_Modele.Bitmap2, GearBitmap1);
}

// Reads the items again with -1 where the first display passes 0, then applies the styles to the
// result. Any answer but Yes leaves the model alone.
void DefinitionModele::MM_INIT_Click() {
    if (pf::messageBox(T(6), pf::Buttons::YesNo, pf::Icon::Question, QStringLiteral("ORVANTEL"),
                       2) != pf::Answer::Yes) {
        return;
    }
    try {
        if (Est_Liste()) {
            Lire_Colonnes(Entete, Elements, -1);
        } else {
            Lire_Elements_Modele(Entete, Elements, -1);
        }
    } catch (const platform::Error&) {
        // A failed read ends here, before the styles are applied.
        return;
    }
    Appliquer_Styles_Modele();
}

// QWidget::close sends a close event that can be refused, so the window may still be open when it
// returns.
void DefinitionModele::MM_QUITTER_Click() {
    close();
    pf::doEvents();
}

void DefinitionModele::M_CHAMPS_Click() { Choisir_Champs(); }

// ---- Double-clicks on the zones and pictures ----

void DefinitionModele::Editer_Zone(Zone_Impression& zone,
                                   platform::texteffects::TextControl* controle) {
    // Texte_Saisie carries the text both ways: it is filled before the editor is built and read
    // back once the editor has closed. The zone and the control get the same result.
    Texte_Saisie = controle->caption();
    EditerSaisie editeur;
    pf::showModal(&editeur);
    zone.Texte = Texte_Saisie;
    controle->setCaption(Texte_Saisie);
}

// The label and its rotated twin edit one zone, but only the control that was double-clicked gets
// the new caption.
void DefinitionModele::zsaisie_DblClick() { Editer_Zone(Styles_Modele.Zone1, zsaisie); }
void DefinitionModele::rzsaisie_DblClick() { Editer_Zone(Styles_Modele.Zone1, rzsaisie); }
void DefinitionModele::zsaisie1_DblClick() { Editer_Zone(Styles_Modele.Zone2, zsaisie1); }
void DefinitionModele::rzsaisie1_DblClick() { Editer_Zone(Styles_Modele.Zone2, rzsaisie1); }
void DefinitionModele::GearBitmap_dblClick() { MS_BITPAP_Click(); }
void DefinitionModele::GearBitmap1_dblClick() { Choisir_Bitmap(); }

// The date zone has nothing to edit: it always shows the date.
void DefinitionModele::Double_Clic(QWidget* controle) {
    // Matches by pointer; a control outside this list, such as a field or a title, does nothing.
    if (controle == nullptr) return;
    if (controle == zsaisie) {
        zsaisie_DblClick();
    } else if (controle == rzsaisie) {
        rzsaisie_DblClick();
    } else if (controle == zsaisie1) {
        zsaisie1_DblClick();
    } else if (controle == rzsaisie1) {
        rzsaisie1_DblClick();
    } else if (controle == GearBitmap) {
        GearBitmap_dblClick();
    } else if (controle == GearBitmap1) {
        GearBitmap1_dblClick();
    }
}
