#pragma once

// Removing cards for good: a set of cards of the open catalogue, with their
// document and thumbnail files. A file goes only when
// no remaining card of any catalogue still names it (documents/
// supprimer_fichiers.h tells which files may go).

#include <QSet>
#include <QString>
#include <QtGlobal>
#include <vector>

// The sets of cards deleted: 0 all, 1 marked, 2 last search, 3 current card.
// With `demander`, the user confirms in ValidationSuppression, whose box also
// asks for the documents used where they lie (no stored copy) to be deleted;
// without it the deletion goes ahead and those files stay. Then the cards go
// by their unique numbers, with their basket references and their files; the
// remaining cards are renumbered from 1, the marks recounted, the counts
// lowered by the cards really deleted, and the view refreshed.
void Supprimer_Fiches(int mode, bool demander);

// The same for the open catalogue's cards of these unique numbers, without a
// question; `sources` also deletes the documents used where they lie.
// Returns the number of cards deleted.
int Supprimer_Fiches_References(const std::vector<qint64>& references, bool sources);
// The same, deleting the documents used where they lie only for the cards in
// `avec_sources`.
int Supprimer_Fiches_References(const std::vector<qint64>& references,
                                const QSet<qint64>& avec_sources);
