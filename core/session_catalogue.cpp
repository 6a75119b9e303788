#include "core/session_catalogue.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;

QString Chemin_Stockage() {
    try {
        db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
        const db::Value stocke = rs.field(QStringLiteral("CheminStockageImages"));
        if (stocke.isNull()) {
            throw platform::Error(94, QStringLiteral("Utilisation incorrecte de Null"));
        }
        QString chemin = Dossier_Enregistre(stocke.toString(), Dossier_Impose);
        if (!chemin.endsWith(QLatin1Char('/'))) {
            chemin += QLatin1Char('/');
        }
        Dossier_Choisi = chemin;
        return chemin;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        return {};
    }
}

QString Dossier_Enregistre(const QString& stocke, bool& impose) {
    impose = stocke.contains(QLatin1Char('/')) || stocke.contains(QLatin1Char('\\'));
    if (impose) {
        return platform::folders::fromWindowsPath(stocke);
    }
    return platform::folders::join(platform::folders::programDir(), stocke);
}

bool Compter_Fiches(bool message) {
    db::Recordset rs = Ouvrir_Table_Fiches(Catalogue_Courant, db::RecordsetType::Table);
    const int n = rs.recordCount();
    if (n == 0 && message) {
        platform::forms::messageBox(Texte_Langue(QStringLiteral("BASE"), 4),
                                    platform::forms::Buttons::Ok,
                                    platform::forms::Icon::Information);
    }
    Nb_Fiches = n;
    return n > 0;
}

void Sauver_Tri(const QString& tri, const QString& catalogue) {
    Ecrire_Registre(catalogue, QStringLiteral("Tri"), tri);
    Sans_Erreur(
        [&] { Indexer_Tri(catalogue, Tri_Verifie(tri, Base_Courante.tableFields(catalogue))); });
}

void Indexer_Tri(const QString& catalogue, const QString& tri) {
    static const QRegularExpression niveau(
        QStringLiteral("^\\s*\\[([^\\[\\]]+)\\]\\s*(ASC|DESC)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // The fields of the levels, each with its direction.
    QStringList champs;
    std::vector<bool> descendants;
    for (const QString& morceau : tri.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = niveau.match(morceau);
        if (!m.hasMatch()) break;
        champs << m.captured(1);
        descendants.push_back(m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) ==
                              0);
    }
    if (champs.isEmpty()) return;
    const QString champ = champs[0];
    // The index of a field sorted on before stays: going back to that sort
    // then costs no rebuild of an index over the whole table.
    Sans_Erreur([&] {
        // The sets of the views filter on the protection level (the grid
        // leaves out level 3) and on the mark: the index holds both, so
        // that those sets are read from it alone.
        // The further levels come first, each in its direction against the
        // first one's, so that the whole order is the index's, walked one
        // way or the other (the card counter the sort dialog ends with).
        const db::TableDef table = Base_Courante.tableFields(catalogue);
        QStringList tenus;
        for (size_t i = 1; i < descendants.size(); ++i) {
            const QString& nom = champs[static_cast<qsizetype>(i)];
            if (!table.field(nom)) break;
            tenus << nom + (descendants[i] != descendants[0] ? QStringLiteral(" DESC") : QString());
        }
        for (const char* nom : {"stock$Protection", "stock$mark"}) {
            if (table.field(QLatin1String(nom))) tenus << QLatin1String(nom);
        }
        Base_Courante.createSortIndex(catalogue, champ, tenus);
    });
}

QString Tri_Verifie(const QString& tri, const db::TableDef& table) {
    static const QRegularExpression niveau(
        QStringLiteral("^\\s*\\[([^\\[\\]]+)\\]\\s*(ASC|DESC)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList niveaux;
    for (const QString& morceau : tri.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = niveau.match(morceau);
        if (!m.hasMatch()) {
            continue;
        }
        const db::FieldDef* champ = table.field(m.captured(1));
        if (!champ) {
            continue;
        }
        const bool descendant =
            m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        niveaux << QLatin1Char('[') + champ->name + QLatin1Char(']') +
                       (descendant ? QStringLiteral(" DESC") : QStringLiteral(" ASC "));
    }
    if (niveaux.isEmpty()) {
        return {};
    }
    // The sort dialog ends its text with one more blank.
    return niveaux.join(QLatin1Char(',')) + QLatin1Char(' ');
}
