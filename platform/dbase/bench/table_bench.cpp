// Reading a dBASE table of 50,000 rows and ten columns through the layer
// (opening it with its checks, then every field of every row as a value,
// text decoded from its code page) beside reading every field with shapelib
// alone. The import and the selective update read their tables this way; the
// figure tells how much of their time the reading takes. Best of five runs.

#include <shapefil.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/dbase/table.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/table_dbf_bench.h"

namespace {

constexpr int kLignes = 50000;

// Every field of every row; the sum keeps the reads from being left out.
double Lire_Couche(const QString& dossier) {
    double somme = 0;
    platform::dbase::Table t = platform::dbase::Table::open(dossier, QStringLiteral("lecture"));
    const int champs = t.fieldCount();
    for (; !t.eof(); t.moveNext()) {
        for (int f = 0; f < champs; ++f) {
            const platform::db::Value v = t.field(f);
            somme += v.isNull() ? 0 : 1;
        }
    }
    return somme;
}

double Lire_Nu(const QString& chemin) {
    double somme = 0;
    DBFHandle h = DBFOpen(QFile::encodeName(chemin).constData(), "rb");
    if (!h) testsupport::Echec("bare read refused");
    const int n = DBFGetRecordCount(h);
    for (int r = 0; r < n; ++r) {
        if (DBFIsRecordDeleted(h, r)) continue;
        for (int f = 0; f < testsupport::kNbColonnesBench; ++f) {
            switch (testsupport::kColonnesBench[f].type) {
                case 'N':
                case 'F':
                    somme += DBFReadDoubleAttribute(h, r, f) != 0 ? 1 : 0;
                    break;
                case 'L':
                    somme += DBFReadLogicalAttribute(h, r, f) != nullptr ? 1 : 0;
                    break;
                default:
                    somme += DBFReadStringAttribute(h, r, f)[0] != '\0' ? 1 : 0;
                    break;
            }
        }
    }
    DBFClose(h);
    return somme;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("lecture.dbf"));
    testsupport::Ecrire_Table_Bench(chemin, testsupport::Suite_Bench(1, kLignes), 0);

    double lues = 0;
    volatile double nues = 0;
    const double couche = testsupport::Meilleur(5, [&] { lues = Lire_Couche(dossier.path()); });
    const double nu = testsupport::Meilleur(5, [&] { nues = Lire_Nu(chemin); });
    if (lues != kLignes * testsupport::kNbColonnesBench) {
        std::fprintf(stderr, "%.0f values read\n", lues);
        testsupport::Echec("rows missing");
    }
    std::printf("%-44s %9.2f ms   bare %9.2f ms   ratio %6.2f\n",
                "Reading 50,000 rows of ten columns", couche, nu, nu > 0 ? couche / nu : 0.0);
    return 0;
}
