/*
 * Shows a list of entries to tick and keeps the answer in Resultat_ListeChamps. The form is made
 * once by Forme_ListeChamps and is hidden rather than destroyed, so its entries survive from one
 * showing to the next. In Edition_Pro the ticks are real check boxes; otherwise they are a prefix
 * in the entry's text, and Ajouter_Entree, Entree_Cochee and List1_DblClick must agree on it.
 */
#include "printing/liste_champs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

#include "core/langue.h"
#include "core/settings.h"
#include "platform/forms/application.h"
#include "platform/forms/twips.h"

// Written by both buttons before they hide the form; hide() sets no accepted code on the dialog,
// so the answer is carried here.
bool Resultat_ListeChamps = false;

ListeChamps::ListeChamps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ListeChamps"));
    setModal(true);
    setWindowTitle(QStringLiteral("ORVANTEL"));
    setFixedSize(platform::forms::twipsToPixels(4800), platform::forms::twipsToPixels(4116));
    Frame1 = new QGroupBox(this);
    platform::forms::placeInTwips(Frame1, 180, 96, 3132, 3792);
    List1 = new QListWidget(Frame1);
    platform::forms::placeInTwips(List1, 168, 384, 2808, 3288);
    Bouton_OK = new QPushButton(QStringLiteral("&OK"), this);
    platform::forms::placeInTwips(Bouton_OK, 3480, 192, 1188, 372);
    Bouton_OK->setDefault(true);
    Bouton_Annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    platform::forms::placeInTwips(Bouton_Annuler, 3480, 720, 1188, 372);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // The signal gives an item, while the handler works with a row number.
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* entree) { List1_DblClick(List1->row(entree)); });
    // The filter sees the keys before the list does, which lets Space be taken over.
    List1->installEventFilter(this);
    Form_Load();
}

void ListeChamps::Form_Load() {
    Frame1->setTitle(Texte_Langue(QStringLiteral("LISTECHAMP"), 1));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
}

void ListeChamps::Bouton_OK_Click() {
    Resultat_ListeChamps = true;
    hide();
}

void ListeChamps::Bouton_Annuler_Click() {
    Resultat_ListeChamps = false;
    hide();
}

namespace {
// Written and removed as a whole: any change here applies to adding, testing and toggling alike.
const QString Marque_Choix = QStringLiteral("  X");
}

// The viewer edition's list has no check boxes: a chosen entry begins with
// "  X".
void ListeChamps::Ajouter_Entree(const QString& texte, bool coche) {
    if (!Edition_Pro) {
        // Giving List1 to the constructor adds the entry at the end of the list, which then owns
        // it.
        auto* entree = new QListWidgetItem(coche ? Marque_Choix + texte : texte, List1);
        entree->setFlags(entree->flags() & ~Qt::ItemIsUserCheckable);
        return;
    }
    auto* entree = new QListWidgetItem(texte, List1);
    entree->setFlags(entree->flags() | Qt::ItemIsUserCheckable);
    entree->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

bool ListeChamps::Entree_Cochee(int index) const {
    const QListWidgetItem* entree = List1->item(index);
    // An index outside the list gives a null item and counts as not ticked.
    if (entree == nullptr) return false;
    if (!Edition_Pro) return entree->text().startsWith(Marque_Choix);
    return entree->checkState() == Qt::Checked;
}

// Toggles the prefix: "Nom" becomes "  XNom", and a second double click gives "Nom" again. In
// Edition_Pro it does nothing, as the check box does the work.
void ListeChamps::List1_DblClick(int index) {
    QListWidgetItem* entree = List1->item(index);
    if (Edition_Pro || entree == nullptr) return;
    const QString texte = entree->text();
    // An entry ending in " )" cannot be toggled and keeps the state it was added with.
    if (texte.endsWith(QStringLiteral(" )"))) return;
    entree->setText(texte.startsWith(Marque_Choix) ? texte.mid(Marque_Choix.size())
                                                   : Marque_Choix + texte);
}

// Space acts like a double click on the current row and is swallowed so that the list does not
// handle it too. With no current row the index is -1 and nothing changes. In Edition_Pro the key
// goes on to the list, which toggles its check box.
bool ListeChamps::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == List1 && evenement->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Space && !Edition_Pro) {
        List1_DblClick(List1->currentRow());
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void ListeChamps::closeEvent(QCloseEvent* evenement) {
    // Refusing the close keeps Qt from closing the form itself; it is hidden as by the cancel
    // button, with the result set to false.
    evenement->ignore();
    Bouton_Annuler_Click();
}

// Escape ends up here and must also reset the result, or an earlier OK would still stand.
void ListeChamps::reject() { Bouton_Annuler_Click(); }

ListeChamps& Forme_ListeChamps() {
    // Dies with the main window; made again when the next one asks for it.
    static QPointer<ListeChamps> forme;
    // The main window is the parent and deletes the form with itself; QPointer then turns null, so
    // the reference returned never points to a deleted form.
    if (forme.isNull()) forme = new ListeChamps(platform::forms::mainWindow());
    return *forme;
}
