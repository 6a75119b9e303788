/*
 * Counts the records of a set and tests whether a field holds a value, turning failures into plain
 * results.
 */
#include "core/enregistrements.h"

#include "core/erreur.h"

int Nombre_Enregistrements(const platform::db::Recordset& rs) {
    int nombre = 0;
    try {
        platform::db::Recordset copie = rs.clone();
        if (!copie.eof()) {
            // Moving to the end first lets recordCount cover the records not yet visited; an empty
            // set has no last record.
            copie.moveLast();
        }
        nombre = copie.recordCount();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    return nombre;
}

bool Champ_Existe(const platform::db::Recordset& rs, const QString& nom_champ) {
    try {
        const platform::db::Value valeur = rs.field(nom_champ);
        if (valeur.isNull()) {
            return false;
        }
        (void)valeur.toString();
        return true;
    } catch (...) {
        return false;
    }
}
