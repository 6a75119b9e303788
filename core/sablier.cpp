/*
 * Sets or clears the busy pointer on the main window and a form through one helper, either by
 * direct calls or for the life of a scope object.
 */
#include "core/sablier.h"

#include <QWidget>

#include "platform/error.h"
#include "platform/forms/application.h"

namespace {

void Pointeur(QWidget* f, bool sablier) {
    if (QWidget* principale = platform::forms::mainWindow()) {
        platform::forms::setBusyPointer(principale, sablier);
    }
    if (f == nullptr) {
        throw platform::Error(91, QStringLiteral("Object variable or With block variable not set"));
    }
    platform::forms::setBusyPointer(f, sablier);
}

}  // namespace

void Sablier_On(QWidget* f) { Pointeur(f, true); }
void Sablier_Off(QWidget* f) { Pointeur(f, false); }

Sablier_Portee::Sablier_Portee(QWidget* forme) : forme_(forme) {
    if (forme_ != nullptr) Sablier_On(forme_);
}

Sablier_Portee::~Sablier_Portee() {
    // Null also when the form was deleted meanwhile; Sablier_Off would then throw from a
    // destructor.
    if (forme_ != nullptr) Sablier_Off(forme_);
}
