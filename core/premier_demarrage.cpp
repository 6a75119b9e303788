/*
 * Finds or makes the database the program will open and stores its path in the INI. A Server
 * setting that names an existing file is returned at once. Otherwise the path in the program
 * folder is used: a file already there is taken, else the demonstration catalogue is installed,
 * else an empty database with its registry table is created. An attempt that fails removes its
 * database file, so that the next one starts from a free path.
 */
#include "core/premier_demarrage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "core/catalogue_demo.h"
#include "core/schema.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/folders/folders.h"
#include "platform/profile/profile.h"

namespace db = platform::db;

namespace {

// Copies the files of `source` (not its sub-folders) into `cible`; a file
// already there is kept.
bool Copier_Fichiers(const QString& source, const QString& cible, const QStringList& sauf = {}) {
    if (!QDir().mkpath(cible)) return false;
    const QStringList fichiers = QDir(source).entryList(QDir::Files);
    for (const QString& nom : fichiers) {
        if (sauf.contains(nom) || nom.endsWith(QStringLiteral("-lock"))) continue;
        const QString destination = QDir(cible).filePath(nom);
        // A file already present skips the copy, so a run after a partial failure completes the
        // set.
        if (!QFileInfo::exists(destination) &&
            !QFile::copy(QDir(source).filePath(nom), destination)) {
            return false;
        }
    }
    return true;
}

// The demonstration catalogue an installation carries in "demo/", put into
// the installation folder and relocated there by the relocation tool. False
// when there is none or it could not be installed (nothing of the database
// is then left behind).
bool Installer_Demo(const QString& dossier, const QString& chemin) {
    const QString demo = QDir(dossier).filePath(QStringLiteral("demo"));
    const QString base_demo = QDir(demo).filePath(QStringLiteral("Orvantel40.mdb"));
    const QString outil = QDir(dossier).filePath(QStringLiteral("Remapdemo"));
    if (!QFileInfo(base_demo).isFile() || !QFileInfo(outil).isExecutable()) return false;

    const QString imagettes = QLatin1String(Dossier_Imagettes_Demo);
    // The database is copied under this name and renamed last: a half-made copy at `chemin` would
    // be taken for an existing database at the next start. A leftover is removed first because
    // QFile::copy does not overwrite.
    const QString provisoire = chemin + QStringLiteral(".demo");
    QFile::remove(provisoire);
    if (!Copier_Fichiers(demo, dossier, {QStringLiteral("Orvantel40.mdb")}) ||
        !Copier_Fichiers(QDir(demo).filePath(imagettes), QDir(dossier).filePath(imagettes)) ||
        !QFile::copy(base_demo, provisoire) || !QFile::rename(provisoire, chemin)) {
        QFile::remove(provisoire);
        return false;
    }

    QProcess relocation;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // With neither X11 nor Wayland announced, Qt is told to run the tool without a display.
    if (!environnement.contains(QStringLiteral("DISPLAY")) &&
        !environnement.contains(QStringLiteral("WAYLAND_DISPLAY"))) {
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    relocation.setProcessEnvironment(environnement);
    relocation.start(outil, {dossier + QLatin1Char('/')});
    // Waits at most 120000 ms, two minutes; a tool that does not start, runs longer, crashes or
    // returns a code other than 0 counts as failed.
    const bool relocalise = relocation.waitForFinished(120000) &&
                            relocation.exitStatus() == QProcess::NormalExit &&
                            relocation.exitCode() == 0;
    if (!relocalise || !Installer_Stockage_Demo(chemin, dossier).isEmpty()) {
        QFile::remove(chemin);
        return false;
    }
    return true;
}

}  // namespace

QString Preparer_Premier_Demarrage() {
    const QString serveur = Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {});
    if (!serveur.isEmpty() && QFileInfo(serveur).isFile()) return serveur;

    const QString chemin =
        QDir::cleanPath(QFileInfo(platform::folders::join(platform::folders::programDir(),
                                                          QStringLiteral("Orvantel40.mdb")))
                            .absoluteFilePath());
    if (!QFileInfo::exists(chemin) && !Installer_Demo(QFileInfo(chemin).path(), chemin)) {
        try {
            db::Database base = db::Database::create(chemin);
            Creer_Table_Registre(base);
            // Creer_Table_Registre shows a platform::Error instead of passing it on, so success is
            // judged by the table being there.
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
    // If this write fails the database stays on disk, and the next start only has to write the
    // setting.
    if (!platform::profile::write(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                                  QStringLiteral("Server"), chemin)) {
        return {};
    }
    return chemin;
}
