/*
 * Shows the settings on five tab pages and writes them back when accepted. Form_Load copies the
 * session's variables into the controls, and Command1_Click copies them back, so a cancelled
 * dialog leaves those variables alone; Parametres_Modifies tells the opener which end it was. Two
 * things follow other rules: a language button acts at once, and the seven rights are written to
 * the workstation's record only if Activer_Droits has unlocked their boxes. Several lists store
 * positions instead of texts, so the filling, choosing and storing code must agree on the order of
 * entries.
 */
#include "rights/parametres.h"

#include <QColor>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "core/edition.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/formats_images.h"
#include "platform/folders/folders.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/interface_font.h"
#include "platform/forms/twips.h"
#include "platform/profile/profile.h"
#include "platform/texteffects/style.h"
#include "rights/administrateur.h"
#include "rights/droits_poste.h"
#include "rights/textes_parametres.h"

namespace pf = platform::forms;
using pf::createPlaced;
using pf::twipsToPixels;

// True only after OK; by then the session's variables already hold the new values.
bool Parametres_Modifies = false;

namespace {

// The one loaded dialog, set by the constructor and cleared by the destructor. Forme and Chargee
// depend on it.
Parametres* forme_chargee = nullptr;

// Sizes are in twips. kHauteurOnglets includes the tab bar, so a page is 4800 - 360 = 4440 high.
constexpr int kOnglets = 5;
constexpr int kLargeurOnglets = 7200;
constexpr int kHauteurOnglets = 4800;
constexpr int kHauteurBarre = 360;

// The rights of the record in the order of the boxes: Checkcata(0) to (2),
// then Checkfiche(0) to (3).
constexpr bool Droits_Poste_Type::*kDroits[] = {
    &Droits_Poste_Type::Creation_Catalogues,    &Droits_Poste_Type::Modification_Structure,
    &Droits_Poste_Type::Suppression_Catalogues, &Droits_Poste_Type::Ajout_Fiches,
    &Droits_Poste_Type::Modification_Fiches,    &Droits_Poste_Type::Suppression_Fiches,
    &Droits_Poste_Type::Affichage_Non_Restreint};

// The save formats offered per depth (24, 8, 4, 1 bits).
const std::array<std::vector<int>, 4> kFormats = {
    {{2, 33, 21, 40}, {2, 31, 40}, {2, 31, 40}, {2, 31, 4}}};

// The setting stores the position in this table: "3x5" is 4. Inserting or reordering entries would
// change the meaning of values already stored.
const char* const kMosaiques[] = {"2x2", "2x3", "3x3", "3x4", "3x5", "4x4",
                                  "4x5", "5x5", "5x6", "6x6", "6x7", "7x7"};
// The list shows these after a "none" entry, and FormatImagette is the list index minus one:
// "128x128" is entry 3 and is stored as 2, while "none" is stored as -1.
const char* const kImagettes[] = {"64x64",   "96x96",   "128x128", "192x192",
                                  "256x256", "384x384", "512x512"};

// The index of a value in 0 .. count - 1, the first entry otherwise.
int entree(int valeur, int nombre) { return valeur >= 0 && valeur < nombre ? valeur : 0; }

// A flag for the language buttons.
QPixmap drapeau(int langue) {
    // A new QPixmap has undefined content, so every branch has to paint the full 24 by 16 pixels:
    // 8 + 8 + 8 across in the first, 6 + 5 + 5 down in the second.
    QPixmap image(24, 16);
    QPainter p(&image);
    switch (langue) {
        case 0:
            p.fillRect(0, 0, 8, 16, QColor(0, 35, 149));
            p.fillRect(8, 0, 8, 16, Qt::white);
            p.fillRect(16, 0, 8, 16, QColor(237, 41, 57));
            break;
        case 1:
            p.fillRect(0, 0, 24, 6, Qt::black);
            p.fillRect(0, 6, 24, 5, QColor(221, 0, 0));
            p.fillRect(0, 11, 24, 5, QColor(255, 206, 0));
            break;
        default:
            p.fillRect(0, 0, 24, 16, QColor(1, 33, 105));
            // The drawing order matters: the diagonals come first, then the white cross over them,
            // then a red one two pixels narrower that leaves a white edge of one pixel on each
            // side.
            p.setPen(QPen(Qt::white, 4));
            p.drawLine(0, 0, 24, 16);
            p.drawLine(0, 16, 24, 0);
            p.fillRect(9, 0, 6, 16, Qt::white);
            p.fillRect(0, 5, 24, 6, Qt::white);
            p.fillRect(10, 0, 4, 16, QColor(200, 16, 46));
            p.fillRect(0, 6, 24, 4, QColor(200, 16, 46));
            break;
    }
    return image;
}

// These two conversions must stay each other's inverse: the load puts a stored colour into a
// sample's palette and OK reads it back from there.
QColor couleur_qt(int couleur) { return platform::texteffects::toQColor(couleur); }
int couleur_reglage(const QColor& couleur) { return platform::texteffects::fromQColor(couleur); }

// A white bordered label that shows a path and opens a chooser when clicked.
QLabel* chemin(QWidget* parent, const char* nom, int gauche, int haut) {
    auto* l = createPlaced<QLabel>(parent, nom, gauche, haut, 6600, 285);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child label does not paint its palette's Window colour unless auto-fill is on.
    l->setAutoFillBackground(true);
    QPalette fond = l->palette();
    fond.setColor(QPalette::Window, Qt::white);
    l->setPalette(fond);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// A file chooser starting at the path a label shows.
pf::FileRequest demande_chemin(const QString& filtre, const QString& legende) {
    pf::FileRequest demande;
    demande.title = QStringLiteral("ORVANTEL");
    demande.filter = filtre;
    demande.filterIndex = 1;
    // The label holds the path as stored, so it is converted before use. An empty label leaves the
    // starting directory unset; otherwise "/data/base.bak" starts the chooser in "/data".
    demande.fileName = platform::folders::fromWindowsPath(legende);
    if (!demande.fileName.isEmpty()) {
        demande.initialDir = QFileInfo(demande.fileName).absolutePath();
    }
    return demande;
}

}  // namespace

Parametres& Parametres::Forme(QWidget* parent) {
    // The result of new is not kept because the constructor records itself in forme_chargee, and
    // the parent owns the dialog. When one is already loaded, the parent argument is ignored.
    if (!forme_chargee) new Parametres(parent ? parent : pf::mainWindow());
    return *forme_chargee;
}

Parametres* Parametres::Chargee() { return forme_chargee; }

Parametres::Parametres(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    // Recorded before the rest is built, so Chargee() already finds the dialog while Form_Load
    // runs.
    forme_chargee = this;
    setObjectName(QStringLiteral("Parametres"));
    setModal(true);

    // The strip is only the row of tabs. The pages are separate widgets, shown and hidden by
    // TabStrip1_Click, and Page(i) belongs to tab i.
    TabStrip1 = createPlaced<QTabBar>(this, "TabStrip1", 50, 50, kLargeurOnglets, kHauteurBarre);
    platform::forms::useNarrowMargins(TabStrip1);
    for (int i = 0; i < kOnglets; ++i) {
        TabStrip1->addTab(QString());
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Page"));
        page->hide();
        Page.add(i, page);
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);

    // General
    QWidget* p = Page[0];
    Label2 = createPlaced<QLabel>(p, "Label2", 240, 240, 2400, 255);
    username = createPlaced<QLineEdit>(p, "username", 2760, 210, 4200, 315);
    CheckRestitution = createPlaced<QCheckBox>(p, "CheckRestitution", 240, 720, 6700, 285);
    CheckExterne = createPlaced<QCheckBox>(p, "CheckExterne", 240, 1200, 6700, 285);
    Repert_Externe = chemin(p, "Repert_Externe", 360, 1530);
    CheckCopie = createPlaced<QCheckBox>(p, "CheckCopie", 240, 2010, 6700, 285);
    Repert_Copie = chemin(p, "Repert_Copie", 360, 2340);
    Frame5 = createPlaced<QGroupBox>(p, "Frame5", 240, 2880, 3000, 960);
    // The order is that of the language numbers less one, since Command3_Click turns button i into
    // Langue i + 1; drapeau uses the same zero-based index. The names stay in their own language
    // whatever the current one is.
    const char* const langues[] = {"Français", "Deutsch", "English"};
    for (int i = 0; i < 3; ++i) {
        auto* b = createPlaced<QPushButton>(Frame5, "Command3", 180 + i * 900, 330, 720, 480);
        b->setIcon(drapeau(i));
        b->setIconSize(QSize(24, 16));
        b->setToolTip(QString::fromUtf8(langues[i]));
        b->setAutoDefault(false);
        Command3.add(i, b);
    }

    // Scanned-picture formats
    p = Page[1];
    Label10 = createPlaced<QLabel>(p, "Label10", 240, 240, 4000, 255);
    Slider1 = createPlaced<QSlider>(p, "Slider1", 240, 540, 5400, 375);
    Slider1->setOrientation(Qt::Horizontal);
    // The slider clamps what it is given, so a stored rate of 100 would show as 99 and OK would
    // store 99.
    Slider1->setRange(0, 99);
    Label11 = createPlaced<QLabel>(p, "Label11", 5760, 600, 720, 255);
    Label12 = createPlaced<QLabel>(p, "Label12", 240, 960, 6700, 495);
    Label12->setWordWrap(true);
    Frame3D14 = createPlaced<QGroupBox>(p, "Frame3D14", 240, 1560, 6700, 2040);
    // Lets one loop fill four separate members. Row i is the depth of row i in kFormats, and
    // ComboDouble takes the same index.
    QLabel** etiquettes[] = {&Label22, &Label23, &Label24, &Label3};
    const char* const noms_etiquettes[] = {"Label22", "Label23", "Label24", "Label3"};
    for (int i = 0; i < 4; ++i) {
        *etiquettes[i] =
            createPlaced<QLabel>(Frame3D14, noms_etiquettes[i], 240, 390 + i * 420, 3600, 255);
        ComboDouble.add(
            i, createPlaced<QComboBox>(Frame3D14, "ComboDouble", 4080, 360 + i * 420, 2400, 315));
    }
    Check_TWAIN_mp = createPlaced<QCheckBox>(p, "Check_TWAIN_mp", 240, 3720, 3300, 285);
    Check_Acqu_Imagettes =
        createPlaced<QCheckBox>(p, "Check_Acqu_Imagettes", 3600, 3720, 3300, 285);
    // Hidden, yet still loaded and read back, so OK preserves both settings as they were.
    Check_TWAIN_mp->setVisible(false);
    Check_Acqu_Imagettes->setVisible(false);

    // Pictures and documents
    p = Page[2];
    Checkdep = createPlaced<QCheckBox>(p, "Checkdep", 240, 240, 6700, 285);
    Frame3D10 = createPlaced<QGroupBox>(p, "Frame3D10", 240, 660, 6700, 2040);
    Label9 = createPlaced<QLabel>(Frame3D10, "Label9", 240, 330, 6240, 255);
    Check_Doubles_Amovibles =
        createPlaced<QCheckBox>(Frame3D10, "Check_Doubles_Amovibles", 240, 660, 6240, 285);
    Check_doubles_reseau =
        createPlaced<QCheckBox>(Frame3D10, "Check_doubles_reseau", 240, 990, 6240, 285);
    Labelcd = createPlaced<QLabel>(Frame3D10, "Labelcd", 240, 1440, 3600, 255);
    combocd = createPlaced<QComboBox>(Frame3D10, "combocd", 4080, 1410, 2400, 315);
    Labelnet = createPlaced<QLabel>(Frame3D10, "Labelnet", 240, 1800, 3600, 255);
    Combonet = createPlaced<QComboBox>(Frame3D10, "Combonet", 4080, 1770, 2400, 315);
    // ReductionNet still passes through the hidden list: a value from 1 to 10 survives OK, and
    // anything else becomes 1.
    Labelnet->setVisible(false);
    Combonet->setVisible(false);
    Frame4 = createPlaced<QGroupBox>(p, "Frame4", 240, 2880, 6700, 900);
    Label4 = createPlaced<QLabel>(Frame4, "Label4", 240, 420, 3600, 255);
    Combo2 = createPlaced<QComboBox>(Frame4, "Combo2", 4080, 390, 2400, 315);

    // Display
    p = Page[3];
    Frame1 = createPlaced<QGroupBox>(p, "Frame1", 120, 120, 3420, 900);
    Frame1->setTitle(QStringLiteral("Documents"));
    Label1 = createPlaced<QLabel>(Frame1, "Label1", 120, 300, 3180, 255);
    Combo1 = createPlaced<QComboBox>(Frame1, "Combo1", 120, 540, 3180, 315);
    Frame3D3 = createPlaced<QGroupBox>(p, "Frame3D3", 3660, 120, 3420, 2580);
    // These four tables are read in parallel: position i must designate the same display type in
    // each of them, or a caption would stand beside another type's colour.
    QLabel** libelles[] = {&Check_ratio_fmixte, &Check_ratio_fsimple, &Check_ratio_fdouble,
                           &Check_ratio_fpred,  &Check_ratio_liste,   &Check_ratio_imagette};
    QLabel** echantillons[] = {&Pic_fmixte, &Pic_fsimple, &Pic_fdouble,
                               &Pic_fpred,  &Pic_liste,   &Pic_imagette};
    const char* const noms_libelles[] = {"Check_ratio_fmixte",  "Check_ratio_fsimple",
                                         "Check_ratio_fdouble", "Check_ratio_fpred",
                                         "Check_ratio_liste",   "Check_ratio_imagette"};
    const char* const noms_echantillons[] = {"Pic_fmixte", "Pic_fsimple", "Pic_fdouble",
                                             "Pic_fpred",  "Pic_liste",   "Pic_imagette"};
    for (int i = 0; i < 6; ++i) {
        const int haut = 330 + i * 360;
        *libelles[i] = createPlaced<QLabel>(Frame3D3, noms_libelles[i], 720, haut, 2580, 255);
        *echantillons[i] = Echantillon(Frame3D3, noms_echantillons[i], haut);
    }
    Frame3D8 = createPlaced<QGroupBox>(p, "Frame3D8", 120, 1140, 3420, 1560);
    Label18 = createPlaced<QLabel>(Frame3D8, "Label18", 120, 300, 3180, 255);
    ComboNbImagettes = createPlaced<QComboBox>(Frame3D8, "ComboNbImagettes", 120, 540, 3180, 315);
    Label8 = createPlaced<QLabel>(Frame3D8, "Label8", 120, 900, 3180, 255);
    Format_Mosaique = createPlaced<QComboBox>(Frame3D8, "Format_Mosaique", 120, 1140, 3180, 315);
    Frame2 = createPlaced<QGroupBox>(p, "Frame2", 120, 2820, 6960, 1080);
    Label16 = createPlaced<QLabel>(Frame2, "Label16", 120, 360, 3000, 255);
    Format_Imagette = createPlaced<QComboBox>(Frame2, "Format_Imagette", 3240, 330, 3000, 315);
    Checkratio = createPlaced<QCheckBox>(Frame2, "Checkratio", 120, 720, 6600, 285);

    // Station configuration
    p = Page[4];
    framecata = createPlaced<QGroupBox>(p, "framecata", 240, 120, 6700, 1320);
    for (int i = 0; i < 3; ++i) {
        Checkcata.add(
            i, createPlaced<QCheckBox>(framecata, "Checkcata", 240, 300 + i * 330, 6240, 285));
    }
    framefiche = createPlaced<QGroupBox>(p, "framefiche", 240, 1560, 6700, 1320);
    for (int i = 0; i < 3; ++i) {
        Checkfiche.add(
            i, createPlaced<QCheckBox>(framefiche, "Checkfiche", 240, 300 + i * 330, 6240, 285));
    }
    Frame3 = createPlaced<QGroupBox>(p, "Frame3", 240, 3000, 5100, 660);
    // The fourth box of the array sits in a frame of its own, but its index 3 makes it the last of
    // the seven rights in kDroits.
    Checkfiche.add(3, createPlaced<QCheckBox>(Frame3, "Checkfiche", 240, 300, 4620, 285));
    Modifconf = createPlaced<QPushButton>(p, "Modifconf", 5460, 3180, 1480, 405);
    Modifconf->setText(QStringLiteral("&Identification"));
    Modifconf->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Command3.on(&QPushButton::clicked, [this](int index, bool) { Command3_Click(index); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Modifconf, &QPushButton::clicked, this, [this] { Modifconf_Click(); });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    // QLabel has no clicked signal, so the clicks on the paths and the colour samples are caught
    // in eventFilter.
    Repert_Copie->installEventFilter(this);
    Repert_Externe->installEventFilter(this);

    // Runs once every control and connection exists, and before the centring below, because it
    // sets the window's size.
    Form_Load();
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
}

Parametres::~Parametres() {
    // The test keeps the destruction of one dialog from clearing the pointer to another that has
    // been recorded since.
    if (forme_chargee == this) forme_chargee = nullptr;
}

// The sample's colour lives in its palette's Window role: Form_Load writes it, Choisir_Couleur
// changes it and Command1_Click reads it, so no separate variable holds the pending choice.
QLabel* Parametres::Echantillon(QWidget* cadre, const char* nom, int haut) {
    auto* e = createPlaced<QLabel>(cadre, nom, 180, haut - 30, 420, 300);
    e->setFrameStyle(QFrame::Box | QFrame::Plain);
    e->setAutoFillBackground(true);
    e->setCursor(Qt::PointingHandCursor);
    e->installEventFilter(this);
    return e;
}

bool Parametres::eventFilter(QObject* objet, QEvent* evenement) {
    // Only the release of the left button counts. A handled click is consumed; everything else
    // goes on to QDialog, and the cast is valid because the event type is tested first.
    if (evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        if (objet == Repert_Copie) {
            Repert_Copie_Click();
            return true;
        }
        if (objet == Repert_Externe) {
            Repert_Externe_Click();
            return true;
        }
        for (QLabel* e :
             {Pic_fmixte, Pic_fsimple, Pic_fdouble, Pic_fpred, Pic_liste, Pic_imagette}) {
            if (objet == e) {
                Choisir_Couleur(e);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

// Keeps the boxes and droits_debloques_ in step. Command1_Click tests the flag, so enabling the
// boxes without it would let the user change rights that OK then ignores.
void Parametres::Activer_Droits(bool actif) {
    for (int i = 0; i < 3; ++i) Checkcata[i]->setEnabled(actif);
    for (int i = 0; i < 4; ++i) Checkfiche[i]->setEnabled(actif);
    droits_debloques_ = actif;
}

// ---- Load ----

void Parametres::Form_Load() {
    Parametres_Modifies = false;
    // Form_QueryUnload makes the opposite call under the same condition.
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Arriere_Plan(); });

    // False is the mode in which the administrators' dialogs identify; true is the one in which
    // they change the stored name and password.
    Admin_Poste_Identifie = false;
    for (int i = 0; i < 7; ++i) {
        // The seven rights run over two control arrays: i = 2 is Checkcata(2), i = 3 is
        // Checkfiche(0) and i = 6 is Checkfiche(3).
        QCheckBox* boite = i < 3 ? Checkcata[i] : Checkfiche[i - 3];
        const bool droit = Droits_Poste.*kDroits[i];
        // The last box asks whether the display is restricted.
        boite->setChecked(i == 6 ? !droit : droit);
    }
    Activer_Droits(false);
    Checkdep->setChecked(DepImage != 0);

    // Geometry: the pages lie on the tab strip's client area.
    setFixedSize(twipsToPixels(kLargeurOnglets + 200), twipsToPixels(kHauteurOnglets + 405 + 600));
    // A page starts at 50 + 360 = 410 and is 4440 high, so it ends at 4850, where the 4800 high
    // tab area starting at 50 ends too.
    for (int i = 0; i < kOnglets; ++i) {
        pf::placeInTwips(Page[i], 50, 50 + kHauteurBarre, kLargeurOnglets,
                         kHauteurOnglets - kHauteurBarre);
    }
    // The first button runs from 4500 to 5775 and the second from 5900 to 7175, inside a window
    // 7400 wide. Both start at 5000, below the pages.
    pf::placeInTwips(Command1, kLargeurOnglets - 2700, kHauteurOnglets + 200, 1275, 405);
    pf::placeInTwips(Command2, kLargeurOnglets - 1300, kHauteurOnglets + 200, 1275, 405);
    Page[0]->raise();

    // Without the right to modify, the button that leads to the identification disappears with the
    // two frames. Frame3 stays visible, but its box was disabled by Activer_Droits(false) above.
    if (!Modification_Autorisee) {
        Combo2->setEnabled(false);
        combocd->setEnabled(false);
        Combonet->setEnabled(false);
        framecata->setVisible(false);
        framefiche->setVisible(false);
        Modifconf->setVisible(false);
    }

    Slider1->setValue(TauxJpeg);
    // The slider sends no valueChanged when the stored rate equals its initial 0, so the label is
    // also written here.
    Label11->setText(QString::number(Slider1->value()));

    Textes_Parametres();
    // The lists must be filled before Choisir_Entrees, because an index set on an empty combo box
    // is lost.
    Remplir_Listes();

    CheckRestitution->setChecked(Restitution_Interne);
    CheckCopie->setEnabled(Modification_Autorisee);
    Repert_Copie->setEnabled(Modification_Autorisee);
    CheckCopie->setChecked(BackupOK);
    Repert_Copie->setText(BackupChemin);
    CheckExterne->setChecked(ExterneOK);
    Repert_Externe->setText(ExterneChemin);

    Formats_Double = {};
    for (int liste = 0; liste < 4; ++liste) {
        for (size_t i = 0; i < kFormats[liste].size(); ++i) {
            Formats_Double[liste][i] = kFormats[liste][i];
        }
    }
    // The counts are the row lengths of kFormats: four formats for 24 bits and three for each
    // other depth. A larger count would offer cells that the loop above did not fill.
    Remplir_Format(0, 4, Double24);
    Remplir_Format(1, 3, Double8);
    Remplir_Format(2, 3, Double4);
    Remplir_Format(3, 3, Double1);

    Check_TWAIN_mp->setChecked(TWAINMultiPages);
    Choisir_Entrees();

    Checkratio->setChecked(Imagette_Ratio_Image);
    Check_Doubles_Amovibles->setChecked(Doubles_disques_amovibles);
    Check_doubles_reseau->setChecked(Doubles_disques_reseau);
    Check_Acqu_Imagettes->setChecked(Planche_imagettes);
    // A disabled box still keeps its check mark, so OK stores the setting unchanged in an edition
    // that lacks the feature.
    Check_doubles_reseau->setEnabled(Edition_Reseau);
    Check_TWAIN_mp->setEnabled(Edition_Pro);

    const std::pair<QLabel*, int> couleurs[] = {{Pic_fmixte, Couleur_FicheMixte},
                                                {Pic_fsimple, Couleur_FicheTypeSimple},
                                                {Pic_fdouble, Couleur_FicheTypeDouble},
                                                {Pic_fpred, Couleur_FichePredef},
                                                {Pic_liste, Couleur_Liste},
                                                {Pic_imagette, Couleur_Imagette}};
    for (const auto& [echantillon, couleur] : couleurs) {
        QPalette fond = echantillon->palette();
        fond.setColor(QPalette::Window, couleur_qt(couleur));
        echantillon->setPalette(fond);
    }
    username->setText(Nom_Utilisateur);

    // Tabs are counted from 1 here, so 0 matches none and the call below really shows the first
    // page instead of returning early. The blocker keeps setCurrentIndex from running the same
    // handler on its own.
    Onglet_Courant = 0;
    {
        QSignalBlocker silence(TabStrip1);
        TabStrip1->setCurrentIndex(0);
    }
    TabStrip1_Click();
}

// The lists are choose-only: a stored value without an entry shows the
// first entry, so that OK always stores a value of the list.
void Parametres::Remplir_Listes() {
    const QString aucun = Texte_Langue(QStringLiteral("PARAMETR"), 27);
    Combo2->clear();
    Combo2->addItems(
        {aucun, QStringLiteral("192x128"), QStringLiteral("384x256"), QStringLiteral("768x512")});
    // Entry k stands for a reduction of k + 1: entry 0 is full size (1), and "1:4" is entry 3.
    for (QComboBox* liste : {combocd, Combonet}) {
        liste->clear();
        liste->addItem(QStringLiteral("Taille réelle"));
        for (int i = 2; i <= 10; ++i) liste->addItem(QStringLiteral("1:%1").arg(i));
    }
    const QString lignes = Texte_Langue(QStringLiteral("PARAMETR"), 26);
    Combo1->clear();
    // Extra_L is the position in this list, not the number in the caption: "3" followed by the
    // word for lines is entry 2 and is stored as 2.
    Combo1->addItems({aucun, QStringLiteral("2 ") + lignes, QStringLiteral("3 ") + lignes,
                      QStringLiteral("4 ") + lignes});
    Format_Imagette->clear();
    Format_Imagette->addItem(aucun);
    for (const char* taille : kImagettes) Format_Imagette->addItem(QString::fromLatin1(taille));
    Format_Mosaique->clear();
    for (const char* format : kMosaiques) Format_Mosaique->addItem(QString::fromLatin1(format));
    ComboNbImagettes->clear();
    // Six entries, 4 to 14 in steps of two. Ten is entry (10 - 4) / 2 = 3, and OK computes 4 + 2 *
    // 3 = 10 again; both formulas depend on this start and step.
    for (int n = 4; n <= 14; n += 2) ComboNbImagettes->addItem(QString::number(n));
}

void Parametres::Choisir_Entrees() {
    // Photo CD: pages 3, 2 and 1 have entries; -1 and anything else show
    // the first entry (no copy).
    const int photo =
        CD_Photo_double >= 1 && CD_Photo_double <= 3 ? Index_PhotoCD(CD_Photo_double) + 1 : 0;
    // Entry 0 means no copy, hence the + 1 on the index of a page. Command1_Click takes it off
    // again before asking Page_PhotoCD.
    Combo2->setCurrentIndex(photo);
    Combo1->setCurrentIndex(entree(Extra_L, Combo1->count()));
    Format_Imagette->setCurrentIndex(entree(FormatImagette + 1, Format_Imagette->count()));
    // The member list box hides the setting of the same name, so the setting needs the leading
    // "::".
    Format_Mosaique->setCurrentIndex(entree(::Format_Mosaique, Format_Mosaique->count()));
    // An odd or out-of-range number, such as 7, selects the first entry, and OK then stores 4.
    const int nombre = NombreImagettes;
    ComboNbImagettes->setCurrentIndex(
        nombre >= 4 && nombre <= 14 && nombre % 2 == 0 ? (nombre - 4) / 2 : 0);
    combocd->setCurrentIndex(ReductionCd >= 2 && ReductionCd <= 10 ? ReductionCd - 1 : 0);
    Combonet->setCurrentIndex(ReductionNet >= 2 && ReductionNet <= 10 ? ReductionNet - 1 : 0);
}

// The box's position must remain the column in Formats_Double, because OK finds the code by index;
// the entries cannot be sorted. For 8 bits the code 31 selects entry 1. A code missing from the
// row selects entry 0, which OK then stores.
void Parametres::Remplir_Format(int liste, int nombre, int code) {
    QComboBox* boite = ComboDouble[liste];
    boite->clear();
    int choisi = 0;
    for (int i = 0; i < nombre; ++i) {
        boite->addItem(Nom_Format(Formats_Double[liste][i]));
        if (Formats_Double[liste][i] == code) choisi = i;
    }
    boite->setCurrentIndex(choisi);
}

// ---- Events ----

void Parametres::TabStrip1_Click() {
    const int s = TabStrip1->currentIndex() + 1;
    // Nothing to do when the page is already shown; Form_Load relies on Onglet_Courant being 0 to
    // get past this test.
    if (s == Onglet_Courant) return;
    for (int i = 0; i < kOnglets; ++i) Page[i]->hide();
    Page[s - 1]->show();
    Page[s - 1]->raise();
    Onglet_Courant = s;
}

void Parametres::Slider1_Change() { Label11->setText(QString::number(Slider1->value())); }

void Parametres::Command1_Click() {
    if (Modification_Autorisee && droits_debloques_) {
        // Starts from a copy of the session's record, so the administrator's name, the stored
        // password and the other fields are written back unchanged; only the seven rights are
        // replaced.
        Droits_Poste_Type droits = Droits_Poste;
        for (int i = 0; i < 7; ++i) {
            const bool coche = (i < 3 ? Checkcata[i] : Checkfiche[i - 3])->isChecked();
            // The last right is stored inverted: a checked box (display restricted) gives
            // Affichage_Non_Restreint = false.
            droits.*kDroits[i] = i == 6 ? !coche : coche;
        }
        // If the write fails, the session's rights stay as they were, while the other settings
        // below are still stored and the dialog still closes.
        Enregistrer_Droits_Poste(droits);
    }

    Restitution_Interne = CheckRestitution->isChecked();
    BackupChemin = Repert_Copie->text();
    BackupOK = CheckCopie->isChecked();
    ExterneOK = CheckExterne->isChecked();
    ExterneChemin = Repert_Externe->text();
    // Same order as ComboDouble: 24, 8, 4 and 1 bits. A list without a selection has index -1,
    // which the max below turns into the first entry.
    int* const formats[] = {&Double24, &Double8, &Double4, &Double1};
    for (int liste = 0; liste < 4; ++liste) {
        *formats[liste] = Formats_Double[liste][std::max(0, ComboDouble[liste]->currentIndex())];
    }
    TauxJpeg = Slider1->value();
    TWAINMultiPages = Check_TWAIN_mp->isChecked();
    // -1 stands for no copy and remains unless a size was chosen.
    CD_Photo_double = -1;
    if (Combo2->currentIndex() > 0) CD_Photo_double = Page_PhotoCD(Combo2->currentIndex() - 1);
    Extra_L = std::max(0, Combo1->currentIndex());
    Doubles_disques_amovibles = Check_Doubles_Amovibles->isChecked();
    Doubles_disques_reseau = Check_doubles_reseau->isChecked();
    const auto fond = [](QLabel* echantillon) {
        return couleur_reglage(echantillon->palette().color(QPalette::Window));
    };
    Couleur_FichePredef = fond(Pic_fpred);
    Couleur_FicheTypeDouble = fond(Pic_fdouble);
    Couleur_FicheTypeSimple = fond(Pic_fsimple);
    Couleur_FicheMixte = fond(Pic_fmixte);
    Couleur_Liste = fond(Pic_liste);
    Couleur_Imagette = fond(Pic_imagette);
    Planche_imagettes = Check_Acqu_Imagettes->isChecked();
    Imagette_Ratio_Image = Checkratio->isChecked();
    // Undoes the + 1 of Choisir_Entrees: the first entry gives -1, and "512x512", entry 7, gives
    // 6.
    FormatImagette = std::max(0, Format_Imagette->currentIndex()) - 1;
    NombreImagettes = 4 + 2 * std::max(0, ComboNbImagettes->currentIndex());
    // Entry 0 gives a reduction of 1, full size, and the last entry, 9, gives 10.
    ReductionCd = std::max(0, combocd->currentIndex()) + 1;
    ReductionNet = std::max(0, Combonet->currentIndex()) + 1;
    ::Format_Mosaique = std::max(0, Format_Mosaique->currentIndex());
    Nom_Utilisateur = username->text().trimmed();

    // Has to be set before done, which clears it again for any result other than Accepted.
    Parametres_Modifies = true;
    DepImage = Checkdep->isChecked() ? 1 : 0;
    done(QDialog::Accepted);
    pf::doEvents();
}

// Only the controls have been changed at this point, so there is nothing to restore. A language
// picked with Command3 is already in force and stays.
void Parametres::Command2_Click() {
    Parametres_Modifies = false;
    done(QDialog::Rejected);
    pf::doEvents();
}

void Parametres::Command3_Click(int index) {
    if (index < 0 || index > 2) return;
    const int langue = index + 1;
    // Choosing the current language again writes nothing and reloads no text.
    if (Langue == langue) return;
    Langue = langue;
    // The viewer edition keeps the language with its other settings at exit.
    if (Edition_Courante() == Edition::Principale) {
        platform::profile::write(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                                 QStringLiteral("Language"), QString::number(langue));
    }
    // The new language must be applied before the menus, this dialog's captions and the toolbar
    // tips are set again. The dialog is refreshed even when there is no main window.
    Appliquer_Langue();
    Fenetre_Principale* principale = Principale();
    if (principale) principale->Textes_Menus();
    Textes_Parametres();
    if (principale) principale->Infobulles_Barre();
}

void Parametres::Modifconf_Click() {
    // The dialog lives on the stack: it is modal, and it is destroyed before this method returns.
    Administrateur administrateur(this);
    pf::showModal(&administrateur);
}

void Parametres::Repert_Copie_Click() {
    pf::FileRequest demande =
        demande_chemin(QStringLiteral("Copie Base ORVANTEL|*.bak"), Repert_Copie->text());
    demande.overwritePrompt = true;
    const pf::FileResult choix = pf::showSave(demande);
    // Only the label changes here; BackupChemin receives the path at OK. A cancelled or empty
    // choice keeps the former path.
    if (choix.accepted && !choix.fileName.isEmpty()) Repert_Copie->setText(choix.fileName);
}

void Parametres::Repert_Externe_Click() {
    // Programs here carry no extension: any file is offered, and only an
    // executable one is taken.
    pf::FileRequest demande =
        demande_chemin(QStringLiteral("Editeur externe|*"), Repert_Externe->text());
    demande.mustExist = true;
    const pf::FileResult choix = pf::showOpen(demande);
    if (!choix.accepted) return;
    const QFileInfo programme(choix.fileName);
    // isFile is tested too because a directory can also carry the execute permission. Anything
    // refused leaves the former path in the label, without a message.
    if (programme.isFile() && programme.isExecutable()) {
        Repert_Externe->setText(choix.fileName);
    }
}

void Parametres::Choisir_Couleur(QLabel* echantillon) {
    const QColor initiale = echantillon->palette().color(QPalette::Window);
    const std::optional<QColor> choix = pf::showColor(initiale, QStringLiteral("ORVANTEL"));
    QPalette fond = echantillon->palette();
    // A cancelled chooser returns no colour, and the sample then keeps its own. The choice reaches
    // the session's variable only at OK.
    fond.setColor(QPalette::Window, choix.value_or(initiale));
    echantillon->setPalette(fond);
}

void Parametres::Form_QueryUnload() {
    // Etat_Catalogue is read again here rather than remembered, so it must have the same value as
    // at load for the two calls to balance.
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

// Every end (OK, Annuler, Escape, the close box) unloads the dialog once;
// anything but OK ends it as Annuler does.
void Parametres::done(int resultat) {
    if (decharge_) {
        QDialog::done(resultat);
        return;
    }
    // Set before Form_QueryUnload, so an end reached again from within it goes straight to
    // QDialog::done.
    decharge_ = true;
    // Escape and the close box arrive here without passing through Command2_Click, so the flag has
    // to be cleared here as well.
    if (resultat != QDialog::Accepted) Parametres_Modifies = false;
    Form_QueryUnload();
    QDialog::done(resultat);
}
