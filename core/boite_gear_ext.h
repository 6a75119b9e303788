#pragma once

// The main window's shared file dialog. Its filter, filter index and title
// stay as its last user left them: a user that sets none (save-as) shows
// those of the one before. An empty filter stands for the designed one, said
// in the language of the moment it is shown.

#include <QString>

struct Boite_Fichiers {
    QString Filter;
    int FilterIndex = 1;
    QString DialogTitle;
};

extern Boite_Fichiers BoiteGearExt;

// The designed filter list: the picture formats by name, every file first.
QString Filtre_Formats_Images();

// Back to its designed state. For tests.
void Reinitialiser_BoiteGearExt();
