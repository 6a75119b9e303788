/*
 * Re-encodes the JPEG files of a chosen set of cards at a lower or higher quality, writing each
 * over itself. The dialog's Apply asks for confirmation, Fichiers_Jpeg_Ensemble turns the set into
 * distinct paths, and Reenregistrer_Jpeg shares them among worker threads that call ModifieTaux.
 * Failures are gathered instead of stopping the run, and are reported together at the end. The
 * slider and ModifieTaux count in compression rate, Reenregistrer_Jpeg in quality; each is 100
 * minus the other.
 */
#include "search/regenjpg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/types_documents.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/threads.h"

namespace db = platform::db;
namespace forms = platform::forms;
namespace pi = platform::imaging;
using forms::createPlaced;

namespace {

// The failures listed in the report, at most.
constexpr int kEchecsMontres = 15;

QString texte(int numero) { return Texte_Langue(QStringLiteral("REGENJPG"), numero); }

// The empty path is ruled out before the two helpers see it. This looks at the name only;
// ModifieTaux later checks what the file really contains.
bool Jpeg_Admis(const QString& chemin) {
    return !chemin.isEmpty() && Type_Document(chemin) == -1 &&
           Partie_Chemin(chemin, 3) == QLatin1String("jpg");
}

// One name per file, whatever way a card wrote it.
QString Fichier_Resolu(const QString& chemin) {
    const QFileInfo info(chemin);
    // canonicalFilePath resolves links and ".." but is empty for a file that does not exist; the
    // cleaned absolute path then stands in, so a missing file keeps a name and can be reported as
    // a failure.
    const QString canonique = info.canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonique;
}

}  // namespace

// Set 0 is the whole catalogue, 1 the marked cards, 2 the cards of the last search; another number
// gives an empty list. Database errors pass to the caller.
QStringList Fichiers_Jpeg_Ensemble(int ensemble) {
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    QString requete;
    switch (ensemble) {
        case 0:
            requete = QStringLiteral("select * from ") + t;
            break;
        case 1:
            requete = QStringLiteral("SELECT * FROM %1 WHERE %1.stock$mark = true").arg(t);
            break;
        case 2:
            // Without a criterion the query would end in empty parentheses, so no search means no
            // files.
            if (Critere_Recherche.isEmpty()) {
                return {};
            }
            requete = QStringLiteral("select * from ") + t + QStringLiteral(" where ( ") +
                      Critere_Recherche + QStringLiteral(" ) ");
            break;
        default:
            return {};
    }
    QStringList fichiers;
    // Several cards may point to one file. Listing it once keeps two workers from writing it at
    // the same time, and spares it a second lossy encoding. The list keeps the order of first
    // appearance.
    QSet<QString> vus;
    db::Recordset rs = Base_Courante.openRecordset(requete, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        // The stored copy; the source only when it is the document itself.
        QString chemin = rs.field(QStringLiteral("stock$Cible")).toString();
        if (chemin.isEmpty()) {
            chemin = rs.field(QStringLiteral("stock$Source")).toString();
        }
        if (!Jpeg_Admis(chemin)) {
            continue;
        }
        const QString fichier = Fichier_Resolu(chemin);
        if (!vus.contains(fichier)) {
            vus.insert(fichier);
            fichiers << fichier;
        }
    }
    return fichiers;
}

// Returns the failures in the order of the files, empty when all went well. The continuer callback
// may be empty; otherwise it is called from several worker threads at once, so it must be
// thread-safe and must not throw. A false answer stops workers before their next file, never in
// the middle of one.
std::vector<Echec_Reenregistrement> Reenregistrer_Jpeg(const QStringList& fichiers, int qualite,
                                                       std::function<bool()> continuer) {
    const int total = static_cast<int>(fichiers.size());
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. With 8
    // cores and 3 files, 3 threads are started.
    const int coeurs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int nombre = std::min(coeurs, total);
    // The index is kept with each failure because workers finish in no fixed order; the sort at
    // the end uses it.
    std::vector<std::pair<int, Echec_Reenregistrement>> echecs;
    if (nombre == 0) {
        return {};
    }
    std::mutex verrou;
    std::atomic<int> suivant{0};
    std::atomic<int> finis{0};
    {
        // One picture a worker: the kit's own threads would only compete.
        const pi::KitThreadLimit limite(1);
        std::vector<std::thread> ouvriers;
        for (int k = 0; k < nombre; ++k) {
            ouvriers.emplace_back([&] {
                for (;;) {
                    if (continuer && !continuer()) break;
                    // The atomic increment hands each index to exactly one worker. Each worker
                    // ends by drawing an index at or past total, so the counter finishes above it,
                    // which is harmless.
                    const int i = suivant++;
                    if (i >= total) break;
                    Echec_Reenregistrement echec;
                    if (!RegenJPG::ModifieTaux(fichiers[i], 100 - qualite, echec)) {
                        // Held only to add the failure; the slow decoding and encoding run outside
                        // the lock.
                        const std::lock_guard<std::mutex> garde(verrou);
                        echecs.push_back({i, std::move(echec)});
                    }
                }
                ++finis;
            });
        }
        // The window repaints meanwhile; nothing the user does reaches it.
        platform::forms::waitRepainting([&] { return finis.load() >= nombre; });
        // All workers have counted themselves finished, so this hardly waits, but it is required:
        // destroying an unjoined std::thread ends the program, and the workers use this function's
        // locals by reference.
        for (std::thread& t : ouvriers) t.join();
    }
    std::sort(echecs.begin(), echecs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Echec_Reenregistrement> resultat;
    for (auto& [i, e] : echecs) resultat.push_back(std::move(e));
    return resultat;
}

// True means rewritten or nothing to do, false that echec holds the reason. Exceptions are turned
// into a result here because one leaving a worker's thread function would end the program.
bool RegenJPG::ModifieTaux(const QString& chemin, int taux, Echec_Reenregistrement& echec) {
    echec = {chemin, 0, {}};
    try {
        const QByteArray octets = pi::readFileBytes(chemin);
        // Judged by content: a file named jpg that holds another format is left untouched and is
        // no failure.
        if (pi::readInfo(octets).compression != QLatin1String("JPEG")) {
            return true;
        }
        // The whole file is already in memory, so it can be saved over its own path. A rate of 30
        // gives quality 70.
        pi::Picture::fromBytes(octets).save(chemin, pi::format::Jpeg, 100 - taux);
        return true;
    } catch (const platform::Error& e) {
        echec.Numero = e.number();
        echec.Raison = e.text();
    } catch (const std::exception& e) {
        // A standard exception carries no error number, so a non-zero one is supplied; 0 is the
        // value of an echec without failure.
        echec.Numero = 1;
        echec.Raison = QString::fromStdString(e.what());
    }
    return false;
}

RegenJPG::RegenJPG(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("RegenJPG"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(5400), forms::twipsToPixels(3390));
    FrameEnsemble = createPlaced<QGroupBox>(this, "FrameEnsemble", 120, 60, 5160, 1380);
    for (int i = 0; i < 3; ++i) {
        auto* option =
            createPlaced<QRadioButton>(FrameEnsemble, "OptionS", 240, 300 + i * 330, 4700, 285);
        OptionS.add(i, option);
        // clicked is raised by the user and not by setChecked, so code that checks an option must
        // set Ensemble itself, as Form_Load does.
        connect(option, &QRadioButton::clicked, this, [this, i] { OptionS_Click(i); });
    }
    Label1 = createPlaced<QLabel>(this, "Label1", 120, 1620, 3600, 255);
    Label2 = createPlaced<QLabel>(this, "Label2", 4560, 1620, 720, 255);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Slider1 = createPlaced<QSlider>(this, "Slider1", 120, 1920, 5160, 420);
    Slider1->setOrientation(Qt::Horizontal);
    // Stopping at 99 keeps the quality, 100 minus this value, between 100 and 1.
    Slider1->setRange(0, 99);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Bouton_Apply = createPlaced<QPushButton>(this, "Bouton_Apply", 2400, 2820, 1300, 375);
    Bouton_quitter = createPlaced<QPushButton>(this, "Bouton_quitter", 3840, 2820, 1300, 375);
    // Enter closes the window by default instead of starting a rewrite of the files.
    Bouton_quitter->setDefault(true);
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    connect(Bouton_Apply, &QPushButton::clicked, this, [this] { Bouton_Apply_Click(); });
    connect(Bouton_quitter, &QPushButton::clicked, this, [this] { Bouton_quitter_Click(); });
    Form_Load();
}

void RegenJPG::Form_Load() {
    Paniers_Arriere_Plan();
    setWindowTitle(texte(1));
    Label1->setText(texte(2));
    for (int i = 0; i < 3; ++i) OptionS[i]->setText(texte(3 + i));
    FrameEnsemble->setTitle(texte(6));
    Bouton_Apply->setText(Texte_Langue(QStringLiteral("PROTECTFI"), 15));
    Bouton_quitter->setText(Texte_Langue(QStringLiteral("IMAGEUR"), 98));
    Slider1->setValue(std::clamp(TauxJpeg, 0, 99));
    // Written explicitly because setValue raises no valueChanged when the value is unchanged, as
    // with a stored rate of 0 on a new slider.
    Label2->setText(QString::number(Slider1->value()));
    // The set Apply uses is the one shown as chosen.
    Ensemble = 0;
    OptionS[0]->setChecked(true);
}

void RegenJPG::OptionS_Click(int index) { Ensemble = index; }

void RegenJPG::Slider1_Change() { Label2->setText(QString::number(Slider1->value())); }

void RegenJPG::Bouton_Apply_Click() {
    const QString question =
        texte(7) + QStringLiteral("\n\n") + texte(8) + QStringLiteral("\n\n") + texte(9);
    if (forms::messageBox(question, forms::Buttons::YesNo) == forms::Answer::Yes) {
        Sablier_Portee sablier(this);
        ModifTauxJpeg(Slider1->value(), Ensemble);
    }
    // The rate is remembered after a No as well as a Yes, and the next opening starts from it;
    // leaving without Apply keeps the former one.
    TauxJpeg = Slider1->value();
}

// If the list of files cannot be read, the error is shown and no file is touched. A run without
// failures, or with no files, ends silently.
void RegenJPG::ModifTauxJpeg(int taux, int ensemble) {
    QStringList fichiers;
    try {
        fichiers = Fichiers_Jpeg_Ensemble(ensemble);
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        return;
    }
    const std::vector<Echec_Reenregistrement> echecs = Reenregistrer_Jpeg(fichiers, 100 - taux);
    if (echecs.empty()) {
        return;
    }
    // The first failure as the error, every file that failed below it.
    QStringList lignes{
        Texte_Langue_Param(QStringLiteral("REGENJPG"), 10, QString::number(echecs.size()))};
    for (const Echec_Reenregistrement& e : echecs) {
        // The heading already counts as one line, so size passes 15 once 15 files are listed. With
        // 15 failures all are named; with 16, the last is replaced by the ellipsis, and the
        // heading still gives the full number.
        if (lignes.size() > kEchecsMontres) {
            lignes << QStringLiteral("…");
            break;
        }
        lignes << QDir::toNativeSeparators(e.Chemin);
    }
    Message_Erreur(platform::Error(echecs.front().Numero, echecs.front().Raison),
                   lignes.join(QLatin1Char('\n')));
}

void RegenJPG::Bouton_quitter_Click() { accept(); }

void RegenJPG::done(int resultat) {
    QDialog::done(resultat);
    // The flag lets the basket window be raised once only, even if done runs again for the same
    // dialog.
    if (!ferme_) {
        ferme_ = true;
        Paniers_Au_Premier_Plan();
    }
}
