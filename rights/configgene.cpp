/*
 * Edits the administrator name, password and two codes of every catalogue in one grid, one column
 * each, and saves them together. Remplir_Grille reads the registry rows into the cells, then
 * Ajuster sizes the grid and the window and shows the grid again. Editing goes through a single
 * floating box: Editer_Cellule opens it over the current cell and Valider_Edition stores its text,
 * in the cell or, for a password, in mots_de_passe_. Only Enregistrer_Grille writes to the
 * database, so Cancel merely closes the dialog.
 */
#include "rights/configgene.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/noms_schema.h"
#include "core/plan_paniers.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/textes.h"
#include "core/transaction.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/admin_catalogue.h"
#include "rights/identification.h"
#include "rights/mot_de_passe.h"

namespace db = platform::db;
namespace pf = platform::forms;
using pf::createPlaced;
using pf::twipsToPixels;

namespace {

// Counts the heading row 0, which holds the catalogue names, plus the four data rows below.
constexpr int kLignes = 5;
constexpr int kLigneNom = 1;
constexpr int kLigneMotDePasse = 2;
constexpr int kLigneCode1 = 3;
constexpr int kLigneCode2 = 4;
constexpr int kHauteurLigne = 300;  // twips
constexpr int kLargeurMin = 300;    // twips
constexpr int kLargeurBoutons = 1500;

// A heading cell: enabled but not selectable, and painted in the button colour.
QTableWidgetItem* cellule_fixe(const QString& texte) {
    auto* c = new QTableWidgetItem(texte);
    c->setFlags(Qt::ItemIsEnabled);
    c->setBackground(QPalette().color(QPalette::Button));
    return c;
}

}  // namespace

ConfigGene::ConfigGene(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ConfigGene"));
    setModal(true);
    setWindowTitle(QStringLiteral("Administration globale du système"));
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(7.8);
    police.setBold(true);
    setFont(police);

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->move(0, 0);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->installEventFilter(this);
    // A child of the viewport, so the rectangle given by visualItemRect can be used as its
    // geometry unchanged.
    TextEdit = new QLineEdit(MSFlexGrid1->viewport());
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->hide();
    TextEdit->installEventFilter(this);
    Masquer_Saisie(TextEdit);
    // Editer_Cellule sets the echo mode again for each cell it opens; only the password row hides
    // its text.
    TextEdit->setEchoMode(QLineEdit::Normal);

    const auto bouton = [this](const char* nom) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        // Otherwise Enter reaching the dialog could click one of these buttons, OK included.
        b->setAutoDefault(false);
        return b;
    };
    Bouton_ok = bouton("Bouton_ok");
    Bouton_ok->setText(QStringLiteral("&Ok"));
    Bouton_Annuler = bouton("Bouton_Annuler");
    Bouton_def = bouton("Bouton_def");
    Bouton_refresh = bouton("Bouton_refresh");
    BAdminSys = bouton("BAdminSys");
    BAdminSys->setText(QStringLiteral("&Admin"));

    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    connect(Bouton_def, &QPushButton::clicked, this, [this] { Bouton_def_Click(); });
    connect(Bouton_refresh, &QPushButton::clicked, this, [this] { Bouton_refresh_Click(); });
    connect(BAdminSys, &QPushButton::clicked, this, [this] { BAdminSys_Click(); });
    // 32 is the highest code that opens the box with the cell's present text instead of a typed
    // character.
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this] { Editer_Cellule(32); });
    // Changing cell stores the entry under way. By then the current cell has already moved, so
    // Valider_Edition relies on the position noted when the box was opened.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { Valider_Edition(); });
    // The box is placed only when editing starts, so a sideways scroll closes it rather than leave
    // it open over a cell that has moved.
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { Valider_Edition(); });

    // Comes before the centring, because Ajuster, called from it, fixes the window's size.
    Form_Load();
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
}

void ConfigGene::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    MSFlexGrid1->setRowCount(2);
    MSFlexGrid1->setColumnCount(2);
    MSFlexGrid1->setItem(0, 0, cellule_fixe(QString()));
    MSFlexGrid1->setItem(kLigneNom, 0, cellule_fixe(Texte_Langue(QStringLiteral("CONFIGG"), 5)));
    // setItem has no effect outside the table's bounds, so the rows must exist before their
    // headings are set.
    MSFlexGrid1->setRowCount(kLignes);
    MSFlexGrid1->setItem(kLigneMotDePasse, 0,
                         cellule_fixe(Texte_Langue(QStringLiteral("ADMIN"), 2)));
    MSFlexGrid1->setItem(kLigneCode1, 0, cellule_fixe(Texte_Langue(QStringLiteral("CONFIGG"), 3)));
    MSFlexGrid1->setItem(kLigneCode2, 0, cellule_fixe(Texte_Langue(QStringLiteral("CONFIGG"), 4)));
    Remplir_Grille();
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Bouton_def->setText(Texte_Langue(QStringLiteral("CONFIGG"), 1));
    Bouton_refresh->setText(Texte_Langue(QStringLiteral("CONFIGG"), 2));
    // Comes after the fill, since the widths depend on the texts, and shows the grid that
    // Remplir_Grille hid.
    Ajuster();
}

void ConfigGene::Fixer_Cellule(int ligne, int colonne, const QString& texte) {
    QTableWidgetItem* c = MSFlexGrid1->item(ligne, colonne);
    // The cell is created on first use, without the editable flag, since typing goes through
    // TextEdit. The table takes ownership of it.
    if (!c) {
        c = new QTableWidgetItem;
        c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        MSFlexGrid1->setItem(ligne, colonne, c);
    }
    c->setText(texte);
}

void ConfigGene::Remplir_Grille() {
    // Hidden without Valider_Edition, so an entry under way is dropped instead of landing in a
    // reloaded cell.
    TextEdit->hide();
    MSFlexGrid1->hide();
    pf::doEvents();
    // Pending passwords are keyed by column, and after a reload the same column may stand for
    // another catalogue.
    mots_de_passe_.clear();

    QStringList catalogues;
    // If the list cannot be read it stays empty and the grid shows its heading column alone.
    Sans_Erreur([&catalogues] { catalogues = Tables_Catalogues(Base_Courante); });
    MSFlexGrid1->setColumnCount(1 + static_cast<int>(catalogues.size()));
    for (int i = 0; i < catalogues.size(); ++i) {
        const int colonne = i + 1;
        QTableWidgetItem* nom = cellule_fixe(catalogues[i]);
        nom->setTextAlignment(Qt::AlignCenter);
        MSFlexGrid1->setItem(0, colonne, nom);
        // Indexed by grid row. The password entry is never filled, so its cell stays blank; a
        // missing registry row or a read error leaves the other cells blank too.
        QString textes[kLignes];
        // Errors are absorbed for each catalogue separately, so one unreadable row does not stop
        // the columns after it.
        Sans_Erreur([&] {
            db::Recordset ligne = Ouvrir_Ligne_Registre(catalogues[i], db::RecordsetType::Snapshot);
            if (ligne.eof()) return;
            textes[kLigneNom] = Brouille(Texte_Non_Nul(ligne.field(Nom_Colonne_Administrateur)));
            textes[kLigneCode1] = Brouille(Texte_Non_Nul(ligne.field(Nom_Colonne_CodeDevalid1)));
            textes[kLigneCode2] = Brouille(Texte_Non_Nul(ligne.field(Nom_Colonne_CodeDevalid2)));
        });
        for (int r = 1; r < kLignes; ++r) Fixer_Cellule(r, colonne, textes[r]);
    }
    for (int r = 0; r < kLignes; ++r) MSFlexGrid1->setRowHeight(r, twipsToPixels(kHauteurLigne));
    // One spare row's height and one pixel are added to the five rows: with rows of 20 pixels, 20
    // * 6 + 1 = 121.
    MSFlexGrid1->setFixedHeight(MSFlexGrid1->rowHeight(0) * (kLignes + 1) + 1);
}

void ConfigGene::Ajuster() {
    const QFontMetrics mesure(MSFlexGrid1->font());
    const int marge = mesure.horizontalAdvance(QLatin1Char('m'));
    // The widget's fixed width includes its frame, so both sides of it are counted before the
    // columns.
    int largeur_grille = 2 * MSFlexGrid1->frameWidth();
    for (int c = 0; c < MSFlexGrid1->columnCount(); ++c) {
        int largeur = twipsToPixels(kLargeurMin);
        for (int r = 0; r < kLignes; ++r) {
            const QTableWidgetItem* cellule = MSFlexGrid1->item(r, c);
            if (!cellule) continue;
            // The widest text plus the width of one "m" sets the column, heading cells included,
            // and never less than kLargeurMin.
            largeur = std::max(largeur, mesure.horizontalAdvance(cellule->text()) + marge);
        }
        MSFlexGrid1->setColumnWidth(c, largeur);
        largeur_grille += largeur;
    }
    // The grid scrolls sideways when the catalogues are many.
    const QRect ecran = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const int boutons = twipsToPixels(kLargeurBoutons);
    // Grid and buttons together stay within three quarters of the screen: on a width of 1280 with
    // a button strip of 100 pixels, the grid gets at most 960 - 100 = 860.
    largeur_grille = std::min(largeur_grille, ecran.width() * 3 / 4 - boutons);
    MSFlexGrid1->setFixedWidth(largeur_grille);
    if (MSFlexGrid1->columnCount() > 0 &&
        largeur_grille < MSFlexGrid1->horizontalHeader()->length()) {
        // Columns wider than the grid bring a horizontal scroll bar; its height is added so that
        // it does not take the room of the rows.
        MSFlexGrid1->setFixedHeight(MSFlexGrid1->rowHeight(0) * (kLignes + 1) + 1 +
                                    MSFlexGrid1->horizontalScrollBar()->sizeHint().height());
    }
    const int hauteur = MSFlexGrid1->height() + 25 + twipsToPixels(500);
    const int largeur = largeur_grille + boutons;
    QPushButton* const ordre[] = {Bouton_ok, Bouton_Annuler, Bouton_def, Bouton_refresh, BAdminSys};
    // Buttons stand 480 twips apart: the fifth starts at 120 + 4 * 480 = 2040 and ends at 2445.
    for (int i = 0; i < 5; ++i) {
        ordre[i]->setGeometry(largeur_grille + twipsToPixels(120), twipsToPixels(120 + i * 480),
                              boutons - twipsToPixels(240), twipsToPixels(405));
    }
    // The minimum of 2520 twips keeps all five buttons inside the window even when the grid is
    // shorter.
    setFixedSize(largeur, std::max(hauteur, twipsToPixels(120 + 5 * 480)));
    // Undoes the hiding done by Remplir_Grille and Bouton_refresh_Click, so each of them must be
    // followed by Ajuster.
    MSFlexGrid1->show();
}

// ---- Editing ----

void ConfigGene::Editer_Cellule(int touche) {
    const int ligne = MSFlexGrid1->currentRow();
    const int colonne = MSFlexGrid1->currentColumn();
    // Row 0 and column 0 are headings, and -1 means there is no current cell.
    if (ligne < 1 || colonne < 1) return;
    // An entry still open in another cell is stored first, before its noted position is
    // overwritten below.
    Valider_Edition();
    const bool mot_de_passe = ligne == kLigneMotDePasse;
    TextEdit->setEchoMode(mot_de_passe ? QLineEdit::Password : QLineEdit::Normal);
    // Typing "A" (65) replaces the text with "A"; a click or the space bar (32) keeps the cell's
    // text for editing.
    if (touche > 32 || touche < 0) {
        TextEdit->setText(QString(QChar(touche)));
    } else {
        const QTableWidgetItem* cellule = MSFlexGrid1->item(ligne, colonne);
        // A password always starts from an empty box, even when a new one is already pending for
        // the column.
        TextEdit->setText(mot_de_passe || !cellule ? QString() : cellule->text());
    }
    TextEdit->end(false);
    QRect rect = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(ligne, colonne));
    const int largeur_vue = MSFlexGrid1->viewport()->width();
    // A cell running past the right edge is cut to the visible part: with a view of 300 and a cell
    // starting at 250, the box is 47 wide.
    if (rect.right() > largeur_vue) rect.setWidth(largeur_vue - rect.left() - 3);
    TextEdit->setGeometry(rect);
    // Valider_Edition stores into this position, whatever cell is current by then.
    ligne_editee_ = ligne;
    colonne_editee_ = colonne;
    TextEdit->show();
    TextEdit->setFocus();
}

void ConfigGene::Valider_Edition() {
    // Reached from focus, scroll, key and button events, often with no entry open; it then does
    // nothing.
    if (!TextEdit->isVisible() || ligne_editee_ < 1 || colonne_editee_ < 1) return;
    const QString texte = TextEdit->text();
    // Hidden before anything is stored: if the focus then passes to the grid, its FocusIn calls
    // back here and must find no visible box.
    TextEdit->hide();
    if (ligne_editee_ == kLigneMotDePasse) {
        if (texte.isEmpty()) {
            // An empty entry withdraws the pending password, so saving leaves the stored one as it
            // is.
            mots_de_passe_.erase(colonne_editee_);
        } else {
            mots_de_passe_[colonne_editee_] = texte;
        }
    } else {
        Fixer_Cellule(ligne_editee_, colonne_editee_, texte);
    }
    TextEdit->clear();
    ligne_editee_ = colonne_editee_ = -1;
}

bool ConfigGene::Touche_Edition(int touche) {
    switch (touche) {
        case Qt::Key_Escape:
            // Hiding before the focus moves makes the grid's FocusIn skip the commit, so the cell
            // or pending password keeps its earlier value.
            TextEdit->hide();
            TextEdit->clear();
            MSFlexGrid1->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Valider_Edition();
            MSFlexGrid1->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            Valider_Edition();
            MSFlexGrid1->setFocus();
            pf::doEvents();
            const int ligne = MSFlexGrid1->currentRow();
            const int vers = touche == Qt::Key_Up ? ligne - 1 : ligne + 1;
            // Moves stay within rows 1 to 4: Down on the last row, or Up on the first, only stores
            // the entry.
            if (vers >= 1 && vers < kLignes) {
                MSFlexGrid1->setCurrentCell(vers, MSFlexGrid1->currentColumn());
            }
            return true;
        }
        default:
            // Any other key goes on to the edit box as ordinary typing.
            return false;
    }
}

bool ConfigGene::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == TextEdit && evenement->type() == QEvent::KeyPress) {
        return Touche_Edition(static_cast<QKeyEvent*>(evenement)->key());
    }
    if (objet == MSFlexGrid1) {
        if (evenement->type() == QEvent::FocusIn) {
            Valider_Edition();
        } else if (evenement->type() == QEvent::KeyPress) {
            const QString texte = static_cast<QKeyEvent*>(evenement)->text();
            // A printable character starts an entry at once; keys without one, such as the arrows,
            // keep their usual effect in the grid.
            if (!texte.isEmpty() && texte[0].isPrint()) {
                Editer_Cellule(texte[0].unicode());
                return true;
            }
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

// ---- Buttons ----

void ConfigGene::Bouton_ok_Click() {
    // Stores the entry still open in the box, which the save would otherwise miss.
    Valider_Edition();
    Sablier_On(this);
    const bool enregistre = Enregistrer_Grille();
    Sablier_Off(this);
    // After a refusal or an error the dialog stays open with everything typed still in place.
    if (enregistre) done(QDialog::Accepted);
}

void ConfigGene::Bouton_Annuler_Click() { done(QDialog::Rejected); }

void ConfigGene::Bouton_def_Click() {
    Remplir_Grille();
    Ajuster();
}

void ConfigGene::Bouton_refresh_Click() {
    // Only refits the widths to the present texts; nothing is read again, so unsaved entries
    // survive.
    Valider_Edition();
    MSFlexGrid1->hide();
    Ajuster();
}

void ConfigGene::BAdminSys_Click() {
    AdminSys admin(this);
    pf::showModal(&admin);
}

bool ConfigGene::Enregistrer_Grille() {
    // Names and codes are stored scrambled in the single-byte code page: a
    // character outside it would come back altered.
    for (int c = 1; c < MSFlexGrid1->columnCount(); ++c) {
        // The password row is left out because it is hashed, not scrambled. All columns are
        // checked before the transaction opens, so a refusal has written nothing.
        for (int r : {kLigneNom, kLigneCode1, kLigneCode2}) {
            const QTableWidgetItem* cellule = MSFlexGrid1->item(r, c);
            if (cellule && !Texte_Representable(cellule->text())) {
                pf::messageBox(Texte_Langue_Param(QStringLiteral("CONFIGG"), 20,
                                                  MSFlexGrid1->item(0, c)->text()),
                               pf::Buttons::Ok, pf::Icon::Exclamation);
                return false;
            }
        }
    }
    const auto texte = [this](int r, int c) {
        const QTableWidgetItem* cellule = MSFlexGrid1->item(r, c);
        return cellule ? cellule->text() : QString();
    };
    try {
        // Leaving this block by an exception, before Valider, abandons the changes already made
        // for earlier columns.
        Transaction transaction(Base_Courante);
        for (int c = 1; c < MSFlexGrid1->columnCount(); ++c) {
            const QString catalogue = texte(0, c);
            db::Recordset ligne = Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Dynaset);
            // A catalogue without a registry row is passed over without a message, its typed
            // values included.
            if (ligne.eof()) continue;
            ligne.edit();
            ligne.setField(Nom_Colonne_Administrateur, Brouille(texte(kLigneNom, c)));
            const auto nouveau = mots_de_passe_.find(c);
            // The password column is touched only when a new one was typed for this catalogue.
            if (nouveau != mots_de_passe_.end()) {
                const QString hache = Hacher_Mot_De_Passe(nouveau->second);
                // An empty hash means that hashing failed. Throwing gives up the whole save, so no
                // catalogue ends up with an empty password.
                if (hache.isEmpty()) {
                    throw platform::Error(0, Texte_Langue(QStringLiteral("ADMIN"), 23));
                }
                ligne.setField(Nom_Colonne_Password, hache);
            }
            ligne.update();
            ligne.close();
            // Only the column names are put into the SQL text; the scrambled codes and the
            // catalogue's name are passed as parameters, whatever characters they contain.
            Base_Courante.execute(
                QStringLiteral("update [20vetrask] set [%1] = ?, [%2] = ? where [%3] = ?")
                    .arg(Nom_Colonne_CodeDevalid1, Nom_Colonne_CodeDevalid2,
                         Nom_Colonne_NomCatalogue),
                {Brouille(texte(kLigneCode1, c)), Brouille(texte(kLigneCode2, c)), catalogue});
        }
        transaction.Valider();
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        return false;
    }
    return true;
}

void ConfigGene::done(int resultat) {
    // done may run more than once, but the Paniers_Arriere_Plan call of Form_Load is to be undone
    // only once.
    if (!decharge_) {
        decharge_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}
