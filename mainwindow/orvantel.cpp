/*
 * Builds and tears down the main window and connects Qt's events to the program's handlers. The
 * constructor registers the window as the single instance, then creates the MDI area, the menus
 * and the bars, and the destructor withdraws those registrations. Close, resize and minimise
 * events are passed on to the MDIForm handlers, and two lookups turn menu identifiers into the
 * window's own menu and action pointers.
 */
#include "mainwindow/orvantel.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>

#include "core/titre_edition.h"
#include "mainwindow/apropos.h"
#include "mainwindow/logo.h"
#include "mainwindow/textes_menus.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "search/listedeslistes.h"

namespace {
// Not an owner: the constructor sets it and the destructor clears it, so callers must expect
// nullptr outside the window's life.
Orvantel* instance = nullptr;
}

Orvantel* Fenetre_Orvantel() { return instance; }

// The pointers are read at call time and start as nullptr, so a lookup made before the menus are
// built gives nullptr, as does a value outside the enumeration.
QMenu* Orvantel::Menu(Menu_Principal menu) {
    switch (menu) {
        case Menu_Principal::MF_fenetre:
            return MF_fenetre;
        case Menu_Principal::MENU_EDITION:
            return MENU_EDITION;
        case Menu_Principal::ME_DOCUMENT:
            return ME_DOCUMENT;
        case Menu_Principal::MED_SON:
            return MED_SON;
        case Menu_Principal::MENU_PANIER:
            return MENU_PANIER;
    }
    return nullptr;
}

QAction* Orvantel::Item(Item_Principal item) {
    switch (item) {
        case Item_Principal::MF_paniers:
            return MF_paniers;
        case Item_Principal::MP_afficher:
            return MP_afficher;
        case Item_Principal::MP_imprimer:
            return MP_imprimer;
        case Item_Principal::MP_archiver:
            return MP_archiver;
        case Item_Principal::MP_recuperer:
            return MP_recuperer;
        case Item_Principal::MP_recupmarque:
            return MP_recupmarque;
        case Item_Principal::MP_recup:
            return MP_recup;
        case Item_Principal::MP_Enleve:
            return MP_Enleve;
        case Item_Principal::MP_SupArch:
            return MP_SupArch;
        case Item_Principal::MP_volume:
            return MP_volume;
        case Item_Principal::MP_effacer:
            return MP_effacer;
    }
    return nullptr;
}

// The leading :: selects the free function; without it the method would call itself without end.
void Orvantel::Textes_Menus() { ::Textes_Menus(); }

void Fixer_Legende(QMenu* menu, const QString& legende) { menu->setTitle(legende); }
void Fixer_Legende(QAction* action, const QString& legende) { action->setText(legende); }

Orvantel::Orvantel(QWidget* parent) : QMainWindow(parent) {
    // Set before anything else is built, so that code reached from the rest of the constructor
    // already finds the window through Fenetre_Orvantel().
    instance = this;
    Enregistrer_Fenetre_Principale(this);
    setObjectName(QStringLiteral("Orvantel"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    // Boxes without a caption of their own bear the same title.
    platform::forms::setProgramTitle(windowTitle());
    setWindowIcon(Icone_Programme());
    resize(platform::forms::twipsToPixels(11160), platform::forms::twipsToPixels(6528));
    Zone_Mdi = new QMdiArea(this);
    Zone_Mdi->setObjectName(QStringLiteral("ZoneMdi"));
    Zone_Mdi->setBackground(QColor(0x80, 0x80, 0x80));
    setCentralWidget(Zone_Mdi);
    Creer_Menus();
    Creer_Barre();
    Creer_Barre_Etat();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(false);
    // This only connects the timer; it does not start it.
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    platform::forms::setMainWindow(this);
}

Orvantel::~Orvantel() {
    Decharger_Logo();
    if (platform::forms::mainWindow() == this) {
        platform::forms::setMainWindow(nullptr);
    }
    // A registration is withdrawn only if it still names this window. Had a second Orvantel been
    // created meanwhile, instance would point to that one and must stay.
    if (instance == this) {
        instance = nullptr;
        Enregistrer_Fenetre_Principale(nullptr);
    }
}

void Orvantel::closeEvent(QCloseEvent* event) {
    // Starts as false, so the window closes unless MDIForm_QueryUnload explicitly refuses.
    bool Cancel = false;
    MDIForm_QueryUnload(Cancel);
    if (Cancel) {
        event->ignore();
    } else {
        event->accept();
    }
}

void Orvantel::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MDIform_Resize();
}

void Orvantel::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising brings no resize event of its own.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        MDIform_Resize();
    }
}

void Orvantel::ME_LVALEURS_Click() {
    // The dialog lives on the stack and is destroyed when this handler returns, so showModal must
    // keep control until the user closes it.
    ListeDesListes gestion(this);
    platform::forms::showModal(&gestion);
}

void Orvantel::MH_APROPOS_Click() {
    APropos boite(this);
    platform::forms::showModal(&boite);
}
