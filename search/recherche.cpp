#include "search/recherche.h"

#include "core/enregistrements.h"
#include "core/session.h"
#include "platform/db/db.h"

namespace db = platform::db;

void Recompter_Recherche() {
    Fiche_Cible = -1;
    if (Critere_Recherche.isEmpty()) {
        Nb_Recherchees = 0;
        return;
    }
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from %1 where (%2)")
            .arg(db::quoteIdentifier(Catalogue_Courant), Critere_Recherche),
        db::RecordsetType::Snapshot);
    Nb_Recherchees = Nombre_Enregistrements(rs);
    if (Nb_Recherchees == 0) {
        Critere_Recherche.clear();
    }
}

void Positionner_Fiche_Courante() {
    Rs_Selection.moveFirst();
    Fiche_Courante = 1;
    if (Fiche_Cible == -1) {
        return;
    }
    while (Fiche_Courante < Fiche_Cible && !Rs_Selection.eof()) {
        Rs_Selection.moveNext();
        ++Fiche_Courante;
    }
}
