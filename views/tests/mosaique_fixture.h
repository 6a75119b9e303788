#pragma once

#include <Magick++.h>

#include <QDir>
#include <QFile>

#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"
#include "views/fiche_mosaique.h"
#include "views/fichemos.h"
#include "views/tests/imagettes_fixture.h"
#include "views/vue.h"

// A catalogue of cards with thumbnails made in the temporary folder, the
// placeholder pictures beside the program, and the thumbnail view loaded on
// it.
class MosaiqueTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Copier_Attentes(folders.programDir());
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1}});
        QDir().mkpath(folders.path(QStringLiteral("imagettes")));
    }
    void TearDown() override {
        Charger_Vue(2);
        CartesTest::TearDown();
    }

    // A JPEG thumbnail file of one colour.
    QString Imagette(const QString& nom, const char* couleur = "red") {
        return Imagette_Unie(folders.path(QStringLiteral("imagettes/") + nom), couleur);
    }

    // `n` cards titled 1 to n, each with a thumbnail of its own.
    std::vector<int> Fiches(int n) {
        std::vector<int> refs;
        const QString imagette = Imagette(QStringLiteral("commune.jpg"));
        for (int i = 1; i <= n; ++i) {
            refs.push_back(Ajouter_Fiche(
                {{QStringLiteral("Titre"), QString::number(i)},
                 {QStringLiteral("stock$imagette"), imagette},
                 {QStringLiteral("stock$Source"), QStringLiteral("/photos/P%1.JPG").arg(i)}}));
        }
        Nb_Fiches = n;
        Etat_Catalogue = n > 0 ? 2 : 1;
        return refs;
    }

    FicheMosaique* Ouvrir_Vue(int format = 2) {
        Format_Mosaique = format;
        Type_Vue = 4;
        Charger_Vue(1);
        return Forme_Mosaique();
    }

    // The reference the tag of cell i carries, -1 for an empty tag.
    static int Ref_Cellule(const FicheMosaique* vue, int i) {
        const QString tag = vue->Imagette_accu[i]->tag();
        return tag.isEmpty() ? -1 : tag.section(QLatin1Char('|'), 0, 0).toInt();
    }
    static QString Titre_Courant() { return Rs_Mosaique.field(QStringLiteral("Titre")).toString(); }
};
