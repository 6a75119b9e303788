// The picture operations of the image window: zooms, rotations, mirrors,
// colours and the clipboard. They change only the picture held by the
// picture control; the file is written by saving.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <cmath>

#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "documents/formats_images.h"
#include "documents/liste_documents.h"
#include "documents/ouvrir_document.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "imagewindow/imageur.h"
#include "imagewindow/playmci.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "printing/image_seule.h"
#include "views/plein_ecran.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

bool Presse_Papiers_Image() {
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    return donnees != nullptr && donnees->hasImage();
}

// Runs a request on the picture with the hourglass. No request checks the
// result: a failure leaves the picture as the imaging layer left it.
template <class F>
void Avec_Sablier(QWidget* forme, F&& requete) {
    Sablier_On(forme);
    // The exception ends here so that Sablier_Off runs after a failure too; otherwise the
    // hourglass would stay on.
    try {
        requete();
    } catch (...) {
    }
    Sablier_Off(forme);
}

}  // namespace

void Imageur::Appliquer_Zoom(double niveau) { Imageaccusoft->setZoomPercent(niveau); }

void Imageur::IMAG_ROTATION_COEF_Click(int index) {
    Reinitialiser_Outils(false);
    Avec_Sablier(this, [&] {
        // Hidden while it turns; drawings are shown elsewhere and stay so.
        Imageaccusoft->hide();
        // Read before the turn, because the Actual fit set afterwards replaces the zoom;
        // Appliquer_Zoom then brings the user's level back.
        const double zoom = Imageaccusoft->zoomPercent();
        if (Document_Vectoriel || index < 0 || index > 2) return;
        // Indexed by the menu entry: 0 turns by 90 degrees, 1 by 270, 2 by 180.
        const int degres[] = {90, 270, 180};
        Imageaccusoft->modify([&](pi::Picture& p) { p.rotate(degres[index]); });
        Imageaccusoft->setFit(pi::PictureBox::Fit::Actual);
        Appliquer_Zoom(zoom);
        Imageaccusoft->show();
    });
    if (!Document_Vectoriel) Image_Modifiee = true;
}

void Imageur::IMAG_MIRROIR_HORIZONTAL_Click() {
    Reinitialiser_Outils(false);
    // A drawing is not held as pixels in Imageaccusoft, so there is nothing to mirror and the
    // document is not marked as changed.
    if (!Document_Vectoriel) {
        Avec_Sablier(this,
                     [&] { Imageaccusoft->modify([](pi::Picture& p) { p.mirrorHorizontal(); }); });
        Image_Modifiee = true;
    }
}

void Imageur::IMAG_MIRROIR_VERTICAL_Click() {
    Reinitialiser_Outils(false);
    if (!Document_Vectoriel) {
        Avec_Sablier(this,
                     [&] { Imageaccusoft->modify([](pi::Picture& p) { p.mirrorVertical(); }); });
        Image_Modifiee = true;
    }
}

void Imageur::IMAG_ZOOM_REEL_Click() {
    Reinitialiser_Outils(false);
    Avec_Sablier(this, [&] { Imageaccusoft->setFit(pi::PictureBox::Fit::Actual); });
}

void Imageur::IMAG_ZOOM_AVANT_COEF_Click(int index) {
    Reinitialiser_Outils(false);
    // Entry 0 gives 200 %, entry 1 gives 300 %.
    Avec_Sablier(this, [&] { Appliquer_Zoom(100.0 * (index + 2)); });
}

void Imageur::IMAG_ZOOM_ARRIERE_COEF_Click(int index) {
    Reinitialiser_Outils(false);
    // Entry 0 gives 50 %, entry 1 gives 33 % (33.3 rounded down), entry 2 gives 25 %.
    Avec_Sablier(this, [&] { Appliquer_Zoom(std::floor(100.0 / (index + 2))); });
}

// Ten points of the percentage, whatever the captions say.
void Imageur::IMAG_PLEIN_ECRAN_Click() {
    Mode_Plein_Ecran = QStringLiteral("PLEIN_ECRAN");
    Paniers_Premier_Plan_Permis = false;
    {
        // The inner block destroys the full-screen window before the flag below is raised again.
        PleinEcran ecran(this, Imageaccusoft, imageFXVec);
        platform::forms::showModal(&ecran);
    }
    Paniers_Premier_Plan_Permis = true;
}

void Imageur::IMAG_FICHIER_IMPRIMER_Click() {
    // The whole picture is printed, and is the region a later copy takes.
    if (!Document_Vectoriel) Region_Image = QRect();
    // Printing starts from Timer2_Timer, after this click handler has returned.
    Timer2->start();
}

void Imageur::Timer2_Timer() {
    // Stopped first, so that one click prints once even if printing lets further timer events
    // through.
    Timer2->stop();
    Paniers_Premier_Plan_Permis = false;
    if (Document_Vectoriel) {
        Imprimer_Image_Seule(imageFXVec, true, true);
    } else {
        Imprimer_Image_Seule(Imageaccusoft, true, false);
    }
    Paniers_Premier_Plan_Permis = true;
}

void Imageur::plus25_Click() { Appliquer_Zoom(Imageaccusoft->zoomPercent() + 10); }

void Imageur::moins25_Click() {
    const double niveau = Imageaccusoft->zoomPercent() - 10;
    // Kept at 1 or more: from 8 % the step would give -2, so 1 is used.
    Appliquer_Zoom(niveau < 1 ? 1 : niveau);
}

void Imageur::IMAG_COULEURS_INVERSION_Click() {
    Reinitialiser_Outils(false);
    Avec_Sablier(this, [&] { Imageaccusoft->modify([](pi::Picture& p) { p.invert(); }); });
    Image_Modifiee = true;
}

void Imageur::IMAG_COULEURS_DIMINUER_VERS_Click(int index) {
    Reinitialiser_Outils(false);
    Avec_Sablier(this, [&] {
        Imageaccusoft->modify([index](pi::Picture& p) {
            switch (index) {
                case 0:
                    p.reduceToMono();
                    break;
                case 1:
                    p.reduceToGrey();
                    break;
                case 2:
                    // Two ways down to 16 colours: a picture already at 8 bits goes through
                    // reduceTo16Colours, other depths through octree.
                    if (p.bitsPerPixel() == 8) {
                        p.reduceTo16Colours();
                    } else {
                        p.octree(4);
                    }
                    break;
                case 3:
                    p.octree(8);
                    break;
                default:
                    break;
            }
        });
    });
    Image_Modifiee = true;
}

void Imageur::IMAG_COULEURS_AUGMENTER_VERS_Click(int index) {
    Reinitialiser_Outils(false);
    const int profondeurs[] = {4, 8, 24};
    // Guards the table: an index outside 0 to 2 promotes nothing.
    if (index >= 0 && index <= 2) {
        Avec_Sablier(this, [&] {
            Imageaccusoft->modify([&](pi::Picture& p) { p.promote(profondeurs[index]); });
        });
    }
    Image_Modifiee = true;
}

// Enables each depth entry from two things: the range lo to hi obtained for the last three
// characters of the path, and d, the picture's present depth. With lo 1, hi 8, d 8 and no special
// code, the reductions 0, 1 and 2 are offered; reduction 3 is not, as the picture is already at 8
// bits, nor is any increase, as 4 and 8 are reached and 24 is above hi.
void Imageur::IMAG_COULEURS_Click() {
    int lo = 1;
    int hi = 24;
    const int c = Code_Format_Profondeur(Chemin_Affiche.right(3), lo, hi);
    // Stays 0 with no picture or when reading it fails. No depth test matches 0, so the format's
    // range alone decides.
    int d = 0;
    try {
        d = Imageaccusoft->hasPicture() ? Imageaccusoft->picture().bitsPerPixel() : 0;
    } catch (...) {
    }
    auto un_de = [d](std::initializer_list<int> valeurs) {
        for (int v : valeurs) {
            if (d == v) return true;
        }
        return false;
    };
    // This code disables all seven entries, whatever the range and depth.
    const bool inconnu = c == -2;
    IMAG_COULEURS_DIMINUER_VERS[0]->setEnabled(!inconnu && !(lo > 1));
    // Code 21 offers grey regardless of range and depth. Otherwise 8 must lie within the range and
    // the picture must not be at 1 or 4 bits. A picture at 8 bits still qualifies, unlike for
    // entry 3, since its colours can still be turned to grey.
    IMAG_COULEURS_DIMINUER_VERS[1]->setEnabled(!inconnu &&
                                               (c == 21 || !(lo > 8 || hi < 8 || un_de({1, 4}))));
    IMAG_COULEURS_DIMINUER_VERS[2]->setEnabled(!inconnu &&
                                               !(lo > 4 || hi < 4 || c == 37 || un_de({1, 4})));
    IMAG_COULEURS_DIMINUER_VERS[3]->setEnabled(!inconnu && !(lo > 8 || hi < 8 || un_de({1, 4, 8})));
    IMAG_COULEURS_AUGMENTER_VERS[0]->setEnabled(!inconnu && !(lo > 1 || un_de({4, 8, 24})));
    IMAG_COULEURS_AUGMENTER_VERS[1]->setEnabled(!inconnu && !(lo > 8 || hi < 8 || un_de({8, 24})));
    IMAG_COULEURS_AUGMENTER_VERS[2]->setEnabled(!inconnu && !(hi < 24 || d == 24));
}

void Imageur::IMAG_FONCTIONS_Click() { Reinitialiser_Outils(false); }

void Imageur::IMAG_EDITION_Click() {
    Reinitialiser_Outils(false);
    // Looked up each time the menu opens, as other programs can change the clipboard in between.
    const bool image = Presse_Papiers_Image();
    IMAG_EDITION_COLLER->setEnabled(image);
    IMAG_EDITION_EFFACER->setEnabled(image);
    pf::doEvents();
}

void Imageur::IMAG_EDITION_COPIER_Click() {
    Reinitialiser_Outils(false);
    Copier_Region();
}

// Shared by the copy command and the copy selection. An empty Region_Image means the whole
// picture; another is cut to the picture's bounds, so columns 900 to 1100 of a picture 1000 wide
// copy 900 to 999. If there is no picture to read and that throws, the clipboard keeps its
// content.
void Imageur::Copier_Region() {
    try {
        const QImage image = Imageaccusoft->picture().toImage();
        const QRect region = Region_Image.isEmpty() ? image.rect() : Region_Image & image.rect();
        QGuiApplication::clipboard()->setImage(image.copy(region));
    } catch (...) {
    }
}

void Imageur::IMAG_EDITION_COLLER_Click() {
    Reinitialiser_Outils(false);
    if (Presse_Papiers_Image()) {
        // Pasting replaces the whole picture, hence the question first; any answer but Yes leaves
        // picture and flag alone.
        if (pf::messageBox(Texte_Langue(QStringLiteral("IMAGEUR"), 2), pf::Buttons::YesNo,
                           pf::Icon::Question) == pf::Answer::Yes) {
            Image_Modifiee = true;
            try {
                Imageaccusoft->setPicture(
                    pi::Picture::fromImage(QGuiApplication::clipboard()->image()));
            } catch (...) {
            }
            Imageaccusoft->setFit(pi::PictureBox::Fit::Actual);
        }
    } else {
        pf::messageBox(Texte_Langue(QStringLiteral("IMAGE"), 19), pf::Buttons::Ok,
                       pf::Icon::Information);
    }
}

void Imageur::IMAG_EDITION_EFFACER_Click() {
    Reinitialiser_Outils(false);
    // Empties the system clipboard; the shown picture is not touched.
    QGuiApplication::clipboard()->clear();
}

void Imageur::Zoom_Clic(Qt::KeyboardModifiers touches, int outil) {
    // With the normal tool a press ends a one-shot selection; the picture
    // control reports its rectangle only when the button is released, so
    // that ending follows the report (see the control's connection).
    if (outil == 1) {
        // Alt must be the only modifier: Alt with Shift enlarges like a plain click.
        const bool reduire = touches == Qt::AltModifier;
        if (Document_Vectoriel) {
            // The two factors are reciprocal, 1.25 and 0.8, whereas a picture moves by ten points
            // of percentage.
            Zoom_Vecteur(reduire ? 1 / 1.25 : 1.25);
        } else if (reduire) {
            moins25_Click();
        } else {
            plus25_Click();
        }
    }
}

// Receives the rectangle drawn by the user. Usage_Selection 0 zooms to it, 2 copies it to the
// clipboard, and other values ignore it.
void Imageur::Imageaccusoft_SelectEvent(int left, int top, int right, int bottom) {
    if (Usage_Selection == 0) {
        const int w = right - left;
        const int h = bottom - top;
        Imageaccusoft->setKeepProportions(true);
        // The height test protects the division below; a rectangle without width or height is
        // passed on unadjusted.
        if (left != right && top != bottom && Hauteur_Affichage > 0) {
            // Widened to the display's proportions, within the display.
            const double r = double(Largeur_Affichage) / Hauteur_Affichage;
            const int droite_ecran = Imageaccusoft->viewport()->width();
            const int bas_ecran = Imageaccusoft->viewport()->height();
            // The longer side is kept and the other computed from r. On an 800 by 600 display r is
            // 1.333: a selection 200 by 60 becomes 200 by 150, and one 60 by 150 becomes 200 by
            // 150.
            if (w >= h) {
                bottom = static_cast<int>(std::nearbyint(top + w / r));
                if (bas_ecran < bottom) {
                    // When the computed side runs past the viewport, the whole viewport is taken
                    // instead.
                    left = top = 0;
                    right = droite_ecran;
                    bottom = bas_ecran;
                }
            } else {
                right = static_cast<int>(std::nearbyint(left + h * r));
                if (droite_ecran < right) {
                    left = top = 0;
                    right = droite_ecran;
                    bottom = bas_ecran;
                }
            }
        }
        Imageaccusoft->zoomTo(QRect(left, top, right - left, bottom - top));
    } else if (Usage_Selection == 2 && left != right && top != bottom) {
        // A QRect built from two points includes both corners, hence the - 1: from 10 to 110 gives
        // a width of 100. The region stays set, so later copy commands take it again.
        Region_Image = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        Copier_Region();
    }
}

void Imageur::PA_OPTION_Click(int index) {
    // Index 0 keeps the picture's proportions; any other index lets them go.
    Imageaccusoft->setKeepProportions(index == 0);
    Imageaccusoft->setSelection(pi::PictureBox::Selection::Zoom);
    Pointeur_Outil = 10;
    Imageaccusoft->viewport()->setCursor(Qt::UpArrowCursor);
}

void Imageur::Imageaccusoft_MouseDown(Qt::MouseButton bouton) {
    if (bouton == Qt::LeftButton) {
        Zoom_Clic(QGuiApplication::keyboardModifiers(), Outil_Courant);
    } else if (bouton == Qt::RightButton) {
        IMAG_FONCTIONS->popup(QCursor::pos());
    }
}

void Imageur::Imageaccusoft_DblClick() {
    // Only a document shown as an icon opens on a double-click; a displayed picture ignores it.
    if (!Document_Icone) return;
    // Stays -1 when Document_Courant lies outside the list. That does not prevent opening, since
    // only type 0 is refused below.
    int type = -1;
    if (Document_Courant >= 0 && Document_Courant < static_cast<int>(Documents_Fiche.size())) {
        type = Numero_Type_Document(Documents_Fiche[static_cast<size_t>(Document_Courant)].Label);
    }
    const QString chemin = Imageaccusoft->tag();
    if (!FichierExiste(chemin)) {
        pf::messageBox(Texte_Langue_Param(QStringLiteral("DOCUMENT"), 6, chemin), pf::Buttons::Ok,
                       pf::Icon::Information);
        return;
    }
    if (Joue_En_Interne(chemin)) {
        if (QWidget* principale = pf::mainWindow()) Sablier_Off(principale);
        pf::doEvents();
        // Set before the player is constructed, as the path is not passed to it as an argument.
        Fichier_A_Jouer = chemin;
        Paniers_Premier_Plan_Permis = false;
        {
            PlayMCI lecteur;
            pf::showModal(&lecteur);
        }
        Paniers_Premier_Plan_Permis = true;
        activateWindow();
        return;
    }
    // An excluded document is never opened; a viewer that fails says nothing.
    if (type != 0 && Type_Document(chemin) != 0) Lancer_Visionneuse(chemin, type);
}

// Left presses share Zoom_Clic with the picture control, and Document_Vectoriel decides there what
// is scaled. While a drawing is shown, the right button brings up no menu.
void Imageur::imageFXVec_MouseDown(Qt::MouseButton bouton) {
    if (bouton == Qt::LeftButton) {
        Zoom_Clic(QGuiApplication::keyboardModifiers(), Outil_Courant);
    } else if (bouton == Qt::RightButton && !Document_Vectoriel) {
        IMAG_FONCTIONS->popup(QCursor::pos());
    }
}
