/*
 * Measures free disk space, fits a form to the main window's working area and plays sounds through
 * one shared player. The player is made by the first Jouer_Son call that finds an application
 * object, and later calls reuse it.
 */
#include "core/poste.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/forms/application.h"
#include "platform/system/diskspace.h"

qint64 Espace_Libre(const QString& chemin) { return platform::system::freeSpace(chemin); }

void Agrandir_Fenetre(QWidget* form) {
    if (form == nullptr) {
        return;
    }
    // In the main window's MDI area the sub-window is what moves; the area
    // already leaves out the tool bar and the status bar.
    if (auto* sous_fenetre = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (QMdiArea* zone = sous_fenetre->mdiArea()) {
            sous_fenetre->setGeometry(QRect(QPoint(0, 0), zone->viewport()->size()));
            return;
        }
    }
    auto* principale = qobject_cast<QMainWindow*>(platform::forms::mainWindow());
    if (principale == nullptr || principale->centralWidget() == nullptr || form == principale) {
        return;
    }
    const QWidget* centre = principale->centralWidget();
    if (form->isWindow()) {
        // A top-level form is placed in screen coordinates, so the corner of the central widget is
        // mapped to them.
        form->setGeometry(QRect(centre->mapToGlobal(QPoint(0, 0)), centre->size()));
    } else {
        form->setGeometry(QRect(QPoint(0, 0), centre->size()));
    }
}

namespace {

// One player for the program, owned by the application.
QPointer<QSoundEffect>& Lecteur() {
    // The pointer turns null when the application deletes the player, so Lecteur_Son never hands
    // out a dangling one.
    static QPointer<QSoundEffect> lecteur;
    return lecteur;
}

}  // namespace

QSoundEffect* Lecteur_Son() { return Lecteur(); }

void Jouer_Son(const QString& fichier) {
    QPointer<QSoundEffect>& lecteur = Lecteur();
    if (qApp == nullptr) {
        return;
    }
    if (lecteur.isNull()) {
        lecteur = new QSoundEffect(qApp);
    }
    // Stopping comes before the file check, so a missing file also silences the previous sound.
    lecteur->stop();
    if (!QFileInfo(fichier).isFile()) {
        lecteur->setSource(QUrl());
        return;
    }
    lecteur->setSource(QUrl::fromLocalFile(QFileInfo(fichier).absoluteFilePath()));
    lecteur->play();
}
