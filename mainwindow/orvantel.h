#pragma once

// The main window: an MDI window with the program's menus, the toolbar
// Toolsbar and the status bar StatusBarre. Its life is the program's life:
// MDIForm_Load starts the program, MDIForm_QueryUnload (every way of closing
// the window) ends it.

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <vector>

#include "core/fenetre_principale.h"
#include "platform/forms/controlarray.h"

class Orvantel : public QMainWindow, public Fenetre_Principale {
    Q_OBJECT

  public:
    explicit Orvantel(QWidget* parent = nullptr);
    ~Orvantel() override;

    // ---- Events ----
    void MDIForm_Load();
    // Cancel set to true refuses the close.
    void MDIForm_QueryUnload(bool& Cancel);
    void MDIform_Resize();
    void Timer1_Timer();
    // The optional backup copy of the catalogue database at exit.
    void Backup_Base();
    void MC_FERMER_Click();
    void MC_quitter_Click();
    void MH_APROPOS_Click();
    void ME_LVALEURS_Click();

    // ---- Cards and views ----
    // Moves to another card of the set: 0 first, 1 two back, 2 previous,
    // 3 next, 4 two on, 5 last (a page or a row in the thumbnails). The edit
    // in progress on the card form is committed first. Nothing happens
    // without cards or in the list.
    void Nouvelle_fiche(int code);
    // Changes the view: 0 mixed card, 1 single typed card, 2 double typed
    // card, 3 predefined card, 4 list, 5 thumbnails. The view opens at
    // Fiche_Cible. The current view, or a change while one is under way,
    // changes nothing. The menu item shows the hourglass meanwhile.
    void Nouveau_modele(int index);
    void MA_TYPE_Click(int index);
    // The toolbar's click: the plain keys act, a pressed twin does nothing.
    void Toolsbar_ButtonClick(QAction* bouton);
    // New card from existing files (0), the clipboard (1), the scanner (2),
    // or without document (5).
    void ME_NOUVELF_OPTION_Click(int index);
    // Simple (0), successive-target (1) or multi-criteria (2) search.
    void MR_OPTION_Click(int index);
    // The slide-show settings.
    void MA_SCENARIO_Click();
    // Utilities on the catalogue database, while no catalogue is open. The
    // located file becomes the catalogue database only when it holds the
    // registry table; another file is refused with a message.
    void MOU_COMPACTER_Click();
    void MOU_REPARER_Click();
    void MU_Rechercher_Click();
    // Takes over the catalogues and value lists of a database of the older
    // version (a Jet file, or one of our own format), each under the name the
    // user accepts; the source is only read.
    void Mu_importer_Click();
    // Thumbnails of every card with a document made again from it, or their
    // files deleted and their paths cleared; the dialogs that change the
    // references and the JPEG rate of the documents.
    void MU_REGIMAG_Click();
    void MU_SUP_IMAG_Click();
    void MU_Refer_Click();
    void MU_TAUX_JPG_Click();
    // Catalogue menu: printer set-up, exports (0 volume, 1 spreadsheet),
    // imports (0 volume, 1 dBASE), selective update, CD-ROM master.
    void MC_CONFIMP_Click();
    void MC_EXPORTER_OPTION_Click(int index);
    void MC_IMPORTER_OPTION_Click(int index);
    void MCM_SEL_OPTION_Click();
    void MC_MASTERCDROM_Click();
    // Edition menu: a card without document (0) or copy of the current card
    // (1); the picture search; the replace dialog, shown without waiting; the
    // fill-aid links; cut (0), copy (1) and paste (2) on the
    // field box that has the focus.
    void ME_NOUVELF_SANS_Click(int index);
    void ME_RECHIMG_Click();
    void ME_REMPLACER_Click();
    void ME_AIDE_Click();
    void ME_CCC_Click(int index);
    // The layout of the mixed (0) or predefined (1) card in the designer; the
    // card shown is loaded again when its layout was saved.
    void MA_DEFINIR_Click(int index);
    void MR_ALLERA_Click();
    void MR_TRIER_Click();
    // Marks the cards of the last search and shows the marked cards; unmarks
    // every card, the view reopening at its first card.
    void Marquer_Selection();
    void Tout_Demarquer();
    // The options, once the workstation administrator is identified.
    void MO_PARAMETRES_Click();
    void MO_PROTECT_Click();
    void MO_Administrateur_general_Click();
    void MH_INDEX_Click();
    // Documents and Opération sub-menus: the current card's documents.
    void ME_DOCUMENT_Click();
    void MED_EDITER_Click();
    void MED_INFORMATIONS_Click() override;
    void MED_REENREGISTRER_Click();
    void MED_CHANGER_Click();
    void MED_IMPRIMER_Click();
    void MED_COPIER_Click();
    void MED_COPIER_REF_Click() override;
    void MEDZ_AVANT_Click();
    void MEDZ_ARRIERE_Click();
    void MEDS_CHOISIR_Click();
    void MEDS_EFFACER_Click();
    void MEDS_JOUER_Click() override;
    void MED_AJOUTER_Click();
    void MED_EFFACER_Click();
    void MED_REMPLACER_Click();
    void MED_INSERER_Click();
    // Sends the documents of the cards pointed at in the view to a folder.
    void MED_DISQUETTE_Click();
    // Window > Baskets: shows or closes the basket window (baskets/).
    void MF_paniers_Click();
    // Basket menu (baskets/), on basket Panier_Courant: show it as the set,
    // print it, archive it, take an archive back into it, add the marked cards or the
    // last search, remove the current card of the grid or the model-based
    // card, delete archives, send its documents to a folder, empty it.
    void MP_afficher_Click();
    void MP_imprimer_Click();
    void MP_archiver_Click();
    void MP_recuperer_Click();
    void MP_SupArch_Click();
    void MP_recupmarque_Click();
    void Mp_recup_Click();
    void MP_Enleve_Click() override;
    void MP_volume_click();
    void MP_effacer_Click();
    // Brings the main window back to the front after a dialog.
    void Au_Premier_Plan() override;
    // A click on a status bar panel: "fichier" renames the current document's
    // file on the model-based card.
    void StatusBarre_PanelClick(QLabel* panneau);
    // True when a card other than the current one names the path in
    // stock$Source or stock$Cible (exactly). Throws the engine's errors.
    bool IsFileReferenced(const QString& chemin);
    // Replaces the path by another in every reference of every card of every
    // catalogue, under a progress bar, in one transaction: a card that cannot
    // be written throws and leaves every card as it was.
    void Repercuter_modif(const QString& ancien, const QString& nouveau);

    // True while a view change or a layout edit is under way.
    bool Vue_En_Changement = false;
    // The new name of a document file accepted by NouveauNom, without folder
    // and extension; the renaming clears it first and renames nothing when
    // it is still empty afterwards. One main window a run: kept with the class.
    static inline QString nomfichier;

    // ---- Toolbar ----
    // The button of a key ("fiche", "periloadon" …), nullptr when the toolbar
    // has none (the viewer edition has no baskets).
    QAction* Bouton(const QString& cle) const override;
    // Every entry in order, separators included (index 1 is Boutons[0]).
    const std::vector<QAction*>& Boutons() const { return boutons_; }
    // The widget that shows a button on the toolbar.
    QWidget* Widget_Bouton(const QString& cle) const;
    // Gives the buttons that are not separators their tool tips, text
    // TOOLTIPS k for the k-th of them.
    void Infobulles_Barre() override;
    // Moves the three acquisition-source buttons to the right edge of the
    // toolbar (a stretch before "periload"), leaving room for the progress
    // bar; the bars of an open catalogue do it once per run when editing is
    // allowed.
    void Pousser_Sources_A_Droite() override;

    // ---- Status bar ----
    // Panels keyed "catalogue", "set", "fichier" and "ensemble".
    QLabel* Panneau(const QString& cle) const override;

    // ---- What the rest of the program asks of the window ----
    QMainWindow* Fenetre() override { return this; }
    QMdiArea* Zone_Enfants() override { return Zone_Mdi; }
    QToolBar* Barre_Outils() override { return Toolsbar; }
    QStatusBar* Barre_Etat() override { return StatusBarre; }
    QMenu* Menu(Menu_Principal menu) override;
    QAction* Item(Item_Principal item) override;
    void Textes_Menus() override;
    // The states of the menus and the toolbar, and the pressed view and set
    // buttons (etats_menus.cpp).
    void Maj_Menus() override;
    void Maj_Boutons_Mode() override;

    QMdiArea* Zone_Mdi = nullptr;
    QToolBar* Toolsbar = nullptr;
    QStatusBar* StatusBarre = nullptr;
    QTimer Timer1;
    bool Fenetre_Non_Normale = false;

    // ---- Menus (design names; a sub-menu is its QMenu) ----
    QMenu* MENU_CATALOGUE = nullptr;
    QAction* MC_NOUVEAU = nullptr;
    QAction* MC_OUVRIR = nullptr;
    QAction* MC_FERMER = nullptr;
    QAction* sep1 = nullptr;
    QAction* MC_MODIFIER = nullptr;
    QAction* MC_SUPPRIMER = nullptr;
    QAction* sep2 = nullptr;
    QAction* MC_IMPRIMER = nullptr;
    QAction* MC_CONFIMP = nullptr;
    QMenu* MC_EXPORTER = nullptr;
    platform::forms::ControlArray<QAction> MC_EXPORTER_OPTION;
    QAction* MC_MASTERCDROM = nullptr;
    QAction* sep3 = nullptr;
    QMenu* MC_IMPORTER = nullptr;
    platform::forms::ControlArray<QAction> MC_IMPORTER_OPTION;
    QAction* Csep1 = nullptr;
    QMenu* MC_MAJ = nullptr;
    platform::forms::ControlArray<QAction> MCM_SEL_OPTION;
    QAction* csep20 = nullptr;
    QAction* MC_QUITTER = nullptr;

    QMenu* MENU_EDITION = nullptr;
    QMenu* ME_NOUVELF = nullptr;
    platform::forms::ControlArray<QAction> ME_NOUVELF_OPTION;
    platform::forms::ControlArray<QAction> ME_NOUVELF_SANS;
    QAction* ME_RECHIMG = nullptr;
    QAction* ME_REMPLACER = nullptr;
    QAction* ME_LVALEURS = nullptr;
    QAction* ME_AIDE = nullptr;
    QAction* sep6 = nullptr;
    QMenu* ME_DOCUMENT = nullptr;
    QAction* MED_EDITER = nullptr;
    QAction* MED_INFORMATIONS = nullptr;
    QAction* MED_REENREGISTRER = nullptr;
    QAction* MED_CHANGER = nullptr;
    QAction* MED_IMPRIMER = nullptr;
    QAction* MED_COPIER = nullptr;
    QAction* MED_COPIER_REF = nullptr;
    QMenu* MED_ZOOM = nullptr;
    QAction* MEDZ_AVANT = nullptr;
    QAction* MEDZ_ARRIERE = nullptr;
    QMenu* MED_SON = nullptr;
    QAction* MEDS_CHOISIR = nullptr;
    QAction* MEDS_EFFACER = nullptr;
    QAction* MEDS_JOUER = nullptr;
    QMenu* ME_OPERATION = nullptr;
    QAction* MED_DISQUETTE = nullptr;
    QAction* MED_AJOUTER = nullptr;
    QAction* MED_EFFACER = nullptr;
    QAction* MED_REMPLACER = nullptr;
    QAction* MED_INSERER = nullptr;
    QMenu* ME_SUPPRIMER = nullptr;
    platform::forms::ControlArray<QAction> ME_SUPPRIMER_OPTION;
    platform::forms::ControlArray<QAction> ME_CCC;

    QMenu* MENU_AFFICHAGE = nullptr;
    platform::forms::ControlArray<QAction> MA_MODE;
    platform::forms::ControlArray<QAction> MA_TYPE;
    QAction* MA_SCENARIO = nullptr;
    QAction* sep4 = nullptr;
    platform::forms::ControlArray<QAction> MA_DEFINIR;

    QMenu* MENU_RECHERCHE = nullptr;
    platform::forms::ControlArray<QAction> MR_OPTION;
    QAction* MR_ALLERA = nullptr;
    QAction* MR_TRIER = nullptr;
    QAction* MR_MARQUER = nullptr;
    QAction* MR_DEMARQUER = nullptr;

    QMenu* MENU_OPTION = nullptr;
    QAction* MO_PARAMETRES = nullptr;
    QMenu* MO_UTILITAIRES = nullptr;
    QAction* MOU_REPARER = nullptr;
    QAction* MOU_COMPACTER = nullptr;
    QAction* MU_Rechercher = nullptr;
    QAction* MU_REGIMAG = nullptr;
    QAction* Mu_importer = nullptr;
    QAction* MU_Refer = nullptr;
    QAction* MU_TAUX_JPG = nullptr;
    QAction* MU_SUP_IMAG = nullptr;
    QMenu* MO_Securite = nullptr;  // "MO_Securité"
    QAction* MO_PROTECT = nullptr;
    QAction* MO_Administrateur_general = nullptr;

    QMenu* MF_fenetre = nullptr;
    QAction* MF_paniers = nullptr;

    QMenu* MENU_HELP = nullptr;
    QAction* MH_INDEX = nullptr;
    QAction* MH_APROPOS = nullptr;

    QMenu* MENU_PANIER = nullptr;
    QAction* MP_afficher = nullptr;
    QAction* MP_imprimer = nullptr;
    QAction* MP_archiver = nullptr;
    QAction* MP_recuperer = nullptr;
    QAction* MP_recupmarque = nullptr;
    QAction* MP_recup = nullptr;
    QAction* MP_Enleve = nullptr;
    QAction* MP_SupArch = nullptr;
    QAction* MP_volume = nullptr;
    QAction* MP_effacer = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Creer_Menus();
    void Creer_Barre();
    void Creer_Barre_Etat();
    void Appliquer_Placement();
    void Relever_Placement();

    std::vector<QAction*> boutons_;
    QAction* espace_sources_ = nullptr;
    std::vector<QLabel*> panneaux_;
};

// The single main window while it exists; nullptr otherwise.
Orvantel* Fenetre_Orvantel();

// A menu's caption (its title) or an item's caption.
void Fixer_Legende(QMenu* menu, const QString& legende);
void Fixer_Legende(QAction* action, const QString& legende);
