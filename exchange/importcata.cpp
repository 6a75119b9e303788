/*
 * Lays out the dialog in code and turns its two text fields into the globals its caller reads. The
 * constructor places the controls, connects the buttons and ends with Form_Load, which derives the
 * proposed name and folder from Chemin_Choisi, so that global must be set before construction. Ok
 * checks the folder, then the form of the name, then the tables of the database, and closes only
 * once it gets past all three. Every way out goes through done.
 */
#include "exchange/importcata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/structure.h"
#include "core/textes.h"
#include "documents/choix_rep.h"
#include "exchange/import_dbf.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace forms = platform::forms;

namespace {

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// The parameter given to the text is a pair of line breaks, so the message is split where its
// parameter stands.
QString Deux_Lignes(const char* section, int numero) {
    return Texte_Langue_Param(QString::fromLatin1(section), numero, QStringLiteral("\n\n"));
}

}  // namespace

Importcata::Importcata(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Importcata"));
    setModal(true);
    // Sizes and positions are in twips, 1440 to the inch: at 96 pixels to the inch, 5160 by 2460
    // makes 344 by 164 pixels.
    setFixedSize(forms::twipsToPixels(5160), forms::twipsToPixels(2460));
    setWindowTitle(QStringLiteral("Importation d'un catalogue"));

    Label1 = forms::createPlaced<QLabel>(this, "Label1", 120, 120, 4800, 255);
    Label1->setText(QStringLiteral("Répertoire de stockage de l'importation:"));
    Repstock = forms::createPlaced<QLineEdit>(this, "Repstock", 120, 420, 4320, 315);
    Repstock->setReadOnly(true);
    Bouton_file = forms::createPlaced<QPushButton>(this, "Bouton_file", 4560, 405, 420, 345);
    Bouton_file->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Bouton_file->setToolTip(QStringLiteral("Choix du répertoire"));
    Label2 = forms::createPlaced<QLabel>(this, "Label2", 120, 900, 4800, 255);
    Label2->setText(QStringLiteral("Nom du fichier:"));
    NomFile = forms::createPlaced<QLineEdit>(this, "NomFile", 120, 1200, 4860, 315);
    Bouton_Ok = forms::createPlaced<QPushButton>(this, "Bouton_Ok", 2220, 1860, 1275, 405);
    Bouton_Ok->setText(QStringLiteral("&Ok"));
    Bouton_Ok->setDefault(true);
    Bouton_Annuler =
        forms::createPlaced<QPushButton>(this, "Bouton_Annuler", 3705, 1860, 1275, 405);
    Bouton_Annuler->setText(QStringLiteral("&Annuler"));

    connect(Bouton_file, &QPushButton::clicked, this, [this] { Bouton_file_Click(); });
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Last, because it writes into controls that must already exist.
    Form_Load();
}

void Importcata::Form_Load() {
    setWindowTitle(Texte("IMPORT", 50));
    Label1->setText(Texte("IMPORT", 51));
    Label2->setText(Texte("IMPORT", 52));
    Bouton_file->setToolTip(Texte("IMPORT", 53));
    Bouton_Annuler->setText(Texte("COMMUN", 9));

    nom_propose_ = Partie_Chemin(Chemin_Choisi, 2);
    // The folder sits beside the table and takes at most eight characters of the name:
    // "CATALOGUE1" gives a folder ending in "CATALOGU". Both proposals are kept in members because
    // the checks of Ok recognise an untouched field by comparing with them.
    repertoire_propose_ =
        Partie_Chemin_Exacte(Chemin_Choisi, 1) + QLatin1Char('/') + nom_propose_.left(8);
    NomFile->setText(nom_propose_);
    Repstock->setText(repertoire_propose_);
    // The results start empty, so closing the window by its title bar leaves Nom_Cata_Import
    // empty, as a cancel does.
    Dossier_Impose = false;
    Dossier_Choisi.clear();
    Nom_Cata_Import.clear();
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
}

void Importcata::Form_QueryUnload() {
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

void Importcata::done(int resultat) {
    // Accepting, rejecting and closing the window all arrive here; the flag keeps Form_QueryUnload
    // from running twice if done is called again.
    if (!decharge_) {
        decharge_ = true;
        Form_QueryUnload();
    }
    QDialog::done(resultat);
}

void Importcata::Bouton_file_Click() {
    // Emptied first, so that a path left from an earlier choice is not taken for a new one; if it
    // is still empty afterwards, the field keeps its text.
    Repertoire_Choisi.clear();
    {
        ChoixRep choix(this);
        forms::showModal(&choix);
    }
    if (!Repertoire_Choisi.isEmpty()) Repstock->setText(Repertoire_Choisi);
}

bool Importcata::Forme_Nom_Valide() {
    const QString nom = NomFile->text();
    // The unchanged proposal and names of up to three characters pass unchecked. The length test
    // also keeps the indexes n - 4 and 1 below within the text.
    if (nom == nom_propose_ || nom.isEmpty() || nom.size() <= 3) return true;
    QString refus;
    const qsizetype n = nom.size();
    // A full stop followed by one to three characters is taken for a file extension: in "ab.dbf",
    // n is 6 and the stop is at n - 4 = 2.
    if (nom[n - 2] == QLatin1Char('.') || nom[n - 3] == QLatin1Char('.') ||
        nom[n - 4] == QLatin1Char('.')) {
        refus = Texte("NEWFILE", 1);
    } else if (nom.contains(QLatin1Char('\\')) || nom.contains(QLatin1Char('/')) ||
               nom[1] == QLatin1Char(':')) {
        refus = Deux_Lignes("NEWFILE", 2);
    } else {
        return true;
    }
    forms::messageBox(refus);
    NomFile->clear();
    NomFile->setFocus();
    return false;
}

void Importcata::Bouton_OK_Click() {
    if (Repstock->text() != repertoire_propose_) {
        QString dossier = Repstock->text();
        // A folder that passes is recorded for the caller. For one that does not, No returns to
        // the dialog and Yes goes on to the name without recording it.
        if (Verifier_Stockage(dossier)) {
            Dossier_Impose = true;
            // One closing slash is dropped, except when it is the whole path.
            if (dossier.size() > 1 && dossier.endsWith(QLatin1Char('/'))) dossier.chop(1);
            Repstock->setText(dossier);
            Dossier_Choisi = dossier;
        } else if (forms::messageBox(Deux_Lignes("NEWFILE", 3), forms::Buttons::YesNo) ==
                   forms::Answer::No) {
            return;
        }
    }
    if (!Forme_Nom_Valide()) return;
    const QString nom = NomFile->text();
    // Every table counts, the database's own included; letter case does not.
    if (!nom.isEmpty() && Base_Courante.hasTable(nom)) {
        forms::messageBox(Texte("NEWFILE", 4));
        NomFile->setFocus();
        return;
    }
    Nom_Cata_Import = nom;
    done(Accepted);
}

void Importcata::Bouton_Annuler_Click() {
    // An earlier Ok may have recorded a folder and then stopped at the name, so the folder is
    // cleared as well.
    Dossier_Impose = false;
    Dossier_Choisi.clear();
    Nom_Cata_Import.clear();
    done(Rejected);
}
