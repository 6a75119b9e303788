#pragma once

// A small modal checklist: the caller fills List1 (one entry per item, a tab
// and the item's caption, checked when the item is shown), shows the dialog
// modally, then reads Resultat_ListeChamps and, when true, the check of
// every entry by position. The dialog hides itself rather than closing, so
// the list is still there to be read; the close box answers as Annuler.

#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

extern bool Resultat_ListeChamps;  // out: closed by OK

class ListeChamps : public QDialog {
  public:
    explicit ListeChamps(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();
    // Viewer edition: puts "  X" before the entry or takes it away (an entry
    // ending in " )" stays as it is); the space bar does the same.
    void List1_DblClick(int index);

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    // An entry with its check box.
    void Ajouter_Entree(const QString& texte, bool coche);
    bool Entree_Cochee(int index) const;

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};

// The one dialog, made at its first use and kept loaded.
ListeChamps& Forme_ListeChamps();
