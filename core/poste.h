#pragma once

#include <QString>
#include <QtGlobal>

class QSoundEffect;
class QWidget;

// Helpers about the machine and the main window.

// Bytes free for this user where a path lies (the program folder, a storage
// folder), in 64 bits; -1 when it cannot be measured.
qint64 Espace_Libre(const QString& chemin);

// Places a card view over the whole working area of the main window (the
// area between the tool bar and the status bar).
void Agrandir_Fenetre(QWidget* form);

// Starts playing a sound file and returns at once; a later call replaces the
// sound. A file that cannot be played plays nothing, silently.
void Jouer_Son(const QString& fichier);
// The program's sound player, made by the first Jouer_Son; nullptr before.
QSoundEffect* Lecteur_Son();

// Does nothing; the slide show calls it after each picture with sound on.
inline void Sans_Effet() {}
