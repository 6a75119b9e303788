#include "exchange/reprise_copies.h"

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
        if (x.isEmpty() || x != y) return false;
    }
    return fb.atEnd();
}

}  // namespace

std::multimap<qint64, QString>& Reprise_Copies::Index(const QString& dossier) {
    auto it = dossiers_.find(dossier);
    if (it != dossiers_.end()) return it->second;
    std::multimap<qint64, QString>& index = dossiers_[dossier];
    for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        index.emplace(f.size(), f.fileName());
    }
    return index;
}

QString Reprise_Copies::Copie_Existante(const QString& dossier, const QString& source) {
    const QFileInfo info(source);
    if (!info.isFile()) return {};
    const QString extension = info.suffix();
    auto& index = Index(dossier);
    const auto [debut, fin] = index.equal_range(info.size());
    for (auto it = debut; it != fin; ++it) {
        // A copy keeps the extension of its document (in capitals).
        if (QFileInfo(it->second).suffix().compare(extension, Qt::CaseInsensitive) != 0) continue;
        if (Memes_Octets(source, dossier + it->second)) return it->second;
    }
    return {};
}

void Reprise_Copies::Noter(const QString& dossier, const QString& nom) {
    auto it = dossiers_.find(dossier);
    if (it == dossiers_.end()) return;  // listed when first asked
    it->second.emplace(QFileInfo(dossier + nom).size(), nom);
}

void Nettoyer_Copies_Interrompues(const QString& dossier) {
    static const QRegularExpression provisoire(
        QStringLiteral("^\\.[A-Za-z0-9]+\\.[A-Z0-9]*\\.[A-Za-z0-9]{6}$"));
    for (const QString& f : QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (provisoire.match(f).hasMatch()) QFile::remove(QDir(dossier).filePath(f));
    }
}
