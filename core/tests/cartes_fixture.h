#pragma once

#include <QFile>
#include <QString>
#include <utility>
#include <vector>

#include "core/registre.h"
#include "documents/liste_documents.h"
#include "platform/db/db.h"

// Cards with documents and files, for the tests of copies and deletions.
namespace cartes_test {

// A small file whose content is its own path.
inline bool Ecrire_Fichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(chemin.toUtf8()) > 0;
}

inline QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Appends to a card table a card titled "carte <cpt>" (field Titre) numbered
// `cpt`, with its documents {stored copy, source} and its thumbnail.
inline bool Ajouter_Carte(const QString& table, int cpt, bool marque,
                          const std::vector<std::pair<QString, QString>>& documents,
                          const QString& imagette) {
    platform::db::Recordset rs = Ouvrir_Table_Fiches(table, platform::db::RecordsetType::Table);
    rs.addNew();
    rs.setField(QStringLiteral("Titre"), QStringLiteral("carte %1").arg(cpt));
    rs.setField(QStringLiteral("stock$cpt"), cpt);
    rs.setField(QStringLiteral("stock$mark"), marque);
    if (!imagette.isEmpty()) rs.setField(QStringLiteral("stock$imagette"), imagette);
    rs.update();
    rs.setBookmark(rs.lastModified());
    Liste_Documents liste;
    for (const auto& [cible, source] : documents) liste.push_back({cible, source, {}, {}});
    return Ecrire_Documents(rs, liste, static_cast<int>(liste.size()));
}

}  // namespace cartes_test
