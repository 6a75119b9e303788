#include "imagewindow/textes_imageur.h"

#include <QAction>
#include <QMenu>

#include "core/langue.h"
#include "imagewindow/imageur.h"

namespace {

QString Imageur_Texte(int numero) { return Texte_Langue(QStringLiteral("IMAGEUR"), numero); }

void Titre(QMenu* menu, int numero) { menu->menuAction()->setText(Imageur_Texte(numero)); }
void Titre(QAction* article, int numero) { article->setText(Imageur_Texte(numero)); }

}  // namespace

void Textes_Imageur(Imageur& f) {
    f.setWindowTitle(QStringLiteral("ORVANTEL - ") + Imageur_Texte(1));

    Titre(f.IMAG_FICHIER, 90);
    Titre(f.IMAG_FICHIER_SAUVER_MODIF, 97);
    Titre(f.IMAG_FICHIER_REENREGISTRER, 55);
    f.IMAG_FICHIER_IMPRIMER->setText(Texte_Langue(QStringLiteral("IMPRIMER"), 1));
    Titre(f.IMAG_FICHIER_QUITTER, 98);

    Titre(f.IMAG_EDITION, 11);
    Titre(f.IMAG_EDITION_COPIER, 12);
    Titre(f.IMAG_EDITION_COLLER, 13);
    f.IMAG_EDITION_EFFACER->setText(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 22));

    Titre(f.IMAG_FONCTIONS, 14);
    Titre(f.IMAG_ROTATION, 15);
    for (int i = 0; i <= 2; ++i) Titre(f.IMAG_ROTATION_COEF[i], 16 + i);
    Titre(f.IMAG_MIRROIR, 20);
    Titre(f.IMAG_MIRROIR_HORIZONTAL, 21);
    Titre(f.IMAG_MIRROIR_VERTICAL, 22);
    Titre(f.IMAG_ZOOM, 23);
    Titre(f.IMAG_ZOOM_REEL, 24);
    Titre(f.IMAG_ZOOM_AVANT, 25);
    Titre(f.IMAG_ZOOM_ARRIERE, 26);
    Titre(f.IMAG_ZOOM_PARTIE, 27);
    Titre(f.IMAG_PLEIN_ECRAN, 28);
    Titre(f.IMAG_COULEURS, 29);
    Titre(f.IMAG_COULEURS_INVERSION, 30);
    Titre(f.IMAG_COULEURS_DIMINUER, 31);
    for (int i = 0; i <= 3; ++i) Titre(f.IMAG_COULEURS_DIMINUER_VERS[i], 32 + i);
    Titre(f.IMAG_COULEURS_AUGMENTER, 36);
    // Item 0 keeps its design caption.
    Titre(f.IMAG_COULEURS_AUGMENTER_VERS[1], 37);
    Titre(f.IMAG_COULEURS_AUGMENTER_VERS[2], 38);
    Titre(f.IMAG_RESOLUTION, 39);
    Titre(f.IMAG_REGLAGES, 44);
    Titre(f.IMAG_INFORMATIONS, 45);
    Titre(f.IMAG_MESURE, 56);
    for (int i = 0; i <= 2; ++i) Titre(f.IMAG_MESURE_OPTION[i], 57 + i);

    Titre(f.MENU_PAGES, 53);
    Titre(f.MENU_DOCS, 60);
    // The Photo CD menu keeps its design caption until a Photo CD picture
    // names its disc.
    for (int i = 0; i <= 5; ++i) Titre(f.IMAG_CDPHOTO_CHOIX[i], 47 + i);
    Titre(f.IMAG_DISQUE_AMOVIBLE, 95);
    Titre(f.IMAG_ORIGI_DISK_AMO, 96);
}
