// The thumbnail strip of the mixed card on the model-based card form: its
// cells and the presses on them.

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include "baskets/glisser.h"
#include "cards/bande_imagettes.h"
#include "cards/cadre.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

// Border of a cell's frame, in pixels.
constexpr int Bordure_Cadre = 1;

}  // namespace

// Builds the cells of the thumbnail strip on demand, lays them out, and turns a press on one into
// a menu, a drag or a card change. Placer_Bande takes the geometry from Calculer_Bande and creates
// missing cells as it goes, a frame and a picture under the same index in AccuCadre and AccuImg.
// The form's event filter hands presses to Appui_Souris, which finds the pressed picture and
// passes its index to AccuImg_MouseDown. While the menu is open, that index is shared through
// Volet_Actif and Index_Image_Cible.
void FichePredefinie::Creer_Cellule_Bande(int i) {
    if (AccuImg.contains(i)) return;
    auto* cadre =
        i == 0 ? new QLabel(ImagetteCadre) : pf::createDynamic<QLabel>(this, ImagetteCadre);
    cadre->setObjectName(QStringLiteral("AccuCadre"));
    cadre->setFrameStyle(QFrame::Box | QFrame::Plain);
    cadre->setLineWidth(Bordure_Cadre);
    cadre->setVisible(false);
    AccuCadre.add(i, cadre);
    auto* image = i == 0 ? new pi::PictureBox(ImagetteCadre)
                         : pf::createDynamic<pi::PictureBox>(this, ImagetteCadre);
    image->setObjectName(QStringLiteral("AccuImg"));
    image->setFrameShape(QFrame::NoFrame);
    image->setScrollBarsEnabled(false);
    image->setVisible(false);
    // Mouse events of a scroll area arrive at its viewport, so the filter sits there and
    // Appui_Souris compares against the same object.
    image->viewport()->installEventFilter(this);
    AccuImg.add(i, image);
}

void FichePredefinie::Placer_Bande() {
    const QRect bande = Cadre(ImagetteCadre);
    const std::vector<Cellule_Bande> cellules =
        Calculer_Bande(Nb_Lignes, bande.width(), bande.height(), Bordure_Cadre, pf::kTwipsPerPixel,
                       pf::kTwipsPerPixel);
    for (int i = 0; i < static_cast<int>(cellules.size()); ++i) {
        Creer_Cellule_Bande(i);
        const Cellule_Bande& c = cellules[static_cast<size_t>(i)];
        Placer(AccuImg[i], c.image.left(), c.image.top(), std::max(0, c.image.width()),
               std::max(0, c.image.height()));
        Placer(AccuCadre[i], c.cadre.left(), c.cadre.top(), std::max(0, c.cadre.width()),
               std::max(0, c.cadre.height()));
        AccuImg[i]->setScrollBarsEnabled(false);
        AccuCadre[i]->setVisible(true);
        AccuImg[i]->setVisible(true);
        // The frame is a sibling of the picture and overlaps it, so the picture goes on top.
        AccuImg[i]->raise();
    }
}

bool FichePredefinie::Appui_Souris(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::MouseButtonPress) return false;
    if (objet == static_cast<QObject*>(PicbufFXVec)) {
        PicbufFXVec_MouseDown();
        // False lets the drawing still handle the press itself; a press on a thumbnail ends here
        // instead.
        return false;
    }
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    // Other modifier bits, such as the keypad one, are masked out because AccuImg_MouseDown tests
    // for exactly Ctrl.
    const Qt::KeyboardModifiers etat =
        souris->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (int i : AccuImg.indexes()) {
        if (objet == AccuImg[i]->viewport()) {
            AccuImg_MouseDown(i, souris->button(), etat);
            return true;
        }
    }
    return false;
}

void FichePredefinie::AccuImg_MouseDown(int index, Qt::MouseButton bouton,
                                        Qt::KeyboardModifiers etat) {
    Form_MouseDown();
    pi::PictureBox* image = AccuImg[index];
    if (image == nullptr) return;
    if (bouton == Qt::RightButton) {
        // A placeholder names no file: no menu.
        if (image->tag().section(QLatin1Char('|'), 1).isEmpty()) return;
        Fenetre_Principale* principale = Principale();
        // The shared state must name this thumbnail before Maj_Menus runs, and stay so while exec
        // blocks. Afterwards the targets go back to -1, the document state is read again from the
        // label's Tag, and the menus are brought up to date once more.
        Etat_Document = 3;
        Volet_Actif = index;
        Index_Image_Cible = index;
        Sans_Erreur([] { Maj_Menus(); });
        if (principale != nullptr && principale->Menu(Menu_Principal::ME_DOCUMENT) != nullptr) {
            principale->Menu(Menu_Principal::ME_DOCUMENT)->exec(QCursor::pos());
        }
        Volet_Actif = -1;
        Index_Image_Cible = -1;
        Etat_Document = text->property("Tag").toString().toInt();
        Sans_Erreur([] { Maj_Menus(); });
        return;
    }
    if (En_Chargement) return;
    // Ctrl+Shift or the middle button does not match and goes on to Aller_Imagette.
    if (bouton == Qt::LeftButton && etat == Qt::ControlModifier) {
        image->setHandPanning(false);
        Refs_Glisser.clear();
        Compte_Glisser = 0;
        Commencer_Glisser(image, QStringLiteral("AccuImg"), false);
        return;
    }
    Aller_Imagette(index);
}
