#pragma once

// Sending documents to a volume: the document files of the cards the user
// points at in the loaded view are copied, under their own names in lower
// case, straight into a folder, after a confirmation stating their total
// size. The catalogue is not changed. Cards at protection level 2 or 3 send
// nothing. Every walk leaves the view's set on the card where it began.

#include <QString>
#include <QtGlobal>

// The thumbnail pages: document 0 of each card whose frame on the page is
// shown and selected.
void Envoyer_Mosaique_Volume(const QString& dossier);
qint64 Taille_Documents_Mosaique();

// A card view: the document shown of the current card, and with two typed
// cards side by side document 0 of the second one.
void Envoyer_Fiche_Volume(const QString& dossier);
qint64 Taille_Documents_Fiche();

// The grid: document 0 of each card of the selected rows, in the order of
// the set.
void Envoyer_Liste_Volume(const QString& dossier);
qint64 Taille_Documents_Liste();

// The name a document is copied under: the last part of its path in lower
// case; "" when that part cannot name a file in the folder ("", ".", "..").
QString Nom_Copie_Volume(const QString& chemin);
