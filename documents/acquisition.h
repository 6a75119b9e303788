#pragma once

// The acquisition of new cards and of further documents of a card: its
// inputs, set by the command that starts it, and its entry points.

#include <QDialog>
#include <QStringList>
#include <vector>

#include "documents/selection_fichiers.h"

// 0 a new card, 1 replace, 2 add, 3 insert a document.
extern int Operation_Document;
// The acquisition dialog confirms each card by itself.
extern bool Acquisition_Auto;
// All the chosen files go into one card.
extern bool Meme_Fiche;
// The new card's fields are filled from the current card.
extern bool Copie_Fiche_Courante;
// The file the next acquisition dialog takes (a file source).
extern QString Source_Courante;
// The last acquisition dialog closed without storing its document.
extern bool Acquisition_Annulee;
// The chosen files, full paths in the chooser's order, and their count; -1
// when the choice was cancelled.
extern QStringList Fichiers_Selection;
extern int Nb_Fichiers_Selection;

// For each chosen file, whether its dialog stored it.
extern std::vector<bool> Fichiers_Acquis;
// The chooser is shown to add documents to the current card.
extern bool Selection_Multiple;
// stock$Refunique of the last card the acquisition dialog wrote; -1 none.
extern qint64 Ref_Nouvelle_Fiche;

// The source shown active on the main toolbar (0 files, 1 clipboard, 2
// scanner), or -1 when it cannot serve now (no card view; an empty
// clipboard, told to the user).
int Source_Acquisition();
bool Presse_Papiers_Image(int source);

// Whether the number of chosen files can be acquired; tells the user why not.
bool Verifier_Selection();

// One acquisition dialog per chosen file (or one for a source that is no
// file), then, when cards were added, the set read again and the view
// pointed at the new card.
void Acquerir_Selection();

// Points Fiche_Cible at the last new card in the current set (the right-hand
// card of the last pair in a double typed view); a basket set is left alone.
void Relire_Selection();

// Further documents of the current card: 1 replace, 2 add, 3 insert.
void Acquerir_Image(int mode);
