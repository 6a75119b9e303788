#pragma once

// Copies into a folder that an earlier run of the same export may have
// filled already (a run that was killed, then started again): a document
// whose exact bytes are already in the folder is taken from there instead of
// being copied again under a numbered name, and the temporary files that a
// killed copy left behind are removed.

#include <QString>
#include <map>

class Reprise_Copies {
  public:
    // The name of a file of `dossier` (ending with "/") holding exactly the
    // bytes of `source`, "" when there is none. The folder is listed once.
    QString Copie_Existante(const QString& dossier, const QString& source);
    // A file this run has just copied into the folder.
    void Noter(const QString& dossier, const QString& nom);

  private:
    std::map<QString, std::multimap<qint64, QString>> dossiers_;
    std::multimap<qint64, QString>& Index(const QString& dossier);
};

// Removes from `dossier` the temporary files that an interrupted copy of a
// document left (".<NAME>.<EXT>.XXXXXX", see Copier_Fichier); other hidden
// files stay.
void Nettoyer_Copies_Interrompues(const QString& dossier);
