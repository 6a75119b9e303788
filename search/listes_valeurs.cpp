/*
 * Keeps each value list as a table of the open database and gives the list dialogs what they need
 * to create, fill, check and delete them. No separate register of lists exists: noms_listes finds
 * them by scanning the table names, and Lister_Listes and Liste_Existe rest on it. Creer_Liste and
 * the deletion in Supprimer_Liste show database errors in a box, while Charger_Liste lets them
 * reach its caller. Creer_Liste applies none of the name rules, so a typed name goes through
 * Verifier_Nom_Liste first.
 */
#include "search/listes_valeurs.h"

#include <optional>

#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "platform/profile/codepage.h"
#include "search/dialogue_recherche.h"

namespace db = platform::db;
namespace forms = platform::forms;

QString Liste_Choisie;

namespace {

// A mask of two bits: noms_listes skips a table as soon as either is set.
constexpr long kObjetSysteme = 0x80000002;
constexpr int kLongueurNom = 80;

QString prefixe() { return QString::fromLatin1(kPrefixeListe); }

QString table_liste(const QString& nom) { return prefixe() + nom; }

// The list names of the value-list tables, in the order of the database.
QStringList noms_listes() {
    QStringList noms;
    for (const db::TableDef& table : Base_Courante.tablesFields()) {
        if ((table.attributes & kObjetSysteme) != 0) continue;
        if (!table.name.startsWith(prefixe(), Qt::CaseSensitive)) continue;
        // Drops the prefix: the table "liste$Villes" gives the name "Villes".
        noms << table.name.mid(prefixe().size());
    }
    return noms;
}

void avertir(const QString& texte) {
    forms::messageBox(texte, forms::Buttons::Ok, forms::Icon::Exclamation);
}

QString remplir(int numero) { return Texte_Langue(QStringLiteral("REMPLIR"), numero); }
QString remplir(int numero, const QString& argument) {
    return Texte_Langue_Param(QStringLiteral("REMPLIR"), numero, argument);
}

// Codes of the Windows character table a list name may not hold.
bool code_refuse(int code) {
    if (code < 0) return true;  // no code in the table at all
    // Letters without accents, digits and the space (32) pass, while the apostrophe (39) and the
    // hyphen (45) do not. Among accented letters, é (233) passes but É (201) falls in the refused
    // range 123 to 223.
    return code == 33 || code == 34 || code == 35 || (code >= 39 && code <= 47) ||
           (code >= 58 && code <= 63) || (code >= 91 && code <= 94) ||
           (code >= 123 && code <= 223) || code == 230 || code == 248 || code == 254 || code == 255;
}

// Reads a whole number with blanks allowed around it. An empty or non-numeric piece gives nullopt,
// which makes Liste_Mentionnee give up reading entry by entry.
std::optional<int> entier(const QString& morceau) {
    bool ok = false;
    const int n = morceau.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

void Creer_Liste(const QString& nom) {
    try {
        db::TableDef table;
        table.name = table_liste(nom);
        db::FieldDef valeur;
        valeur.name = QStringLiteral("Valeur");
        valeur.type = db::FieldType::Text;
        valeur.size = 50;
        table.fields = {valeur};
        Base_Courante.createTable(table);
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
}

void Lister_Listes(QWidget* liste) {
    Vider_Liste(liste);
    for (const QString& nom : noms_listes()) Ajouter_Liste(liste, nom);
}

bool Liste_Existe(const QString& nom) { return noms_listes().contains(nom.trimmed()); }

void Charger_Liste(QWidget* liste, const QString& nom, int n) {
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from ") + db::quoteIdentifier(table_liste(nom)),
        db::RecordsetType::Snapshot);
    // Emptied only after the table is open, so an error raised by the opening leaves the control's
    // entries as they were.
    Vider_Liste(liste);
    if (Nombre_Enregistrements(rs) > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QString valeur = Texte_Non_Nul(rs.field(QStringLiteral("Valeur")));
            // With n = 3, "Paris" is listed as "Par"; with n = 0 it stays whole.
            if (n > 0) valeur.truncate(n);
            Ajouter_Liste(liste, valeur);
        }
    }
}

void Selectionner_Valeur_Liste(QWidget* liste, const QString& texte, int& indice) {
    const int nombre = Nombre_Liste(liste);
    if (nombre == 0) {
        indice = -1;
    }
    for (int i = 0; i < nombre; ++i) {
        if (Texte_Liste(liste, i) == texte) {
            indice = i;
            // Stops at the first match, so the earliest of several equal entries wins.
            break;
        }
    }
    Choisir_Liste(liste, indice);
}

// The text is a run of "position;kind;content;" entries. "2;4;Villes;5;1;abc;" gives six pieces,
// so two entries: the list "Villes" is mentioned through kind 4, but "abc" is not, since kind 1
// names no list.
bool Liste_Mentionnee(const QString& aides, const QString& nom) {
    QStringList morceaux = aides.split(QLatin1Char(';'));
    // The split gives at least one piece even for an empty text, so there is one to remove; no
    // entry is then left and the answer is false.
    morceaux.removeLast();  // what follows the last ";"
    // Whole entries only; anything else is read the safe way: mentioned
    // wherever the name appears.
    if (morceaux.size() % 3 != 0) return aides.contains(nom);
    for (qsizetype i = 0; i < morceaux.size(); i += 3) {
        const std::optional<int> position = entier(morceaux[i]);
        const std::optional<int> genre = entier(morceaux[i + 1]);
        // One unreadable number is enough to drop the reading by entries: the answer for the whole
        // text then comes from a plain search for the name.
        if (!position || !genre) return aides.contains(nom);
        if ((*genre == 4 || *genre == 5) && morceaux[i + 2].trimmed() == nom.trimmed()) return true;
    }
    return false;
}

bool Supprimer_Liste(const QString& nom) {
    bool refusee = false;
    {
        // The inner block ends the recordset's life before the confirmation and the deletion.
        db::Recordset rs =
            Base_Courante.openRecordset(QStringLiteral("20vetrask"), db::RecordsetType::Snapshot);
        Sans_Erreur([&] {
            for (; !rs.eof(); rs.moveNext()) {
                const db::Value aides = rs.field(QStringLiteral("AideRemplissage"));
                // A catalogue without aids, or whose aids do not name the list, raises no
                // objection.
                if (aides.isNull() || !Liste_Mentionnee(aides.toString(), nom)) continue;
                avertir(remplir(6, Texte_Non_Nul(rs.field(QStringLiteral("NomCatalogue")))));
                refusee = true;
            }
        });
    }
    if (refusee) return false;
    if (forms::messageBox(remplir(7, nom), forms::Buttons::YesNo, forms::Icon::Question, {}, 2) !=
        forms::Answer::Yes) {
        return false;
    }
    try {
        Base_Courante.deleteTable(table_liste(nom));
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    // The answer comes from the database itself, so a deletion that failed gives false after its
    // error box.
    return !Base_Courante.hasTable(table_liste(nom));
}

bool Verifier_Nom_Liste(QString& nom, QWidget* listes) {
    // Holds the caller's name by reference and empties it after the box. The message is built
    // before the call, so it can still quote the refused name.
    auto refuser = [&nom](const QString& texte) {
        avertir(texte);
        nom.clear();
        return false;
    };
    if (nom.isEmpty()) return refuser(remplir(2));
    for (const QChar c : nom) {
        if (code_refuse(platform::codepage::windows1252Code(c))) {
            forms::beep();
            return refuser(remplir(2));
        }
    }
    // A name of exactly 80 characters is accepted.
    if (nom.size() > kLongueurNom) return refuser(remplir(1, nom));
    for (int i = 0; i < Nombre_Liste(listes); ++i) {
        // Compares with the control's entries, not with the database, so the control must already
        // be filled. With "Villes" listed, "VILLES" is refused.
        if (Texte_Liste(listes, i).toUpper() == nom.toUpper()) return refuser(remplir(3, nom));
    }
    return true;
}
