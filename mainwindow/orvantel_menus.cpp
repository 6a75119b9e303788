// The menus of the main window with their design captions, shortcuts and
// states; Textes_Menus puts the captions of the user's language in at
// start-up.

#include <QMenuBar>

#include "mainwindow/commandes_catalogue.h"
#include "mainwindow/commandes_ouvrir.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/touches_presse_papiers.h"
#include "printing/impression_dialogue.h"
#include "views/ensemble.h"

namespace {

// A menu added to `dans` (a menu or the menu bar); the menu and the item
// that opens it both carry the name.
template <class Dans>
QMenu* menu(QWidget* parent, Dans* dans, const char* nom, const QString& legende) {
    // The window passed as parent owns the menu, since addMenu takes no ownership. Dans is a
    // template type because QMenuBar and QMenu each have their own addMenu, with no common base
    // that declares it.
    auto* m = new QMenu(legende, parent);
    m->setObjectName(QString::fromUtf8(nom));
    // A lookup by name gives the menu when asked for a QMenu and this action when asked for a
    // QAction; hiding or greying the entry goes through the action.
    m->menuAction()->setObjectName(QString::fromUtf8(nom));
    dans->addMenu(m);
    return m;
}

QMenu* menuBarre(QMainWindow* fenetre, const char* nom, const QString& legende) {
    return menu(fenetre, fenetre->menuBar(), nom, legende);
}

// The action belongs to the menu it is added to and goes away with it, so pointers kept to it are
// valid only as long as that menu lives.
QAction* item(QMenu* dans, const char* nom, const QString& legende,
              const char* raccourci = nullptr) {
    QAction* a = dans->addAction(legende);
    a->setObjectName(QString::fromUtf8(nom));
    if (raccourci) {
        a->setShortcut(QKeySequence(QString::fromLatin1(raccourci)));
    }
    return a;
}

// A separator without nom keeps an empty object name and cannot be told apart by name; Creer_Menus
// names the ones whose pointer it stores in a member.
QAction* separateur(QMenu* dans, const char* nom = nullptr) {
    QAction* a = dans->addSeparator();
    if (nom) {
        a->setObjectName(QString::fromUtf8(nom));
    }
    return a;
}

// The index is chosen by the caller and is what the array's handler receives later, so it
// identifies the command whatever the item's place in the menu. Elements of one array are given
// the same object name; only the index tells them apart.
void element(platform::forms::ControlArray<QAction>& tableau, int index, QMenu* dans,
             const char* nom, const QString& legende, const char* raccourci = nullptr) {
    tableau.add(index, item(dans, nom, legende, raccourci));
}

}  // namespace

// Works in two passes: first it builds the menus and stores their actions in members, then it
// connects those actions to handlers. The order matters, as connect and the documents table read
// the pointers set in the first pass. A second call would append a second set of menus and leave
// the pointer members on the new one.
void Orvantel::Creer_Menus() {
    // The captions hold accented letters, so the source bytes are read as UTF-8; the & in them
    // marks the mnemonic letter and is not shown as such.
    const auto T = [](const char* texte) { return QString::fromUtf8(texte); };

    // Entries are appended, so the order of the calls from here on is the order on screen.
    MENU_CATALOGUE = menuBarre(this, "MENU_CATALOGUE", T("&Catalogue"));
    MC_NOUVEAU = item(MENU_CATALOGUE, "MC_NOUVEAU", T("&Nouveau"));
    MC_OUVRIR = item(MENU_CATALOGUE, "MC_OUVRIR", T("&Ouvrir"));
    MC_FERMER = item(MENU_CATALOGUE, "MC_FERMER", T("&Fermer"));
    sep1 = separateur(MENU_CATALOGUE, "sep1");
    MC_MODIFIER = item(MENU_CATALOGUE, "MC_MODIFIER", T("&Modifier"));
    MC_SUPPRIMER = item(MENU_CATALOGUE, "MC_SUPPRIMER", T("&Supprimer"));
    sep2 = separateur(MENU_CATALOGUE, "sep2");
    MC_IMPRIMER = item(MENU_CATALOGUE, "MC_IMPRIMER", T("&Imprimer"));
    MC_CONFIMP = item(MENU_CATALOGUE, "MC_CONFIMP", T("&Configurer Imprimante"));
    MC_EXPORTER = menu(this, MENU_CATALOGUE, "MC_EXPORTER", T("&Exporter vers"));
    element(MC_EXPORTER_OPTION, 0, MC_EXPORTER, "MC_EXPORTER_OPTION", T("&Volume"));
    element(MC_EXPORTER_OPTION, 1, MC_EXPORTER, "MC_EXPORTER_OPTION", T("&Tableur"));
    MC_MASTERCDROM = item(MENU_CATALOGUE, "MC_MASTERCDROM", T("&Master CDROM"));
    sep3 = separateur(MENU_CATALOGUE, "sep3");
    MC_IMPORTER = menu(this, MENU_CATALOGUE, "MC_IMPORTER", T("&Importer"));
    element(MC_IMPORTER_OPTION, 0, MC_IMPORTER, "MC_IMPORTER_OPTION", T("A partir de &volume"));
    element(MC_IMPORTER_OPTION, 1, MC_IMPORTER, "MC_IMPORTER_OPTION", T("Fichiers &DBF"));
    Csep1 = separateur(MENU_CATALOGUE, "Csep1");
    MC_MAJ = menu(this, MENU_CATALOGUE, "MC_MAJ", T("&Mise à jour"));
    element(MCM_SEL_OPTION, 0, MC_MAJ, "MCM_SEL_OPTION", T("&Sélective avec un fichier dbf"));
    csep20 = separateur(MENU_CATALOGUE, "csep20");
    MC_QUITTER = item(MENU_CATALOGUE, "MC_QUITTER", T("&Quitter"));

    MENU_EDITION = menuBarre(this, "MENU_EDITION", T("&Edition"));
    ME_NOUVELF = menu(this, MENU_EDITION, "ME_NOUVELF", T("&Nouvelle fiche"));
    element(ME_NOUVELF_OPTION, 0, ME_NOUVELF, "ME_NOUVELF_OPTION", T("&Fichiers"));
    element(ME_NOUVELF_OPTION, 1, ME_NOUVELF, "ME_NOUVELF_OPTION", T("&Presse-papiers"));
    element(ME_NOUVELF_OPTION, 2, ME_NOUVELF, "ME_NOUVELF_OPTION", T("&Interface TWAIN"));
    separateur(ME_NOUVELF);
    // Second array in the same submenu, counted from 0 again. Copie de la fiche is therefore
    // ME_NOUVELF_SANS 1 and goes to ME_NOUVELF_SANS_Click(1), while Presse-papiers, also 1, goes
    // to ME_NOUVELF_OPTION_Click(1).
    element(ME_NOUVELF_SANS, 0, ME_NOUVELF, "ME_NOUVELF_SANS", T("&Sans document"));
    element(ME_NOUVELF_SANS, 1, ME_NOUVELF, "ME_NOUVELF_SANS", T("&Copie de la fiche"));
    separateur(MENU_EDITION);
    ME_RECHIMG = item(MENU_EDITION, "ME_RECHIMG", T("&Recherche d'images"));
    ME_REMPLACER = item(MENU_EDITION, "ME_REMPLACER", T("Rem&placer"));
    // Hidden at first but connected below like the rest, so making it visible is enough to put it
    // in use.
    ME_REMPLACER->setVisible(false);
    separateur(MENU_EDITION);
    ME_LVALEURS = item(MENU_EDITION, "ME_LVALEURS", T("&Listes de valeurs"));
    ME_AIDE = item(MENU_EDITION, "ME_AIDE", T("&Aide au remplissage"));
    sep6 = separateur(MENU_EDITION, "sep6");
    ME_DOCUMENT = menu(this, MENU_EDITION, "ME_DOCUMENT", T("&Documents"));
    MED_EDITER = item(ME_DOCUMENT, "MED_EDITER", T("&Editer"));
    MED_INFORMATIONS = item(ME_DOCUMENT, "MED_INFORMATIONS", T("&Informations"));
    MED_REENREGISTRER = item(ME_DOCUMENT, "MED_REENREGISTRER", T("&Réenregistrer sous"));
    MED_CHANGER = item(ME_DOCUMENT, "MED_CHANGER", T("&Changer_format"));
    MED_IMPRIMER = item(ME_DOCUMENT, "MED_IMPRIMER", T("&Imprimer"));
    MED_COPIER = item(ME_DOCUMENT, "MED_COPIER", T("&Copier l'image"));
    MED_COPIER_REF = item(ME_DOCUMENT, "MED_COPIER_REF", T("Copier la &référence"));
    MED_ZOOM = menu(this, ME_DOCUMENT, "MED_ZOOM", T("&Zoom"));
    MEDZ_AVANT = item(MED_ZOOM, "MEDZ_AVANT", T("&Avant"));
    MEDZ_ARRIERE = item(MED_ZOOM, "MEDZ_ARRIERE", T("&Arriere"));
    MED_SON = menu(this, ME_DOCUMENT, "MED_SON", T("&Son"));
    MEDS_CHOISIR = item(MED_SON, "MEDS_CHOISIR", T("&Choisir"));
    MEDS_EFFACER = item(MED_SON, "MEDS_EFFACER", T("&Effacer"));
    MEDS_JOUER = item(MED_SON, "MEDS_JOUER", T("&Jouer"));
    ME_OPERATION = menu(this, MENU_EDITION, "ME_OPERATION", T("&Opération"));
    MED_DISQUETTE = item(ME_OPERATION, "MED_DISQUETTE", T("&Envoyer sur &volume"));
    separateur(ME_OPERATION);
    MED_AJOUTER = item(ME_OPERATION, "MED_AJOUTER", T("&Ajouter document"));
    MED_EFFACER = item(ME_OPERATION, "MED_EFFACER", T("&Enlever"));
    MED_REMPLACER = item(ME_OPERATION, "MED_REMPLACER", T("&Remplacer par"));
    MED_INSERER = item(ME_OPERATION, "MED_INSERER", T("&Insérer document"));
    separateur(MENU_EDITION);
    ME_SUPPRIMER = menu(this, MENU_EDITION, "ME_SUPPRIMER", T("&Supprimer"));
    element(ME_SUPPRIMER_OPTION, 0, ME_SUPPRIMER, "ME_SUPPRIMER_OPTION", T("Fiche &courante"));
    // Index 1 is not used here: the three entries are 0, 2 and 3. Fiches trouvées is third in the
    // list yet gives ME_SUPPRIMER_OPTION_Click the index 3, so a loop from 0 to 2 would miss it
    // and ask for an element that was not added.
    element(ME_SUPPRIMER_OPTION, 2, ME_SUPPRIMER, "ME_SUPPRIMER_OPTION", T("Fiches &marquées"));
    element(ME_SUPPRIMER_OPTION, 3, ME_SUPPRIMER, "ME_SUPPRIMER_OPTION", T("Fiches &trouvées"));
    // These three sit directly in the Edition menu. Their keys have Qt's default window context:
    // they answer without the menu being opened, as long as the window is active and the focused
    // widget does not claim the key first.
    element(ME_CCC, 0, MENU_EDITION, "ME_CCC", T("Co&uper"), "Ctrl+X");
    element(ME_CCC, 1, MENU_EDITION, "ME_CCC", T("&Copier"), "Ctrl+C");
    element(ME_CCC, 2, MENU_EDITION, "ME_CCC", T("C&oller"), "Ctrl+V");

    MENU_AFFICHAGE = menuBarre(this, "MENU_AFFICHAGE", T("&Affichage"));
    element(MA_MODE, 0, MENU_AFFICHAGE, "MA_MODE", T("&Toutes les fiches"), "Ctrl+T");
    element(MA_MODE, 1, MENU_AFFICHAGE, "MA_MODE", T("Fiches m&arquées"), "Ctrl+A");
    element(MA_MODE, 2, MENU_AFFICHAGE, "MA_MODE", T("Fiches &recherchées"), "Ctrl+R");
    separateur(MENU_AFFICHAGE);
    const char* const vues[] = {"Fiche &mixte",      "Fiche &simple", "Fiche &double",
                                "Fiche &prédéfinie", "&Liste",        "&Imagettes"};
    // Runs parallel to vues: entry i is the key of caption i and becomes MA_TYPE index i. For i =
    // 4 that is &Liste with Ctrl+L, handled by MA_TYPE_Click(4). A new view needs an entry in both
    // arrays and a higher bound in the two loops over MA_TYPE.
    const char* const touches[] = {"Ctrl+M", "Ctrl+S", "Ctrl+D", "Ctrl+P", "Ctrl+L", "Ctrl+I"};
    for (int i = 0; i < 6; ++i) {
        element(MA_TYPE, i, MENU_AFFICHAGE, "MA_TYPE", T(vues[i]), touches[i]);
    }
    for (int i = 0; i < 3; ++i) {
        // Checkable only makes room for a mark; nothing is checked here, and no QActionGroup keeps
        // the marks exclusive, so that is left to the code that sets them.
        MA_MODE[i]->setCheckable(true);
    }
    for (int i = 0; i < 6; ++i) {
        MA_TYPE[i]->setCheckable(true);
    }
    MA_SCENARIO = item(MENU_AFFICHAGE, "MA_SCENARIO", T("&Scénario"), "Ctrl+N");
    sep4 = separateur(MENU_AFFICHAGE, "sep4");
    element(MA_DEFINIR, 0, MENU_AFFICHAGE, "MA_DEFINIR", T("Définir fiche &mixte"));
    // Index 1 here is the predefined card, which is index 3 in MA_TYPE; the two numberings must
    // not be mixed.
    element(MA_DEFINIR, 1, MENU_AFFICHAGE, "MA_DEFINIR", T("Définir fiche &prédéfinie"));

    MENU_RECHERCHE = menuBarre(this, "MENU_RECHERCHE", T("&Recherche"));
    element(MR_OPTION, 0, MENU_RECHERCHE, "MR_OPTION", T("&Simple"));
    element(MR_OPTION, 1, MENU_RECHERCHE, "MR_OPTION", T("&Cibles successives"));
    element(MR_OPTION, 2, MENU_RECHERCHE, "MR_OPTION", T("&Multicritères"));
    separateur(MENU_RECHERCHE);
    MR_ALLERA = item(MENU_RECHERCHE, "MR_ALLERA", T("&Aller à"));
    MR_TRIER = item(MENU_RECHERCHE, "MR_TRIER", T("&Trier"));
    separateur(MENU_RECHERCHE);
    MR_MARQUER = item(MENU_RECHERCHE, "MR_MARQUER", T("&Marquer"));
    MR_DEMARQUER = item(MENU_RECHERCHE, "MR_DEMARQUER", T("&Démarquer"));

    MENU_OPTION = menuBarre(this, "MENU_OPTION", T("&Option"));
    MO_PARAMETRES = item(MENU_OPTION, "MO_PARAMETRES", T("&Paramètres"));
    MO_UTILITAIRES = menu(this, MENU_OPTION, "MO_UTILITAIRES", T("&Utilitaires"));
    MOU_REPARER = item(MO_UTILITAIRES, "MOU_REPARER", T("&Réparer la base"));
    MOU_COMPACTER = item(MO_UTILITAIRES, "MOU_COMPACTER", T("&Compacter la base"));
    MU_Rechercher = item(MO_UTILITAIRES, "MU_Rechercher", T("R&echercher la base"));
    MU_REGIMAG = item(MO_UTILITAIRES, "MU_REGIMAG", T("Ré&générer les imagettes"));
    Mu_importer = item(MO_UTILITAIRES, "Mu_importer", T("&Importer une base"));
    MU_Refer = item(MO_UTILITAIRES, "MU_Refer", T("Modifier le ré&férencement"));
    MU_TAUX_JPG = item(MO_UTILITAIRES, "MU_TAUX_JPG", T("Taux &JPEG"));
    MU_SUP_IMAG = item(MO_UTILITAIRES, "MU_SUP_IMAG", T("Images &non référencées"));
    // These five start greyed, and a disabled action sends no triggered signal, so the menu cannot
    // reach their handlers until the actions are enabled. MU_Rechercher, MU_TAUX_JPG and
    // MU_SUP_IMAG in the same submenu start enabled.
    for (QAction* a : {MOU_REPARER, MOU_COMPACTER, MU_REGIMAG, Mu_importer, MU_Refer}) {
        a->setEnabled(false);
    }
    // The object name has an accent that the member lacks: a lookup by name has to ask for
    // MO_Securité.
    MO_Securite = menu(this, MENU_OPTION, "MO_Securité", T("&Sécurité"));
    MO_PROTECT = item(MO_Securite, "MO_PROTECT", T("&Protection"));
    MO_Administrateur_general =
        item(MO_Securite, "MO_Administrateur_general", T("&Administrateur général"));

    MF_fenetre = menuBarre(this, "MF_fenetre", T("&Fenêtre"));
    // A menu in the bar is hidden through its menuAction; the QMenu itself is only the popup, and
    // its visibility does not affect the entry in the bar.
    MF_fenetre->menuAction()->setVisible(false);
    MF_paniers = item(MF_fenetre, "MF_paniers", T("&Paniers"));
    MF_paniers->setCheckable(true);

    MENU_HELP = menuBarre(this, "MENU_HELP", T("&?"));
    MH_INDEX = item(MENU_HELP, "MH_INDEX", T("&Index"));
    MH_INDEX->setVisible(false);
    MH_APROPOS = item(MENU_HELP, "MH_APROPOS", T("&A propos"));

    MENU_PANIER = menuBarre(this, "MENU_PANIER", T("Paniers"));
    // Built hidden, with its ten commands ready: showing the menuAction is all that is needed to
    // offer them.
    MENU_PANIER->menuAction()->setVisible(false);
    MP_afficher = item(MENU_PANIER, "MP_afficher", T("&Afficher panier"));
    MP_imprimer = item(MENU_PANIER, "MP_imprimer", T("&Imprimer panier"));
    MP_archiver = item(MENU_PANIER, "MP_archiver", T("Arc&hiver panier"));
    MP_recuperer = item(MENU_PANIER, "MP_recuperer", T("Récuperer &archive"));
    MP_recupmarque = item(MENU_PANIER, "MP_recupmarque", T("Récupérer les fiches &marquées"));
    MP_recup = item(MENU_PANIER, "MP_recup", T("&Récupérer la dernière recherche"));
    MP_Enleve = item(MENU_PANIER, "MP_Enleve", T("&Enlever la fiche courante"));
    MP_SupArch = item(MENU_PANIER, "MP_SupArch", T("&Supprimer archive"));
    MP_volume = item(MENU_PANIER, "MP_volume", T("&Envoyer vers volume"));
    MP_effacer = item(MENU_PANIER, "MP_effacer", T("&Effacer panier"));

    // Passing this as context drops each connection when the window is destroyed, so no lambda is
    // called for a window that is gone.
    connect(MC_OUVRIR, &QAction::triggered, this, [this] { MC_OUVRIR_Click(*this); });
    connect(MC_FERMER, &QAction::triggered, this, [this] { MC_FERMER_Click(); });
    connect(MC_NOUVEAU, &QAction::triggered, this, [this] { MC_NOUVEAU_Click(*this); });
    connect(MC_MODIFIER, &QAction::triggered, this, [this] { MC_MODIFIER_Click(*this); });
    connect(MC_SUPPRIMER, &QAction::triggered, this, [this] { MC_SUPPRIMER_Click(*this); });
    // The array's on hands over the element's index first, then the signal's own argument, the
    // checked state, which plain commands ignore.
    ME_SUPPRIMER_OPTION.on(&QAction::triggered,
                           [this](int index, bool) { ME_SUPPRIMER_OPTION_Click(*this, index); });
    connect(MC_QUITTER, &QAction::triggered, this, [this] { MC_quitter_Click(); });
    connect(MC_IMPRIMER, &QAction::triggered, this, [] { MC_IMPRIMER_Click(); });
    connect(MH_APROPOS, &QAction::triggered, this, [this] { MH_APROPOS_Click(); });
    connect(ME_LVALEURS, &QAction::triggered, this, [this] { ME_LVALEURS_Click(); });
    connect(MA_SCENARIO, &QAction::triggered, this, [this] { MA_SCENARIO_Click(); });
    // The check marks of the views and sets are derived from the state: a
    // click must not toggle them.
    MA_TYPE.on(&QAction::triggered, [this](int index, bool coche) {
        // Qt has already flipped the mark when triggered arrives and coche is the new state, so
        // !coche puts the old one back. If view 2 is checked and clicked again, coche is false and
        // the mark is set to true again. setChecked sends toggled but not triggered, so this does
        // not call itself.
        MA_TYPE[index]->setChecked(!coche);
        // Comes after the mark is restored, so that whatever marks the handler sets are not
        // overwritten.
        MA_TYPE_Click(index);
    });
    MA_MODE.on(&QAction::triggered, [this](int index, bool coche) {
        MA_MODE[index]->setChecked(!coche);
        MA_MODE_Click(index);
    });
    connect(MF_paniers, &QAction::triggered, this, [this](bool coche) {
        MF_paniers->setChecked(!coche);
        MF_paniers_Click();
    });
    connect(MOU_COMPACTER, &QAction::triggered, this, [this] { MOU_COMPACTER_Click(); });
    connect(MOU_REPARER, &QAction::triggered, this, [this] { MOU_REPARER_Click(); });
    connect(MU_Rechercher, &QAction::triggered, this, [this] { MU_Rechercher_Click(); });
    connect(Mu_importer, &QAction::triggered, this, [this] { Mu_importer_Click(); });
    connect(MU_REGIMAG, &QAction::triggered, this, [this] { MU_REGIMAG_Click(); });
    connect(MU_SUP_IMAG, &QAction::triggered, this, [this] { MU_SUP_IMAG_Click(); });
    connect(MU_Refer, &QAction::triggered, this, [this] { MU_Refer_Click(); });
    connect(MU_TAUX_JPG, &QAction::triggered, this, [this] { MU_TAUX_JPG_Click(); });
    connect(MC_CONFIMP, &QAction::triggered, this, [this] { MC_CONFIMP_Click(); });
    MC_EXPORTER_OPTION.on(&QAction::triggered,
                          [this](int index, bool) { MC_EXPORTER_OPTION_Click(index); });
    MC_IMPORTER_OPTION.on(&QAction::triggered,
                          [this](int index, bool) { MC_IMPORTER_OPTION_Click(index); });
    MCM_SEL_OPTION.on(&QAction::triggered, [this](int, bool) { MCM_SEL_OPTION_Click(); });
    connect(MC_MASTERCDROM, &QAction::triggered, this, [this] { MC_MASTERCDROM_Click(); });
    ME_NOUVELF_SANS.on(&QAction::triggered,
                       [this](int index, bool) { ME_NOUVELF_SANS_Click(index); });
    connect(ME_RECHIMG, &QAction::triggered, this, [this] { ME_RECHIMG_Click(); });
    // A submenu is opened, not triggered, so the hook is aboutToShow: it runs just before each
    // opening, in time to adjust the entries the user is about to see.
    connect(ME_DOCUMENT, &QMenu::aboutToShow, this, [this] { ME_DOCUMENT_Click(); });
    // Documents, Opération and basket menus.
    const std::pair<QAction*, void (Orvantel::*)()> documents[] = {
        {MED_EDITER, &Orvantel::MED_EDITER_Click},
        {MED_INFORMATIONS, &Orvantel::MED_INFORMATIONS_Click},
        {MED_REENREGISTRER, &Orvantel::MED_REENREGISTRER_Click},
        {MED_CHANGER, &Orvantel::MED_CHANGER_Click},
        {MED_IMPRIMER, &Orvantel::MED_IMPRIMER_Click},
        {MED_COPIER, &Orvantel::MED_COPIER_Click},
        {MED_COPIER_REF, &Orvantel::MED_COPIER_REF_Click},
        {MEDZ_AVANT, &Orvantel::MEDZ_AVANT_Click},
        {MEDZ_ARRIERE, &Orvantel::MEDZ_ARRIERE_Click},
        {MEDS_CHOISIR, &Orvantel::MEDS_CHOISIR_Click},
        {MEDS_EFFACER, &Orvantel::MEDS_EFFACER_Click},
        {MEDS_JOUER, &Orvantel::MEDS_JOUER_Click},
        {MED_AJOUTER, &Orvantel::MED_AJOUTER_Click},
        {MED_EFFACER, &Orvantel::MED_EFFACER_Click},
        {MED_REMPLACER, &Orvantel::MED_REMPLACER_Click},
        {MED_INSERER, &Orvantel::MED_INSERER_Click},
        {MED_DISQUETTE, &Orvantel::MED_DISQUETTE_Click},
        {MP_afficher, &Orvantel::MP_afficher_Click},
        {MP_imprimer, &Orvantel::MP_imprimer_Click},
        {MP_archiver, &Orvantel::MP_archiver_Click},
        {MP_recuperer, &Orvantel::MP_recuperer_Click},
        {MP_recupmarque, &Orvantel::MP_recupmarque_Click},
        {MP_recup, &Orvantel::Mp_recup_Click},
        {MP_Enleve, &Orvantel::MP_Enleve_Click},
        {MP_SupArch, &Orvantel::MP_SupArch_Click},
        {MP_volume, &Orvantel::MP_volume_click},
        {MP_effacer, &Orvantel::MP_effacer_Click},
    };
    // Each row pairs an action with a member function that takes no argument; a new command of
    // this kind needs only a row, with its action created earlier.
    for (const auto& [action, handler] : documents) {
        // h is a copy of the member pointer, because documents is a local array that is gone by
        // the time of the first click; this->*h then calls it on the window.
        connect(action, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
    connect(ME_REMPLACER, &QAction::triggered, this, [this] { ME_REMPLACER_Click(); });
    connect(ME_AIDE, &QAction::triggered, this, [this] { ME_AIDE_Click(); });
    ME_CCC.on(&QAction::triggered, [this](int index, bool) { ME_CCC_Click(index); });
    Relier_Touches_Presse_Papiers(this);
    MA_DEFINIR.on(&QAction::triggered, [this](int index, bool) { MA_DEFINIR_Click(index); });
    connect(MR_ALLERA, &QAction::triggered, this, [this] { MR_ALLERA_Click(); });
    connect(MR_TRIER, &QAction::triggered, this, [this] { MR_TRIER_Click(); });
    connect(MR_MARQUER, &QAction::triggered, this, [this] { Marquer_Selection(); });
    connect(MR_DEMARQUER, &QAction::triggered, this, [this] { Tout_Demarquer(); });
    connect(MO_PARAMETRES, &QAction::triggered, this, [this] { MO_PARAMETRES_Click(); });
    connect(MO_PROTECT, &QAction::triggered, this, [this] { MO_PROTECT_Click(); });
    connect(MO_Administrateur_general, &QAction::triggered, this,
            [this] { MO_Administrateur_general_Click(); });
    connect(MH_INDEX, &QAction::triggered, this, [this] { MH_INDEX_Click(); });
    MR_OPTION.on(&QAction::triggered, [this](int index, bool) { MR_OPTION_Click(index); });
    // The handler receives 0 for files, 1 for the clipboard and 2 for TWAIN, as numbered when the
    // submenu was filled.
    ME_NOUVELF_OPTION.on(&QAction::triggered,
                         [this](int index, bool) { ME_NOUVELF_OPTION_Click(index); });
}
