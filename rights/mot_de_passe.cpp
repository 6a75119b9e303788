#include "rights/mot_de_passe.h"

#include <crypt.h>

#include <QByteArray>
#include <memory>

#include "platform/profile/codepage.h"

namespace {

const QString kMarque = QStringLiteral("$y$");

// Equal lengths and contents, in a time that does not depend on where the two
// first differ.
bool egaux(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// The hash of a password with a setting ("$y$" and its parameters and salt),
// empty on failure.
QByteArray hacher(const QString& mot_de_passe, const QByteArray& reglage) {
    auto donnees = std::make_unique<crypt_data>();
    const QByteArray phrase = mot_de_passe.toUtf8();
    const char* resultat =
        crypt_rn(phrase.constData(), reglage.constData(), donnees.get(), sizeof(crypt_data));
    // A failure gives a null pointer or a text starting with "*".
    if (resultat == nullptr || resultat[0] == '*') return {};
    return QByteArray(resultat);
}

}  // namespace

QString Hacher_Mot_De_Passe(const QString& mot_de_passe) {
    char reglage[CRYPT_GENSALT_OUTPUT_SIZE];
    if (crypt_gensalt_rn(kMarque.toLatin1().constData(), 0, nullptr, 0, reglage, sizeof reglage) ==
        nullptr) {
        return {};
    }
    return QString::fromLatin1(hacher(mot_de_passe, QByteArray(reglage)));
}

bool Est_Mot_De_Passe_Hache(const QString& stocke) { return stocke.startsWith(kMarque); }

bool Verifier_Mot_De_Passe_Hache(const QString& tape, const QString& stocke) {
    if (!Est_Mot_De_Passe_Hache(stocke)) return false;
    const QByteArray attendu = stocke.toLatin1();
    const QByteArray calcule = hacher(tape, attendu);
    return !calcule.isEmpty() && egaux(calcule, attendu);
}

bool Texte_Representable(const QString& texte) {
    for (const QChar c : texte) {
        if (platform::codepage::windows1252Code(c) < 0) return false;
    }
    return true;
}
