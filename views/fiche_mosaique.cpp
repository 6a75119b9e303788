/*
 * Shows a page of card thumbnails, with selection, dragging, a context menu and opening by double
 * click. Each cell is a frame, a picture and a caption held in three control arrays under one
 * index, and the frame's colour is itself the selection state. Form_Load opens the selection, then
 * sizes, places and fills the cells; afterwards eventFilter turns mouse events into calls to the
 * handler of the cell concerned. Handlers that move the position of Rs_Mosaique put it back on the
 * page's first card.
 */
#include "views/fiche_mosaique.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include "baskets/glisser.h"
#include "core/barres.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/poste.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "views/ensemble.h"
#include "views/erreur_vue.h"
#include "views/fichemos.h"
#include "views/paniers_vue.h"
#include "views/selection.h"

namespace forms = platform::forms;
namespace pi = platform::imaging;

namespace {

// A colour of the settings (0x00BBGGRR) as a colour of the screen.
QColor couleur_reglage(int valeur) {
    // Red is in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(valeur & 0xff, (valeur >> 8) & 0xff, (valeur >> 16) & 0xff);
}

// The reference a cell's tag carries before "|", 0 for an empty tag.
int reference(const pi::PictureBox* image) {
    return image->tag().section(QLatin1Char('|'), 0, 0).toInt();
}

}  // namespace

// Reads the property, not the style sheet, so a frame coloured by other means than
// Fixer_Couleur_Cadre would give a wrong selection state.
QColor Couleur_Cadre(const QLabel* cadre) { return cadre->property("couleur").value<QColor>(); }

void Fixer_Couleur_Cadre(QLabel* cadre, const QColor& couleur) {
    cadre->setProperty("couleur", couleur);
    cadre->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: %2px solid gray; }")
                             .arg(couleur.name())
                             .arg(FicheMosaique::Bordure_Cadre));
}

// Null when view 4 is absent or of another class, so callers have to check.
FicheMosaique* Forme_Mosaique() { return dynamic_cast<FicheMosaique*>(Forme_Vue(4)); }

FicheMosaique::FicheMosaique() : Forme_Vue_Base(4, true) {
    setObjectName(QStringLiteral("FicheMosaique"));
    FicheMosaiqueFond = new QWidget(this);
    FicheMosaiqueFond->setObjectName(QStringLiteral("FicheMosaiqueFond"));
    FicheMosaiqueFond->setAutoFillBackground(true);
    FicheMosaiqueFond->setVisible(false);
    filtrer(FicheMosaiqueFond);
    filtrer(this);
    // Cell 0 is a plain child that lasts as long as the window; Retirer_Cellules leaves it in
    // place.
    Creer_Cellule(0);
    Timer1.setInterval(200);
    // Each start gives one tick after 200 ms; nothing starts the timer here.
    Timer1.setSingleShot(true);
    QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// `ferme_` tells that closeEvent has already done the first step. The steps are guarded
// separately, so a failure in one doesn't skip the other and a reported exception doesn't leave
// the destructor.
FicheMosaique::~FicheMosaique() {
    if (!ferme_) {
        garde([this] { Form_QueryUnload(); });
    }
    garde([this] { Form_Unload(); });
}

// Qt's event loop is no place for exceptions to pass through, so handlers run their work in here.
// A failure is shown and the rest of that step is skipped.
template <class F>
void FicheMosaique::garde(F&& etape) {
    try {
        etape();
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

void FicheMosaique::filtrer(QWidget* controle) { controle->installEventFilter(this); }

// An index already present is left alone, so this can be called again for a page of the same size.
// The frame is created first because Qt stacks later siblings above it. New controls stay hidden
// until something shows them.
void FicheMosaique::Creer_Cellule(int index) {
    if (Imagette_accu.contains(index)) {
        return;
    }
    auto* cadre = index == 0 ? new QLabel(FicheMosaiqueFond)
                             : forms::createDynamic<QLabel>(this, FicheMosaiqueFond);
    cadre->setObjectName(QStringLiteral("Imagette_cadre"));
    Fixer_Couleur_Cadre(cadre, Gris_Clair);
    cadre->setVisible(false);
    Imagette_cadre.add(index, cadre);

    auto* image = index == 0 ? new pi::PictureBox(FicheMosaiqueFond)
                             : forms::createDynamic<pi::PictureBox>(this, FicheMosaiqueFond);
    image->setObjectName(QStringLiteral("Imagette_accu"));
    image->setFrameShape(QFrame::NoFrame);
    image->setScrollBarsEnabled(false);
    image->setVisible(false);
    Imagette_accu.add(index, image);
    // Mouse events of a scrolling widget arrive at its viewport, so the filter goes there, and
    // eventFilter compares against the viewport as well.
    filtrer(image->viewport());

    auto* nom = index == 0 ? new QLabel(FicheMosaiqueFond)
                           : forms::createDynamic<QLabel>(this, FicheMosaiqueFond);
    nom->setObjectName(QStringLiteral("nomimage"));
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(7.2);
    police.setBold(true);
    nom->setFont(police);
    nom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nom->setWordWrap(true);
    nom->setAutoFillBackground(true);
    QPalette fond = nom->palette();
    fond.setColor(QPalette::Window, Gris_Clair);
    nom->setPalette(fond);
    nom->setVisible(false);
    nomimage.add(index, nom);
    filtrer(nom);
}

// The three arrays lose the same indexes together, which keeps every remaining picture matched
// with its frame and caption.
void FicheMosaique::Retirer_Cellules() {
    for (int i : Imagette_accu.indexes()) {
        if (i != 0) {
            Imagette_accu.remove(i);
            Imagette_cadre.remove(i);
            nomimage.remove(i);
        }
    }
}

void FicheMosaique::Textes_FicheMosaique() {
    setWindowTitle(Texte_Langue(QStringLiteral("TOOLBAR"), 6));
}

void FicheMosaique::Form_Load() {
    Sablier_On(this);
    try {
        // The view doesn't open on a basket: sets 3 to 5 fall back to 0, all cards. This must
        // precede Ouvrir_Selection.
        if (Mode_Selection >= 3 && Mode_Selection <= 5) {
            Mode_Selection = 0;
        }
        Fenetre_Principale* principale = Principale();
        if (principale) {
            principale->Menu(Menu_Principal::MF_fenetre)->menuAction()->setVisible(true);
        }
        Textes_FicheMosaique();
        Etat_Document = 0;
        Agrandir_Fenetre(this);
        // Gives the background its size before the mosaic is dimensioned and placed on it.
        Form_Resize();
        QPalette fond = FicheMosaiqueFond->palette();
        fond.setColor(QPalette::Window, couleur_reglage(Couleur_Imagette));
        FicheMosaiqueFond->setPalette(fond);
        Ouvrir_Selection();
        Dimensionner_Mosaique();
        Positionner_Mosaique();
        Remplir_Mosaique();
        Titre_Fenetre();
        Maj_Menus();
        Ouvrir_Paniers_Vue(Timer1);
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
    // Outside the try block, so the hourglass also goes after a failure.
    Sablier_Off(this);
}

// Only the background follows the window; the cells are not placed again.
void FicheMosaique::Form_Resize() { FicheMosaiqueFond->setGeometry(0, 0, width(), height()); }

void FicheMosaique::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Form_Resize();
}

void FicheMosaique::Deselectionner_Tout() {
    // With 10 cards and 49 cells a page, only cells 0 to 9 are looked at. On a last, partly filled
    // page the bound is still 49, and the test for missing or hidden frames does the rest.
    const int remplies = std::min(Nb_Selection, Nb_Imagettes_Page);
    for (int i = 0; i < remplies; ++i) {
        QLabel* cadre = Imagette_cadre[i];
        if (cadre && !cadre->isHidden() && Couleur_Cadre(cadre) == Rouge) {
            Fixer_Couleur_Cadre(cadre, Gris_Clair);
        }
    }
}

// isHidden asks about the frame's own state, so a selection still counts while the window itself
// is not on screen.
bool FicheMosaique::Selectionnee(int index) const {
    const QLabel* cadre = Imagette_cadre[index];
    return cadre && !cadre->isHidden() && Couleur_Cadre(cadre) == Rouge;
}

// Delete only clears the selection; no card is removed.
void FicheMosaique::Form_KeyUp(int touche) {
    if (touche == Qt::Key_Delete) {
        garde([this] { Deselectionner_Tout(); });
    }
}

void FicheMosaique::keyReleaseEvent(QKeyEvent* evenement) {
    Form_KeyUp(evenement->key());
    QWidget::keyReleaseEvent(evenement);
}

void FicheMosaique::Imagette_accu_MouseDown(int index, Qt::MouseButton bouton,
                                            Qt::KeyboardModifiers etat) {
    garde([&] {
        Compte_Glisser = 0;
        pi::PictureBox* image = Imagette_accu[index];
        if (!image) {
            return;
        }
        if (bouton == Qt::RightButton) {
            if (image->tag().isEmpty()) {
                return;
            }
            Etat_Document = 3;
            Index_Image_Cible = index;
            // Cards count from 1 and records from 0: with the page starting at card 50, cell 3 is
            // card 53 at position 52. The menu's commands find the clicked card through this
            // position and Index_Image_Cible, and exec returns only once the menu is closed, so
            // the state is reset after it.
            Rs_Mosaique.setAbsolutePosition(Fiche_Courante + index - 1);
            Maj_Menus();
            if (Fenetre_Principale* principale = Principale()) {
                principale->Menu(Menu_Principal::ME_DOCUMENT)->exec(QCursor::pos());
            }
            Rs_Mosaique.setAbsolutePosition(Fiche_Courante - 1);
            Index_Image_Cible = 0;
            Etat_Document = 0;
            Maj_Menus();
        } else if (bouton == Qt::LeftButton && etat == Qt::NoModifier) {
            QLabel* cadre = Imagette_cadre[index];
            Fixer_Couleur_Cadre(cadre, Couleur_Cadre(cadre) == Rouge ? Gris_Clair : Rouge);
        } else if (bouton == Qt::LeftButton && etat == Qt::ControlModifier) {
            Refs_Glisser.clear();
            const int remplies = std::min(Nb_Selection, Nb_Imagettes_Page);
            for (int i = 0; i < remplies; ++i) {
                // An empty tag would give reference 0, so such cells are left out of the drag.
                if (Selectionnee(i) && !Imagette_accu[i]->tag().isEmpty()) {
                    Refs_Glisser.push_back(reference(Imagette_accu[i]));
                }
            }
            // The clicked card is dragged only when nothing is selected. With a selection
            // elsewhere, the selected cards go and the clicked one stays behind.
            if (Refs_Glisser.empty()) {
                Rs_Mosaique.setAbsolutePosition(Fiche_Courante + index - 1);
                Refs_Glisser.push_back(
                    Rs_Mosaique.field(QStringLiteral("stock$Refunique")).toInt());
                Rs_Mosaique.setAbsolutePosition(Fiche_Courante - 1);
            }
            Compte_Glisser = static_cast<int>(Refs_Glisser.size());
            image->setHandPanning(false);
            Commencer_Glisser(image, QStringLiteral("Imagette_accu"), Compte_Glisser >= 2);
        }
    });
}

void FicheMosaique::Imagette_accu_DblClick(int index) {
    garde([&] {
        // Clicks past the last card are ignored: with the page at card 50 and 60 cards, cell 10
        // opens card 60 and cell 11 does nothing.
        if (Fiche_Courante + index <= Nb_Selection) {
            Fiche_Cible = Fiche_Courante + index;
            // The thumbnail view goes with this call: nothing of it is used after.
            Nouveau_modele(3);
        }
    });
}

// The caption starts a drag like the picture above it, but a plain click here clears the selection
// instead of toggling the cell.
void FicheMosaique::nomimage_MouseDown(int index, Qt::MouseButton bouton,
                                       Qt::KeyboardModifiers etat) {
    if (bouton == Qt::LeftButton && etat == Qt::ControlModifier) {
        Imagette_accu_MouseDown(index, bouton, etat);
    } else {
        garde([this] { Deselectionner_Tout(); });
    }
}

void FicheMosaique::FicheMosaiqueFond_MouseDown(Qt::MouseButton bouton,
                                                Qt::KeyboardModifiers etat) {
    garde([&] {
        if (bouton == Qt::LeftButton && etat == Qt::ControlModifier) {
            // A drag from the background carries no card, which the count of 0 says.
            Compte_Glisser = 0;
            Commencer_Glisser(FicheMosaiqueFond, QStringLiteral("FicheMosaiqueFond"), false);
        } else {
            Deselectionner_Tout();
        }
    });
}

void FicheMosaique::Timer1_Timer() { Montrer_Paniers_Vue(Timer1); }

void FicheMosaique::Form_QueryUnload() {
    // Set before the baskets are closed, so a failure there is not repeated by the destructor.
    ferme_ = true;
    Fermer_Paniers_Vue();
}

// Runs from the destructor. Cell 0 survives Retirer_Cellules, so its picture is released by the
// clearing loop.
void FicheMosaique::Form_Unload() {
    for (int i : Imagette_accu.indexes()) {
        Imagette_accu[i]->clear();
    }
    Retirer_Cellules();
    Rs_Mosaique.close();
}

// Closing only runs the first step; cells and records are kept until the window is destroyed.
void FicheMosaique::closeEvent(QCloseEvent* evenement) {
    if (!ferme_) {
        garde([this] { Form_QueryUnload(); });
    }
    evenement->accept();
}

bool FicheMosaique::eventFilter(QObject* objet, QEvent* evenement) {
    const auto type = evenement->type();
    if (type == QEvent::KeyRelease) {
        // The window filters itself too, so a key released on it reaches Form_KeyUp here and again
        // through keyReleaseEvent. Whatever that method does must bear being done twice.
        Form_KeyUp(static_cast<QKeyEvent*>(evenement)->key());
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* souris = static_cast<QMouseEvent*>(evenement);
    // Other modifiers, such as the keypad's, are masked out because the handlers compare for
    // equality with none or Ctrl.
    const Qt::KeyboardModifiers etat =
        souris->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    for (int i : Imagette_accu.indexes()) {
        if (objet == Imagette_accu[i]->viewport()) {
            if (type == QEvent::MouseButtonDblClick) {
                // This may destroy the view, so the filter has to return without touching a member
                // again.
                Imagette_accu_DblClick(i);
            } else {
                Imagette_accu_MouseDown(i, souris->button(), etat);
            }
            return true;
        }
        // A double click on a caption is not taken here and goes on to Qt's normal handling.
        if (objet == nomimage[i] && type == QEvent::MouseButtonPress) {
            nomimage_MouseDown(i, souris->button(), etat);
            return true;
        }
    }
    if (objet == FicheMosaiqueFond && type == QEvent::MouseButtonPress) {
        FicheMosaiqueFond_MouseDown(souris->button(), etat);
        return true;
    }
    return false;
}
