/*
 * Redraws the document area of whichever card form is loaded, with two panes on one kind of form
 * and a single frame with palette and comment field on the other. The picture control is first
 * laid over the vector control, then Charger_Image_Fiche fills them. The tag and stacking order it
 * leaves behind are used by the steps that follow, and the menus are refreshed last.
 */
#include "documents/afficher_image_fiche.h"

#include <QPlainTextEdit>

#include "cards/cadre.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/charger_image_fiche.h"
#include "documents/etat_document.h"
#include "documents/etat_palette.h"
#include "documents/liste_documents.h"
#include "platform/db/errors.h"
#include "platform/forms/application.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "views/vue.h"

namespace {

// A picture control covers exactly the drawing area of the vector control
// under it; our vector control draws no frame of its own.
void Poser_Sur_Dessin(QWidget* image, const QWidget* dessin) {
    const QRect cadre = Cadre(dessin);
    Placer(image, cadre.x(), cadre.y(), cadre.width(), cadre.height());
}

// A card without documents may still hold an entry read for it: its comment
// is no document's.
QString Commentaire_Courant() {
    // Nb_Documents and the length of Documents_Fiche are separate values, so the index must pass
    // both checks before the element is read.
    return Nb_Documents > 0 && Document_Courant >= 0 && Document_Courant < Nb_Documents &&
                   Document_Courant < static_cast<int>(Documents_Fiche.size())
               ? Documents_Fiche[static_cast<size_t>(Document_Courant)].Commentaire
               : QString();
}

}  // namespace

void Afficher_Image_Fiche() {
    // The second form is looked up only when the first is absent, so past the early return exactly
    // one of t and f is non-null and testing t is enough.
    fichetyp* t = Forme_Fiche_Type();
    FichePredefinie* f = t == nullptr ? Forme_Fiche_Predef() : nullptr;
    if (t == nullptr && f == nullptr) return;
    QWidget* forme = t != nullptr ? static_cast<QWidget*>(t) : static_cast<QWidget*>(f);
    QWidget* principale = platform::forms::mainWindow();
    if (principale != nullptr) platform::forms::setBusyPointer(principale, true);
    try {
        if (t != nullptr) {
            // Both panes, whether or not the second card is shown; the
            // document goes into the pane the commands act on.
            for (size_t p = 0; p < 2; ++p) Poser_Sur_Dessin(t->picbuf[p], t->picFXVec[p]);
            const size_t v = Index_Image_Cible == 1 ? 1 : 0;
            const int r = Charger_Image_Fiche(
                t, *t->picbuf[v], *t->picFXVec[v], *t->text[v],
                Fiche_Double ? Fiche_TypeDouble_Ratio_Image : Fiche_TypeSimple_Ratio_Image);
            if (v == 0) Etat_Document = r;
        } else {
            // Placed before the load, because Charger_Image_Fiche centres its message on the
            // geometry the picture control has at that moment.
            Poser_Sur_Dessin(f->picbuf1, f->PicbufFXVec);
            Etat_Document = Charger_Image_Fiche(
                f, *f->picbuf1, *f->PicbufFXVec, *f->text,
                Fiche_Mixte ? Fiche_Mixte_Ratio_Image : Fiche_Predef_Ratio_Image);
            // Must follow the load, which writes the tag this test reads.
            Etat_Palette(f->palette32, !f->picbuf1->tag().isEmpty());
            const QString commentaire = Commentaire_Courant();
            // The mask keeps the length: a comment of 5 characters shows as 5 signs, but one of a
            // single character shows as an empty field.
            if (Niveau_Fiche_Courante == 3) {
                f->Textlink->setPlainText(commentaire.size() > 1
                                              ? QString(commentaire.size(), QLatin1Char('#'))
                                              : QString());
            } else {
                f->Textlink->setPlainText(commentaire);
            }
            if (Niveau_Fiche_Courante == 1) Verifier_Restriction(f->Textlink->toPlainText());
            // The load may bring the picture control to the front, so these two are raised after
            // it; ImagetteCadre, raised last, ends on top.
            f->palette32->raise();
            f->ImagetteCadre->raise();
        }
        if (principale != nullptr) platform::forms::setBusyPointer(principale, false);
        Maj_Menus();
        Maj_Etat_Document(forme);
    } catch (const platform::Error& e) {
        if (principale != nullptr) platform::forms::setBusyPointer(principale, false);
        if (e.number() == platform::db::kRecordDeleted) Rafraichir_Vue();
    }
}
