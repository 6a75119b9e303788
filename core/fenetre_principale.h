#pragma once

// What the rest of the program asks of the main window. The main window
// registers itself when it is made and withdraws when it goes; while there is
// none (before the start-up, after the end, or in a program part tried on
// its own) the refreshes below only derive the states and every query answers
// nullptr.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QString>
#include <QToolBar>

// The menus that other forms open or show and hide, by their design names.
enum class Menu_Principal { MF_fenetre, MENU_EDITION, ME_DOCUMENT, MED_SON, MENU_PANIER };

// The menu items whose state other forms set, by their design names.
enum class Item_Principal {
    MF_paniers,
    MP_afficher,
    MP_imprimer,
    MP_archiver,
    MP_recuperer,
    MP_recupmarque,
    MP_recup,
    MP_Enleve,
    MP_SupArch,
    MP_volume,
    MP_effacer
};

class Fenetre_Principale {
  public:
    virtual ~Fenetre_Principale() = default;

    // The window itself: dialogs open over it, the hourglass shows on it.
    virtual QMainWindow* Fenetre() = 0;
    // The area of the child forms (the views).
    virtual QMdiArea* Zone_Enfants() = 0;
    virtual QToolBar* Barre_Outils() = 0;
    virtual QStatusBar* Barre_Etat() = 0;
    virtual QMenu* Menu(Menu_Principal menu) = 0;
    virtual QAction* Item(Item_Principal item) = 0;

    // Status bar panels keyed "catalogue", "set", "fichier" and "ensemble".
    virtual QLabel* Panneau(const QString& cle) const = 0;
    // The toolbar button of a key ("fiche", "periloadon" …), nullptr when the
    // toolbar has none.
    virtual QAction* Bouton(const QString& cle) const = 0;
    // The tool tips of the toolbar in the user's language.
    virtual void Infobulles_Barre() = 0;
    // The three acquisition-source buttons to the right edge of the toolbar.
    virtual void Pousser_Sources_A_Droite() = 0;
    // The menus' captions in the user's language.
    virtual void Textes_Menus() = 0;
    // Back to the front after a dialog.
    virtual void Au_Premier_Plan() = 0;

    // The enabled, visible and checked states of the menus and the toolbar,
    // and the pressed view and set buttons.
    virtual void Maj_Menus() = 0;
    virtual void Maj_Boutons_Mode() = 0;

    // Commands of the main window's menus that card and picture forms offer
    // on their own: removing the card from the basket, copying the document's
    // reference, the document's information, playing its sound.
    virtual void MP_Enleve_Click() = 0;
    virtual void MED_COPIER_REF_Click() = 0;
    virtual void MED_INFORMATIONS_Click() = 0;
    virtual void MEDS_JOUER_Click() = 0;
};

// The main window registers itself (nullptr withdraws it).
void Enregistrer_Fenetre_Principale(Fenetre_Principale* fenetre);
// The main window while it exists, else nullptr.
Fenetre_Principale* Principale();
// The window to open dialogs over: the main window, or nullptr without one.
QMainWindow* Fenetre_Mere();

// Etat_Base: 2 with the database open, else 0. Etat_Catalogue: 0 without a
// catalogue, 1 with a catalogue without cards, 2 with cards.
void Calculer_Etats();
// The current view index 0..5 from Type_Vue and its flags; -1 for none.
int Index_Vue_Courante();

// After every change of state: the states derived again, then the menus and
// the toolbar of the main window set after them.
void Maj_Menus();
// The view and set buttons pressed after the current view and set.
void Maj_Boutons_Mode();
// Switches the view kind by the index of the view menu: 0 mixed card,
// 1 single card, 2 double card, 3 predefined card, 4 list, 5 thumbnails.
// Nothing when that kind is the one shown or a switch is under way. The view
// opens at Fiche_Cible. The main window's navigation defines it; without a
// window the views switch all the same.
void Nouveau_modele(int index);
