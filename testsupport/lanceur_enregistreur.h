#pragma once

// Every launch of a document or program is recorded instead of made, for the
// life of the object.

#include <QList>
#include <QStringList>

#include "platform/system/opener.h"

namespace testsupport {

struct Lanceur_Enregistreur {
    QStringList bureau;             // files handed to the desktop
    QList<QStringList> programmes;  // programs started, each with its arguments
    platform::system::Launcher precedent;
    Lanceur_Enregistreur() {
        precedent = platform::system::setLauncher({[this](const QString& p) {
                                                       bureau << p;
                                                       return true;
                                                   },
                                                   [this](const QString& p, const QStringList& a) {
                                                       programmes << (QStringList{p} + a);
                                                       return true;
                                                   },
                                                   {}});
    }
    ~Lanceur_Enregistreur() { platform::system::setLauncher(precedent); }
    Lanceur_Enregistreur(const Lanceur_Enregistreur&) = delete;
    Lanceur_Enregistreur& operator=(const Lanceur_Enregistreur&) = delete;
};

}  // namespace testsupport
