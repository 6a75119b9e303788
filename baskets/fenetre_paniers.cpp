/*
 * Shows the small window of three basket buttons and turns clicks and drops on them into basket
 * actions. Each button passes its events, with its index, to the form, which works with basket
 * index + 1. A left click displays a basket's cards, a right click opens its menu, and a drop adds
 * cards chosen by the name of the drag's source. The constructor registers the window, and closing
 * unregisters it, so Charger_Paniers either finds the live one or builds another. Icons are read
 * back from the basket tables after a drop, not tracked in memory.
 */
#include "baskets/fenetre_paniers.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <limits>

#include "baskets/commandes_paniers.h"
#include "baskets/glisser.h"
#include "baskets/paniers.h"
#include "core/edition.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/profile/profile.h"
#include "views/ensemble.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace forms = platform::forms;

namespace {

constexpr int kLargeurBouton = 975;  // twips
constexpr int kHauteurBouton = 585;
// The step exceeds the height by 15 twips, which is the gap between buttons. The third starts at
// 1200 and ends at 1785, within the 3 * 585 + 50 = 1805 set by Form_Activate.
constexpr int kPasBouton = 600;

// A basket drawn on a button: the number on its side, cards standing in it
// when it holds some.
QIcon Image_Panier(int n, bool plein) {
    // Must match the icon size the constructor gives the buttons.
    QPixmap image(56, 34);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The cards are drawn before the body, which starts at y = 14 and hides their lower part, so
    // they seem to stand inside.
    if (plein) {
        const QColor couleurs[] = {QColor(0xe0, 0x40, 0x40), QColor(0x40, 0x80, 0xe0),
                                   QColor(0x40, 0xb0, 0x50)};
        for (int k = 0; k < 3; ++k) {
            p.setPen(Qt::black);
            p.setBrush(couleurs[k]);
            p.drawRect(14 + k * 9, 4 + (k % 2) * 3, 11, 14);
        }
    }
    p.setPen(QPen(QColor(0x6b, 0x45, 0x20), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree: 180 * 16 is the upper half circle, the
    // handle.
    p.drawArc(QRect(14, 2, 28, 24), 0, 180 * 16);
    QPainterPath corps;
    corps.moveTo(6, 14);
    corps.lineTo(50, 14);
    corps.lineTo(44, 32);
    corps.lineTo(12, 32);
    corps.closeSubpath();
    p.setBrush(QColor(0xc8, 0x96, 0x50));
    p.drawPath(corps);
    p.setPen(Qt::black);
    QFont police = p.font();
    police.setBold(true);
    police.setPixelSize(13);
    p.setFont(police);
    p.drawText(QRect(12, 14, 32, 18), Qt::AlignCenter, QString::number(n));
    // The painter must let go of the pixmap before the icon is made from it.
    p.end();
    return QIcon(image);
}

// Null when no window is registered or when it is of another type, so callers test the result.
Paniers* forme_paniers() { return dynamic_cast<Paniers*>(Fenetre_Paniers()); }

QString nom_source_glisser(const QDropEvent* event) {
    // A drag from another program has no source here and adds nothing.
    if (!event->source() || !event->mimeData()->hasFormat(Type_Glisser_Fiches)) return {};
    return QString::fromUtf8(event->mimeData()->data(Type_Glisser_Fiches));
}

}  // namespace

// ---- Buttons ----

Bouton_Panier::Bouton_Panier(Paniers* forme, int index)
    : QPushButton(forme), forme_(forme), index_(index) {
    setAcceptDrops(true);
}

// The base handler is not called, so the button emits no clicked signal: the action happens on the
// press, for either mouse button.
void Bouton_Panier::mousePressEvent(QMouseEvent* event) {
    forme_->CPanier_MouseDown(index_, event->button());
    event->accept();
}

void Bouton_Panier::dragEnterEvent(QDragEnterEvent* event) {
    if (nom_source_glisser(event).isEmpty()) {
        // Once the entry is refused, Qt sends this button no move or drop for that drag, which is
        // why dragMoveEvent does not test again.
        event->ignore();
        return;
    }
    forme_->CPanier_DragOver(index_, Paniers::Etat_Glisser::Entree);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Bouton_Panier::dragMoveEvent(QDragMoveEvent* event) {
    forme_->CPanier_DragOver(index_, Paniers::Etat_Glisser::Dessus);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void Bouton_Panier::dragLeaveEvent(QDragLeaveEvent* event) {
    forme_->CPanier_DragOver(index_, Paniers::Etat_Glisser::Sortie);
    event->accept();
}

void Bouton_Panier::dropEvent(QDropEvent* event) {
    const QString nom = nom_source_glisser(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop is already accepted as a copy, so an error while filling the basket does not alter
    // the answer given to the drag's source.
    forme_->CPanier_DragDrop(index_, event->source(), nom);
}

// ---- Form ----

Paniers::Paniers(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Paniers"));
    // Closing destroys the object, so a pointer to this window must not be kept past a close.
    setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < 3; ++i) {
        auto* bouton = new Bouton_Panier(this, i);
        bouton->setObjectName(QStringLiteral("CPanier"));
        forms::placeInTwips(bouton, 0, i * kPasBouton, kLargeurBouton, kHauteurBouton);
        bouton->setIconSize(QSize(56, 34));
        CPanier.add(i, bouton);
        // This button and the next stay hidden: they only hold the empty and full icons, which
        // Afficher_Etat_Paniers copies onto the visible one.
        auto* vide = new QPushButton(this);
        vide->setObjectName(QStringLiteral("CPanierv"));
        vide->setIcon(Image_Panier(i + 1, false));
        vide->setVisible(false);
        CPanierv.add(i, vide);
        auto* plein = new QPushButton(this);
        plein->setObjectName(QStringLiteral("CPaniernv"));
        plein->setIcon(Image_Panier(i + 1, true));
        plein->setVisible(false);
        CPaniernv.add(i, plein);
    }
    // Form_Load depends on this, because Afficher_Etat_Paniers finds the window through the
    // registration.
    Enregistrer_Fenetre_Paniers(this);
}

Paniers::~Paniers() {
    // The test protects a newer window that may have been registered since this one closed.
    if (Fenetre_Paniers() == this) Enregistrer_Fenetre_Paniers(nullptr);
}

void Paniers::Form_Load() {
    // The window is still hidden when loading ends; showing it is up to the caller.
    setVisible(false);
    setWindowTitle(Texte_Langue(QStringLiteral("PANIERS"), 3));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(forms::twipsToPixels(Leftpaniers), forms::twipsToPixels(Toppaniers));
    // The tooltip is chosen from the view in use at loading: text 61 for view 3, otherwise 60.
    const QString bulle = Texte_Langue(QStringLiteral("PANIERS"), Type_Vue == 3 ? 61 : 60);
    for (int i = 0; i < 3; ++i) CPanier[i]->setToolTip(bulle);
    Afficher_Etat_Paniers();
}

void Paniers::Form_Activate() {
    // The client area holds the three buttons with a small margin; the frame
    // comes on top of it.
    const QSize taille(forms::twipsToPixels(kLargeurBouton + 80),
                       forms::twipsToPixels(3 * kHauteurBouton + 50));
    setFixedSize(taille);
    forms::doEvents();
}

void Paniers::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void Paniers::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}

void Paniers::Form_QueryUnload() {
    // A second close event would otherwise save the position and reset the menu again.
    if (decharge_) return;
    decharge_ = true;
    // Unloaded: the next showing loads a new window.
    if (Fenetre_Paniers() == this) Enregistrer_Fenetre_Paniers(nullptr);
    if (Fenetre_Principale* principale = Principale())
        principale->Item(Item_Principal::MF_paniers)->setChecked(false);
    // x() and y() include the window frame, as move() in Form_Load does, so the window reopens
    // where it stood. The globals serve the next window of this session, the file a later one.
    Leftpaniers = Position_Paniers_Twips(x());
    Toppaniers = Position_Paniers_Twips(y());
    hide();
    const QString ini = Chemin_Fichier_Ini();
    platform::profile::write(ini, QStringLiteral("PANIERS"), QStringLiteral("Toppaniers"),
                             QString::number(Toppaniers));
    platform::profile::write(ini, QStringLiteral("PANIERS"), QStringLiteral("leftpaniers"),
                             QString::number(Leftpaniers));
    forms::doEvents();
}

void Paniers::CPanier_MouseDown(int index, Qt::MouseButton bouton) {
    const int n = index + 1;
    try {
        CPanier[index]->setFocus();
        const QString table = Table_Panier(Catalogue_Courant, n);
        if (bouton == Qt::RightButton) {
            // Set before the menu opens, because its commands act on Panier_Courant.
            Panier_Courant = n;
            Etat_Menu_Panier(Catalogue_Courant, table);
            if (Fenetre_Principale* principale = Principale()) {
                principale->Menu(Menu_Principal::MENU_PANIER)->popup(QCursor::pos());
            }
            return;
        }
        // A click on an empty basket changes nothing, not even Panier_Courant.
        if (Panier_Vide(table)) return;
        // A QPointer becomes null if the grid is destroyed while the selection changes, so the
        // test before showing it again stays valid.
        QPointer<VGrille> grille = Type_Vue == 3 ? dynamic_cast<VGrille*>(Forme_Vue(3)) : nullptr;
        if (grille) grille->DBGrid1->setVisible(false);
        setCursor(Qt::WaitCursor);
        Panier_Courant = n;
        // Modes 3 to 5 stand for baskets 1 to 3: basket 2 gives 4. The drop handler goes the other
        // way with Mode_Selection - 2.
        MA_MODE_Click(2 + n);
        if (grille) grille->DBGrid1->setVisible(true);
        unsetCursor();
    } catch (const platform::Error& erreur) {
        unsetCursor();
        Message_Erreur(erreur);
    }
}

void Paniers::CPanier_DragOver(int index, Etat_Glisser etat) {
    // The cursor over a basket is the drag's own (see Commencer_Glisser).
    if (etat == Etat_Glisser::Entree) CPanier[index]->setFocus();
}

void Paniers::CPanier_DragDrop(int index, QObject* source, const QString& nom_source) {
    const int n = index + 1;
    const QString table = Table_Panier(Catalogue_Courant, n);
    // Tells whether the drop had cards to offer; branches that may have none set it to false.
    bool action = true;
    try {
        if (nom_source == QLatin1String("FicheMosaiqueFond") ||
            nom_source == QLatin1String("ImagetteCadre")) {
            // These two sources stand for the whole set on display, so the current selection mode
            // decides which cards are added.
            switch (Mode_Selection) {
                case 0:
                    Ajouter_Toutes_Panier(table);
                    break;
                case 1:
                    Ajouter_Marquees_Panier(table);
                    break;
                case 2:
                    action = !Critere_Recherche.isEmpty();
                    if (action) Ajouter_Recherche_Panier(table, Critere_Recherche);
                    break;
                default: {
                    const int k = Mode_Selection - 2;
                    // A basket is not merged into itself. In mode 4, k is 2: a drop on basket 2
                    // does nothing, one on basket 1 merges basket 2 into it. Mode 9 gives 7, which
                    // is refused.
                    action = k != n && k >= 1 && k <= 3;
                    if (action) Fusionner_Paniers(Table_Panier(Catalogue_Courant, k), table);
                    break;
                }
            }
        } else if (nom_source == QLatin1String("Imagette_accu")) {
            // Here Compte_Glisser is a number of cards, limited to the references really present.
            const int fin = std::min<int>(Compte_Glisser, static_cast<int>(Refs_Glisser.size()));
            for (int i = 0; i < fin; ++i)
                Ajouter_Fiche_Panier(Refs_Glisser[static_cast<size_t>(i)], table);
        } else if (nom_source == QLatin1String("Tdrag")) {
            // For this source Compte_Glisser is the last index: 2 means the three references 0 to
            // 2, where the branch above would take two.
            const int fin =
                std::min<int>(Compte_Glisser + 1, static_cast<int>(Refs_Glisser.size()));
            for (int i = 0; i < fin; ++i)
                Ajouter_Fiche_Panier(Refs_Glisser[static_cast<size_t>(i)], table);
        } else if (nom_source == QLatin1String("AccuImg")) {
            bool lu = false;
            // The card's reference is the part of the tag before the first "|": "125|x" gives 125.
            // Text that is not a number leaves lu false and nothing is added.
            const qint64 ref =
                forms::tag(source).section(QLatin1Char('|'), 0, 0).trimmed().toLongLong(&lu);
            action = lu;
            if (lu) Ajouter_Fiche_Panier(ref, table);
        } else {
            action = false;
        }
        if (action) Activer_Bouton_Panier(n);
        Afficher_Etat_Paniers();
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        // Cards are added one by one in the loops, so an error can come after some went in; the
        // icons are read again for that reason.
        Sans_Erreur([] { Afficher_Etat_Paniers(); });
    }
}

// ---- Module procedures ----

Paniers* Charger_Paniers() {
    // Callers must expect null, as other editions get no basket window.
    if (Edition_Courante() != Edition::Principale) return nullptr;
    if (Paniers* f = forme_paniers()) return f;
    // The parent window owns it, and its constructor registers it, so a second call returns this
    // same window.
    auto* f = new Paniers(Fenetre_Mere());
    f->Form_Load();
    return f;
}

int Position_Paniers_Twips(int pixels) {
    const long long twips = static_cast<long long>(forms::pixelsToTwips(pixels));
    // Keeps the position within 16 bits. At 15 twips a pixel, x = 3000 gives 45000 and is stored
    // as 32767. The wider type avoids an overflow before the limit applies.
    return static_cast<int>(std::clamp<long long>(twips, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

void Afficher_Etat_Paniers() {
    Paniers* f = forme_paniers();
    if (!f) return;
    for (int i = 0; i < 3; ++i) {
        // A basket whose table cannot be read keeps this value and shows as empty.
        bool vide = true;
        Sans_Erreur([&] { vide = Panier_Vide(Table_Panier(Catalogue_Courant, i + 1)); });
        f->CPanier[i]->setIcon(vide ? f->CPanierv[i]->icon() : f->CPaniernv[i]->icon());
    }
}

namespace {

void Boutons_Panier(int n, bool actif) {
    Fenetre_Principale* principale = Principale();
    if (!principale) return;
    const QString cle = QStringLiteral("panier") + QString::number(n);
    // Basket 2 has the keys "panier2" and "panier2on"; both change together, and a key without a
    // button is skipped.
    for (const QString& k : {cle, cle + QStringLiteral("on")}) {
        if (QAction* bouton = principale->Bouton(k)) bouton->setEnabled(actif);
    }
}

}  // namespace

void Activer_Bouton_Panier(int n) { Boutons_Panier(n, true); }

// Greys the same pair of buttons that Activer_Bouton_Panier enables; the basket's table is not
// touched.
void Desactiver_Bouton_Panier(int n) { Boutons_Panier(n, false); }
