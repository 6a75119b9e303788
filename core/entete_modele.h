#pragma once

#include <QString>

// The header of one card, print or list model as held in memory. The values a
// model takes when its text lacks a tag are the reader's; this record starts
// empty.
struct Entete_Modele {
    QString Colonne;              // registry column the header belongs to
    int Numero = 0;               // model number 0 to 9
    int Est_Impression = 0;       // -1 for a print column
    QString Nom;                  // G0
    QString Police;               // G1
    float Taille = 0;             // G2, points
    int Gras = 0;                 // G3
    int Italique = 0;             // G4
    QString Texte_Bas;            // B0
    int Numero_Page_Bas = 0;      // B1
    QString Texte_Haut;           // H0
    int Numero_Page_Haut = 0;     // H1
    int Saut_Ligne = 0;           // L0
    int Utiliser_Imagette = 0;    // F0
    int Separer_Fiche_Image = 0;  // F1
    int Conserver_Ratio = 0;      // F2
    int Nom_Image = 0;            // F3
    int Texte_Associe = 0;        // F4
    int Avec_Cadre = 0;           // T0
    int Traits_Verticaux = 0;     // T1
    int Traits_Horizontaux = 0;   // T2
    int Avec_Titres = 0;          // T3
    int Encadrer_Champs = 0;      // T4
    int Lignes = 0;               // P1
    int Colonnes = 0;             // P0
    QString Corps;                // body, upper-cased when read
};
