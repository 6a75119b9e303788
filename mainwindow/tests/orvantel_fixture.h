/*
 * Gives main-window tests a known starting state and puts the shared state back afterwards.
 * Edition, settings, session, start-up state and rights are globals, so SetUp and TearDown have to
 * cover them all. A test that wants a database calls creerBase before it loads the main form,
 * since the form finds the file through the ini entry written there.
 */
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "catalogues/base.h"
#include "core/demarrage.h"
#include "core/edition.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/instance_unique.h"
#include "mainwindow/orvantel.h"
#include "platform/db/database.h"
#include "platform/folders/folders.h"
#include "platform/profile/profile.h"
#include "rights/droits_poste.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

// A fresh program in temporary folders: settings, session and start-up state
// at their initial values, no maintenance draw.
class OrvantelTest : public testsupport::FolderTest {
  protected:
    void SetUp() override { preparer(Edition::Principale); }

    // Apart from SetUp so that a test can start again under another edition. Valeurs_Edition comes
    // last, after the resets, so that they cannot undo what it sets.
    void preparer(Edition edition) {
        Choisir_Edition(edition);
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Reinitialiser_Demarrage();
        Droits_Poste = Droits_Poste_Type{};
        // A constant draw makes each run behave alike.
        Remplacer_Tirage([] { return 0.0; });
        Valeurs_Edition();
    }

    // The database is closed before the session that refers to it is reset. The edition goes back
    // to Principale because a test may have prepared another.
    void TearDown() override {
        Fermer_Base();
        Liberer_Instance();
        Remplacer_Tirage(nullptr);
        Choisir_Edition(Edition::Principale);
        Reinitialiser_Session();
        Reinitialiser_Parametres();
        Reinitialiser_Demarrage();
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void ecrireIni(const QString& section, const QString& cle, const QString& valeur) {
        ASSERT_TRUE(platform::profile::write(Chemin_Fichier_Ini(), section, cle, valeur));
    }

    // A catalogue database with its registry table, named by Server.
    QString creerBase() {
        const QString chemin = folders.path(QStringLiteral("Orvantel40.mdb"));
        {
            // The inner block ends this handle's life before the path is given out.
            auto base = platform::db::Database::create(chemin);
            Creer_Table_Registre(base);
        }
        ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), chemin);
        return chemin;
    }

    // A file that cannot be opened gives the same empty result as an empty one.
    static QByteArray contenu(const QString& chemin) {
        QFile fichier(chemin);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    // Lets events run until the condition holds or the time is up.
    template <class Condition>
    static bool attendre(Condition condition, int ms) {
        // The condition is tested first, so one already true returns without running events. It is
        // evaluated once more at the end, which lets a change made in the last pass count; it must
        // therefore bear being called repeatedly.
        QElapsedTimer chrono;
        chrono.start();
        while (!condition() && chrono.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return condition();
    }
};
