#pragma once

// The heavy work of an automatic acquisition of several files done ahead of
// the dialogs on worker threads (one per core, at most two files a thread
// ahead of the dialog): each file read, its preview decoded scaled down, its
// thumbnail made and, for a file whose disk gets converted copies, the
// converted copy encoded. The imaging kit's own threads are limited to one a
// task meanwhile. Names, files of the storage folder and rows stay with
// the dialogs, on the interface thread, in list order. Dropping the object
// drops what was prepared; the workers write nothing.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "documents/stockage_images.h"
#include "documents/travaux_paralleles.h"

struct Fichier_Prepare {
    bool Valide = false;         // read and decoded
    QImage Apercu;               // the preview, fitted to the dialog's frame
    Imagette_Preparee Imagette;  // empty when thumbnails are off
    Copie_Preparee Copie;        // empty when the file gets no converted copy
};

class Preparation_Acquisition {
  public:
    // `longueur_imagette` 0: no thumbnails.
    Preparation_Acquisition(const QStringList& fichiers, QSize apercu, int longueur_imagette);
    ~Preparation_Acquisition();
    Preparation_Acquisition(const Preparation_Acquisition&) = delete;
    Preparation_Acquisition& operator=(const Preparation_Acquisition&) = delete;

    // The work of file `index`, waiting for it while events run; the files
    // before it are given up. Nothing for an index out of the list.
    std::optional<Fichier_Prepare> Prendre(int index);

  private:
    Fichier_Prepare Preparer(int index) const;

    QStringList fichiers_;
    // The rule of each file's converted copy; none for a plain copy or none.
    std::vector<std::optional<Regle_Copie>> copies_;
    QSize apercu_;
    int longueur_;
    std::unique_ptr<Travaux_Paralleles<Fichier_Prepare>> travaux_;
};

// The preparation of the loop under way, for the dialog; nullptr when none.
extern Preparation_Acquisition* Preparation_Courante;
// The index in Fichiers_Selection of the file the dialog takes.
extern int Index_Fichier_Courant;
