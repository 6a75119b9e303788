/*
 * Carries out the picture and document commands on whichever card view is active. Type_Vue decides
 * the view, and Cible_Image or Cible_Document turns it, with Index_Image_Cible and Volet_Actif,
 * into the control to act on. Commande_Palette maps palette codes to picture changes,
 * acquisitions, moves within the list or a removal. Moves change Document_Courant and redraw,
 * whereas Supprimer_Document works on a copy of the list and leaves the shared state to
 * Ecrire_Changement_Documents, which updates it once the record is written.
 */
#include "documents/commandes_documents.h"

#include <QClipboard>
#include <QGuiApplication>

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/acquisition.h"
#include "documents/afficher_image_fiche.h"
#include "documents/charger_image_fiche.h"
#include "documents/ecriture_documents.h"
#include "documents/journal_fichiers.h"
#include "documents/liste_documents.h"
#include "documents/reenregistrer.h"
#include "documents/stockage_images.h"
#include "documents/supprimer_fichiers.h"
#include "documents/types_documents.h"
#include "documents/validation_suppression.h"
#include "imagewindow/mosatxt.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "platform/texteffects/vectorview.h"
#include "views/fiche_mosaique.h"
#include "views/vue.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

fichetyp* Fiche_Type_Active() { return Type_Vue == 1 ? Forme_Fiche_Type() : nullptr; }
FichePredefinie* Fiche_Predef_Active() { return Type_Vue == 2 ? Forme_Fiche_Predef() : nullptr; }
// The cast gives nullptr when view 4 has no form or one of another class, so callers need only one
// test.
FicheMosaique* Mosaique_Active() {
    return Type_Vue == 4 ? dynamic_cast<FicheMosaique*>(Forme_Vue(4)) : nullptr;
}

// Index_Image_Cible also numbers thumbnails on the mosaic pages, so any value but 1 falls back to
// pane 0: 5 gives 0.
int Volet() { return Index_Image_Cible == 1 ? 1 : 0; }

// The strip thumbnail whose Documents menu is open on the mixed card.
pi::PictureBox* Vignette_Bande(const FichePredefinie* f) {
    return Volet_Actif >= 0 ? f->AccuImg[Volet_Actif] : nullptr;
}

// The question of the replace and remove commands: a line break and the
// current document's path, shortened to the card form's width for it.
QString Question_Document(int numero) {
    QWidget* forme = Type_Vue == 1   ? static_cast<QWidget*>(Forme_Fiche_Type())
                     : Type_Vue == 2 ? static_cast<QWidget*>(Forme_Fiche_Predef())
                                     : nullptr;
    // Lower case is for display only; the commands take the real path from the list.
    const QString chemin =
        Element_Document(Documents_Fiche, Nb_Documents, Document_Courant).toLower();
    // Shortening measures against a form, so views other than 1 and 2 show the whole path.
    const QString court = forme != nullptr ? Raccourcir_Chemin(forme, 4500, chemin) : chemin;
    return Texte_Langue_Param(QStringLiteral("DOCUMENT"), numero, QStringLiteral("\n") + court);
}

// Question and answer travel through the global Confirmation_Suppression, read once the modal box
// has closed. Retirer_Fichiers_Document later reads Supprimer_Documents from the same structure,
// so no other confirmation may come between the two.
bool Confirmer(int numero) {
    Confirmation_Suppression.Question = Question_Document(numero);
    ValidationSuppression dialogue;
    pf::showModal(&dialogue);
    return Confirmation_Suppression.Reponse_Oui;
}

void Aller_Document(int index) {
    Document_Courant = index;
    Afficher_Image_Fiche();
}

// A new thumbnail of the card from its first document ("" when none can be
// made: no document, a document that is not a picture, a picture that
// cannot be read, which is told).
QString Imagette_Premier_Document(const Liste_Documents& liste, int nombre) {
    // The picture box from Accu_Convert is a reference to one held elsewhere, so it is cleared
    // before the return at the end to keep no picture loaded.
    if (nombre < 1) return {};
    const QString chemin = Element_Document(liste, nombre, 0);
    pi::PictureBox& accu = Accu_Convert();
    QString imagette;
    if (Est_Vectoriel(Partie_Chemin(chemin, 3))) {
        platform::texteffects::VectorView dessin;
        if (dessin.setFileName(chemin) == 0 && dessin.hasDrawing()) {
            // Creer_Imagette works from a picture box, so a drawing is first rendered to an image
            // of 640 by 480.
            accu.setPicture(pi::Picture::fromImage(dessin.toImage(QSize(640, 480))));
            imagette = Creer_Imagette(accu);
        }
    } else if (Charger_Document(chemin, accu) == -1) {
        // A result of -1 alone is not enough: the box's error count tells whether the picture was
        // really read.
        if (accu.errorCount() > 0) {
            Message_Erreur_Image(accu);
        } else {
            imagette = Creer_Imagette(accu);
        }
    }
    accu.clear();
    return imagette;
}

}  // namespace

pi::PictureBox* Cible_Image() {
    if (fichetyp* f = Fiche_Type_Active()) return f->picbuf[static_cast<size_t>(Volet())];
    if (FichePredefinie* f = Fiche_Predef_Active()) {
        // An open strip thumbnail comes before the main frame, so commands from its menu do not
        // change the large picture.
        if (pi::PictureBox* vignette = Vignette_Bande(f)) return vignette;
        return f->picbuf1;
    }
    // Index_Image_Cible is used as it stands, so it must number an existing thumbnail before a
    // command is issued from these pages.
    if (FicheMosaique* f = Mosaique_Active()) return f->Imagette_accu[Index_Image_Cible];
    return nullptr;
}

// An empty tag means that the control shows no document, so the picture control is tried first and
// the drawing control next. With both empty the result is nullptr.
QWidget* Cible_Document(bool sans_vignette) {
    if (fichetyp* f = Fiche_Type_Active()) {
        const size_t v = static_cast<size_t>(Volet());
        if (f->picbuf[v] != nullptr && !f->picbuf[v]->tag().isEmpty()) return f->picbuf[v];
        if (f->picFXVec[v] != nullptr && !f->picFXVec[v]->tag().isEmpty()) return f->picFXVec[v];
        return nullptr;
    }
    if (FichePredefinie* f = Fiche_Predef_Active()) {
        // With sans_vignette, an open strip thumbnail gives nullptr instead of falling through to
        // the main frame, which may show another document.
        if (pi::PictureBox* vignette = Vignette_Bande(f)) return sans_vignette ? nullptr : vignette;
        if (f->picbuf1 != nullptr && !f->picbuf1->tag().isEmpty()) return f->picbuf1;
        if (f->PicbufFXVec != nullptr && !f->PicbufFXVec->tag().isEmpty()) return f->PicbufFXVec;
        return nullptr;
    }
    if (FicheMosaique* f = Mosaique_Active(); f != nullptr && !sans_vignette) {
        return f->Imagette_accu[Index_Image_Cible];
    }
    return nullptr;
}

// Each class has its own tag(), hence the two casts. qobject_cast accepts nullptr, so a missing
// target gives an empty string.
QString Tag_Cible(const QWidget* cible) {
    if (const auto* image = qobject_cast<const pi::PictureBox*>(cible)) return image->tag();
    if (const auto* dessin = qobject_cast<const pi::VectorBox*>(cible)) return dessin->tag();
    return {};
}

void Commande_Image(int code) {
    pi::PictureBox* cible = Cible_Image();
    if (cible == nullptr) return;
    switch (code) {
        case 0:
            // Starting from 100 the steps are 125, 150 and so on; 950 still goes to 975, and there
            // the test stops it.
            if (cible->zoomPercent() < 975) cible->setZoomPercent(cible->zoomPercent() + 25);
            break;
        case 1:
            if (cible->zoomPercent() > 100) cible->setZoomPercent(cible->zoomPercent() - 25);
            break;
        case 2:
            Sans_Erreur(
                [&] { QGuiApplication::clipboard()->setImage(cible->picture().toImage()); });
            break;
        case 3:
            Sans_Erreur([&] {
                cible->modify([](pi::Picture& p) { p.rotate(90); });
                // A quarter turn swaps width and height, so the picture is fitted to its frame
                // again.
                cible->setFit(pi::PictureBox::Fit::Box);
            });
            break;
        default:
            break;
    }
}

void Commande_Palette(int code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
            Commande_Image(code);
            break;
        case 11:
            Commande_Image(3);
            break;
        case 3:
            Acquerir_Image(2);
            break;
        case 4:
            // The count is tested first, so the question is not asked when there is no document to
            // replace.
            if (Nb_Documents > 0 && Confirmer(7)) Acquerir_Image(1);
            break;
        case 5:
            if (Document_Courant > 0) Aller_Document(0);
            break;
        case 6:
            if (Document_Courant > 0) Aller_Document(Document_Courant - 1);
            break;
        case 7:
            // With no document the bound is -1, so neither this move nor the one to the last
            // document does anything.
            if (Document_Courant < Nb_Documents - 1) Aller_Document(Document_Courant + 1);
            break;
        case 8:
            if (Document_Courant < Nb_Documents - 1) Aller_Document(Nb_Documents - 1);
            break;
        case 9:
            Supprimer_Document();
            break;
        case 10: {
            // The mosaic may move Document_Courant; the card is redrawn only if it did.
            const int avant = Document_Courant;
            QWidget* forme = Forme_Fiche_Predef();
            if (forme != nullptr) Sablier_On(forme);
            {
                mosatxt mosaique;
                pf::showModal(&mosaique);
            }
            if (forme != nullptr) Sablier_Off(forme);
            if (QWidget* principale = pf::mainWindow()) principale->raise();
            if (Document_Courant != avant) Afficher_Image_Fiche();
            break;
        }
        case 20:
            if (Nb_Documents > 0) Acquerir_Image(3);
            break;
        default:
            break;
    }
}

bool Supprimer_Document() {
    if (Nb_Documents < 1) return false;
    if (!Confirmer(8)) return false;
    // The new thumbnail is in the journal until the card names it.
    Fichiers_En_Cours en_cours;
    // A copy: until the write succeeds, the card's own list and index stay as they were.
    Changement_Documents changement = Changement_Courant();
    Liste_Documents& liste = changement.Liste;
    // The count and the stored list can differ in length, since an empty card keeps one blank
    // entry; the smaller bounds the erase.
    const int nombre = std::min<int>(Nb_Documents, static_cast<int>(liste.size()));
    int courant = Document_Courant;
    if (courant >= 0 && courant < nombre) {
        // Must come before the erase, which destroys the entry whose paths are read here.
        Retirer_Fichiers_Document(changement, liste[static_cast<size_t>(courant)]);
        liste.erase(liste.begin() + courant);
    }
    changement.Nombre = std::max(0, nombre - 1);
    if (changement.Nombre == 0) {
        // The list keeps one blank entry even when the count is 0.
        liste.assign(1, Document_Fiche{});
        courant = 0;
    } else {
        liste.resize(static_cast<size_t>(changement.Nombre));
        // Removing the last of three (index 2) leaves two, so the index becomes 1; removing index
        // 0 keeps 0, now the next document.
        if (courant > changement.Nombre - 1) courant = changement.Nombre - 1;
    }
    changement.Courant = courant;
    // This tests the resulting index, so removing the second of two documents also comes here.
    if (courant == 0) {
        // The thumbnail is made again from the new first document; the old
        // one goes once the card no longer names it.
        QString ancienne;
        Sans_Erreur([&] {
            ancienne = Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette")));
        });
        QString nouvelle;
        Sans_Erreur([&] { nouvelle = Imagette_Premier_Document(liste, changement.Nombre); });
        // Assigned even when empty: an empty value clears the card's field, whereas an unset one
        // would leave it untouched.
        changement.Imagette = nouvelle;
        if (!nouvelle.isEmpty()) changement.Fichiers_Crees.push_back(nouvelle);
        // If both names are the same, retiring the old one would delete the file just made.
        if (!ancienne.isEmpty() && ancienne != nouvelle) {
            changement.Fichiers_Retires.emplace_back(ancienne, Genre_Fichier::Stocke);
        }
    }
    const bool ecrit = Ecrire_Changement_Documents(changement);
    if (ecrit) Sans_Erreur([] { Afficher_Image_Fiche(); });
    if (QWidget* principale = pf::mainWindow()) Sablier_Off(principale);
    return ecrit;
}
