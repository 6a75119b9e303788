#include "documents/journal_fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QUuid>
#include <memory>

#include "core/session.h"
#include "documents/cession_disque.h"
#include "platform/db/database.h"

namespace {

const QString kSuffixe = QStringLiteral(".journal");
const QString kVerrou = QStringLiteral(".verrou");

// This run's journal: made at its first file, locked until the database
// closes.
struct Journal {
    QMutex verrou_etat;
    QString chemin;
    std::unique_ptr<QLockFile> verrou;
    std::vector<Fichier_En_Suspens> fichiers;
    int ouverts = 0;  // open Fichiers_En_Cours
};

Journal& Etat() {
    static Journal journal;
    return journal;
}

QString Prefixe(const QString& base) {
    return QFileInfo(base).fileName() + QStringLiteral("-fichiers-");
}

QByteArray Encoder(const std::vector<Fichier_En_Suspens>& fichiers) {
    QJsonArray liste;
    for (const Fichier_En_Suspens& f : fichiers) {
        liste.append(QJsonObject{
            {QStringLiteral("chemin"), f.Chemin},
            {QStringLiteral("genre"), f.Genre == Genre_Fichier::Source ? QStringLiteral("source")
                                                                       : QStringLiteral("stocke")},
            {QStringLiteral("stockage"), f.Stockage}});
    }
    return QJsonDocument(liste).toJson(QJsonDocument::Compact);
}

// The entries of a journal; false when it cannot be read whole.
bool Decoder(const QByteArray& octets, std::vector<Fichier_En_Suspens>& fichiers) {
    if (octets.isEmpty()) return true;
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(octets, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isArray()) return false;
    for (const QJsonValue& v : document.array()) {
        const QJsonObject o = v.toObject();
        Fichier_En_Suspens f;
        f.Chemin = o.value(QStringLiteral("chemin")).toString();
        f.Genre = o.value(QStringLiteral("genre")).toString() == QLatin1String("source")
                      ? Genre_Fichier::Source
                      : Genre_Fichier::Stocke;
        f.Stockage = o.value(QStringLiteral("stockage")).toString();
        if (!f.Chemin.isEmpty()) fichiers.push_back(f);
    }
    return true;
}

// The journal made and locked beside the open database; false when it
// cannot be. Called with the state locked.
bool Preparer(Journal& j) {
    if (!j.chemin.isEmpty()) return true;
    if (!Base_Ouverte || Base_Courante.readOnly()) return false;
    const QString base = QFileInfo(Base_Courante.path()).absoluteFilePath();
    const QString chemin = QFileInfo(base).absolutePath() + QLatin1Char('/') + Prefixe(base) +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffixe;
    auto verrou = std::make_unique<QLockFile>(chemin + kVerrou);
    // Never taken as stale by age: only a run that has ended leaves it.
    verrou->setStaleLockTime(0);
    if (!verrou->tryLock(0)) return false;
    j.chemin = chemin;
    j.verrou = std::move(verrou);
    Enregistrer_Fermeture_Session(&Fermer_Journal_Fichiers);
    return true;
}

// Writes the journal as it stands, flushed to the disk before it replaces
// the former one. Called with the state locked.
bool Ecrire(Journal& j) {
    if (j.fichiers.empty()) {
        // Emptied: a run killed now leaves nothing to settle. No flush needed,
        // a former list settled again removes only unnamed files.
        return j.chemin.isEmpty() || QFile::resize(j.chemin, 0) || !QFileInfo::exists(j.chemin);
    }
    if (!Preparer(j)) return false;
    const Ecriture_Prioritaire prioritaire;
    QSaveFile fichier(j.chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return false;
    fichier.write(Encoder(j.fichiers));
    return fichier.commit();
}

// Settles the files: those no card names are removed. False, and nothing
// removed, when the cards could not all be read.
bool Regler(const std::vector<Fichier_En_Suspens>& fichiers) {
    if (fichiers.empty()) return true;
    try {
        const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
        if (!nommes.Complet()) return false;
        for (const Fichier_En_Suspens& f : fichiers) {
            try {
                Supprimer_Fichier(f.Chemin, f.Genre, f.Stockage, nommes);
            } catch (const std::exception&) {
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

Fichiers_En_Cours::Fichiers_En_Cours() {
    Journal& j = Etat();
    QMutexLocker garde(&j.verrou_etat);
    ++j.ouverts;
}

Fichiers_En_Cours::~Fichiers_En_Cours() {
    Journal& j = Etat();
    std::vector<Fichier_En_Suspens> restants;
    {
        QMutexLocker garde(&j.verrou_etat);
        if (--j.ouverts > 0) return;
        restants = j.fichiers;
    }
    if (restants.empty() || !Regler(restants)) return;
    Solder_Fichiers();
}

bool Noter_Fichiers(const std::vector<Fichier_En_Suspens>& fichiers) {
    if (fichiers.empty()) return true;
    Journal& j = Etat();
    QMutexLocker garde(&j.verrou_etat);
    for (const Fichier_En_Suspens& f : fichiers) {
        if (!f.Chemin.trimmed().isEmpty()) j.fichiers.push_back(f);
    }
    return Ecrire(j);
}

void Noter_Fichier_Cree(const QString& chemin) {
    {
        Journal& j = Etat();
        QMutexLocker garde(&j.verrou_etat);
        if (j.ouverts == 0) return;
    }
    Noter_Fichiers({{chemin, Genre_Fichier::Stocke, Dossier_Stockage}});
}

void Solder_Fichiers() {
    Journal& j = Etat();
    QMutexLocker garde(&j.verrou_etat);
    if (j.fichiers.empty()) return;
    j.fichiers.clear();
    Ecrire(j);
}

QStringList Journaux_Fichiers(const QString& base) {
    const QFileInfo info(base);
    QStringList journaux;
    const QDir dossier = info.absoluteDir();
    for (const QString& nom :
         dossier.entryList({Prefixe(base) + QLatin1Char('*') + kSuffixe}, QDir::Files)) {
        journaux << dossier.filePath(nom);
    }
    return journaux;
}

void Regler_Journaux_Fichiers() {
    if (!Base_Ouverte || Base_Courante.readOnly()) return;
    QString propre;
    {
        Journal& j = Etat();
        QMutexLocker garde(&j.verrou_etat);
        propre = j.chemin;
    }
    for (const QString& journal : Journaux_Fichiers(Base_Courante.path())) {
        if (journal == propre) continue;
        QLockFile verrou(journal + kVerrou);
        verrou.setStaleLockTime(0);
        // Held: a run still at work, or one just started.
        if (!verrou.tryLock(0)) continue;
        QFile fichier(journal);
        std::vector<Fichier_En_Suspens> fichiers;
        if (!fichier.open(QIODevice::ReadOnly) || !Decoder(fichier.readAll(), fichiers)) continue;
        fichier.close();
        if (Regler(fichiers)) QFile::remove(journal);
    }
}

void Fermer_Journal_Fichiers() {
    Journal& j = Etat();
    QMutexLocker garde(&j.verrou_etat);
    if (j.chemin.isEmpty()) return;
    if (j.fichiers.empty()) QFile::remove(j.chemin);
    j.verrou.reset();
    j.chemin.clear();
    j.fichiers.clear();
}
