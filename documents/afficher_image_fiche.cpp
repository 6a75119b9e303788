#include "documents/afficher_image_fiche.h"

#include <QPlainTextEdit>

#include "cards/cadre.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "core/erreur.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/vue.h"
#include "documents/charger_image_fiche.h"
#include "documents/etat_palette.h"
#include "documents/liste_documents.h"
#include "mainwindow/etat_document.h"
#include "mainwindow/etats_menus.h"
#include "platform/db/errors.h"
#include "platform/forms/application.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"

void Afficher_Image_Fiche() {
    FichePredefinie* f = Forme_Fiche_Predef();
    if (f == nullptr) return;
    QWidget* principale = platform::forms::mainWindow();
    if (principale != nullptr) platform::forms::setBusyPointer(principale, true);
    try {
        const QRect cadre = Cadre(f->PicbufFXVec);
        Placer(f->picbuf1, cadre.x(), cadre.y(), cadre.width(), cadre.height());
        Etat_Document =
            Charger_Image_Fiche(f, *f->picbuf1, *f->PicbufFXVec, *f->text,
                                Fiche_Mixte ? Fiche_Mixte_Ratio_Image : Fiche_Predef_Ratio_Image);
        Etat_Palette(f->palette32, !f->picbuf1->tag().isEmpty());
        const QString commentaire =
            Document_Courant >= 0 && Document_Courant < static_cast<int>(Documents_Fiche.size())
                ? Documents_Fiche[static_cast<size_t>(Document_Courant)].Commentaire
                : QString();
        if (Niveau_Fiche_Courante == 3) {
            f->Textlink->setPlainText(
                commentaire.size() > 1 ? QString(commentaire.size(), QLatin1Char('#')) : QString());
        } else {
            f->Textlink->setPlainText(commentaire);
        }
        if (Niveau_Fiche_Courante == 1) Verifier_Restriction(f->Textlink->toPlainText());
        f->palette32->raise();
        f->ImagetteCadre->raise();
        if (principale != nullptr) platform::forms::setBusyPointer(principale, false);
        Maj_Menus();
        Maj_Etat_Document(f);
    } catch (const platform::Error& e) {
        if (principale != nullptr) platform::forms::setBusyPointer(principale, false);
        if (e.number() == platform::db::kRecordDeleted) Rafraichir_Vue();
    }
}
