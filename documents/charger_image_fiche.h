#pragma once

// Putting documents on the screen: a file into a viewer control, the current
// document of the current card into a card form's picture frame, and long
// paths shortened for labels.

#include <QString>

class QLabel;
class QWidget;

namespace platform::imaging {
class PictureBox;
class VectorBox;
}  // namespace platform::imaging

// What a card frame shows, returned by Charger_Image_Fiche and kept as
// decimal text in the frame label's "Tag" property.
enum Genre_Image_Fiche {
    Image_Rien = 0,       // nothing shown, or the lock picture of a protected card
    Image_Affichee = 1,   // a picture or a vector drawing
    Image_Absente = 2,    // no document, or its picture cannot be read
    Image_Icone_Type = 4  // the icon of a document that is not a picture
};

// Loads a file into a picture control: -1 when the picture was loaded (the
// control's errorCount() tells whether it could be read), 0 to 8 when the
// icon of that document type was put in instead, -2 on any other error.
int Charger_Document(const QString& chemin, platform::imaging::PictureBox& controle);
// Loads a drawing into a vector control: -1 (its error() tells whether it
// could be read), -2 on any other error.
int Charger_Document(const QString& chemin, platform::imaging::VectorBox& controle);

// Shows document Document_Courant of Documents_Fiche in a card frame made of
// a picture control, a vector control and a message label at the same place;
// proportion is the view's setting (not 0: proportions kept). Returns what is
// shown. The control that shows the document holds its tag (Chemin_Avec_Type).
int Charger_Image_Fiche(QWidget* forme, platform::imaging::PictureBox& image,
                        platform::imaging::VectorBox& vecteur, QLabel& texte, int proportion);

// The path, lower-cased, shortened to its first two levels, "..." and its
// last folder and name when it is wider than `largeur` twips in the form's
// font and has at least four separators.
QString Raccourcir_Chemin(QWidget* forme, int largeur, const QString& chemin);
// Writes the path into the label, shortened to the label's width; with the
// prefix, "File:" (in the user's language) goes before it.
void Afficher_Chemin_Label(QWidget* forme, QLabel& label, const QString& chemin, bool prefixe);
// The shortening itself, without measuring.
QString Chemin_Raccourci(const QString& chemin);
