/*
 * Shows the documents of the current record one at a time in a modal window that fills the screen:
 * a picture in a PictureBox, a drawing in a VectorView, or just the icon of the document's type.
 * The constructor builds the widgets, wires them and ends in Form_Load, whose one-shot timer
 * measures the display area, reads the paths and then loads the document. Loading sets flags that
 * say what is shown, and from these the menus and buttons are enabled; a repeating timer keeps the
 * save and clipboard buttons up to date. Toolbar clicks are sent on by key, for the most part to
 * the handlers the menus use. Closing goes through closeEvent, which can be refused while edits
 * are unsaved.
 */
#include "imagewindow/imageur.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/icones_documents.h"
#include "documents/liste_documents.h"
#include "documents/reenregistrer.h"
#include "documents/types_documents.h"
#include "imagewindow/icones_imageur.h"
#include "imagewindow/infoimage.h"
#include "imagewindow/loupe.h"
#include "imagewindow/redimensionner_image.h"
#include "imagewindow/reglages_image.h"
#include "imagewindow/textes_imageur.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"

namespace pi = platform::imaging;
namespace pt = platform::texteffects;

// Lowered by Form_Load and raised by Form_Unload when the window closes on another document than
// the one it opened on. Edits to the picture itself are tracked apart, in Image_Modifiee.
bool Document_Modifie = false;

namespace {

// The toolbar: keys in order, "" for a separator. The four tools from
// "normal" to "loupe" are one exclusive group.
const char* const Cles_Boutons[] = {
    "enregistrer_sous",
    "sauverenable",
    "imprimer",
    "",
    "rotation90",
    "rotationmoins90",
    "flipvert",
    "fliphori",
    "z+",
    "z-",
    "",
    "reglage",
    "",
    "normal",
    "zoomseq",
    "zoomselect_nr",
    "loupe",
    "",
    "pleinecran",
    "echelle1:1",
    "ecran",
    "",
    "copyclpselect",
    "copierref",
    "copier",
    "coller",
    "effacer",
    "",
    "information",
    "",
    "cdphoto",
    "",
    "premier",
    "previous",
    "suivant",
    "dernier",
};

// Decides which buttons become checkable and join the exclusive group, so it has to name the same
// keys as the table's tool section.
bool Outil_Groupe(const QString& cle) {
    return cle == QLatin1String("normal") || cle == QLatin1String("zoomseq") ||
           cle == QLatin1String("zoomselect_nr") || cle == QLatin1String("loupe");
}

// A number as the runtime writes it: a blank in place of the sign of a
// positive number.
QString Nombre_Signe(int n) {
    // 3 gives " 3", 0 gives " 0" and -3 gives "-3". Callers count on the leading blank as a
    // separator.
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

// Rounded to the nearest whole number, halves to even.
int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

// The title of a menu belongs to its menuAction. Hiding the QMenu widget would close an open menu
// but leave its title in the bar.
void Visible(QMenu* menu, bool visible) { menu->menuAction()->setVisible(visible); }
// Greys the title, which closes off the whole menu without touching the state of its entries.
void Actif(QMenu* menu, bool actif) { menu->menuAction()->setEnabled(actif); }

// Asks only whether an image is on offer and does not fetch it, which keeps the call cheap enough
// for Timer4_Timer to repeat.
bool Presse_Papiers_Image() {
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    // No data object at all counts as no image.
    return donnees != nullptr && donnees->hasImage();
}

}  // namespace

// The order matters: widgets and menus come first, because the connections need their pointers,
// and Form_Load comes last, because it uses the buttons, the panels, the menus and the timers.
Imageur::Imageur(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Imageur"));
    // Fixed single border, no minimise or maximise button, no task-bar button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    // The layout holds just the menu bar and Zone. Everything inside Zone is placed by hand, in
    // Placer_Barres, Form_Resize and the drawing code.
    Barre_Menus = new QMenuBar(this);
    Zone = new QWidget(this);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->setMenuBar(Barre_Menus);
    disposition->addWidget(Zone);
    // Zone is a plain widget, so its resizes and mouse moves reach this class through eventFilter.
    Zone->installEventFilter(this);
    // Without tracking, Qt reports moves only while a mouse button is held down.
    Zone->setMouseTracking(true);

    Imageaccusoft = new pi::PictureBox(Zone);
    Imageaccusoft->hide();
    PictVecteur = new QWidget(Zone);
    PictVecteur->setAutoFillBackground(true);
    QPalette fond = PictVecteur->palette();
    fond.setColor(QPalette::Window, palette().color(QPalette::Base));
    PictVecteur->setPalette(fond);
    PictVecteur->hide();
    // The drawing is a child of PictVecteur, so moving that panel scrolls it; the scroll bars are
    // children of Zone and stay in place.
    imageFXVec = new pt::VectorView(PictVecteur);
    HScroll1 = new QScrollBar(Qt::Horizontal, Zone);
    VScroll1 = new QScrollBar(Qt::Vertical, Zone);
    HScroll1->setMinimum(0);
    VScroll1->setMinimum(0);
    // No layout sizes the scroll bars, and DessinerControlFxVecteur reads their thickness before
    // it shows them, so they take their natural size now.
    HScroll1->resize(HScroll1->sizeHint());
    VScroll1->resize(VScroll1->sizeHint());
    HScroll1->hide();
    VScroll1->hide();
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    Creer_Barre_Outils();
    Creer_Barre_Etat();
    Creer_Menus();

    // Fires once, as soon as an event loop runs after Form_Load has started it. The document is
    // therefore loaded after the constructor has returned.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    // Repeats once started. It is not started here, and Form_Unload stops it together with the
    // others.
    Timer2 = new QTimer(this);
    Timer2->setInterval(200);
    // Refreshes the save, settings and clipboard buttons about three times a second.
    Timer4 = new QTimer(this);
    Timer4->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer4, &QTimer::timeout, this, [this] { Timer4_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    // A control array hands its handler the index of the entry, so one function serves the whole
    // menu.
    MENU_PAGES_NUM.on(&QAction::triggered, [this](int i, bool) { MENU_PAGES_NUM_Click(i); });
    connect(IMAG_CDPHOTO, &QMenu::aboutToShow, this, [this] { IMAG_CDPHOTO_Click(); });
    IMAG_CDPHOTO_CHOIX.on(&QAction::triggered,
                          [this](int i, bool) { IMAG_CDPHOTO_CHOIX_Click(i); });
    connect(IMAG_ORIGI_DISK_AMO, &QAction::triggered, this,
            [this] { IMAG_ORIGI_DISK_AMO_Click(); });
    MENU_DOCS_NUM.on(&QAction::triggered, [this](int i, bool) { MENU_DOCS_NUM_Click(i); });
    // aboutToShow comes just before the menu opens, which lets the handler refresh the entries in
    // time.
    connect(IMAG_FICHIER, &QMenu::aboutToShow, this, [this] { IMAG_FICHIER_Click(); });
    connect(IMAG_FICHIER_SAUVER_MODIF, &QAction::triggered, this,
            [this] { IMAG_FICHIER_SAUVER_MODIF_Click(); });
    connect(IMAG_FICHIER_IMPRIMER, &QAction::triggered, this,
            [this] { IMAG_FICHIER_IMPRIMER_Click(); });
    connect(IMAG_FICHIER_QUITTER, &QAction::triggered, this,
            [this] { IMAG_FICHIER_QUITTER_Click(); });
    connect(IMAG_RESOLUTION, &QAction::triggered, this, [this] { IMAG_RESOLUTION_Click(); });
    connect(IMAG_REGLAGES, &QAction::triggered, this, [this] { IMAG_REGLAGES_Click(); });
    connect(IMAG_FICHIER_REENREGISTRER, &QAction::triggered, this,
            [this] { IMAG_FICHIER_REENREGISTRER_Click(); });
    connect(IMAG_INFORMATIONS, &QAction::triggered, this, [this] { IMAG_INFORMATIONS_Click(); });
    connect(IMAG_EDITION, &QMenu::aboutToShow, this, [this] { IMAG_EDITION_Click(); });
    connect(IMAG_EDITION_COPIER, &QAction::triggered, this,
            [this] { IMAG_EDITION_COPIER_Click(); });
    connect(IMAG_EDITION_COLLER, &QAction::triggered, this,
            [this] { IMAG_EDITION_COLLER_Click(); });
    connect(IMAG_EDITION_EFFACER, &QAction::triggered, this,
            [this] { IMAG_EDITION_EFFACER_Click(); });
    connect(IMAG_FONCTIONS, &QMenu::aboutToShow, this, [this] { IMAG_FONCTIONS_Click(); });
    IMAG_ROTATION_COEF.on(&QAction::triggered,
                          [this](int i, bool) { IMAG_ROTATION_COEF_Click(i); });
    connect(IMAG_MIRROIR_HORIZONTAL, &QAction::triggered, this,
            [this] { IMAG_MIRROIR_HORIZONTAL_Click(); });
    connect(IMAG_MIRROIR_VERTICAL, &QAction::triggered, this,
            [this] { IMAG_MIRROIR_VERTICAL_Click(); });
    connect(IMAG_ZOOM_REEL, &QAction::triggered, this, [this] { IMAG_ZOOM_REEL_Click(); });
    IMAG_ZOOM_AVANT_COEF.on(&QAction::triggered,
                            [this](int i, bool) { IMAG_ZOOM_AVANT_COEF_Click(i); });
    IMAG_ZOOM_ARRIERE_COEF.on(&QAction::triggered,
                              [this](int i, bool) { IMAG_ZOOM_ARRIERE_COEF_Click(i); });
    connect(plus25, &QAction::triggered, this, [this] { plus25_Click(); });
    connect(IMAG_PLEIN_ECRAN, &QAction::triggered, this, [this] { IMAG_PLEIN_ECRAN_Click(); });
    connect(moins25, &QAction::triggered, this, [this] { moins25_Click(); });
    connect(IMAG_COULEURS, &QMenu::aboutToShow, this, [this] { IMAG_COULEURS_Click(); });
    connect(IMAG_COULEURS_INVERSION, &QAction::triggered, this,
            [this] { IMAG_COULEURS_INVERSION_Click(); });
    IMAG_COULEURS_DIMINUER_VERS.on(&QAction::triggered,
                                   [this](int i, bool) { IMAG_COULEURS_DIMINUER_VERS_Click(i); });
    IMAG_COULEURS_AUGMENTER_VERS.on(&QAction::triggered,
                                    [this](int i, bool) { IMAG_COULEURS_AUGMENTER_VERS_Click(i); });
    connect(Imageaccusoft, &pi::PictureBox::clicked, this,
            [this](Qt::MouseButton bouton, QPoint) { Imageaccusoft_MouseDown(bouton); });
    connect(Imageaccusoft, &pi::PictureBox::doubleClicked, this,
            [this] { Imageaccusoft_DblClick(); });
    connect(imageFXVec, &pt::VectorView::mousePressed, this,
            [this](Qt::MouseButton bouton, QPoint) { imageFXVec_MouseDown(bouton); });
    PA_OPTION.on(&QAction::triggered, [this](int i, bool) { PA_OPTION_Click(i); });
    connect(Imageaccusoft, &pi::PictureBox::rectangleSelected, this, [this](QRect r) {
        // QRect's right() and bottom() are the last pixels inside, while the handler gets edges
        // just past the end. A rectangle starting at 10 and 5 wide has right() 14 and is passed on
        // as 10 to 15.
        Imageaccusoft_SelectEvent(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        // The one-shot tools end once their rectangle is used (the press that
        // drew it).
        if (Outil_Courant == 0) Imageaccusoft->setSelection(pi::PictureBox::Selection::None);
    });
    // One slot serves the whole bar; it tells the buttons apart by the key stored in their data.
    connect(ToolbarOutils, &QToolBar::actionTriggered, this,
            [this](QAction* bouton) { ToolbarOutils_ButtonClick(bouton); });

    Form_Load();
}

// Widgets, timers, menus and the action group have this dialog or one of its children as parent,
// and Qt deletes them along with it.
Imageur::~Imageur() = default;

// Fills two views of the same buttons: boutons_ keeps the order of the table, separators included,
// and boutonsParCle_ finds a button by its key. Form_Load numbers the tooltips by that order, so a
// key added in the middle of the table shifts the text of those after it.
void Imageur::Creer_Barre_Outils() {
    ToolbarOutils = new QToolBar(Zone);
    ToolbarOutils->setMovable(false);
    ToolbarOutils->setFloatable(false);
    Groupe_Outils = new QActionGroup(this);
    Groupe_Outils->setExclusive(true);
    for (const char* c : Cles_Boutons) {
        const QString cle = QString::fromLatin1(c);
        if (cle.isEmpty()) {
            boutons_.append(ToolbarOutils->addSeparator());
            continue;
        }
        QAction* bouton = ToolbarOutils->addAction(Icone_Outil(cle), QString());
        bouton->setObjectName(cle);
        // ToolbarOutils_ButtonClick reads the key back from here to choose the command.
        bouton->setData(cle);
        if (Outil_Groupe(cle)) {
            bouton->setCheckable(true);
            Groupe_Outils->addAction(bouton);
        }
        boutons_.append(bouton);
        boutonsParCle_.insert(cle, bouton);
    }
    // The exclusive group needs a starting choice; Reinitialiser_Outils comes back to this button
    // when a tool ends.
    Bouton(QStringLiteral("normal"))->setChecked(true);
    // Their state comes from the button timer.
    for (const char* cle : {"enregistrer_sous", "reglage", "sauverenable", "coller", "effacer"}) {
        Bouton(QString::fromLatin1(cle))->setEnabled(false);
    }
}

// Makes one label per key, found again through Panneau. The order of the keys is the order of the
// panels from left to right.
void Imageur::Creer_Barre_Etat() {
    StatusBar = new QStatusBar(Zone);
    StatusBar->setSizeGripEnabled(false);
    for (const char* c : {"Document", "Numero", "Label", "Vector", "lt"}) {
        auto* panneau = new QLabel(StatusBar);
        panneau->setObjectName(QString::fromLatin1(c));
        panneau->setFrameShape(QFrame::Panel);
        panneau->setFrameShadow(QFrame::Sunken);
        // Only the path panel stretches: it takes the width left over, and the others keep to the
        // size of their content.
        StatusBar->addWidget(panneau, QLatin1String(c) == QLatin1String("Document") ? 1 : 0);
        panneaux_.insert(QString::fromLatin1(c), panneau);
    }
    Panneau(QStringLiteral("lt"))->setPixmap(Icone_Outil(QStringLiteral("lt")).pixmap(16, 16));
    // Stays out of sight until Charger_Document_Courant finds a document with both a source and a
    // label.
    Panneau(QStringLiteral("Label"))->hide();
}

// Builds the whole menu tree through three small helpers. Menus that depend on the document or on
// the number of documents are made here but start hidden.
void Imageur::Creer_Menus() {
    // A null parent puts the menu in the menu bar; otherwise it becomes a submenu of the parent.
    auto menu = [this](QMenu* parent, const char* nom, const QString& titre) {
        QMenu* m = parent ? parent->addMenu(titre) : Barre_Menus->addMenu(titre);
        m->setObjectName(QString::fromLatin1(nom));
        return m;
    };
    // Without a shortcut argument the entry gets an empty key sequence, which means none.
    auto article = [](QMenu* parent, const char* nom, const QString& titre,
                      const QKeySequence& raccourci = {}) {
        QAction* a = parent->addAction(titre);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcut(raccourci);
        return a;
    };
    // Entry i is stored under premier + i, and this is the index its click handler receives. The
    // order of the titles is therefore part of the contract with the handlers.
    auto tableau = [](QMenu* parent, platform::forms::ControlArray<QAction>& controles,
                      const char* nom, const QStringList& titres, int premier = 0,
                      const QList<QKeySequence>& raccourcis = {}) {
        for (int i = 0; i < titres.size(); ++i) {
            QAction* a = parent->addAction(titres[i]);
            a->setObjectName(QString::fromLatin1(nom));
            // The list of shortcuts may be shorter than the list of titles; the remaining entries
            // go without.
            if (i < raccourcis.size()) a->setShortcut(raccourcis[i]);
            controles.add(premier + i, a);
        }
    };

    IMAG_FICHIER = menu(nullptr, "IMAG_FICHIER", QStringLiteral("&Fichier"));
    IMAG_FICHIER_SAUVER_MODIF = article(IMAG_FICHIER, "IMAG_FICHIER_SAUVER_MODIF",
                                        QStringLiteral("&Sauvegarder les modifications"));
    IMAG_FICHIER_REENREGISTRER =
        article(IMAG_FICHIER, "IMAG_FICHIER_REENREGISTRER", QStringLiteral("Réenregistrer &sous"));
    IMAG_FICHIER_IMPRIMER =
        article(IMAG_FICHIER, "IMAG_FICHIER_IMPRIMER", QStringLiteral("&Imprimer"));
    IMAG_FICHIER->addSeparator();
    IMAG_FICHIER_QUITTER =
        article(IMAG_FICHIER, "IMAG_FICHIER_QUITTER", QStringLiteral("&Quitter"));

    IMAG_EDITION = menu(nullptr, "IMAG_EDITION", QStringLiteral("&Edition"));
    IMAG_EDITION_COPIER = article(IMAG_EDITION, "IMAG_EDITION_COPIER", QStringLiteral("&Copier"));
    IMAG_EDITION_COLLER = article(IMAG_EDITION, "IMAG_EDITION_COLLER", QStringLiteral("Co&ller"));
    IMAG_EDITION_EFFACER =
        article(IMAG_EDITION, "IMAG_EDITION_EFFACER", QStringLiteral("&Effacer le presse papier"));

    IMAG_FONCTIONS = menu(nullptr, "IMAG_FONCTIONS", QStringLiteral("&Image"));
    IMAG_ROTATION = menu(IMAG_FONCTIONS, "IMAG_ROTATION", QStringLiteral("&Rotation"));
    // Index 0 turns right, 1 turns left and 2 turns by 180°. The toolbar's rotation buttons call
    // the same handler with 0 and 1.
    tableau(IMAG_ROTATION, IMAG_ROTATION_COEF, "IMAG_ROTATION_COEF",
            {QStringLiteral("90° &Droite"), QStringLiteral("90° &Gauche"), QStringLiteral("180°")},
            0, {QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F5)});
    IMAG_MIRROIR = menu(IMAG_FONCTIONS, "IMAG_MIRROIR", QStringLiteral("&Mirroir"));
    IMAG_MIRROIR_HORIZONTAL = article(IMAG_MIRROIR, "IMAG_MIRROIR_HORIZONTAL",
                                      QStringLiteral("&Horizontal"), QKeySequence(Qt::Key_F6));
    IMAG_MIRROIR_VERTICAL = article(IMAG_MIRROIR, "IMAG_MIRROIR_VERTICAL",
                                    QStringLiteral("&Vertical"), QKeySequence(Qt::Key_F7));
    IMAG_ZOOM = menu(IMAG_FONCTIONS, "IMAG_ZOOM", QStringLiteral("&Zoom"));
    IMAG_ZOOM_REEL = article(IMAG_ZOOM, "IMAG_ZOOM_REEL", QStringLiteral("&Taille réelle 1:1"));
    IMAG_ZOOM_AVANT = menu(IMAG_ZOOM, "IMAG_ZOOM_AVANT", QStringLiteral("&Avant"));
    IMAG_ZOOM_ARRIERE = menu(IMAG_ZOOM, "IMAG_ZOOM_ARRIERE", QStringLiteral("&Arrière"));
    QStringList avant, arriere;
    // Nine entries in each menu, where index i stands for the factor i + 2: index 0 is "2:1" or
    // "1:2", and index 8 is "10:1" or "1:10".
    for (int n = 2; n <= 10; ++n) {
        avant << QStringLiteral("%1:1").arg(n);
        arriere << QStringLiteral("1:%1").arg(n);
    }
    tableau(IMAG_ZOOM_AVANT, IMAG_ZOOM_AVANT_COEF, "IMAG_ZOOM_AVANT_COEF", avant);
    tableau(IMAG_ZOOM_ARRIERE, IMAG_ZOOM_ARRIERE_COEF, "IMAG_ZOOM_ARRIERE_COEF", arriere);
    IMAG_ZOOM_PARTIE = menu(IMAG_ZOOM, "IMAG_ZOOM_PARTIE", QStringLiteral("&Partie de l'image"));
    tableau(IMAG_ZOOM_PARTIE, PA_OPTION, "PA_OPTION",
            {QStringLiteral("Avec respect des proportions"),
             QStringLiteral("Sans respect des proportions")});
    plus25 = article(IMAG_ZOOM, "plus25", QStringLiteral("+25%"), QKeySequence(Qt::Key_F2));
    moins25 = article(IMAG_ZOOM, "moins25", QStringLiteral("-25%"), QKeySequence(Qt::Key_F1));
    IMAG_PLEIN_ECRAN = article(IMAG_FONCTIONS, "IMAG_PLEIN_ECRAN", QStringLiteral("&Plein Ecran"));
    IMAG_COULEURS = menu(IMAG_FONCTIONS, "IMAG_COULEURS", QStringLiteral("&Couleurs"));
    IMAG_COULEURS_INVERSION =
        article(IMAG_COULEURS, "IMAG_COULEURS_INVERSION", QStringLiteral("&Inversion"));
    IMAG_COULEURS_DIMINUER =
        menu(IMAG_COULEURS, "IMAG_COULEURS_DIMINUER", QStringLiteral("&Diminuer"));
    // A doubled ampersand shows as a plain "&"; a single one marks the access key.
    tableau(IMAG_COULEURS_DIMINUER, IMAG_COULEURS_DIMINUER_VERS, "IMAG_COULEURS_DIMINUER_VERS",
            {QStringLiteral("Vers &Noir && Blanc"), QStringLiteral("Vers 256 niveaux de &Gris"),
             QStringLiteral("Vers &16 couleurs"), QStringLiteral("Vers &256 couleurs")});
    IMAG_COULEURS_AUGMENTER =
        menu(IMAG_COULEURS, "IMAG_COULEURS_AUGMENTER", QStringLiteral("&Augmenter"));
    tableau(IMAG_COULEURS_AUGMENTER, IMAG_COULEURS_AUGMENTER_VERS, "IMAG_COULEURS_AUGMENTER_VERS",
            {QStringLiteral("Vers 1&6 couleurs"), QStringLiteral("Vers &256 couleurs"),
             QStringLiteral("Vers &16 millions de couleurs")});
    IMAG_RESOLUTION = article(IMAG_FONCTIONS, "IMAG_RESOLUTION", QStringLiteral("&Redimensionner"));
    IMAG_REGLAGES = article(IMAG_FONCTIONS, "IMAG_REGLAGES", QStringLiteral("&Réglages"));
    IMAG_INFORMATIONS =
        article(IMAG_FONCTIONS, "IMAG_INFORMATIONS", QStringLiteral("&Informations"));
    IMAG_MESURE = menu(IMAG_FONCTIONS, "IMAG_MESURE", QStringLiteral("&Définir Mesure"));
    tableau(IMAG_MESURE, IMAG_MESURE_OPTION, "IMAG_MESURE_OPTION",
            {QStringLiteral("&Diagonale"), QStringLiteral("&Largeur"), QStringLiteral("&Hauteur")});
    Visible(IMAG_MESURE, false);

    MENU_PAGES = menu(nullptr, "MENU_PAGES", QStringLiteral("&Pages"));
    // Only page 1 exists from the start. Charger_Document_Courant adds the other entries for a
    // document of several pages and takes them away again for the next one.
    tableau(MENU_PAGES, MENU_PAGES_NUM, "MENU_PAGES_NUM", {QStringLiteral("Page 1")});
    MENU_PAGES_NUM[0]->setCheckable(true);
    Visible(MENU_PAGES, false);
    IMAG_CDPHOTO = menu(nullptr, "IMAG_CDPHOTO", QStringLiteral("&Origine CD-Photo"));
    // Five sizes at index 0 to 4, then the record's own picture at index 5, the value
    // Charger_Document_Courant gives Choix_PhotoCD for a fresh document.
    tableau(IMAG_CDPHOTO, IMAG_CDPHOTO_CHOIX, "IMAG_CDPHOTO_CHOIX",
            {QStringLiteral("192 x 128"), QStringLiteral("384 x 256"), QStringLiteral("768 x 512"),
             QStringLiteral("1536 x 1024"), QStringLiteral("3072 x 2048"),
             QStringLiteral("&Image de la fiche")});
    Visible(IMAG_CDPHOTO, false);
    IMAG_DISQUE_AMOVIBLE =
        menu(nullptr, "IMAG_DISQUE_AMOVIBLE", QStringLiteral("&Origine disque amovible"));
    IMAG_ORIGI_DISK_AMO =
        article(IMAG_DISQUE_AMOVIBLE, "IMAG_ORIGI_DISK_AMO", QStringLiteral("&Charger l'original"));
    Visible(IMAG_DISQUE_AMOVIBLE, false);
    MENU_DOCS = menu(nullptr, "MENU_DOCS", QStringLiteral("&Documents"));
    // Form_Load reuses this first entry and adds one for each further document.
    tableau(MENU_DOCS, MENU_DOCS_NUM, "MENU_DOCS_NUM", {QStringLiteral("1")});
    MENU_DOCS_NUM[0]->setCheckable(true);
    Visible(MENU_DOCS, false);
}

// An unknown key gives null. The callers here use the result at once, so the key must be one from
// Cles_Boutons.
QAction* Imageur::Bouton(const QString& cle) const { return boutonsParCle_.value(cle); }

// Same rule as Bouton: the key must be one of those listed in Creer_Barre_Etat, or the result is
// null.
QLabel* Imageur::Panneau(const QString& cle) const { return panneaux_.value(cle); }

// ---- Opening ----

void Imageur::Form_Load() {
    // Prepares the window but does not load the document. Sablier_On is matched by the Sablier_Off
    // near the end.
    Sablier_On(this);
    // Form_QueryUnload makes the opposite call once closing is agreed.
    Paniers_Arriere_Plan();

    ToolbarOutils->hide();
    int k = 0;
    // Separators do not count, and the numbering starts at 1: "rotation90" is the fifth entry of
    // the table but the fourth button, so it gets text 4.
    for (QAction* bouton : boutons_) {
        if (bouton->isSeparator()) continue;
        bouton->setToolTip(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), ++k));
    }
    platform::forms::doEvents();

    Document_Modifie = false;
    // Kept so that Form_Unload can tell whether the user ended on another document; it has to be
    // taken before any navigation.
    Document_Initial = Document_Courant;
    // No extra page entries exist yet, so the first load has none to remove.
    Nombre_Pages = 0;
    Textes_Imageur(*this);

    // The whole screen, where the window stays.
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    // The available area leaves out the task bar and the like. With no screen to ask, 800 by 600
    // stands in.
    const QRect surface = ecran ? ecran->availableGeometry() : QRect(0, 0, 800, 600);
    // setGeometry places the inside of the window without its frame; showEvent makes room for the
    // frame once its size is known.
    setGeometry(surface);
    Placer_Barres();

    // Moving between documents needs at least two of them as well as both edition flags. The same
    // test governs the four arrow buttons and the Documents menu.
    const bool navigation = Nb_Documents >= 2 && Extra_Present && Edition_Pro;
    for (const char* cle : {"premier", "previous", "suivant", "dernier"}) {
        Bouton(QString::fromLatin1(cle))->setEnabled(navigation);
    }
    Visible(MENU_DOCS, navigation);
    if (navigation) {
        for (int i = 0; i < Nb_Documents; ++i) {
            QAction* article = MENU_DOCS_NUM[i];
            // Entry 0 comes from Creer_Menus; the others are made when first needed.
            if (article == nullptr) {
                article = MENU_DOCS->addAction(QString());
                article->setObjectName(QStringLiteral("MENU_DOCS_NUM"));
                article->setCheckable(true);
                MENU_DOCS_NUM.add(i, article);
            }
            // The index counts from 0 and the text from 1, so the entry at index 0 reads "1 "
            // followed by the path in lower case.
            article->setText(QString::number(i + 1) + QLatin1Char(' ') +
                             Element_Document(Documents_Fiche, Nb_Documents, i).toLower());
            article->setChecked(i == Document_Courant);
        }
    }

    Sablier_Off(this);
    Timer4->start();
    Timer1->start();
}

// Does the loading steps in the order they depend on each other: bars, display size, paths,
// panels, document.
void Imageur::Timer1_Timer() {
    Timer1->stop();
    Placer_Barres();
    // The height taken by both bars. With the toolbar at 0 and 40 high and a status bar of 20,
    // this is 60, and a Zone 1000 high leaves 940 for the document.
    const int barres = StatusBar->height() + ToolbarOutils->y() + ToolbarOutils->height();
    // These two sizes must be set before the load: a drawing is first sized to them, and later
    // zooms are centred in them.
    Largeur_Affichage = Zone->width();
    Hauteur_Affichage = Zone->height() - barres;
    // Comes before Charger_Document_Courant, which relies on the path, source and label read here.
    Lire_Chemins_Document();
    Panneau(QStringLiteral("Document"))
        ->setText((QStringLiteral("  ") + Chemin_Affiche + QStringLiteral("  ")).toLower());
    // Document_Courant counts from 0 and is shown from 1. Each number brings its own leading
    // blank, so the first of three documents reads "  1 /  3 ".
    Panneau(QStringLiteral("Numero"))
        ->setText(QStringLiteral(" ") + Nombre_Signe(Document_Courant + 1) + QStringLiteral(" / ") +
                  Nombre_Signe(Nb_Documents) + QStringLiteral(" "));
    Charger_Document_Courant();
}

void Imageur::Lire_Chemins_Document() {
    // Cleared first, so that an index outside the list leaves the source and the label empty
    // rather than those of the previous document.
    Chemin_Affiche.clear();
    Chemin_Source.clear();
    Libelle_Courant.clear();
    // Documents_Fiche is indexed directly below, so the index is checked against its real size and
    // not against Nb_Documents.
    const bool lisible =
        Document_Courant >= 0 && Document_Courant < static_cast<int>(Documents_Fiche.size());
    Chemin_Affiche = Element_Document(Documents_Fiche, Nb_Documents, Document_Courant);
    if (!lisible) return;
    const Document_Fiche& entree = Documents_Fiche[static_cast<size_t>(Document_Courant)];
    Chemin_Source = entree.Source;
    Libelle_Courant = Libelle_Sans_Type(entree.Label);
}

// ---- Loading a document ----

void Imageur::Charger_Document_Courant() {
    // Bars and views are hidden during the load, so the change from one document to the next is
    // not seen half done; they come back at the end.
    ToolbarOutils->hide();
    StatusBar->hide();
    Imageaccusoft->hide();
    PictVecteur->hide();
    Sablier_On(this);

    // Drops the mark of unsaved edits, so a caller has to settle those before it loads another
    // document.
    Image_Modifiee = false;
    // These flags start as "nothing shown" and are set again by the branch taken below;
    // Appliquer_Etats and Timer4_Timer work from them.
    Document_Vectoriel = false;
    Document_Icone = false;
    Image_Affichee = false;
    Visible(IMAG_DISQUE_AMOVIBLE, false);
    Imageaccusoft->setTag(QString());
    imageFXVec->setTag(QString());
    platform::forms::setTag(PictVecteur, QString());
    QLabel* libelle = Panneau(QStringLiteral("Label"));
    QLabel* genre = Panneau(QStringLiteral("Vector"));
    libelle->hide();
    Visible(IMAG_CDPHOTO, false);
    QAction* cdphoto = Bouton(QStringLiteral("cdphoto"));
    cdphoto->setEnabled(false);
    Origine_PhotoCD = false;
    Origine_Amovible = false;

    const bool lisible =
        Document_Courant >= 0 && Document_Courant < static_cast<int>(Documents_Fiche.size());
    // -1 leads to showing the document itself, as a picture or a drawing. 0 or more is a row in
    // the table of types, and then just its icon is shown. An index outside the list also gives
    // -1.
    const int t =
        lisible ? Numero_Type_Document(Documents_Fiche[size_t(Document_Courant)].Label) : -1;
    const QString p = Element_Document(Documents_Fiche, Nb_Documents, Document_Courant);

    if (t == -1) {
        // Drawings are told from pictures by the path alone, before the file is opened.
        Document_Vectoriel = Est_Vectoriel(Partie_Chemin(Chemin_Affiche, 3));
        if (!Document_Vectoriel) {
            Image_Affichee = true;
            genre->setText(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 62));
            Imageaccusoft->setTag(Chemin_Affiche);
            Imageaccusoft->setVisible(false);
            // Sets again what the tools change: the selection tools turn proportions off and the
            // magnifier turns hand panning off.
            Imageaccusoft->setKeepProportions(true);
            Imageaccusoft->setScrollBarsEnabled(true);
            Imageaccusoft->setHandPanning(true);
            // A picture that cannot be read leaves the control empty, silently.
            Imageaccusoft->loadFile(Chemin_Affiche);
        }
        // Index of the last entry in the photo CD menu, the record's own picture.
        Choix_PhotoCD = 5;
        // The origin is offered only when both the label and the source are known.
        if (!Libelle_Courant.isEmpty() && !Chemin_Source.isEmpty()) {
            // The ending marks a photo CD, and its 6 characters are cut off for display:
            // "paris;kodak" is shown as "paris". The comparison is case-sensitive. Any other label
            // is treated as a removable disk.
            if (Libelle_Courant.endsWith(QLatin1String(";kodak"))) {
                IMAG_CDPHOTO->setTitle(Texte_Langue(QStringLiteral("IMAGEUR"), 46) +
                                       QStringLiteral(" [") + Libelle_Courant.chopped(6) +
                                       QStringLiteral("]"));
                cdphoto->setToolTip(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 50));
                libelle->setText(QStringLiteral(" ") + Libelle_Courant.chopped(6) +
                                 QStringLiteral("  "));
                Origine_PhotoCD = true;
            } else {
                Origine_Amovible = true;
                IMAG_DISQUE_AMOVIBLE->setTitle(Texte_Langue(QStringLiteral("IMAGEUR"), 95) +
                                               QStringLiteral(" [") + Libelle_Courant +
                                               QStringLiteral(" ]"));
                cdphoto->setToolTip(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 51));
                libelle->setText(QStringLiteral(" ") + Libelle_Courant + QStringLiteral("  "));
            }
            libelle->show();
        }
        Page_Courante = 0;
        // A drawing does not load the PictureBox, which may still hold an earlier picture; the
        // test on Document_Vectoriel keeps that page count from being used.
        const int pages = Imageaccusoft->pageCount();
        if (pages > 1 && !Origine_PhotoCD && !Document_Vectoriel) {
            Visible(MENU_PAGES, true);
            // Removes the extra entries of the last document with several pages and keeps entry 0.
            // After one of 3 pages this takes away 1 and 2; a new one of 5 pages then reuses 0 and
            // makes 1 to 4.
            for (int i = 1; i < Nombre_Pages; ++i) MENU_PAGES_NUM.remove(i);
            for (int i = 1; i <= pages; ++i) {
                QAction* article = MENU_PAGES_NUM[i - 1];
                if (article == nullptr) {
                    article = MENU_PAGES->addAction(QString());
                    article->setObjectName(QStringLiteral("MENU_PAGES_NUM"));
                    article->setCheckable(true);
                    MENU_PAGES_NUM.add(i - 1, article);
                }
                // The blank between the word and the number comes from Nombre_Signe.
                article->setText(Texte_Langue(QStringLiteral("IMAGEUR"), 54) + Nombre_Signe(i));
                article->setChecked(i == 1);
            }
            // Tells the next load how many entries to remove. The other branch leaves it alone,
            // since the hidden menu still holds them.
            Nombre_Pages = pages;
            MENU_PAGES_NUM[0]->setChecked(true);
        } else {
            Visible(MENU_PAGES, false);
        }
        if (Document_Vectoriel) {
            Sans_Erreur([&] {
                Image_Affichee = true;
                imageFXVec->setTag(p);
                // The drawing starts out stretched over the whole display area, filling its panel
                // exactly.
                imageFXVec->setGeometry(0, 0, Largeur_Affichage, Hauteur_Affichage);
                imageFXVec->setStretch(true);
                imageFXVec->setFileName(Chemin_Affiche);
                genre->setText(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 63));
                // The size that later zooms multiply; it has to match the geometry given to the
                // drawing here.
                largeurVecteur_ = Largeur_Affichage;
                hauteurVecteur_ = Hauteur_Affichage;
                // Measured from the top of Zone, so the panel starts below the toolbar.
                PictVecteur->setGeometry(0, ToolbarOutils->height(), Largeur_Affichage,
                                         Hauteur_Affichage);
                Imageaccusoft->hide();
                PictVecteur->show();
            });
        }
    } else {
        if (t >= 1) {
            Imageaccusoft->setTag(p);
            genre->setText(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 61));
            Document_Icone = true;
        } else {
            genre->setText(Texte_Langue(QStringLiteral("TOOLTIPSIMG"), 60));
            Document_Icone = false;
        }
        // With no picture shown, Appliquer_Etats switches off printing, zooming and editing.
        Image_Affichee = false;
        Visible(MENU_PAGES, false);
        Imageaccusoft->hide();
        // A type number beyond the table falls back to row 0, so the table needs at least one row.
        const int rangee = (t >= 0 && t < static_cast<int>(Types_Documents.size())) ? t : 0;
        Imageaccusoft->setPicture(Icone_Document(Types_Documents[size_t(rangee)].Icone));
    }

    // Pictures and type icons share this control and start at their actual size; only a drawing
    // uses the other panel.
    if (!Document_Vectoriel) {
        Imageaccusoft->setFit(pi::PictureBox::Fit::Actual);
        Imageaccusoft->show();
        PictVecteur->hide();
    }

    // Runs once all the flags are final and before the toolbar comes back.
    Appliquer_Etats();

    ToolbarOutils->show();
    StatusBar->show();
    Sablier_Off(this);
}

// The menu and button states of what is shown.
void Imageur::Appliquer_Etats() {
    // Derives the states from the flags alone, so it can be run again whenever they change. A
    // stands for a picture or drawing on show, V for a drawing.
    const bool A = Image_Affichee;
    const bool V = Document_Vectoriel;
    Visible(IMAG_CDPHOTO, Origine_PhotoCD);
    Visible(IMAG_DISQUE_AMOVIBLE, Origine_Amovible);
    Bouton(QStringLiteral("cdphoto"))->setEnabled(Origine_PhotoCD || Origine_Amovible);
    // These commands work on pictures and drawings alike, so they depend only on something being
    // shown.
    for (const char* cle : {"imprimer", "z+", "z-", "pleinecran"}) {
        Bouton(QString::fromLatin1(cle))->setEnabled(A);
    }
    IMAG_FICHIER_IMPRIMER->setEnabled(A);
    Bouton(QStringLiteral("zoomseq"))->setEnabled(!V);
    // These need a real picture: neither a drawing nor a type icon will do.
    for (const char* cle :
         {"rotation90", "rotationmoins90", "flipvert", "fliphori", "zoomselect_nr", "loupe",
          "echelle1:1", "ecran", "copyclpselect", "copierref", "copier", "information"}) {
        Bouton(QString::fromLatin1(cle))->setEnabled(A && !V);
    }
    Actif(IMAG_FONCTIONS, A && !V);
    Actif(IMAG_EDITION, A && !V);
    // A first setting only: IMAG_FICHIER_Click narrows it to pictures with edits each time the
    // File menu opens.
    IMAG_FICHIER_SAUVER_MODIF->setEnabled(A && !V);
    IMAG_FICHIER_REENREGISTRER->setEnabled(A && !V);
}

// Polls, since other programs can change the clipboard at any moment and several handlers set
// Image_Modifiee without touching the buttons.
void Imageur::Timer4_Timer() {
    const bool image = Image_Affichee && !Document_Vectoriel;
    Bouton(QStringLiteral("enregistrer_sous"))->setEnabled(image);
    Bouton(QStringLiteral("reglage"))->setEnabled(image);
    // Saving takes all three: a picture on show, edits made to it and the right to change it.
    Bouton(QStringLiteral("sauverenable"))
        ->setEnabled(image && Image_Modifiee && Modification_Autorisee);
    // The clipboard is queried only while a picture is shown, because the test stops at the first
    // false.
    const bool presse_papiers = image && Presse_Papiers_Image();
    Bouton(QStringLiteral("coller"))->setEnabled(presse_papiers);
    Bouton(QStringLiteral("effacer"))->setEnabled(presse_papiers);
    platform::forms::doEvents();
}

// Ends whatever tool is running, so that commands start from the plain state. Pass true when the
// caller is itself a tool of the exclusive group, whose button the click has just checked; with
// false the bar goes back to "normal".
void Imageur::Reinitialiser_Outils(bool garder_barre) {
    // Deleting the magnifier ends it, and hand panning, turned off when it started, is given back.
    if (Loupe_Active) {
        delete Loupe_Active;
        Imageaccusoft->setHandPanning(true);
    }
    if (Pointeur_Outil == 10) {
        Pointeur_Outil = 0;
        Imageaccusoft->viewport()->unsetCursor();
    }
    // A drawing leaves the PictureBox unused, so its selection and panning are not touched then.
    if (!Document_Vectoriel) {
        Imageaccusoft->setSelection(pi::PictureBox::Selection::None);
        Imageaccusoft->setHandPanning(true);
        Outil_Courant = 0;
    }
    if (!garder_barre) Bouton(QStringLiteral("normal"))->setChecked(true);
}

// Gives only the cursor back; Pointeur_Outil keeps its value until Reinitialiser_Outils or
// Form_Unload resets it.
void Imageur::Form_MouseMove() {
    if (Pointeur_Outil == 10) Zone->unsetCursor();
}

// ---- Layout ----

void Imageur::Placer_Barres() {
    // Works from size hints, which are valid while the bars are hidden too, as during Form_Load.
    ToolbarOutils->setGeometry(0, 0, Zone->width(), ToolbarOutils->sizeHint().height());
    const int hauteur = StatusBar->sizeHint().height();
    // Sits on the bottom edge: in a Zone 700 high, a hint of 22 puts the top of the bar at 678.
    StatusBar->setGeometry(0, Zone->height() - hauteur, Zone->width(), hauteur);
}

void Imageur::Form_Resize() {
    Placer_Barres();
    const int interieur_l = Zone->width();
    const int interieur_h = Zone->height();
    Imageaccusoft->move(0, ToolbarOutils->height());
    // Height and width are set one after the other, each only when Zone has an extent in that
    // direction. With Zone 600 high and bars of 40 and 22, the picture gets 537; the lower limit
    // of 0 keeps a very small Zone from giving a negative height.
    if (interieur_h > 0) {
        Imageaccusoft->resize(
            Imageaccusoft->width(),
            std::max(0, interieur_h - 1 - ToolbarOutils->height() - StatusBar->height()));
    }
    if (interieur_l > 0) Imageaccusoft->resize(interieur_l - 1, Imageaccusoft->height());
}

// The further the bar is moved, the further left the panel goes: a value of 30 puts its left edge
// at -30, and 0 lines it up with Zone.
void Imageur::HScroll1_Change() { PictVecteur->move(-HScroll1->value(), PictVecteur->y()); }

void Imageur::VScroll1_Change() {
    // The toolbar's height is the zero point: at value 0 the top of the panel touches the bottom
    // of the toolbar.
    PictVecteur->move(PictVecteur->x(), ToolbarOutils->height() - VScroll1->value());
}

// ---- Drawings ----

void Imageur::Zoom_Vecteur(double zoom) {
    // Hidden while its size changes, so that only the finished size is drawn.
    imageFXVec->hide();
    imageFXVec->setStretch(true);
    DessinerControlFxVecteur(imageFXVec, this, zoom);
    imageFXVec->show();
    imageFXVec->lower();
}

// Multiplies the current size by zoom, so successive steps build on each other. A 1000 by 800
// drawing in a display area of that size becomes 1250 by 1000 at 1.25, with x = -125 and y = -100.
// A negative x or y means the drawing overflows in that direction and needs a scroll bar.
void Imageur::DessinerControlFxVecteur(pt::VectorView* CtlFx, Imageur* fo, double zoom) {
    const double largeur = largeurVecteur_ * zoom;
    const double hauteur = hauteurVecteur_ * zoom;
    // Beyond these limits nothing has been changed yet, so the drawing just stays at its last
    // size.
    if (largeur < 10 || hauteur < 10 || largeur > 20000 || hauteur > 20000) return;
    const int x = Arrondi((Largeur_Affichage - largeur) / 2);
    const int y = Arrondi((Hauteur_Affichage - hauteur) / 2);
    const int barre_outils = fo->ToolbarOutils->height();
    const int interieur_l = fo->Zone->width();
    const int interieur_h = fo->Zone->height();
    // Stores the new size and applies it to both the panel and the drawing, so the three stay in
    // step. The branches below call it once per zoom.
    auto dimensionner = [&] {
        largeurVecteur_ = largeur;
        hauteurVecteur_ = hauteur;
        PictVecteur->resize(Arrondi(largeur), Arrondi(hauteur));
        CtlFx->setGeometry(0, 0, Arrondi(largeur), Arrondi(hauteur));
    };

    if (x < 0) {
        PictVecteur->move(x, PictVecteur->y());
        dimensionner();
        // The bar is placed only when it first appears. It sits just above the status bar and
        // leaves the corner free for the vertical one.
        if (HScroll1->isHidden()) {
            HScroll1->setGeometry(0, interieur_h - fo->StatusBar->height() - HScroll1->height(),
                                  interieur_l - VScroll1->width(), HScroll1->height());
            HScroll1->show();
        }
        // The hidden part of the drawing: a width of 1250 in an area of 1000 gives a range of 0 to
        // 250.
        const int maximum = Arrondi(PictVecteur->width() - Largeur_Affichage);
        HScroll1->setMaximum(maximum);
        // A page is an eighth of the range, and the added 1 keeps it above zero for small ranges:
        // 250 gives 32.25, rounded to 32.
        HScroll1->setPageStep(Arrondi(maximum / 8.0 + 1));
        HScroll1->raise();
    }
    if (y < 0) {
        PictVecteur->move(PictVecteur->x(), barre_outils + y);
        // With a negative x the branch above has already set the size.
        if (x >= 0) dimensionner();
        if (VScroll1->isHidden()) {
            VScroll1->setGeometry(interieur_l - VScroll1->width(), barre_outils, VScroll1->width(),
                                  interieur_h - fo->StatusBar->height() - barre_outils);
            VScroll1->show();
        }
        const int maximum = Arrondi(PictVecteur->height() - Hauteur_Affichage);
        VScroll1->setMaximum(maximum);
        VScroll1->setPageStep(Arrondi(maximum / 8.0 + 1));
        // When the bar was elsewhere, this fires VScroll1_Change, which brings the top of the
        // drawing back under the toolbar.
        VScroll1->setValue(0);
        VScroll1->raise();
        // The enlarged panel can reach over the status bar, so that bar is brought back to the
        // front.
        fo->StatusBar->raise();
    }
    // The drawing fits both ways, so it is centred without scroll bars: 800 by 640 in an area of
    // 1000 by 800 goes to x = 100 and y = 80 below the toolbar.
    if (x >= 0 && y >= 0) {
        HScroll1->hide();
        VScroll1->hide();
        PictVecteur->move(x, y + barre_outils);
        dimensionner();
    }
}

// ---- Commands ----

void Imageur::IMAG_FICHIER_Click() { IMAG_FICHIER_SAUVER_MODIF->setEnabled(Image_Modifiee); }

void Imageur::IMAG_FICHIER_SAUVER_MODIF_Click() {
    // Passes false where the two closing paths pass true; those also use the result to decide
    // whether the window may close.
    Sauver_Modifications(false);
    Image_Modifiee = false;
}

void Imageur::IMAG_FICHIER_QUITTER_Click() {
    // A false result means the window has to stay open, so nothing further is done.
    if (!Sauver_Modifications(true)) return;
    Sablier_Off(this);
    if (QWidget* principale = platform::forms::mainWindow()) principale->raise();
    platform::forms::doEvents();
    // Cleared before close(), so that Form_QueryUnload does not go through saving a second time.
    Image_Modifiee = false;
    close();
}

// Picks the command by key. Most branches first end the running tool: with false for one-off
// commands, with true for tools whose button must stay checked.
void Imageur::ToolbarOutils_ButtonClick(QAction* bouton) {
    platform::forms::doEvents();
    const QString cle = bouton->data().toString();
    auto est = [&cle](const char* nom) { return cle == QLatin1String(nom); };
    if (est("sauverenable")) {
        IMAG_FICHIER_SAUVER_MODIF_Click();
    } else if (est("rotation90")) {
        IMAG_ROTATION_COEF_Click(0);
    } else if (est("rotationmoins90")) {
        IMAG_ROTATION_COEF_Click(1);
    } else if (est("flipvert")) {
        Reinitialiser_Outils(false);
        IMAG_MIRROIR_VERTICAL_Click();
    } else if (est("fliphori")) {
        Reinitialiser_Outils(false);
        IMAG_MIRROIR_HORIZONTAL_Click();
    } else if (est("z+") || est("z-")) {
        const bool plus = est("z+");
        if (Document_Vectoriel) {
            // The two factors are inverses, so a step in and a step out return to the same size:
            // 1000, 1250, 1000.
            Zoom_Vecteur(plus ? 1.25 : 1 / 1.25);
        } else if (plus) {
            plus25_Click();
        } else {
            moins25_Click();
        }
    } else if (est("reglage")) {
        Reinitialiser_Outils(false);
        IMAG_REGLAGES_Click();
    } else if (est("normal")) {
        Reinitialiser_Outils(true);
    } else if (est("zoomseq")) {
        Reinitialiser_Outils(true);
        if (!Document_Vectoriel) Imageaccusoft->setSelection(pi::PictureBox::Selection::None);
        Outil_Courant = 1;
    } else if (est("zoomselect_nr")) {
        Reinitialiser_Outils(true);
        // Set after Reinitialiser_Outils, which puts it at 0. Being other than 0, it keeps the
        // selection mode on after a rectangle is drawn, so several can follow one another.
        Outil_Courant = 3;
        Usage_Selection = 0;
        Imageaccusoft->setKeepProportions(false);
        Imageaccusoft->setSelection(pi::PictureBox::Selection::Report);
    } else if (est("copyclpselect")) {
        Reinitialiser_Outils(false);
        // Uses the same selection mode as "zoomselect_nr"; Usage_Selection tells the two apart.
        // Outil_Courant stays at 0 after the reset, so this tool ends with its first rectangle.
        Usage_Selection = 2;
        Imageaccusoft->setKeepProportions(false);
        Imageaccusoft->setSelection(pi::PictureBox::Selection::Report);
    } else if (est("pleinecran")) {
        Reinitialiser_Outils(false);
        IMAG_PLEIN_ECRAN_Click();
    } else if (est("loupe")) {
        Reinitialiser_Outils(true);
        if (!Document_Vectoriel) {
            Imageaccusoft->setScrollBarsEnabled(true);
            Imageaccusoft->setHandPanning(false);
            Imageaccusoft->setFit(pi::PictureBox::Fit::Box);
            // Lives until the next Reinitialiser_Outils, which deletes it and turns hand panning
            // back on.
            Loupe_Active = new Loupe(Imageaccusoft);
        }
        // The group shows "normal" while the magnifier runs.
        Bouton(QStringLiteral("normal"))->setChecked(true);
    } else if (est("copierref")) {
        Reinitialiser_Outils(false);
        // Does nothing when there is no main window.
        if (Fenetre_Principale* principale = Principale()) principale->MED_COPIER_REF_Click();
    } else if (est("imprimer")) {
        Reinitialiser_Outils(false);
        IMAG_FICHIER_IMPRIMER_Click();
    } else if (est("echelle1:1")) {
        Reinitialiser_Outils(false);
        platform::forms::doEvents();
        IMAG_ZOOM_REEL_Click();
    } else if (est("ecran")) {
        Reinitialiser_Outils(false);
        Imageaccusoft->setFit(pi::PictureBox::Fit::Box);
    } else if (est("enregistrer_sous")) {
        IMAG_FICHIER_REENREGISTRER_Click();
    } else if (est("information")) {
        IMAG_INFORMATIONS_Click();
    } else if (est("copier")) {
        Reinitialiser_Outils(false);
        IMAG_EDITION_COPIER_Click();
    } else if (est("coller")) {
        Reinitialiser_Outils(false);
        IMAG_EDITION_COLLER_Click();
    } else if (est("effacer")) {
        Reinitialiser_Outils(false);
        IMAG_EDITION_EFFACER_Click();
    } else if (est("cdphoto")) {
        Reinitialiser_Outils(false);
        // A photo CD offers several sizes, so its menu opens at the mouse; a removable disk has a
        // single original, which is loaded directly.
        if (Origine_PhotoCD) {
            IMAG_CDPHOTO->popup(QCursor::pos());
        } else if (Origine_Amovible) {
            Charger_Source_Amovible();
        }
    } else {
        static const QStringList navigation{QStringLiteral("premier"), QStringLiteral("previous"),
                                            QStringLiteral("suivant"), QStringLiteral("dernier")};
        // The position in the list is the code Naviguer_Documents receives, so the order must be
        // kept: "premier" is 0 and "dernier" is 3. A key not in the list gives -1 and is ignored.
        const int code = static_cast<int>(navigation.indexOf(cle));
        if (code >= 0) {
            Reinitialiser_Outils(false);
            Naviguer_Documents(code);
        }
    }
}

// Ends the running tool first, so neither a selection mode nor the magnifier is active while the
// picture is saved again.
void Imageur::IMAG_FICHIER_REENREGISTRER_Click() {
    Reinitialiser_Outils(false);
    Reenregistrer_Image(*Imageaccusoft, this);
}

void Imageur::IMAG_INFORMATIONS_Click() {
    Reinitialiser_Outils(false);
    // Held at false just while the dialog is open; showModal returns once it is closed, and the
    // flag is then set back.
    Paniers_Premier_Plan_Permis = false;
    // Has to be set before the dialogs are made. InfoImage is given only this window, while
    // ImageInfoFrm receives the picture control directly.
    Controle_Document_Affiche = Imageaccusoft;
    if (Edition_Pro) {
        InfoImage dialogue(this);
        platform::forms::showModal(&dialogue);
    } else {
        ImageInfoFrm dialogue(*Imageaccusoft, this);
        platform::forms::showModal(&dialogue);
    }
    Paniers_Premier_Plan_Permis = true;
}

void Imageur::IMAG_RESOLUTION_Click() {
    Reinitialiser_Outils(false);
    Sablier_On(this);
    // The dialog works on the picture control itself, so no result has to be copied back.
    RedimensionnerImage dialogue(*Imageaccusoft, this);
    platform::forms::showModal(&dialogue);
    Sablier_Off(this);
    // Only ever raises the mark: leaving the dialog without resizing must not hide earlier unsaved
    // edits.
    if (Image_Redimensionnee) Image_Modifiee = true;
}

void Imageur::IMAG_REGLAGES_Click() {
    Sablier_On(this);
    ReglagesImage dialogue(*Imageaccusoft, this);
    platform::forms::showModal(&dialogue);
    Sablier_Off(this);
    // As with resizing, earlier edits keep their mark when no setting was applied.
    if (Reglage_Applique) Image_Modifiee = true;
}

// ---- Closing ----

bool Imageur::Form_QueryUnload() {
    // Returning false keeps the window open. Without edits there is nothing to ask, and closing
    // goes ahead.
    if (Image_Modifiee) {
        if (!Sauver_Modifications(true)) return false;
        Sablier_Off(this);
    }
    Paniers_Au_Premier_Plan();
    platform::forms::doEvents();
    return true;
}

// Runs once, after closing has been agreed. It compares document positions, then empties the
// picture and stops the timers, so that no tick reaches a closed window.
void Imageur::Form_Unload() {
    if (Document_Courant != Document_Initial) Document_Modifie = true;
    Imageaccusoft->clear();
    Pointeur_Outil = 0;
    Imageaccusoft->viewport()->unsetCursor();
    Zone->unsetCursor();
    Timer1->stop();
    Timer4->stop();
    Timer2->stop();
}

// Escape reaches a QDialog as reject(). Sent on to close(), it passes the same check for unsaved
// edits as the title bar button.
void Imageur::reject() { close(); }

void Imageur::closeEvent(QCloseEvent* evenement) {
    // Once unloaded, a further close event is accepted at once, so the question and the clean-up
    // are not repeated.
    if (decharge_) {
        evenement->accept();
        return;
    }
    if (!Form_QueryUnload()) {
        evenement->ignore();
        return;
    }
    // Also switches off the position lock in moveEvent.
    decharge_ = true;
    Form_Unload();
    evenement->accept();
    // Ends a running modal loop and gives the caller its result, which is Rejected however the
    // window was closed.
    QDialog::done(QDialog::Rejected);
}

void Imageur::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // The frame, known once shown, stays within the screen too.
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ecran != nullptr) {
        const QRect surface = ecran->availableGeometry();
        const QRect cadre = frameGeometry();
        // A frame equal to the inner area means there is none to allow for, and one already the
        // size of the screen area needs no change.
        if (cadre != geometry() && cadre.size() != surface.size()) {
            // Shrinks the inner area by the frame's margins so that the frame itself fills the
            // screen. With margins of 8 at the sides and bottom and 31 on top, the inside starts 8
            // right and 31 down and ends 8 short of the right and bottom edges.
            setGeometry(surface.adjusted(
                geometry().left() - cadre.left(), geometry().top() - cadre.top(),
                geometry().right() - cadre.right(), geometry().bottom() - cadre.bottom()));
        }
    }
    // Taken after the correction above, since moveEvent holds the window here from now on.
    position_ = pos();
    positionFixee_ = true;
}

// Moves are let through until showEvent has fixed the position. Moving back raises another move
// event, but by then the position matches and the chain stops.
void Imageur::moveEvent(QMoveEvent* evenement) {
    QDialog::moveEvent(evenement);
    // The window cannot be moved.
    if (positionFixee_ && !decharge_ && pos() != position_) move(position_);
}

// Only watches Zone: the event is passed on to the base class and still reaches the widget.
bool Imageur::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Zone) {
        if (evenement->type() == QEvent::Resize) Form_Resize();
        if (evenement->type() == QEvent::MouseMove) Form_MouseMove();
    }
    return QDialog::eventFilter(objet, evenement);
}
