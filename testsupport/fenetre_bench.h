#pragma once

// The main window of a benchmark program started as the program starts: the
// main edition, default settings, a catalogue database of its own in
// `dossier` named by the settings, the window loaded and shown. Fails the
// benchmark when the database does not open.

#include <QString>

#include "core/demarrage.h"
#include "core/edition.h"
#include "core/registre.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/profile/profile.h"
#include "rights/droits_poste.h"
#include "testsupport/mesure_bench.h"

namespace testsupport {

inline void Demarrer_Fenetre(Orvantel& f, const QString& dossier) {
    Choisir_Edition(Edition::Principale);
    Reinitialiser_Parametres();
    Reinitialiser_Session();
    Reinitialiser_Demarrage();
    Remplacer_Tirage([] { return 0.0; });
    Valeurs_Edition();
    Droits_Poste = Droits_Par_Defaut();
    const QString chemin = dossier + QStringLiteral("/Orvantel40.mdb");
    {
        platform::db::Database base = platform::db::Database::create(chemin);
        Creer_Table_Registre(base);
    }
    platform::profile::write(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                             QStringLiteral("Server"), chemin);
    f.MDIForm_Load();
    f.Timer1_Timer();
    if (!Base_Ouverte) Echec("catalogue database not open");
    f.show();
}

}  // namespace testsupport
