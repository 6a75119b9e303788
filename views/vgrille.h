#pragma once

// The grid view (view kind 3): the current set as a grid, one row per card
// and one column per field of the card table (system fields hidden), with
// the quick-select strip at its left. The caller loads it through
// Charger_Vue; the set's query comes from Source_Grille (Changer_Source).

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <vector>

#include "platform/forms/controlarray.h"
#include "views/modele_grille.h"
#include "views/vue.h"

// True while the replace dialog works on the grid.
extern bool Remplacer_Ouvert;

class VGrille : public Forme_Vue_Base {
  public:
    VGrille();
    ~VGrille() override;

    // ---- Events ----
    void Form_Load() override;
    void Form_Resize();
    void Form_QueryUnload();
    void Timer1_Timer();
    void Command1_Click(int index);
    void Listtext_Click(const QString& mot);
    // Enter picks, Escape closes, letters do nothing, arrows move. True when
    // the key is taken from the list.
    bool Listtext_KeyDown(QKeyEvent* touche);
    void DBGrid1_MouseDown(int ligne, Qt::MouseButton bouton, Qt::KeyboardModifiers etat);
    void DBGrid1_MouseUp();
    // A key on the grid outside editing: Delete does what "Sup" does. True
    // when the key was used.
    bool DBGrid1_KeyDown(int touche);
    // "Sup": while a basket is the set the current card leaves that basket;
    // otherwise, with the right to delete cards, the selected rows are
    // deleted one by one as confirmed (Supprimer_Lignes).
    void Command2_Click();
    // The drop-down button of the current cell: opens or closes the linked
    // value list; the selection made while it opens writes nothing.
    void DBGrid1_ButtonClick();
    // A pick in the linked list (a click, Enter, a move of its selection):
    // the entry goes into the cell (a Memo collects entries joined by ", "
    // and keeps the list open). Ignored once after a key or the button.
    void Listelien_Click();
    // Enter picks, Escape closes, letters do nothing, arrows move without
    // writing. True when the key is taken from the list.
    bool Listelien_KeyDown(QKeyEvent* touche);
    // A click that ends on the entry already selected.
    void Listelien_Selection();
    // The calendar's date into the current Date cell (not while the replace
    // dialog is open).
    void Cal_Click();
    // A move with the buttons held: Ctrl and the left button over the record
    // selector of a row drag the selected cards, or that row's, to the
    // basket window.
    void DBGrid1_MouseMove(int ligne, bool selecteurs, Qt::MouseButtons boutons,
                           Qt::KeyboardModifiers etat);
    void DBGrid1_Scroll();
    void DBGrid1_ColResize();
    void DBGrid1_Error(int numero, const QString& texte);
    void DBGrid1_ColEdit() {}
    // The current cell changed: the drag shape follows, the calendar button
    // shows over a Date cell, typing is allowed unless the column's filling
    // aid is an exclusive list, and the lists hide.
    void DBGrid1_RowColChange();
    void FXImage1_MouseDown();

    // ---- Public methods ----
    // The column rules again after the source changed: system columns
    // hidden and fixed, the drop-down button on columns whose filling aid is
    // a value list (kinds 4 and 5), taken off the others.
    void ReinitGrille();
    // Typing into cells: allowed only with `permise`, Saisie_Autorisee,
    // Modification_Autorisee and the workstation's right to modify cards.
    void Autoriser_Saisie(bool permise);
    // The filling-aid kind of a column (0 none).
    int Aide_Colonne(int colonne) const;
    // Shows the value list linked to the current cell's column (filling aid
    // of kind 4 or 5) under the cell, or above it near the grid's bottom, on
    // the cell's text or its first entry; false for any other column.
    bool Afficher_Liste_Liee();
    // Whether a pick or the calendar may write: typing allowed at the
    // opening and the workstation's right to modify cards.
    bool Ecriture_Permise() const;
    // The drag shape over the current row.
    void Placer_Tdrag();
    // Numbers the cards of the catalogue 1.. in table order and counts them
    // and the marked ones, in one transaction.
    void maj_index();
    // The set the grid shows: the query is read again and the grid redrawn.
    void Changer_Source(const QString& requete);

    // The rows selected, in the order they were selected, and their bookmarks.
    const std::vector<int>& Lignes_Selectionnees() const { return selection_; }
    std::vector<QByteArray> SelBookmarks() const;
    // Adds rows to the selection (none is taken off).
    void Ajouter_Selection(const std::vector<int>& lignes);
    // The rows whose field meets Critere_En_Cours within Clause_Application
    // are added to the selection; a refused criterion shows the error box.
    void Selectionner_Lignes();
    // Whether a column shows the drop-down button, and where a cell's lies
    // (in the grid's viewport; empty without one).
    bool Bouton_Liste(int colonne) const;
    QRect Zone_Bouton_Liste(const QModelIndex& cellule) const;
    // The current row (-1 without one) and column.
    int Ligne_Courante() const;
    // The grid leaves level-3 cards out, the other views show them: the
    // position (from 1) of a row's card in the other views' set, and the row
    // of the card at such a position (the next card the grid shows when that
    // one is level 3).
    int Position_Vues(int ligne);
    int Ligne_Grille(int position);
    int Colonne_Courante() const;
    void Fixer_Cellule(int ligne, int colonne);

    QString Source;
    bool Premier_Affichage = false;
    bool Ignorer_Clic = false;
    bool Saisie_Autorisee = false;

    // ---- Controls ----
    QFrame* FXImage1 = nullptr;
    platform::forms::ControlArray<QPushButton> Command1;
    QPushButton* Command2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    Modele_Grille* Data1 = nullptr;
    QListWidget* Listelien = nullptr;
    QListWidget* Listtext = nullptr;
    QPushButton* Cal = nullptr;
    QLineEdit* Tdrag = nullptr;
    QTimer Timer1;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void passe_colonnes(bool reinit);
    void suivre_selection(const class QItemSelection& ajout, const class QItemSelection& retrait);
    std::vector<int> selection_;
    QSet<int> choisies_;  // the rows of selection_, to look one up
    std::vector<bool> boutons_;
    bool Ecrire_Cellule(const QString& texte);
    bool ferme_ = false;
    bool selection_interne_ = false;
    int ligne_appui_liste_ = -1;
    bool relais_cle_ = false;  // a list's key handed on to the list itself
};

// Fills a list with the parts of a text between commas, each trimmed; the
// part after the last comma only when it is not empty.
void Decouper_Mots(QListWidget* liste, const QString& texte);

// The criterion of a quick select on a field of that engine type with button
// `index` and the cell's text; "" when the text does not read as the field's
// type demands (numbers, dates).
QString Critere_Selection_Rapide(const QString& champ, int type, int index, const QString& valeur);
// The criterion of a word picked in the word list after `precedent`.
QString Critere_Mot(const QString& champ, const QString& mot, const QString& precedent);
