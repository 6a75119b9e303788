#include "documents/editeur_externe.h"

#include <QProcess>

#include "core/settings.h"
#include "documents/liste_documents.h"
#include "mainwindow/langue.h"
#include "platform/forms/dialogs.h"

void Editer_Image_Externe() {
    if (!ExterneOK || ExterneChemin.trimmed().isEmpty()) {
        platform::forms::messageBox(Texte_Langue(QStringLiteral("IMAGE"), 20),
                                    platform::forms::Buttons::Ok,
                                    platform::forms::Icon::Information);
        return;
    }
    const QString chemin = Element_Document(Documents_Fiche, Nb_Documents, Document_Courant);
    if (chemin.isEmpty()) {
        return;
    }
    // The path goes to the program as one argument, never through a shell.
    QProcess::execute(ExterneChemin.trimmed(), {chemin});
}
