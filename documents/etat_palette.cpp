/*
 * Decides which palette buttons a card offers and checks a comment against the catalogue's
 * restriction strings. Boutons_Palette is a pure calculation on its arguments; Etat_Palette feeds
 * it the session's variables and applies the result to the controls. Verifier_Restriction follows
 * the same split: it reads and unscrambles the stored text, then leaves the decision to
 * Restriction_Respectee.
 */
#include "documents/etat_palette.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

#include "cards/fiche_courante.h"
#include "core/brouiller.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"

Etat_Boutons_Palette Boutons_Palette(int n, int k, int l, bool tag, bool extra_present,
                                     bool edition_pro, bool modification, bool droit_modifier,
                                     bool edition_reseau) {
    // Working with more than one document needs both flags, whereas navigation below asks for
    // extra_present alone.
    const bool x = extra_present && edition_pro;
    const bool ouverte = l != 2 && l != 3;
    const bool modifiable = modification && droit_modifier && ouverte;
    Etat_Boutons_Palette e;
    e.ajouter = (n == 0 || x) && modifiable;
    // With n = 3 and x false, replacing is off while deleting stays possible; with n = 1 replacing
    // does not depend on x.
    e.remplacer = (n == 1 || (n > 0 && x)) && (k == 1 || k == 2 || k == 4) && modifiable;
    e.effacer = n > 0 && modifiable;
    e.zoom = tag && n > 0 && k == 1;
    e.navigation = n >= 2 && extra_present;
    e.mosaimage = e.navigation && ouverte;
    e.copier = n > 0 && k == 1 && ouverte;
    e.verrou_visible = edition_reseau;
    return e;
}

void Etat_Palette(QWidget* palette, bool tag_image) {
    if (palette == nullptr) return;
    const Etat_Boutons_Palette e = Boutons_Palette(
        Nb_Documents, Etat_Document, Niveau_Fiche_Courante, tag_image, Extra_Present, Edition_Pro,
        Modification_Autorisee, Droits_Poste.Modification_Fiches, Edition_Reseau);
    // The last argument selects what is switched: visibility when true, enabling otherwise. A key
    // the palette lacks is ignored.
    const auto regler = [palette](const char* cle, bool actif, bool visible = false) {
        const QString nom = QString::fromLatin1(cle);
        if (auto* a = palette->findChild<QAction*>(nom)) {
            visible ? a->setVisible(actif) : a->setEnabled(actif);
        }
        if (auto* b = palette->findChild<QAbstractButton*>(nom)) {
            visible ? b->setVisible(actif) : b->setEnabled(actif);
        }
    };
    regler("ajouter", e.ajouter);
    regler("remplacer", e.remplacer);
    regler("effacer", e.effacer);
    for (const char* cle : {"zoom+", "zoom-", "informations", "rotation"}) regler(cle, e.zoom);
    for (const char* cle : {"premier", "previous", "suivant", "dernier"}) regler(cle, e.navigation);
    regler("mosaimage", e.mosaimage);
    regler("copier", e.copier);
    regler("copierref", e.copier);
    regler("verrou", e.verrou_visible, true);
}

bool Restriction_Respectee(const QString& information, const QString& commentaire) {
    if (information.isEmpty()) return true;
    // A first character that is no digit converts to 0 and so asks for every string.
    const int mode = information.left(1).toInt();
    QStringList chaines = information.mid(2).split(QLatin1Char(';'));
    // A closing semicolon yields an empty last string, which every comment contains; left in, it
    // would satisfy the "at least one" mode by itself.
    if (!chaines.isEmpty() && chaines.last().isEmpty()) chaines.removeLast();
    bool une = false;
    bool toutes = true;
    for (const QString& c : chaines) {
        if (commentaire.contains(c, Qt::CaseSensitive)) {
            une = true;
        } else {
            toutes = false;
        }
    }
    // For "1;rouge;bleu;" the comment "fond bleu" finds one of two strings and passes; with mode 0
    // it fails. Without strings, mode 0 passes and other modes fail.
    return mode == 0 ? toutes : une;
}

void Verifier_Restriction(const QString& commentaire) {
    QString information;
    {
        // The inner block ends the recordset's life before the message box waits for the user.
        platform::db::Recordset ligne =
            Ouvrir_Ligne_Registre(Catalogue_Courant, platform::db::RecordsetType::Snapshot);
        if (ligne.eof()) return;
        information = Texte_Non_Nul(ligne.field(QStringLiteral("InfoRest")));
    }
    // Works on the variable in place, since the check below expects clear text.
    Brouiller(information, Cle_Brouillage);
    if (Restriction_Respectee(information, commentaire)) return;
    platform::forms::messageBox(
        Texte_Langue_Param(QStringLiteral("PROTECTFI"), 40, QStringLiteral("\n")),
        platform::forms::Buttons::Ok, platform::forms::Icon::Exclamation);
}
