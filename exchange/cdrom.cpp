/*
 * Lets the user pick catalogues and a destination, then hands the choice to the master builder.
 * The constructor places the controls, connects them and runs Form_Load itself, so the dialog is
 * filled before it is shown. Texts pass between the lists through one helper, while the folder
 * chooser and the master builder receive their options through shared globals that must be set
 * before each call. Every way of closing goes through done, which runs Form_Unload once.
 */
#include "exchange/cdrom.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/schema.h"
#include "core/session.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/master_cdrom.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace forms = platform::forms;

namespace {

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// Returns void so that a handler can warn and leave in one statement, with the dialog still open.
void Avertir(int numero) {
    forms::messageBox(Texte("CDROM", numero), forms::Buttons::Ok, forms::Icon::Exclamation);
}

// Moves the selected item of one list to the end of the other.
void Deplacer(QListWidget* de, QListWidget* vers) {
    QListWidgetItem* element = de->currentItem();
    // A list can have a current item that is not highlighted; only a highlighted one moves.
    if (element == nullptr || !element->isSelected()) return;
    // takeItem gives up the list's ownership and only the text goes into a new item, so the old
    // item has to be deleted here.
    vers->addItem(de->takeItem(de->row(element))->text());
    delete element;
    // Qt makes a neighbour current after a removal; clearing it keeps a repeated click from moving
    // an item the user did not pick.
    de->setCurrentItem(nullptr);
}

}  // namespace

CDROM::CDROM(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CDROM"));
    setModal(true);
    // Sizes are in twips, 1440 to the inch: 6600 by 5520 is about 4.6 by 3.8 inches.
    setFixedSize(forms::twipsToPixels(6600), forms::twipsToPixels(5520));

    // Children are placed relative to their frame: List1 ends at 120 + 2700 = 2820, the arrows
    // span 2940 to 3420 and List2 starts at 3540, leaving gaps of 120.
    Frame3d1 = forms::createPlaced<QGroupBox>(this, "Frame3d1", 120, 60, 6360, 2520);
    List1 = forms::createPlaced<QListWidget>(Frame3d1, "List1", 120, 300, 2700, 2040);
    Bouton_Ajouter =
        forms::createPlaced<QToolButton>(Frame3d1, "Bouton_Ajouter", 2940, 780, 480, 420);
    Bouton_Ajouter->setArrowType(Qt::RightArrow);
    Bouton_Enlever =
        forms::createPlaced<QToolButton>(Frame3d1, "Bouton_Enlever", 2940, 1380, 480, 420);
    Bouton_Enlever->setArrowType(Qt::LeftArrow);
    List2 = forms::createPlaced<QListWidget>(Frame3d1, "List2", 3540, 300, 2700, 2040);

    Frame3d2 = forms::createPlaced<QGroupBox>(this, "Frame3d2", 120, 2640, 6360, 1380);
    chemin = forms::createPlaced<QLabel>(Frame3d2, "chemin", 120, 300, 4560, 315);
    chemin->setFrameShape(QFrame::Box);
    Bouton_Changer =
        forms::createPlaced<QPushButton>(Frame3d2, "Bouton_Changer", 4800, 270, 1440, 375);
    Label1 = forms::createPlaced<QLabel>(Frame3d2, "Label1", 120, 840, 2280, 315);
    nommaster = forms::createPlaced<QLineEdit>(Frame3d2, "nommaster", 2520, 810, 1560, 345);
    nommaster->setMaxLength(8);

    Frame3D3 = forms::createPlaced<QGroupBox>(this, "Frame3D3", 120, 4080, 3960, 780);
    Checkaudio = forms::createPlaced<QCheckBox>(Frame3D3, "Checkaudio", 120, 300, 3600, 315);

    Bouton_OK = forms::createPlaced<QPushButton>(this, "Bouton_OK", 4200, 4200, 1095, 405);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler =
        forms::createPlaced<QPushButton>(this, "Bouton_Annuler", 5400, 4200, 1095, 405);
    if (QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());

    connect(Bouton_Ajouter, &QToolButton::clicked, this, [this] { Bouton_Ajouter_Click(); });
    connect(Bouton_Enlever, &QToolButton::clicked, this, [this] { Bouton_Enlever_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Bouton_Ajouter_Click(); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { Bouton_Enlever_Click(); });
    connect(Bouton_Changer, &QPushButton::clicked, this, [this] { Bouton_Changer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Stays last, because it writes into the controls created above.
    Form_Load();
}

void CDROM::Form_Load() {
    // Paired with the call in Form_Unload.
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte("CDROM", 1));
    Frame3d1->setTitle(Texte("CDROM", 2));
    Frame3d2->setTitle(Texte("CDROM", 3));
    Bouton_Changer->setText(Texte("CDROM", 4));
    Frame3D3->setTitle(Texte("CDROM", 5));
    Checkaudio->setText(Texte("CDROM", 6));
    Label1->setText(Texte("CDROM", 14));
    Bouton_Annuler->setText(Texte("COMMUN", 9));
    try {
        // Without an open database, or after an error, the dialog still opens, with nothing to
        // choose from.
        if (Base_Courante.isOpen()) List1->addItems(Tables_Catalogues(Base_Courante));
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    // The final slash is needed: OK appends the master's name directly to this text.
    chemin->setText(platform::folders::programDir() + QLatin1Char('/'));
    nommaster->setText(QStringLiteral("master1"));
}

void CDROM::Bouton_Ajouter_Click() { Deplacer(List1, List2); }

void CDROM::Bouton_Enlever_Click() { Deplacer(List2, List1); }

void CDROM::Bouton_Changer_Click() {
    // The chooser takes its mode and starting folder from these globals, so both are set before it
    // is built.
    Mode_Choix_Dossier = 2;
    Dossier_Echange = chemin->text();
    {
        ExportImportCatalogue choix(this);
        forms::showModal(&choix);
    }
    // The answer is read from the globals once the chooser is gone; without Choix_Dossier_Ok the
    // old folder stays.
    if (Choix_Dossier_Ok) chemin->setText(Dossier_Echange);
}

// Each failed check warns and leaves the dialog open for correction; once the root folder exists,
// the dialog closes.
void CDROM::Bouton_OK_Click() {
    if (List2->count() == 0) return Avertir(7);
    if (chemin->text().isEmpty()) return Avertir(8);
    const QString nom = nommaster->text();
    if (nom.isEmpty()) return Avertir(15);
    Option_Audio = Checkaudio->isChecked();
    Nb_Catalogues_Master = List2->count();
    // Only the typed name is lower-cased: the parent folder is the user's
    // own, and names of this file system differ by case.
    QString racine = chemin->text() + nom.toLower();
    // The slash is tested first, so a name such as "a/b" is refused before any folder is made.
    if (nom.contains(QLatin1Char('/')) || !Creer_Racine_Master(racine)) return Avertir(13);
    racine += QLatin1Char('/');
    // The global list outlives the dialog, so names from an earlier run are dropped before List2
    // is copied in its order.
    Catalogues_Master.clear();
    for (int i = 0; i < List2->count(); ++i) Catalogues_Master << List2->item(i)->text();
    try {
        Creer_Master_CDROM(this, racine);
    } catch (const std::exception&) {
    }
    // Accepted means that the checks passed and the build was tried, not that it succeeded.
    done(Accepted);
}

void CDROM::Bouton_Annuler_Click() { done(Rejected); }

void CDROM::Form_Unload() {
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

void CDROM::done(int resultat) {
    // Set before the unload and never reset, so a second done skips it; as Form_Load runs only in
    // the constructor, each showing needs a new object.
    if (!ferme_) {
        ferme_ = true;
        Form_Unload();
    }
    QDialog::done(resultat);
}
