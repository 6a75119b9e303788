#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/langue.h"

namespace echange_test {

// A language text by section and number.
inline QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// A file's bytes, or "<absent>" when it cannot be read.
inline QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

}  // namespace echange_test
