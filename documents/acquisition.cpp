#include "documents/acquisition.h"

#include "core/vue.h"

int Operation_Document = 0;
bool Acquisition_Auto = false;
bool Meme_Fiche = false;
bool Copie_Fiche_Courante = false;
QStringList Fichiers_Selection;
int Nb_Fichiers_Selection = 0;

Selection_Fichiers::Selection_Fichiers(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Selection_Fichiers"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    // The file lists come with the acquisition; until then closing the box
    // is a cancelled choice.
    Fichiers_Selection.clear();
    Nb_Fichiers_Selection = -1;
}

RechercheImages::RechercheImages(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RechercheImages"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    // The search of the disk comes with the acquisition; Escape or the frame
    // closes the box.
}

void Acquerir_Selection() {
    // The acquisition dialog comes with the acquisition; the view is read
    // again as after every acquisition.
    Rafraichir_Vue();
}

void Acquerir_Image(int mode) { Q_UNUSED(mode); }
