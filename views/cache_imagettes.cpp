/*
 * Decodes image files into thumbnails and shares each result through a future. A request builds a
 * key from the file's state and the box; a miss stores a future, queues a decoding and hands the
 * pool one task, which runs whatever decoding is oldest. A thread in Attendre draws on the same
 * queue, so it works instead of idling. The map, the recency list and the queue are shared between
 * threads and touched only under `verrou`, while the decoding runs outside it.
 */
#include "views/cache_imagettes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/imaging/picture.h"

namespace {

namespace pi = platform::imaging;

// A page of 49 thumbnails three times over, and the placeholders.
constexpr std::size_t kCapacite = 160;

// Date and size are part of the key, so a rewritten file misses and its old entry ages out. Both
// comparisons must cover the same fields: the map relies on <, the recency list on ==.
struct Cle {
    QString chemin;
    qint64 date;
    qint64 taille;
    int largeur;
    int hauteur;
    bool operator==(const Cle&) const = default;
    bool operator<(const Cle& o) const {
        return std::tie(chemin, date, taille, largeur, hauteur) <
               std::tie(o.chemin, o.date, o.taille, o.largeur, o.hauteur);
    }
};

// Up to this size a file is a thumbnail as the acquisition writes them:
// decoded as it stands, then scaled by the screen copy. Fitting it through
// the kit costs several times its decoding.
constexpr qint64 kPetitFichier = 48 * 1024;

Imagette_Decodee decoder(const QString& chemin, QSize boite) {
    Imagette_Decodee resultat;
    try {
        const QByteArray octets = pi::readFileBytes(chemin);
        // A box with a zero or negative side becomes at least 1 by 1 before any scaling.
        boite = boite.expandedTo(QSize(1, 1));
        if (octets.size() <= kPetitFichier) {
            resultat.image = pi::Picture::fromBytes(octets).toImage();
            // A small file of many pixels (a flat drawing) is not kept at
            // its full size.
            if (resultat.image.width() > 2 * boite.width() ||
                resultat.image.height() > 2 * boite.height()) {
                // For a box of 100 by 80, a picture of 200 by 160 is kept as it is, and one 201
                // wide is reduced to fit the box. The result may therefore exceed the box.
                resultat.image =
                    resultat.image.scaled(boite, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            }
        } else {
            resultat.image = pi::Picture::fitted(octets, boite).toImage();
        }
        if (resultat.image.isNull()) {
            resultat.erreur = QStringLiteral("empty picture");
        }
    } catch (const std::exception& e) {
        // ok() looks at the image alone, so a failure must leave it null.
        resultat.image = QImage();
        resultat.erreur = QString::fromUtf8(e.what());
    }
    return resultat;
}

}  // namespace

struct Cache_Imagettes::Impl {
    std::mutex verrou;
    std::map<Cle, std::shared_future<Imagette_Decodee>> entrees;
    std::list<Cle> ordre;  // least recently asked first
    QThreadPool ouvriers;
    std::deque<std::function<void()>> travaux;  // decodings not yet started
    std::atomic<int> decodages{0};

    // Runs the oldest decoding not yet started; false when there is none.
    bool un_travail() {
        std::function<void()> travail;
        {
            std::lock_guard<std::mutex> garde(verrou);
            // Normal when a waiting thread has already taken the decoding this pool task was
            // started for.
            if (travaux.empty()) return false;
            travail = std::move(travaux.front());
            travaux.pop_front();
        }
        travail();
        return true;
    }

    // The caller holds `verrou`. The key goes to the recent end, so the one just asked for is
    // never evicted: a 161st key drops the front one. Eviction doesn't cancel a decoding, since
    // the queued job owns its promise and futures already handed out stay valid.
    void toucher(const Cle& cle) {
        ordre.remove(cle);
        ordre.push_back(cle);
        while (ordre.size() > kCapacite) {
            const Cle vieux = ordre.front();
            ordre.pop_front();
            entrees.erase(vieux);
        }
    }
};

Cache_Imagettes& Cache_Imagettes::Instance() {
    static Cache_Imagettes cache;
    return cache;
}

Cache_Imagettes::Cache_Imagettes() : d(new Impl) {
    d->ouvriers.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

std::shared_future<Imagette_Decodee> Cache_Imagettes::Demander(const QString& chemin, QSize boite) {
    const QFileInfo fichier(chemin);
    if (chemin.isEmpty() || !fichier.isFile()) {
        std::promise<Imagette_Decodee> absent;
        // The failure is not cached, so a file that appears later is found on the next request.
        absent.set_value({QImage(), QStringLiteral("file not found")});
        return absent.get_future().share();
    }
    const Cle cle{fichier.absoluteFilePath(), fichier.lastModified().toMSecsSinceEpoch(),
                  fichier.size(), boite.width(), boite.height()};
    // Held from lookup to insertion, so two threads asking for the same key cannot both queue it.
    std::lock_guard<std::mutex> garde(d->verrou);
    auto it = d->entrees.find(cle);
    if (it == d->entrees.end()) {
        // std::function needs a copyable target and a promise can only be moved, hence the shared
        // pointer.
        auto promesse = std::make_shared<std::promise<Imagette_Decodee>>();
        it = d->entrees.emplace(cle, promesse->get_future().share()).first;
        ++d->decodages;
        d->travaux.push_back(
            [promesse, chemin, boite] { promesse->set_value(decoder(chemin, boite)); });
        Impl* impl = d;
        d->ouvriers.start([impl] { impl->un_travail(); });
    }
    std::shared_future<Imagette_Decodee> futur = it->second;
    d->toucher(cle);
    return futur;
}

QImage Cache_Imagettes::Image(const QString& chemin, QSize boite, const QImage& attente) {
    std::shared_future<Imagette_Decodee> futur = Demander(chemin, boite);
    if (futur.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return attente;
    }
    // A failed decoding gives the placeholder too, so the caller cannot tell it from a pending
    // one.
    const Imagette_Decodee& r = futur.get();
    return r.ok() ? r.image : attente;
}

void Cache_Imagettes::Attendre(const std::shared_future<Imagette_Decodee>& futur) {
    if (!futur.valid()) return;
    while (futur.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // The wanted decoding may lie behind others, which are then run first. Once the queue is
        // empty it has been started elsewhere, and blocking is all that remains.
        if (!d->un_travail()) {
            futur.wait();
            return;
        }
    }
}

void Cache_Imagettes::Vider() {
    std::lock_guard<std::mutex> garde(d->verrou);
    for (auto it = d->entrees.begin(); it != d->entrees.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            // Must come before the erase, which destroys the key `it->first` refers to.
            d->ordre.remove(it->first);
            it = d->entrees.erase(it);
        } else {
            ++it;
        }
    }
    d->decodages = 0;
}

int Cache_Imagettes::Decodages() const { return d->decodages; }
