#include "search/valeurs_champ.h"

#include <QComboBox>
#include <QSet>
#include <QSignalBlocker>
#include <charconv>

#include "core/erreur.h"
#include "core/regional.h"
#include "core/session.h"
#include "mainwindow/langue.h"
#include "mainwindow/sablier.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "search/recherche.h"
#include "views/liste.h"

namespace db = platform::db;

namespace {

// Only so much of a long Memo is read, as the engine's chunked reads did.
constexpr qsizetype kLongueurMemoLue = 32000;

// The shortest text that reads back as the same number, in fixed notation.
template <typename Nombre>
QString chiffres(Nombre nombre) {
    char tampon[400];
    const auto fin =
        std::to_chars(tampon, tampon + sizeof tampon, nombre, std::chars_format::fixed);
    return fin.ec == std::errc() ? QString::fromLatin1(tampon, fin.ptr - tampon)
                                 : QString::number(static_cast<double>(nombre));
}

QString decimal(QString texte, const QLocale& regional) {
    texte.replace(QLatin1Char('.'), regional.decimalPoint());
    texte.replace(QLatin1Char('-'), regional.negativeSign());
    return texte;
}

}  // namespace

QString Texte_Valeur_Regionale(const db::Value& valeur, const QLocale& regional) {
    if (valeur.isNull()) {
        return {};
    }
    switch (valeur.type()) {
        case db::FieldType::Date: {
            const QDateTime d = valeur.toDateTime();
            // A four-digit year and a 24-hour time, so that the text reads back
            // as the same date whatever the century.
            QString format = regional.dateFormat(QLocale::ShortFormat);
            if (!format.contains(QLatin1String("yyyy"))) {
                format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
            }
            const bool sans_jour = d.date() == QDate(1899, 12, 30);
            const bool sans_heure = d.time() == QTime(0, 0);
            QString texte;
            if (!sans_jour || sans_heure) {
                texte = regional.toString(d.date(), format);
            }
            if (!sans_heure) {
                if (!texte.isEmpty()) {
                    texte += QLatin1Char(' ');
                }
                texte += d.time().toString(QStringLiteral("H:mm:ss"));
            }
            return texte;
        }
        case db::FieldType::Single:
            return decimal(chiffres(static_cast<float>(valeur.toDouble())), regional);
        case db::FieldType::Double:
        case db::FieldType::Currency:
            return decimal(chiffres(valeur.toDouble()), regional);
        case db::FieldType::Byte:
        case db::FieldType::Integer:
        case db::FieldType::Long:
            return decimal(QString::number(valeur.toLong()), regional);
        default:
            return valeur.toString();
    }
}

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
    const QString sql =
        (memo ? QStringLiteral("select all ") : QStringLiteral("select Distinct ")) +
        db::quoteIdentifier(Texte_Liste(dialogue.Champs())) + QStringLiteral(" from ") + t +
        QLatin1Char(' ') + selection + protection;

    // Entries are gathered and handed to the box at once: one by one, a box
    // of twenty thousand values takes longer to fill than the query to run.
    QStringList entrees;
    QSet<QString> mots;  // the Memo words met, case folded
    const QLocale regional = Parametres_Regionaux();
    try {
        db::Recordset rs = Base_Courante.openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value v = rs.field(0);
            if (v.isNull()) {
                continue;
            }
            if (memo) {
                const QString texte = v.toString().left(kLongueurMemoLue);
                for (const QStringView piece : QStringView(texte).split(QLatin1Char(','))) {
                    const QStringView mot = piece.trimmed();
                    if (mot.isEmpty()) {
                        continue;
                    }
                    const QString cle = mot.toString().toCaseFolded();
                    if (!mots.contains(cle)) {
                        mots.insert(cle);
                        entrees << mot.toString();
                    }
                }
                continue;
            }
            if (booleen) {
                entrees << Texte_Logique(v);
                continue;
            }
            if (v.toString().trimmed().isEmpty()) {
                continue;
            }
            entrees << Texte_Valeur_Regionale(v, regional);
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
