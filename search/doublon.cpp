#include "search/doublon.h"

#include "core/regional.h"
#include "core/session.h"
#include "mainwindow/langue.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "search/aides_remplissage.h"
#include "search/recherche.h"

namespace db = platform::db;

namespace {

constexpr int Aide_Valeurs_Uniques = 1;

// "[field] = literal", or "" when the text is no value of the field's type.
QString Egalite(const db::FieldDef& champ, const QString& texte) {
    const QString nom = db::quoteIdentifier(champ.name);
    switch (champ.type) {
        case db::FieldType::Date: {
            // The typed card shows and reads dates as the engine writes them.
            const auto date = db::parseDate(texte);
            return date ? nom + QStringLiteral(" = #") +
                              date->toString(QStringLiteral("M/d/yyyy h:mm:ss AP")) +
                              QLatin1Char('#')
                        : QString();
        }
        case db::FieldType::Memo:
            return nom + QStringLiteral(" = ") + db::quoteText(texte);
        default:
            return Fragment_SQL(champ.name, static_cast<int>(champ.type), QStringLiteral("="),
                                texte, Parametres_Regionaux());
    }
}

}  // namespace

bool Verifier_Doublon(int champ, const QString& texte, int fiche) {
    if (texte.trimmed().isEmpty() || champ < 0 || champ >= static_cast<int>(Table_Aides.size()) ||
        Table_Aides[static_cast<size_t>(champ)].Type_Aide != Aide_Valeurs_Uniques) {
        return true;
    }
    const db::TableDef table = Base_Courante.tableDef(Catalogue_Courant);
    if (champ >= static_cast<int>(table.fields.size())) {
        return true;
    }
    const QString egalite = Egalite(table.fields[static_cast<size_t>(champ)], texte);
    if (egalite.isEmpty()) {
        return true;
    }
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    db::Recordset autres = Base_Courante.openRecordset(
        QStringLiteral("select * from %1 where (%2) and (%1.stock$cpt <> %3)")
            .arg(t, egalite)
            .arg(fiche),
        db::RecordsetType::Snapshot);
    if (autres.eof()) {
        return true;
    }
    return platform::forms::messageBox(
               Texte_Langue(QStringLiteral("REMPLIR"), 4), platform::forms::Buttons::YesNo,
               platform::forms::Icon::Question, {}, 2) == platform::forms::Answer::Yes;
}
