#pragma once

#include <Magick++.h>

#include <QFile>
#include <QString>

#include "testsupport/testsupport.h"

// Puts the placeholder pictures ("verrou", "lostimagette", "pasimage")
// beside the program.
inline void Copier_Attentes(const QString& programme) {
    for (const char* nom : {"verrou", "lostimagette", "pasimage"}) {
        QFile::copy(testsupport::resourcesDir() + QLatin1Char('/') + QLatin1String(nom),
                    programme + QLatin1Char('/') + QLatin1String(nom));
    }
}

// Writes a JPEG thumbnail of one colour, 64 x 48, and returns its path.
inline QString Imagette_Unie(const QString& chemin, const char* couleur) {
    Magick::Image image(Magick::Geometry(64, 48), Magick::Color(couleur));
    image.magick("JPEG");
    image.write(chemin.toStdString());
    return chemin;
}
