// The Utilities commands on the documents of the open catalogue: thumbnails
// made again or deleted, and the dialogs that change the references and the
// JPEG rate of the documents.

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "core/enregistrements.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/cession_disque.h"
#include "documents/formats_images.h"
#include "documents/journal_fichiers.h"
#include "documents/stockage_images.h"
#include "documents/supprimer_fichiers.h"
#include "documents/travaux_paralleles.h"
#include "documents/types_documents.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/progress.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "search/formes_recherche.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

const QString kSource = QStringLiteral("stock$Source");
const QString kCible = QStringLiteral("stock$Cible");
const QString kImagette = QStringLiteral("stock$imagette");

// What a card's first document gives its thumbnail from.
enum class Nature { Aucune, Image, Gif, Dessin };

struct Document_Carte {
    QString Chemin;
    Nature Genre = Nature::Aucune;
};

// Read on the interface thread: the kinds of documents are settings.
Document_Carte Document_De(const QString& chemin) {
    Document_Carte d{chemin, Nature::Aucune};
    if (chemin.isEmpty() || Type_Document(chemin) != -1) return d;
    const QString extension = Partie_Chemin(chemin, 3);
    if (Est_Vectoriel(extension)) {
        d.Genre = Nature::Dessin;
    } else if (extension == QLatin1String("gif")) {
        d.Genre = Nature::Gif;
    } else {
        d.Genre = Nature::Image;
    }
    return d;
}

// The thumbnail of a picture, made on a worker thread: a picture decoded
// already scaled down to what its thumbnail needs; a GIF through the
// platform's own loader, as it always was. Nothing when the file cannot be
// read, or for a drawing (rendered on the interface thread).
Imagette_Preparee Preparer(const Document_Carte& document, int longueur) {
    try {
        if (document.Genre == Nature::Image) {
            return Preparer_Imagette(Lire_Fichier_Cedant(document.Chemin), longueur);
        }
        if (document.Genre == Nature::Gif) {
            const QImage image(document.Chemin);
            if (image.isNull()) return {};
            pi::Picture entiere = pi::Picture::fromImage(image);
            pi::Info info;
            info.width = entiere.width();
            info.height = entiere.height();
            info.bitsPerPixel = entiere.bitsPerPixel();
            return Preparer_Imagette(std::move(entiere), info, longueur);
        }
    } catch (const std::exception&) {
        // Not loaded: nothing is made for this card.
    }
    return {};
}

// A drawing's thumbnail, rendered from its file into the canvas.
QString Imagette_Dessin(const QString& chemin) {
    pi::PictureBox canevas;
    pi::VectorBox dessin;
    if (dessin.setFileName(chemin) != 0) return {};
    canevas.setPicture(pi::Picture::fromImage(dessin.rendered()));
    return Creer_Imagette(canevas);
}

// The thumbnails of the open catalogue's cards, counted, beside every other
// file the cards of all catalogues name. A thumbnail that a written card no
// longer names goes once no card names it (cards may share one), wherever it
// lies as these commands always took them; nothing goes when the cards could
// not be read.
class Imagettes_Nommees {
  public:
    Imagettes_Nommees() {
        try {
            db::Recordset rs =
                Base_Courante.openRecordset(QStringLiteral("select [stock$imagette] from %1")
                                                .arg(db::quoteIdentifier(Catalogue_Courant)),
                                            db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) Ajouter(Texte_Non_Nul(rs.field(0)));
            autres_ = Fichiers_Nommes::Lire_Sans_Imagettes(Catalogue_Courant);
            lues_ = true;
        } catch (const std::exception&) {
        }
    }
    void Ajouter(const QString& chemin) {
        const QString resolu = Chemin_Resolu(chemin);
        if (!resolu.isEmpty()) ++comptes_[resolu];
    }
    void Retirer(const QString& chemin) {
        const QString resolu = Chemin_Resolu(chemin);
        if (!lues_ || resolu.isEmpty()) return;
        auto it = comptes_.find(resolu);
        if (it != comptes_.end() && --*it > 0) return;
        try {
            Supprimer_Fichier(chemin, Genre_Fichier::Source, {}, autres_);
        } catch (const std::exception&) {
        }
    }

  private:
    QHash<QString, int> comptes_;
    Fichiers_Nommes autres_;
    bool lues_ = false;
};

// Runs `travail` on a thread of its own while the window's events run here:
// a write that waits on the disk never holds the window.
void A_Cote(const std::function<void()>& travail) {
    std::future<void> fin = std::async(std::launch::async, travail);
    pf::waitRepainting(
        [&fin] { return fin.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    fin.get();
}

// The cards of one batch written in one transaction; their former thumbnails
// go only once it is committed, their new ones when it is not.
class Lot_Cartes {
  public:
    explicit Lot_Cartes(Imagettes_Nommees& nommees)
        : nommees_(nommees), transaction_(Base_Courante) {}
    ~Lot_Cartes() {
        // Not committed: the cards keep their thumbnails.
        if (faites_.empty()) return;
        for (const auto& [nouvelle, ancienne] : faites_) QFile::remove(nouvelle);
        Solder_Fichiers();
    }
    void Ajouter(const QString& nouvelle, const QString& ancienne) {
        faites_.emplace_back(nouvelle, ancienne);
    }
    void Valider() {
        // The former thumbnails in the journal before the commit that stops
        // naming them; the journal emptied once they are gone.
        std::vector<Fichier_En_Suspens> anciennes;
        for (const auto& [nouvelle, ancienne] : faites_) {
            if (!ancienne.isEmpty()) anciennes.push_back({ancienne, Genre_Fichier::Source, {}});
        }
        // Both wait on the disk: the window's events run meanwhile.
        if (!anciennes.empty()) A_Cote([&anciennes] { Noter_Fichiers(anciennes); });
        {
            const Ecriture_Prioritaire prioritaire;
            transaction_.commit(&pf::waitRepainting);
        }
        // Removing files waits on the disk too.
        A_Cote([this] {
            for (const auto& [nouvelle, ancienne] : faites_) {
                nommees_.Ajouter(nouvelle);
                if (!ancienne.isEmpty()) nommees_.Retirer(ancienne);
            }
            Solder_Fichiers();
        });
        faites_.clear();
    }

  private:
    Imagettes_Nommees& nommees_;
    db::Transaction transaction_;
    std::vector<std::pair<QString, QString>> faites_;
};

// A card of a batch: its document, and the new thumbnail stored for it
// before its card is written (none for a drawing, rendered then).
struct Carte_Lot {
    Document_Carte Document;
    Imagette_Preparee Prete;
    QString Stockee;
};

// The new thumbnails of a batch's cards stored, in the set's order. The
// storage folder is checked here, as each thumbnail stored always was; the
// files are made on a thread of their own, since making a file waits on the
// disk, while the window's events run.
void Stocker_Imagettes(std::vector<Carte_Lot>& cartes) {
    std::vector<Carte_Lot*> a_stocker;
    for (Carte_Lot& carte : cartes) {
        if (FormatImagette == -1 || carte.Document.Genre == Nature::Dessin ||
            carte.Prete.Octets.isEmpty())
            continue;
        if (Verifier_Stockage_Imagette()) a_stocker.push_back(&carte);
    }
    if (a_stocker.empty()) return;
    A_Cote([&a_stocker] {
        for (Carte_Lot* carte : a_stocker) {
            try {
                carte->Stockee = Ecrire_Imagette(carte->Prete);
            } catch (const std::exception&) {
                // This card keeps its thumbnail.
            }
        }
    });
}

// One card: the bar moved, the card edited, its new thumbnail given, the
// card saved whether it changed or not. A failure leaves the card as it was.
void Regenerer_Carte(db::Recordset& rs, const Carte_Lot& carte, int pas, QProgressBar& barre,
                     Lot_Cartes& lot) {
    QString nouvelle = carte.Stockee;
    try {
        if (barre.value() + pas < 100) barre.setValue(barre.value() + pas);
        rs.edit();
        if (FormatImagette != -1 && carte.Document.Genre == Nature::Dessin)
            nouvelle = Imagette_Dessin(carte.Document.Chemin);
        QString ancienne;
        if (!nouvelle.isEmpty()) {
            ancienne = Texte_Non_Nul(rs.field(kImagette));
            rs.setField(kImagette, nouvelle);
        }
        rs.update();
        if (!nouvelle.isEmpty()) lot.Ajouter(nouvelle, ancienne);
    } catch (const std::exception&) {
        // This card keeps its thumbnail; the others go on.
        try {
            rs.cancelUpdate();
        } catch (const std::exception&) {
        }
        if (!nouvelle.isEmpty()) QFile::remove(nouvelle);
    }
}

// The documents of the cards in the set's order, read before the workers
// start on them.
std::vector<Document_Carte> Documents_Cartes(db::Recordset& rs) {
    std::vector<Document_Carte> documents;
    QElapsedTimer depuis;
    depuis.start();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Document_Carte d;
        try {
            QString chemin = Texte_Non_Nul(rs.field(kSource));
            if (chemin.isEmpty()) chemin = Texte_Non_Nul(rs.field(kCible));
            d = Document_De(chemin);
        } catch (const std::exception&) {
        }
        documents.push_back(d);
        if (depuis.elapsed() > 30) {
            platform::forms::doEvents();
            depuis.restart();
        }
    }
    rs.moveFirst();
    return documents;
}

// The most cards written at once, so that the window stays drawn between
// batches; a drawing, rendered here, ends its batch.
constexpr size_t kCartesLot = 32;

}  // namespace

void Orvantel::MU_REGIMAG_Click() {
    Sablier_On(this);
    Imagettes_Nommees nommees;
    Fichiers_En_Cours en_cours;
    // Many thumbnails stored: the storage folder is listed once.
    Liste_Noms_Commande noms;
    Progress progres(this);
    progres.show();
    progres.ProgressBar1->setValue(0);
    try {
        const QString table = db::quoteIdentifier(Catalogue_Courant);
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 where %1.[stock$Source] <> '' or "
                           "%1.[stock$Cible] <> ''")
                .arg(table),
            db::RecordsetType::Dynaset);
        const int nombre = Nombre_Enregistrements(rs);
        if (nombre > 0) {
            // Rounded half to even: from 200 cards on the bar waits for the end.
            const int pas = static_cast<int>(std::nearbyint(100.0 / nombre));
            const std::vector<Document_Carte> documents = Documents_Cartes(rs);
            const int longueur = FormatImagette == -1 ? 0 : Taille_Imagette(FormatImagette);
            // Pictures decoded on the workers, ahead of the cards written here
            // in the set's order, a batch at a time.
            Travaux_Paralleles<Imagette_Preparee> travaux(
                static_cast<int>(documents.size()),
                [&documents, longueur](int i) {
                    return longueur > 0 ? Preparer(documents[static_cast<size_t>(i)], longueur)
                                        : Imagette_Preparee{};
                },
                4);
            const auto document = [&documents](int i) {
                return i < static_cast<int>(documents.size()) ? documents[static_cast<size_t>(i)]
                                                              : Document_Carte{};
            };
            int index = 0;
            while (!rs.eof()) {
                // The next card, waited for while events run, and those ready
                // after it; nothing for a card beyond those read.
                std::vector<Carte_Lot> cartes;
                std::optional<Imagette_Preparee> prete = travaux.Prendre(index);
                do {
                    const int i = index + static_cast<int>(cartes.size());
                    cartes.push_back({document(i), prete.value_or(Imagette_Preparee{}), {}});
                } while (cartes.size() < kCartesLot &&
                         cartes.back().Document.Genre != Nature::Dessin &&
                         (prete = travaux.Pret(index + static_cast<int>(cartes.size()))));
                Stocker_Imagettes(cartes);
                size_t faites = 0;
                try {
                    Lot_Cartes lot(nommees);
                    for (; faites < cartes.size() && !rs.eof(); ++faites) {
                        Regenerer_Carte(rs, cartes[faites], pas, *progres.ProgressBar1, lot);
                        rs.moveNext();
                        ++index;
                    }
                    lot.Valider();
                } catch (const platform::Error&) {
                    // The batch not committed: its cards keep their thumbnails.
                }
                // Thumbnails stored for cards not written go.
                bool restees = false;
                for (size_t k = faites; k < cartes.size(); ++k) {
                    if (cartes[k].Stockee.isEmpty()) continue;
                    QFile::remove(cartes[k].Stockee);
                    restees = true;
                }
                if (restees) Solder_Fichiers();
                // No transaction to be had: the command ends here.
                if (faites == 0) break;
            }
        }
    } catch (const std::exception&) {
        // Nothing to show: the cards done so far keep their new thumbnails.
    }
    progres.ProgressBar1->setValue(100);
    Sablier_Off(this);
    progres.close();
    Rafraichir_Vue();
}

void Orvantel::MU_SUP_IMAG_Click() {
    Sablier_On(this);
    Imagettes_Nommees nommees;
    Fichiers_En_Cours en_cours;
    try {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(Catalogue_Courant)),
            db::RecordsetType::Dynaset);
        for (; !rs.eof(); rs.moveNext()) {
            try {
                const QString chemin = Texte_Non_Nul(rs.field(kImagette));
                if (chemin.isEmpty()) continue;
                // The card no longer names its thumbnail before the file goes.
                Noter_Fichiers({{chemin, Genre_Fichier::Source, {}}});
                rs.edit();
                rs.setField(kImagette, QString());
                rs.update();
                nommees.Retirer(chemin);
                Solder_Fichiers();
            } catch (const std::exception&) {
                try {
                    rs.cancelUpdate();
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
    }
    Sablier_Off(this);
}

void Orvantel::MU_Refer_Click() {
    ModiRef dialogue(this);
    platform::forms::showModal(&dialogue);
    Au_Premier_Plan();
}

void Orvantel::MU_TAUX_JPG_Click() {
    RegenJPG dialogue(this);
    platform::forms::showModal(&dialogue);
    Au_Premier_Plan();
}
