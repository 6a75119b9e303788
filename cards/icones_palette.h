#pragma once

#include <QIcon>
#include <QString>

// The pictures of the model-based card's palette buttons by key ("show",
// "zoom+", "verrou" …), in the style of the program's toolbars: the buttons
// the image window also has take its pictures.
QIcon Icone_Palette(const QString& cle);
