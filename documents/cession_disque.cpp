#include "documents/cession_disque.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/imaging/picture.h"

namespace {

std::mutex verrou;
std::condition_variable liberee;
int ecritures = 0;

// A worker waits at most this long: a write that outlasts it (a disk that
// has stalled) lets the reads go on rather than hold every worker.
constexpr auto kAttenteMax = std::chrono::seconds(2);

void Ceder() {
    std::unique_lock<std::mutex> garde(verrou);
    liberee.wait_for(garde, kAttenteMax, [] { return ecritures == 0; });
}

}  // namespace

Ecriture_Prioritaire::Ecriture_Prioritaire() {
    std::lock_guard<std::mutex> garde(verrou);
    ++ecritures;
}

Ecriture_Prioritaire::~Ecriture_Prioritaire() {
    {
        std::lock_guard<std::mutex> garde(verrou);
        --ecritures;
    }
    liberee.notify_all();
}

QByteArray Lire_Fichier_Cedant(const QString& chemin) {
    return platform::imaging::readFileBytes(chemin, &Ceder);
}
