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

#include "baskets/plan_paniers.h"
#include "core/erreur.h"
#include "core/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

using platform::forms::createPlaced;

namespace {

// The volume holding a folder: the longest mount point that begins it.
QString Volume_De(const QStringList& volumes, const QString& dossier) {
    QString trouve;
    for (const QString& v : volumes) {
        const bool dedans =
            dossier == v || v == QLatin1String("/") || dossier.startsWith(v + QLatin1Char('/'));
        if (dedans && v.size() > trouve.size()) trouve = v;
    }
    return trouve;
}

}  // namespace

ChoixRepert::ChoixRepert(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ChoixRepert"));
    setModal(true);
    setFixedSize(platform::forms::twipsToPixels(7140), platform::forms::twipsToPixels(3648));
    setWindowTitle(QStringLiteral("Choix du répertoire de stockage"));

    Frame1 = createPlaced<QGroupBox>(this, "Frame1", 120, 60, 5280, 3360);
    Frame1->setTitle(QStringLiteral("Choix du répertoire de stockage:"));
    Drive = createPlaced<QComboBox>(Frame1, "Drive", 120, 300, 5040, 315);
    Parcourir = createPlaced<QTreeView>(Frame1, "Parcourir", 120, 720, 5040, 1980);
    RepertoireImages = createPlaced<QLineEdit>(Frame1, "RepertoireImages", 120, 2820, 5040, 315);
    Boutonok = createPlaced<QPushButton>(this, "Boutonok", 5640, 180, 1335, 405);
    Boutonok->setText(QStringLiteral("&OK"));
    Boutonok->setDefault(true);
    Boutonannuler = createPlaced<QPushButton>(this, "Boutonannuler", 5640, 720, 1335, 405);
    Boutonannuler->setText(QStringLiteral("&Annuler"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    modele_ = new QFileSystemModel(this);
    modele_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modele_->setRootPath(QDir::rootPath());
    Parcourir->setModel(modele_);
    for (int c = 1; c < modele_->columnCount(); ++c) Parcourir->hideColumn(c);
    Parcourir->header()->hide();

    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) Drive->addItem(volume.rootPath());
    }

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Parcourir->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Parcourir_Change(); });
    connect(Parcourir, &QTreeView::pressed, this, [this] { Parcourir_Change(); });
    connect(Drive, &QComboBox::activated, this, [this] { Drive_Change(); });
    connect(Boutonok, &QPushButton::clicked, this, [this] { Boutonok_Click(); });
    connect(Boutonannuler, &QPushButton::clicked, this, [this] { Boutonannuler_Click(); });

    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    Form_Load();
}

void ChoixRepert::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    Aller_A(QDir::currentPath());
    Timer1->start();
}

QString ChoixRepert::Chemin_Liste() const {
    const QModelIndex courant = Parcourir->currentIndex();
    return courant.isValid() ? modele_->filePath(courant) : QString();
}

void ChoixRepert::Aller_A(const QString& dossier) {
    QStringList volumes;
    for (int i = 0; i < Drive->count(); ++i) volumes << Drive->itemText(i);
    const int i = Drive->findText(Volume_De(volumes, dossier));
    if (i >= 0) Drive->setCurrentIndex(i);
    const QModelIndex index = modele_->index(dossier);
    Parcourir->setCurrentIndex(index);
    Parcourir->scrollTo(index);
}

void ChoixRepert::Timer1_Timer() {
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
    if (!ferme_) {
        ferme_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}
