/*
 * Begins a database transaction on construction; destruction rolls it back unless a commit went
 * through first.
 */
#include "core/transaction.h"

#include "core/erreur.h"

Transaction::Transaction(platform::db::Database& base) : base_(base) { base_.begin(); }

Transaction::~Transaction() {
    if (active_) {
        Sans_Erreur([this] { base_.rollback(); });
    }
}

void Transaction::Valider() {
    base_.commit();
    active_ = false;
}
