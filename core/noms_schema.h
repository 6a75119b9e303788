#pragma once

#include <QString>

// The names of the schema that queries and field reads use: table prefixes,
// system fields of the card tables, registry and Admin$ columns, and the
// column of a value list. Set once at start-up; never changed after.

extern QString Prefixe_Systeme;
extern QString Prefixe_Liste;
extern QString Nom_Champ_Source;
extern QString Nom_Champ_Cible;
extern QString Nom_Champ_Marque;
extern QString Nom_Champ_Compteur;
extern QString Nom_Champ_Imagette;
extern QString Nom_Champ_Label;
extern QString Nom_Champ_Musique;
extern QString Nom_Champ_Extra;
extern QString Nom_Champ_Protection;
extern QString Nom_Champ_MotdePasse;
extern QString Nom_Champ_MotdePasse1;
extern QString Nom_Champ_Refunique;  // empty in the viewer edition
extern QString Nom_Colonne_NomCatalogue;
extern QString Nom_Colonne_CheminStockageImages;
extern QString Nom_Colonne_ChampsNomsFichier;
extern QString Nom_Colonne_Tri;
extern QString Nom_Colonne_DefinitionFichePredefinie;
extern QString Nom_Colonne_AideRemplissage;
extern QString Nom_Colonne_Description;
extern QString Nom_Colonne_DefinitionFicheMixte;
extern QString Nom_Colonne_ImpressionFiche;
extern QString Nom_Colonne_DefinitionListe;
extern QString Nom_Colonne_ImpressionListe;
extern QString Nom_Colonne_Protection;
extern QString Nom_Colonne_Administrateur;
extern QString Nom_Colonne_Password;
extern QString Nom_Colonne_Impression3D;
extern QString Nom_Colonne_InfoRest;
extern QString Nom_Colonne_CodeDevalid1;
extern QString Nom_Colonne_CodeDevalid2;
extern QString Nom_Colonne_AdminSys;
extern QString Nom_Colonne_PassSys;
extern QString Nom_Colonne_Valeur;

// Sets every name; the viewer edition has no Nom_Champ_Refunique.
void Fixer_Noms_Schema(bool avec_refunique);
