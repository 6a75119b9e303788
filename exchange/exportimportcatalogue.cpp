/*
 * Lets the user walk the folder tree and hands the picked folder back through globals. The
 * constructor builds the controls, then calls Form_Load, which takes its texts from
 * Mode_Choix_Dossier and opens the starting folder; the mode and Dossier_Echange must therefore be
 * set before the dialog is constructed. Drive changes and double clicks both go through
 * Liste_Dossiers::Fixer_Path, which throws before touching the list, so a failed move leaves a
 * folder that can still be chosen. OK stores the result and closing through done settles
 * Choix_Dossier_Ok.
 */
#include "exchange/exportimportcatalogue.h"

#include <dirent.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cerrno>

#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "documents/choix_repert.h"
#include "exchange/copie_fichier.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/system/volumes.h"

namespace forms = platform::forms;

int Mode_Choix_Dossier = 0;
// Written on each way out: true by Bouton_OK_Click, false by done when OK was not pressed, so no
// answer of an earlier use survives.
bool Choix_Dossier_Ok = false;

namespace {

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// Two pairs of language section and text number, one for the window title and one for the prompt,
// because the two texts may come from different sections.
struct Textes_Mode {
    const char* section_titre;
    int titre;
    const char* section_invite;
    int invite;
};

// Mode 2, for instance, takes its title from EXIMCATA 50 but its prompt from EXPDISK 5. An unknown
// mode gets the same texts as mode 0.
Textes_Mode Textes_Du_Mode(int mode) {
    switch (mode) {
        case 1:
            return {"EXIMCATA", 44, "EXIMCATA", 9};
        case 2:
            return {"EXIMCATA", 50, "EXPDISK", 5};
        case 3:
            return {"EXPDISK", 3, "EXPDISK", 5};
        case 4:
            return {"RECHIMG", 7, "EXIMCATA", 9};
        default:
            return {"EXIMCATA", 7, "EXPDISK", 5};
    }
}

// The message of a drive that cannot be opened, by the policy's number;
// 0 when the error has none.
int Message_Lecteur(int numero) {
    // The results are text numbers of section SELECTIO: 53, 75 and 76 all lead to text 10. On 0,
    // Disque_Change goes back to the former drive without a message.
    switch (numero) {
        case 53:
        case 75:
        case 76:
            return 10;
        case 52:
        case 64:
            return 11;
        case 68:
            return 12;
        case 71:
            return 13;
        default:
            return 0;
    }
}

}  // namespace

Liste_Dossiers::Liste_Dossiers(QWidget* parent) : QListWidget(parent) {}

void Liste_Dossiers::Fixer_Path(const QString& dossier) {
    const QString chemin = QDir::cleanPath(QDir(dossier).absolutePath());
    QStringList dedans;
    {
        // QDir::entryList gives an empty list both for an empty folder and for an unreadable one,
        // so opendir is tried first to tell them apart and to get an error code.
        const QByteArray nom = QFile::encodeName(chemin);
        DIR* d = ::opendir(nom.constData());
        if (d == nullptr) {
            // Saved at once, since building the error could change errno.
            const int code = errno;
            throw platform::Error(Numero_Erreur_Fichier(code), chemin);
        }
        ::closedir(d);
        const QDir lu(chemin);
        dedans = lu.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                              QDir::Name | QDir::IgnoreCase);
    }
    // From here on the old rows are gone; whatever can throw on an unreadable folder has to stay
    // above this line.
    clear();
    QStringList parties = chemin.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString courant = QStringLiteral("/");
    auto ajouter = [this](const QString& texte, const QString& cible, int niveau) {
        auto* element = new QListWidgetItem(QString(niveau * 2, QLatin1Char(' ')) + texte, this);
        element->setData(Qt::UserRole, cible);
    };
    // Each row shows an indented name and keeps its full path in UserRole. For "/media/cd" the
    // rows are "/", "media" after 2 spaces and "cd" after 4, then the folders inside "cd" after 6.
    ajouter(QStringLiteral("/"), courant, 0);
    int niveau = 1;
    for (const QString& partie : parties) {
        courant = QDir(courant).filePath(partie);
        ajouter(partie, courant, niveau++);
    }
    // Done before the subfolders are added, while the last row is still the open folder, so that
    // one is selected.
    setCurrentRow(count() - 1);
    for (const QString& sous : dedans) ajouter(sous, QDir(chemin).filePath(sous), niveau);
    chemin_ = chemin;
}

ExportImportCatalogue::ExportImportCatalogue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ExportImportCatalogue"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(5040), forms::twipsToPixels(4860));
    QFont gras = font();
    gras.setBold(true);
    // Controls inherit the dialog's bold font, hence the loop below that sets a normal one on each
    // of them.
    setFont(gras);

    Label1 = forms::createPlaced<QLabel>(this, "Label1", 120, 60, 4680, 480);
    Label1->setWordWrap(true);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label4 = forms::createPlaced<QLabel>(this, "Label4", 120, 600, 3300, 255);
    Disque = forms::createPlaced<QComboBox>(this, "Disque", 120, 840, 3300, 315);
    Label3 = forms::createPlaced<QLabel>(this, "Label3", 120, 1200, 3300, 255);
    Repertoire = forms::createPlaced<Liste_Dossiers>(this, "Repertoire", 120, 1440, 3300, 3312);
    Bouton_OK = forms::createPlaced<QPushButton>(this, "Bouton_OK", 3600, 840, 1275, 405);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler =
        forms::createPlaced<QPushButton>(this, "Bouton_Annuler", 3600, 1380, 1275, 405);
    QFont simple = font();
    simple.setBold(false);
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, Label4, Disque, Label3, Repertoire,
                                                      Bouton_OK, Bouton_Annuler}) {
        c->setFont(simple);
    }
    if (QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());

    // activated comes from the user's choice only, not from setCurrentIndex, so putting the old
    // drive back in Disque_Change does not call it again.
    connect(Disque, &QComboBox::activated, this, [this] { Disque_Change(); });
    connect(Repertoire, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* e) { Repertoire_DblClick(e->data(Qt::UserRole).toString()); });
    // The path is taken out of the item before the call above opens the folder, as Fixer_Path
    // deletes the items of the list.
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    Form_Load();
}

void ExportImportCatalogue::Form_Load() {
    const Textes_Mode t = Textes_Du_Mode(Mode_Choix_Dossier);
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte(t.section_titre, t.titre));
    Label1->setText(Texte(t.section_invite, t.invite));
    Label3->setText(Texte("SELECTIO", 3));
    Label4->setText(Texte("SELECTIO", 5));
    Bouton_Annuler->setText(Texte("COMMUN", 9));

    const QStringList volumes = platform::system::mountedVolumes();
    Disque->addItems(volumes);
    auto placer = [&](const QString& dossier) {
        // A folder on none of the listed volumes gives index -1, which is raised to 0, the first
        // drive.
        Disque->setCurrentIndex(
            std::max(0, static_cast<int>(volumes.indexOf(Volume_De(volumes, dossier)))));
        Repertoire->Fixer_Path(dossier);
    };
    // Becomes true only after Fixer_Path has returned; when the proposed folder cannot be opened,
    // the current directory is tried instead.
    bool place = false;
    if (!Dossier_Echange.isEmpty()) {
        Sans_Erreur([&] {
            placer(Dossier_Echange);
            place = true;
        });
    }
    if (!place) Sans_Erreur([&] { placer(QDir::currentPath()); });
    // The drive to return to when a later choice cannot be opened.
    disque_ = Disque->currentIndex();
}

void ExportImportCatalogue::Disque_Change() {
    // A copy, needed to reopen the former folder if the new drive fails.
    const QString precedent = Repertoire->Path();
    try {
        Repertoire->Fixer_Path(Disque->currentText());
        disque_ = Disque->currentIndex();
    } catch (const platform::Error& erreur) {
        if (const int n = Message_Lecteur(erreur.number())) {
            forms::messageBox(Texte("SELECTIO", n), forms::Buttons::Ok, forms::Icon::Information);
        }
        Disque->setCurrentIndex(disque_);
        Sans_Erreur([&] { Repertoire->Fixer_Path(precedent); });
    }
}

void ExportImportCatalogue::Repertoire_DblClick(const QString& dossier) {
    Sans_Erreur([&] { Repertoire->Fixer_Path(dossier); });
}

void ExportImportCatalogue::Bouton_OK_Click() {
    Choix_Dossier_Ok = true;
    QString dossier = Repertoire->Path();
    // The root already ends with "/" and gets no second one.
    if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
    Dossier_Echange = dossier;
    // Must precede done, which would otherwise take the closing for a cancel and reset
    // Choix_Dossier_Ok.
    repondu_ = true;
    done(Accepted);
    forms::doEvents();
}

void ExportImportCatalogue::Bouton_Annuler_Click() { done(Rejected); }

void ExportImportCatalogue::done(int resultat) {
    // Annuler, Esc and the close box alike: nothing chosen.
    if (!repondu_) Choix_Dossier_Ok = false;
    QDialog::done(resultat);
}
