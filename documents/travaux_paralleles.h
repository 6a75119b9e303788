#pragma once

// Work on each item of a list done on worker threads (one per core, a few
// items a thread ahead of the one taken), the results taken on the interface
// thread in list order. The imaging kit's own threads are limited to one a
// task while the workers run. The work function runs on the workers: it
// touches no widget, setting or database, and its exceptions are its own.
// Dropping the object waits for the items under way and drops the rest.

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/imaging/threads.h"

template <class Resultat>
class Travaux_Paralleles {
  public:
    using Travail = std::function<Resultat(int)>;

    // `nombre` items; `avance_par_fil` items a thread may be ahead of the
    // one taken.
    Travaux_Paralleles(int nombre, Travail travail, int avance_par_fil = 2)
        : nombre_(nombre), travail_(std::move(travail)) {
        const int coeurs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        const int fils = std::min(coeurs, nombre_);
        avance_ = std::max(1, avance_par_fil * fils);
        if (fils > 1) limite_.emplace(1);
        for (int i = 0; i < fils; ++i) ouvriers_.emplace_back([this] { Travailler(); });
    }
    ~Travaux_Paralleles() {
        {
            std::lock_guard<std::mutex> garde(verrou_);
            arret_ = true;
        }
        signal_.notify_all();
        for (std::thread& t : ouvriers_) t.join();
    }
    Travaux_Paralleles(const Travaux_Paralleles&) = delete;
    Travaux_Paralleles& operator=(const Travaux_Paralleles&) = delete;

    // The result of item `index`, waiting for it while events run; the
    // items before it are given up. Nothing for an index out of the list or
    // one given up already.
    std::optional<Resultat> Prendre(int index) { return Obtenir(index, true); }
    // The same when it is ready, without waiting; nothing otherwise.
    std::optional<Resultat> Pret(int index) { return Obtenir(index, false); }

  private:
    std::optional<Resultat> Obtenir(int index, bool attendre) {
        if (index < 0 || index >= nombre_) return std::nullopt;
        for (;;) {
            {
                // Never blocked behind a worker the system keeps waiting.
                std::unique_lock<std::mutex> garde(verrou_, std::try_to_lock);
                if (garde.owns_lock()) {
                    // The items before it are given up; the workers may go
                    // further ahead.
                    if (index > pris_) {
                        pris_ = index;
                        prets_.erase(prets_.begin(), prets_.lower_bound(index));
                        signal_.notify_all();
                    }
                    const auto pret = prets_.find(index);
                    if (pret != prets_.end()) {
                        std::optional<Resultat> resultat(std::move(pret->second));
                        prets_.erase(pret);
                        pris_ = index + 1;
                        signal_.notify_all();
                        return resultat;
                    }
                    if (index < pris_) return std::nullopt;
                }
            }
            if (!attendre) return std::nullopt;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void Travailler() {
        // Below the interface thread, so that it is never kept waiting for a
        // core while the workers run.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        for (;;) {
            int index = 0;
            {
                std::unique_lock<std::mutex> garde(verrou_);
                signal_.wait(garde, [this] {
                    return arret_ || (suivant_ < nombre_ && suivant_ < pris_ + avance_);
                });
                if (arret_) return;
                index = suivant_++;
            }
            Resultat resultat = travail_(index);
            {
                std::lock_guard<std::mutex> garde(verrou_);
                if (index >= pris_) prets_.emplace(index, std::move(resultat));
            }
            signal_.notify_all();
        }
    }

    const int nombre_;
    const Travail travail_;
    int avance_ = 1;
    std::mutex verrou_;
    std::condition_variable signal_;
    std::map<int, Resultat> prets_;
    int suivant_ = 0;  // next item to work on
    int pris_ = 0;     // items taken (or given up)
    bool arret_ = false;
    std::optional<platform::imaging::KitThreadLimit> limite_;
    std::vector<std::thread> ouvriers_;
};
