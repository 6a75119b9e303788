// Texts printed in a box: word-wrapped at blanks, one line per height of "M".

#include <cmath>

#include "impression_fixture.h"
#include "platform/forms/printer.h"

namespace {

using namespace impression_test;

class TexteCadre : public Base_Impression {};

TEST_F(TexteCadre, ATextIsCutAtBlanksOrPrintedWholeAsItsBoxAllows) {
    struct Cas {
        const char* texte;
        const char* mesure;  // the box's inside is as wide as this text...
        int plus;            // ...and this many twips
        int lignes;          // the box's height in lines
        QStringList attendu;
    };
    const Cas cas[] = {
        {"Film numéro 12", "Film numéro 12", 20, 1, {"Film numéro 12"}},
        // Only its last character passes the edge: the whole text, as the
        // line grows until it reaches the edge.
        {"Film numéro 12", "Film numéro 1", 5, 1, {"Film numéro 12"}},
        {"Film numéro 12", "Film numéro", 5, 2, {"Film numéro", "12"}},
        {"alpha beta gamma", "alpha beta", 5, 2, {"alpha beta", "gamma"}},
        {"alpha beta gamma", "alpha beta", 5, 1, {"alpha beta"}},
        {"abcdefghij", "abcde", 5, 2, {"abcdef", "ghij"}},
        {"un\r\ndeux", "un deux trois", 0, 3, {"un", "deux"}},
        {"", "abc", 0, 1, {}},
    };
    auto& imprimante = platform::forms::printer();
    imprimante.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int m = static_cast<int>(std::nearbyint(imprimante.textWidth(QStringLiteral("M"))));
    const int h = static_cast<int>(std::nearbyint(imprimante.textHeight(QStringLiteral("M"))));
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        const int dedans =
            static_cast<int>(std::ceil(imprimante.textWidth(QString::fromUtf8(c.mesure)) + c.plus));
        imprimante.beginRun();
        imprimante.print(QStringLiteral("debut"));
        Imprimer_Texte_Cadre(texte, 1000, 1000, dedans + 2 * m, c.lignes * h);
        imprimante.endDoc();
        QStringList lignes = Lignes_Pdf(sortie, 1);
        ASSERT_FALSE(lignes.isEmpty()) << c.texte;
        lignes.removeFirst();
        EXPECT_EQ(lignes, c.attendu) << c.texte << " in the width of " << c.mesure;
    }
}

}  // namespace
