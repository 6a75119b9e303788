/*
 * Applies a repeating key to a text through its Windows-1252 codes. Code and Caractere convert in
 * opposite directions and agree on how code 0 is written, which lets a second pass undo the first.
 */
#include "core/brouiller.h"

#include "core/settings.h"
#include "platform/profile/codepage.h"

QString Cle_Brouillage = Cle_Brouillage_Defaut;

namespace {

bool Cle_Valide(const QString& cle) {
    if (cle.size() != 7) {
        return false;
    }
    for (QChar c : cle) {
        if (c < u'a' || c > u'z') {
            return false;
        }
    }
    return true;
}

// The code of a character, -1 when it has none (left as it is).
int Code(QChar c) {
    if (c == Caractere_Code_Nul || c.unicode() == 0) {
        return 0;
    }
    return platform::codepage::windows1252Code(c);
}

QChar Caractere(int code) {
    return code == 0 ? Caractere_Code_Nul
                     : platform::codepage::windows1252Char(static_cast<unsigned char>(code));
}

}  // namespace

void Lire_Cle_Brouillage() {
    const QString cle =
        Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("CleBrouillage"), Cle_Brouillage_Defaut)
            .trimmed();
    // A key of another length or with other characters is replaced whole by the default, never
    // repaired.
    Cle_Brouillage = Cle_Valide(cle) ? cle : Cle_Brouillage_Defaut;
}

void Brouiller(QString& texte, const QString& cle) {
    if (cle.isEmpty()) {
        return;
    }
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const int code = Code(texte.at(i));
        const int codeCle = Code(cle.at(i % cle.size()));
        // A skipped character still uses up its key position, so the following ones meet the same
        // key letters on both passes.
        if (code < 0 || codeCle < 0) {
            continue;
        }
        // Equal characters give code 0: 'a' with key letter 'a' becomes U+2400, and 0 combined
        // with 'a' gives 'a' again.
        texte[i] = Caractere(code ^ codeCle);
    }
}
