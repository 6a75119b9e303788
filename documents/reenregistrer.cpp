/*
 * Saves the document behind a picture control under a new name and format, and can then point the
 * current card to that new file. Reenregistrer_Image asks for the name, loads the document into
 * the hidden control, reapplies the brightness and contrast shown, fits size and depth to the
 * format and writes the file. Changer_Image starts with that call and goes on only if it returns a
 * path: it shows the new file, makes a thumbnail and passes the change to
 * Ecrire_Changement_Documents. The hidden control is shared between calls, and its error count
 * tells each step whether the one before succeeded.
 */
#include "documents/reenregistrer.h"

#include <QFileInfo>

#include "core/boite_gear_ext.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/ecriture_documents.h"
#include "documents/formats_images.h"
#include "documents/journal_fichiers.h"
#include "documents/libelle_document.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "documents/supprimer_fichiers.h"
#include "documents/types_documents.h"
#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picturebox.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

// Kept for the whole run once taken from the settings.
int Taux_Jpeg_Reenregistrement = 0;

// The depth a format can hold nearest to the picture's.
int Profondeur_Cible(int profondeur, int code, int minimum, int maximum) {
    // A depth already in range is kept, and the caller then asks nothing. A 24-bit picture for a
    // format that stops at 8 gives 8; a 1-bit one for a format that starts at 4 gives 4, or 8 for
    // the two formats below.
    int cible = std::clamp(profondeur, minimum, maximum);
    // These two hold no 16-colour pictures.
    if (cible == 4 && (code == pi::format::Psd || code == pi::format::Ras)) cible = 8;
    return cible;
}

// Expects cible to differ from profondeur; the caller tests that first. Raising to 4 bits needs
// the 16-colour step after the promotion.
void Convertir_Profondeur(pi::Picture& image, int profondeur, int cible) {
    if (cible > profondeur) {
        image.promote(cible);
        if (cible == 4) image.reduceTo16Colours();
    } else if (cible == 1) {
        image.reduceToMono();
    } else if (profondeur == 24) {
        // Only 24-bit sources go through the octree, which takes the target depth. The last branch
        // yields 16 colours whatever cible holds, as for 8 bits brought down to 4.
        image.octree(cible);
    } else {
        image.reduceTo16Colours();
    }
}

}  // namespace

pi::PictureBox& Accu_Convert() {
    // The main window owns the control and deletes it with its other children. The QPointer then
    // turns null, so a later call builds a new control instead of returning a dangling one.
    static QPointer<pi::PictureBox> controle;
    if (controle.isNull()) {
        controle = new pi::PictureBox(pf::mainWindow());
        controle->setObjectName(QStringLiteral("Accu_Convert"));
        controle->hide();
    }
    return *controle;
}

void Reinitialiser_Taux_Reenregistrement() { Taux_Jpeg_Reenregistrement = 0; }

QString Reenregistrer_Image(pi::PictureBox& controle, QWidget* forme) {
    if (Partie_Chemin(controle.tag(), 3) == QLatin1String("gif")) {
        pf::messageBox(Texte_Langue_Param(QStringLiteral("LIMITES"), 1, QStringLiteral("\n\n")));
        return {};
    }
    QString resultat;
    // Zero means not taken yet. Once a rate other than zero is kept, a later change of TauxJpeg
    // has no effect on saves until the reset.
    if (Taux_Jpeg_Reenregistrement == 0) Taux_Jpeg_Reenregistrement = TauxJpeg;
    try {
        const QString chemin = Chemin_Du_Tag(controle.tag());
        const QFileInfo info(chemin);
        pf::FileRequest demande;
        demande.title = BoiteGearExt.DialogTitle;
        demande.filter =
            BoiteGearExt.Filter.isEmpty() ? Filtre_Formats_Images() : BoiteGearExt.Filter;
        demande.filterIndex = BoiteGearExt.FilterIndex;
        demande.initialDir = info.path();
        demande.fileName = info.fileName();
        // The name proposed is the document's own: replacing a file is asked.
        demande.overwritePrompt = true;
        const pf::FileResult choix = pf::showSave(demande);
        // The focus goes back before the answer is tested, so a cancelled dialog returns it too.
        if (forme != nullptr) forme->activateWindow();
        if (!choix.accepted || choix.fileName.isEmpty()) return {};
        BoiteGearExt.FilterIndex = choix.filterIndex;
        const QString nom = choix.fileName;
        int minimum = 1, maximum = 24;
        // The last three letters choose the format, so "plan.tif" is looked up as "tif". A code
        // below 1 ends the call with nothing written.
        const int code = Code_Format_Profondeur(nom.right(3), minimum, maximum);
        if (code < 1) return {};

        Sablier_Portee sablier(forme);
        const int profondeur = controle.picture().bitsPerPixel();
        const int cible = Profondeur_Cible(profondeur, code, minimum, maximum);
        pi::PictureBox& accu = Accu_Convert();
        // A raster document is read again from its file, and the display settings are then applied
        // to that copy; 0 and 1 are their neutral values. For a vector document the control must
        // already hold the rendering, which is used as it stands, with any error it carries.
        if (!Est_Vectoriel(Partie_Chemin(controle.tag(), 3))) {
            accu.clear();
            accu.setTag(chemin);
            accu.loadFile(chemin);
            if (accu.errorCount() == 0) {
                const double luminosite = controle.displayBrightness();
                const double contraste = controle.displayContrast();
                accu.modify([&](pi::Picture& p) {
                    if (luminosite != 0) p.adjustBrightness(luminosite);
                    if (contraste != 1) p.adjustContrast(contraste);
                });
            }
        }
        // The errors are read before the control is emptied and put back afterwards, because the
        // test and the message at the end still need them.
        auto fin = [&accu] {
            const int erreurs = accu.errorCount();
            const QString texte = accu.errorText();
            accu.clear();
            accu.setError(erreurs, texte);
        };
        // Icons are brought to 32 by 32 before any change of depth, whatever their proportions.
        if (accu.errorCount() == 0 && code == pi::format::Ico) {
            accu.modify([](pi::Picture& p) { p.resize(32, 32); });
        }
        bool enregistrer = accu.errorCount() == 0;
        // The question comes only when the depth must change, with text 14 for a rise and 13 for a
        // reduction. Any answer but Yes gives up the save.
        if (enregistrer && profondeur != cible) {
            pf::beep();
            const QString question =
                Texte_Langue(QStringLiteral("IMAGE"), cible > profondeur ? 14 : 13) +
                Texte_Langue(QStringLiteral("IMAGE"), 12);
            if (pf::messageBox(question, pf::Buttons::YesNo, pf::Icon::Information) ==
                pf::Answer::Yes) {
                try {
                    accu.modify(
                        [&](pi::Picture& p) { Convertir_Profondeur(p, profondeur, cible); });
                } catch (const platform::Error& e) {
                    // An exception numbered 0 must still count as a failure, since the later steps
                    // only look for a count other than zero.
                    accu.setError(std::max(1, e.number()), e.text());
                }
                enregistrer = accu.errorCount() == 0;
            } else {
                accu.clear();
                return {};
            }
        }
        if (enregistrer) {
            // The rate measures compression, so it is turned round: a rate of 20 gives quality 80.
            // Other formats are passed 75.
            const int qualite = code == pi::format::Jpeg ? 100 - Taux_Jpeg_Reenregistrement : 75;
            try {
                // Written whole beside the file, then put in its place.
                accu.picture().save(nom, code, qualite);
                // Set only once the save has returned, so a failed write leaves the result empty.
                resultat = nom;
            } catch (const platform::Error& e) {
                accu.setError(std::max(1, e.number()), e.text());
            }
        }
        fin();
        if (accu.errorCount() != 0) {
            resultat.clear();
            pf::beep();
            Message_Erreur_Image(accu);
        }
    } catch (const std::exception&) {
        resultat.clear();
    }
    return resultat;
}

bool Changer_Image(pi::PictureBox& controle, QWidget* forme) {
    // Refused before the dialog opens, so no file is written for a document of several pages.
    if (controle.pageCount() > 1) {
        pf::messageBox(Texte_Langue(QStringLiteral("IMAGE"), 3), pf::Buttons::Ok,
                       pf::Icon::Information);
        return false;
    }
    const QString nouveau = Reenregistrer_Image(controle, forme);
    if (nouveau.isEmpty()) return false;
    // Leaving here keeps the file just saved on disk, although the card does not change.
    if (!Verifier_Espace_Disque()) return false;
    Sablier_Portee sablier(forme);
    // The new thumbnail is in the journal until the card names it.
    Fichiers_En_Cours en_cours;
    try {
        pf::doEvents();
        controle.clear();
        controle.loadFile(nouveau);
        if (controle.errorCount() != 0) {
            Message_Erreur_Image(controle);
            return false;
        }
        Changement_Documents changement = Changement_Courant();
        const QString ancienne =
            Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette")));
        // The thumbnail is made from a copy: making it shrinks the picture.
        pi::PictureBox copie;
        copie.setPicture(controle.picture());
        const QString imagette = Creer_Imagette(copie);
        changement.Imagette = imagette;
        if (!imagette.isEmpty()) changement.Fichiers_Crees.push_back(imagette);
        // If the new thumbnail took the old one's name, retiring that name would remove the new
        // file.
        if (!ancienne.isEmpty() && ancienne != imagette) {
            changement.Fichiers_Retires.emplace_back(ancienne, Genre_Fichier::Stocke);
        }
        // With no valid current document the list stays as it was, and only the thumbnail part of
        // the change is passed on.
        if (Document_Courant >= 0 && Document_Courant < static_cast<int>(changement.Liste.size())) {
            // The former source and stored copy stay on disk: the user's
            // own files, and the save-as file is the user's too.
            Document_Fiche& document = changement.Liste[static_cast<size_t>(Document_Courant)];
            document.Source = nouveau;
            document.Cible.clear();
            document.Label = Libelle_Document(nouveau, -1);
        }
        return Ecrire_Changement_Documents(changement);
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        return false;
    }
}
