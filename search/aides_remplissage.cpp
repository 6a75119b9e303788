#include "search/aides_remplissage.h"

#include "core/registre.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "search/listes_valeurs.h"

namespace db = platform::db;

std::array<Aide_Champ, 69> Table_Aides;

namespace {

constexpr int kPositionsStockees = 68;

int entier(const QString& morceau) {
    bool ok = false;
    const int n = morceau.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= static_cast<int>(Table_Aides.size())) {
        throw db::makeError(db::kTypeMismatch);
    }
    return n;
}

}  // namespace

void Lire_Affectation_Listes() {
    for (int p = 0; p < kPositionsStockees; ++p) {
        Table_Aides[p] = Aide_Champ{};
    }
    if (Aide_Remplissage.isEmpty()) {
        return;
    }
    QStringList morceaux = Aide_Remplissage.split(QLatin1Char(';'));
    morceaux.removeLast();  // what follows the last ";"
    bool retiree = false;
    for (qsizetype i = 0; i + 2 < morceaux.size(); i += 3) {
        Aide_Champ& aide = Table_Aides[entier(morceaux[i])];
        aide.Type_Aide = entier(morceaux[i + 1]);
        aide.Texte_Aide = morceaux[i + 2];
        if ((aide.Type_Aide == 4 || aide.Type_Aide == 5) && !Liste_Existe(aide.Texte_Aide)) {
            aide = Aide_Champ{};
            retiree = true;
        }
    }
    if (retiree) {
        Sauver_Affectation_Listes();
    }
}

void Sauver_Affectation_Listes() {
    QString texte = QStringLiteral(" ");
    for (int p = 0; p < kPositionsStockees; ++p) {
        const Aide_Champ& aide = Table_Aides[p];
        if (aide.Type_Aide != 0) {
            texte += QStringLiteral("%1;%2;%3;")
                         .arg(p)
                         .arg(aide.Type_Aide)
                         .arg(aide.Texte_Aide.trimmed());
        }
    }
    Aide_Remplissage = texte;
    db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Dynaset);
    try {
        rs.edit();
        rs.setField(QStringLiteral("AideRemplissage"), db::Value::memo(Aide_Remplissage));
        rs.update();
    } catch (const platform::Error&) {
    }
}
