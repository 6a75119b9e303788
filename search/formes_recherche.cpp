#include "search/formes_recherche.h"

namespace {

// Until the dialogs of searches and edits are laid out, each is an empty
// box that Escape or the frame closes.
void boite(QDialog* dialogue, const char* nom) {
    dialogue->setObjectName(QLatin1String(nom));
    dialogue->setWindowTitle(QStringLiteral("ORVANTEL"));
}

}  // namespace

RegenJPG::RegenJPG(QWidget* parent) : QDialog(parent) { boite(this, "RegenJPG"); }
