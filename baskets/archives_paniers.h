#pragma once

// The three archive dialogs of the basket menu, each shown modally:
// SauvePanier asks the name under which basket Panier_Courant is archived,
// LoadPanier chooses an archive of the current catalogue to take back,
// SupArchive deletes archives of the current catalogue one at a time.
//
// The caller empties Nom_Archive_Choisie before showing SauvePanier or
// LoadPanier and reads it afterwards: an archive name without its prefix
// "panier$_", "" when nothing was chosen (Annuler, the close box). After
// SauvePanier, Remplacer_Archive tells that the user agreed to replace the
// existing archive of that name; the caller deletes it when it makes the
// new one. SupArchive returns nothing: its effect is the deleted tables.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

extern QString Nom_Archive_Choisie;
extern bool Remplacer_Archive;

// Fills the list with the archives of the current catalogue, in the basket
// database's order: the tables named "panier$_…" (that prefix in that case)
// whose first row names Catalogue_Courant exactly. Empty archives belong to
// no catalogue and are never listed. An archive that cannot be read is
// passed over.
void Lister_Archives(QListWidget* liste);

// The code a character has in the Windows code page 1252; 63 ("?") for a
// character the code page lacks.
int Code_Windows_1252(char32_t caractere);

// The archive-name rules of SauvePanier, in order: not empty; no refused
// character (judged by its code page 1252 code, with a beep); at most 80
// characters; an archive of that name (in any letter case, of any catalogue)
// is replaced only when the user says Yes. Each refusal shows its message.
// The name is taken as typed.
bool Nom_Archive_Valide(const QString& nom);

// The base of the three dialogs: the window order with the basket window,
// the list of archives.
class Dialogue_Archive : public QDialog {
  public:
    explicit Dialogue_Archive(QWidget* parent);
    ~Dialogue_Archive() override;

    // ---- Controls ----
    QListWidget* ListePanier = nullptr;
    QLabel* Label2 = nullptr;

    void done(int resultat) override;

  protected:
    void showEvent(QShowEvent* event) override;
    // Filled each time the dialog shows.
    virtual void Form_Activate();
    void Form_Unload();

  private:
    bool decharge_ = false;
};

class SauvePanier : public Dialogue_Archive {
  public:
    explicit SauvePanier(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void ListePanier_Click(QListWidgetItem* entree);
    void ListePanier_DblClick(QListWidgetItem* entree);
    void Bouton_ok_Click();
    void Bouton_annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* NomPanier = nullptr;
    QPushButton* Bouton_ok = nullptr;
    QPushButton* Bouton_annuler = nullptr;

  protected:
    void Form_Activate() override;
};

class LoadPanier : public Dialogue_Archive {
  public:
    explicit LoadPanier(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_ok_Click();
    void Bouton_annuler_Click();

    // ---- Controls ----
    QPushButton* Bouton_ok = nullptr;
    QPushButton* Bouton_annuler = nullptr;
};

class SupArchive : public Dialogue_Archive {
  public:
    explicit SupArchive(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    // Deletes the selected archive after the user confirmed; a refused
    // deletion shows the error box. The dialog stays open.
    void Bouton_sup_Click();
    void Bouton_quitter_Click();

    // ---- Controls ----
    QPushButton* Bouton_sup = nullptr;
    QPushButton* Bouton_quitter = nullptr;
};
