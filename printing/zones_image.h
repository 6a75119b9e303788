#pragma once

// The pictures of card prints: a document of the card in a box, framed, with
// its file name and its legend; the model's two picture files. Raster
// pictures are read through the imaging layer from their bytes and kept in
// the print module's picture (Accu_print); drawings go through the vector
// view. A card of protection level 2 or 3 prints the lock picture in every
// picture place, its legend masked at level 3.

#include "documents/liste_documents.h"

// The document list of the card being printed, apart from the card view's.
extern Liste_Documents Documents_Impression;
extern int Nb_Documents_Impression;

// Document `document` of the card (page `page`, from 0) in the box, with its
// legend under it when the model asks for it (F4, Extra_L lines). Returns
// the page count of the document on the call for page 0 (0 when it could
// not be read), -1 when its type's icon stood for it, else 1.
int Imprimer_Cellule_Image(int document, int page, int gauche, int haut, int largeur, int hauteur);

// The same without the legend.
int Imprimer_Zone_Image(int document, int page, int gauche, int haut, int largeur, int hauteur);

// Picture file 1 (zone 1) or 2 (any other zone) of the print card model,
// fitted and centred in the box. Each file is decoded once per run.
void Imprimer_Fichier_Image(int gauche, int haut, int largeur, int hauteur, int zone);

namespace platform::texteffects {
class VectorView;
}
// The hidden view through which drawings print.
platform::texteffects::VectorView& FXVec_print();

// Forgets the model's picture files decoded by the run before.
void Oublier_Images_Modele();

// The two fit factors of a picture of `image` pixels in a box of `boite`
// printer pixels keeping its proportions: the fractions of the box's width
// and height that it fills.
void Facteurs_Ajustement(double largeur_boite, double hauteur_boite, double largeur_image,
                         double hauteur_image, double& fx, double& fy);
