/*
 * Modal dialog that creates a catalogue either from a structure edited from scratch or from that
 * of the open catalogue, with a copy or a move of its cards on request. Dossier_Choisi and
 * Dossier_Impose, shared with the folder chooser, carry the storage folder; a timer keeps the
 * folder box in step with them and with the typed name, except while the user is in that box.
 * Bouton_OK_Click checks folder and name, then hands over to the structure editor and
 * Creer_Catalogue_Structure, or to Creer_Catalogue_Copie followed by the deletion of the moved
 * cards. Closing goes through done, which runs Form_Unload once.
 */
#include "catalogues/nouveaucata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "catalogues/copie_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/modifstructure.h"
#include "core/noms.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/structure.h"
#include "documents/choix_repert.h"
#include "documents/supprimer_fiches.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/droits_poste.h"

namespace forms = platform::forms;

namespace {

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// Takes off a single separator of either kind: "/data/img/" becomes "/data/img".
void Oter_Barre_Finale(QString& dossier) {
    if (dossier.endsWith(QLatin1Char('/')) || dossier.endsWith(QLatin1Char('\\'))) dossier.chop(1);
}

}  // namespace

NouveauCata::NouveauCata(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("NouveauCata"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(6600), forms::twipsToPixels(5160));

    Label1 = forms::createPlaced<QLabel>(this, "Label1", 120, 150, 2000, 255);
    Nom_Catalogue = forms::createPlaced<QLineEdit>(this, "Nom_Catalogue", 2160, 120, 4200, 315);
    Label2 = forms::createPlaced<QLabel>(this, "Label2", 120, 570, 2000, 255);
    Description_catalogue =
        forms::createPlaced<QLineEdit>(this, "Description_catalogue", 2160, 540, 4200, 315);
    Description_catalogue->setMaxLength(255);
    repdef = forms::createPlaced<QLabel>(this, "repdef", 120, 990, 2000, 255);
    boiterepdef = forms::createPlaced<QLineEdit>(this, "boiterepdef", 2160, 960, 3360, 315);
    Putrefdef = forms::createPlaced<QPushButton>(this, "Putrefdef", 5580, 945, 360, 345);
    Putrefdef->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    Putrefdef->setToolTip(QStringLiteral("Répertoire de stockage par défaut"));
    Parcourir = forms::createPlaced<QPushButton>(this, "Parcourir", 6000, 945, 360, 345);
    Parcourir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Parcourir->setToolTip(QStringLiteral("Choisir un répertoire de stockage"));

    Frame3d1 = forms::createPlaced<QGroupBox>(this, "Frame3d1", 120, 1440, 6240, 2880);
    Frame3d1->setTitle(QStringLiteral("Initialisation:"));
    auto* nouvelle =
        forms::createPlaced<QRadioButton>(Frame3d1, "Optionstructure", 240, 360, 5760, 285);
    nouvelle->setText(QStringLiteral("Structure nouvelle"));
    auto* ouverte =
        forms::createPlaced<QRadioButton>(Frame3d1, "Optionstructure", 240, 720, 5760, 285);
    ouverte->setText(QStringLiteral("Structure du catalogue ouvert"));
    // These indexes are what Optionstructure_Click receives and what Bouton_OK_Click tests: 0 for
    // a new structure, 1 for that of the open catalogue.
    Optionstructure.add(0, nouvelle);
    Optionstructure.add(1, ouverte);
    Checkcopier = forms::createPlaced<QCheckBox>(Frame3d1, "Checkcopier", 600, 1140, 5400, 285);
    Checkcopier->setText(QStringLiteral("Copier les données du catalogue"));
    List1 = forms::createPlaced<QComboBox>(Frame3d1, "List1", 600, 1560, 3600, 315);
    Checksupprimer =
        forms::createPlaced<QCheckBox>(Frame3d1, "Checksupprimer", 600, 2040, 5400, 285);
    Checksupprimer->setText(QStringLiteral("Supprimer dans le catalogue ouvert"));

    Bouton_OK = forms::createPlaced<QPushButton>(this, "Bouton_OK", 3600, 4500, 1275, 405);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler =
        forms::createPlaced<QPushButton>(this, "Bouton_Annuler", 5040, 4500, 1275, 405);
    Bouton_Annuler->setText(QStringLiteral("&Annuler"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    Nom_Catalogue->installEventFilter(this);
    List1->installEventFilter(this);
    boiterepdef->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Putrefdef, &QPushButton::clicked, this, [this] { Putrefdef_Click(); });
    connect(Parcourir, &QPushButton::clicked, this, [this] { Parcourir_Click(); });
    // The clicked signal comes from the user's action and not from setChecked, so the handlers do
    // not run when the code itself ticks a box.
    Optionstructure.on(&QRadioButton::clicked,
                       [this](int index, bool) { Optionstructure_Click(index); });
    connect(Checkcopier, &QCheckBox::clicked, this, [this] { Checkcopier_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });

    if (QScreen* ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        move(zone.center().x() - width() / 2, zone.top() + forms::twipsToPixels(1080));
    }
    // Comes last because it writes to the controls created above and starts the timer.
    Form_Load();
}

NouveauCata::~NouveauCata() = default;

void NouveauCata::Form_Load() {
    Dossier_Impose = false;
    Dossier_Choisi = platform::folders::programDir();
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte("NOUVEAU", 1));
    Label1->setText(Texte("EXIMCATA", 10));
    Label2->setText(Texte("EXIMCATA", 11));
    repdef->setText(Texte("CATAIMP", 3));
    Frame3d1->setTitle(Texte("NOUVEAU", 2));
    Optionstructure[0]->setText(Texte("NOUVEAU", 3));
    Optionstructure[1]->setText(Texte("NOUVEAU", 4));
    Checkcopier->setText(Texte("NOUVEAU", 5));
    Checksupprimer->setText(Texte("NOUVEAU", 6));
    Bouton_Annuler->setText(Texte("COMMUN", 9));
    Optionstructure[0]->setChecked(true);
    Optionstructure[1]->setEnabled(Catalogue_Ouvert);
    Checkcopier->setEnabled(false);
    List1->setEnabled(false);
    Checksupprimer->setEnabled(false);

    List1->clear();
    List1->addItem(Texte("RECHCIBL", 13));
    // An entry is present only when its set has cards, so its position does not identify it: with
    // no marked cards, index 1 is the searched set. Bouton_OK_Click therefore compares the texts.
    if (Nb_Marquees != 0) List1->addItem(Texte("RECHCIBL", 14));
    if (Nb_Recherchees != 0) List1->addItem(Texte("RECHCIBL", 15));
    List1->setCurrentIndex(0);
    // Form_Unload makes the counterpart call under the same test; an error in either does not keep
    // the dialog from opening or closing.
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Arriere_Plan(); });
    Timer1->start();
}

void NouveauCata::Form_Unload() {
    Timer1->stop();
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

// Both buttons call this directly, and Escape or the title bar's close button arrive here through
// QDialog::reject. decharge_ keeps a second call from repeating the unload.
void NouveauCata::done(int resultat) {
    if (!decharge_) {
        decharge_ = true;
        Form_Unload();
    }
    QDialog::done(resultat);
}

// The key handlers answer whether the key may go on to the control, whereas a filter answers true
// to stop it, hence the negations. Focus events still reach the base class and the box itself.
bool NouveauCata::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        if (objet == Nom_Catalogue) return !Nom_Catalogue_KeyPress(touche->key(), touche->text());
        if (objet == List1) return !List1_KeyPress(touche->key());
    } else if (objet == boiterepdef) {
        if (evenement->type() == QEvent::FocusIn) boiterepdef_GotFocus();
        if (evenement->type() == QEvent::FocusOut) boiterepdef_LostFocus();
    }
    return QDialog::eventFilter(objet, evenement);
}

// Enter is swallowed here, otherwise the dialog would take it as a press of the default button
// Bouton_OK; it moves on to the next control if the name is accepted. Keys that give no text, such
// as the arrows, pass.
bool NouveauCata::Nom_Catalogue_KeyPress(int touche, const QString& texte) {
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        if (Verifier_Nom_Catalogue()) focusNextChild();
        return false;
    }
    return texte.isEmpty() || !Caractere_Nom_Refuse(texte.at(0));
}

bool NouveauCata::List1_KeyPress(int touche) {
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        focusNextChild();
        return false;
    }
    return true;
}

// The box receives nom as it stands after the check, so it shows exactly the name accepted. A
// refused name is erased and the focus goes back to the box.
bool NouveauCata::Verifier_Nom_Catalogue() {
    QString nom = Nom_Catalogue->text();
    if (NomCataOk(nom)) {
        Nom_Catalogue->setText(nom);
        return true;
    }
    Nom_Catalogue->clear();
    Nom_Catalogue->setFocus();
    return false;
}

// Without an imposed folder the box shows the program folder joined with the name: "/opt/app" and
// "Livres" give "/opt/app/Livres", following the name as it is typed.
void NouveauCata::Timer1_Timer() {
    Oter_Barre_Finale(Dossier_Choisi);
    boiterepdef->setText(Dossier_Impose ? Dossier_Choisi
                                        : platform::folders::join(platform::folders::programDir(),
                                                                  Nom_Catalogue->text()));
}

// The timer rewrites the box every 100 ms and would wipe out what the user is typing there.
void NouveauCata::boiterepdef_GotFocus() { Timer1->stop(); }

// Leaving the box imposes its content even if it was not edited, so the folder no longer follows
// the name until Putrefdef is clicked.
void NouveauCata::boiterepdef_LostFocus() {
    Dossier_Choisi = boiterepdef->text();
    Dossier_Impose = true;
    Timer1->start();
}

// Clearing the flag is enough: the next tick of Timer1 puts the default folder back in the box.
void NouveauCata::Putrefdef_Click() { Dossier_Impose = false; }

void NouveauCata::Parcourir_Click() {
    ChoixRepert choix(this);
    forms::showModal(&choix);
    // An empty Dossier_Choisi after the chooser means no folder is imposed, and the default
    // returns.
    if (!Dossier_Choisi.isEmpty()) {
        Dossier_Impose = true;
        boiterepdef->setText(Dossier_Choisi);
    } else {
        Dossier_Impose = false;
        Dossier_Choisi = platform::folders::programDir();
    }
}

void NouveauCata::Optionstructure_Click(int index) {
    if (index == 1) {
        Checkcopier->setEnabled(true);
        // setChecked does not run Checkcopier_Click, so the list and the deletion box are set here
        // as well. Deletion can be ticked only with the right to delete cards.
        Checkcopier->setChecked(true);
        List1->setEnabled(true);
        Checksupprimer->setEnabled(Droits_Poste.Suppression_Fiches);
    } else {
        Checkcopier->setEnabled(false);
        List1->setEnabled(false);
        Checksupprimer->setEnabled(false);
        Checkcopier->setChecked(false);
        Checksupprimer->setChecked(false);
    }
}

void NouveauCata::Checkcopier_Click() {
    List1->setEnabled(Checkcopier->isChecked());
    Checksupprimer->setEnabled(Checkcopier->isChecked() && Droits_Poste.Suppression_Fiches);
    // Unticked at every change of the copy box, so that a move has to be asked for again after the
    // copy was switched off and on.
    Checksupprimer->setChecked(false);
}

void NouveauCata::Bouton_OK_Click() {
    // The box holds the folder the user sees, imposed or default; it must be in Dossier_Choisi
    // before the check and the creation. A refusal below returns with the dialog still open.
    Dossier_Choisi = boiterepdef->text();
    if (Nom_Catalogue->text().isEmpty()) return;
    if (!Verifier_Stockage(Dossier_Choisi)) return;
    Oter_Barre_Finale(Dossier_Choisi);
    if (!Verifier_Nom_Catalogue()) return;
    const QString nom = Nom_Catalogue->text();

    if (Optionstructure[0]->isChecked()) {
        Champs_Structure.clear();
        Nom_Structure = nom;
        Description_Structure = Description_catalogue->text();
        // Reset so that a true left by an earlier edit cannot pass for a validation when this
        // editor is cancelled.
        Structure_Validee = false;
        {
            ModifStructure editeur(this);
            forms::showModal(&editeur);
        }
        // Without validation nothing is created, and the dialog stays open with its entries.
        if (!Structure_Validee) return;
        Sans_Erreur([this] { Sablier_On(this); });
        Creer_Catalogue_Structure();
        Sans_Erreur([this] { Sablier_Off(this); });
        done(Accepted);
        return;
    }

    Sans_Erreur([this] { Sablier_On(this); });
    const QString choix = List1->currentText();
    // The texts are those Form_Load put in the list, asked for again with the same numbers; a text
    // matching neither of the first two is the searched set.
    const Ensemble_Copie ensemble = choix == Texte("RECHCIBL", 13)   ? Ensemble_Copie::Toutes
                                    : choix == Texte("RECHCIBL", 14) ? Ensemble_Copie::Marquees
                                                                     : Ensemble_Copie::Recherchees;
    const bool copier = Checkcopier->isChecked();
    const bool deplacer = copier && Checksupprimer->isChecked();
    const Resultat_Copie copie = Creer_Catalogue_Copie(Catalogue_Courant, nom, ensemble, copier,
                                                       Description_catalogue->text());
    if (copie.Fichiers_Manques > 0) {
        QString texte = Texte_Langue_Param(QStringLiteral("NOUVEAU"), 10,
                                           QString::number(copie.Fichiers_Manques));
        if (deplacer) texte += Texte("NOUVEAU", 11);
        forms::messageBox(texte, forms::Buttons::Ok, forms::Icon::Exclamation);
    }
    // After a failure Deplacables may hold the cards of committed batches; they are not deleted,
    // and so remain in both catalogues.
    if (copie.Fait && deplacer) {
        // Only the cards whose every file was copied leave the open catalogue.
        Supprimer_Fiches_References(copie.Deplacables, false);
    }
    Sans_Erreur([this] { Sablier_Off(this); });
    // Accepted tells that a creation was tried, not that it succeeded: it is also the result when
    // Fait is false.
    done(Accepted);
}

void NouveauCata::Bouton_Annuler_Click() { done(Rejected); }
