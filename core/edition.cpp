/*
 * Keeps the program's edition in one variable, Principale until chosen.
 */
#include "core/edition.h"

namespace {
Edition edition_courante = Edition::Principale;
}

void Choisir_Edition(Edition edition) { edition_courante = edition; }
Edition Edition_Courante() { return edition_courante; }
