#pragma once

// Saving a shown picture under another name and format, and making the
// current card's current document that new file.

#include <QString>

class QWidget;

namespace platform::imaging {
class PictureBox;
}

// The main window's hidden picture control in which save-as loads, converts
// and saves; emptied after each use. A caller saving a drawing puts its
// rendering there first, with the drawing's path as its tag.
platform::imaging::PictureBox& Accu_Convert();

// Asks for a file name (the shared file dialog, on the document's own folder
// and name, asking before it replaces a file) and saves the document of the
// control's tag there in the format of the name's extension, its depth
// brought into that format's range after a question. Returns the path
// written, "" when nothing was. A GIF document is never saved again. The
// calling form gets the hourglass meanwhile and the focus back.
QString Reenregistrer_Image(platform::imaging::PictureBox& controle, QWidget* forme);

// Save-as of the current card's current document, after which the card
// points to the new file: the document's source, no stored copy, a new
// label, a new thumbnail (the old one deleted). True when the card changed.
bool Changer_Image(platform::imaging::PictureBox& controle, QWidget* forme);

// The JPEG rate save-as keeps for the run back to "not taken yet". For tests.
void Reinitialiser_Taux_Reenregistrement();
