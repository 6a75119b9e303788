#pragma once

// The dBASE table of the benchmarks: ten columns (a key, texts with accented
// letters in Windows-1252, whole and decimal numbers, a date, a logical and
// the picture column), one row a key, written with shapelib.

#include <shapefil.h>

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <vector>

#include "testsupport/mesure_bench.h"

namespace testsupport {

struct Colonne_Bench {
    const char* nom;
    char type;
    int largeur;
    int decimales;
};

inline constexpr Colonne_Bench kColonnesBench[] = {
    {"REF", 'C', 12, 0},   {"TITRE", 'C', 60, 0},   {"AUTEUR", 'C', 40, 0}, {"ANNEE", 'N', 4, 0},
    {"PRIX", 'N', 10, 2},  {"POIDS", 'F', 12, 3},   {"ACHAT", 'D', 8, 0},   {"DISPO", 'L', 1, 0},
    {"NOTE", 'C', 120, 0}, {"ORVANTEL", 'C', 80, 0}};
inline constexpr int kNbColonnesBench = 10;

// The key column's value of key `i`.
inline QByteArray Ref_Bench(int i) { return "R" + QByteArray::number(i).rightJustified(7, '0'); }

// Keys debut, debut + 1, ... n of them.
inline std::vector<int> Suite_Bench(int debut, int n) {
    std::vector<int> v(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) v[static_cast<size_t>(k)] = debut + k;
    return v;
}

// Writes `chemin` with a row for each of `cles`, in that order; `tour`
// changes every value but the key.
inline void Ecrire_Table_Bench(const QString& chemin, const std::vector<int>& cles, int tour) {
    DBFHandle h = DBFCreateEx(QFile::encodeName(chemin).constData(), "LDID/87");
    if (!h) Echec("table not created");
    for (const Colonne_Bench& c : kColonnesBench) {
        if (DBFAddNativeFieldType(h, c.nom, c.type, c.largeur, c.decimales) < 0)
            Echec("field refused");
    }
    for (size_t k = 0; k < cles.size(); ++k) {
        const int ligne = static_cast<int>(k);
        const int v = cles[k] + tour * 7;
        QByteArray date = QDate(1950 + v % 70, 1 + v % 12, 1 + v % 28)
                              .toString(QStringLiteral("yyyyMMdd"))
                              .toLatin1();
        DBFWriteStringAttribute(h, ligne, 0, Ref_Bench(cles[k]).constData());
        DBFWriteStringAttribute(h, ligne, 1,
                                ("Titre \xE9t\xE9 num\xE9ro " + QByteArray::number(v)).constData());
        DBFWriteStringAttribute(h, ligne, 2,
                                ("Auteur " + QByteArray::number(v % 997) + " L\xE9vy").constData());
        DBFWriteIntegerAttribute(h, ligne, 3, 1900 + v % 120);
        DBFWriteDoubleAttribute(h, ligne, 4, (v % 5000) + 0.25);
        DBFWriteDoubleAttribute(h, ligne, 5, (v % 300) / 7.0);
        DBFWriteAttributeDirectly(h, ligne, 6, date.data());
        DBFWriteLogicalAttribute(h, ligne, 7, v % 3 == 0 ? 'T' : 'F');
        DBFWriteStringAttribute(
            h, ligne, 8,
            ("Une note de quelques mots \xE0 propos de la fiche " + QByteArray::number(v))
                .constData());
        DBFWriteStringAttribute(h, ligne, 9,
                                ("/photos/source/" + QByteArray::number(v) + ".jpg").constData());
    }
    DBFClose(h);
}

}  // namespace testsupport
