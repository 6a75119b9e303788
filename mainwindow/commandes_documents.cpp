// The Documents and Opération sub-menus of the Edition menu: commands on
// the documents of the current card.

#include <QClipboard>
#include <QGuiApplication>

#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/afficher_image_fiche.h"
#include "documents/commandes_documents.h"
#include "documents/etat_document.h"
#include "documents/ouvrir_document.h"
#include "documents/reenregistrer.h"
#include "documents/types_documents.h"
#include "exchange/exportdisk.h"
#include "exchange/exportimportcatalogue.h"
#include "imagewindow/infoimage.h"
#include "imagewindow/playmci.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "printing/image_seule.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

// Field of the catalogue table that holds the path of a card's sound file. A catalogue can lack
// it, so ME_DOCUMENT_Click looks for it before enabling the sound commands.
const QString Musique = QStringLiteral("stock$Musique");

// Compares the field names of the open catalogue's table without regard to case. The answer starts
// as false and only a match turns it true.
bool Champ_Musique_Present() {
    bool present = false;
    Sans_Erreur([&] {
        for (const auto& champ : Base_Courante.tableFields(Catalogue_Courant).fields) {
            if (champ.name.compare(Musique, Qt::CaseInsensitive) == 0) present = true;
        }
    });
    return present;
}

// An empty result stands for a card without a sound; ME_DOCUMENT_Click relies on this to disable
// the erase and play commands.
QString Musique_Courante() {
    QString valeur;
    Sans_Erreur([&] { valeur = Texte_Non_Nul(Rs_Selection.field(Musique)); });
    return valeur;
}

// The record is put in edit mode before the field is set, and update() then writes it. An empty
// path removes the sound, which is how MEDS_EFFACER_Click works.
void Ecrire_Musique(const QString& chemin) {
    Sans_Erreur([&] {
        Rs_Selection.edit();
        Rs_Selection.setField(Musique, chemin);
        Rs_Selection.update();
    });
}

// The control save-as and the change of format work on: the picture
// control, or for a drawing the conversion control holding its rendering
// with the drawing's path as tag.
pi::PictureBox* Controle_A_Enregistrer(QWidget* cible) {
    if (auto* image = qobject_cast<pi::PictureBox*>(cible)) return image;
    if (auto* dessin = qobject_cast<pi::VectorBox*>(cible)) {
        // This control is shared, so the drawing's rendering replaces whatever it held before. The
        // result is good only until the next use of Accu_Convert().
        pi::PictureBox& accu = Accu_Convert();
        accu.clear();
        accu.setPicture(pi::Picture::fromImage(dessin->rendered()));
        accu.setTag(dessin->fileName().isEmpty() ? dessin->tag() : dessin->fileName());
        return &accu;
    }
    return nullptr;
}

}  // namespace

// Choosing a sound needs only the field, while erasing and playing also need a path in it. With
// the field present but empty, MEDS_CHOISIR is enabled and the other two are disabled.
void Orvantel::ME_DOCUMENT_Click() {
    const bool champ = Champ_Musique_Present();
    MEDS_CHOISIR->setEnabled(champ);
    // The && keeps the record from being asked for a field its table does not have.
    const bool son = champ && !Musique_Courante().isEmpty();
    MEDS_EFFACER->setEnabled(son);
    MEDS_JOUER->setEnabled(son);
    // The file shown is probed: a damaged picture is told here.
    Sans_Erreur([] {
        QString tag;
        if (fichetyp* f = Type_Vue == 1 ? Forme_Fiche_Type() : nullptr) {
            // Target 1 selects the second picture of the card; any other value, -1 included, falls
            // back on the first.
            const size_t v = Index_Image_Cible == 1 ? 1 : 0;
            if (f->text[v] != nullptr && pf::tag(f->text[v]) == QLatin1String("1")) {
                tag = f->picbuf[v]->tag();
            }
        } else if (FichePredefinie* p = Type_Vue == 2 ? Forme_Fiche_Predef() : nullptr) {
            // On a card that is not mixed the picture is probed whatever the target; on a mixed
            // one only when the target is -1.
            if ((Index_Image_Cible == -1 || !Fiche_Mixte) && p->text != nullptr &&
                pf::tag(p->text) == QLatin1String("1")) {
                tag = p->picbuf1->tag();
            }
        }
        if (tag.isEmpty()) return;
        try {
            // The information read is dropped: the call matters only for the exception it throws
            // when the file cannot be read.
            pi::readFileInfo(tag);
        } catch (const platform::Error& e) {
            // The number stored is at least 1: an error numbered 0 is kept as 1, one numbered 53
            // stays 53.
            Accu_Convert().setError(std::max(1, e.number()), e.text());
            Message_Erreur_Image(Accu_Convert());
        }
    });
    pf::doEvents();
}

void Orvantel::MED_EDITER_Click() {
    if (Type_Vue != 1 && Type_Vue != 2) return;
    if (QWidget* cible = Cible_Document(true)) Ouvrir_Document(Tag_Cible(cible));
    Maj_Etat_Document(this);
}

void Orvantel::MED_INFORMATIONS_Click() {
    pi::PictureBox* cible = Cible_Image();
    if (cible == nullptr) return;
    // Set before either dialog is built, since their constructors receive only the parent window
    // and not the picture.
    Controle_Document_Affiche = cible;
    QString chemin;
    int type = -1;
    // The type keeps its -1 when the tag describes a plain picture, which leads to InfoImage;
    // another value leads to InfoDocument.
    Decoder_Tag_Document(Chemin_Du_Tag(cible->tag()), chemin, type);
    if (type == -1) {
        InfoImage dialogue(this);
        pf::showModal(&dialogue);
    } else {
        InfoDocument dialogue(this);
        pf::showModal(&dialogue);
    }
}

void Orvantel::MED_REENREGISTRER_Click() {
    // Clears the tag an earlier drawing may have left: a picture control is returned as it is,
    // without resetting the conversion control.
    Accu_Convert().setTag(QString());
    if (pi::PictureBox* controle = Controle_A_Enregistrer(Cible_Document(false))) {
        Reenregistrer_Image(*controle, this);
    }
}

void Orvantel::MED_CHANGER_Click() {
    Accu_Convert().setTag(QString());
    QWidget* forme = Type_Vue == 1   ? static_cast<QWidget*>(Forme_Fiche_Type())
                     : Type_Vue == 2 ? static_cast<QWidget*>(Forme_Fiche_Predef())
                                     : nullptr;
    try {
        if (pi::PictureBox* controle = Controle_A_Enregistrer(Cible_Document(true))) {
            // The card's picture is shown again only when the change reports success, so a change
            // given up leaves the display alone.
            if (Changer_Image(*controle, forme)) Afficher_Image_Fiche();
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    // The catch falls through to here, so the menus, the document state and the pointer are
    // brought up to date after an error too.
    Sans_Erreur([] { ::Maj_Menus(); });
    Maj_Etat_Document(this);
    Sablier_Off(this);
}

void Orvantel::MED_IMPRIMER_Click() {
    if (pi::PictureBox* cible = Cible_Image()) Imprimer_Image_Seule(cible, true, false);
}

void Orvantel::MED_COPIER_Click() { Commande_Image(2); }

void Orvantel::MED_COPIER_REF_Click() {
    QString chemin;
    int type = -1;
    Decoder_Tag_Document(Chemin_Du_Tag(Tag_Cible(Cible_Document(false))), chemin, type);
    // As written: a path in other letters names another file or none.
    QGuiApplication::clipboard()->setText(chemin);
}

void Orvantel::MEDZ_AVANT_Click() { Commande_Image(0); }

void Orvantel::MEDZ_ARRIERE_Click() { Commande_Image(1); }

void Orvantel::MEDS_CHOISIR_Click() {
    Sans_Erreur([] {
        pf::FileRequest demande;
        demande.title = QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("IMAGE"), 17);
        demande.filter = QStringLiteral("AUDIO WAV|*.wav");
        demande.fileName = Musique_Courante();
        demande.mustExist = true;
        // The dialog starts from the present sound and accepts only an existing file. Cancelling
        // it leaves the field untouched.
        const pf::FileResult choix = pf::showOpen(demande);
        if (choix.accepted && !choix.fileName.isEmpty()) Ecrire_Musique(choix.fileName);
    });
    Maj_Etat_Document(this);
}

void Orvantel::MEDS_EFFACER_Click() {
    Ecrire_Musique(QString());
    Maj_Etat_Document(this);
}

void Orvantel::MEDS_JOUER_Click() {
    // The player gets no path as an argument, so this global must be set before the dialog is
    // built.
    Fichier_A_Jouer = Musique_Courante();
    PlayMCI lecteur(this);
    pf::showModal(&lecteur);
}

void Orvantel::MED_AJOUTER_Click() { Commande_Palette(3); }

void Orvantel::MED_EFFACER_Click() { Commande_Palette(9); }

void Orvantel::MED_REMPLACER_Click() { Commande_Palette(4); }

void Orvantel::MED_INSERER_Click() { Commande_Palette(20); }

void Orvantel::MED_DISQUETTE_Click() {
    Mode_Choix_Dossier = 3;
    {
        // The inner block destroys the folder dialog before the sending starts.
        ExportImportCatalogue choix(this);
        pf::showModal(&choix);
    }
    if (!Choix_Dossier_Ok) return;
    Sablier_Portee sablier(this);
    // The order decides when several views are loaded: the list wins over a card, and the mosaic
    // is sent only when views 1, 2 and 3 are all unloaded. With views 2 and 3 loaded, the list is
    // sent.
    if (Vue_Chargee[3]) {
        Envoyer_Liste_Volume(Dossier_Echange);
    } else if (Vue_Chargee[1] || Vue_Chargee[2]) {
        Envoyer_Fiche_Volume(Dossier_Echange);
    } else {
        Envoyer_Mosaique_Volume(Dossier_Echange);
    }
}
