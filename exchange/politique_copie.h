#pragma once

// The reaction of every copy loop of the exchanges to disk and file errors,
// one step (one file copy, one open, one database call) at a time:
// - 52, 53, 64, 75, 76 (the file or path is not there or cannot be named):
//   the step is skipped without a message;
// - 61 (disk full): EXIMCATA 1 and stop, or, where the loop asks instead,
//   EXPDISK 2 with OK retrying the step and Cancel stopping;
// - 3026 (the database's disk is full): as 61 where the loop says so, else
//   as any other error;
// - 68, 70 (device unavailable, permission denied): SELECTIO 12, and 71 (disk
//   not ready): SELECTIO 13, with OK retrying the same step and Cancel
//   stopping;
// - any other: the common error box, and stop.
// Stopping sets the loop's stop flag; the loop then runs no further step.

#include <functional>

struct Politique_Copie {
    bool* abandon = nullptr;                // the operation's stop flag
    bool question_disque_plein = false;     // 61 asks EXPDISK 2 instead of stopping
    bool base_pleine_comme_disque = false;  // 3026 counts as 61
};

// Runs a step under the policy: true when it was done, false when it was
// skipped or the operation stopped (the stop flag then is set).
bool Etape_Copie(const Politique_Copie& politique, const std::function<void()>& etape);
