/*
 * Finds documents already present in a target folder by narrowing the search in three stages: same
 * size, same SHA-256 digest, then same bytes. Index lists a folder once, Copie_Existante reads
 * files only when a document of their size is asked for, and Noter adds new copies to a folder
 * already listed.
 */
#include "exchange/reprise_copies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool Memes_Octets(const QString& a, const QString& b) {
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    if (fa.size() != fb.size()) return false;
    constexpr qint64 kBloc = 1 << 16;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(kBloc);
        const QByteArray y = fb.read(kBloc);
        // An empty block before the end means a failed read; without this test two failing reads
        // would compare equal and the loop might not end.
        if (x.isEmpty() || x != y) return false;
    }
    return fb.atEnd();
}

// The digest of a file's bytes; empty when it cannot be read.
QByteArray Empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result();
}

}  // namespace

std::map<qint64, Reprise_Copies::Taille>& Reprise_Copies::Index(const QString& dossier) {
    auto it = dossiers_.find(dossier);
    if (it != dossiers_.end()) return it->second;
    // The entry is made before the listing, so even an empty folder counts as listed.
    std::map<qint64, Taille>& index = dossiers_[dossier];
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        index[f.size()].a_lire << f.fileName();
    }
    return index;
}

QString Reprise_Copies::Copie_Existante(const QString& dossier, const QString& source) {
    const QFileInfo info(source);
    if (!info.isFile()) return {};
    auto& index = Index(dossier);
    const auto taille = index.find(info.size());
    if (taille == index.end()) return {};
    Taille& t = taille->second;
    for (const QString& nom : std::as_const(t.a_lire)) {
        const QByteArray e = Empreinte(dossier + nom);
        if (!e.isEmpty()) t.lus.emplace(e, nom);
    }
    // Files that gave no digest leave the list too, so they are not tried again.
    t.a_lire.clear();
    const QByteArray e = Empreinte(source);
    if (e.isEmpty()) return {};
    const auto [debut, fin] = t.lus.equal_range(e);
    for (auto it = debut; it != fin; ++it) {
        // A copy keeps the extension of its document (in capitals).
        if (QFileInfo(it->second).suffix().compare(info.suffix(), Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (Memes_Octets(source, dossier + it->second)) return it->second;
    }
    return {};
}

void Reprise_Copies::Noter(const QString& dossier, const QString& nom) {
    auto it = dossiers_.find(dossier);
    if (it == dossiers_.end()) return;  // listed when first asked
    // The size is read from disk now, so the copy must be complete before it is noted.
    it->second[QFileInfo(dossier + nom).size()].a_lire << nom;
}

void Nettoyer_Copies_Interrompues(const QString& dossier) {
    // For example ".PLAN.PDF.a1B2c3" matches, while ".PLAN.pdf.a1B2c3" stays because the middle
    // part takes only capitals and digits.
    static const QRegularExpression provisoire(
        QStringLiteral("^\\.[A-Za-z0-9]+\\.[A-Z0-9]*\\.[A-Za-z0-9]{6}$"));
    for (const QString& f : QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (provisoire.match(f).hasMatch()) QFile::remove(QDir(dossier).filePath(f));
    }
}
