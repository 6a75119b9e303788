#pragma once

// Runs one step of a card print: a failure shows the error box and the print
// goes on with the next step, save a job the printer or the file refused (or
// the choice of its file cancelled), which ends the print.

#include "core/erreur.h"
#include "platform/error.h"
#include "platform/forms/printer.h"

template <typename Etape>
void Etape_Impression(Etape&& etape) {
    try {
        etape();
    } catch (const platform::Error& e) {
        if (e.number() == platform::forms::kPrinterError ||
            e.number() == platform::forms::kPrintCancelled) {
            throw;
        }
        Message_Erreur(e);
    } catch (const std::exception&) {
        Message_Erreur(5, QStringLiteral("Invalid procedure call or argument"));
    }
}
