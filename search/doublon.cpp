/*
 * Looks for another card that holds the same value in a field whose aid asks for unique values,
 * and asks the user when it finds one. Verifier_Doublon first settles the cases that need no
 * query; Egalite then turns the typed text into a condition that suits the field's type, which is
 * joined with the exclusion of the card itself.
 */
#include "search/doublon.h"

#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "search/aides_remplissage.h"
#include "search/recherche.h"

namespace db = platform::db;

namespace {

// "[field] = literal" for the value as typed.
QString Egalite(const db::FieldDef& champ, const QString& texte) {
    const QString nom = db::quoteIdentifier(champ.name);
    QString egalite;
    switch (champ.type) {
        case db::FieldType::Date: {
            // Typed under the regional settings, or as the engine writes dates.
            QString date = Date_SQL(texte);
            // Empty means that the regional reading failed. A date the engine's own parser accepts
            // is then written month first: 3 February 2024 at 14:05 gives #2/3/2024 2:05:00 PM#.
            if (date.isEmpty()) {
                if (const auto d = db::parseDate(texte)) {
                    date = d->toString(QStringLiteral("'#'M/d/yyyy h:mm:ss AP'#'"));
                }
            }
            egalite = date.isEmpty() ? QString() : nom + QStringLiteral(" = ") + date;
            break;
        }
        case db::FieldType::Memo:
            egalite = nom + QStringLiteral(" = ") + db::quoteText(texte);
            break;
        default:
            egalite = Fragment_SQL(champ.name, static_cast<int>(champ.type), QStringLiteral("="),
                                   texte, Parametres_Regionaux());
    }
    if (egalite.isEmpty()) {
        throw db::makeError(db::kTypeMismatch);
    }
    return egalite;
}

}  // namespace

bool Verifier_Doublon(int champ, const QString& texte, int fiche) {
    // The range of `champ` is tested before it indexes Table_Aides.
    if (texte.trimmed().isEmpty() || champ < 0 || champ >= kNombreAides ||
        Table_Aides[static_cast<size_t>(champ)].Type_Aide != Aide_Unicite) {
        return true;
    }
    const db::TableDef table = Base_Courante.tableFields(Catalogue_Courant);
    if (champ >= static_cast<int>(table.fields.size())) {
        return true;
    }
    const QString egalite = Egalite(table.fields[static_cast<size_t>(champ)], texte);
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    // One arg call fills the three places at once, so a "%1" within the typed value is not
    // replaced in its turn.
    db::Recordset autres = Base_Courante.openRecordset(
        QStringLiteral("select * from %1 where (%2) and (%1.stock$cpt <> %3)")
            .arg(t, egalite, QString::number(fiche)),
        db::RecordsetType::Dynaset);
    if (autres.eof()) {
        return true;
    }
    return platform::forms::messageBox(
               Texte_Langue(QStringLiteral("REMPLIR"), 4), platform::forms::Buttons::YesNo,
               platform::forms::Icon::Question, {}, 2) == platform::forms::Answer::Yes;
}
