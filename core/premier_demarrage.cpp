#include "core/premier_demarrage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/schema.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/folders/folders.h"
#include "platform/profile/profile.h"

namespace db = platform::db;

QString Preparer_Premier_Demarrage() {
    const QString serveur = Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {});
    if (!serveur.isEmpty() && QFileInfo(serveur).isFile()) return serveur;

    const QString chemin =
        QDir::cleanPath(QFileInfo(platform::folders::join(platform::folders::programDir(),
                                                          QStringLiteral("Orvantel40.mdb")))
                            .absoluteFilePath());
    if (!QFileInfo::exists(chemin)) {
        try {
            db::Database base = db::Database::create(chemin);
            Creer_Table_Registre(base);
            if (!base.hasTable(QStringLiteral("20vetrask"))) {
                base.close();
                QFile::remove(chemin);
                return {};
            }
        } catch (const platform::Error&) {
            QFile::remove(chemin);
            return {};
        }
    }
    QDir().mkpath(platform::folders::windowsDir());
    if (!platform::profile::write(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                                  QStringLiteral("Server"), chemin)) {
        return {};
    }
    return chemin;
}
