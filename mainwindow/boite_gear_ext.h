#pragma once

// The main window's shared file dialog. Its filter, filter index and title
// stay as its last user left them: a user that sets none (save-as) shows
// those of the one before.

#include <QString>

struct Boite_Fichiers {
    QString Filter;
    int FilterIndex = 1;
    QString DialogTitle;
};

extern Boite_Fichiers BoiteGearExt;

// The designed filter list: the picture formats by name, "All files" first.
QString Filtre_Formats_Images();

// Back to its designed state. For tests.
void Reinitialiser_BoiteGearExt();
