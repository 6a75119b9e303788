// The acquisition dialog: its controls, its layout, the deferred loading of
// the source, the scanner buttons and the closing. The field editors are in
// acquisition_editeurs.cpp, the storing of the document in
// acquisition_stockage.cpp.

#include "documents/form_acquisition.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <atomic>
#include <optional>
#include <thread>

#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/acquisition.h"
#include "documents/charger_image_fiche.h"
#include "documents/dialogues_scanner.h"
#include "documents/etat_acquisition.h"
#include "documents/infotwain.h"
#include "documents/preparation_acquisition.h"
#include "documents/types_documents.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "platform/scanner/scanner.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

// Name of the scanner picked in the selection dialog, kept from one acquisition to the next. While
// it is empty, Scanner_Page takes the first device found.
QString Scanner_Choisi;

namespace {

// Sizes in twips, as are the other layout numbers here except those passed through pixelsToTwips.
// At 15 twips a pixel the form is 456 pixels wide.
constexpr int Largeur_Forme = 6840;
constexpr int Hauteur_Forme = 5664;
constexpr int Largeur_Bouton = 1188;
constexpr int Hauteur_Bouton = 375;

QRect Geo(const QWidget* w) { return pf::pixelsToTwips(w->geometry()); }
void Placer(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    pf::placeInTwips(w, gauche, haut, largeur, hauteur);
}
// Gives the first free twip under a control: top 0 and height 510 give bottom 509, so 510. A
// control explicitly hidden gives 0. The isHidden test matters because the layout runs before the
// dialog is shown, when isVisible is still false for every control.
int Bas(const QWidget* w) { return w->isVisible() || !w->isHidden() ? Geo(w).bottom() + 1 : 0; }

QWidget* Boite(QWidget* parent, const char* nom) {
    auto* b = new QWidget(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAutoFillBackground(true);
    return b;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte) {
    // The left position 0 is provisional; Disposer_Fenetre sets the real one.
    auto* b = pf::createPlaced<QPushButton>(parent, nom, 0, 60, Largeur_Bouton, Hauteur_Bouton);
    b->setText(texte);
    return b;
}

}  // namespace

// Creates the controls, connects them and only then calls Form_Load, which lays them out and fills
// them and so needs all of them to exist.
Acquisition::Acquisition(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Acquisition"));
    setModal(true);
    setWindowTitle(QStringLiteral(" "));
    QFont police = font();
    police.setBold(true);
    setFont(police);
    resize(pf::twipsToPixels(Largeur_Forme), pf::twipsToPixels(Hauteur_Forme));

    // Delays the loading of the source until the event loop runs, so that the dialog can appear
    // first. Form_Load starts it as its last stage.
    Timer1 = new QTimer(this);
    Timer1->setInterval(10);
    Timer1->setSingleShot(true);

    cFields = new QWidget(this);
    cFields->setObjectName(QStringLiteral("cFields"));
    cFields->setAutoFillBackground(true);
    QFont arial(QStringLiteral("Arial"), 9);
    auto* nom = pf::createPlaced<QLabel>(cFields, "Nom_Champ", 0, 0, 1000, 300);
    nom->setFont(arial);
    // Element 0 of the four control arrays is made here, before Form_Load, because the layout code
    // addresses ChampLogique[0] and the scan button ChampDonnees[0] directly.
    Nom_Champ.add(0, nom);
    auto* donnees = pf::createPlaced<QLineEdit>(cFields, "ChampDonnees", 0, 0, 2000, 300);
    donnees->setFont(arial);
    QPalette blanc = donnees->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    donnees->setPalette(blanc);
    donnees->setReadOnly(true);
    donnees->setVisible(false);
    donnees->installEventFilter(this);
    ChampDonnees.add(0, donnees);
    auto* logique = pf::createPlaced<QCheckBox>(cFields, "ChampLogique", 0, 0, 255, 255);
    logique->setVisible(false);
    logique->installEventFilter(this);
    ChampLogique.add(0, logique);
    auto* monnaie = pf::createPlaced<QLabel>(cFields, "Label_Monnaie", 0, 0, 500, 300);
    monnaie->setVisible(false);
    Label_Monnaie.add(0, monnaie);
    cScrollBar = pf::createPlaced<QScrollBar>(this, "cScrollBar", 4200, 0, 255, 1200);
    cScrollBar->setOrientation(Qt::Vertical);
    // One step is the height of a field row, 300 twips, and one page is the 4 rows that
    // Disposer_Fenetre leaves visible.
    cScrollBar->setSingleStep(300);
    cScrollBar->setPageStep(1200);
    cScrollBar->setVisible(false);

    statbox = Boite(this, "statbox");
    Bouton_Acquerir = Bouton(statbox, "Bouton_Acquerir", QStringLiteral("&Acquérir"));
    Bouton_Selectionner = Bouton(statbox, "Bouton_Selectionner", QStringLiteral("&Sélectionner"));
    statbox1 = Boite(this, "statbox1");
    Cadre = new QFrame(statbox1);
    Cadre->setObjectName(QStringLiteral("Cadre"));
    Cadre->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Cadre->setLineWidth(2);
    // The vector and picture controls share the same place in the frame; Timer1_Timer shows the
    // one that fits the source.
    ImageFXVec = new pi::VectorBox(statbox1);
    ImageFXVec->setObjectName(QStringLiteral("ImageFXVec"));
    ImageAccu = new pi::PictureBox(statbox1);
    ImageAccu->setObjectName(QStringLiteral("ImageAccu"));
    ImageAccu->setScrollBarsEnabled(false);
    statbox2 = Boite(this, "statbox2");
    labeldoc = new QLabel(statbox2);
    labeldoc->setObjectName(QStringLiteral("labeldoc"));
    labeldoc->setFrameStyle(QFrame::Box | QFrame::Plain);
    labeldoc->setVisible(false);
    statbox3 = Boite(this, "statbox3");
    Bouton_Ok = Bouton(statbox3, "Bouton_Ok", QStringLiteral("&OK"));
    Bouton_Ok->setDefault(true);
    Bouton_Annuler = Bouton(statbox3, "Bouton_Annuler", QStringLiteral("&Annuler"));
    // In a dialog an auto-default button takes over the Enter key when it has the focus; switching
    // this off leaves Enter to OK.
    for (QPushButton* b : {Bouton_Acquerir, Bouton_Selectionner, Bouton_Annuler})
        b->setAutoDefault(false);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Bouton_Selectionner, &QPushButton::clicked, this,
            [this] { Bouton_Selectionner_Click(); });
    connect(Bouton_Acquerir, &QPushButton::clicked, this, [this] { Bouton_Acquerir_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(cScrollBar, &QScrollBar::valueChanged, this, [this] { cScrollBar_Change(); });

    Form_Load();
}

// Covers a dialog destroyed without having been closed; after a normal closing the call returns at
// once.
Acquisition::~Acquisition() { Form_QueryUnload(); }

// ---- Loading ----

void Acquisition::Textes_Acquisition() {
    // Replaces the provisional captions given at creation; OK keeps its own.
    Bouton_Selectionner->setText(Texte_Langue(QStringLiteral("COMMUN"), 7));
    Bouton_Acquerir->setText(Texte_Langue(QStringLiteral("COMMUN"), 8));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
}

// Prepares all that is quick before the dialog appears: texts, layout, title, clipboard picture
// and field editors. A source file is left to Timer1_Timer. Each failure met with the clipboard
// picture turns off both OK and the automatic mode, so nothing is stored without a picture.
void Acquisition::Form_Load() {
    Tab_Index_Type.clear();
    Nb_Colonnes = 0;
    // The result is "cancelled" from the start, before any button has been used.
    Acquisition_Annulee = true;
    Textes_Acquisition();
    if (Mode_Acquisition != 5) ImageAccu->setKeepProportions(Acquisition_Ratio_Image != 0);
    // The text number follows the operation: operation 0 takes text 4, operation 1 text 5.
    const QString operation = Texte_Langue(QStringLiteral("IMAGE"), 4 + Operation_Document);
    raise();
    // Stays on beyond this method; Timer1_Timer switches it off once the source is dealt with.
    Sans_Erreur([this] { Sablier_On(this); });
    // Must precede the centring, which uses the width fixed there.
    Disposer_Fenetre();
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center().x() - width() / 2, pf::twipsToPixels(580));
    }
    Nature_Source = -1;
    // Number of the title's second half: 3 for a file, 2 for the clipboard, 1 for the scanner, 12
    // for a card without document.
    int source = 3;
    switch (Mode_Acquisition) {
        case 1:
            source = 2;
            break;
        case 2:
            source = 1;
            break;
        case 5:
            source = 12;
            break;
        default:
            break;
    }
    setWindowTitle(operation + QStringLiteral(" - ") +
                   Texte_Langue(QStringLiteral("ACQUISI"), source));
    if (Mode_Acquisition == 1) {
        const QImage image = QApplication::clipboard()->image();
        if (image.isNull()) {
            // Nothing to store: the user can only cancel.
            pf::messageBox(Texte_Langue(QStringLiteral("IMAGE"), 19), pf::Buttons::Ok,
                           pf::Icon::Information);
            Bouton_Ok->setEnabled(false);
            // Keeps the timer's tick from pressing OK by itself.
            Acquisition_Auto = false;
        } else {
            try {
                ImageAccu->setPicture(pi::Picture::fromImage(image));
            } catch (const platform::Error& e) {
                // An error number of 0 is what Scanner_Page uses to clear the control, so a
                // failure is recorded with at least 1.
                ImageAccu->setError(std::max(1, e.number()), e.text());
                Message_Erreur_Image(*ImageAccu);
                Bouton_Ok->setEnabled(false);
                Acquisition_Auto = false;
            }
        }
    }
    // There is no page yet; Bouton_Acquerir_Click enables OK after a successful scan.
    if (Mode_Acquisition == 2) Bouton_Ok->setEnabled(false);
    // Only operation 0 has field editors. The table's definition is read first, and the editors
    // are created before they are ordered, filled and given a scroll bar.
    if (Operation_Document == 0) {
        try {
            Definition = Base_Courante.tableFields(Catalogue_Courant);
        } catch (const platform::Error& e) {
            Message_Erreur(e);
        }
        Creer_Tab_Index_Type();
        Creer_Libelles();
        Placer_Editeurs();
        Ordre_Tabulation();
        Preremplir_Champs();
        Placer_Ascenseur();
    }
    pf::doEvents();
    Timer1->start();
    // A file prepared ahead needs no slow load: its first tick comes as soon
    // as the dialog is up instead of after the timer's wait.
    if (Prepare_Attendu()) {
        // Whichever comes first, this call or the timer, does the work: Timer1_Timer stops the
        // timer, and the test for an active timer then makes the later call do nothing. Closing
        // the dialog stops the timer too, which disarms this call as well.
        QTimer::singleShot(0, this, [this] {
            if (Timer1->isActive()) Timer1_Timer();
        });
    }
}

// True only for a plain picture file: vector files and the types that Type_Document recognises
// take the normal loading path, even when a preparation exists.
bool Acquisition::Prepare_Attendu() const {
    return Mode_Acquisition == 0 && Preparation_Courante &&
           !Est_Vectoriel(Partie_Chemin(Source_Courante, 3)) &&
           Type_Document(Source_Courante) == -1;
}

// Stacks the boxes from top to bottom, each placed at the bottom edge of the one before, so the
// order of the calls matters. The window's height comes out of this stack and the button bar is
// placed last, from that height.
void Acquisition::Disposer_Fenetre() {
    for (QWidget* w :
         {statbox, statbox1, statbox2, statbox3, cFields, static_cast<QWidget*>(ChampLogique[0])}) {
        w->setPalette(palette());
    }
    const bool scanner = Mode_Acquisition == 2;
    Bouton_Selectionner->setVisible(scanner);
    Bouton_Acquerir->setEnabled(scanner);
    const int a = Largeur_Forme - pf::pixelsToTwips(8);
    const int b = Hauteur_Forme - pf::pixelsToTwips(8);
    // The upper bar is 510 twips high to hold the two scanner buttons; otherwise it is only a
    // strip of 80.
    Placer(statbox, 0, 0, Largeur_Forme, scanner ? 510 : 80);
    // Hidden before the label box is placed, since Bas gives 0 for a hidden box; without a
    // document the label box then moves up under statbox.
    statbox1->setHidden(Mode_Acquisition == 5);
    Placer(statbox1, 0, Bas(statbox), Largeur_Forme, b / 2);
    Placer(Cadre, 240, 0, a - 480, b / 2);
    const int bord = pf::pixelsToTwips(Cadre->frameWidth());
    const QRect cadre = Geo(Cadre);
    for (QWidget* w : {static_cast<QWidget*>(ImageAccu), static_cast<QWidget*>(ImageFXVec)}) {
        Placer(w, bord + 240, bord, cadre.width() - 2 * bord, cadre.height() - 2 * bord);
    }
    ImageFXVec->setVisible(false);
    ImageAccu->raise();
    Placer(statbox2, 0, statbox1->isHidden() ? Bas(statbox) : Bas(statbox1), Largeur_Forme, 285);
    Placer(labeldoc, 240, 0, Geo(labeldoc).width(), 285);
    // Other operations show no field editors, and with no visible rows the window becomes 1200
    // twips shorter.
    if (Operation_Document > 0) {
        cFields->setVisible(false);
        Lignes_Visibles = 0;
    } else {
        cFields->lower();
        Placer(cFields, 240, Bas(statbox2), cadre.width() - Geo(cScrollBar).width(), 300);
        Lignes_Visibles = 4;
    }
    Hauteur_Visible = Lignes_Visibles * 300;
    // For a file with operation 0, at 15 twips a pixel, the label box ends near 80 + 2772 + 285 =
    // 3137; adding 1200 for the rows, 510 for the buttons and 400 of space gives about 5247 twips.
    const int hauteur = Bas(statbox2) + Hauteur_Visible + 510 + 400;
    setFixedSize(pf::twipsToPixels(Largeur_Forme), pf::twipsToPixels(hauteur));
    Placer(statbox3, 0, hauteur - 510, Largeur_Forme, 510);
    // Positions are worked out from the right edge, with 10 pixels between the buttons. The
    // scanner buttons reuse the same two columns in the upper bar.
    const int annuler = a - Largeur_Bouton - pf::pixelsToTwips(10);
    const int ok = annuler - Largeur_Bouton - pf::pixelsToTwips(10);
    Placer(Bouton_Annuler, annuler, 60, Largeur_Bouton, Hauteur_Bouton);
    Placer(Bouton_Ok, ok, 60, Largeur_Bouton, Hauteur_Bouton);
    Placer(Bouton_Selectionner, ok, 60, Largeur_Bouton, Hauteur_Bouton);
    Placer(Bouton_Acquerir, annuler, 60, Largeur_Bouton, Hauteur_Bouton);
    // The boxes have a filled background and lie above cFields, so whatever part of it extends
    // beneath them is covered.
    for (QWidget* w : {statbox, statbox1, statbox2, statbox3}) w->raise();
    cScrollBar->raise();
}

// ---- The source, on the first tick ----

void Acquisition::Timer1_Timer() {
    // Needed although the timer is single-shot: the zero-delay call of Form_Load gets here while
    // the timer is still running.
    Timer1->stop();
    raise();
    if (Mode_Acquisition == 0) {
        const bool vecteur = Est_Vectoriel(Partie_Chemin(Source_Courante, 3));
        ImageFXVec->setVisible(vecteur);
        ImageAccu->setVisible(!vecteur);
        // A file prepared ahead by the automatic acquisition is shown from
        // its preview; its thumbnail is ready.
        std::optional<Fichier_Prepare> prepare;
        // The preparation is asked for by the index of the current file; an absent or invalid
        // result falls back to the normal loading.
        if (Prepare_Attendu()) prepare = Preparation_Courante->Prendre(Index_Fichier_Courant);
        if (prepare && prepare->Valide) {
            ImageAccu->showScreenCopy(prepare->Apercu, Source_Courante);
            // The ready thumbnail and copy are kept in members, as this method itself does not
            // store them.
            Imagette_Prete = prepare->Imagette;
            Copie_Prete = prepare->Copie;
            Nature_Source = -1;
        } else {
            Nature_Source = vecteur ? Charger_Document(Source_Courante, *ImageFXVec)
                                    : Charger_Document(Source_Courante, *ImageAccu);
        }
        // Three outcomes: -1 for a picture or drawing, -2 for an invalid picture, which blocks OK
        // and the automatic mode, and any other value for a document type whose name is added to
        // the label.
        if (Nature_Source == -1) {
            // Only the picture control's errors stop the acquisition: a
            // drawing the viewer cannot show is still stored.
            if (!vecteur && ImageAccu->errorCount() != 0) {
                Message_Erreur_Image(*ImageAccu);
                Bouton_Ok->setEnabled(false);
                Acquisition_Auto = false;
            }
            labeldoc->setText(QLatin1Char(' ') + Source_Courante + QLatin1Char(' '));
        } else if (Nature_Source == -2) {
            labeldoc->setText(QStringLiteral("Image ") + QLatin1Char(' ') +
                              Partie_Chemin_Exacte(Source_Courante, 4) +
                              QStringLiteral(" non valide"));
            Acquisition_Auto = false;
            Bouton_Ok->setEnabled(false);
        } else {
            labeldoc->setText(QLatin1Char(' ') + Source_Courante + QStringLiteral(" * ") +
                              Texte_Type_Document(Nature_Source) + QLatin1Char(' '));
        }
        // The width is taken from the new text, then the height is set back to the 285 twips of
        // the label box.
        labeldoc->adjustSize();
        Placer(labeldoc, 240, 0, Geo(labeldoc).width(), 285);
        labeldoc->setVisible(true);
    }
    if (Mode_Acquisition == 2 && InfoTwain) {
        infotwain conseil(this);
        pf::showModal(&conseil);
    }
    pf::doEvents();
    // Ends the wait cursor that Form_Load switched on, on every path through this method that
    // returns normally.
    Sans_Erreur([this] { Sablier_Off(this); });
    Source_Chargee = true;
    // The failures above have cleared Acquisition_Auto, so in those cases the dialog stays open
    // for the user.
    if (Acquisition_Auto) Bouton_OK_Click();
}

// ---- Buttons ----

void Acquisition::Bouton_Selectionner_Click() {
    std::vector<platform::scanner::Device> liste;
    try {
        liste = platform::scanner::devices();
    } catch (const platform::Error&) {
    }
    // A failed enumeration is caught above and leaves the list empty, so it ends in the same beep
    // as having no device.
    if (liste.empty()) {
        pf::beep();
        return;
    }
    Choix_Scanner choix(liste, this);
    pf::showModal(&choix);
    // Cancelling the choice keeps the scanner selected before.
    if (choix.Accepte) Scanner_Choisi = choix.Choisi;
}

void Acquisition::Bouton_Acquerir_Click() {
    if (Scan_En_Cours) return;
    if (!Scanner_Page()) {
        // False without an error on the control means that the user stopped, which needs no
        // message.
        if (ImageAccu->errorCount() != 0) Message_Erreur_Image(*ImageAccu);
        return;
    }
    Bouton_Ok->setEnabled(true);
    if (Lignes_Visibles > 0 && ChampDonnees[0] && ChampDonnees[0]->isVisible())
        ChampDonnees[0]->setFocus();
    ImageAccu->setVisible(true);
    ImageAccu->raise();
}

// Reads one page into ImageAccu. Failures are left as an error on that control and give false; a
// refused options dialog or a cancelled scan gives false with no error. The reading runs in a
// second thread while a local event loop keeps the dialog alive.
bool Acquisition::Scanner_Page() {
    // An error left from an earlier try would otherwise be reported again when the user merely
    // cancels this one.
    ImageAccu->setError(0, {});
    std::unique_ptr<platform::scanner::Scanner> scanner;
    try {
        QString nom = Scanner_Choisi;
        if (nom.isEmpty()) {
            const auto liste = platform::scanner::devices();
            if (liste.empty()) {
                throw platform::Error(platform::scanner::Invalid,
                                      Texte_Langue(QStringLiteral("ACQUISI"), 43));
            }
            nom = liste.front().name;
        }
        scanner = std::make_unique<platform::scanner::Scanner>(nom);
    } catch (const platform::Error& e) {
        ImageAccu->setError(std::max(1, e.number()), e.text());
        return false;
    }
    Options_Scanner options(*scanner, this);
    pf::showModal(&options);
    if (!options.Accepte) return false;

    QImage page;
    std::optional<platform::Error> erreur;
    std::atomic<bool> fini{false};
    // A borrowed pointer that lets Annuler reach the device during the reading. It is reset before
    // this method returns, because the scanner object is local.
    Scanner_Actif = scanner.get();
    Scan_En_Cours = true;
    Bouton_Acquerir->setEnabled(false);
    // Stays off after a failed or cancelled reading; only the next successful one enables it
    // again.
    Bouton_Ok->setEnabled(false);
    // The thread writes page and erreur, which the dialog must not touch before join(). Both catch
    // clauses are essential, since an exception leaving a thread function ends the program.
    std::thread lecteur([&] {
        try {
            page = scanner->scan();
        } catch (const platform::Error& e) {
            erreur = e;
        } catch (const std::exception& e) {
            erreur = platform::Error(platform::scanner::NoMemory, QString::fromLocal8Bit(e.what()));
        }
        // Set last, on success and failure alike; otherwise the waiting loop would never end.
        fini = true;
    });
    // The dialog keeps painting and Annuler stays live while the device reads.
    QEventLoop attente;
    // The reading thread does not touch the event loop; this timer, in the dialog's thread, looks
    // at the flag every 10 ms and ends the loop.
    QTimer sonde;
    connect(&sonde, &QTimer::timeout, &attente, [&] {
        if (fini) attente.quit();
    });
    sonde.start(10);
    attente.exec();
    // After this the thread's writes to page and erreur are visible here, and the local variables
    // it refers to can go.
    lecteur.join();
    Scan_En_Cours = false;
    Scanner_Actif = nullptr;
    Bouton_Acquerir->setEnabled(true);
    if (erreur) {
        // A scan the user stopped is no error to report.
        if (erreur->number() != platform::scanner::Cancelled)
            ImageAccu->setError(std::max(1, erreur->number()), erreur->text());
        return false;
    }
    try {
        // Pages with 16 bits per channel are reduced to 8 in these two formats; other formats pass
        // unchanged.
        if (page.format() == QImage::Format_Grayscale16)
            page = page.convertToFormat(QImage::Format_Grayscale8);
        else if (page.format() == QImage::Format_RGBX64)
            page = page.convertToFormat(QImage::Format_RGB888);
        ImageAccu->setPicture(pi::Picture::fromImage(page));
    } catch (const platform::Error& e) {
        ImageAccu->setError(std::max(1, e.number()), e.text());
        return false;
    }
    return true;
}

// Has two meanings: during a scan it only asks the device to stop, and Scanner_Page then ends by
// itself; otherwise it cancels the acquisition and closes.
void Acquisition::Bouton_Annuler_Click() {
    if (Scan_En_Cours) {
        // Annuler stops the page being read; the dialog stays for another try.
        if (Scanner_Actif) Scanner_Actif->cancel();
        return;
    }
    Acquisition_Annulee = true;
    Fermer(false);
    if (Fenetre_Principale* principale = Principale()) principale->Au_Premier_Plan();
}

// Escape comes through here, so during a scan it stops the page instead of closing the dialog.
void Acquisition::reject() { Bouton_Annuler_Click(); }

void Acquisition::closeEvent(QCloseEvent* event) {
    // Closing is refused during a scan because Scanner_Page is still waiting in its own event loop
    // and the thread uses its local variables.
    if (Scan_En_Cours) {
        if (Scanner_Actif) Scanner_Actif->cancel();
        event->ignore();
        return;
    }
    Form_QueryUnload();
    // For a visible dialog Qt's handler calls reject(), which leads through Annuler to
    // Form_QueryUnload a second time; the flag there makes that call harmless.
    QDialog::closeEvent(event);
}

// The cleanup comes before done(), which hides the dialog and sets the result its caller receives.
void Acquisition::Fermer(bool accepte) {
    Form_QueryUnload();
    done(accepte ? QDialog::Accepted : QDialog::Rejected);
}

void Acquisition::Form_QueryUnload() {
    if (Fermeture_Faite) return;
    // Set before the work, because doEvents below can deliver events that lead back here.
    Fermeture_Faite = true;
    // A tick still pending must not load a source into a dialog that is being taken down.
    Timer1->stop();
    ImageAccu->clear();
    pf::destroyDynamicControls(this);
    pf::doEvents();
}
