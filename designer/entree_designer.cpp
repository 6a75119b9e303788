/*
 * Holds the designer's three shared entry values and zeroes them together.
 */
#include "designer/entree_designer.h"

int Est_Modele_Liste = 0;
int Type_Modele = 0;
int Numero_Modele = 0;

void Reinitialiser_Entree_Designer() {
    Est_Modele_Liste = 0;
    Type_Modele = 0;
    Numero_Modele = 0;
}
