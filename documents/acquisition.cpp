/*
 * Brings pictures into the catalogue from a file, the clipboard or a third source picked by a
 * toolbar button. Acquerir_Image settles the source and the file list, checks disk space, then
 * hands over to Acquerir_Selection, which shows the acquisition dialog and refreshes the view if
 * the number of cards changed. Requests and results travel through the globals defined here, not
 * through arguments, so they must be set before the dialog opens and read before the next one
 * replaces them. File flags, file paths and the file count go together by index.
 */
#include "documents/acquisition.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/afficher_image_fiche.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/formats_images.h"
#include "documents/preparation_acquisition.h"
#include "documents/stockage_images.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "views/selection.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

// Takes the mode given to Acquerir_Image; 0 together with Acquisition_Auto is what allows files to
// be prepared ahead.
int Operation_Document = 0;
bool Acquisition_Auto = false;
// When true on entry to Acquerir_Image, the source and file list of the previous call are used
// again and nothing is asked.
bool Meme_Fiche = false;
bool Copie_Fiche_Courante = false;
QString Source_Courante;
// Read after each dialog to fill the file's flag. It starts true, so nothing counts as acquired
// beforehand.
bool Acquisition_Annulee = true;
QStringList Fichiers_Selection;
int Nb_Fichiers_Selection = 0;
// One flag per entry of Fichiers_Selection, at the same index: true once that file's dialog ended
// without a cancel.
std::vector<bool> Fichiers_Acquis;
bool Selection_Multiple = false;
// -1 means no new card; Relire_Selection then leaves the view's target alone.
qint64 Ref_Nouvelle_Fiche = -1;

namespace {

QString Dernier_Fichier_Ouvert;

// Begins with a bare pattern list whose label Filtre_Fichier_Unique puts in front; label and
// pattern pairs follow. Changing that first entry shifts the pairing of all the others.
const char* const Formats_Fichier_Unique =
    "*.bmp;*.dcx;*.gif;*.jpg;*.pcx;*.pic;*.tga;"
    "*.tif;*.wmf;*.wpg;*.rle;*.cal;*.clg;*.pcd;*.psd;*.img;*.cut;*.ico;*.iff;*.ica;*.lv;*.mac;"
    "*.msp;*.xpm;*.xbm|BMP (*.bmp)|*.bmp|DCX (*.dcx)|*.dcx|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|"
    "PCX (*.pcx)|*.pcx|PICT (*.pct)|*.pct|TARGA (*.tga)|*.tga|TIFF (*.tif)|*.tif|WMF (*.wmf)|"
    "*.wmf|WPG (*.wpg)|*.wpg|RLE (*.rle)|*.rle|CALS (*.cal)|*.cal|Clipboard (*.clg)|*.clg|"
    "PhotoCD (*.pcd)|*.pcd |PhotoShop (*.psd)|*.psd|GEM IMG (*.img)|*.img|HaloCut (*.cut)|*.cut|"
    "ICO (*.ico)|*.ico|Amiga (*.iff)|*.iff|IOCA (*.ica)|*.ica|LaserView (*.lv)|*.lv|MacPaint "
    "(*.mac)|*.mac|MftPaint(*.msp)|*.msp|Pixmap (*.xpm)|*.xpm|Xbitmap(*.xbm)|*.xbm";

// The designed filter of a single file: every file, every picture file, then
// each format. The first two labels are said in the program's language.
QString Filtre_Fichier_Unique() {
    return Texte_Langue(QStringLiteral("SELECTIO"), 14) + QStringLiteral("|*.*|") +
           Texte_Langue(QStringLiteral("SELECTIO"), 16) + QLatin1Char('|') +
           QString::fromLatin1(Formats_Fichier_Unique);
}

void Au_Premier_Plan() {
    if (Fenetre_Principale* f = Principale()) f->Au_Premier_Plan();
}

// Shows the acquisition dialog for the source set in the globals.
void Montrer_Acquisition() {
    // The dialog is gone when this returns, so callers learn its outcome from globals such as
    // Acquisition_Annulee.
    Acquisition dialogue(Fenetre_Mere());
    pf::showModal(&dialogue);
}

}  // namespace

// Also serves as the general permission test: without a visible Edit menu, all sources are
// refused. The clipboard is examined for source 1 alone, and the user is told when it holds no
// picture.
bool Presse_Papiers_Image(int source) {
    Fenetre_Principale* f = Principale();
    if (!f || !f->Menu(Menu_Principal::MENU_EDITION) ||
        !f->Menu(Menu_Principal::MENU_EDITION)->menuAction()->isVisible())
        return false;
    if (source != 1) return true;
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    if (donnees && donnees->hasImage()) return true;
    pf::messageBox(Texte_Langue(QStringLiteral("IMAGE"), 19), pf::Buttons::Ok,
                   pf::Icon::Information);
    return false;
}

// The first visible button decides, in the order tested, and 0 stands if none is. Without a main
// window the closing check fails, so the result is -1 and not that default.
int Source_Acquisition() {
    int source = 0;
    if (Fenetre_Principale* f = Principale()) {
        const auto visible = [f](const char* cle) {
            QAction* b = f->Bouton(QString::fromLatin1(cle));
            return b && b->isVisible();
        };
        if (visible("periloadon")) {
            source = 0;
        } else if (visible("peripasteon")) {
            source = 1;
        } else if (visible("periscanon")) {
            source = 2;
        }
    }
    return Presse_Papiers_Image(source) ? source : -1;
}

bool Verifier_Selection() {
    if (Nb_Fichiers_Selection == 0) {
        pf::messageBox(Texte_Langue(QStringLiteral("SELECTIO"), 8), pf::Buttons::Ok,
                       pf::Icon::Exclamation);
        return false;
    }
    // Ten files still pass with Planche_imagettes on; the eleventh is refused.
    if (Nb_Fichiers_Selection > 10 && Planche_imagettes) {
        pf::beep();
        pf::messageBox(Texte_Langue(QStringLiteral("SELECTIO"), 9), pf::Buttons::Ok,
                       pf::Icon::Exclamation);
        return false;
    }
    return true;
}

// Finds the new card's 1-based place in the current set and puts it in Fiche_Cible. A card outside
// the set, or a database error, leaves the target as it was.
void Relire_Selection() {
    // The basket sets hold no new card: the view keeps its place.
    if (Mode_Selection > 2 || Ref_Nouvelle_Fiche < 0) return;
    try {
        // Walked for one field until the new card: a dynaset reads no more.
        db::Recordset rs =
            Base_Courante.openRecordset(Requete_Ensemble(false), db::RecordsetType::Dynaset);
        int position = 0;
        bool trouve = false;
        for (; !rs.eof(); rs.moveNext()) {
            ++position;
            if (rs.field(QStringLiteral("stock$Refunique")).toLong() == Ref_Nouvelle_Fiche) {
                trouve = true;
                break;
            }
        }
        if (!trouve) return;
        Fiche_Cible = position;
        // One step past the match tells whether the card is the last. In the double view a last
        // card is shown beside the one before it: card 7 of 7 gives target 6, while a lone card
        // keeps target 1.
        rs.moveNext();
        const bool derniere = rs.eof();
        if (Type_Vue == 1 && Fiche_Double && derniere && position > 1) Fiche_Cible = position - 1;
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
}

void Acquerir_Selection() {
    const bool paniers = Etat_Catalogue == 2;
    if (paniers) Sans_Erreur([] { Paniers_Arriere_Plan(); });
    const int avant = Nb_Fiches;
    // Cleared before any dialog, so a card number from an earlier acquisition cannot move the
    // view.
    Ref_Nouvelle_Fiche = -1;
    // The flags only grow here. The max keeps a negative count from turning into a huge size_t.
    if (Fichiers_Acquis.size() < static_cast<size_t>(std::max(0, Nb_Fichiers_Selection)))
        Fichiers_Acquis.resize(static_cast<size_t>(Nb_Fichiers_Selection), false);
    if (Mode_Acquisition != 0) {
        Montrer_Acquisition();
        Au_Premier_Plan();
    } else if (Meme_Fiche) {
        Source_Courante = Fichiers_Selection.value(0);
        Montrer_Acquisition();
        if (!Fichiers_Acquis.empty()) Fichiers_Acquis[0] = !Acquisition_Annulee;
    } else {
        // Automatic acquisition of several new cards: the files are read,
        // previewed and their thumbnails made ahead on worker threads.
        std::unique_ptr<Preparation_Acquisition> preparation;
        if (Acquisition_Auto && Operation_Document == 0 && Nb_Fichiers_Selection > 1) {
            preparation = std::make_unique<Preparation_Acquisition>(
                Fichiers_Selection.mid(0, Nb_Fichiers_Selection),
                QSize(pf::twipsToPixels(6200), pf::twipsToPixels(2700)),
                FormatImagette == -1 ? 0 : Taille_Imagette(FormatImagette));
        }
        // Clears the shared pointer and index on each way out, the break and exceptions included.
        // Being declared after preparation, fin is destroyed first, so Preparation_Courante never
        // points to a freed object.
        struct Fin {
            ~Fin() {
                Preparation_Courante = nullptr;
                Index_Fichier_Courant = -1;
            }
        } fin;
        Preparation_Courante = preparation.get();
        for (int i = 0; i < Nb_Fichiers_Selection; ++i) {
            Index_Fichier_Courant = i;
            Source_Courante = Fichiers_Selection.value(i);
            // An empty path, or an index past the end of the list, counts as not acquired and
            // opens no dialog.
            if (Source_Courante.isEmpty()) {
                Fichiers_Acquis[static_cast<size_t>(i)] = false;
                continue;
            }
            Montrer_Acquisition();
            Fichiers_Acquis[static_cast<size_t>(i)] = !Acquisition_Annulee;
            // After a cancel the user chooses whether to go on, unless it was the last file.
            // Cancelling the second of five (i = 1) announces 5 - 1 - 1 = 3 left; No ends the loop
            // and leaves the flags of those three untouched.
            if (Acquisition_Annulee && i < Nb_Fichiers_Selection - 1) {
                const QString reste = QString::number(Nb_Fichiers_Selection - i - 1);
                if (pf::messageBox(Texte_Langue_Param(QStringLiteral("ACQUISI"), 11, reste),
                                   pf::Buttons::YesNo, pf::Icon::Question) == pf::Answer::No) {
                    break;
                }
            }
        }
    }
    // The target is set before the view is drawn. A catalogue that was empty has its view loaded,
    // others are refreshed.
    if (Nb_Fiches != avant) {
        Relire_Selection();
        Sans_Erreur([] { Maj_Menus(); });
        if (avant == 0) {
            Charger_Vue(1);
            Sans_Erreur([] { Maj_Boutons_Mode(); });
        } else {
            Rafraichir_Vue();
        }
    }
    if (paniers) Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

void Acquerir_Image(int mode) {
    QMainWindow* principale = Fenetre_Mere();
    if (!Meme_Fiche) {
        Acquisition_Auto = false;
        Mode_Acquisition = Source_Acquisition();
        if (Mode_Acquisition == -1) return;
        if (Mode_Acquisition == 0 && mode > 1 && Extra_Present && Edition_Pro) {
            Selection_Multiple = true;
            Selection_Fichiers choix(principale);
            pf::showModal(&choix);
            Selection_Multiple = false;
            if (Nb_Fichiers_Selection == -1) return;
        } else if (Mode_Acquisition == 0) {
            pf::FileRequest demande;
            demande.title =
                QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("IMAGE"), mode + 4);
            demande.filter = Filtre_Fichier_Unique();
            demande.filterIndex = 2;
            // The folder as written: in other letters it is another folder.
            const qsizetype barre = Dernier_Fichier_Ouvert.lastIndexOf(QLatin1Char('/'));
            // "/a/b.png" gives "/a"; with no slash, or just a leading one, no starting folder is
            // proposed.
            demande.initialDir = barre > 0 ? Dernier_Fichier_Ouvert.left(barre) : QString();
            demande.mustExist = true;
            const pf::FileResult choix = pf::showOpen(demande);
            if (!choix.accepted) {
                if (principale) Sans_Erreur([principale] { Sablier_Off(principale); });
                return;
            }
            Dernier_Fichier_Ouvert = choix.fileName;
            // A single file becomes a list of one, so Acquerir_Selection handles it with the same
            // loop.
            Fichiers_Selection = QStringList{choix.fileName};
            Nb_Fichiers_Selection = 1;
            Fichiers_Acquis.assign(1, false);
        }
    } else if (Fichiers_Acquis.empty() || !Fichiers_Acquis[0]) {
        // The first file made no card: the others have none to go into.
        return;
    }
    if (Verifier_Espace_Disque()) {
        // Set before the call because Acquerir_Selection chooses its branch from Meme_Fiche and
        // reads Operation_Document.
        Meme_Fiche = false;
        Copie_Fiche_Courante = false;
        Operation_Document = mode;
        Acquerir_Selection();
        if (!Acquisition_Annulee) Sans_Erreur([] { Afficher_Image_Fiche(); });
    }
    if (principale) Sans_Erreur([principale] { Sablier_Off(principale); });
}
