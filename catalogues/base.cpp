#include "catalogues/base.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "core/edition.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/journal_fichiers.h"
#include "platform/db/database.h"
#include "platform/folders/folders.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"

namespace db = platform::db;

namespace {

// The pointer of the main window, when there is one (not in the first-start
// tool or the tests).
void Pointeur_Principal(bool sablier) {
    QWidget* principale = platform::forms::mainWindow();
    if (principale == nullptr) return;
    if (sablier) {
        Sablier_On(principale);
    } else {
        Sablier_Off(principale);
    }
}

// Compacts `chemin` through "compact.mdb": the original is replaced in one
// step, and only by a complete copy.
void Compacter_Fichier(const QString& chemin) {
    const QString compact = Chemin_Compact();
    db::compactDatabase(chemin, compact);
    db::copyDatabase(compact, chemin);
    QFile::remove(compact);
}

// No basket database yet (no catalogue was ever opened) is no failure to
// tell; any other is.
void Erreur_Paniers(const platform::Error& e) {
    if (QFileInfo::exists(Chemin_Paniers())) Message_Erreur(e);
}

bool Edition_Visionneuse() { return Edition_Courante() == Edition::Visionneuse; }

bool Test_Ecriture_Systeme(const QString& chemin) {
    const QFileInfo info(chemin);
    return ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) == 0 &&
           ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) == 0;
}

bool (*test_ecriture)(const QString&) = &Test_Ecriture_Systeme;

}  // namespace

bool Base_Inscriptible(const QString& chemin) { return test_ecriture(chemin); }

void Remplacer_Test_Ecriture(bool (*test)(const QString& chemin)) {
    test_ecriture = test ? test : &Test_Ecriture_Systeme;
}

QString Chemin_Compact() {
    return platform::folders::join(platform::folders::programDir(), QStringLiteral("compact.mdb"));
}

void Ouvrir_Base() {
    const bool lecture_seule =
        Edition_Visionneuse() && QFileInfo::exists(Chemin_Base) && !Base_Inscriptible(Chemin_Base);
    try {
        Base_Courante = db::Database::open(
            Chemin_Base,
            Edition_Reseau || lecture_seule ? db::OpenMode::Shared : db::OpenMode::Exclusive,
            lecture_seule);
    } catch (const platform::Error& e) {
        Base_Ouverte = false;
        if (Chemin_Base.trimmed().isEmpty()) {
            // Nothing names the database yet: the box says where that is set.
            Message_Erreur(e,
                           Texte_Langue_Param(QStringLiteral("ORVANTEL"), 5, Chemin_Fichier_Ini()));
        } else {
            Message_Erreur(e);
        }
        return;
    }
    if (!lecture_seule) Mettre_A_Jour_Registre();
    Base_Ouverte = true;
    // Files left in flight by a run that ended in the middle of a change of
    // documents; only in a catalogue database.
    if (!lecture_seule) {
        try {
            if (Base_Courante.hasTable(QStringLiteral("20vetrask"))) Regler_Journaux_Fichiers();
        } catch (const platform::Error&) {
        }
    }
    Pointeur_Principal(false);
}

bool Base_Valide() {
    try {
        for (const db::TableDef& table : Base_Courante.tablesFields()) {
            if (table.name == QStringLiteral("20vetrask")) return true;
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        Base_Ouverte = false;
        return false;
    }
    Base_Courante.close();
    Base_Ouverte = false;
    return false;
}

void Fermer_Base() {
    if (!Base_Ouverte) return;
    Base_Ouverte = false;
    platform::forms::doEvents();
    Fermer_Journal_Fichiers();
    try {
        Base_Courante.close();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    platform::forms::doEvents();
}

// A failed compaction or repair leaves the file as it was and still opens it
// again, so that the program never stays without its database.
void Compacter_Base() {
    if (Base_Courante.readOnly()) return;
    Pointeur_Principal(true);
    Fermer_Base();
    try {
        Compacter_Fichier(Chemin_Base);
    } catch (const platform::Error& e) {
        // Another workstation holding the file, say: the user must know that
        // nothing was done.
        Message_Erreur(e);
    }
    Ouvrir_Base();
    Pointeur_Principal(false);
}

void Reparer_Base() {
    if (Base_Courante.readOnly()) return;
    Pointeur_Principal(true);
    Fermer_Base();
    try {
        db::repairDatabase(Chemin_Base);
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    Ouvrir_Base();
    Pointeur_Principal(false);
}

void Compacter_Paniers() {
    Pointeur_Principal(true);
    try {
        Compacter_Fichier(Chemin_Paniers());
    } catch (const platform::Error& e) {
        Erreur_Paniers(e);
    }
    Pointeur_Principal(false);
}

void Reparer_Paniers() {
    Pointeur_Principal(true);
    try {
        db::repairDatabase(Chemin_Paniers());
    } catch (const platform::Error& e) {
        Erreur_Paniers(e);
    }
    Pointeur_Principal(false);
}
