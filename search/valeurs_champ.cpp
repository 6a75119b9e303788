#include "search/valeurs_champ.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <unordered_set>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "search/recherche.h"
#include "views/liste.h"

namespace db = platform::db;

namespace {

// Only so much of a long Memo is read, as the engine's chunked reads did.
constexpr qsizetype kLongueurMemoLue = 32000;

// Words compared without regard to case, without a folded copy of each;
// plain letters folded at once, others through the Unicode tables.
inline char16_t plie(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + 32) : u;
    }
    return QChar(u).toCaseFolded().unicode();
}
struct Hachage_Mot {
    size_t operator()(QStringView mot) const noexcept {
        size_t h = 14695981039346656037ull;
        for (const QChar c : mot) {
            h = (h ^ plie(c)) * 1099511628211ull;
        }
        return h;
    }
};
struct Egalite_Mot {
    bool operator()(QStringView a, QStringView b) const noexcept {
        if (a.size() != b.size()) {
            return false;
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (plie(a[i]) != plie(b[i])) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

void Remplir_Valeurs(int type, Dialogue_Recherche& dialogue, int mode, const QString& portee) {
    QWidget* fenetre = dialogue.Fenetre();
    Sablier_On(fenetre);
    QComboBox* valeur = dialogue.valeur();
    valeur->clear();

    const QString t = db::quoteIdentifier(Catalogue_Courant);
    QString protection = QStringLiteral(" and (") + t + QStringLiteral(".stock$Protection <> 3)");
    QString selection;
    if (mode == 1 && !Critere_En_Cours.isEmpty()) {
        selection = QStringLiteral("where (") + Critere_En_Cours + QLatin1Char(')');
        if (!portee.isEmpty()) {
            selection += QStringLiteral(" and (") + portee + QLatin1Char(')');
        }
    } else if (!portee.isEmpty()) {
        selection = QStringLiteral("where (") + portee + QLatin1Char(')');
    } else {
        protection = QStringLiteral(" where (") + t + QStringLiteral(".stock$Protection <> 3)");
    }
    const bool memo = type == static_cast<int>(db::FieldType::Memo);
    const bool booleen = type == static_cast<int>(db::FieldType::Boolean);
    const QString f = db::quoteIdentifier(Texte_Liste(dialogue.Champs()));
    const QString sql =
        (memo ? QStringLiteral("select all ") : QStringLiteral("select Distinct ")) + f +
        QStringLiteral(" from ") + t + QLatin1Char(' ') + selection + protection;

    // Entries are gathered and handed to the box at once: one by one, a box
    // of twenty thousand values takes longer to fill than the query to run.
    QStringList entrees;
    try {
        if (memo) {
            // The words met, case ignored; each looks at the entry it was
            // added as.
            std::unordered_set<QStringView, Hachage_Mot, Egalite_Mot> mots;
            Base_Courante.readTexts(sql, [&entrees, &mots](const QString& valeur) {
                const QStringView texte = QStringView(valeur).left(kLongueurMemoLue);
                for (qsizetype debut = 0; debut <= texte.size();) {
                    qsizetype fin = texte.indexOf(QLatin1Char(','), debut);
                    if (fin < 0) {
                        fin = texte.size();
                    }
                    const QStringView mot = texte.mid(debut, fin - debut).trimmed();
                    debut = fin + 1;
                    if (!mot.isEmpty() && !mots.contains(mot)) {
                        entrees << mot.toString();
                        mots.insert(QStringView(entrees.back()));
                    }
                }
            });
        } else {
            const QLocale regional = Parametres_Regionaux();
            db::Recordset rs = Base_Courante.openRecordset(sql, db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const db::Value v = rs.field(0);
                if (v.isNull()) {
                    continue;
                }
                if (booleen) {
                    entrees << Texte_Logique(v);
                } else if (!v.toString().trimmed().isEmpty()) {
                    entrees << Texte_Non_Nul(v, regional);
                }
            }
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    {
        // Filling the box chooses no value: the user types or picks one.
        const QSignalBlocker silence(valeur);
        valeur->addItems(entrees);
        valeur->setCurrentIndex(-1);
    }
    Sablier_Off(fenetre);
    valeur->setFocus();
}
