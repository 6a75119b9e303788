#pragma once

// The pictures of card prints.

#include "documents/liste_documents.h"

// The document list of the card being printed, apart from the card view's.
extern Liste_Documents Documents_Impression;
extern int Nb_Documents_Impression;

// Document `document` of the card (page `page`, from 0) in the box, with its
// legend under it when the model asks for it. Returns the page count of the
// document on the call for page 0, -1 when its type's icon stood for it,
// else 1.
int Imprimer_Cellule_Image(int document, int page, int gauche, int haut, int largeur, int hauteur);

// Picture file 1 or 2 of the print card model, fitted and centred in the box.
void Imprimer_Fichier_Image(int gauche, int haut, int largeur, int hauteur, int numero);
