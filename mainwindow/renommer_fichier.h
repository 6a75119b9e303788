#pragma once

// Renaming the file of the current card's current document from the status
// bar's "fichier" panel, and rewriting the references to it.

#include <QString>

class Orvantel;

// Which reference of the current card names the file: 1 stock$Source and 2
// stock$Cible (document 0), 3 the entry's Source and 4 its Cible (another
// document); 0 when there is nothing to rename.
struct Fichier_A_Renommer {
    QString chemin;
    int genre = 0;
};

// Document 0 renames its stored copy when it has one, any other document its
// source when it has one.
Fichier_A_Renommer Fichier_Document_Courant();

// The path under a new name: the old folder and extension as stored, letter
// case kept ("" for a name that is empty).
QString Chemin_Renomme(const QString& ancien, const QString& nom);

// The progress step of each catalogue table: 100 / tables, halves to even.
int Pas_Progression(int tables);

// The rename once the click qualified: questions, new name, file moved and
// references rewritten; every failure after the name was typed is told and
// leaves the file and every reference as they were.
void Renommer_Fichier_Courant(Orvantel* f);
