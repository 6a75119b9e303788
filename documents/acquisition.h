#pragma once

// The acquisition of new cards and of further documents of a card: its
// inputs, set by the command that starts it, and its entry points.

#include <QDialog>
#include <QStringList>

// 0 a new card, 1 replace, 2 add, 3 insert a document.
extern int Operation_Document;
// The acquisition dialog confirms each card by itself.
extern bool Acquisition_Auto;
// All the chosen files go into one card.
extern bool Meme_Fiche;
// The new card's fields are filled from the current card.
extern bool Copie_Fiche_Courante;
// The chosen files, full paths in the chooser's order, and their count; -1
// when the choice was cancelled.
extern QStringList Fichiers_Selection;
extern int Nb_Fichiers_Selection;

// The multi-file chooser, shown modally. Out: Fichiers_Selection,
// Nb_Fichiers_Selection, Acquisition_Auto, Meme_Fiche.
class Selection_Fichiers : public QDialog {
  public:
    explicit Selection_Fichiers(QWidget* parent = nullptr);
};

// Searches the disk for picture files and takes them into cards; modal.
class RechercheImages : public QDialog {
  public:
    explicit RechercheImages(QWidget* parent = nullptr);
};

// New cards from the source Mode_Acquisition (Operation_Document 0), then the
// view refreshed.
void Acquerir_Selection();

// Further documents of the current card: 1 replace, 2 add, 3 insert.
void Acquerir_Image(int mode);
