#pragma once

// Copies into a folder that an earlier run of the same export may have
// filled already (a run that was killed, then started again): a document
// whose exact bytes are already in the folder is taken from there instead of
// being copied again under a numbered name, and the temporary files that a
// killed copy left behind are removed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

class Reprise_Copies {
  public:
    // The name of a file of `dossier` (ending with "/") holding exactly the
    // bytes of `source`, "" when there is none. The folder is listed once and
    // each of its files read at most once, however many documents are asked.
    QString Copie_Existante(const QString& dossier, const QString& source);
    // A file this run has just copied into the folder.
    void Noter(const QString& dossier, const QString& nom);

  private:
    // The files of one size: those not read yet, and the others by the
    // digest of their bytes.
    struct Taille {
        QStringList a_lire;
        std::multimap<QByteArray, QString> lus;
    };
    std::map<QString, std::map<qint64, Taille>> dossiers_;
    std::map<qint64, Taille>& Index(const QString& dossier);
};

// Removes from `dossier` the temporary files that an interrupted copy of a
// document left (".<NAME>.<EXT>.XXXXXX", see Copier_Fichier); other hidden
// files stay.
void Nettoyer_Copies_Interrompues(const QString& dossier);
