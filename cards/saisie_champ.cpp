/*
 * Sorts the keys that reach a field box, turns the box's text into a typed value and writes that
 * value to the current record of Rs_Selection. Text that cannot be converted and writes that fail
 * both leave as platform::Error, so callers have one kind of error to catch.
 */
#include "cards/saisie_champ.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <optional>

#include "core/erreur.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/db/recordset.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"

namespace db = platform::db;
namespace pf = platform::forms;

std::function<void()> Pendant_Ecriture_Champ;

bool Droit_Saisie() { return Droits_Poste.Modification_Fiches && Modification_Autorisee; }

bool Touche_De_Saisie(const QKeyEvent* e) {
    // Tab carries the text "\t", so it would pass the text test below.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    return !e->text().isEmpty() || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace ||
           e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
           e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo);
}

bool Caractere(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        default:
            // The emptiness test must come first, since at(0) needs a character.
            return !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}

bool Entree(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void Avertir(const QString& texte) {
    pf::beep();
    pf::messageBox(texte, pf::Buttons::Ok, pf::Icon::Exclamation);
}

db::Value Valeur_Saisie(const QString& texte, int type) {
    const std::optional<db::Value> v =
        Valeur_Texte(texte, static_cast<db::FieldType>(type), Parametres_Regionaux());
    if (!v) throw platform::Error(13, QStringLiteral("Type mismatch"));
    return *v;
}

void Ecrire_Champ(int champ, const db::Value& valeur) {
    // Stays outside the try: when edit itself raises, there is no edit to cancel.
    Rs_Selection.edit();
    try {
        Rs_Selection.setField(champ, valeur);
        if (Pendant_Ecriture_Champ) Pendant_Ecriture_Champ();
        Rs_Selection.update();
    } catch (const platform::Error&) {
        // Ends the pending edit before the bare throw hands the same error to the caller.
        Sans_Erreur([] { Rs_Selection.cancelUpdate(); });
        throw;
    }
}
