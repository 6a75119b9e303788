/*
 * Lists the image files under a chosen folder that no card of the current base names, and lets the
 * user take them into cards or delete them. A timer opens the folder choice once the dialog is
 * built; Parcourir_Dossier then walks the tree and Chercher_Non_References checks each folder's
 * images against references_, a set of lowered paths that Lire_References fills from the
 * catalogues on first need. Acquisition gets the selection through shared globals and reports back
 * in Fichiers_Acquis.
 */
#include "documents/recherche_images.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/liste_documents.h"
#include "exchange/exportimportcatalogue.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/droits_poste.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

QString T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// The closing slash lets a file name be appended directly and keeps prefix tests exact: "/img/" is
// no prefix of "/img2/a.tif", whereas "/img" would be.
QString Avec_Barre(QString dossier) {
    if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
    return dossier;
}

// False when `chemin` lowered can never be a path of the folder `racine`
// lowered: the two differ, letter case aside, on a plain ASCII character
// before either leaves plain ASCII, or `chemin` is plain ASCII and shorter.
// Lowering gives each plain ASCII character one plain ASCII character and
// never a shorter text, and a character past plain ASCII (a Kelvin sign
// lowers to "k") stops the comparison.
bool Peut_Etre_Dans(QStringView chemin, QStringView racine) {
    const auto bas = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    // Against "/img/", the path "/IMG/a.tif" passes, "/doc/a.tif" fails at its second character,
    // and "/im" fails in the end for being shorter.
    const qsizetype n = std::min(chemin.size(), racine.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = chemin[i].unicode();
        const char16_t b = racine[i].unicode();
        // True here means undecided. Keeping a path too many costs one entry in the set, while
        // dropping one wrongly would list a file that a card uses.
        if (a >= 0x80 || b >= 0x80) return true;
        if (bas(a) != bas(b)) return false;
    }
    return chemin.size() >= racine.size();
}

}  // namespace

RechercheImages::RechercheImages(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RechercheImages"));
    setModal(true);
    setFixedSize(pf::twipsToPixels(7368), pf::twipsToPixels(3744));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(8, 6, width() - 16, 34);
    LI = new QListWidget(this);
    LI->setObjectName(QStringLiteral("LI"));
    LI->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LI->setGeometry(8, 44, width() - 136, height() - 80);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, height() - 30, width() - 16, 22);
    // Buttons stand 34 pixels apart and are 28 high, so ranks 0 to 3 have their tops at 44, 78,
    // 112 and 146.
    const auto bouton = [this](const char* nom, int rang) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setGeometry(width() - 120, 44 + rang * 34, 112, 28);
        return b;
    };
    Bouton_Lecteur = bouton("Bouton_Lecteur", 0);
    Bouton_Incorporer = bouton("Bouton_Incorporer", 1);
    Bouton_Supprimer = bouton("Bouton_Supprimer", 2);
    Bouton_OK = bouton("Bouton_OK", 3);
    Bouton_OK->setText(QStringLiteral("OK"));
    Bouton_OK->setDefault(true);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Bouton_Lecteur, &QPushButton::clicked, this, [this] { Bouton_Lecteur_Click(); });
    connect(Bouton_Incorporer, &QPushButton::clicked, this, [this] { Bouton_Incorporer_Click(); });
    connect(Bouton_Supprimer, &QPushButton::clicked, this, [this] { Bouton_Supprimer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    // Comes last because it fills the widgets made above and starts the timer.
    Form_Load();
}

void RechercheImages::Form_Load() {
    setWindowTitle(QStringLiteral("ORVANTEL - ") + T("RECHIMG", 8));
    Label2->setText(T("RECHIMG", 4).replace(QLatin1Char('#'), Chemin_Base));
    Bouton_Incorporer->setText(T("RECHIMG", 5));
    Bouton_Lecteur->setText(T("RECHIMG", 6));
    Bouton_Supprimer->setText(T("COMMUN", 5));
    Bouton_Incorporer->setEnabled(Droits_Poste.Modification_Fiches && Modification_Autorisee);
    Timer1->start();
}

void RechercheImages::Timer1_Timer() {
    // The timer repeats, and the folder choice runs its own event loop: without this stop, further
    // ticks would open the choice again on top of itself.
    Timer1->stop();
    Bouton_Lecteur_Click();
}

bool RechercheImages::Est_Image(const QString& nom) {
    static const QStringList extensions = {
        QStringLiteral("bmp"), QStringLiteral("cal"), QStringLiteral("dcx"), QStringLiteral("eps"),
        QStringLiteral("img"), QStringLiteral("gif"), QStringLiteral("gp4"), QStringLiteral("cut"),
        QStringLiteral("ico"), QStringLiteral("iff"), QStringLiteral("ica"), QStringLiteral("jpg"),
        QStringLiteral("mac"), QStringLiteral("msp"), QStringLiteral("pcx"), QStringLiteral("psd"),
        QStringLiteral("pcd"), QStringLiteral("pct"), QStringLiteral("xpm"), QStringLiteral("ras"),
        QStringLiteral("tga"), QStringLiteral("tif"), QStringLiteral("lzw"), QStringLiteral("wmf"),
        QStringLiteral("wpg"), QStringLiteral("xbm")};
    // The last three characters are compared, in lower case: "Plan.TIF" gives "tif". An extension
    // of two letters brings its dot along, hence the separate test for ".lv".
    const QString fin = nom.right(3).toLower();
    return extensions.contains(fin) || fin == QLatin1String(".lv");
}

void RechercheImages::Bouton_Lecteur_Click() {
    Mode_Choix_Dossier = 4;
    // Held off only while the folder choice is up, and allowed again before the result is tested,
    // so a cancelled choice restores it too.
    Paniers_Premier_Plan_Permis = false;
    {
        ExportImportCatalogue choix(this);
        pf::showModal(&choix);
    }
    Paniers_Premier_Plan_Permis = true;
    // A cancelled choice leaves the previous results in the list.
    if (!Choix_Dossier_Ok) return;
    Dossier_Echange = Avec_Barre(Dossier_Echange);
    Sablier_Portee sablier(this);
    Label1->setText(T("RECHIMG", 3).replace(QLatin1Char('#'), Dossier_Echange));
    // Lets the new label text be painted before the walk, which handles no events itself, keeps
    // the interface busy.
    pf::doEvents();
    LI->clear();
    // Forces the cards to be read again: a second search under the same root would otherwise use
    // paths read before the latest changes to the cards.
    references_lues_ = false;
    Parcourir_Dossier(Dossier_Echange);
}

bool RechercheImages::Lire_References(const QString& dossier) {
    // One reading serves every folder under its root. A failure is remembered as well, so the
    // error is shown once and not again for each folder.
    if (references_lues_ && dossier.startsWith(racine_references_)) return references_valides_;
    references_lues_ = true;
    references_valides_ = false;
    references_.clear();
    // For a folder outside the walk's root the filter becomes empty; Peut_Etre_Dans then accepts
    // each path, and the set serves whatever folder is asked for next.
    racine_references_ = dossier.startsWith(racine_) ? racine_ : QString();
    // The paths as the cards write them, each lowered once afterwards: many
    // cards name the same files, most of them outside the folder searched.
    // The fields' texts are read in one pass over each catalogue.
    QSet<QString> ecrites;
    // Built once as a std::function, the type Chemins_Documents takes; a bare lambda would be
    // converted anew for each row.
    const std::function<void(QStringView)> ecrite = [&](QStringView chemin) {
        if (!chemin.isEmpty() && Peut_Etre_Dans(chemin, racine_references_))
            ecrites.insert(chemin.toString());
    };
    try {
        for (const QString& table : Tables_Catalogues(Base_Courante)) {
            Base_Courante.readTextRows(
                QStringLiteral("select [stock$Source], [stock$Cible], [stock$Extra], "
                               "[stock$imagette] from %1")
                    .arg(db::quoteIdentifier(table)),
                [&ecrite](std::span<const QString> champs) {
                    Chemins_Documents(champs[0], champs[1], champs[2], ecrite);
                    // The thumbnail's path counts as a reference too, so a thumbnail file in the
                    // searched folder is not offered for deletion.
                    ecrite(champs[3]);
                });
        }
    } catch (const platform::Error& e) {
        if (e.number() != 7) Message_Erreur(e);
        // What was gathered so far is dropped: with a catalogue unread, files that its cards use
        // would appear as unreferenced.
        return false;
    }
    references_.reserve(ecrites.size());
    // Spellings that differ only in case merge here: "/img/A.TIF" and "/img/a.tif" become one
    // entry.
    for (const QString& chemin : std::as_const(ecrites)) references_.insert(chemin.toLower());
    references_valides_ = true;
    return true;
}

void RechercheImages::Ajouter_Entree(const QString& chemin) {
    // The list keeps its entries in alphabetical order.
    int bas = 0;
    int haut = LI->count();
    // Finds the first entry greater than the new one, so equals keep their order of arrival.
    // Adding "c" to "a", "c", "e": the middle 1 is not greater, so bas becomes 2; the middle 2 is
    // greater, so haut becomes 2, and "c" goes in at 2.
    while (bas < haut) {
        const int milieu = (bas + haut) / 2;
        if (LI->item(milieu)->text().compare(chemin, Qt::CaseInsensitive) <= 0) {
            bas = milieu + 1;
        } else {
            haut = milieu;
        }
    }
    LI->insertItem(bas, chemin);
}

void RechercheImages::Chercher_Non_References(const QString& dossier, const QStringList& noms) {
    // Tested before the references are read, so a tree without images costs no pass over the
    // catalogues.
    if (noms.isEmpty()) return;
    if (!Lire_References(dossier)) return;
    for (const QString& nom : noms) {
        const QString chemin = dossier + nom;
        // Lowered only for the lookup; the list keeps the path as the disk spells it, since it is
        // later used to open or delete the file.
        if (!references_.contains(chemin.toLower())) Ajouter_Entree(chemin);
    }
}

void RechercheImages::Parcourir_Dossier(const QString& depart) {
    // Folders still to visit, the next one last; a folder reached again
    // (through a link higher up) is not visited twice.
    racine_ = Avec_Barre(depart);
    // Set after racine_, which Lire_References needs to choose its filter when the first folder
    // with images is met.
    QStringList a_voir = {racine_};
    QSet<QString> vus;
    while (!a_voir.isEmpty()) {
        const QString dossier = a_voir.takeLast();
        const QFileInfo info(dossier);
        const QString reel = info.canonicalFilePath();
        if (!info.isDir() || !info.isReadable()) return;  // an unreadable folder ends the walk
        // The real path is compared, not the one walked, so two routes to the same folder count as
        // one.
        if (vus.contains(reel)) continue;
        vus.insert(reel);
        QStringList images;
        QStringList sous_dossiers;
        // QDir::System also returns broken links, so a link with an image's name is listed even
        // when its target is gone.
        const QFileInfoList entrees = QDir(dossier).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::DirsFirst);
        for (const QFileInfo& e : entrees) {
            if (e.fileName().startsWith(QLatin1Char('.'))) continue;  // hidden
            if (e.isDir()) {
                if (!e.isSymLink()) sous_dossiers << Avec_Barre(dossier + e.fileName());
            } else if (Est_Image(e.fileName())) {
                images << e.fileName();
            }
        }
        Chercher_Non_References(dossier, images);
        // Depth first, in the listing's order.
        for (auto it = sous_dossiers.crbegin(); it != sous_dossiers.crend(); ++it) a_voir << *it;
    }
}

void RechercheImages::Bouton_Incorporer_Click() {
    QList<QListWidgetItem*> choisies;
    // Walking the rows gives the selection in list order, and the same position i then names the
    // entry in choisies, Fichiers_Selection and Fichiers_Acquis.
    for (int i = 0; i < LI->count(); ++i) {
        if (LI->item(i)->isSelected()) choisies << LI->item(i);
    }
    Fichiers_Selection.clear();
    for (QListWidgetItem* e : choisies) Fichiers_Selection << e->text();
    Nb_Fichiers_Selection = static_cast<int>(choisies.size());
    if (!Verifier_Selection()) return;
    // All flags start at false, so only files acquired during this call leave the list.
    Fichiers_Acquis.assign(Nb_Fichiers_Selection, false);
    Mode_Acquisition = 0;
    Operation_Document = 0;
    Acquisition_Auto = false;
    Meme_Fiche = false;
    Copie_Fiche_Courante = false;
    Acquerir_Selection();
    for (int i = 0; i < static_cast<int>(choisies.size()); ++i) {
        // Deleting an item takes it out of its list widget. The pointers stay good while rows
        // shift, which row numbers would not, and the size test covers a Fichiers_Acquis that
        // became shorter.
        if (i < static_cast<int>(Fichiers_Acquis.size()) && Fichiers_Acquis[i]) delete choisies[i];
    }
}

void RechercheImages::Bouton_Supprimer_Click() {
    bool aucune = true;
    // The index moves on only when an entry stays: after row 1 is deleted, the former row 2 stands
    // at 1 and must be looked at next.
    for (int i = 0; i < LI->count();) {
        QListWidgetItem* e = LI->item(i);
        if (!e->isSelected()) {
            ++i;
            continue;
        }
        aucune = false;
        const pf::Answer r = pf::messageBox(T("RECHIMG", 1).replace(QLatin1Char('#'), e->text()),
                                            pf::Buttons::YesNoCancel, pf::Icon::Question, {}, 2);
        // Cancel ends the whole round, but files already deleted in it stay deleted.
        if (r == pf::Answer::Cancel) return;
        if (r == pf::Answer::Yes) {
            // The entry itself goes (a link, never its target); one that
            // could not be deleted stays listed.
            const QFileInfo info(e->text());
            // exists() follows a link and is false when the target is gone; isSymLink() still sees
            // the link, so it gets removed. An entry with neither has left the disk already and is
            // just dropped from the list.
            const bool present = info.exists() || info.isSymLink();
            if (!present || QFile::remove(e->text())) {
                delete e;
                continue;
            }
        }
        ++i;
    }
    if (aucune) pf::messageBox(T("SELECTIO", 8), pf::Buttons::Ok, pf::Icon::Exclamation);
}

void RechercheImages::Bouton_OK_Click() {
    // The dialog closes first, so that the main window can come to the front without it.
    close();
    if (Fenetre_Principale* f = Principale()) f->Au_Premier_Plan();
}
