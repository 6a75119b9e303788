/*
 * Implements the modal dialog that collects a document's new name. The constructor places the
 * controls, centres the window and calls Form_Load for the texts. Keys typed in the box pass
 * through eventFilter, and both Enter and the Ok button end in Bouton_ok_Click, which checks the
 * text and stores it in Orvantel::nomfichier. Every way out goes through done(), which also undoes
 * the basket call made in Form_Load.
 */
#include "mainwindow/nouveau_nom.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

using platform::forms::createPlaced;

bool Nom_Fichier_Acceptable(const QString& texte) {
    // Whatever its length, the name must stay a plain name in the document's
    // folder.
    if (texte.contains(QLatin1Char('/')) || texte.contains(QLatin1Char('\\')) ||
        texte.contains(QLatin1String(".."))) {
        return false;
    }
    for (const QChar c : texte) {
        if (c.category() == QChar::Other_Control) return false;
    }
    const qsizetype n = texte.size();
    // Short names return here so that the loop below never reads a negative index: with n = 4, its
    // last offset of 4 reads index 0.
    if (n <= 3) return true;
    // An extension of one to three characters: the caller adds the old one.
    for (qsizetype depuis_la_fin = 2; depuis_la_fin <= 4; ++depuis_la_fin) {
        // "photo.jpg" has n = 9 and its dot at index 5, found at offset 4, so it is refused.
        // "photo.jpeg" has its dot five from the end and passes.
        if (texte.at(n - depuis_la_fin) == QLatin1Char('.')) return false;
    }
    return texte.at(1) != QLatin1Char(':');
}

NouveauNom::NouveauNom(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("NouveauNom"));
    setModal(true);
    setFixedSize(platform::forms::twipsToPixels(4680), platform::forms::twipsToPixels(1680));
    Label1 = createPlaced<QLabel>(this, "Label1", 240, 120, 4200, 375);
    Label1->setWordWrap(true);
    TNomFichier = createPlaced<QLineEdit>(this, "TNomFichier", 240, 600, 4200, 315);
    Bouton_ok = createPlaced<QPushButton>(this, "Bouton_ok", 1800, 1080, 1080, 375);
    Bouton_ok->setText(QStringLiteral("&Ok"));
    Bouton_ok->setAutoDefault(false);
    TNomFichier->installEventFilter(this);
    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    if (QScreen* ecran = screen()) {
        // The size is already fixed above, so rect() gives the real half-width and half-height to
        // subtract.
        move(ecran->availableGeometry().center() - rect().center());
    }
    Form_Load();
}

void NouveauNom::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("NEWNAME"), 1));
    Label1->setText(Texte_Langue(QStringLiteral("NEWNAME"), 2));
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
}

bool NouveauNom::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == TNomFichier && evenement->type() == QEvent::KeyPress) {
        // Returning true stops the key here, so neither the box nor QDialog handles Escape or
        // Enter a second time.
        return TNomFichier_KeyPress(static_cast<QKeyEvent*>(evenement)->key());
    }
    return QDialog::eventFilter(objet, evenement);
}

bool NouveauNom::TNomFichier_KeyPress(int touche) {
    switch (touche) {
        case Qt::Key_Escape:
            done(Rejected);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Bouton_ok_Click();
            return true;
        default:
            return false;
    }
}

void NouveauNom::Bouton_ok_Click() {
    const QString t = TNomFichier->text();
    if (t.isEmpty()) {
        done(Rejected);
        return;
    }
    if (!Nom_Fichier_Acceptable(t)) {
        TNomFichier->clear();
        TNomFichier->setFocus();
        return;
    }
    // Stored before done(), so the name is in place once the dialog reports Accepted.
    Orvantel::nomfichier = t;
    done(Accepted);
}

void NouveauNom::done(int resultat) {
    QDialog::done(resultat);
    if (!ferme_) {
        // Set before doEvents() so that a nested done() cannot bring the baskets forward twice.
        // Nothing resets the flag, so this happens once per dialog object.
        ferme_ = true;
        platform::forms::doEvents();
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
}
