/*
 * Lays out one cell per document in two columns on the panel Picture1, which the scroll bar slides
 * up and down behind the window. Positions are computed in twips, and the four control arrays
 * share the document's index, so a cell's number is also its place in Documents_Fiche. An event
 * filter on the cells' viewports turns a mouse event into that index and passes it to the click
 * handlers. Closing, by whatever path, goes through Form_QueryUnload, which takes the comments out
 * of the text boxes before the cells are destroyed.
 */
#include "imagewindow/mosatxt.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/ecriture_documents.h"
#include "documents/icones_documents.h"
#include "documents/liste_documents.h"
#include "documents/ouvrir_document.h"
#include "documents/types_documents.h"
#include "platform/forms/controls.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "rights/droits_poste.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

const QColor Rouge(255, 0, 0);
const QColor Gris(192, 192, 192);
constexpr int Largeur_Barre = 240;

int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

void Fond(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, couleur);
    // A child widget does not paint its palette's Window colour unless it fills its own
    // background.
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Cell sizes from the client area, in twips.
struct Grille {
    int cw, ch, mx, my, fw, fh;
};

// Two rows fill the client height, and the 210 twips taken from fh leave room for the number above
// the frame. For 12000 by 9000: cw 6000, ch 4500, mx 200, my 300, fw 5600, fh 3900 - 210 = 3690. A
// row then adds up to 300 + 210 + 3690 + 300 = 4500, exactly ch.
Grille Calculer_Grille(int largeur_contenu, int hauteur_client) {
    Grille g{};
    g.cw = Arrondi(largeur_contenu / 2.0);
    g.ch = Arrondi(hauteur_client / 2.0);
    g.mx = Arrondi(g.cw / 30.0);
    g.my = Arrondi(g.ch / 15.0);
    g.fw = Arrondi(28.0 / 30.0 * g.cw);
    g.fh = Arrondi(13.0 / 15.0 * g.ch) - 210;
    return g;
}

}  // namespace

// The cells are built here through Form_Load, not when the window is shown, so Documents_Fiche,
// Nb_Documents and Document_Courant must be set before construction.
mosatxt::mosatxt(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mosatxt"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont police(QStringLiteral("Sans Serif"));
    police.setPointSizeF(7.8);
    police.setBold(true);
    setFont(police);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    Form_Load();
}

mosatxt::~mosatxt() {
    // Covers a window destroyed without having been closed, whose comments would otherwise be
    // lost.
    if (!ferme_) Form_QueryUnload();
}

// Cell 0 is made with plain new and the others with createDynamic. That mark is what
// Form_QueryUnload looks for when it deletes cells, so cell 0 stays until Picture1 itself is
// destroyed.
void mosatxt::Creer_Cellule(int i) {
    QLabel* cadre = nullptr;
    pi::PictureBox* image = nullptr;
    QPlainTextEdit* texte = nullptr;
    QLabel* nombre = nullptr;
    if (i == 0) {
        cadre = new QLabel(Picture1);
        image = new pi::PictureBox(Picture1);
        texte = new QPlainTextEdit(Picture1);
        nombre = new QLabel(Picture1);
    } else {
        cadre = pf::createDynamic<QLabel>(this, Picture1);
        image = pf::createDynamic<pi::PictureBox>(this, Picture1);
        texte = pf::createDynamic<QPlainTextEdit>(this, Picture1);
        nombre = pf::createDynamic<QLabel>(this, Picture1);
    }
    cadre->setObjectName(QStringLiteral("cadrelink"));
    image->setObjectName(QStringLiteral("Gear1"));
    texte->setObjectName(QStringLiteral("textlink"));
    nombre->setObjectName(QStringLiteral("numero"));
    image->setScrollBarsEnabled(false);
    image->setFrameShape(QFrame::NoFrame);
    QFont police(QStringLiteral("Sans Serif"));
    police.setPointSizeF(7.8);
    texte->setFont(police);
    texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texte->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette blanc = texte->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    texte->setPalette(blanc);
    nombre->setAttribute(Qt::WA_TranslucentBackground);
    // Both controls are scroll areas, which receive their mouse events on the viewport. The filter
    // therefore sits there, and Index_De compares viewports, not the controls.
    for (QObject* o :
         {static_cast<QObject*>(image->viewport()), static_cast<QObject*>(texte->viewport())}) {
        o->installEventFilter(this);
    }
    cadrelink.add(i, cadre);
    Gear1.add(i, image);
    textlink.add(i, texte);
    numero.add(i, nombre);
}

void mosatxt::Remplir_Cellule(int i) {
    pi::PictureBox* image = Gear1[i];
    const Document_Fiche& document = Documents_Fiche[static_cast<size_t>(i)];
    // The target path wins over the source path. With neither, the cell stays grey, without a
    // picture, and its tag is not set here.
    const QString chemin = !document.Cible.isEmpty() ? document.Cible : document.Source;
    image->setBackgroundColor(Gris);
    if (chemin.isEmpty()) return;
    const int type = Type_Document(chemin);
    if (type == -1 && Est_Vectoriel(Partie_Chemin(chemin, 3))) {
        image->setTag(chemin);
        // The drawing is rendered at the size of the control, so Form_Load has to place the
        // control before it calls this method.
        platform::texteffects::VectorView dessin;
        if (dessin.setFileName(chemin) == 0 && dessin.hasDrawing()) {
            Sans_Erreur(
                [&] { image->setPicture(pi::Picture::fromImage(dessin.toImage(image->size()))); });
        }
    } else if (type == -1) {
        image->setTag(chemin);
        // Read at a third of its size: the cells are small.
        Sans_Erreur([&] {
            const pi::Info info = pi::readFileInfo(chemin);
            // A 3000 by 2000 picture is read at 1000 by 667. One pixel divided by three rounds to
            // 0, hence the minimum of 1.
            const QSize reduite(std::max(1, Arrondi(info.width / 3.0)),
                                std::max(1, Arrondi(info.height / 3.0)));
            image->setPicture(pi::Picture::fitted(pi::readFileBytes(chemin), reduite));
        });
    } else {
        // Type -1 was dealt with above, so type can index Types_Documents here. The tag carries
        // the type along with the path, and it is what a double-click hands to Ouvrir_Document.
        image->setTag(Chemin_Avec_Type(chemin, type));
        image->setPicture(Icone_Document(Types_Documents[static_cast<size_t>(type)].Icone));
    }
}

void mosatxt::Form_Load() {
    // Undone by Paniers_Au_Premier_Plan in Form_QueryUnload; the two calls must stay paired.
    Paniers_Arriere_Plan();
    setWindowTitle(Texte_Langue(QStringLiteral("MOSATXT"), 1));
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const QSize taille = ecran != nullptr ? ecran->size() : QSize(1024, 768);
    resize(taille.width() * 3 / 4, taille.height() * 3 / 4);
    const int largeur_client = pf::pixelsToTwips(width());
    hauteur_client_ = pf::pixelsToTwips(height());
    // The bar's width is set aside even when the bar ends up hidden, so the columns have the same
    // width in both cases.
    const int largeur_contenu = largeur_client - Largeur_Barre;
    pf::placeInTwips(Picture1, 0, 0, largeur_contenu, hauteur_client_);
    pf::placeInTwips(VScroll1, largeur_contenu, 0, Largeur_Barre, hauteur_client_);

    const Grille g = Calculer_Grille(largeur_contenu, hauteur_client_);
    // The smaller of the two counts, so that a Nb_Documents larger than the list cannot index past
    // its end.
    const int nombre = std::min<int>(Nb_Documents, static_cast<int>(Documents_Fiche.size()));
    hauteur_contenu_ = 0;
    for (int i = 0; i < nombre; ++i) {
        Creer_Cellule(i);
        // Cells fill row by row: document 5 goes to row 2, column 1.
        const int r = i / 2, c = i % 2;
        const int haut = r * g.ch + g.my + 210;
        const int gauche = g.mx + c * g.cw;
        pf::placeInTwips(cadrelink[i], gauche, haut, g.fw, g.fh);
        cadrelink[i]->show();
        // The picture takes three quarters of the frame and the comment the last quarter, with a
        // 60 twip border. For fh 3690 the picture is 2768 high and starts at haut + 60; the text
        // starts where it ends and is 923 - 120 = 803 high.
        pf::placeInTwips(textlink[i], gauche + 60, haut + 60 + Arrondi(0.75 * g.fh), g.fw - 120,
                         Arrondi(g.fh / 4.0) - 120);
        textlink[i]->setPlainText(Documents_Fiche[static_cast<size_t>(i)].Commentaire);
        textlink[i]->show();
        textlink[i]->raise();
        pf::placeInTwips(Gear1[i], gauche + 60, haut + 60, g.fw - 120, Arrondi(0.75 * g.fh));
        Gear1[i]->setKeepProportions(Imagette_Ratio_Image);
        Gear1[i]->setHandPanning(false);
        Remplir_Cellule(i);
        Gear1[i]->show();
        Gear1[i]->raise();
        const QString nom =
            Partie_Chemin_Exacte(Element_Document(Documents_Fiche, Nb_Documents, i), 4);
        numero[i]->setText(QString::number(i + 1) + QStringLiteral("  ") + nom);
        numero[i]->adjustSize();
        numero[i]->move(pf::twipsToPixels(gauche), pf::twipsToPixels(haut - 210));
        numero[i]->show();
        // Overwritten by each cell, so after the loop it holds the bottom of the last row, or 0
        // when there are no documents.
        hauteur_contenu_ = haut + g.fh + g.my;
        Fond(cadrelink[i], i == Document_Courant ? Rouge : Gris);
    }
    pf::placeInTwips(Picture1, 0, 0, largeur_contenu, std::max(hauteur_contenu_, hauteur_client_));
    // The window's outer height: its client area and a caption bar.
    const int hauteur_exterieure = hauteur_client_ + 375;
    if (hauteur_contenu_ > hauteur_exterieure) {
        // At its maximum the bar brings the last row's bottom to the bottom of the window: three
        // rows of 4500 in a client height of 9000 scroll by at most 13500 - 9000 = 4500.
        VScroll1->setRange(0, hauteur_contenu_ - hauteur_client_);
        VScroll1->setPageStep(Arrondi(hauteur_contenu_ / 2.0));
        VScroll1->setSingleStep(Arrondi(hauteur_contenu_ / 10.0));
        VScroll1->show();
    } else {
        VScroll1->hide();
    }
}

void mosatxt::VScroll1_Change() { Picture1->move(0, -pf::twipsToPixels(VScroll1->value())); }

// Leaves the mosaic open. The tag was set by Remplir_Cellule and may carry a type besides the
// path.
void mosatxt::Gear1_DblClick(int index) {
    Document_Courant = index;
    if (pi::PictureBox* image = Gear1[index]) Ouvrir_Document(image->tag());
}

void mosatxt::textlink_DblClick(int index) { Gear1_DblClick(index); }

void mosatxt::Gear1_MouseUp(int index, Qt::MouseButton bouton) {
    if (bouton != Qt::RightButton) return;
    // Set before the close, since the caller reads it once the modal window has ended.
    Document_Courant = index;
    close();
    pf::doEvents();
}

void mosatxt::textlink_MouseUp(int index, Qt::MouseButton bouton) { Gear1_MouseUp(index, bouton); }

// One close can arrive here several times: through closeEvent, through done, then from the
// destructor. ferme_ lets only the first one work, and it is raised at the start because the
// doEvents at the end may deliver further events to this window.
void mosatxt::Form_QueryUnload() {
    if (ferme_) return;
    ferme_ = true;
    // Without this right, what was typed in the boxes is dropped and the list keeps its old
    // comments.
    if (Droits_Poste.Modification_Fiches) {
        const int nombre = std::min<int>(Nb_Documents, static_cast<int>(Documents_Fiche.size()));
        for (int i = 0; i < nombre; ++i) {
            if (QPlainTextEdit* texte = textlink[i]) {
                Documents_Fiche[static_cast<size_t>(i)].Commentaire = texte->toPlainText();
            }
        }
        Ecrire_Changement_Documents(Changement_Courant());
    }
    for (int i : Gear1.indexes()) Gear1[i]->clear();
    // The cells made at load go once the events under way are over.
    for (QObject* enfant : Picture1->children()) {
        if (pf::isDynamic(enfant)) {
            if (auto* w = qobject_cast<QWidget*>(enfant)) {
                w->hide();
                w->deleteLater();
            }
        }
    }
    Paniers_Au_Premier_Plan();
    pf::doEvents();
}

// Gives -1 for an object that belongs to no cell. Creer_Cellule fills the arrays together, so an
// index found in Gear1 also exists in textlink.
int mosatxt::Index_De(QObject* objet) const {
    for (int i : Gear1.indexes()) {
        if (Gear1[i]->viewport() == objet || textlink[i]->viewport() == objet) return i;
    }
    return -1;
}

bool mosatxt::eventFilter(QObject* objet, QEvent* evenement) {
    const auto genre = evenement->type();
    if (genre == QEvent::MouseButtonDblClick || genre == QEvent::MouseButtonRelease) {
        const int i = Index_De(objet);
        if (i >= 0) {
            const auto* souris = static_cast<QMouseEvent*>(evenement);
            const bool texte = textlink[i]->viewport() == objet;
            if (genre == QEvent::MouseButtonDblClick) {
                texte ? textlink_DblClick(i) : Gear1_DblClick(i);
                // Swallowed, so the text box does not also select the word under the pointer. A
                // left release falls through to the normal handling, which the text box needs for
                // editing.
                return true;
            }
            if (souris->button() == Qt::RightButton) {
                texte ? textlink_MouseUp(i, souris->button()) : Gear1_MouseUp(i, souris->button());
                return true;
            }
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void mosatxt::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

// Escape ends a dialog through done without a close event, so the comments have to be collected
// here too.
void mosatxt::done(int result) {
    Form_QueryUnload();
    QDialog::done(result);
}
