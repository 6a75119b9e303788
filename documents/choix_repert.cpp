/*
 * Builds the controls shared by both folder choosers and runs the one for a storage folder, whose
 * answer goes to the global Dossier_Choisi. Creer_Choix_Dossier fills a Controles_Choix_Dossier,
 * and Aller_A then moves its drive list and tree together. In ChoixRepert the path box follows the
 * tree's current entry at each click or move, and OK takes whatever the box holds, typed text
 * included. Handlers must be connected after the controls are made, and Form_Load comes last
 * because it already moves the tree.
 */
#include "documents/choix_repert.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

#include "core/erreur.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

using platform::forms::createPlaced;

// The slash added to the mount point keeps neighbours apart: with "/" and "/media/usb", the folder
// "/media/usb2/x" belongs to "/", while "/media/usb/x" matches both and the longer one wins. "/"
// is tested by itself because adding a slash to it would give "//".
QString Volume_De(const QStringList& volumes, const QString& dossier) {
    QString trouve;
    for (const QString& v : volumes) {
        const bool dedans =
            dossier == v || v == QLatin1String("/") || dossier.startsWith(v + QLatin1Char('/'));
        if (dedans && v.size() > trouve.size()) trouve = v;
    }
    return trouve;
}

// Every control is a child of the dialog or of its frame, so Qt deletes them with the dialog and
// the pointers in c must not be used after that.
void Creer_Choix_Dossier(QDialog* dialogue, Controles_Choix_Dossier& c, const QString& titre,
                         const QString& titre_cadre) {
    dialogue->setModal(true);
    dialogue->setFixedSize(platform::forms::twipsToPixels(7140),
                           platform::forms::twipsToPixels(3648));
    dialogue->setWindowTitle(titre);
    c.Frame1 = createPlaced<QGroupBox>(dialogue, "Frame1", 120, 60, 5280, 3360);
    c.Frame1->setTitle(titre_cadre);
    c.Drive = createPlaced<QComboBox>(c.Frame1, "Drive", 120, 300, 5040, 315);
    c.Parcourir = createPlaced<QTreeView>(c.Frame1, "Parcourir", 120, 720, 5040, 1980);
    c.RepertoireImages =
        createPlaced<QLineEdit>(c.Frame1, "RepertoireImages", 120, 2820, 5040, 315);
    c.Boutonok = createPlaced<QPushButton>(dialogue, "Boutonok", 5640, 180, 1335, 405);
    c.Boutonok->setText(QStringLiteral("&OK"));
    c.Boutonok->setDefault(true);
    c.Boutonannuler = createPlaced<QPushButton>(dialogue, "Boutonannuler", 5640, 720, 1335, 405);
    c.Boutonannuler->setText(QStringLiteral("&Annuler"));

    c.modele = new QFileSystemModel(dialogue);
    c.modele->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    c.modele->setRootPath(QDir::rootPath());
    c.Parcourir->setModel(c.modele);
    // Column 0 holds the folder names; the model's other columns, such as size and date, are
    // hidden.
    for (int i = 1; i < c.modele->columnCount(); ++i) c.Parcourir->hideColumn(i);
    c.Parcourir->header()->hide();

    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are not ready are left out, so a folder on one of them is matched to a
        // shorter mount point, often "/".
        if (volume.isValid() && volume.isReady()) c.Drive->addItem(volume.rootPath());
    }
    if (QScreen* ecran = dialogue->screen()) {
        dialogue->move(ecran->availableGeometry().center() - dialogue->rect().center());
    }
}

void Controles_Choix_Dossier::Aller_A(const QString& dossier) const {
    QStringList volumes;
    for (int i = 0; i < Drive->count(); ++i) volumes << Drive->itemText(i);
    const int i = Drive->findText(Volume_De(volumes, dossier));
    // When no listed volume holds the folder, the drive list keeps its entry and only the tree
    // moves. The change made here does not emit activated, which answers the user alone, so
    // Drive_Change is not called back.
    if (i >= 0) Drive->setCurrentIndex(i);
    const QModelIndex index = modele->index(dossier);
    Parcourir->setCurrentIndex(index);
    Parcourir->scrollTo(index);
}

QString Controles_Choix_Dossier::Chemin_Liste() const {
    const QModelIndex courant = Parcourir->currentIndex();
    return courant.isValid() ? modele->filePath(courant) : QString();
}

ChoixRepert::ChoixRepert(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ChoixRepert"));
    Creer_Choix_Dossier(this, *this, QStringLiteral("Choix du répertoire de stockage"),
                        QStringLiteral("Choix du répertoire de stockage:"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // setModel creates the selection model, so this connection is possible only after
    // Creer_Choix_Dossier.
    connect(Parcourir->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Parcourir_Change(); });
    // Pressing the entry that is already current emits no currentChanged; this signal still puts
    // its path back over typed text.
    connect(Parcourir, &QTreeView::pressed, this, [this] { Parcourir_Change(); });
    connect(Drive, &QComboBox::activated, this, [this] { Drive_Change(); });
    connect(Boutonok, &QPushButton::clicked, this, [this] { Boutonok_Click(); });
    connect(Boutonannuler, &QPushButton::clicked, this, [this] { Boutonannuler_Click(); });
    Form_Load();
}

void ChoixRepert::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    Aller_A(QDir::currentPath());
    Timer1->start();
}

void ChoixRepert::Timer1_Timer() {
    // A QTimer repeats by default; without the stop, the box would be overwritten every 200 ms
    // while the user types.
    Timer1->stop();
    RepertoireImages->setText(Chemin_Liste());
}

void ChoixRepert::Parcourir_Change() { RepertoireImages->setText(Chemin_Liste()); }

void ChoixRepert::Drive_Change() {
    Aller_A(Drive->currentText());
    RepertoireImages->setText(Chemin_Liste());
}

void ChoixRepert::Boutonok_Click() {
    Dossier_Choisi = RepertoireImages->text();
    // Tells done that a button gave the answer; without it, done would empty the folder just
    // chosen.
    repondu_ = true;
    done(Accepted);
}

void ChoixRepert::Boutonannuler_Click() {
    Dossier_Impose = false;
    Dossier_Choisi.clear();
    repondu_ = true;
    done(Rejected);
}

void ChoixRepert::done(int resultat) {
    // Closed by its frame: nothing chosen.
    if (!repondu_) Dossier_Choisi.clear();
    // The flag keeps a repeated done from calling Paniers_Au_Premier_Plan twice.
    if (!ferme_) {
        ferme_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}
