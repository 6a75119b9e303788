#pragma once

// An import that makes a new catalogue whole or not at all. The card table,
// its registry row and its cards are written in one transaction of the
// catalogue database; the storage folder that the registration makes, and
// every file copied into it, go again when the transaction is undone. The
// folder carries a mark until the commit, so that the folder of an import
// that was killed (marked, and named by no registry row) is cleared by the
// next import of that name instead of being numbered around.

#include <QString>

#include "platform/db/database.h"

class Import_Entier {
  public:
    // Clears what a killed import of `nom` left, then begins the transaction.
    explicit Import_Entier(const QString& nom);
    // Not committed: the transaction is undone and the new folder removed.
    ~Import_Entier();
    Import_Entier(const Import_Entier&) = delete;
    Import_Entier& operator=(const Import_Entier&) = delete;

    // Enregistrer_Catalogue within the transaction, and the mark put in the
    // new storage folder. False (the box shown) when it failed.
    bool Enregistrer();
    // Commits; throws when the commit is refused (the destructor then
    // undoes everything). The mark goes once the commit is made.
    void Valider();

  private:
    QString nom_;
    QString dossier_;  // the storage folder made by Enregistrer
    platform::db::Transaction transaction_;
    bool valide_ = false;
};

// The name of the mark of an unfinished import's storage folder.
QString Marque_Import_Inacheve();
