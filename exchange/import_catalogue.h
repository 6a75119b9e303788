#pragma once

// The import of an export folder as a new catalogue: the user picks the
// folder, sees the exported catalogue's name and description and names the
// new catalogue; its cards, layouts and files are copied in, the cards
// pointing at the copies in the new storage folder with fresh thumbnails.
// A name read from a card is taken as a bare file name, so nothing is read
// from or written outside the two folders.

#include <QDialog>
#include <QString>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPushButton;

// The command.
void Importer_Catalogue(QWidget* forme);

// Checks the export folder `dossier` (ending with "/"): its "export.mdb"
// (EXIMCATA `numero` when missing), its card count and the room left under
// the limit of all catalogues. Sets Nb_Fiches_A_Copier, Catalogue_Echange
// and Description_Catalogue_Echange. True when the import may go on.
bool Verifier_Base_Export(const QString& dossier, int numero);

// Builds catalogue `nom` from the export folder; sets Abandon_Echange when
// it stops.
void Importer_Depuis_Base(const QString& nom, const QString& dossier);

// The bare file name a card of an export names: what follows its last "/",
// "\" or ":"; "" for a name that cannot name a file in a folder ("", ".",
// "..").
QString Nom_Fichier_Export(const QString& nom);

// The name and description of the new catalogue. In and out through
// Catalogue_Echange and Description_Catalogue_Echange; an empty name after
// it means cancelled.
class ImportCatalogue : public QDialog {
  public:
    explicit ImportCatalogue(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* Nom_catalogue = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* description_catalogue = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    void done(int resultat) override;

  private:
    bool accepte_ = false;
    bool decharge_ = false;
};
