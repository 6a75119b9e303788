/*
 * Sets up the model designer's window and takes it down again. The constructor creates the menus
 * and the hidden page controls, connects their signals, then calls Form_Load, which reads the
 * model header into Entete and derives menus, colours and title from it. The menu helpers read
 * Entete, so they are called after Lire_Modele. Page controls are registered in Controles in order
 * of creation, and other methods address them by that position. Closing runs through closeEvent,
 * which asks Form_QueryUnload first and turns Type_Modele into the dialog result.
 */
#include "designer/definition_modele.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "cards/modele.h"
#include "cards/types.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/settings.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/texteffects/style.h"

namespace pf = platform::forms;
namespace fx = platform::texteffects;

namespace {

QString T(const char* section, int numero) { return Texte_Langue(QLatin1String(section), numero); }

QAction* Item_Coche(QMenu* menu, const QString& texte) {
    QAction* item = menu->addAction(texte);
    item->setCheckable(true);
    return item;
}

// Both palette roles are set so that the colour holds whether a control draws with its window or
// its button colour. A child widget does not fill its own background by default, hence the
// autofill.
void Peindre(QWidget* controle, int couleur) {
    QPalette p = controle->palette();
    p.setColor(QPalette::Window, fx::toQColor(couleur));
    p.setColor(QPalette::Button, fx::toQColor(couleur));
    controle->setPalette(p);
    controle->setAutoFillBackground(true);
}

}  // namespace

// Form_Load runs from here and reads Est_Modele_Liste, Type_Modele, Numero_Modele and
// Impression_Amelioree, so the caller has to set them before constructing the window, not merely
// before showing it.
DefinitionModele::DefinitionModele(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DefinitionModele"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    setModal(true);

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    Barre_Menus = new QMenuBar(this);
    disposition->setMenuBar(Barre_Menus);
    Zone_Client = new QWidget(this);
    disposition->addWidget(Zone_Client);
    Construire_Menus();

    definitioncadre = new QWidget(Zone_Client);
    definitioncadre->setObjectName(QStringLiteral("definitioncadre"));
    definitioncadre->hide();
    DefinitionFond = new QWidget(definitioncadre);
    DefinitionFond->setObjectName(QStringLiteral("DefinitionFond"));
    HScroll1 = new QScrollBar(Qt::Horizontal, Zone_Client);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, Zone_Client);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->hide();
    Timer1 = new QTimer(this);
    // The timer is only configured here; Form_Load starts it as its last step.
    Timer1->setInterval(1);
    // Registered first, so the frame takes position 0 of Controles and the page position 1; the
    // controls created below follow from 2 on.
    Ajouter_Controle(definitioncadre);
    Ajouter_Controle(DefinitionFond);

    // The first element of each array and the single controls, as placed at
    // design time.
    Text1.add(0, Creer_Sur_Page<StyledLabel>("Text1"));
    Rtext1.add(0, Creer_Sur_Page<RotatedText>("Rtext1"));
    Titre.add(0, Creer_Sur_Page<StyledLabel>("Titre"));
    Champ_Logique.add(0, Creer_Sur_Page<QCheckBox>("Champ_Logique"));
    Marque = Creer_Sur_Page<QCheckBox>("Marque");
    zsaisie = Creer_Sur_Page<StyledLabel>("zsaisie");
    zsaisie1 = Creer_Sur_Page<StyledLabel>("zsaisie1");
    zdate = Creer_Sur_Page<StyledLabel>("zdate");
    rzsaisie = Creer_Sur_Page<RotatedText>("rzsaisie");
    rzsaisie1 = Creer_Sur_Page<RotatedText>("rzsaisie1");
    rzdate = Creer_Sur_Page<RotatedText>("rzdate");
    GearBitmap = Creer_Sur_Page<PictureBox>("GearBitmap");
    GearBitmap1 = Creer_Sur_Page<PictureBox>("GearBitmap1");
    poignee.add(0, Creer_Sur_Page<QWidget>("poignee"));
    ligne.add(0, Creer_Sur_Page<QFrame>("ligne"));

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { HScroll1_Change(v); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
    // The menu signals are triggered and the check boxes use clicked. Neither is emitted by
    // setChecked, so Form_Load can set the marks without running a command.
    connect(MO_IMAGETTE, &QAction::triggered, this, [this] { MO_IMAGETTE_Click(); });
    connect(MO_SEP, &QAction::triggered, this, [this] { MO_SEP_Click(); });
    // The new check state is dropped and the handler gets the index alone; index 0 stands for one
    // row.
    MML_OPTION.on(&QAction::triggered, [this](int index, bool) { MML_OPTION_Click(index); });
    MMC_OPTION.on(&QAction::triggered, [this](int index, bool) { MMC_OPTION_Click(index); });
    connect(MM_NOM, &QAction::triggered, this, [this] { MM_NOM_Click(); });
    connect(MSH_LIBELLE, &QAction::triggered, this, [this] { MSH_LIBELLE_Click(); });
    connect(MSB_LIBELLE, &QAction::triggered, this, [this] { MSB_LIBELLE_Click(); });
    connect(MB_CARACTERES, &QAction::triggered, this, [this] { MB_CARACTERES_Click(); });
    connect(MS_BITPAP, &QAction::triggered, this, [this] { MS_BITPAP_Click(); });
    connect(MM_INIT, &QAction::triggered, this, [this] { MM_INIT_Click(); });
    connect(MM_QUITTER, &QAction::triggered, this, [this] { MM_QUITTER_Click(); });
    connect(M_CHAMPS, &QAction::triggered, this, [this] { M_CHAMPS_Click(); });
    connect(Marque, &QCheckBox::clicked, this, [this] { Marque_Click(); });
    Champ_Logique.on(&QCheckBox::clicked, [this](int index, bool) { Champ_Logique_Click(index); });
    Form_Load();
}

DefinitionModele::~DefinitionModele() = default;

// Creates a control as a child of the page, hidden until it is placed. T needs a constructor that
// takes the parent widget, and the name must be Latin-1. Registration also gives the control its
// event listening.
template <class T>
T* DefinitionModele::Creer_Sur_Page(const char* nom) {
    T* controle = new T(DefinitionFond);
    controle->setObjectName(QLatin1String(nom));
    controle->hide();
    Ajouter_Controle(controle);
    return controle;
}

// The entry is a QPointer, so a control destroyed later leaves a null entry instead of a dangling
// one. The outer frame is registered but not listened to.
void DefinitionModele::Ajouter_Controle(QWidget* controle) {
    Controles.emplace_back(controle);
    if (controle != definitioncadre) Ecouter(controle);
}

// Null can mean two things: the position is out of range, or the control that stood there has been
// destroyed.
QWidget* DefinitionModele::Controle(int index) const {
    if (index < 0 || index >= static_cast<int>(Controles.size())) return nullptr;
    return Controles[index].data();
}

// Form_Load later replaces most of these captions with texts in the chosen language. A single &
// marks the shortcut letter; && shows a real ampersand.
void DefinitionModele::Construire_Menus() {
    M_MODELE = Barre_Menus->addMenu(QStringLiteral("&Modèle"));
    MM_NOM = M_MODELE->addAction(QStringLiteral("&Nom du modèle"));
    MM_LIGNE = M_MODELE->addMenu(QStringLiteral("&Lignes"));
    // Only item 0 of the row and column arrays is made here; Form_Load adds items 1 to 7 for a
    // print card model.
    MML_OPTION.add(0, Item_Coche(MM_LIGNE, QStringLiteral("1")));
    MM_COLONNE = M_MODELE->addMenu(QStringLiteral("&Colonnes"));
    MMC_OPTION.add(0, Item_Coche(MM_COLONNE, QStringLiteral("1")));
    MM_S0 = M_MODELE->addSeparator();
    MM_INIT = M_MODELE->addAction(QStringLiteral("&Initialiser"));
    MM_S1 = M_MODELE->addSeparator();
    MM_QUITTER = M_MODELE->addAction(QStringLiteral("&Quitter"));
    M_CHAMPS = Barre_Menus->addAction(QStringLiteral("&Champs"));
    M_SECTIONS = Barre_Menus->addMenu(QStringLiteral("&Sections"));
    MS_HAUT = M_SECTIONS->addMenu(QStringLiteral("&Haut de page"));
    MSH_LIBELLE = MS_HAUT->addAction(QStringLiteral("&Libellé"));
    MSH_NPAGE = Item_Coche(MS_HAUT, QStringLiteral("&Numéro de page"));
    MS_BAS = M_SECTIONS->addMenu(QStringLiteral("&Bas de page"));
    MSB_LIBELLE = MS_BAS->addAction(QStringLiteral("&Libellé"));
    MSB_NPAGE = Item_Coche(MS_BAS, QStringLiteral("&Numéro de page"));
    MS_BITPAP = M_SECTIONS->addAction(QStringLiteral("&Bitmap"));
    M_BORDURE = Barre_Menus->addMenu(QStringLiteral("St&yle"));
    MB_CADRE = Item_Coche(M_BORDURE, QStringLiteral("&Cadre"));
    MB_VERTIC = Item_Coche(M_BORDURE, QStringLiteral("Traits &verticaux"));
    MB_HORIZ = Item_Coche(M_BORDURE, QStringLiteral("Traits &horizontaux"));
    MB_TITRE = Item_Coche(M_BORDURE, QStringLiteral("&Titre"));
    MB_CCHAMPS = Item_Coche(M_BORDURE, QStringLiteral("&Encadrer champs"));
    MB_S0 = M_BORDURE->addSeparator();
    MB_CARACTERES = M_BORDURE->addAction(QStringLiteral("Ca&ractères..."));
    M_OPTIONS = Barre_Menus->addMenu(QStringLiteral("&Options"));
    MO_SAUT = Item_Coche(M_OPTIONS, QStringLiteral("&Saut de ligne"));
    MO_IMAGETTE = Item_Coche(M_OPTIONS, QStringLiteral("&Utiliser imagette"));
    MO_SEP = Item_Coche(M_OPTIONS, QStringLiteral("&Séparer fiche && image"));
    MO_RATIO = Item_Coche(M_OPTIONS, QStringLiteral("&Conserver ratio"));
    MO_NOM = Item_Coche(M_OPTIONS, QStringLiteral("&Nom de l'image"));
    MO_TEXTE = Item_Coche(M_OPTIONS, QStringLiteral("&Texte associé"));
}

// Depends on the model header, so the answer holds only after Lire_Modele has run.
bool DefinitionModele::Est_Impression_Stylee() const {
    return Est_Modele_Impression() && Impression_Amelioree != 0;
}

// The order matters: the header is read before anything that depends on it, and the handles, the
// title and the timer come last.
void DefinitionModele::Form_Load() {
    Table_Types.clear();
    if (Impression_Amelioree != 0) {
        for (PictureBox* b : {GearBitmap, GearBitmap1}) {
            b->setScrollBarsEnabled(false);
            b->setHandPanning(false);
            b->setKeepProportions(true);
            b->setBackgroundColor(fx::toQColor(fx::kWhite));
            b->setFit(PictureBox::Fit::Box);
        }
    }
    Premier_Affichage = true;
    // Sizes are kept in twips, 1440 to the inch. On a 96 dpi screen a pixel is 15 twips, so the
    // row height is 300 and the handle size 105.
    Hauteur_Ligne = pf::pixelsToTwips(20);
    Taille_Poignee = pf::pixelsToTwips(7);
    // -1 stands for no active handle, since 0 is a valid index.
    Poignee_Active = -1;
    Sablier_On(this);
    Marge_X = 0;
    Marge_Y = 0;

    // The screen cards always show model 0 of their column, whatever an
    // earlier print design left in Numero_Modele.
    const bool ecran = Est_Modele_Liste == 0 && Type_Modele < 2;
    // Type_Modele 0 or 1 without the list flag is a screen card and edits model 0; a list, or a
    // type from 2 up, keeps Numero_Modele.
    Numero_Edite = ecran ? 0 : Numero_Modele;
    Couleur_Page_ = fx::kWhite;
    if (ecran) {
        // Only screen cards ask for the available space and take a card colour; a print model
        // keeps the white page.
        Zone_Disponible(Type_Modele == 0 ? 0 : 1, Largeur_Zone, Hauteur_Zone);
        Couleur_Page_ = Type_Modele == 0 ? Couleur_FicheMixte : Couleur_FichePredef;
    }

    Textes_Menus();
    MS_BITPAP->setVisible(Impression_Amelioree != 0);
    // The casts are needed because a braced list in a range-for must have one element type, and
    // the check boxes are not declared as QWidget pointers.
    for (QWidget* c :
         {DefinitionFond, static_cast<QWidget*>(Champ_Logique[0]), static_cast<QWidget*>(Marque)}) {
        Peindre(c, Couleur_Page_);
    }

    // primaryScreen returns null when no screen is attached; the window then keeps its size, and
    // the client size below is taken from that.
    if (const QScreen* ecran_qt = QGuiApplication::primaryScreen(); ecran_qt != nullptr) {
        setGeometry(ecran_qt->geometry());
    }
    // The window has not been shown yet, so the bar's real height may not be laid out; its size
    // hint stands in. With a height of 1080 and a bar of 22 pixels, 1058 remain, or 15870 twips at
    // 96 dpi.
    const int barre = Barre_Menus->sizeHint().height();
    Largeur_Client = pf::pixelsToTwips(width());
    Hauteur_Client = pf::pixelsToTwips(height() - barre);

    try {
        Creer_Table_Types();
    } catch (const platform::Error&) {
        // No card table: the page stays empty.
    }
    Lire_Modele(Est_Modele_Liste, Type_Modele, Numero_Edite, Entete);
    // Copied straight after the read, before any command can change Styles_Modele; a later copy
    // could include edits.
    Styles_Lus = Styles_Modele;

    Visibilite_Menus();
    // Items run from index 1 to 7 and are captioned 2 to 8. The contains test keeps a second
    // Form_Load from adding them twice.
    if (Est_Modele_Impression() && !Est_Liste()) {
        for (int i = 1; i < 8; ++i) {
            if (MML_OPTION.contains(i)) continue;
            MML_OPTION.add(i, Item_Coche(MM_LIGNE, QString::number(i + 1)));
            MMC_OPTION.add(i, Item_Coche(MM_COLONNE, QString::number(i + 1)));
        }
        // The header counts from 1 and the arrays from 0: three rows tick index 2, captioned 3. A
        // null item is skipped, leaving no mark.
        if (QAction* l = MML_OPTION[Entete.Lignes - 1]) l->setChecked(true);
        if (QAction* c = MMC_OPTION[Entete.Colonnes - 1]) c->setChecked(true);
    }
    Coches_Menus();

    Sablier_Off(this);
    // This is the window's own member, which hides the global of the same name inside the class;
    // the global is not changed here.
    Controle_Courant = nullptr;
    Creer_Poignees();
    Titre_Designer();
    // Ticks are delivered by the event loop, so the page is not built inside this call.
    Timer1->start();
}

// QObject is the base that menus and actions have in common, so the table holds that and the casts
// below choose between setTitle and setText. The top and bottom sections share texts 42 and 43.
void DefinitionModele::Textes_Menus() {
    const std::pair<QObject*, int> textes[] = {
        {M_MODELE, 20},    {MM_NOM, 21},    {MM_LIGNE, 22},    {MM_COLONNE, 23},
        {MM_INIT, 24},     {M_CHAMPS, 30},  {M_SECTIONS, 40},  {MS_HAUT, 41},
        {MSH_LIBELLE, 42}, {MSH_NPAGE, 43}, {MS_BAS, 44},      {MSB_LIBELLE, 42},
        {MSB_NPAGE, 43},   {M_BORDURE, 50}, {MB_CADRE, 51},    {MB_VERTIC, 52},
        {MB_HORIZ, 53},    {MB_TITRE, 54},  {MB_CCHAMPS, 56},  {MB_CARACTERES, 55},
        {M_OPTIONS, 60},   {MO_SAUT, 61},   {MO_IMAGETTE, 62}, {MO_SEP, 63},
        {MO_RATIO, 64},    {MO_NOM, 65},    {MO_TEXTE, 66},
    };
    for (const auto& [objet, numero] : textes) {
        const QString texte = T("DEFMOD", numero);
        if (auto* menu = qobject_cast<QMenu*>(objet)) {
            menu->setTitle(texte);
        } else if (auto* item = qobject_cast<QAction*>(objet)) {
            item->setText(texte);
        }
    }
    MM_QUITTER->setText(T("MENU_CATALOGUE", 23));
    Marque->setText(T("DEFMOD", 1));
}

// A submenu is hidden through its menuAction, the entry shown in its parent. For a screen card,
// what stays is the initialise and quit commands and the field entry.
void DefinitionModele::Visibilite_Menus() {
    const bool impression = Est_Modele_Impression();
    const bool liste = Est_Liste();
    const bool amelioree = Impression_Amelioree != 0;
    MM_NOM->setVisible(impression && Edition_Pro);
    MM_LIGNE->menuAction()->setVisible(impression && !liste);
    MM_COLONNE->menuAction()->setVisible(impression && !liste);
    // The separator shows only if something above it does: a print list outside Edition_Pro hides
    // the name, row and column entries, and so this line too.
    MM_S0->setVisible(impression && (Edition_Pro || !liste));
    M_SECTIONS->menuAction()->setVisible(impression);
    M_BORDURE->menuAction()->setVisible(impression);
    M_OPTIONS->menuAction()->setVisible(impression);
    // A styled print model sets titles and fonts per control.
    MB_TITRE->setVisible(!amelioree);
    MB_S0->setVisible(!amelioree);
    MB_CARACTERES->setVisible(!amelioree);
    MB_CCHAMPS->setVisible(!liste);
    MO_SAUT->setVisible(liste);
    for (QAction* item : {MO_IMAGETTE, MO_SEP, MO_RATIO, MO_NOM, MO_TEXTE}) {
        item->setVisible(!liste);
    }
}

// Any nonzero header value counts as ticked. Only the marks are set here; whether the thumbnail
// and separation items are enabled is decided in Etat_Menus_Image.
void DefinitionModele::Coches_Menus() {
    const std::pair<QAction*, int> coches[] = {
        {MSH_NPAGE, Entete.Numero_Page_Haut},    {MSB_NPAGE, Entete.Numero_Page_Bas},
        {MB_CADRE, Entete.Avec_Cadre},           {MB_VERTIC, Entete.Traits_Verticaux},
        {MB_HORIZ, Entete.Traits_Horizontaux},   {MB_TITRE, Entete.Avec_Titres},
        {MB_CCHAMPS, Entete.Encadrer_Champs},    {MO_SAUT, Entete.Saut_Ligne},
        {MO_IMAGETTE, Entete.Utiliser_Imagette}, {MO_SEP, Entete.Separer_Fiche_Image},
        {MO_RATIO, Entete.Conserver_Ratio},      {MO_NOM, Entete.Nom_Image},
        {MO_TEXTE, Entete.Texte_Associe},
    };
    for (const auto& [item, valeur] : coches) item->setChecked(valeur != 0);
}

// A print model uses text 12 followed by its name in brackets; a screen card uses 10 or 11, from
// Type_Modele 0 or 1.
void DefinitionModele::Titre_Designer() {
    QString titre = QStringLiteral("ORVANTEL - ");
    if (Est_Modele_Impression()) {
        titre += T("DEFMOD", 12) + QStringLiteral("  [") + Entete.Nom + QLatin1Char(']');
    } else {
        titre += T("DEFMOD", 10 + Type_Modele);
    }
    setWindowTitle(titre);
}

// Keeps the two options exclusive. The thumbnail is tested first, so it wins if both are ticked;
// when neither is, both are enabled.
void DefinitionModele::Etat_Menus_Image() {
    if (MO_IMAGETTE->isChecked()) {
        MO_SEP->setEnabled(false);
        MO_SEP->setChecked(false);
        return;
    }
    MO_SEP->setEnabled(true);
    if (MO_SEP->isChecked()) {
        MO_IMAGETTE->setEnabled(false);
        MO_IMAGETTE->setChecked(false);
    } else {
        MO_IMAGETTE->setEnabled(true);
    }
}

// The base handler is not called: it closes through reject(), which is empty here, so it would
// leave the window open.
void DefinitionModele::closeEvent(QCloseEvent* evenement) {
    if (Ferme_) {
        evenement->accept();
        return;
    }
    bool annuler = false;
    Form_QueryUnload(annuler);
    if (annuler) {
        evenement->ignore();
        return;
    }
    // Set before the unload and done(), so that a further close event is accepted at once, without
    // a second question or unload.
    Ferme_ = true;
    Form_Unload();
    evenement->accept();
    // Read after the question, because Type_Modele is -1 when the user leaves without saving.
    QDialog::done(Type_Modele == -1 ? QDialog::Rejected : QDialog::Accepted);
}

// Escape is no command of the designer: the window closes by Quitter or
// its close box, through the question.
void DefinitionModele::reject() {}

// The timer stops first, so no later tick works on the emptied Elements.
void DefinitionModele::Form_Unload() {
    Timer1->stop();
    Elements.clear();
    Sablier_Off(this);
}

// Removes what was added at run time and keeps index 0 of both menu arrays, which the constructor
// made.
void DefinitionModele::Decharger_Controles_Dynamiques() {
    for (auto* tableau : {&MML_OPTION, &MMC_OPTION}) {
        for (int i : tableau->indexes()) {
            if (i != 0) tableau->remove(i);
        }
    }
    pf::destroyDynamicControls(this);
    // Has to follow the destruction, since an entry turns null only once its widget is gone. Later
    // entries move down, so positions in Controles obtained earlier are no longer valid.
    std::erase_if(Controles, [](const QPointer<QWidget>& c) { return c.isNull(); });
}
