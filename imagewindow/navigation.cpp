// Pages, Photo CD resolutions, the source file on a removable medium and
// moving between the card's documents.

#include <QAction>
#include <QTimer>

#include "core/langue.h"
#include "core/sablier.h"
#include "documents/formats_images.h"
#include "documents/liste_documents.h"
#include "imagewindow/imageur.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

// Pages count from 0 here and from 1 in loadFile: n = 0 loads page 1. A number outside the
// document is ignored and the current page stays. The old entry is unchecked before Page_Courante
// changes, as that field is the only record of which entry was checked.
void Imageur::Aller_Page(int n) {
    if (n < 0 || n >= Imageaccusoft->pageCount()) return;
    if (QAction* avant = MENU_PAGES_NUM[Page_Courante]) avant->setChecked(false);
    if (QAction* article = MENU_PAGES_NUM[n]) article->setChecked(true);
    Page_Courante = n;
    Sablier_On(this);
    pf::doEvents();
    Imageaccusoft->loadFile(Chemin_Affiche, n + 1);
    Imageaccusoft->setFit(pi::PictureBox::Fit::Box);
    Sablier_Off(this);
}

void Imageur::MENU_PAGES_NUM_Click(int index) {
    Reinitialiser_Outils(false);
    Aller_Page(index);
}

void Imageur::IMAG_CDPHOTO_Click() {
    Reinitialiser_Outils(false);
    for (int i : IMAG_CDPHOTO_CHOIX.indexes()) {
        // QAction ignores setChecked until it is checkable, so this comes first.
        IMAG_CDPHOTO_CHOIX[i]->setCheckable(true);
        IMAG_CDPHOTO_CHOIX[i]->setChecked(i == Choix_PhotoCD);
    }
}

// Index 5 stands for the displayed file, Chemin_Affiche; the others are pages of Chemin_Source.
// Either failure below sets index to 5, so the last block puts the displayed file back and
// Choix_PhotoCD returns to 5.
void Imageur::IMAG_CDPHOTO_CHOIX_Click(int index) {
    Reinitialiser_Outils(false);
    Sablier_On(this);
    if (index != 5) {
        // Leaving the displayed file: the source is opened once here, and its error count tells
        // whether it can be read. Going from one resolution to another skips this.
        if (Choix_PhotoCD == 5) {
            Imageaccusoft->hide();
            Imageaccusoft->clear();
            Imageaccusoft->setTag(Chemin_Source);
            Imageaccusoft->loadFile(Chemin_Source);
        }
        if (Imageaccusoft->errorCount() != 0) {
            pf::messageBox(Texte_Langue_Param(QStringLiteral("IMAGEUR"), 9, Libelle_Courant),
                           pf::Buttons::Ok, pf::Icon::Exclamation);
            index = 5;
        } else if (Imageaccusoft->loadFile(Chemin_Source, Page_PhotoCD(index))) {
            Choix_PhotoCD = index;
            Imageaccusoft->setFit(pi::PictureBox::Fit::Actual);
            Imageaccusoft->show();
        } else {
            pf::messageBox(Texte_Langue(QStringLiteral("IMAGEUR"), 100), pf::Buttons::Ok);
            index = 5;
        }
    }
    if (index == 5) {
        Imageaccusoft->setTag(Chemin_Affiche);
        Imageaccusoft->clear();
        Imageaccusoft->loadFile(Chemin_Affiche);
        Imageaccusoft->show();
        Choix_PhotoCD = 5;
        Imageaccusoft->setFit(pi::PictureBox::Fit::Actual);
    }
    Sablier_Off(this);
}

// The control is hidden during the exchange and shown again on both paths. If the source cannot be
// read, the tag and picture go back to Chemin_Affiche; if it can, the display brightness and
// contrast are reset to 0 and 1.
void Imageur::Charger_Source_Amovible() {
    Reinitialiser_Outils(false);
    Sablier_On(this);
    Imageaccusoft->hide();
    Imageaccusoft->clear();
    Imageaccusoft->setTag(Chemin_Source);
    if (!Imageaccusoft->loadFile(Chemin_Source)) {
        pf::messageBox(Texte_Langue_Param(QStringLiteral("IMAGEUR"), 10, Libelle_Courant),
                       pf::Buttons::Ok, pf::Icon::Exclamation);
        Imageaccusoft->setTag(Chemin_Affiche);
        Imageaccusoft->clear();
        Imageaccusoft->loadFile(Chemin_Affiche);
    } else {
        Imageaccusoft->setDisplayBrightness(0);
        Imageaccusoft->setDisplayContrast(1);
    }
    Imageaccusoft->show();
    Imageaccusoft->setFit(pi::PictureBox::Fit::Actual);
    Sablier_Off(this);
}

void Imageur::IMAG_ORIGI_DISK_AMO_Click() { Charger_Source_Amovible(); }

void Imageur::MENU_DOCS_NUM_Click(int index) {
    Reinitialiser_Outils(false);
    if (index == Document_Courant) return;
    // Comes before any change, so a refusal leaves the current document and its checked entry as
    // they were.
    if (!Sauver_Modifications(true)) return;
    if (QAction* avant = MENU_DOCS_NUM[Document_Courant]) avant->setChecked(false);
    Document_Courant = index;
    if (QAction* article = MENU_DOCS_NUM[index]) article->setChecked(true);
    Timer1->start();
}

// Codes 0 to 3 mean first, previous, next and last; another code leaves -1. The range test then
// does nothing at either end: with 5 documents, next from 4 gives 5 and is ignored. With none,
// first gives 0 and last gives -1, both refused.
void Imageur::Naviguer_Documents(int code) {
    int cible = -1;
    switch (code) {
        case 0:
            cible = 0;
            break;
        case 1:
            cible = Document_Courant - 1;
            break;
        case 2:
            cible = Document_Courant + 1;
            break;
        case 3:
            cible = Nb_Documents - 1;
            break;
        default:
            break;
    }
    if (cible < 0 || cible >= Nb_Documents) return;
    MENU_DOCS_NUM_Click(cible);
}
