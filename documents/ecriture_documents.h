#pragma once

// The one way a command changes the documents of the current card (the row
// Rs_Selection stands on): the new list, and the thumbnail with it, are
// written first in one update; the files the change takes away from the card
// go only after that write, and only when no card of any catalogue names
// them any more; the files made for the change are removed again when the
// write fails. A failed write is told with the engine's message, the form's
// list is read back as stored and the command learns of the failure.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "documents/liste_documents.h"
#include "documents/supprimer_fichiers.h"

struct Changement_Documents {
    Liste_Documents Liste;
    int Nombre = 0;
    int Courant = 0;                      // the document shown afterwards
    std::optional<QString> Imagette;      // the card's new thumbnail, when it changes
    std::vector<QString> Fichiers_Crees;  // made for the change
    std::vector<std::pair<QString, Genre_Fichier>> Fichiers_Retires;
};

// The change as it stands now: the form's list, count and current document.
Changement_Documents Changement_Courant();

// Adds the files of a document taken away from the card, when the deletion
// confirmation's box asked for them: its stored copy, or its source when it
// has none.
void Retirer_Fichiers_Document(Changement_Documents& changement, const Document_Fiche& ancien);

// Writes the change into the current card. On success the form's list
// (Documents_Fiche, Nb_Documents, Document_Courant) becomes the new one and
// the files taken away are deleted by the rules of Supprimer_Fichier. On
// failure: the error box, the files made removed, the list read back from the
// card with the document shown before, false.
bool Ecrire_Changement_Documents(const Changement_Documents& changement);
