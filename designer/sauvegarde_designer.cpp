// Closing the designer: the question, and saving the model whole (its text
// and, for a styled print model, its print styles) or not at all.

#include "cards/droit_modification.h"
#include "cards/modele.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "printing/styles_fx.h"
#include "views/colonnes.h"

namespace pf = platform::forms;

namespace {

QString T(int numero) { return Texte_Langue(QStringLiteral("DEFMOD"), numero); }

int Drapeau(const QAction* item) { return item->isChecked() ? -1 : 0; }

// What a bitmap box shows, read back into its zone.
void Relever_Bitmap(Zone_Impression& zone, const platform::imaging::PictureBox* bitmap) {
    zone.Texte = bitmap->property("orvFichier").toString();
    zone.Visible = !bitmap->isHidden();
    const QRect g = Geometrie_Twips(bitmap);
    zone.Gauche = g.x();
    zone.Haut = g.y();
    zone.Largeur = g.width();
    zone.Hauteur = g.height();
}

// A text zone from whichever of its label and rotated twin is shown; when
// neither is, only its shown flag is cleared.
void Relever_Zone(Zone_Impression& zone, const QWidget* label, const QWidget* twin) {
    const QWidget* source = !label->isHidden() ? label : (!twin->isHidden() ? twin : nullptr);
    if (source == nullptr) {
        zone.Visible = false;
        return;
    }
    const QRect g = Geometrie_Twips(source);
    zone.Visible = true;
    zone.Gauche = g.x();
    zone.Haut = g.y();
    zone.Largeur = g.width();
    zone.Hauteur = g.height();
}

}  // namespace

void DefinitionModele::Form_QueryUnload(bool& annuler) {
    const pf::Answer reponse =
        pf::messageBox(T(3), pf::Buttons::YesNoCancel, pf::Icon::Question, QString(), 3);
    if (reponse == pf::Answer::Cancel) {
        annuler = true;
        return;
    }
    bool enregistre = false;
    if (reponse == pf::Answer::Yes) {
        Sablier_On(this);
        if (!Droit_Modifier_Fiches()) {
            // Nothing is written: the user hears it, and the window closes
            // as after No.
            Sablier_Off(this);
            pf::messageBox(T(74), pf::Buttons::Ok, pf::Icon::Exclamation);
        } else if (!Enregistrer_Modele()) {
            Sablier_Off(this);
            annuler = true;  // the edits stay, to try again or to leave
            return;
        } else {
            enregistre = true;
        }
    }
    if (!enregistre) {
        Type_Modele = -1;
        Styles_Modele = Styles_Lus;
    }
    Decharger_Controles_Dynamiques();
    pf::doEvents();
    if (enregistre) Sablier_Off(this);
}

bool DefinitionModele::Enregistrer_Modele() {
    // Closed before the first tick read the items: read them now, or the
    // model would be stored without its layout.
    if (Premier_Affichage) Timer1_Timer();
    Entete_Modele entete = Entete;
    entete.Numero_Page_Haut = Drapeau(MSH_NPAGE);
    entete.Numero_Page_Bas = Drapeau(MSB_NPAGE);
    entete.Avec_Cadre = Drapeau(MB_CADRE);
    entete.Traits_Horizontaux = Drapeau(MB_HORIZ);
    entete.Traits_Verticaux = Drapeau(MB_VERTIC);
    entete.Avec_Titres = Drapeau(MB_TITRE);
    entete.Encadrer_Champs = Drapeau(MB_CCHAMPS);
    entete.Saut_Ligne = Drapeau(MO_SAUT);
    entete.Utiliser_Imagette = Drapeau(MO_IMAGETTE);
    entete.Separer_Fiche_Image = Drapeau(MO_SEP);
    entete.Conserver_Ratio = Drapeau(MO_RATIO);
    entete.Nom_Image = Drapeau(MO_NOM);
    entete.Texte_Associe = Drapeau(MO_TEXTE);
    Nb_Elements = static_cast<int>(Elements.size());
    entete.Corps = Est_Liste() ? Corps_Colonnes(Elements) : Corps_Elements(Elements);

    const bool stylee = Est_Impression_Stylee() && !Est_Liste();
    Styles_Impression styles = Styles_Modele;
    if (stylee) {
        styles.Nom_Modele_Impression = entete.Nom;
        Relever_Bitmap(styles.Bitmap1, GearBitmap);
        Relever_Bitmap(styles.Bitmap2, GearBitmap1);
        Relever_Zone(styles.Zone1, zsaisie, rzsaisie);
        Relever_Zone(styles.Zone_Date, zdate, rzdate);
        for (const QPointer<QWidget>& controle : Controles) {
            auto* label = dynamic_cast<StyledLabel*>(controle.data());
            if (label == nullptr || label->objectName() == QLatin1String("Titre")) continue;
            Style_Controle* cible = nullptr;
            if (label == zsaisie) {
                cible = &styles.Zone1.Style;
            } else if (label == zsaisie1) {
                cible = &styles.Zone2.Style;
            } else if (label == zdate) {
                cible = &styles.Zone_Date.Style;
            } else {
                // A label whose item the rotated twin shows is found by the
                // twin's tag.
                QString cle = label->tag();
                if (cle.isEmpty()) {
                    if (RotatedText* twin = Rtext1[pf::controlIndex(label)]) cle = twin->tag();
                }
                int k = -1;
                for (int i = 0; i < static_cast<int>(Elements.size()); ++i) {
                    if (!cle.isEmpty() && Elements[i].Libelle == cle) {
                        k = i;
                        break;
                    }
                }
                if (k < 0 || k >= Nb_Styles_Elements) continue;
                cible = &styles.Styles_Elements[k];
            }
            Style_Controle copie = *cible;
            Lire_Style_FX(label, copie);
            *cible = copie;
        }
    }

    try {
        const bool ecrit = Ecrire_Modele_Complet(entete, [&] {
            if (stylee) Ecrire_Styles_Impression(styles, Elements, entete.Numero);
        });
        if (!ecrit) return false;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        return false;
    }
    Entete = entete;
    if (stylee) Styles_Modele = styles;
    return true;
}
