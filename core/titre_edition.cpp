/*
 * Chooses the product title from the edition flags, and makes the program icon from the logo
 * picture's path in the program folder.
 */
#include "core/titre_edition.h"

#include "core/langue.h"
#include "core/settings.h"
#include "platform/folders/folders.h"

QString Titre_Edition(const QString& autre) {
    if (Edition_Pro) {
        return Edition_Reseau
                   ? QStringLiteral("ORVANTEL  Pro ") + Texte_Langue(QStringLiteral("LOGO"), 5)
                   : QStringLiteral("ORVANTEL  Pro");
    }
    // Reached only outside the Pro edition, whose titles win even when modification is not
    // allowed.
    if (!Modification_Autorisee) {
        return QStringLiteral("ORVANTEL  RunTime");
    }
    return autre;
}

QString Chemin_Logo() {
    return platform::folders::join(platform::folders::programDir(), QStringLiteral("vemlogo"));
}

QIcon Icone_Programme() { return QIcon(Chemin_Logo()); }
