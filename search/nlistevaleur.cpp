/*
 * Edits one value list in a one-column grid that is tied to its records by hand. Remplir_Grille
 * reads the set and keeps each record's bookmark in signets_, so line i of the grid and
 * signets_[i] stand for the same record; the last line, marked with a star, has no bookmark. A
 * changed cell goes through itemChanged to Ecrire_Ligne, which writes it at once, and the Delete
 * key goes through eventFilter to Supprimer_Lignes. An addition, a deletion or a reload must keep
 * grid and signets_ in step.
 */
#include "search/nlistevaleur.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "search/listes_valeurs.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;
using forms::twipsToPixels;

namespace {

constexpr int kLongueurValeur = 50;
const QString kValeur = QStringLiteral("Valeur");

}  // namespace

NListeValeur::NListeValeur(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("NListeValeur"));
    setModal(true);
    setFixedSize(twipsToPixels(5712), twipsToPixels(2484));
    // The grid's caption bar is the top line of its rectangle.
    Legende = createPlaced<QLabel>(this, "Legende", 0, 0, 4416, 300);
    Legende->setAlignment(Qt::AlignCenter);
    Legende->setFrameShape(QFrame::Box);
    DBGrid1 = createPlaced<QTableWidget>(this, "DBGrid1", 0, 300, 4416, 2160);
    DBGrid1->setColumnCount(1);
    DBGrid1->setHorizontalHeaderLabels({kValeur});
    DBGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(255, 255, 208); }"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBGrid1->installEventFilter(this);
    Bouton_ok = createPlaced<QPushButton>(this, "Bouton_ok", 4512, 372, 1092, 372);
    Bouton_ok->setText(QStringLiteral("&Quitter"));

    // Connected before Form_Load fills the grid, so code that changes items itself has to block
    // the grid's signals or it would be taken for the user's typing.
    connect(DBGrid1, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* entree) { Ecrire_Ligne(entree); });
    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    Form_Load();
}

// Covers a dialog destroyed without passing through done(); after done(), ferme_ makes this call
// do nothing.
NListeValeur::~NListeValeur() { Form_Unload(); }

void NListeValeur::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("LISTEVAL"), 3));
    // Without a list name rs_ stays closed, and Ecrire_Ligne and the Delete key then do nothing.
    if (Liste_Choisie.isEmpty()) {
        return;
    }
    setWindowTitle(windowTitle() + QLatin1Char(' ') + Liste_Choisie);
    Legende->setText(QStringLiteral("Liste: ") + Liste_Choisie);
    DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() +
                                                     twipsToPixels(20));
    DBGrid1->setColumnWidth(0, DBGrid1->width() - twipsToPixels(300));
    try {
        rs_ = Base_Courante.openRecordset(
            QStringLiteral("select * from ") +
                db::quoteIdentifier(QString::fromLatin1(kPrefixeListe) + Liste_Choisie) +
                QStringLiteral(" ORDER BY Valeur ASC"),
            db::RecordsetType::Dynaset);
    } catch (const platform::Error& e) {
        // The list was deleted meanwhile (another station): nothing to edit.
        Message_Erreur(e);
        DBGrid1->setEnabled(false);
        return;
    }
    Remplir_Grille();
    DBGrid1->setFocus();
}

void NListeValeur::Remplir_Grille() {
    // setItem emits itemChanged; unblocked, filling the grid would send the lines back to
    // Ecrire_Ligne.
    const QSignalBlocker silence(DBGrid1);
    DBGrid1->setRowCount(0);
    signets_.clear();
    // An empty set has bof and eof both true; moveFirst is not tried on it and the grid gets just
    // its new line.
    if (rs_.isOpen() && !(rs_.bof() && rs_.eof())) {
        for (rs_.moveFirst(); !rs_.eof(); rs_.moveNext()) {
            signets_.push_back(rs_.bookmark());
            Ajouter_Ligne(Texte_Non_Nul(rs_.field(kValeur)));
        }
    }
    Ajouter_Ligne_Nouvelle();
}

void NListeValeur::Ajouter_Ligne(const QString& texte) {
    const int ligne = DBGrid1->rowCount();
    DBGrid1->insertRow(ligne);
    DBGrid1->setItem(ligne, 0, new QTableWidgetItem(texte));
    // The header item is created even when blank, because verticalHeaderItem gives null for a line
    // without one and its text is set later.
    DBGrid1->setVerticalHeaderItem(ligne, new QTableWidgetItem(QString()));
}

// The last line, where a new entry is typed.
void NListeValeur::Ajouter_Ligne_Nouvelle() {
    const QSignalBlocker silence(DBGrid1);
    Ajouter_Ligne(QString());
    DBGrid1->verticalHeaderItem(DBGrid1->rowCount() - 1)->setText(QStringLiteral("*"));
}

// Cuts the caller's text in place: 50 characters pass untouched, 51 bring the message and lose the
// last one.
void NListeValeur::DBGrid1_BeforeUpdate(QString& texte) {
    if (texte.size() <= kLongueurValeur) {
        return;
    }
    forms::messageBox(Texte_Langue(QStringLiteral("LISTEVAL"), 4), forms::Buttons::Ok,
                      forms::Icon::Critical);
    texte.truncate(kLongueurValeur);
}

void NListeValeur::Ecrire_Ligne(QTableWidgetItem* entree) {
    if (!rs_.isOpen()) {
        return;
    }
    const int ligne = entree->row();
    const bool nouvelle = ligne >= static_cast<int>(signets_.size());
    QString texte = entree->text();
    // Leaving the new line blank adds no record, whereas an existing line that is emptied is still
    // written, as an empty text.
    if (nouvelle && texte.isEmpty()) {
        return;
    }
    DBGrid1_BeforeUpdate(texte);
    {
        // Puts the cut text back on screen; unblocked, setText would call this method again from
        // within itself.
        const QSignalBlocker silence(DBGrid1);
        entree->setText(texte);
    }
    try {
        if (nouvelle) {
            rs_.addNew();
        } else {
            // The current record of rs_ does not follow the grid's selection, so it is moved to
            // the line's record before edit.
            rs_.setBookmark(signets_[static_cast<size_t>(ligne)]);
            rs_.edit();
        }
        rs_.setField(kValeur, texte);
        rs_.update();
    } catch (const platform::Error& e) {
        // The pending addition or change is dropped before the set is read again. Remplir_Grille
        // then deletes the grid's items, entree included, so the method must return without
        // touching it.
        Sans_Erreur([this] { rs_.cancelUpdate(); });
        Message_Erreur(e);
        Sans_Erreur([this] { rs_.requery(); });
        Remplir_Grille();
        return;
    }
    if (nouvelle) {
        // The bookmark of the record just added makes this line an ordinary one; the star is taken
        // off it and goes to a fresh last line.
        signets_.push_back(rs_.lastModified());
        DBGrid1->verticalHeaderItem(ligne)->setText(QString());
        Ajouter_Ligne_Nouvelle();
    }
}

void NListeValeur::Supprimer_Lignes() {
    std::vector<int> lignes;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) {
        // The new line has no record behind it, so it is left out even when selected.
        if (i.row() < static_cast<int>(signets_.size())) lignes.push_back(i.row());
    }
    // From the bottom up, so that the lines still to go keep their place.
    std::sort(lignes.rbegin(), lignes.rend());
    for (int ligne : lignes) {
        try {
            rs_.setBookmark(signets_[static_cast<size_t>(ligne)]);
            rs_.remove();
        } catch (const platform::Error& e) {
            Message_Erreur(e);
            // Stops at the first failure: the selected lines below this one are already gone from
            // table and grid, the others stay.
            return;
        }
        signets_.erase(signets_.begin() + ligne);
        const QSignalBlocker silence(DBGrid1);
        DBGrid1->removeRow(ligne);
    }
}

// Returning true keeps the key from the grid. While a cell is being edited the key goes to the
// editor instead, where it deletes a character and no line.
bool NListeValeur::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == DBGrid1 && evenement->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Delete && rs_.isOpen()) {
        Supprimer_Lignes();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void NListeValeur::Bouton_ok_Click() {
    accept();
    forms::doEvents();
}

// accept and reject both end here, so the set is closed whether the user leaves by the button,
// Escape or the close box.
void NListeValeur::done(int resultat) {
    Form_Unload();
    QDialog::done(resultat);
}

void NListeValeur::Form_Unload() {
    if (ferme_) {
        return;
    }
    ferme_ = true;
    Sans_Erreur([this] { rs_.close(); });
}
