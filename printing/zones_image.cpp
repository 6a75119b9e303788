#include "printing/zones_image.h"

Liste_Documents Documents_Impression(1);
int Nb_Documents_Impression = 0;

int Imprimer_Cellule_Image(int, int, int, int, int, int) { return 1; }

void Imprimer_Fichier_Image(int, int, int, int, int) {}
