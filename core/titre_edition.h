#pragma once

#include <QIcon>
#include <QString>

// The product title with its edition, as the splash and the About box show
// it: "ORVANTEL  Pro " and the network word, "ORVANTEL  Pro", "ORVANTEL
// RunTime" for the viewer edition, or `autre` for any other combination.
QString Titre_Edition(const QString& autre);

// The logo picture "vemlogo" in the program folder.
QString Chemin_Logo();

// The program's icon: its logo picture.
QIcon Icone_Programme();
