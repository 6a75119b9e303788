#include "views/cache_imagettes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThreadPool>
#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/imaging/picture.h"

namespace {

namespace pi = platform::imaging;

// A page of 49 thumbnails three times over, and the placeholders.
constexpr std::size_t kCapacite = 160;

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

Imagette_Decodee decoder(const QString& chemin, QSize boite) {
    Imagette_Decodee resultat;
    try {
        const QByteArray octets = pi::readFileBytes(chemin);
        resultat.image = pi::Picture::fitted(octets, boite.expandedTo(QSize(1, 1))).toImage();
        if (resultat.image.isNull()) {
            resultat.erreur = QStringLiteral("empty picture");
        }
    } catch (const std::exception& e) {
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
    std::atomic<int> decodages{0};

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
        absent.set_value({QImage(), QStringLiteral("file not found")});
        return absent.get_future().share();
    }
    const Cle cle{fichier.absoluteFilePath(), fichier.lastModified().toMSecsSinceEpoch(),
                  fichier.size(), boite.width(), boite.height()};
    std::lock_guard<std::mutex> garde(d->verrou);
    auto it = d->entrees.find(cle);
    if (it == d->entrees.end()) {
        auto promesse = std::make_shared<std::promise<Imagette_Decodee>>();
        it = d->entrees.emplace(cle, promesse->get_future().share()).first;
        ++d->decodages;
        d->ouvriers.start(
            [promesse, chemin, boite] { promesse->set_value(decoder(chemin, boite)); });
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
    const Imagette_Decodee& r = futur.get();
    return r.ok() ? r.image : attente;
}

void Cache_Imagettes::Vider() {
    std::lock_guard<std::mutex> garde(d->verrou);
    for (auto it = d->entrees.begin(); it != d->entrees.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            d->ordre.remove(it->first);
            it = d->entrees.erase(it);
        } else {
            ++it;
        }
    }
    d->decodages = 0;
}

int Cache_Imagettes::Decodages() const { return d->decodages; }
