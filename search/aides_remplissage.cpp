/*
 * Converts the filling aids between Table_Aides and the single text kept in the registry.
 * Lire_Affectation_Listes parses that text, Texte_Aides builds it, and Sauver_Affectation_Listes
 * writes it and replaces Aide_Remplissage only once the write has gone through.
 */
#include "search/aides_remplissage.h"

#include "core/erreur.h"
#include "core/registre.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "search/listes_valeurs.h"

namespace db = platform::db;

std::array<Aide_Champ, kNombreAides> Table_Aides;

namespace {

// A position or a kind of the stored text: digits, blanks around allowed.
int entier(const QString& morceau, int limite) {
    // limite itself is excluded: with 69, " 68 " gives 68 and "69" raises. An empty piece is no
    // number and raises too.
    bool ok = false;
    const int n = morceau.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= limite) {
        throw db::makeError(db::kTypeMismatch);
    }
    return n;
}

}  // namespace

QString Texte_Aides() {
    QString texte = QStringLiteral(" ");
    for (int p = 0; p < kNombreAides; ++p) {
        const Aide_Champ& aide = Table_Aides[static_cast<size_t>(p)];
        if (aide.Type_Aide != Aide_Aucune) {
            texte += QStringLiteral("%1;%2;%3;")
                         .arg(p)
                         .arg(aide.Type_Aide)
                         .arg(aide.Texte_Aide.trimmed());
        }
    }
    return texte;
}

void Lire_Affectation_Listes() {
    Table_Aides.fill(Aide_Champ{});
    if (Aide_Remplissage.isEmpty()) {
        return;
    }
    QStringList morceaux = Aide_Remplissage.split(QLatin1Char(';'));
    // A text of one blank splits into a single piece, so nothing is left to read after this.
    morceaux.removeLast();  // what follows the last ";"
    bool retiree = false;
    for (qsizetype i = 0; i + 1 < morceaux.size(); i += 3) {
        Aide_Champ& aide = Table_Aides[static_cast<size_t>(entier(morceaux[i], kNombreAides))];
        aide.Type_Aide = entier(morceaux[i + 1], 10);
        // A text that ends after a kind, such as " 0;2;", keeps that kind with an empty aid text.
        if (i + 2 >= morceaux.size()) {
            break;
        }
        aide.Texte_Aide = morceaux[i + 2];
        if ((aide.Type_Aide == Aide_Liste || aide.Type_Aide == Aide_Liste_Exclusive) &&
            !Liste_Existe(aide.Texte_Aide.trimmed())) {
            // Kind 0 is skipped by Texte_Aides, so the rewritten text loses the whole group.
            aide = Aide_Champ{};
            retiree = true;
        }
    }
    if (retiree) {
        Sauver_Affectation_Listes();
    }
}

bool Sauver_Affectation_Listes() {
    const QString texte = Texte_Aides();
    db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Dynaset);
    try {
        rs.edit();
        try {
            rs.setField(QStringLiteral("AideRemplissage"), db::Value::memo(texte));
            rs.update();
        } catch (const platform::Error&) {
            // The pending edit is given up before the error goes on to the outer handler, which
            // shows it.
            Sans_Erreur([&rs] { rs.cancelUpdate(); });
            throw;
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        return false;
    }
    Aide_Remplissage = texte;
    return true;
}
