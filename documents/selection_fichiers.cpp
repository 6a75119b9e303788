/*
 * Runs the dialog in which files are picked for acquisition. The first display, the folder list
 * and the volume box all go through Aller_Dossier, which refills the folders, selects the matching
 * volume and, through Repertoire_Change, lists the files that fit motif_. Ajouter_Fichiers copies
 * names from that list as full paths into the list of picks, which stays intact when the folder
 * changes. OK publishes the picks in the session's globals, while cancelling or closing leaves the
 * count at -1. Fermer undoes what Form_Load did to the baskets, once, whichever way the dialog
 * ends.
 */
#include "documents/selection_fichiers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStorageInfo>

#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/acquisition.h"
#include "documents/charger_image_fiche.h"
#include "documents/types_documents.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/system/drives.h"

namespace pf = platform::forms;
using pf::createPlaced;

namespace {

QString Texte(int n) { return Texte_Langue(QStringLiteral("SELECTIO"), n); }

// The picture formats of the type list, after the document types.
const char* const Formats[] = {"BMP       (*.bmp)",
                               "CALS      (*.cal)",
                               "CDR      (*.cdr)",
                               "CGM      (*.cgm)",
                               "Clipboard (*.clp)",
                               "DRW      (*.drw)",
                               "DXF      (*.dxf)",
                               "Halo CUT  (*.cut)",
                               "DCX       (*.dcx)",
                               "EPS       (*.eps)",
                               "GEM       (*.gem)",
                               "GIF       (*.gif)",
                               "GP4       (*.gp4)",
                               "HGL       (*.hgl)",
                               "IOCA      (*.ica)",
                               "ICO       (*.ico)",
                               "Ami ga     (*.iff)",
                               "GEM IMG   (*.img)",
                               "JPEG      (*.jpg)",
                               "LaserView (*.lv)",
                               "MacPaint  (*.mac)",
                               "MftPaint  (*.msp)",
                               "Photo CD  (*.pcd)",
                               "PICT      (*.pct)",
                               "PCX       (*.pcx)",
                               "PIC       (*.pic)",
                               "PLT       (*.plt)",
                               "PhotoShop (*.psd)",
                               "RLE       (*.rle)",
                               "TARGA     (*.tga)",
                               "TIFF (uncompressed)      (*.tif)",
                               "WMF       (*.wmf)",
                               "WPG       (*.wpg)",
                               "Xbitmap   (*.xbm)",
                               "Pixmap    (*.xpm)"};

// These belong by position to the first four entries of the type list. Filtre_Click uses the row
// as the index here, so the order and the number must stay in step with the captions Form_Load
// adds first.
const char* const Motifs_Fixes[] = {
    "*.ico;*.ras;*.sgi;*.ppm;*.png;*.pgm;*.pbm;*.pnm;*.psd;*.kfk;*.dcx;*.cif;*.301;*.att;*.dib;"
    "*.bmp;*.cut;*.pcx;*.gx2;*.gif;*.tif;*.jpg;*.pct;*.tga;*.wmf;*.rle;*.cal;*.clp;*.pcd;*.img;"
    "*.igf;*.iff;*.imt;*.ica;*.cut;*.ica;*.lv;*.mac;*.msp;*.x?m;*.xwd",
    "*.drw;*.cdr;*.cgm;*.dxf;*.eps;*.gem;*.hgl;*.plt;*.pic;*.wpg", "*.*",
    "*.doc;*.wri;*.xls;*.wav;*.avi;*.txt;*.bat;*.ini"};

// A name matches one of the patterns, without regard to case; "*.*" takes
// names without a dot too.
bool Correspond(const QString& nom, const QString& motifs) {
    // Pieces are trimmed and empty ones dropped, so "*.jpg; *.tif;" works as two patterns. A text
    // with no pattern in it matches nothing.
    for (QString m : motifs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        m = m.trimmed();
        if (m == QLatin1String("*.*") || m == QLatin1String("*")) return true;
        // The expression covers the whole name: "*.lv" takes "a.lv" but not "a.lvx", and "*.x?m"
        // takes both "a.xbm" and "a.xpm".
        const QRegularExpression entier(QRegularExpression::wildcardToRegularExpression(m),
                                        QRegularExpression::CaseInsensitiveOption);
        if (entier.match(nom).hasMatch()) return true;
    }
    return false;
}

// A root already ends with the slash: "/" and "a.tif" must give "/a.tif", not "//a.tif". Paths are
// later compared as plain text, so one file needs one spelling.
QString Joindre(const QString& dossier, const QString& nom) {
    return dossier.endsWith(QLatin1Char('/')) ? dossier + nom : dossier + QLatin1Char('/') + nom;
}

}  // namespace

// Builds the controls at fixed places, connects them and then calls Form_Load, so the dialog is
// filled before it is first shown. That call must stay last, as it writes to nearly all the
// controls made here.
Selection_Fichiers::Selection_Fichiers(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Selection_Fichiers"));
    setModal(true);
    setFixedSize(pf::twipsToPixels(9228), pf::twipsToPixels(5640));
    cadre = createPlaced<QGroupBox>(this, "cadre", 60, 0, 9108, 5040);
    createPlaced<QLabel>(cadre, "Label2", 240, 240, 2172, 240);
    NomDeFichier = createPlaced<QLineEdit>(cadre, "NomDeFichier", 240, 480, 2172, 285);
    Fichiers = createPlaced<QListWidget>(cadre, "Fichiers", 240, 852, 2172, 2376);
    Fichiers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The folder's label over its list, and the folder on the line below,
    // each as wide as the list.
    createPlaced<QLabel>(cadre, "Label3", 2472, 243, 2988, 240);
    Repert = createPlaced<QLabel>(cadre, "Repert", 2472, 588, 2988, 240);
    Repertoire = createPlaced<QListWidget>(cadre, "Repertoire", 2472, 852, 2988, 2232);
    createPlaced<QLabel>(cadre, "Label5", 252, 3468, 2988, 240);
    Disque = createPlaced<QComboBox>(cadre, "Disque", 252, 3708, 2988, 288);
    createPlaced<QLabel>(cadre, "Label4", 252, 4260, 2988, 240);
    Filtre = createPlaced<QComboBox>(cadre, "Filtre", 252, 4500, 2988, 288);
    Nb_Fichiers = createPlaced<QLabel>(cadre, "Nb_Fichiers", 5484, 588, 3384, 240);
    Fichiers_Selectionnes =
        createPlaced<QListWidget>(cadre, "Fichiers_Selectionnes", 5496, 852, 3384, 2352);
    Fichiers_Selectionnes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Bouton_AjouterTout =
        createPlaced<QPushButton>(cadre, "Bouton_AjouterTout", 3600, 3660, 1335, 405);
    Bouton_Ajouter = createPlaced<QPushButton>(cadre, "Bouton_Ajouter", 5040, 3660, 1335, 405);
    Bouton_Supprimer = createPlaced<QPushButton>(cadre, "Bouton_Supprimer", 6468, 3660, 1335, 405);
    CMemeDoc = createPlaced<QCheckBox>(cadre, "CMemeDoc", 3624, 4212, 5200, 255);
    CheckAuto = createPlaced<QCheckBox>(cadre, "CheckAuto", 3624, 4488, 5200, 255);
    Bouton_Ok = createPlaced<QPushButton>(this, "Bouton_Ok", 6624, 5172, 1215, 375);
    Bouton_Ok->setText(QStringLiteral("&OK"));
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", 7956, 5172, 1215, 375);
    for (QPushButton* b :
         {Bouton_AjouterTout, Bouton_Ajouter, Bouton_Supprimer, Bouton_Ok, Bouton_Annuler}) {
        // A push button in a QDialog would otherwise react to Enter typed in another control,
        // where Enter has its own meaning here.
        b->setAutoDefault(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(NomDeFichier), static_cast<QWidget*>(Fichiers),
                       static_cast<QWidget*>(Repertoire), static_cast<QWidget*>(Disque),
                       static_cast<QWidget*>(Filtre)}) {
        // eventFilter gives Enter its meaning in these five controls only.
        w->installEventFilter(this);
    }

    connect(Filtre, &QComboBox::activated, this, [this] { Filtre_Click(); });
    connect(Repertoire, &QListWidget::itemDoubleClicked, this, [this] { Repertoire_Ouvrir(); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex.
    // Aller_Dossier can therefore select the volume without coming back into Disque_Change.
    connect(Disque, &QComboBox::activated, this, [this] { Disque_Change(); });
    connect(Fichiers, &QListWidget::itemDoubleClicked, this, [this] { Bouton_Ajouter_Click(); });
    connect(Bouton_Ajouter, &QPushButton::clicked, this, [this] { Bouton_Ajouter_Click(); });
    connect(Bouton_AjouterTout, &QPushButton::clicked, this,
            [this] { Bouton_AjouterTout_Click(); });
    connect(Bouton_Supprimer, &QPushButton::clicked, this, [this] { Bouton_Supprimer_Click(); });
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_Ok_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    Form_Load();
}

void Selection_Fichiers::Textes_Selection_Fichiers() {
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte(1));
    // These labels have no member, so they are found by object name. A name that is not found is
    // passed over.
    const auto libelle = [this](const char* nom, int n) {
        if (auto* l = findChild<QLabel*>(QLatin1String(nom))) l->setText(Texte(n));
    };
    libelle("Label2", 2);
    libelle("Label3", 3);
    libelle("Label4", 4);
    libelle("Label5", 5);
    Nb_Fichiers->setText(Texte_Langue_Param(QStringLiteral("SELECTIO"), 6, QStringLiteral("0")));
    CheckAuto->setText(Texte(15));
    CMemeDoc->setText(Texte(20));
    Bouton_Ajouter->setText(Texte_Langue(QStringLiteral("COMMUN"), 10));
    Bouton_AjouterTout->setText(Texte_Langue(QStringLiteral("COMMUN"), 11));
    Bouton_Supprimer->setText(Texte_Langue(QStringLiteral("COMMUN"), 5));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
}

void Selection_Fichiers::Form_Load() {
    // Fermer does the reverse under the same condition, so the two must change together.
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Arriere_Plan(); });
    Textes_Selection_Fichiers();
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center().x() - width() / 2, pf::twipsToPixels(580));
    }
    // Cancelled until OK says otherwise.
    Nb_Fichiers_Selection = -1;
    // Same order as Motifs_Fixes.
    for (int n : {7, 30, 14, 31}) Filtre->addItem(Texte(n));
    // Entry 0 of the table is not offered. Each text must end with its pattern in brackets,
    // because Filtre_Click cuts the pattern out of the text.
    for (int t = 1; t <= 8; ++t) {
        const Type_Document_Def& type = Types_Documents[static_cast<size_t>(t)];
        Filtre->addItem(type.Libelle.leftJustified(10) + QStringLiteral("(*.") + type.Extension +
                        QLatin1Char(')'));
    }
    for (const char* f : Formats) Filtre->addItem(QString::fromLatin1(f));
    Filtre->setCurrentIndex(0);
    // Selecting the row by code does not raise activated, so the pattern is set by hand. It has to
    // be there before the first folder is shown, or the file list would come up empty.
    motif_ = QString::fromLatin1(Motifs_Fixes[0]);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) Disque->addItem(volume.rootPath());
    }
    // Comes after the volumes are added, since showing a folder also looks for its volume in that
    // box.
    Positionner_Repertoire();
    CMemeDoc->setVisible(!Selection_Multiple);
    CMemeDoc->setChecked(false);
    CheckAuto->setChecked(false);
}

// ---- Folders and drives ----

void Selection_Fichiers::Aller_Dossier(const QString& dossier) {
    const QFileInfo info(dossier);
    // Tested before anything changes: when this throws, dossier_ and the lists still show the
    // former folder, and the callers rely on that.
    if (dossier.isEmpty() || !info.isDir() || !info.isReadable()) {
        throw platform::Error(76, QStringLiteral("Path not found"));
    }
    // An absolute path without ".." or doubled slashes, so "/data/x/../scans" becomes
    // "/data/scans". The volume test below and the paths of the picked files are built on this
    // form.
    dossier_ = QDir::cleanPath(info.absoluteFilePath());
    Repertoire->clear();
    if (!QDir(dossier_).isRoot()) Repertoire->addItem(QStringLiteral(".."));
    const QStringList dossiers =
        QDir(dossier_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& d : dossiers) Repertoire->addItem(d);
    // The volume holding it: the longest mount point that begins it.
    int meilleur = -1;
    for (int i = 0; i < Disque->count(); ++i) {
        const QString v = Disque->itemText(i);
        // With "/" and "/mnt/usb" mounted, "/mnt/usb/scans" fits both and the longer one wins. The
        // slash added to the mount point keeps "/mnt/usb2" from passing for a folder of
        // "/mnt/usb".
        const bool dedans =
            dossier_ == v || v == QLatin1String("/") || dossier_.startsWith(v + QLatin1Char('/'));
        if (dedans && (meilleur < 0 || v.size() > Disque->itemText(meilleur).size())) meilleur = i;
    }
    if (meilleur >= 0) Disque->setCurrentIndex(meilleur);
    Repertoire_Change();
}

void Selection_Fichiers::Repertoire_Change() {
    Lister_Fichiers();
    // A folder longer than the line is shortened in its middle; its tip
    // holds it whole.
    const QFontMetrics mesure(Repert->font());
    QString montre = dossier_;
    // Chemin_Raccourci is tried first; elidedText then cuts what is still too wide and leaves a
    // text that fits unchanged.
    if (mesure.horizontalAdvance(montre) > Repert->width()) montre = Chemin_Raccourci(montre);
    Repert->setText(mesure.elidedText(montre, Qt::ElideMiddle, Repert->width()));
    Repert->setToolTip(dossier_);
    Drepertoire = dossier_;
}

void Selection_Fichiers::Repertoire_Ouvrir() {
    QListWidgetItem* element = Repertoire->currentItem();
    if (!element) return;
    // The ".." entry stands for the parent: from "/data/scans" it leads to "/data". Other entries
    // are bare names and are joined to the folder shown.
    const QString cible = element->text() == QLatin1String("..")
                              ? QFileInfo(dossier_).dir().absolutePath()
                              : Joindre(dossier_, element->text());
    try {
        Aller_Dossier(cible);
    } catch (const platform::Error&) {
        // Only the message is needed, as the refused folder has changed nothing on screen.
        pf::messageBox(Texte(10), pf::Buttons::Ok, pf::Icon::Information);
    }
}

// Drepertoire may be empty, or name a folder that is gone or unreadable. The program's own folder
// is then shown instead.
void Selection_Fichiers::Positionner_Repertoire() {
    try {
        Aller_Dossier(Drepertoire);
    } catch (const platform::Error&) {
        Sans_Erreur([this] { Aller_Dossier(platform::folders::programDir()); });
    }
}

void Selection_Fichiers::Disque_Change() {
    const QString avant = dossier_;
    try {
        Aller_Dossier(Disque->currentText());
    } catch (const platform::Error& e) {
        // Text 10 is the general one and serves error 76, which Aller_Dossier raises itself. The
        // numbers below have texts of their own.
        int n = 10;
        if (e.number() == 52 || e.number() == 64) n = 11;
        if (e.number() == 68) n = 12;
        if (e.number() == 71) n = 13;
        pf::messageBox(Texte(n), pf::Buttons::Ok, pf::Icon::Information);
        // The box already shows the refused volume. Going back to the former folder selects its
        // volume again.
        Sans_Erreur([&] { Aller_Dossier(avant); });
    }
}

// ---- Files ----

void Selection_Fichiers::Lister_Fichiers() {
    // The list is rebuilt for each new folder or pattern, so names highlighted in it are lost.
    // Files already picked are held in the other list.
    Fichiers->clear();
    // Hidden files are not listed.
    const QStringList noms = QDir(dossier_).entryList(QDir::Files, QDir::Name);
    for (const QString& nom : noms) {
        if (Correspond(nom, motif_)) Fichiers->addItem(nom);
    }
}

void Selection_Fichiers::Filtre_Click() {
    const int i = Filtre->currentIndex();
    if (i < 0) return;
    // The first four rows hold several patterns each and show only a caption, so theirs come from
    // the table.
    if (i < 4) {
        motif_ = QString::fromLatin1(Motifs_Fixes[i]);
    } else {
        const QString texte = Filtre->itemText(i);
        // The last brackets count, because a caption can hold others: "TIFF (uncompressed)
        // (*.tif)" must give "*.tif", not "uncompressed".
        const int ouvre = texte.lastIndexOf(QLatin1Char('('));
        const int ferme = texte.lastIndexOf(QLatin1Char(')'));
        if (ouvre >= 0 && ferme > ouvre) motif_ = texte.mid(ouvre + 1, ferme - ouvre - 1);
    }
    Lister_Fichiers();
}

// What is typed serves as a pattern, not as a file to pick: "*.png;*.tif" lists both kinds, and
// "plan.tif" that one name. An empty field keeps the current pattern. The type list does not
// follow, so its caption may differ from the pattern in use.
void Selection_Fichiers::NomDeFichier_Entree() {
    const QString motif = NomDeFichier->text().trimmed();
    if (motif.isEmpty()) return;
    motif_ = motif;
    Lister_Fichiers();
}

bool Selection_Fichiers::Fichier_Deja_Liste(const QString& chemin, const QListWidget* liste) {
    for (int i = 0; i < liste->count(); ++i) {
        // The comparison is exact, letter case included, so "/a/Plan.tif" and "/a/plan.tif" count
        // as two files.
        if (liste->item(i)->text() == chemin) return true;
    }
    return false;
}

void Selection_Fichiers::Compter() {
    Nb_Fichiers->setText(Texte_Langue_Param(QStringLiteral("SELECTIO"), 6,
                                            QString::number(Fichiers_Selectionnes->count())));
}

// With tous every listed file is taken, otherwise just the highlighted ones. Picks are appended in
// the order of the file list, after those already there.
void Selection_Fichiers::Ajouter_Fichiers(bool tous) {
    for (int i = 0; i < Fichiers->count(); ++i) {
        QListWidgetItem* element = Fichiers->item(i);
        if (!tous && !element->isSelected()) continue;
        const QString chemin = Joindre(dossier_, element->text());
        // Files on a network drive need Edition_Reseau. A refused file brings up the message and
        // the loop goes on with the next, so several refusals show several messages.
        if (platform::system::driveOf(chemin).kind == platform::system::DriveKind::Network &&
            !Edition_Reseau) {
            pf::messageBox(Texte_Langue(QStringLiteral("ACQUISI"), 21), pf::Buttons::Ok,
                           pf::Icon::Exclamation);
            continue;
        }
        // A file picked twice is passed over without a message and keeps its first place.
        if (Fichier_Deja_Liste(chemin, Fichiers_Selectionnes)) continue;
        Fichiers_Selectionnes->addItem(chemin);
        Compter();
    }
}

void Selection_Fichiers::Bouton_Ajouter_Click() { Ajouter_Fichiers(false); }
void Selection_Fichiers::Bouton_AjouterTout_Click() { Ajouter_Fichiers(true); }

void Selection_Fichiers::Bouton_Supprimer_Click() {
    // Goes from the end because taking a row out moves up the rows after it; going forward would
    // skip the one that follows.
    for (int i = Fichiers_Selectionnes->count() - 1; i >= 0; --i) {
        if (Fichiers_Selectionnes->item(i)->isSelected()) {
            // takeItem removes the row and hands the item over to the caller, who must delete it.
            delete Fichiers_Selectionnes->takeItem(i);
            Compter();
        }
    }
}

// ---- Closing ----

void Selection_Fichiers::Bouton_Ok_Click() {
    // The count is set before the check. If the check refuses, the dialog stays open with its
    // picks, and a later cancel puts the count back to -1.
    Nb_Fichiers_Selection = Fichiers_Selectionnes->count();
    if (!Verifier_Selection()) return;
    Fichiers_Selection.clear();
    for (int i = 0; i < Fichiers_Selectionnes->count(); ++i)
        Fichiers_Selection << Fichiers_Selectionnes->item(i)->text();
    // One flag for each picked file, in the same order, all false to begin with. With no file the
    // list is empty.
    Fichiers_Acquis.assign(static_cast<size_t>(Nb_Fichiers_Selection), false);
    Acquisition_Auto = CheckAuto->isChecked();
    Meme_Fiche = CMemeDoc->isChecked() && !Selection_Multiple;
    // Fermer goes before accept because it sets ferme_: a close event that comes afterwards then
    // finds the dialog finished and does not reset the count.
    Fermer();
    accept();
}

void Selection_Fichiers::Bouton_Annuler_Click() {
    Nb_Fichiers_Selection = -1;
    Fermer();
    // The base class is named on purpose. A plain reject() would reach the override below, which
    // calls this method again without end.
    QDialog::reject();
    if (Fenetre_Principale* f = Principale()) f->Au_Premier_Plan();
}

void Selection_Fichiers::reject() {
    // Escape, wherever the focus is.
    Bouton_Annuler_Click();
}

void Selection_Fichiers::closeEvent(QCloseEvent* event) {
    // Closing the window before OK or Cancel counts as a cancel. Once either has run, ferme_ is
    // set and this line leaves the count alone.
    if (!ferme_) Nb_Fichiers_Selection = -1;
    Fermer();
    QDialog::closeEvent(event);
}

// Can be reached twice for one ending, by a button and then by the close event. The flag makes the
// second call do nothing, so the baskets are brought forward only once.
void Selection_Fichiers::Fermer() {
    if (ferme_) return;
    ferme_ = true;
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

bool Selection_Fichiers::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evenement);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objet == NomDeFichier) {
                NomDeFichier_Entree();
            } else if (objet == Fichiers) {
                Bouton_Ajouter_Click();
            } else if (objet == Repertoire) {
                Repertoire_Ouvrir();
            } else {
                // The two combo boxes have no action for Enter, so it moves on to the next
                // control.
                focusNextChild();
            }
            // The key stops here; passed on, it would also reach the control and then the dialog's
            // own handling of Enter.
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}
