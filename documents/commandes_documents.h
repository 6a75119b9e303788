#pragma once

// The document commands on the current card, issued by the model-based
// card's palette and by the main window's Documents and Opération menus:
// zoom, copy and rotation of the shown picture, moves among the card's
// documents, adding, replacing, inserting and removing a document, and the
// mosaic.

#include <QString>

class QWidget;

namespace platform::imaging {
class PictureBox;
}

// The picture control of the active card view that the commands act on (the
// typed card's pane Index_Image_Cible, the model-based card's frame or the
// strip thumbnail Volet_Actif whose menu is open, the thumbnail
// Index_Image_Cible of the thumbnail pages); nullptr otherwise.
platform::imaging::PictureBox* Cible_Image();
// The control showing the document, a drawing's own control when the picture
// control shows nothing: its tag names the document. With `sans_vignette`,
// the thumbnail pages give nothing (opening and changing act on cards only).
QWidget* Cible_Document(bool sans_vignette);
// The tag of such a control ("" for none).
QString Tag_Cible(const QWidget* cible);

// 0 zoom in, 1 zoom out (by 25 points between 100 and 1000 per cent),
// 2 copy the picture to the clipboard, 3 a quarter turn fitted to the frame.
// Only the shown picture changes, never the file.
void Commande_Image(int code);

// 0–2 and 11 as Commande_Image 0–2 and 3; 3 add a document; 4 replace the
// current one after the confirmation; 5–8 first, previous, next, last
// document; 9 remove the current one; 10 the mosaic; 20 insert before the
// current one. Any other code does nothing.
void Commande_Palette(int code);

// Removes the current document after the confirmation: the list written
// with the card's new thumbnail when entry 0 changed, then the files no card
// names any more (the document's own only when asked). False when nothing
// was removed: an answer other than Yes, or a write that failed (told).
bool Supprimer_Document();
