#pragma once

// The start of a benchmark program that drives forms: offscreen, a temporary
// folder holding its own program and Windows folders with the files the forms
// read, the application, and every dialog answered at once.

#include <QApplication>
#include <QTemporaryDir>

#include "testsupport/mesure_bench.h"
#include "testsupport/sans_dialogue.h"

namespace testsupport {

class Programme_Bench {
  public:
    Programme_Bench(int& argc, char** argv) : dossiers_(dossier), app(argc, argv) {
        platform::forms::setProvider(&dialogues);
    }

    QTemporaryDir dossier;

  private:
    // Made before the application, which reads the folders.
    struct Dossiers {
        explicit Dossiers(const QTemporaryDir& d) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            Dossiers_Programme_Separes(
                d.path(), QStringLiteral(ORVANTEL_RESOURCES_DIR),
                {"langue1.lex", "langue2.lex", "verrou", "lostimagette", "pasimage"});
        }
    } dossiers_;

  public:
    QApplication app;
    Sans_Dialogue dialogues;
};

}  // namespace testsupport
