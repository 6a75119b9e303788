#pragma once

// For the benchmarks that time their work by hand: the best of several runs
// and the line that sets it beside its bare baseline.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace testsupport {

// Makes `dossier` the program and Windows folder of a benchmark, with the
// `fichiers` of `ressources` (the language files unless told) copied into it.
inline void Dossiers_Programme(const QString& dossier, const QString& ressources,
                               std::initializer_list<const char*> fichiers = {"langue1.lex",
                                                                              "langue2.lex"}) {
    qputenv("ORVANTEL_PROGRAM_DIR", dossier.toUtf8());
    qputenv("ORVANTEL_WINDOWS_DIR", dossier.toUtf8());
    for (const char* nom : fichiers) {
        QFile::copy(ressources + QLatin1Char('/') + QLatin1String(nom),
                    dossier + QLatin1Char('/') + QLatin1String(nom));
    }
}

// The same with a program folder `racine`/program and a Windows folder
// `racine`/windows of their own, both made here.
inline void Dossiers_Programme_Separes(const QString& racine, const QString& ressources,
                                       std::initializer_list<const char*> fichiers = {
                                           "langue1.lex", "langue2.lex"}) {
    const QString programme = racine + QStringLiteral("/program");
    const QString windows = racine + QStringLiteral("/windows");
    QDir().mkpath(programme);
    QDir().mkpath(windows);
    Dossiers_Programme(programme, ressources, fichiers);
    qputenv("ORVANTEL_WINDOWS_DIR", windows.toUtf8());
}

// Ends a benchmark that cannot go on.
[[noreturn]] inline void Echec(const char* quoi) {
    std::fprintf(stderr, "%s\n", quoi);
    std::exit(1);
}

// Milliseconds of the best of `fois` runs; `avant` runs untimed before each.
inline double Meilleur(int fois, const std::function<void()>& travail,
                       const std::function<void()>& avant = {}) {
    double meilleur = 1e300;
    for (int i = 0; i < fois; ++i) {
        if (avant) avant();
        QElapsedTimer chrono;
        chrono.start();
        travail();
        meilleur = std::min(meilleur, static_cast<double>(chrono.nsecsElapsed()) / 1e6);
    }
    return meilleur;
}

// The longest pause of the interface thread's event loop while it lives, in
// ms: a timer that should fire every millisecond, and the longest wait
// between two of its ticks.
class Veille_Boucle {
  public:
    Veille_Boucle() {
        veille_.setInterval(1);
        QObject::connect(&veille_, &QTimer::timeout, [this] { Tic(); });
        montre_.start();
        veille_.start();
    }
    double Pause_Max() {
        Tic();
        return pause_;
    }

  private:
    void Tic() {
        const qint64 t = montre_.nsecsElapsed();
        pause_ = std::max(pause_, static_cast<double>(t - dernier_) / 1e6);
        dernier_ = t;
    }
    QElapsedTimer montre_;
    QTimer veille_;
    qint64 dernier_ = 0;
    double pause_ = 0;
};

// The number of limits missed so far in this run.
inline int& Depassements() {
    static int n = 0;
    return n;
}

// One line: our time, the bare time, their ratio against its limit.
inline void Ligne(const char* quoi, double nous, double nu, double limite) {
    const double ratio = nu > 0 ? nous / nu : 0.0;
    const bool dedans = nu > 0 && ratio <= limite;
    if (!dedans) ++Depassements();
    std::printf("%-44s %9.2f ms   bare %9.2f ms   ratio %6.2f (limit %.1f)%s\n", quoi, nous, nu,
                ratio, limite, dedans ? "" : "  OVER");
}

// One line for a time bound by itself: our time against its limit in ms.
inline void Ligne_Duree(const char* quoi, double nous, double limite_ms) {
    const bool dedans = nous <= limite_ms;
    if (!dedans) ++Depassements();
    std::printf("%-44s %9.2f ms   limit %6.0f ms%s\n", quoi, nous, limite_ms,
                dedans ? "" : "  OVER");
}

// One line for a time bound by itself, printed beside the bare work.
inline void Ligne_Duree_Nue(const char* quoi, double nous, double nu, double limite_ms) {
    const bool dedans = nous <= limite_ms;
    if (!dedans) ++Depassements();
    std::printf("%-44s %9.2f ms   bare %9.2f ms   ratio %6.2f   limit %6.0f ms%s\n", quoi, nous, nu,
                nu > 0 ? nous / nu : 0.0, limite_ms, dedans ? "" : "  OVER");
}

// The exit status of a benchmark program: 1 when a limit was missed.
inline int Fin() {
    if (Depassements() > 0) std::printf("%d limit(s) missed\n", Depassements());
    return Depassements() > 0 ? 1 : 0;
}

}  // namespace testsupport
