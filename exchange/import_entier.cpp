#include "exchange/import_entier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/creation_catalogue.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"

namespace db = platform::db;

namespace {

QString Absolu(const QString& dossier) {
    QString d = QDir::isAbsolutePath(dossier)
                    ? dossier
                    : platform::folders::join(platform::folders::programDir(), dossier);
    return QDir::cleanPath(d);
}

// The storage folders that the registry names, as absolute paths.
QSet<QString> Dossiers_Nommes() {
    QSet<QString> nommes;
    for (const db::Value& v : Base_Courante.queryColumn(
             QStringLiteral("select [CheminStockageImages] from [20vetrask]"))) {
        if (!v.isNull() && !v.toString().trimmed().isEmpty()) nommes.insert(Absolu(v.toString()));
    }
    return nommes;
}

// The folders an import of `nom` may make: the name, then numbered.
QStringList Dossiers_Possibles(const QString& nom) {
    const QString base =
        platform::folders::join(platform::folders::programDir(), Tronquer_Nom(nom));
    QStringList dossiers{QDir::cleanPath(base)};
    for (int n = 0; n <= 99; ++n) dossiers << QDir::cleanPath(base + QString::number(n));
    return dossiers;
}

// A folder that a killed import of `nom` made and that nothing names: marked,
// or empty. A folder the registry names keeps everything but the mark.
void Nettoyer_Restes(const QString& nom) {
    QSet<QString> nommes;
    try {
        nommes = Dossiers_Nommes();
    } catch (const platform::Error&) {
        return;  // nothing can be told apart: everything stays
    }
    for (const QString& dossier : Dossiers_Possibles(nom)) {
        const QFileInfo info(dossier);
        if (!info.isDir()) continue;
        const QString marque = dossier + QLatin1Char('/') + Marque_Import_Inacheve();
        if (nommes.contains(dossier)) {
            QFile::remove(marque);
            continue;
        }
        if (QFileInfo::exists(marque)) {
            QDir(dossier).removeRecursively();
        } else {
            QDir().rmdir(dossier);  // only when empty
        }
    }
}

}  // namespace

QString Marque_Import_Inacheve() { return QStringLiteral(".import-inacheve"); }

Import_Entier::Import_Entier(const QString& nom)
    : nom_((Nettoyer_Restes(nom), nom)), transaction_(Base_Courante) {}

Import_Entier::~Import_Entier() {
    if (valide_) return;
    try {
        transaction_.rollback();
    } catch (const platform::Error&) {
        // Undone anyway when the connection lets the transaction go.
    }
    if (!dossier_.isEmpty()) QDir(dossier_).removeRecursively();
}

bool Import_Entier::Enregistrer() {
    // A folder chosen by the user that was there before stays whatever happens.
    const bool existait = Dossier_Impose && Dossier_Existe(Dossier_Choisi);
    if (!Enregistrer_Catalogue(nom_)) return false;
    try {
        const std::vector<db::Value> ligne = Base_Courante.queryColumn(
            QStringLiteral("select [CheminStockageImages] from [20vetrask] where "
                           "[NomCatalogue] = ?"),
            {db::Value(nom_)});
        if (ligne.empty() || ligne.front().isNull()) return true;
        if (existait) return true;
        dossier_ = Absolu(ligne.front().toString());
        QFile marque(dossier_ + QLatin1Char('/') + Marque_Import_Inacheve());
        if (marque.open(QIODevice::WriteOnly)) marque.close();
    } catch (const platform::Error&) {
    }
    return true;
}

void Import_Entier::Valider() {
    transaction_.commit();
    valide_ = true;
    if (!dossier_.isEmpty()) QFile::remove(dossier_ + QLatin1Char('/') + Marque_Import_Inacheve());
}
