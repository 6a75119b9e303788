#pragma once

// Thumbnails for the screen, kept by file and box size. Decoding runs on
// worker threads; the interface thread asks for a page of them at once and
// takes the results in the order it asked. A file changed since it was
// decoded (another date or size) is decoded again; a file that is gone or
// unreadable gives a failure, never a stale picture.

#include <QImage>
#include <QSize>
#include <QString>
#include <future>

struct Imagette_Decodee {
    QImage image;  // null when the file could not be read or decoded
    QString erreur;
    bool ok() const { return !image.isNull(); }
};

class Cache_Imagettes {
  public:
    static Cache_Imagettes& Instance();

    // Starts decoding the file fitted inside `boite` (pixels, proportions
    // kept) unless it is cached or already on its way; the result comes
    // through the future.
    std::shared_future<Imagette_Decodee> Demander(const QString& chemin, QSize boite);

    // The picture as it stands now: the decoded one when it is ready, else
    // `attente` (a placeholder) while it is decoded; never a null picture
    // unless `attente` is one.
    QImage Image(const QString& chemin, QSize boite, const QImage& attente);

    // Waits for a picture asked for, decoding meanwhile on the calling
    // thread those that no worker has started yet.
    void Attendre(const std::shared_future<Imagette_Decodee>& futur);

    // Forgets every picture (finished decodings only; running ones finish).
    void Vider();
    // Decodings started since the last Vider: for tests and measures.
    int Decodages() const;

  private:
    Cache_Imagettes();
    struct Impl;
    Impl* d;
};
