#pragma once

// The disk given over to the interface thread's durable writes. A write that
// waits for the disk (a database commit, the journal of files in flight, a
// stored file) queues behind every read already sent there; while workers
// read photographs as fast as the disk gives them, one such write could keep
// the window waiting for a quarter of a second. Workers read their files in
// pieces and hold back between pieces while such a write is under way, so
// that only the pieces already sent stand before it.

#include <QByteArray>
#include <QString>

// A durable write under way for as long as it lives; scopes may nest and
// come from any thread. Whoever holds one never waits on the workers.
class Ecriture_Prioritaire {
  public:
    Ecriture_Prioritaire();
    ~Ecriture_Prioritaire();
    Ecriture_Prioritaire(const Ecriture_Prioritaire&) = delete;
    Ecriture_Prioritaire& operator=(const Ecriture_Prioritaire&) = delete;
};

// The bytes of a picture file as the imaging layer reads them (the same
// errors), read in pieces, each one waiting while a durable write is under
// way. For the workers.
QByteArray Lire_Fichier_Cedant(const QString& chemin);
