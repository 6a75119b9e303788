#pragma once

#include <QString>

// Opens the document that a viewer control's tag names (a path, or "~N path"
// for a document of type N): a picture or a drawing in the image window,
// shown modally over the current card's documents from Document_Courant
// (the view is read again when the window changed a document); any other
// document with the desktop's viewer for its kind. Nothing without the
// station's right to change cards or with an empty path. A missing file or a
// document nothing opens is told in a box.
void Ouvrir_Document(const QString& tag);
