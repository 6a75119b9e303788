#pragma once

#include <QString>

// Opens the document that a viewer control's tag names (a path, or "~N path"
// for a document of type N): a picture or a drawing in the image window,
// shown modally over the current card's documents from Document_Courant
// (the view is read again when the window changed a document); a sound or a
// video in the program's own player when the options ask for it; any other
// document with its viewer (Lancer_Visionneuse). Nothing without the
// station's right to change cards or with an empty path. A missing file, an
// excluded document (type 0) or a document nothing opens is told in a box.
void Ouvrir_Document(const QString& tag);

// How handing a document to a viewer went.
enum class Lancement {
    Ouvert,           // a viewer took it
    Aucun_Programme,  // no program is registered and the desktop had none
    Echec             // a program was tried and failed, or the file would run
};

// Hands a document that is not a picture to a viewer: the program registered
// for its extension in WIN.INI [Extensions], else the desktop's handler, else
// the viewer program of its type. The document is never run: a file that is
// a program is never handed to the desktop, and every program gets the path
// as one argument.
Lancement Lancer_Visionneuse(const QString& chemin, int type);

// The program registered in WIN.INI [Extensions] for an extension: the value
// up to its first blank, trimmed; "" when none.
QString Programme_Extension(const QString& extension);

// A sound or video that the program's own player plays (avi or wav, when
// Restitution_Interne is on).
bool Joue_En_Interne(const QString& chemin);

// Starts a program on a file and waits until it ends; true when it could be
// started. Windows still repaint meanwhile but take no input.
bool Executer_Attendre(const QString& programme, const QString& fichier);
