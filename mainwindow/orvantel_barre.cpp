// The toolbar Toolsbar and the status bar StatusBarre of the main window.

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "baskets/paniers.h"
#include "core/edition.h"
#include "core/erreur.h"
#include "core/icones_barre.h"
#include "core/langue.h"
#include "core/session.h"
#include "documents/editeur_externe.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "printing/impression_dialogue.h"
#include "views/ensemble.h"
#include "views/scenario.h"

namespace {

// The buttons in order; "-" is a separator. The second field tells whether
// the button shows at start.
struct Entree {
    // Serves as icon key, object name and lookup key at once, so it must be unique except for "-".
    const char* cle;
    bool visible;
};
// A key with a pressed state is followed by its twin, the same key plus "on", and exactly one of
// the two is visible at start: "mixte" shows and "mixteon" is hidden, while "touteson" shows and
// "toutes" is hidden. Order matters: tool tips are numbered by position, and the six move buttons
// from "debut" to "fin" must stay adjacent because their distance gives the move code. A plain key
// must not end in "on", or it would be made checkable.
constexpr Entree kBoutons[] = {
    {"fiche", true},
    {"-", true},
    {"imprimer", true},
    {"-", true},
    {"mixte", true},
    {"mixteon", false},
    {"simple", true},
    {"simpleon", false},
    {"double", true},
    {"doubleon", false},
    {"predefinie", true},
    {"predefinieon", false},
    {"liste", true},
    {"listeon", false},
    {"imagettes", true},
    {"imagetteson", false},
    {"scenario", true},
    {"-", true},
    {"chercher", true},
    {"-", true},
    {"toutes", false},
    {"touteson", true},
    {"marquees", true},
    {"marqueeson", false},
    {"selectionnees", true},
    {"selectionneeson", false},
    {"panier1", true},
    {"panier1on", false},
    {"panier2", true},
    {"panier2on", false},
    {"panier3", true},
    {"panier3on", false},
    {"-", true},
    {"debut", true},
    {"moins2", true},
    {"precedente", true},
    {"suivante", true},
    {"plus2", true},
    {"fin", true},
    {"-", true},
    {"externe", true},
    {"-", true},
    {"poubelle", true},
    {"-", true},
    {"periload", false},
    {"periloadon", true},
    {"peripaste", true},
    {"peripasteon", false},
    {"periscan", true},
    {"periscanon", false},
    {"-", true},
    {"admin", true},
};

// Index 2 is used below to single out the panel that is wider, clickable and has a tool tip, so a
// change of order must be carried into those tests.
constexpr const char* kPanneaux[] = {"catalogue", "set", "fichier", "ensemble"};

// Hands a click on a status bar panel to the main window.
class Clic_Panneau : public QObject {
  public:
    // The panel is the parent, so the filter is deleted along with it and needs no other owner.
    Clic_Panneau(Orvantel* f, QLabel* panneau) : QObject(panneau), f_(f), panneau_(panneau) {
        panneau->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // A click counts on release of the left button, and only if the pointer is still inside
        // the panel; dragging off before releasing cancels it.
        if (objet == panneau_ && evenement->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton &&
            panneau_->rect().contains(static_cast<QMouseEvent*>(evenement)->position().toPoint())) {
            f_->StatusBarre_PanelClick(panneau_);
        }
        // The event is only observed, so the label still receives it.
        return false;
    }

  private:
    Orvantel* f_;
    QLabel* panneau_;
};

// The prefix covers six keys, panier1 to panier3 and their twins; with "externe", the viewer has
// seven buttons fewer.
bool absentDeLaVisionneuse(const QString& cle) {
    return cle.startsWith(QLatin1String("panier")) || cle == QLatin1String("externe");
}

}  // namespace

void Orvantel::Creer_Barre() {
    Toolsbar = new QToolBar(QStringLiteral("Toolsbar"), this);
    Toolsbar->setObjectName(QStringLiteral("Toolsbar"));
    Toolsbar->setMovable(false);
    Toolsbar->setFloatable(false);
    Toolsbar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, Toolsbar);
    const bool visionneuse = Edition_Courante() == Edition::Visionneuse;
    for (const Entree& entree : kBoutons) {
        const QString cle = QString::fromLatin1(entree.cle);
        if (visionneuse && absentDeLaVisionneuse(cle)) {
            continue;
        }
        QAction* bouton = nullptr;
        // An expanding blank widget goes in just before the source buttons. While hidden they
        // follow their neighbours; once shown it takes the free width and pushes them, and what
        // follows them, to the right. It is not added to boutons_, so it never counts as a button.
        if (cle == QLatin1String("periload")) {
            auto* espace = new QWidget(Toolsbar);
            espace->setObjectName(QStringLiteral("EspaceSources"));
            espace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            espace_sources_ = Toolsbar->addWidget(espace);
            // Visibility is set on the action returned by addWidget, because the toolbar shows or
            // hides the widget according to its action.
            espace_sources_->setVisible(false);
        }
        if (cle == QLatin1String("-")) {
            bouton = Toolsbar->addSeparator();
        } else {
            bouton = Toolsbar->addAction(Icone_Bouton(cle), QString());
            // Bouton() searches by this name and Toolsbar_ButtonClick chooses its branch from it.
            bouton->setObjectName(cle);
            bouton->setData(cle);
            if (cle.endsWith(QLatin1String("on"))) {
                // The twins show the pressed value.
                bouton->setCheckable(true);
            }
        }
        bouton->setVisible(entree.visible);
        // Separators are stored too, so positions in boutons_ follow the table, less the buttons
        // the viewer skips.
        boutons_.push_back(bouton);
    }
    connect(Toolsbar, &QToolBar::actionTriggered, this,
            [this](QAction* bouton) { Toolsbar_ButtonClick(bouton); });
    // Shown with a catalogue only.
    Toolsbar->setVisible(false);
}

void Orvantel::Creer_Barre_Etat() {
    StatusBarre = statusBar();
    StatusBarre->setObjectName(QStringLiteral("StatusBarre"));
    for (const char* cle : kPanneaux) {
        auto* panneau = new QLabel(StatusBarre);
        panneau->setObjectName(QString::fromLatin1(cle));
        panneau->setFrameShape(QFrame::StyledPanel);
        panneau->setFrameShadow(QFrame::Sunken);
        panneau->setMinimumWidth(120);
        // Both sides are pointers taken from kPanneaux, so comparing addresses is enough to
        // recognise "fichier"; it gets twice the stretch of the others.
        StatusBarre->addWidget(panneau, cle == kPanneaux[2] ? 2 : 1);
        panneaux_.push_back(panneau);
        if (cle == kPanneaux[2]) new Clic_Panneau(this, panneau);
    }
    StatusBarre->setVisible(false);
}

QAction* Orvantel::Bouton(const QString& cle) const {
    for (QAction* bouton : boutons_) {
        // Hidden buttons are found as well, which lets callers ask whether a twin is currently
        // visible.
        if (!bouton->isSeparator() && bouton->objectName() == cle) {
            return bouton;
        }
    }
    return nullptr;
}

QWidget* Orvantel::Widget_Bouton(const QString& cle) const {
    QAction* bouton = Bouton(cle);
    return bouton ? Toolsbar->widgetForAction(bouton) : nullptr;
}

// Creer_Barre must have run first, since espace_sources_ is nullptr until then. Repeating the call
// changes nothing.
void Orvantel::Pousser_Sources_A_Droite() { espace_sources_->setVisible(true); }

QLabel* Orvantel::Panneau(const QString& cle) const {
    for (QLabel* panneau : panneaux_) {
        if (panneau->objectName() == cle) {
            return panneau;
        }
    }
    return nullptr;
}

void Orvantel::Infobulles_Barre() {
    // The tips are numbered over the main program's buttons: the viewer
    // edition, which lacks some of them, shares the language file.
    int k = 0;
    // Walks the full table rather than boutons_, so k also advances over buttons this edition
    // lacks. "debut" is number 29 in both editions, although the viewer has only 22 buttons before
    // it.
    for (const Entree& entree : kBoutons) {
        const QString cle = QString::fromLatin1(entree.cle);
        if (cle == QLatin1String("-")) continue;
        ++k;
        if (QAction* bouton = Bouton(cle)) {
            bouton->setToolTip(Texte_Langue(QStringLiteral("TOOLTIPS"), k));
        }
    }
    if (QLabel* fichier = Panneau(QString::fromLatin1(kPanneaux[2])))
        fichier->setToolTip(Texte_Langue(QStringLiteral("VDMDI"), 4));
}

// Dispatches on the button's key. The lists below hold plain keys only, so a twin such as
// "mixteon" matches no branch and nothing further happens.
void Orvantel::Toolsbar_ButtonClick(QAction* bouton) {
    // A pressed twin shows its state; a click must not change it.
    if (bouton->isCheckable()) {
        // Qt has already toggled the button when the signal arrives, so toggling again restores
        // it. setChecked does not emit triggered, so this handler is not entered again.
        bouton->setChecked(!bouton->isChecked());
    }
    const QString cle = bouton->objectName();
    static const QStringList deplacements = {
        QStringLiteral("debut"),    QStringLiteral("moins2"), QStringLiteral("precedente"),
        QStringLiteral("suivante"), QStringLiteral("plus2"),  QStringLiteral("fin")};
    // The index in this list is the view code passed to Nouveau_modele, from 0 for "mixte" to 5
    // for "imagettes"; keep the order.
    static const QStringList vues = {QStringLiteral("mixte"),  QStringLiteral("simple"),
                                     QStringLiteral("double"), QStringLiteral("predefinie"),
                                     QStringLiteral("liste"),  QStringLiteral("imagettes")};
    // The index is the mode passed to MA_MODE_Click, 0 to 2; the baskets continue the series from
    // 3.
    static const QStringList ensembles = {QStringLiteral("toutes"), QStringLiteral("marquees"),
                                          QStringLiteral("selectionnees")};
    static const QStringList paniers = {QStringLiteral("panier1"), QStringLiteral("panier2"),
                                        QStringLiteral("panier3")};
    // Used only to recognise the keys; the order here is not the source code used by "fiche".
    static const QStringList sources = {QStringLiteral("periload"), QStringLiteral("periscan"),
                                        QStringLiteral("peripaste")};
    try {
        if (cle == QLatin1String("fiche")) {
            platform::forms::doEvents();
            // The visible twin tells which source is selected: 0 for "periloadon", 1 for
            // "peripasteon", and otherwise 2, which stands for the scanner.
            int source = 2;
            if (Bouton(QStringLiteral("periloadon"))->isVisible()) {
                source = 0;
            } else if (Bouton(QStringLiteral("peripasteon"))->isVisible()) {
                source = 1;
            }
            ME_NOUVELF_OPTION_Click(source);
        } else if (deplacements.contains(cle)) {
            // The move code is the button's distance from "debut".
            const auto position = [this](const QString& k) {
                // Takes the index in boutons_. "suivante" lies three places after "debut" and
                // gives 3, "fin" gives 5. Buttons missing before "debut" in the viewer shift both
                // positions equally, so the difference holds.
                return std::find(boutons_.begin(), boutons_.end(), Bouton(k)) - boutons_.begin();
            };
            Nouvelle_fiche(static_cast<int>(position(cle) - position(QStringLiteral("debut"))));
        } else if (vues.contains(cle)) {
            // The button is switched before the view is changed, and pending events are let
            // through in between.
            Enfoncer_Bouton(cle);
            platform::forms::doEvents();
            Nouveau_modele(static_cast<int>(vues.indexOf(cle)));
        } else if (cle == QLatin1String("scenario")) {
            platform::forms::doEvents();
            Scenario boite(this);
            platform::forms::showModal(&boite);
        } else if (ensembles.contains(cle)) {
            MA_MODE_Click(static_cast<int>(ensembles.indexOf(cle)));
        } else if (paniers.contains(cle)) {
            const int n = static_cast<int>(paniers.indexOf(cle)) + 1;
            // The basket becomes current even when it is empty; only the change of set depends on
            // its content. For "panier2", n is 2, the name tested ends in "_paniers2" and the mode
            // is 4.
            Panier_Courant = n;
            if (!Panier_Vide(Catalogue_Courant + QStringLiteral("_paniers") + QString::number(n))) {
                MA_MODE_Click(2 + n);
            }
        } else if (cle == QLatin1String("poubelle")) {
            // popup() returns at once; the choice made in the menu arrives later through its own
            // actions.
            ME_SUPPRIMER->popup(QCursor::pos());
        } else if (cle == QLatin1String("chercher")) {
            MR_OPTION_Click(0);
        } else if (sources.contains(cle)) {
            Enfoncer_Bouton(cle);
            platform::forms::doEvents();
        } else if (cle == QLatin1String("imprimer")) {
            platform::forms::doEvents();
            ::MC_IMPRIMER_Click();
        } else if (cle == QLatin1String("externe")) {
            Editer_Image_Externe();
        } else if (cle == QLatin1String("admin")) {
            MO_Administrateur_general_Click();
        }
    } catch (const platform::Error& erreur) {
        // A platform::Error thrown by any branch ends here as a message instead of leaving the
        // signal handler.
        Message_Erreur(erreur);
    }
}
