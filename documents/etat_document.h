#pragma once

// The indicators of the document a card view shows: the status-bar panel
// "fichier" (the file name and, among several documents, its position) and,
// on the model-based card, the palette buttons "musique" (the card has a
// sound) and "cdrom" (the document came from a labelled removable medium).

class QWidget;

// `f` is the form that asks: the main window, a card form or another form.
// Nothing changes while no card form is loaded. Never moves to another card
// and never writes to the database.
void Maj_Etat_Document(QWidget* f);
