/*
 * Lets the user pick a folder by drive, tree or typed path and hands it back through the global
 * Repertoire_Choisi. The start, a double-click and a drive change all go through Ouvrir_Dossier,
 * which keeps dossier_, the drive list, the tree and the path box in step. A single click moves
 * only the tree's highlight, so the box still shows dossier_. OK reads the box rather than the
 * tree, and OK, Annuler and the close box all end in done.
 */
#include "documents/choix_rep.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "core/erreur.h"
#include "core/plan_paniers.h"
#include "documents/choix_repert.h"
#include "platform/forms/controls.h"

QString Repertoire_Choisi;

ChoixRep::ChoixRep(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ChoixRep"));
    Creer_Choix_Dossier(this, *this, QStringLiteral("Choix du répertoire"),
                        QStringLiteral("Choix du répertoire:"));
    // Ouvrir_Dossier expands the folder itself; the tree's own toggle on the same double-click
    // would work against it.
    Parcourir->setExpandsOnDoubleClick(false);

    Parcourir->installEventFilter(this);
    // A tree view receives its mouse events on the viewport but its focus events on itself, so
    // both are watched.
    Parcourir->viewport()->installEventFilter(this);
    connect(Parcourir, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { Parcourir_Change(modele->filePath(i)); });
    connect(Drive, &QComboBox::activated, this, [this] { Drive_Change(); });
    connect(Boutonok, &QPushButton::clicked, this, [this] { Boutonok_Click(); });
    connect(Boutonannuler, &QPushButton::clicked, this, [this] { Boutonannuler_Click(); });
    Form_Load();
}

void ChoixRep::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    Ouvrir_Dossier(QDir::currentPath());
}

void ChoixRep::Ouvrir_Dossier(const QString& dossier) {
    dossier_ = dossier;
    Aller_A(dossier);
    // Kept once the drive list has settled, so that Drive_Change can go back to it when the next
    // volume is unreadable.
    lecteur_ = Drive->currentIndex();
    Parcourir->expand(Parcourir->currentIndex());
    Montrer_Dossier();
}

void ChoixRep::Montrer_Dossier() { RepertoireImages->setText(dossier_); }

void ChoixRep::Form_Activate() { Montrer_Dossier(); }

void ChoixRep::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    // The event also comes when the window loses activation, hence the second test. On return,
    // text typed but not confirmed gives way to dossier_.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

bool ChoixRep::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Parcourir || objet == Parcourir->viewport()) {
        switch (evenement->type()) {
            case QEvent::FocusIn:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
                Montrer_Dossier();
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void ChoixRep::Parcourir_Change(const QString& dossier) {
    if (!dossier.isEmpty()) Ouvrir_Dossier(dossier);
}

void ChoixRep::Drive_Change() {
    const QString racine = Drive->currentText();
    const QFileInfo info(racine);
    if (!info.isDir() || !info.isReadable() || !QDir(racine).isReadable()) {
        // A volume that cannot be read: the chooser stays where it was.
        Drive->setCurrentIndex(lecteur_);
        Montrer_Dossier();
        return;
    }
    // The folder the program works in when it lies on that volume, else its root.
    QStringList volumes;
    for (int i = 0; i < Drive->count(); ++i) volumes << Drive->itemText(i);
    const QString courant = QDir::currentPath();
    // With volumes "/" and "/home" and the program working in "/home/a", picking "/home" opens
    // "/home/a", while picking "/" opens "/".
    Ouvrir_Dossier(Volume_De(volumes, courant) == racine ? courant : racine);
}

void ChoixRep::Boutonok_Click() {
    Repertoire_Choisi = RepertoireImages->text();
    done(Accepted);
}

void ChoixRep::Boutonannuler_Click() { done(Rejected); }

void ChoixRep::done(int resultat) {
    QDialog::done(resultat);
    if (!ferme_) {
        // Set before doEvents, which may deliver an event that calls done again; the second call
        // then skips this block.
        ferme_ = true;
        platform::forms::doEvents();
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
}
