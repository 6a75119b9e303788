/*
 * Runs the user's image editor on the picture of the active card frame and brings the result back
 * into the card. A fingerprint of the file, taken before and after the run, decides whether
 * anything is reloaded. If so, the frame is refreshed and, when the picture is the card's entry 0,
 * a new thumbnail is stored before the old one is given up for deletion. The entry test and the
 * thumbnail write both work on the row Rs_Selection stands on, so it must stay on the edited
 * pane's card until they are done.
 */
#include "documents/editeur_externe.h"

#include <QDateTime>
#include <QFileInfo>

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "documents/ouvrir_document.h"
#include "documents/stockage_images.h"
#include "documents/supprimer_fichiers.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "platform/system/opener.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

// What tells that the editor changed the file: its modification time to the
// millisecond and its size.
struct Empreinte {
    QDateTime modifie;
    // Stays -1 for a path that is no file, which keeps a missing file distinct from an empty one
    // of size 0.
    qint64 taille = -1;
    bool operator==(const Empreinte&) const = default;
};

Empreinte Empreinte_Fichier(const QString& chemin) {
    const QFileInfo info(chemin);
    if (!info.isFile()) return {};
    return {info.lastModified(), info.size()};
}

// The card's thumbnail made again from the edited picture; the old one goes
// by the rules of document file deletion (never a file another card names).
void Renouveler_Imagette(const QString& chemin) {
    pi::PictureBox source;
    // A picture that does not load leaves the card with the thumbnail it has.
    if (!source.loadFile(chemin) || source.errorCount() != 0) return;
    const QString nouvelle = Creer_Imagette(source);
    QString ancienne;
    qint64 reference = -1;
    Sans_Erreur([&] {
        ancienne = Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette")));
        reference = Rs_Selection.field(QStringLiteral("stock$Refunique")).toLong();
    });
    // Turns true only once update() has returned, so an exception at any of the three steps counts
    // as a failed write.
    bool ecrit = false;
    Sans_Erreur([&] {
        Rs_Selection.edit();
        Rs_Selection.setField(QStringLiteral("stock$imagette"), nouvelle);
        Rs_Selection.update();
        ecrit = true;
    });
    // After a failed write the pending edit is dropped and the new thumbnail file, which was not
    // stored in the card, is removed.
    if (!ecrit) {
        Sans_Erreur([] { Rs_Selection.cancelUpdate(); });
        if (!nouvelle.isEmpty()) QFile::remove(nouvelle);
        return;
    }
    // Comes after the write, when the card no longer names the old file; the comparison keeps a
    // reused path from being deleted.
    if (!ancienne.isEmpty() && ancienne != nouvelle) {
        Sans_Erreur([&] {
            Supprimer_Fichier(ancienne, Genre_Fichier::Stocke, Dossier_Stockage,
                              Fichiers_Nommes::Lire(Catalogue_Courant, reference));
        });
    }
}

// The frame's card is document 0's picture when its path is entry 0's.
bool Premier_Document(const QString& chemin) {
    Liste_Documents liste;
    int nombre = 0, courant = 0;
    bool premier = false;
    // A failed read leaves premier false, so the thumbnail is then not touched.
    Sans_Erreur([&] {
        Lire_Documents(Rs_Selection, liste, nombre, courant);
        premier = Element_Document(liste, nombre, 0) == chemin;
    });
    return premier;
}

}  // namespace

void Editer_Image_Externe() {
    if (Niveau_Fiche_Courante == 2 || Niveau_Fiche_Courante == 3) return;
    const QString programme = ExterneChemin.trimmed();
    if (programme.isEmpty() || !ExterneOK) {
        pf::messageBox(Texte_Langue(QStringLiteral("IMAGE"), 20), pf::Buttons::Ok,
                       pf::Icon::Information);
        return;
    }
    if (platform::system::findProgram(programme).isEmpty()) {
        pf::messageBox(Texte_Langue_Param(QStringLiteral("IMAGE"), 21, ExterneChemin),
                       pf::Buttons::Ok, pf::Icon::Information);
        return;
    }

    pi::PictureBox* cadre = nullptr;
    bool deplace = false;
    if (Type_Vue == 1) {
        if (fichetyp* f = Forme_Fiche_Type()) {
            const int volet = Index_Image_Cible == 1 ? 1 : 0;
            cadre = f->picbuf[static_cast<size_t>(volet)];
            if (cadre != nullptr && volet == 1) {
                // Pane 1 shows the card after the current one.
                Sans_Erreur([&] {
                    Rs_Selection.moveNext();
                    deplace = true;
                });
            }
        }
    } else if (Type_Vue == 2) {
        if (FichePredefinie* f = Forme_Fiche_Predef()) cadre = f->picbuf1;
    }
    if (cadre == nullptr) return;

    QWidget* principale = pf::mainWindow();
    bool desactivee = false;
    Sans_Erreur([&] {
        const QString chemin = cadre->tag();
        const Empreinte avant = Empreinte_Fichier(chemin);
        // A negative size means there is no file to edit or to compare with.
        if (chemin.isEmpty() || avant.taille < 0) return;
        if (!Executer_Attendre(programme, chemin)) {
            pf::messageBox(Texte_Langue_Param(QStringLiteral("IMAGE"), 22, ExterneChemin),
                           pf::Buttons::Ok, pf::Icon::Exclamation);
            return;
        }
        if (principale != nullptr) {
            Sablier_On(principale);
            principale->setEnabled(false);
            desactivee = true;
        }
        // The same time and size are taken to mean that the editor saved nothing.
        if (Empreinte_Fichier(chemin) == avant) return;
        cadre->clear();
        cadre->loadFile(chemin);
        if (Premier_Document(chemin)) Renouveler_Imagette(chemin);
    });
    // Stands outside the guarded block so that the selection also returns to the current card
    // after an early return or an exception.
    if (deplace) Sans_Erreur([] { Rs_Selection.movePrevious(); });
    // The flag makes sure that only a main window disabled above is enabled again, whichever way
    // the block ended.
    if (desactivee) {
        Sablier_Off(principale);
        principale->setEnabled(true);
        pf::doEvents();
        principale->raise();
        principale->activateWindow();
    }
}
