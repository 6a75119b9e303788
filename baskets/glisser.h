#pragma once

// Cards dragged from a view onto the basket window. The drop reads the name
// of the control the drag started from: "FicheMosaiqueFond" (thumbnail
// pages) and "ImagetteCadre" (the mixed card's strip) are the whole current
// set; "Imagette_accu" the references of Refs_Glisser entries 0 to
// Compte_Glisser - 1 (the thumbnail pages); "Tdrag" entries 0 to
// Compte_Glisser, the last index (the grid); "AccuImg" the card whose
// reference begins the source's tag, before "|" (the mixed card's strip).

#include <QString>
#include <functional>
#include <vector>

class QPixmap;
class QWidget;

extern std::vector<int> Refs_Glisser;
extern int Compte_Glisser;

// Starts a drag of cards from `source`, under the name the drop reads (in
// the data of Type_Glisser_Fiches). Over a basket the cursor is the picture
// of IconeDragOver; the drag carries the picture of MultiDragOver when
// `plusieurs` is true, else the default outline.
void Commencer_Glisser(QWidget* source, const QString& nom_source, bool plusieurs);

// The drag pictures: a card entering a basket, and a stack of cards.
QPixmap IconeDragOver();
QPixmap MultiDragOver();

// What starts the drag (a Qt drag by default); tests put an observer in its
// place. Returns the one it replaces.
using Demarreur_Glisser = std::function<void(QWidget*, const QString&, bool)>;
Demarreur_Glisser Remplacer_Demarreur_Glisser(Demarreur_Glisser demarreur);

// The MIME type of a drag of cards; its data is the source name.
inline const QString Type_Glisser_Fiches = QStringLiteral("application/x-orvantel-fiches");
