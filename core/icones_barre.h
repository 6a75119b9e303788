#pragma once

#include <QIcon>
#include <QString>

// The pictures of the main toolbar, drawn here so that they form one
// consistent set: the button of a key ("fiche", "debut" …) and, for a key
// ending in "on", the pressed look of its twin. An unknown key gives a blank
// picture.
QIcon Icone_Bouton(const QString& cle);
