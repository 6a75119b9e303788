/*
 * Defines the exchanges' shared state, empty and 0 at start.
 */
#include "exchange/echange.h"

QString Catalogue_Echange;
int Type_Mise_A_Jour = 0;
