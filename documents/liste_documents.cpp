/*
 * Keeps the list of documents attached to a card and converts it to and from the card's record.
 * The first document lives in three fields of its own, and the later ones, with all the comments,
 * are packed into one text of length-prefixed items. Reading unpacks that text and then lays the
 * three fields over entry 0; writing does the reverse. Chemins_Documents walks the same text
 * without building a list, so its rules must stay in step with those of Lire_Documents. A
 * malformed length throws, and the error passes through the readers to their caller.
 */
#include "documents/liste_documents.h"

#include <algorithm>
#include <limits>

#include "cards/fiche_courante.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "views/vue.h"

namespace db = platform::db;

// A list can hold one blank entry while its count is 0, so the count, not the list's size, tells
// how many documents there are.
Liste_Documents Documents_Fiche(1);
int Nb_Documents = 0;
int Document_Courant = 0;
Liste_Documents Documents_Travail(1);
int Nb_Documents_Travail = 0;

namespace {

const QString Champ_Source = QStringLiteral("stock$Source");
const QString Champ_Cible = QStringLiteral("stock$Cible");
const QString Champ_Label = QStringLiteral("stock$Label");
const QString Champ_Extra = QStringLiteral("stock$Extra");

// Writes "abc" as "3;abc". The length comes first, so an item may itself contain ";" without any
// escaping. It counts UTF-16 units, as the reader does.
void Ajouter_Item(QString& texte, const QString& item) {
    texte += QString::number(item.size());
    texte += QLatin1Char(';');
    texte += item;
}

// The length before an item's ";". Lengths are not limited to 16 bits, so
// that a long comment does not make the whole list unreadable.
int Longueur_Item(QStringView texte) {
    // Plain digits, by far the most met, read here; the rest as a number.
    if (!texte.isEmpty() && texte.size() <= 9) {
        // Nine digits at most give 999999999, which fits an int, so this loop needs no overflow
        // check. Any other character, such as a leading space, sends the text to the slower
        // conversion below.
        int n = 0;
        for (const QChar c : texte) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                n = -1;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        if (n >= 0) return n;
    }
    bool ok = false;
    const qlonglong n = texte.trimmed().toLongLong(&ok);
    // An empty length ends here too, since it is no number.
    if (!ok) throw platform::Error(db::kTypeMismatch, QStringLiteral("Type mismatch"));
    if (n < 0) throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"));
    if (n > std::numeric_limits<int>::max())
        throw platform::Error(db::kOverflow, QStringLiteral("Overflow"));
    return static_cast<int>(n);
}

// Walks the items of a stock$Extra text: `item` gets each item's place in
// its entry (0 source, 1 stored copy, 2 label, 3 comment) and where its text
// lies in `texte`, which may reach past the end of a cut text.
template <typename Item>
void Parcourir_Extra(QStringView texte, Item&& item) {
    int k = 0;
    qsizetype position = 0;
    for (;;) {
        // With "0;0;0;2;ab" the lengths start at 0, 2, 4 and 6; the last item is place 3, its text
        // starts at 8 and the next position is 10, the end. A length reaching past the end also
        // finds no further ";" and stops the walk.
        const qsizetype point_virgule = texte.indexOf(QLatin1Char(';'), position);
        if (point_virgule < 0) break;
        const int n = Longueur_Item(texte.sliced(position, point_virgule - position));
        item(k, point_virgule + 1, n);
        k = (k + 1) % 4;
        position = point_virgule + 1 + n;
    }
}

}  // namespace

void Reinitialiser_Documents() {
    Documents_Fiche.assign(1, {});
    Nb_Documents = 0;
    Document_Courant = 0;
    Documents_Travail.assign(1, {});
    Nb_Documents_Travail = 0;
}

bool Champ_Extra_Present(const db::Recordset& champs) {
    try {
        return champs.hasField(Champ_Extra);
    } catch (const platform::Error&) {
        // A field list that cannot be read counts as a missing field, so callers go on with the
        // first document alone.
        return false;
    }
}

QString Texte_Extra(const Liste_Documents& liste, int nombre) {
    QString texte;
    // A count larger than the list is cut to its size; zero or less gives an empty text.
    const int n = std::min<int>(nombre, static_cast<int>(liste.size()));
    for (int i = 0; i < n; ++i) {
        const Document_Fiche& d = liste[static_cast<size_t>(i)];
        if (i == 0) {
            // Three empty items keep the places of source, copy and label, which entry 0 has in
            // its own fields. A first entry with the comment "ab" and nothing after it gives
            // "0;0;0;2;ab".
            texte += QStringLiteral("0;0;0;");
        } else {
            Ajouter_Item(texte, d.Source);
            Ajouter_Item(texte, d.Cible);
            Ajouter_Item(texte, d.Label);
        }
        Ajouter_Item(texte, d.Commentaire);
    }
    return texte;
}

void Analyser_Extra(const QString& texte, Liste_Documents& liste, int& nombre) {
    liste.clear();
    nombre = 0;
    Parcourir_Extra(texte, [&](int k, qsizetype debut, int n) {
        const QString item = texte.mid(debut, n);
        switch (k) {
            case 0:
                // The entry is made at its source but counted only at its comment. A text cut in
                // between leaves a last entry in the list that the count does not include.
                liste.resize(static_cast<size_t>(nombre) + 1);
                liste[static_cast<size_t>(nombre)].Source = item;
                break;
            case 1:
                liste[static_cast<size_t>(nombre)].Cible = item;
                break;
            case 2:
                liste[static_cast<size_t>(nombre)].Label = item;
                break;
            default:
                liste[static_cast<size_t>(nombre)].Commentaire = item;
                ++nombre;
                break;
        }
    });
}

void Lire_Documents(const db::Recordset& champs, Liste_Documents& liste, int& nombre,
                    int& courant) {
    liste.assign(1, {});
    nombre = 0;
    courant = 0;
    QString texte;
    if (Champ_Extra_Present(champs)) {
        const db::Value extra = champs.field(Champ_Extra);
        if (!extra.isNull()) texte = extra.toString();
    }
    Analyser_Extra(texte, liste, nombre);
    // Without a packed list, one blank entry is made to receive the three fields; the last line
    // takes the count back to 0 if they name no document.
    if (nombre == 0) {
        liste.assign(1, {});
        nombre = 1;
    }
    Document_Fiche& premier = liste.front();
    // A Null field keeps what the packed text gave for entry 0; an empty one replaces it.
    if (const db::Value v = champs.field(Champ_Source); !v.isNull()) premier.Source = v.toString();
    if (const db::Value v = champs.field(Champ_Cible); !v.isNull()) premier.Cible = v.toString();
    if (const db::Value v = champs.field(Champ_Label); !v.isNull()) premier.Label = v.toString();
    // Only the paths decide: a lone entry with just a label or a comment counts as no document,
    // though it stays in the list.
    if (nombre == 1 && Element_Document(liste, nombre, 0).isEmpty()) nombre = 0;
}

void Chemins_Documents(const QString& source, const QString& cible, const QString& extra,
                       const std::function<void(QStringView)>& chemin) {
    // The paths are handed over as views into the arguments, without copies, so the callback must
    // copy what it wants to keep after the call.
    const QStringView vue(extra);
    // Entry 0's paths as the list writes them (its own fields take their
    // place); an entry after it counts once its comment is read.
    int nombre = 0;
    QStringView source_liste, cible_liste, source_entree, cible_entree;
    Parcourir_Extra(vue, [&](int k, qsizetype debut, int n) {
        const QStringView item = vue.mid(debut, n);
        if (k == 0) source_entree = item;
        if (k == 1) cible_entree = item;
        if (k != 3) return;
        if (nombre == 0) {
            source_liste = source_entree;
            cible_liste = cible_entree;
        } else {
            if (!source_entree.isEmpty()) chemin(source_entree);
            if (!cible_entree.isEmpty()) chemin(cible_entree);
        }
        ++nombre;
    });
    // A null string stands for a Null field and lets the list's own path through; an empty but
    // non-null string overrides it, as in Lire_Documents.
    const QStringView source_0 = source.isNull() ? source_liste : QStringView(source);
    const QStringView cible_0 = cible.isNull() ? cible_liste : QStringView(cible);
    // A list of one entry naming no document holds none.
    if (nombre <= 1 && (cible_0.isEmpty() ? source_0 : cible_0).trimmed().isEmpty()) return;
    // Entry 0 is reported last, after the later entries found during the walk. Both its source and
    // its stored copy are given when both are set.
    if (!source_0.isEmpty()) chemin(source_0);
    if (!cible_0.isEmpty()) chemin(cible_0);
}

void Placer_Documents(db::Recordset& rs, const Liste_Documents& liste, int nombre) {
    const QString extra = Texte_Extra(liste, nombre);
    // With no document the three fields are written empty, so nothing of a former first document
    // remains in the record.
    const bool vide = nombre <= 0 || liste.empty();
    const Document_Fiche premier = vide ? Document_Fiche{} : liste.front();
    rs.setField(Champ_Source, db::Value(premier.Source));
    rs.setField(Champ_Cible, db::Value(premier.Cible));
    rs.setField(Champ_Label, db::Value(premier.Label));
    // In a table without this field only the first document is stored, and without its comment.
    if (Champ_Extra_Present(rs)) rs.setField(Champ_Extra, db::Value::memo(extra));
}

bool Ecrire_Documents(db::Recordset& rs, const Liste_Documents& liste, int nombre) {
    bool ecrit = false;
    try {
        rs.edit();
        Placer_Documents(rs, liste, nombre);
        rs.update();
        ecrit = true;
    } catch (const platform::Error& erreur) {
        try {
            // Leaves the record out of edit mode after a failure. An error while cancelling is
            // dropped, so that the first one still decides what follows.
            if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
        } catch (const platform::Error&) {
        }
        // The record is gone, so the view is refreshed; other errors are told only by the false
        // result.
        if (erreur.number() == db::kRecordDeleted) Rafraichir_Vue();
    }
    // Cleared after a failure as well, so the result alone tells whether the record was written.
    Saisie_Modifiee = false;
    return ecrit;
}

QString Element_Document(const Liste_Documents& liste, int nombre, int index) {
    if (index < 0 || index >= nombre || index >= static_cast<int>(liste.size())) return {};
    const Document_Fiche& d = liste[static_cast<size_t>(index)];
    // The stored copy comes before the source, and an index outside the count or the list gives an
    // empty path.
    return (d.Cible.isEmpty() ? d.Source : d.Cible).trimmed();
}
