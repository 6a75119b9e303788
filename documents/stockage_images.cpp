#include "documents/stockage_images.h"

#include <QFile>
#include <QFileInfo>

bool FichierExiste(const QString& chemin) {
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) return false;
    QFile fichier(chemin);
    const bool ouvert = fichier.open(QIODevice::ReadOnly);
    fichier.close();
    return ouvert;
}
