/*
 * Shows the cards of a catalogue in an editable table, with a band of buttons at its left that
 * turns the current cell into an SQL criterion and selects the matching rows. Form_Load opens the
 * source and settles the rights, the first Form_Resize puts the target card in view, and
 * Form_QueryUnload stores the position again before the form goes. eventFilter routes mouse and
 * keys to the handlers. A quick selection runs from Command1_Click, through Listtext for the words
 * of a memo, to Selectionner_Lignes and Ajouter_Selection. selection_ and choisies_ hold the same
 * row numbers, one in order of choice, one for lookup, and must change together.
 */
#include "views/vgrille.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "baskets/fenetre_paniers.h"
#include "baskets/glisser.h"
#include "core/barres.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/poste.h"
#include "core/regional.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/transaction.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/interface_font.h"
#include "platform/forms/twips.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/recherche.h"
#include "search/remplacer.h"
#include "views/ensemble.h"
#include "views/erreur_vue.h"
#include "views/liste.h"
#include "views/paniers_vue.h"
#include "views/selection.h"

namespace forms = platform::forms;
namespace db = platform::db;

// Form_QueryUnload looks for the replace dialog to close only while this is true. Loading a grid
// and unloading it both set it back to false.
bool Remplacer_Ouvert = false;

namespace {

// In twips, not pixels. The constructor centres the buttons with it and Form_Resize sizes the band
// with it: a button 525 wide starts at (732 - 525) / 2 = 103.
constexpr int kLargeurBande = 732;

// The operators of the buttons for fields that are not Text or Memo.
const char* const kOperateurs[] = {"=", "<>", ">", "<", "=", "<>"};

// Where a cell's drop-down button lies.
QRect Bouton_Cellule(const QRect& cellule) {
    // The button is 16 pixels wide at most, and narrower in a lower row. QRect::right() is the
    // last pixel inside the cell, hence the + 1: a cell at x 0, 100 wide and 20 high, has right()
    // 99, so the button covers 84 to 99.
    const int cote = std::min(cellule.height(), 16);
    return {cellule.right() - cote + 1, cellule.top(), cote, cellule.height()};
}

// Paints the drop-down button at the right of the cells of the columns that
// have one.
class Delegue_Bouton : public QStyledItemDelegate {
  public:
    // The grid is only borrowed. The delegate is a child of the table, itself a child of the grid,
    // so the pointer stays good as long as the delegate lives.
    Delegue_Bouton(const VGrille* grille, QObject* parent)
        : QStyledItemDelegate(parent), grille_(grille) {}
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is drawn first, so that the button covers the end of a long text instead of
        // being written over.
        QStyledItemDelegate::paint(peintre, option, index);
        // Asked again at each paint, so a change in the grid's button flags needs no more than an
        // update of the viewport to show.
        if (!grille_->Bouton_Liste(index.column())) {
            return;
        }
        const QRect bouton = Bouton_Cellule(option.rect);
        // The view passes the same painter from cell to cell: without save and restore, this pen
        // and brush would carry over to the next ones.
        peintre->save();
        peintre->fillRect(bouton, option.palette.button());
        peintre->setPen(option.palette.buttonText().color());
        peintre->setBrush(option.palette.buttonText());
        const QPoint c = bouton.center();
        const QPoint fleche[] = {
            {c.x() - 3, c.y() - 1}, {c.x() + 3, c.y() - 1}, {c.x(), c.y() + 2}};
        peintre->drawPolygon(fleche, 3);
        peintre->restore();
    }

  private:
    const VGrille* grille_;
};

// The grid's table: the rows a paint shows are read together.
class Table_Grille : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    void paintEvent(QPaintEvent* evenement) override {
        // The lot is a named local because it has to live until the base class has painted; a
        // temporary would end before the first cell is read.
        const Modele_Grille::Lot lot(qobject_cast<const Modele_Grille*>(model()));
        QTableView::paintEvent(evenement);
    }
};

// Columns with this prefix, such as stock$Refunique, stock$mark and stock$cpt, serve the program
// and are hidden by passe_colonnes. The comparison is case-sensitive.
bool est_systeme(const QString& nom) { return nom.startsWith(QStringLiteral("stock$")); }

}  // namespace

// ---- Criteria ----

QString Critere_Selection_Rapide(const QString& champ, int type, int index, const QString& valeur) {
    // Guards the read of kOperateurs, which has six entries. An empty result means "no criterion"
    // in each case here, and Command1_Click then selects nothing.
    if (index < 0 || index > 5) {
        return {};
    }
    // Brackets let a field name with spaces or a reserved word pass in the SQL.
    const QString f = QLatin1Char('[') + champ + QLatin1Char(']');
    const QString op = QString::fromLatin1(kOperateurs[index]);
    const QString texte = Doubler_Apostrophes(valeur);
    switch (type) {
        case 1:
            return f + QLatin1Char(' ') + op + QLatin1Char(' ') + Booleen_SQL(valeur);
        case 8: {
            // A text that yields no date gives no criterion at all, rather than a comparison with
            // nothing after the operator.
            const QString date = Date_SQL(valeur);
            return date.isEmpty() ? QString() : f + QLatin1Char(' ') + op + QLatin1Char(' ') + date;
        }
        case 10:
        case 12: {
            // Type 12 is searched for the value anywhere in the field, type 10 for the value as a
            // whole. With the value rouge and index 4, type 12 gives [Titre] Like '*rouge*' and
            // type 10 gives [Titre] Like 'rouge'.
            const QString joker = type == 12 ? QStringLiteral("*") : QString();
            if (index == 4) {
                return f + QStringLiteral(" Like '") + joker + texte + joker + QLatin1Char('\'');
            }
            if (index == 5) {
                return f + QStringLiteral(" Not Like '") + joker + texte + joker +
                       QLatin1Char('\'');
            }
            // Indexes 0 to 3 compare the whole text for both types: index 1 with rouge gives
            // [Titre] <> 'rouge'.
            return f + QLatin1Char(' ') + op + QStringLiteral(" '") + texte + QLatin1Char('\'');
        }
        default: {
            // The cell's text is read with the regional settings and written again by Nombre_SQL,
            // so the user's decimal sign doesn't reach the SQL. A text that is not a number gives
            // no criterion.
            const auto nombre = Lire_Nombre(valeur, Parametres_Regionaux());
            if (!nombre) {
                return {};
            }
            return f + QLatin1Char(' ') + op + QStringLiteral(" ( ") + Nombre_SQL(*nombre) +
                   QStringLiteral(" )");
        }
    }
}

QString Critere_Mot(const QString& champ, const QString& mot, const QString& precedent) {
    const QString f = QLatin1Char('[') + champ + QLatin1Char(']');
    const QString motif = QStringLiteral("'*") + Doubler_Apostrophes(mot) + QStringLiteral("*'");
    // The sense of the search is taken from the criterion before it. From [Theme] Not Like '*bois,
    // fer*' the word fer gives [Theme]Not Like '*fer*'. The result still holds Not Like, so a
    // second word picked from the same list keeps that sense.
    return precedent.contains(QStringLiteral("Not Like")) ? f + QStringLiteral("Not Like ") + motif
                                                          : f + QStringLiteral(" Like ") + motif;
}

void Decouper_Mots(QListWidget* liste, const QString& texte) {
    liste->clear();
    const QStringList parties = texte.split(QLatin1Char(','));
    for (int i = 0; i < parties.size(); ++i) {
        const QString mot = parties[i].trimmed();
        // Only an empty last part is dropped, so a trailing comma adds no entry: "bois, fer,"
        // gives bois and fer. An empty part in the middle, as in "bois,,fer", stays as a blank
        // entry. An empty text splits into one empty part and leaves the list empty.
        if (i < parties.size() - 1 || !mot.isEmpty()) {
            liste->addItem(mot);
        }
    }
}

// ---- The form ----

VGrille::VGrille() : Forme_Vue_Base(3, false) {
    setObjectName(QStringLiteral("VGrille"));
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(7.8);
    police.setBold(true);
    setFont(police);

    FXImage1 = new QFrame(this);
    FXImage1->setObjectName(QStringLiteral("FXImage1"));
    FXImage1->setFrameShape(QFrame::Panel);
    // From here on events can reach eventFilter before the table and the lists exist, which is why
    // it tests DBGrid1 and Listtext first.
    FXImage1->installEventFilter(this);
    const QString legendes[] = {QStringLiteral("="),    QStringLiteral("<>"),
                                QStringLiteral(">"),    QStringLiteral("<"),
                                QString(QChar(0x2282)), QString(QChar(0x2284))};
    // Gives each index its place from the top, 360 twips apart. Indexes 4 and 5 are swapped on
    // screen: index 5 lies at 120 + 4 * 360 = 1560 and index 4 at 1920. The index, not the place,
    // selects the operator.
    const int rang[] = {0, 1, 2, 3, 5, 4};
    QFont boutons(QStringLiteral("Arial"), 12);
    boutons.setBold(true);
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(legendes[i], FXImage1);
        b->setObjectName(QStringLiteral("Command1"));
        b->setFont(boutons);
        // The buttons take no focus, so a click on one leaves the keyboard with the grid whose
        // current cell it uses.
        b->setFocusPolicy(Qt::NoFocus);
        forms::placeInTwips(b, (kLargeurBande - 525) / 2, 120 + rang[i] * 360, 525, 285);
        Command1.add(i, b);
    }
    Command1.on(&QPushButton::clicked, [this](int index, bool) { Command1_Click(index); });
    Command2 = new QPushButton(QStringLiteral("Sup"), FXImage1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFocusPolicy(Qt::NoFocus);
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Data1 = new Modele_Grille(this);
    DBGrid1 = new Table_Grille(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The model is set before the connections below, since setModel gives the view a new selection
    // model and a connection made to an earlier one would hear nothing.
    DBGrid1->setModel(Data1);
    // A view doesn't own its delegate, so the table is given as its parent to have it deleted.
    DBGrid1->setItemDelegate(new Delegue_Bouton(this, DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    forms::useNarrowMargins(DBGrid1->horizontalHeader());
    // Row heights are fixed at the default size. DBGrid1_RowColChange and Placer_Tdrag rely on it
    // when they multiply a number of rows by that size.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(
        forms::twipsToPixels(forms::pixelsToTwips(QFontMetrics(font()).height()) + 20));
    DBGrid1->verticalHeader()->setFixedWidth(16);
    // Mouse events arrive at the viewports and keys at the table itself, so the table, its
    // viewport and the row header's viewport each need the filter.
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    DBGrid1->verticalHeader()->viewport()->installEventFilter(this);
    QObject::connect(
        DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& a, const QItemSelection& r) { suivre_selection(a, r); });
    QObject::connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this] { DBGrid1_RowColChange(); });
    QObject::connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
                     [this] { DBGrid1_Scroll(); });
    QObject::connect(DBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                     [this] { DBGrid1_Scroll(); });
    QObject::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
                     [this](int, int, int) {
                         // Widths set by the code during the first display also raise this signal.
                         // Without the test, each of them would start Form_Resize again from
                         // inside itself.
                         if (!Premier_Affichage) DBGrid1_ColResize();
                     });
    QObject::connect(Data1, &Modele_Grille::Erreur_Donnees, this,
                     [this](int numero, const QString& texte) { DBGrid1_Error(numero, texte); });

    // Listelien is created before Listtext, and eventFilter depends on it: there, a Listtext that
    // exists is taken to mean that Listelien does too.
    Listelien = new QListWidget(this);
    Listelien->setObjectName(QStringLiteral("Listelien"));
    Listelien->setSortingEnabled(true);
    Listelien->setVisible(false);
    Listtext = new QListWidget(this);
    Listtext->setObjectName(QStringLiteral("Listtext"));
    Listtext->setSortingEnabled(true);
    Listtext->setVisible(false);
    for (QListWidget* l : {Listelien, Listtext}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        l->setPalette(p);
    }
    Listtext->installEventFilter(this);
    forms::placeInTwips(Listelien, 0, 0, 1500, 1230);
    Listelien->installEventFilter(this);
    Listelien->viewport()->installEventFilter(this);
    // The list's click is any change of its selection, as a key or the
    // mouse makes it, or a click on the entry already selected.
    QObject::connect(Listelien, &QListWidget::currentRowChanged, this, [this] {
        // The current row also changes while a hidden list is filled or cleared, and that is no
        // choice by the user.
        if (Listelien->isVisible()) Listelien_Click();
    });
    QObject::connect(Listelien, &QListWidget::itemClicked, this, [this] { Listelien_Selection(); });
    QObject::connect(Listtext, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* e) { Listtext_Click(e->text()); });
    Cal = new QPushButton(this);
    Cal->setObjectName(QStringLiteral("Cal"));
    Cal->setToolTip(QStringLiteral("Calendrier"));
    forms::placeInTwips(Cal, 0, 0, 240, 240);
    Cal->setVisible(false);
    Tdrag = new QLineEdit(this);
    Tdrag->setObjectName(QStringLiteral("Tdrag"));
    Tdrag->setFont(QFont(QStringLiteral("Arial"), 3));
    Tdrag->setVisible(false);

    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    QObject::connect(Cal, &QPushButton::clicked, this, [this] {
        // An exception must not leave a slot and cross Qt's event loop, so it is reported here.
        // The other handlers catch theirs for the same reason.
        try {
            Cal_Click();
        } catch (const std::exception& e) {
            Signaler_Erreur(e);
        }
    });
}

VGrille::~VGrille() {
    // Covers a form deleted without a close event. The child widgets still exist at this point, as
    // the base class deletes them later, so the widths and the current row can still be read. An
    // exception leaving a destructor would end the program, hence the catch.
    if (!ferme_) {
        try {
            Form_QueryUnload();
        } catch (const std::exception& e) {
            Signaler_Erreur(e);
        }
    }
}

void VGrille::Form_Load() {
    try {
        Remplacer_Ouvert = false;
        Sablier_On(this);
        // Modes 3 to 5 change what Command2_Click removes; a grid that loads starts outside them,
        // while modes 0 to 2 are kept.
        if (Mode_Selection > 2) {
            Mode_Selection = 0;
        }
        Fenetre_Principale* principale = Principale();
        if (principale) {
            principale->Menu(Menu_Principal::MF_fenetre)->menuAction()->setVisible(true);
            if (QLabel* fichier = principale->Panneau(QStringLiteral("fichier"))) {
                fichier->clear();
            }
        }
        // Set before the steps that may resize the form, so that column signals are ignored until
        // Form_Resize has finished its first display.
        Premier_Affichage = true;
        setWindowTitle(Texte_Langue(QStringLiteral("TOOLBAR"), 5));
        Agrandir_Fenetre(this);
        Source_Grille();
        // Must be known before the next line, because Autoriser_Saisie combines it with what it is
        // asked.
        Saisie_Autorisee = Modification_Autorisee && Droits_Poste.Modification_Fiches;
        Autoriser_Saisie(true);
        if (!Init_Liste(this)) {
            return;
        }
        Lire_Affectation_Listes();
        for (int i = 0; i < 6; ++i) {
            Command1[i]->setToolTip(Texte_Langue(QStringLiteral("VGRILLE"), i + 1));
        }
        Command2->setToolTip(Texte_Langue(QStringLiteral("VGRILLE"), 7));
        Ouvrir_Paniers_Vue(Timer1);
        Form_Resize();
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
        Sablier_Off(this);
    }
}

void VGrille::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    try {
        // Qt can call this before Form_Load or after it, and also while Form_Resize lets events
        // run at its end.
        Form_Resize();
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

void VGrille::Form_Resize() {
    const int bande = forms::twipsToPixels(kLargeurBande);
    // The table takes what the band leaves. In a form narrower than the band the width stops at 0
    // instead of going negative.
    DBGrid1->setGeometry(bande, 0, std::max(0, width() - bande), height());
    FXImage1->setGeometry(0, 0, bande, height());
    Command2->setGeometry(forms::twipsToPixels((kLargeurBande - 525) / 2),
                          std::max(0, height() - forms::twipsToPixels(285 + 120)),
                          forms::twipsToPixels(525), forms::twipsToPixels(285));
    passe_colonnes(false);
    // Done once for each load. Fiche_Cible counts from 1, with -1 for no target, which opens on
    // row 0. The row is capped to the last one because Ligne_Grille can return a position beyond
    // the grid when its query fails. An empty table gets no current cell.
    if (Premier_Affichage) {
        const int ligne = Fiche_Cible == -1 ? 0 : Ligne_Grille(Fiche_Cible);
        if (Data1->rowCount() > 0) {
            Fixer_Cellule(std::min(ligne, Data1->rowCount() - 1), 0);
        }
        Appliquer_Largeurs(DBGrid1);
        // Cleared only once the widths are applied: from now on a width that changes is taken as
        // the user's and goes to DBGrid1_ColResize.
        Premier_Affichage = false;
        Placer_Tdrag();
    }
    // Ends the hourglass that Form_Load started; it stays on until the first layout is done.
    Sablier_Off(this);
    forms::doEvents();
}

// Hides the system columns and marks those that get a drop-down button. With reinit false, marks
// are only added; with true, columns whose help type is neither 4 nor 5 lose theirs.
void VGrille::passe_colonnes(bool reinit) {
    const int n = Data1->columnCount();
    // Keeps the marks already there and adds false for new columns, so each column number of the
    // model has an entry.
    boutons_.resize(n, false);
    for (int c = 0; c < n; ++c) {
        if (est_systeme(Data1->Nom_Colonne(c))) {
            DBGrid1->setColumnWidth(c, 0);
            // Hidden, not removed: column numbers stay the same in the model, Table_Aides and
            // boutons_, and the values can still be read, as the drag does with stock$Refunique.
            DBGrid1->setColumnHidden(c, true);
            DBGrid1->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
            continue;
        }
        // Table_Aides may be shorter than the model; a column beyond its end counts as type 0,
        // without help.
        const int aide = c < static_cast<int>(Table_Aides.size()) ? Table_Aides[c].Type_Aide : 0;
        if ((aide == 4 || aide == 5) && Modification_Autorisee) {
            boutons_[c] = true;
        } else if (reinit && aide != 4 && aide != 5) {
            boutons_[c] = false;
        }
    }
    DBGrid1->viewport()->update();
}

void VGrille::ReinitGrille() {
    passe_colonnes(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Accepts any number, -1 included, so callers need not check the column first.
bool VGrille::Bouton_Liste(int colonne) const {
    return colonne >= 0 && colonne < static_cast<int>(boutons_.size()) && boutons_[colonne];
}

QRect VGrille::Zone_Bouton_Liste(const QModelIndex& cellule) const {
    // An empty rectangle contains no point, so a click outside the cells or in a column without a
    // button fails the hit test in eventFilter.
    if (!cellule.isValid() || !Bouton_Liste(cellule.column())) return {};
    return Bouton_Cellule(DBGrid1->visualRect(cellule));
}

void VGrille::Changer_Source(const QString& requete) {
    Source = requete;
    // Both hold row numbers of the old request, which would point at other cards in the new one.
    selection_.clear();
    choisies_.clear();
    Data1->Ouvrir(requete);
    // The marks are wiped first because passe_colonnes(false) never removes one, and the new
    // request may have other columns at the same places.
    boutons_.assign(Data1->columnCount(), false);
    passe_colonnes(false);
}

int VGrille::Ligne_Courante() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int VGrille::Colonne_Courante() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void VGrille::Fixer_Cellule(int ligne, int colonne) {
    const QModelIndex i = Data1->index(ligne, colonne);
    // NoUpdate moves the current cell and leaves the selected rows alone. The move still raises
    // currentChanged, so DBGrid1_RowColChange runs before the scroll below.
    DBGrid1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    DBGrid1->scrollTo(i, QAbstractItemView::PositionAtTop);
}

void VGrille::maj_index() {
    // Kept for the catch below: the counts are assigned before Valider, which can still fail, and
    // a caller that catches the exception must find the former ones.
    const int fiches = Nb_Fiches;
    const int marquees = Nb_Marquees;
    try {
        const QString table = db::quoteIdentifier(Catalogue_Courant);
        Transaction transaction(Base_Courante);
        // The table's own order, read in one pass, then one prepared UPDATE
        // run for every card.
        const std::vector<db::Value> refs =
            Base_Courante.queryColumn(QStringLiteral("select stock$Refunique from ") + table);
        const std::vector<db::Value> marques =
            Base_Courante.queryColumn(QStringLiteral("select count(*) from ") + table +
                                      QStringLiteral(" where stock$mark = True"));
        std::vector<std::vector<db::Value>> numeros;
        numeros.reserve(refs.size());
        for (size_t i = 0; i < refs.size(); ++i) {
            // The values follow the order of the question marks: number first, reference second.
            // References read as 40, 12, 7 give (1, 40), (2, 12), (3, 7), so stock$cpt runs from 1
            // without gaps.
            numeros.push_back({db::Value(static_cast<int>(i) + 1), refs[i]});
        }
        Base_Courante.executeBatch(
            QStringLiteral("update ") + table +
                QStringLiteral(" set stock$cpt = ? where stock$Refunique = ?"),
            numeros);
        Nb_Fiches = static_cast<int>(refs.size());
        Nb_Marquees = marques.empty() ? 0 : static_cast<int>(marques.front().toLong());
        transaction.Valider();
    } catch (...) {
        Nb_Fiches = fiches;
        Nb_Marquees = marquees;
        throw;
    }
    // Reached only after Valider has succeeded, so the menus change to the state of an empty
    // catalogue only for a result that was kept.
    if (Nb_Fiches == 0) {
        Etat_Catalogue = 1;
        Maj_Menus();
    }
}

// Turns a grid row, from 0, into a position, from 1, in the set opened by Requete_Ensemble(false),
// by way of the card's key. If the card of row 4 is at index 6 there, the result is 7. A row out
// of range, a key not found or a database error falls back to the row plus one, here 5.
int VGrille::Position_Vues(int ligne) {
    try {
        const std::vector<qint64>& cles = Data1->Ensemble().keys();
        if (ligne < 0 || ligne >= static_cast<int>(cles.size())) return ligne + 1;
        const db::Recordset vues =
            Base_Courante.openRecordset(Requete_Ensemble(false), db::RecordsetType::Dynaset);
        const int position = vues.positionOfKey(cles[static_cast<size_t>(ligne)]);
        return position >= 0 ? position + 1 : ligne + 1;
    } catch (const platform::Error&) {
        return ligne + 1;
    }
}

// The reverse of Position_Vues: a position from 1 becomes a grid row from 0.
int VGrille::Ligne_Grille(int position) {
    const int lignes = Data1->rowCount();
    // Counted when the grid opened: the same number, no level-3 card in the set.
    if (position < 1 || Nb_Selection == lignes) return std::max(position - 1, 0);
    try {
        const db::Recordset vues =
            Base_Courante.openRecordset(Requete_Ensemble(false), db::RecordsetType::Dynaset);
        const std::vector<qint64>& cles = vues.keys();
        // If the card at that position isn't in the grid, the next ones are tried in order. For
        // position 7 the search starts at index 6, and if only the card at index 8 is in the grid,
        // its row is returned. When none is left, the last row is taken, or 0 for an empty grid.
        for (size_t i = static_cast<size_t>(position - 1); i < cles.size(); ++i) {
            const int ligne = Data1->Ensemble().positionOfKey(cles[i]);
            if (ligne >= 0) return ligne;
        }
        return std::max(lignes - 1, 0);
    } catch (const platform::Error&) {
        return position - 1;
    }
}

void VGrille::Timer1_Timer() { Montrer_Paniers_Vue(Timer1); }

void VGrille::Form_QueryUnload() {
    // Set before anything else, so that closeEvent and the destructor don't run this a second
    // time, even if a step below throws.
    ferme_ = true;
    // The replace dialog works on the grid: it goes with it.
    if (Remplacer_Ouvert) {
        if (Remplacer* remplacer = Dialogue_Remplacer()) remplacer->close();
    }
    Remplacer_Ouvert = false;
    // Has its own catch: widths that can't be stored must not prevent the position from being kept
    // and the baskets from being closed.
    try {
        Relever_Largeurs(DBGrid1);
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
    const int ligne = Ligne_Courante();
    // With no current cell, Fiche_Cible and Fiche_Courante keep their former values.
    if (ligne >= 0) {
        Fiche_Cible = Position_Vues(ligne);
        Fiche_Courante = Fiche_Cible;
    }
    Rs_Mosaique.close();
    Fermer_Paniers_Vue();
}

void VGrille::closeEvent(QCloseEvent* evenement) {
    if (!ferme_) {
        try {
            Form_QueryUnload();
        } catch (const std::exception& e) {
            Signaler_Erreur(e);
        }
    }
    // Accepted even after an error in the unloading, so a failure there cannot keep the form open.
    evenement->accept();
}

// ---- Selection of rows ----

void VGrille::suivre_selection(const QItemSelection& ajout, const QItemSelection& retrait) {
    // Ajouter_Selection has already updated both lists; following its clearing would empty them.
    if (selection_interne_) {
        return;
    }
    // Rows, not cells: a range of many rows is looked at once a row, and the
    // rows that leave go out of the list in one pass.
    const int derniere = Data1->columnCount() - 1;
    QSet<int> sorties;
    for (const QItemSelectionRange& r : retrait) {
        for (int l = r.top(); l <= r.bottom(); ++l) {
            // A row counts as chosen only while all its cells are selected. One cell taken out of
            // a chosen row is therefore enough to remove it, while a row that left and was
            // selected again in the same change stays.
            if (choisies_.contains(l) && !DBGrid1->selectionModel()->isRowSelected(l, {})) {
                sorties.insert(l);
            }
        }
    }
    if (!sorties.isEmpty()) {
        std::erase_if(selection_, [&sorties](int l) { return sorties.contains(l); });
        for (int l : sorties) {
            choisies_.remove(l);
        }
    }
    for (const QItemSelectionRange& r : ajout) {
        // A range across all columns proves its rows complete without asking the model about each
        // one. Otherwise isRowSelected finds the rows completed cell by cell.
        const bool entiere = r.left() == 0 && r.right() == derniere;
        for (int l = r.top(); l <= r.bottom(); ++l) {
            if (!choisies_.contains(l) &&
                (entiere || DBGrid1->selectionModel()->isRowSelected(l, {}))) {
                choisies_.insert(l);
                selection_.push_back(l);
            }
        }
    }
    DBGrid1->setFocus();
}

// Adds rows to the selection without dropping those already chosen; a row given twice or chosen
// before is skipped.
void VGrille::Ajouter_Selection(const std::vector<int>& lignes) {
    std::vector<int> nouvelles;
    for (int l : lignes) {
        if (!choisies_.contains(l)) {
            choisies_.insert(l);
            selection_.push_back(l);
            nouvelles.push_back(l);
        }
    }
    if (nouvelles.empty()) {
        return;
    }
    // Qt merges a selection into the one it holds range by range against
    // every range held: with thousands of scattered rows on both sides that
    // is quadratic. The whole selection is handed over again instead, the
    // held one cleared first, with each run of adjacent new rows one range.
    QItemSelectionModel* modele = DBGrid1->selectionModel();
    QItemSelection choix = modele->selection();
    // Sorted after selection_ was filled, so that list keeps the order in which the rows were
    // given.
    std::sort(nouvelles.begin(), nouvelles.end());
    const int derniere = std::max(0, Data1->columnCount() - 1);
    for (size_t i = 0; i < nouvelles.size();) {
        size_t j = i;
        // Finds the end of a run of adjacent rows: 3, 4, 7 gives the ranges 3 to 4 and 7 to 7.
        while (j + 1 < nouvelles.size() && nouvelles[j + 1] == nouvelles[j] + 1) {
            ++j;
        }
        choix.append(QItemSelectionRange(Data1->index(nouvelles[i], 0),
                                         Data1->index(nouvelles[j], derniere)));
        i = j + 1;
    }
    // suivre_selection is called during both changes below and must ignore them, as the clearing
    // would look like the user dropping every row.
    selection_interne_ = true;
    modele->clearSelection();
    modele->select(choix, QItemSelectionModel::Select);
    selection_interne_ = false;
}

// The bookmarks come in the order in which the rows were chosen, not in the order of the grid.
std::vector<QByteArray> VGrille::SelBookmarks() const {
    std::vector<QByteArray> signets;
    for (int l : selection_) {
        signets.push_back(Data1->Signet(l));
    }
    return signets;
}

// Runs Critere_En_Cours on the catalogue and adds the cards found to the selection, so several
// quick selections in a row accumulate.
void VGrille::Selectionner_Lignes() {
    DBGrid1->setEnabled(false);
    try {
        const QString table = db::quoteIdentifier(Catalogue_Courant);
        const std::vector<db::Value> hits = Base_Courante.queryColumn(
            QStringLiteral("select ") + table + QStringLiteral(".stock$Refunique from ") + table +
            QStringLiteral(" where (") + Critere_En_Cours + QStringLiteral(")") +
            Clause_Application);
        std::vector<int> lignes;
        lignes.reserve(hits.size());
        for (const db::Value& ref : hits) {
            const int l = Data1->Ligne_Reference(ref.toLong());
            // The query reads the whole catalogue table, so it can find cards that the grid
            // doesn't show; these have no row and are left out.
            if (l >= 0) {
                lignes.push_back(l);
            }
        }
        Ajouter_Selection(lignes);
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
    forms::doEvents();
    // Reached after an error too, since the catch above doesn't return. The focus comes after,
    // because a disabled widget cannot take it.
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
}

void VGrille::Command1_Click(int index) {
    try {
        const int ligne = Ligne_Courante();
        const int colonne = Colonne_Courante();
        if (ligne < 0 || colonne < 0) {
            return;
        }
        Listtext->setVisible(false);
        Critere_En_Cours.clear();
        const QString champ = Data1->Nom_Colonne(colonne);
        const int type = Data1->Type_Colonne(colonne);
        const QString valeur = Data1->Texte(ligne, colonne);
        // An empty cell gives no criterion, so these buttons cannot search for empty fields.
        if (valeur.isEmpty()) {
            return;
        }
        Critere_En_Cours = Critere_Selection_Rapide(champ, type, index, valeur);
        if (Critere_En_Cours.isEmpty()) {
            return;
        }
        // For these two buttons on type 12 the user first picks one word of the field.
        // Critere_En_Cours is kept meanwhile: Critere_Mot reads from it whether the search is Like
        // or Not Like.
        if (type == 12 && (index == 4 || index == 5)) {
            const QRect b = Command1[index]->geometry();
            // The button's place is relative to the band and the list's to the form, so the band's
            // own x is added.
            Listtext->setGeometry(FXImage1->x() + b.right() + 4, b.top(), 180, 160);
            Decouper_Mots(Listtext, valeur);
            Listelien->setVisible(false);
            Listtext->setVisible(true);
            Listtext->raise();
            Listtext->setFocus();
            return;
        }
        Selectionner_Lignes();
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
        DBGrid1->setEnabled(true);
    }
}

void VGrille::Listtext_Click(const QString& mot) {
    const int colonne = Colonne_Courante();
    if (colonne < 0) {
        return;
    }
    Critere_En_Cours = Critere_Mot(Data1->Nom_Colonne(colonne), mot, Critere_En_Cours);
    // During a key the criterion follows the entry but nothing is selected; Enter clears the flag
    // first and so passes.
    if (Ignorer_Clic) {
        Ignorer_Clic = false;
        return;
    }
    Selectionner_Lignes();
}

// Returns true when the key is used up here. On false, eventFilter hands it to the list, so the
// arrow keys still move in it.
bool VGrille::Listtext_KeyDown(QKeyEvent* touche) {
    Ignorer_Clic = true;
    switch (touche->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Ignorer_Clic = false;
            if (QListWidgetItem* e = Listtext->currentItem()) {
                Listtext_Click(e->text());
            }
            return true;
        case Qt::Key_Escape:
            Listtext->setVisible(false);
            DBGrid1->setFocus();
            return true;
        default:
            // Character keys do not search the list.
            return !touche->text().isEmpty() && touche->text().at(0).isPrint();
    }
}

// ---- Small events ----

void VGrille::DBGrid1_Scroll() {
    // The list and the calendar button are placed in pixels over a cell, and would stay behind
    // when the cells move.
    Listelien->setVisible(false);
    Cal->setVisible(false);
    Autoriser_Saisie(true);
}

void VGrille::DBGrid1_ColResize() {
    Listelien->setVisible(false);
    Cal->setVisible(false);
    Autoriser_Saisie(true);
    Form_Resize();
}

void VGrille::DBGrid1_MouseDown(int ligne, Qt::MouseButton bouton, Qt::KeyboardModifiers etat) {
    try {
        Listelien->setVisible(false);
        Listtext->setVisible(false);
        if (bouton == Qt::LeftButton && etat == Qt::ShiftModifier && ligne >= 0) {
            // The state must equal Shift alone, so Ctrl+Shift does nothing here, and a click below
            // the last row has no row to open. The position is stored before the view changes,
            // since the row can't be read from this grid afterwards.
            Fixer_Cellule(ligne, std::max(Colonne_Courante(), 0));
            Fiche_Cible = Position_Vues(ligne);
            Fiche_Courante = Fiche_Cible;
            DBGrid1->viewport()->update();
            forms::doEvents();
            // The grid goes with this call: nothing of it is used after.
            Nouveau_modele(3);
        }
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

void VGrille::Autoriser_Saisie(bool permise) {
    // The argument can only restrict entry, never grant it. Saisie_Autorisee dates from the load,
    // while the other two are read at each call, so a right withdrawn since then counts at once.
    Data1->Fixer_Saisie(permise && Saisie_Autorisee && Modification_Autorisee &&
                        Droits_Poste.Modification_Fiches);
}

int VGrille::Aide_Colonne(int colonne) const {
    return colonne >= 0 && colonne < static_cast<int>(Table_Aides.size())
               ? Table_Aides[colonne].Type_Aide
               : 0;
}

void VGrille::DBGrid1_RowColChange() {
    try {
        Placer_Tdrag();
        const int colonne = Colonne_Courante();
        if (colonne >= 0) {
            if (Data1->Type_Colonne(colonne) == static_cast<int>(db::FieldType::Date)) {
                const int hauteur = DBGrid1->verticalHeader()->defaultSectionSize();
                // Rows between the first visible one and the current one. With row 12 current, row
                // 10 on top and rows 20 pixels high, the button goes to 20 * 2 + 17 = 57. rowAt
                // gives -1 for an empty grid, hence the max.
                const int ligne = std::max(Ligne_Courante(), 0) - std::max(DBGrid1->rowAt(0), 0);
                Cal->move(DBGrid1->columnViewportPosition(colonne) + FXImage1->width(),
                          hauteur * ligne + 17);
                Cal->setVisible(true);
                Cal->raise();
            } else {
                Cal->setVisible(false);
            }
            // In a column of help type 5 nothing can be typed; its drop-down button remains.
            Autoriser_Saisie(Aide_Colonne(colonne) != 5);
        }
        Listelien->setVisible(false);
        Listtext->setVisible(false);
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

// Lays Tdrag over the current row, from the first visible column, so that the drag that starts
// from it has the outline of the row.
void VGrille::Placer_Tdrag() {
    const int hauteur = DBGrid1->verticalHeader()->defaultSectionSize();
    const int ligne = std::max(Ligne_Courante(), 0);
    const int premiere = std::max(DBGrid1->rowAt(0), 0);
    int largeur = 17 + 1;
    int premiere_colonne = -1;
    for (int c = 0; c < Data1->columnCount(); ++c) {
        if (!DBGrid1->isColumnHidden(c)) {
            // Two visible columns of 100 and 50 pixels give 18 + 101 + 51 = 170. Hidden columns
            // add nothing.
            largeur += DBGrid1->columnWidth(c) + 1;
            if (premiere_colonne < 0) premiere_colonne = c;
        }
    }
    const int bande = FXImage1->width();
    const QScreen* ecran = screen();
    // Keeps the outline within the screen's width less the band; 1024 stands in when no screen is
    // known.
    const int limite = (ecran ? ecran->geometry().width() : 1024) - bande;
    const int gauche =
        (premiere_colonne >= 0 ? DBGrid1->columnViewportPosition(premiere_colonne) : 0) + bande;
    Tdrag->setGeometry(gauche, hauteur * (ligne - premiere) + 17, std::min(largeur, limite),
                       hauteur);
}

void VGrille::DBGrid1_MouseMove(int ligne, bool selecteurs, Qt::MouseButtons boutons,
                                Qt::KeyboardModifiers etat) {
    // A drag starts only from the row headers, with the left button and Ctrl alone; other moves
    // are left to the table.
    if (boutons != Qt::LeftButton || etat != Qt::ControlModifier || !selecteurs || ligne < 0) {
        return;
    }
    try {
        const int ref = Data1->Ensemble().fieldIndex(QStringLiteral("stock$Refunique"));
        Refs_Glisser.clear();
        // With rows selected, all of them are dragged, even if the pointer is on another row.
        // Without any, the row under the pointer goes alone.
        const bool plusieurs = !selection_.empty();
        if (plusieurs) {
            for (int l : selection_) {
                Refs_Glisser.push_back(static_cast<int>(Data1->Valeur(l, ref).toLong()));
            }
            Fixer_Cellule(selection_.back(), std::max(Colonne_Courante(), 0));
        } else {
            Fixer_Cellule(ligne, std::max(Colonne_Courante(), 0));
            forms::doEvents();
            // Fixer_Cellule scrolls after the current cell has changed, so the place given to
            // Tdrag during that change may be out of date.
            Placer_Tdrag();
            Refs_Glisser.push_back(static_cast<int>(Data1->Valeur(ligne, ref).toLong()));
        }
        // The index of the last reference, not their number: three cards give 2, a single one
        // gives 0.
        Compte_Glisser = static_cast<int>(Refs_Glisser.size()) - 1;
        Commencer_Glisser(Tdrag, QStringLiteral("Tdrag"), plusieurs);
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

void VGrille::DBGrid1_MouseUp() {
    Sablier_Off(this);
    FXImage1->update();
}

void VGrille::FXImage1_MouseDown() { Listtext->setVisible(false); }

void VGrille::DBGrid1_Error(int numero, const QString& texte) {
    // These two numbers lead to a message and a reload of the rows; other errors are only
    // reported.
    if (numero != 3197 && numero != 3167) {
        Signaler_Erreur(platform::Error(numero, texte));
        return;
    }
    forms::messageBox(
        Texte_Langue(QStringLiteral("NETERR"), 2).replace(QLatin1Char('#'), QStringLiteral("\n\n")),
        forms::Buttons::Ok);
    try {
        Data1->Relire();
        // After the reload a row number may stand for another card, so the old choice is dropped.
        selection_.clear();
        choisies_.clear();
        ReinitGrille();
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

bool VGrille::DBGrid1_KeyDown(int touche) {
    if (touche != Qt::Key_Delete) return false;
    // May destroy the grid, so only a constant is returned after it.
    Command2_Click();
    return true;
}

void VGrille::Command2_Click() {
    try {
        // In modes 3 to 5 the cards are taken out by the main window's command, without the right
        // to delete cards. In the other modes the cards themselves are deleted, and only with that
        // right; without it nothing happens.
        if (Mode_Selection >= 3 && Mode_Selection <= 5) {
            if (Fenetre_Principale* principale = Principale()) {
                principale->MP_Enleve_Click();
                Sans_Erreur([] { Afficher_Etat_Paniers(); });
            }
        } else if (Droits_Poste.Suppression_Fiches) {
            // The grid may go with its last card: nothing of it is used after.
            Supprimer_Lignes();
        }
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
    }
}

bool VGrille::eventFilter(QObject* objet, QEvent* evenement) {
    if (!DBGrid1 || !Listtext) {
        return false;  // still being built
    }
    const auto type = evenement->type();
    // A key in either list sets Ignorer_Clic, so that the pick its move
    // makes writes or selects nothing; the flag ends with the key, since a
    // move by key makes no later click: the next click of the mouse counts.
    if ((objet == Listtext || objet == Listelien) && type == QEvent::KeyPress && !relais_cle_) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        const bool avalee =
            objet == Listtext ? Listtext_KeyDown(touche) : Listelien_KeyDown(touche);
        if (!avalee) {
            // Sending the key to the same object comes back through this filter, and the flag lets
            // it pass. It is sent from here rather than by returning false because the list must
            // treat it while Ignorer_Clic is still set. Returning true then prevents a second
            // delivery.
            relais_cle_ = true;
            QCoreApplication::sendEvent(objet, evenement);
            relais_cle_ = false;
        }
        Ignorer_Clic = false;
        return true;
    }
    if (objet == Listelien->viewport() && type == QEvent::MouseButtonPress) {
        // The press itself moves the current row, so the row held before it has to be noted now
        // for the click that follows.
        ligne_appui_liste_ = Listelien->currentRow();
        return false;
    }
    // An open cell editor keeps its own keys: they reach the grid only when
    // the editor leaves them.
    if (objet == DBGrid1 && type == QEvent::KeyPress) {
        return DBGrid1_KeyDown(static_cast<QKeyEvent*>(evenement)->key());
    }
    if (objet == FXImage1 && type == QEvent::MouseButtonPress) {
        FXImage1_MouseDown();
        return false;
    }
    if (objet == FXImage1 && type == QEvent::MouseButtonRelease) {
        FXImage1->update();
        return false;
    }
    const bool grille =
        objet == DBGrid1->viewport() || objet == DBGrid1->verticalHeader()->viewport();
    // Tested before the general press, so that a click on a drop-down button neither selects nor
    // edits the cell. The cell is made current first, as DBGrid1_ButtonClick is not told which one
    // was hit.
    if (objet == DBGrid1->viewport() && type == QEvent::MouseButtonPress) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        const QModelIndex cellule = DBGrid1->indexAt(souris->position().toPoint());
        if (souris->button() == Qt::LeftButton && cellule.isValid() &&
            Zone_Bouton_Liste(cellule).contains(souris->position().toPoint())) {
            Fixer_Cellule(cellule.row(), cellule.column());
            DBGrid1_ButtonClick();
            return true;
        }
    }
    if (grille && type == QEvent::MouseButtonPress) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        const int ligne = DBGrid1->rowAt(souris->position().toPoint().y());
        const auto etat =
            souris->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        DBGrid1_MouseDown(ligne, souris->button(), etat);
        // Only the event and a local are read, because a Shift click may have replaced the grid.
        // Returning true for it also keeps the table from extending its selection.
        return souris->button() == Qt::LeftButton && etat == Qt::ShiftModifier;
    }
    if (grille && type == QEvent::MouseMove) {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        const auto etat =
            souris->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // The row header scrolls with the table, so the same y gives the same row in both
        // viewports.
        DBGrid1_MouseMove(DBGrid1->rowAt(souris->position().toPoint().y()),
                          objet == DBGrid1->verticalHeader()->viewport(), souris->buttons(), etat);
        return false;
    }
    if (grille && type == QEvent::MouseButtonRelease) {
        DBGrid1_MouseUp();
    }
    return false;
}
