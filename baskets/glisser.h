#pragma once

// Cards dragged from a view onto the basket window. The drop reads the name
// of the control the drag started from: "FicheMosaiqueFond" is the whole
// current set; "Imagette_accu" the references of Refs_Glisser entries 0 to
// Compte_Glisser - 1 (the thumbnail pages); "Tdrag" entries 0 to
// Compte_Glisser, the last index (the grid).

#include <QString>
#include <functional>
#include <vector>

class QWidget;

extern std::vector<int> Refs_Glisser;
extern int Compte_Glisser;

// Starts a drag of cards from `source`, under the name the drop reads; the
// cursor shows several cards when `plusieurs` is true, else the default one.
void Commencer_Glisser(QWidget* source, const QString& nom_source, bool plusieurs);

// What starts the drag (a Qt drag by default); tests put an observer in its
// place. Returns the one it replaces.
using Demarreur_Glisser = std::function<void(QWidget*, const QString&, bool)>;
Demarreur_Glisser Remplacer_Demarreur_Glisser(Demarreur_Glisser demarreur);

// The MIME type of a drag of cards; its data is the source name.
inline const QString Type_Glisser_Fiches = QStringLiteral("application/x-orvantel-fiches");
