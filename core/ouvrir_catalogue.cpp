/*
 * Runs the dialog for choosing a catalogue, from filling its list to handing back the answer.
 * Loading builds a list widget and a vector of entries in step, and the row index ties the two
 * together. Selecting a row shows its details and makes it the target of description edits, which
 * are stored when the box loses focus or the dialog ends. Both buttons, Escape and the close box
 * end in one closing routine, which publishes the verdict in a global and sets a flag so that
 * closing runs once.
 */
#include "core/ouvrir_catalogue.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalBlocker>

#include "core/edition.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"

namespace db = platform::db;
using platform::forms::createPlaced;
using platform::forms::twipsToPixels;

// Read while the dialog is being constructed, so it must be set before that; a later change does
// not reach the caption.
QString Titre_Dialogue_Catalogue;
// Keeps the answer of the previous dialog until Terminer writes the new one.
bool Choix_Catalogue_Valide = false;

namespace {

QLineEdit* boite_verrouillee(QWidget* parent, const char* nom, int gauche, int haut) {
    auto* b = createPlaced<QLineEdit>(parent, nom, gauche, haut, 2655, 315);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    return b;
}

// A table without a valid date gives an empty text instead of a formatted invalid date.
QString date_table(const QDateTime& date) {
    return date.isValid() ? Parametres_Regionaux().toString(date, QLocale::ShortFormat) : QString();
}

// The description of a catalogue in its registry row; "" without a row.
QString description_registre(const QString& nom) {
    db::Recordset rs = Ouvrir_Ligne_Registre(nom, db::RecordsetType::Snapshot);
    return rs.eof() ? QString() : Texte_Non_Nul(rs.field(QStringLiteral("Description")));
}

}  // namespace

Ouvrir_catalogue::Ouvrir_catalogue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Ouvrir_catalogue"));
    setModal(true);
    setFixedSize(twipsToPixels(8520), twipsToPixels(6420));

    Label6 = createPlaced<QLabel>(this, "Label6", 120, 90, 8280, 285);
    Label5 = createPlaced<QLabel>(this, "Label5", 120, 420, 3600, 255);
    Liste_catalogue = createPlaced<QListWidget>(this, "Liste_catalogue", 120, 690, 3600, 3870);
    Label1 = createPlaced<QLabel>(this, "Label1", 3960, 420, 1800, 255);
    NbFiches = boite_verrouillee(this, "NbFiches", 5760, 390);
    Label2 = createPlaced<QLabel>(this, "Label2", 3960, 780, 1800, 255);
    Text1 = boite_verrouillee(this, "Text1", 5760, 750);
    Label3 = createPlaced<QLabel>(this, "Label3", 3960, 1140, 1800, 255);
    Text2 = boite_verrouillee(this, "Text2", 5760, 1110);
    Label8 = createPlaced<QLabel>(this, "Label8", 3960, 1500, 4440, 255);
    Label8->setText(QStringLiteral("Répertoire de stockage:"));
    RepStock = createPlaced<QLabel>(this, "RepStock", 3960, 1755, 4440, 255);
    cadre = createPlaced<QFrame>(this, "cadre", 3960, 2100, 2400, 2460);
    cadre->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cadre->setLineWidth(2);
    Gear1 = new platform::imaging::PictureBox(this);
    Gear1->setObjectName(QStringLiteral("Gear1"));
    Gear1->setFrameShape(QFrame::NoFrame);
    // In its frame from the start, empty until a catalogue is chosen.
    Placer_Apercu();
    PreviewCheck = createPlaced<QCheckBox>(this, "PreviewCheck", 6480, 2100, 1920, 255);
    Label4 = createPlaced<QLabel>(this, "Label4", 120, 4680, 3600, 255);
    description_catalogue =
        createPlaced<QLineEdit>(this, "description_catalogue", 120, 4950, 8280, 315);
    // The line edit is not subclassed: its keys and its loss of focus reach the dialog through
    // eventFilter.
    description_catalogue->installEventFilter(this);
    Label7 = createPlaced<QLabel>(this, "Label7", 120, 5400, 5400, 255);
    bouton_ok = createPlaced<QPushButton>(this, "bouton_ok", 5640, 5760, 1275, 405);
    bouton_ok->setText(QStringLiteral("&OK"));
    bouton_ok->setDefault(true);
    Bouton_annuler = createPlaced<QPushButton>(this, "Bouton_annuler", 7080, 5760, 1275, 405);
    Bouton_annuler->setText(QStringLiteral("&Annuler"));
    Liste_catalogue->installEventFilter(this);

    // The connections must exist before Form_Load runs at the end of the constructor, because
    // selecting the first row there relies on this signal to fill the detail boxes.
    connect(Liste_catalogue, &QListWidget::currentRowChanged, this,
            [this] { Liste_catalogue_Click(); });
    connect(Liste_catalogue, &QListWidget::itemDoubleClicked, this,
            [this] { Liste_catalogue_DblClick(); });
    connect(bouton_ok, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Bound to clicked, not toggled: the setChecked call in Form_Load must not start a preview of
    // its own, since the row selection that follows already does.
    connect(PreviewCheck, &QCheckBox::clicked, this, [this] { PreviewCheck_Click(); });

    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    // Comes last, as it writes into the controls created above.
    Form_Load();
}

Ouvrir_catalogue::~Ouvrir_catalogue() = default;

void Ouvrir_catalogue::Form_Load() {
    entrees_.clear();
    // With -1 in both indexes, row 0 counts as not yet shown and no entry can receive a
    // description edit.
    index_affiche_ = -1;
    index_edite_ = -1;
    // Form_QueryUnload makes the opposite call under the same condition; the two must stay paired.
    if (Etat_Catalogue == 2) {
        Sans_Erreur([] { Paniers_Arriere_Plan(); });
    }
    Gear1->setHandPanning(false);
    Gear1->setScrollBarsEnabled(false);

    Label4->setText(Texte_Langue(QStringLiteral("EXIMCATA"), 11));
    Bouton_annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Label5->setText(Texte_Langue(QStringLiteral("LISTCATA"), 1));
    Label1->setText(Texte_Langue(QStringLiteral("LISTCATA"), 2));
    Label2->setText(Texte_Langue(QStringLiteral("LISTCATA"), 3));
    Label3->setText(Texte_Langue(QStringLiteral("LISTCATA"), 4));
    Label8->setText(Texte_Langue(QStringLiteral("CATAIMP"), 3));
    PreviewCheck->setText(Texte_Langue(QStringLiteral("LISTCATA"), 22));
    // The viewer edition's catalogues live on the CD-ROM: no folder line.
    const bool visionneuse = Edition_Courante() == Edition::Visionneuse;
    Label8->setVisible(!visionneuse);
    RepStock->setVisible(!visionneuse);

    // Filled quietly: the first row is chosen once the list is complete.
    QSignalBlocker silence(Liste_catalogue);
    Liste_catalogue->clear();
    Total_Fiches = 0;
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Titre_Dialogue_Catalogue);
    Label6->setText(Texte_Langue_Param(QStringLiteral("LISTCATA"), 6, Chemin_Base));

    // Declared outside the lambda so that it outlives it. If it stays empty, the dialog still
    // appears, with an empty list and OK disabled by Afficher_Totaux.
    std::vector<db::TableDef> tables;
    Sans_Erreur([&tables] { tables = Base_Courante.tableDefs(); });
    for (const db::TableDef& table : tables) {
        if (!Est_Table_Catalogue(table.name, table.attributes)) {
            continue;
        }
        Entree_Catalogue entree;
        entree.Nb_Fiches = static_cast<int>(table.recordCount);
        entree.Date_Creation = date_table(table.created);
        entree.Date_Modification = date_table(table.updated);
        // Added before the open catalogue is skipped. With 120 cards in a listed catalogue and 30
        // in the open one, the total is 150 though only one row appears.
        Total_Fiches += entree.Nb_Fiches;
        Sans_Erreur([&entree, &table] { entree.Description = description_registre(table.name); });
        // The open catalogue is not offered, but its cards count.
        if (Catalogue_Ouvert && table.name.compare(Catalogue_Courant, Qt::CaseInsensitive) == 0) {
            continue;
        }
        // The entry and its row are added together, after every skip, so that entrees_[i]
        // describes list row i. Sorting the list or filtering after this point would break the
        // match, and a description could be saved under another catalogue's name.
        entrees_.push_back(entree);
        Liste_catalogue->addItem(table.name);
    }
    // Signals must be live again before Afficher_Totaux selects row 0, and the preview box must be
    // ticked by then, or the first catalogue would appear without its details or its preview.
    silence.unblock();
    PreviewCheck->setChecked(true);
    Afficher_Totaux();
}

void Ouvrir_catalogue::Afficher_Totaux() {
    if (entrees_.empty()) {
        bouton_ok->setEnabled(false);
        Liste_catalogue->setEnabled(false);
        Label1->clear();
        Label2->clear();
        Label3->clear();
        description_catalogue->clear();
        description_catalogue->setEnabled(false);
    } else {
        // Emits currentRowChanged, so Liste_catalogue_Click fills the details of the first
        // catalogue before the totals are written.
        Liste_catalogue->setCurrentRow(0);
        Liste_catalogue->setEnabled(true);
        description_catalogue->setEnabled(true);
    }
    // The open catalogue is missing from entrees_ and is added back here: three listed rows plus
    // an open one are shown as 4.
    const int catalogues = static_cast<int>(entrees_.size()) + (Catalogue_Ouvert ? 1 : 0);
    Label7->setText(QString::number(Total_Fiches) + QLatin1Char(' ') +
                    Texte_Langue(QStringLiteral("LISTCATA"), 8) + QStringLiteral("      ") +
                    QLatin1Char(' ') + QString::number(catalogues) + QLatin1Char(' ') +
                    Texte_Langue(QStringLiteral("LISTCATA"), 1));
}

// Fills the details of the current row. It leaves at once when there is no row or when the row is
// already displayed, so that text being typed in the description is not overwritten by a reload.
void Ouvrir_catalogue::Liste_catalogue_Click() {
    const int i = Liste_catalogue->currentRow();
    if (i < 0 || i == index_affiche_ || i >= static_cast<int>(entrees_.size())) {
        return;
    }
    index_affiche_ = i;
    const Entree_Catalogue& entree = entrees_[static_cast<size_t>(i)];
    NbFiches->setText(QString::number(entree.Nb_Fiches) + QLatin1Char(' '));
    const QString nom = Liste_catalogue->item(i)->text();
    description_catalogue->clear();
    RepStock->clear();
    // A failed read costs only a beep: the preview, the dates and the edit index below are still
    // updated.
    try {
        db::Recordset rs = Ouvrir_Ligne_Registre(nom, db::RecordsetType::Snapshot);
        if (!rs.eof()) {
            description_catalogue->setText(Texte_Non_Nul(rs.field(QStringLiteral("Description"))));
            const QString stocke = Texte_Non_Nul(rs.field(QStringLiteral("CheminStockageImages")));
            if (!stocke.isEmpty()) {
                bool impose = false;
                RepStock->setText(Dossier_Enregistre(stocke, impose));
            }
        }
    } catch (const std::exception&) {
        platform::forms::beep();
    }
    if (PreviewCheck->isChecked()) {
        Sans_Erreur([this] {
            Afficher_Apercu();
            // The picture is a sibling of the frame, not its child, so it has to be stacked above
            // it.
            Gear1->raise();
        });
    }
    Text1->setText(QLatin1Char(' ') + entree.Date_Creation);
    Text2->setText(QLatin1Char(' ') + entree.Date_Modification);
    // Moved only once the box holds the new row's text. When the user clicks another row, the box
    // loses focus first, and its edit is still stored under the row it belongs to.
    index_edite_ = i;
}

// Loads the preview of the current row's first card. Clearing comes first, so each early return
// (no row, no table, no card) leaves the preview empty rather than showing the previous
// catalogue's picture.
void Ouvrir_catalogue::Afficher_Apercu() {
    Gear1->clear();
    const int i = Liste_catalogue->currentRow();
    if (i < 0) {
        return;
    }
    const QString nom = Liste_catalogue->item(i)->text();
    if (!Base_Courante.hasTable(nom)) {
        return;
    }
    // Only the first card is read: a dynaset reads it alone.
    db::Recordset rs = Ouvrir_Table_Fiches(nom, db::RecordsetType::Dynaset);
    if (rs.eof()) {
        return;
    }
    Gear1->setScrollBarsEnabled(false);
    Gear1->setKeepProportions(true);
    Placer_Apercu();

    // A column that the table lacks reads as an empty text, so a missing protection column becomes
    // 0 below.
    auto texte = [&rs](const char* champ) {
        return rs.hasField(QString::fromLatin1(champ))
                   ? Texte_Non_Nul(rs.field(QString::fromLatin1(champ)))
                   : QString();
    };
    const QString imagette = texte("stock$imagette");
    const int protection = texte("stock$Protection").toInt();
    // An empty name here means that the card's own thumbnail is shown. A thumbnail with protection
    // 0 keeps it empty, and with protection 2 gives "verrou". Without a thumbnail, a card with a
    // source or target gives "lostimagette", and one with neither gives "pasimage".
    QString image;
    if (!imagette.isEmpty()) {
        image = (protection == 2 || protection == 3) ? QStringLiteral("verrou") : QString();
    } else if (!texte("stock$Source").isEmpty() || !texte("stock$Cible").isEmpty()) {
        image = QStringLiteral("lostimagette");
    } else {
        image = QStringLiteral("pasimage");
    }
    // The stored thumbnail path is in Windows form and needs converting; the substitute pictures
    // are looked up in the program folder.
    const QString chemin = image.isEmpty()
                               ? platform::folders::fromWindowsPath(imagette)
                               : platform::folders::join(platform::folders::programDir(), image);
    Gear1->loadFile(chemin);
    Gear1->setFit(platform::imaging::PictureBox::Fit::Box);
}

// Frame and picture share the same parent, so the frame's geometry can be used directly, drawn in
// by the border width on each side: a border of 2 makes the picture 4 pixels narrower and lower.
void Ouvrir_catalogue::Placer_Apercu() {
    const int e = cadre->frameWidth();
    Gear1->setGeometry(cadre->geometry().adjusted(e, e, -e, -e));
}

void Ouvrir_catalogue::PreviewCheck_Click() {
    if (PreviewCheck->isChecked()) {
        Sans_Erreur([this] { Afficher_Apercu(); });
    } else {
        Gear1->clear();
    }
}

// Enter is discarded so that it does not reach the dialog and press the default OK button. Escape
// puts back the last stored description and leaves the dialog open.
bool Ouvrir_catalogue::description_catalogue_KeyPress(int touche) {
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        return false;
    }
    if (touche == Qt::Key_Escape) {
        if (const Entree_Catalogue* entree = Entree_Editee()) {
            description_catalogue->setText(entree->Description);
        }
        return false;
    }
    return true;
}

// The pointer goes into entrees_ and is valid only until that vector is refilled, so callers use
// it at once and do not keep it.
Ouvrir_catalogue::Entree_Catalogue* Ouvrir_catalogue::Entree_Editee() {
    return index_edite_ >= 0 && index_edite_ < static_cast<int>(entrees_.size())
               ? &entrees_[static_cast<size_t>(index_edite_)]
               : nullptr;
}

// Stores the edited description. It runs on loss of focus and again from both buttons, so an edit
// is kept even if the focus never left the box. Repeating it is harmless, because the entry then
// already equals the text.
void Ouvrir_catalogue::description_catalogue_LostFocus() {
    Entree_Catalogue* entree = Entree_Editee();
    if (!entree) {
        return;
    }
    const QString texte = description_catalogue->text().trimmed();
    // Written only when it changed, and never where data may not change.
    if (texte == entree->Description || !Modification_Autorisee) {
        return;
    }
    entree->Description = texte;
    // Uses the edited row, not the current one, since the selection may already be moving to
    // another catalogue.
    const QString nom = Liste_catalogue->item(index_edite_)->text();
    Sans_Erreur([&nom, &texte] { Ecrire_Registre(nom, QStringLiteral("Description"), texte); });
}

void Ouvrir_catalogue::Liste_catalogue_DblClick() { Bouton_OK_Click(); }

// Escape in the list cancels in the main edition alone. Elsewhere it does nothing there, as
// eventFilter has already swallowed the key press.
void Ouvrir_catalogue::Liste_catalogue_KeyUp(int touche) {
    if (touche == Qt::Key_Escape && Edition_Courante() == Edition::Principale) {
        Bouton_Annuler_Click();
    }
}

// The pending description is stored before the name is taken. Without a current row the chosen
// name is empty.
void Ouvrir_catalogue::Bouton_OK_Click() {
    description_catalogue_LostFocus();
    QListWidgetItem* courant = Liste_catalogue->currentItem();
    Catalogue_Choisi = courant ? courant->text() : QString();
    Terminer(true);
}

// Cancel drops the choice of catalogue but still stores a changed description; Catalogue_Choisi
// keeps its former value.
void Ouvrir_catalogue::Bouton_Annuler_Click() {
    description_catalogue_LostFocus();
    Terminer(false);
}

// The verdict and the flag are set before Form_QueryUnload, which processes pending events: a
// close request delivered there finds termine_ true and does not start a second Cancel. The base
// class's done is called by name to bypass the override below.
void Ouvrir_catalogue::Terminer(bool valide) {
    Choix_Catalogue_Valide = valide;
    termine_ = true;
    Form_QueryUnload();
    QDialog::done(valide ? QDialog::Accepted : QDialog::Rejected);
    platform::forms::doEvents();
}

// Releases the preview and undoes what Form_Load did to the baskets, while the dialog is still
// open.
void Ouvrir_catalogue::Form_QueryUnload() {
    Gear1->clear();
    if (Etat_Catalogue == 2) {
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    platform::forms::doEvents();
}

// Any ending that has not gone through Terminer is turned into Cancel, whatever the result code.
// There is no recursion, since Terminer calls QDialog::done directly.
void Ouvrir_catalogue::done(int resultat) {
    // Escape on the dialog and the close box end it as Cancel does.
    if (!termine_) {
        Bouton_Annuler_Click();
        return;
    }
    QDialog::done(resultat);
}

void Ouvrir_catalogue::closeEvent(QCloseEvent* evenement) {
    if (!termine_) {
        Bouton_Annuler_Click();
    }
    evenement->accept();
}

// Returning true stops an event before the control sees it, which is how discarded keys disappear.
// Loss of focus and key releases are acted on here and then passed on, so the controls still do
// their own handling.
bool Ouvrir_catalogue::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == description_catalogue) {
        if (evenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(evenement)->key();
            if (!description_catalogue_KeyPress(touche)) {
                return true;
            }
        } else if (evenement->type() == QEvent::FocusOut) {
            description_catalogue_LostFocus();
        }
    } else if (objet == Liste_catalogue) {
        if (evenement->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
            // Handled on release; the dialog's own Escape must not end it first.
            return true;
        }
        if (evenement->type() == QEvent::KeyRelease) {
            Liste_catalogue_KeyUp(static_cast<QKeyEvent*>(evenement)->key());
        }
    }
    return QDialog::eventFilter(objet, evenement);
}
