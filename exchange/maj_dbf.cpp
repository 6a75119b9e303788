/*
 * Updates a catalogue from a dBASE table, pairing rows and cards by the value of one key field.
 * The menu command runs the dialogs for the catalogue, the table and the options, then hands over
 * to Mettre_A_Jour_Depuis_DBF. That function checks the structure, indexes the cards by key in one
 * pass, then walks the table, editing the card found or adding one, and last marks the cards whose
 * key the table lacks if asked. The key field and the marking option reach it through globals, so
 * they must be set before the call.
 */
#include "exchange/maj_dbf.h"

#include <cmath>
#include <map>
#include <set>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/textes.h"
#include "core/transaction.h"
#include "exchange/convertir_valeur.h"
#include "exchange/import_dbf.h"
#include "exchange/majfichierdbf.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "platform/dbase/table.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "views/vue.h"

namespace db = platform::db;
namespace dbase = platform::dbase;
namespace forms = platform::forms;
using db::FieldType;

QString Fichier_DBF;
bool Maj_DBF_Ok = false;
QString Champ_Cle_DBF;
// Only the value 1 is told apart in the update: it clears the old marks, marks the cards missing
// from the table and reports their number. With any other value the marks of existing cards stay
// as they are.
int Option_Marquage_DBF = 2;

namespace {

const QString kImport = QStringLiteral("IMPORT");
const QString kMajRap = QStringLiteral("MAJRAP");
const QString kMarque = QStringLiteral("stock$mark");

bool Champ_Systeme(const QString& nom) {
    // The prefix is compared without regard to case, so "STOCK$Cpt" is a system field too. A name
    // shorter than six characters cannot match.
    return nom.left(6).compare(QLatin1String("stock$"), Qt::CaseInsensitive) == 0;
}

// A key as the database's "=" compares it: text without regard to case,
// numbers (Booleans, currencies and dates with them) by value. Text is kept
// in UTF-8, as the collation reads it, so that each comparison converts
// nothing.
struct Cle {
    // Tells which member carries the key: t when true, n when false.
    bool texte = false;
    QByteArray t;
    double n = 0;
};

struct Avant {
    bool operator()(const Cle& a, const Cle& b) const {
        // Only the first key's kind is looked at, so one map or set must hold keys of a single
        // kind, and be searched with that kind. Verifier_Types sees to this before a key of one
        // side is sought among those of the other. Keys of which neither comes before the other
        // count as the same key.
        return a.texte ? db::compareUtf8(a.t.constData(), static_cast<int>(a.t.size()),
                                         b.t.constData(), static_cast<int>(b.t.size())) < 0
                       : a.n < b.n;
    }
};

bool Genre_Texte(int type) {
    return type == static_cast<int>(FieldType::Text) || type == static_cast<int>(FieldType::Memo);
}

// A value of a field of one type sought in a field of another: text only
// in text, numbers and dates only in numbers and dates.
void Verifier_Types(int type_valeur, int type_champ) {
    // Type 0 is refused on either side, even against another 0, which the comparison of kinds
    // alone would let pass.
    if (Genre_Texte(type_valeur) != Genre_Texte(type_champ) || type_valeur == 0 ||
        type_champ == 0) {
        throw db::makeError(db::kTypeMismatch);
    }
}

// Reduces a value to its comparable form. The callers test for null first, since a null must never
// match another null.
Cle Cle_De(const db::Value& v) {
    Cle c;
    switch (v.type()) {
        case FieldType::Text:
        case FieldType::Memo:
            c.texte = true;
            c.t = v.toString().toUtf8();
            break;
        case FieldType::Boolean:
            // True is -1, so a Boolean key equals a numeric key of -1, not of 1.
            c.n = v.toBool() ? -1 : 0;
            break;
        case FieldType::Currency:
            // The currency is held in ten-thousandths: 125000 becomes 12.5.
            c.n = static_cast<double>(v.toCurrency()) / 10000.0;
            break;
        case FieldType::Date:
            // Milliseconds become days with a fraction: 129600000 becomes 1.5.
            c.n = static_cast<double>(v.toDateMs()) / 86400000.0;
            break;
        default:
            c.n = v.toDouble();
            break;
    }
    return c;
}

void Avertir(const QString& texte, forms::Icon icone = forms::Icon::Exclamation) {
    forms::messageBox(texte, forms::Buttons::Ok, icone);
}

// The counts and the view of the open catalogue after it was updated.
void Rafraichir_Catalogue_Ouvert(const QString& catalogue) {
    // Only the catalogue on display has counts and a view to bring up to date; an update of
    // another one leaves them alone.
    if (!Catalogue_Ouvert || catalogue.compare(Catalogue_Courant, Qt::CaseInsensitive) != 0) {
        return;
    }
    Sans_Erreur([] {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select count(*) from %1 where %2 = true")
                .arg(db::quoteIdentifier(Catalogue_Courant), db::quoteIdentifier(kMarque)),
            db::RecordsetType::Snapshot);
        Nb_Marquees = static_cast<int>(rs.field(0).toLong());
    });
    // Taken before the recount. Outside state 2, a catalogue that now has cards gets a view
    // loaded; otherwise the view is refreshed.
    const bool sans_vue = Etat_Catalogue != 2;
    Sans_Erreur([] { Compter_Fiches(false); });
    if (sans_vue && Nb_Fiches > 0) {
        Sans_Erreur([] { Charger_Vue(1); });
    } else {
        Sans_Erreur([] { Rafraichir_Vue(); });
    }
}

}  // namespace

// The check goes one way: each user field of the catalogue must exist in the table by name, while
// further fields of the table are ignored. Types are not compared here.
bool Verifier_Structure_DBF(const db::Recordset& catalogue, const dbase::Table& dbf) {
    for (const db::FieldDef& f : catalogue.fieldDefs()) {
        if (static_cast<int>(f.type) == 0 || Champ_Systeme(f.name)) continue;
        if (dbf.fieldIndex(f.name) < 0) return false;
    }
    return true;
}

void Effacer_Marques(const QString& catalogue) {
    // The statement runs on Base_Courante, so when the update calls it, it falls within the
    // transaction opened there.
    Sans_Erreur([&] {
        Base_Courante.execute(
            QStringLiteral("update %1 set %2 = false")
                .arg(db::quoteIdentifier(catalogue), db::quoteIdentifier(kMarque)));
    });
}

void Mettre_A_Jour_Depuis_DBF(const QString& dossier, const QString& table,
                              const QString& catalogue) {
    dbase::Table dbf;
    try {
        dbf = dbase::Table::open(dossier, table);
    } catch (const platform::Error&) {
        // The folder ends with "/", so the message gets the full path by plain joining.
        Avertir(Texte_Langue_Param(kImport, 8, dossier + table + QStringLiteral(".DBF")));
        return;
    }

    // Each finished row falls into exactly one of the first three counts, so their sum is the
    // number of rows. They count rows, not cards: two rows with the same key that update one card
    // count twice. They live outside the try because the totals are corrected after a failure too.
    int mises_a_jour = 0;
    int ajoutees = 0;
    int sans_cle = 0;
    int marquees = 0;
    bool fini = false;
    try {
        db::Recordset cartes = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(catalogue)),
            db::RecordsetType::Dynaset);
        // Checked before the marks are cleared: a refused table changes nothing.
        if (!Verifier_Structure_DBF(cartes, dbf)) {
            forms::beep();
            Avertir(Texte_Langue(kImport, 33));
            Avertir(Texte_Langue(kMajRap, 9), forms::Icon::Information);
            return;
        }

        const std::vector<db::FieldDef> definitions = cartes.fieldDefs();
        const int cle_carte = cartes.fieldIndex(Champ_Cle_DBF);
        const int cle_dbf = dbf.fieldIndex(Champ_Cle_DBF);
        if (cle_carte < 0 || cle_dbf < 0) throw db::makeError(db::kItemNotFound);
        const int type_carte = static_cast<int>(definitions[static_cast<size_t>(cle_carte)].type);
        const int type_dbf = dbf.fields()[static_cast<size_t>(cle_dbf)].type;
        // Negative when the table has no such field; the picture step is then skipped for each
        // row.
        const int image = dbf.fieldIndex(QStringLiteral("ORVANTEL"));
        // The user fields of the card and the table's field of each name.
        std::vector<std::pair<int, int>> copies;
        // The pairs are resolved once here, so the loop over the rows works with indexes and looks
        // up no user field by name.
        for (size_t i = 0; i < definitions.size(); ++i) {
            if (Champ_Systeme(definitions[i].name)) continue;
            const int source = dbf.fieldIndex(definitions[i].name);
            if (source < 0) throw db::makeError(db::kItemNotFound);
            copies.emplace_back(static_cast<int>(i), source);
        }
        const auto ecrire = [&](int champ, const db::Value& valeur) {
            // When the conversion yields nothing, the field is not written: an edited card keeps
            // its old value there.
            if (const auto v = Valeur_Convertie(valeur, definitions[static_cast<size_t>(champ)])) {
                cartes.setField(champ, *v);
            }
        };
        const auto vider = [&](const char* champ) {
            Sans_Erreur([&] { cartes.setField(QString::fromLatin1(champ), QString()); });
        };

        // One transaction for the run; a failure keeps what was written.
        Transaction ecriture(Base_Courante);
        try {
            // The old marks go before the rows are read, so that after a full run only the cards
            // missing from the table are marked.
            if (Option_Marquage_DBF == 1) {
                Effacer_Marques(catalogue);
                forms::doEvents();
            }

            // Each key's first card in the set's order, and the next card number.
            std::map<Cle, QByteArray, Avant> premiere_carte;
            std::set<Cle, Avant> cles_table;
            qint64 numero = 0;
            // An empty table has no key to look up, so the cards need no index.
            if (dbf.recordCount() > 0) {
                for (cartes.moveFirst(); !cartes.eof(); cartes.moveNext()) {
                    const db::Value v = cartes.field(cle_carte);
                    // emplace leaves an existing entry alone, which is what makes the first of
                    // several cards with the same key the one updated.
                    if (!v.isNull()) premiere_carte.emplace(Cle_De(v), cartes.bookmark());
                    // Ends as the number of the last card read and is raised before each use:
                    // after 41, the first card added gets 42.
                    numero = cartes.field(QStringLiteral("stock$cpt")).toLong();
                }
                dbf.moveFirst();
            }

            for (; !dbf.eof(); dbf.moveNext()) {
                const db::Value cle = dbf.field(cle_dbf);
                std::map<Cle, QByteArray, Avant>::const_iterator trouvee = premiere_carte.end();
                // A row without key cannot be matched, so it always becomes a new card, with its
                // own count.
                if (cle.isNull()) {
                    ++sans_cle;
                } else {
                    Verifier_Types(type_dbf, type_carte);
                    Cle c = Cle_De(cle);
                    // The search must come before the insertion, which moves the key away and
                    // leaves c unfit for reading.
                    trouvee = premiere_carte.find(c);
                    cles_table.insert(std::move(c));
                }
                const bool ajout = trouvee == premiere_carte.end();
                if (!ajout) {
                    ++mises_a_jour;
                    // The bookmark makes the matched card current, so that edit opens that card
                    // and not the one last visited.
                    cartes.setBookmark(trouvee->second);
                    cartes.edit();
                } else {
                    // Rows without key were counted above; leaving them out here keeps the counts
                    // apart.
                    if (!cle.isNull()) ++ajoutees;
                    cartes.addNew();
                    ++numero;
                    // The copies further down leave out system fields, so a new card gets its
                    // starting values for them here.
                    for (const char* champ : {"stock$Source", "stock$Cible"}) vider(champ);
                    Sans_Erreur([&] { cartes.setField(kMarque, false); });
                    Sans_Erreur([&] { cartes.setField(QStringLiteral("stock$cpt"), numero); });
                    for (const char* champ :
                         {"stock$imagette", "stock$Label", "stock$Musique", "stock$Extra"}) {
                        vider(champ);
                    }
                }
                if (image >= 0) {
                    const db::Value chemin = dbf.field(image);
                    // The text NULL, in any case, means that the row says nothing about the
                    // picture, and the card keeps its own. Any other value replaces the source,
                    // and the three fields that went with the former one are emptied.
                    if (Texte_Non_Nul(chemin).compare(QLatin1String("NULL"), Qt::CaseInsensitive) !=
                        0) {
                        ecrire(cartes.fieldIndex(QStringLiteral("stock$Source")), chemin);
                        for (const char* champ : {"stock$Cible", "stock$imagette", "stock$Label"}) {
                            vider(champ);
                        }
                    }
                }
                // When the key is among these fields, a card found as "abc" takes over the table's
                // spelling "ABC"; the index stays valid, since case does not count in it.
                for (const auto& [champ, source] : copies) ecrire(champ, dbf.field(source));
                // Read back before update closes the edit, so that the index receives the key as
                // converted for the card and not as the table had it.
                const db::Value cle_ecrite = cartes.field(cle_carte);
                cartes.update();
                // The added card joins the index, so a later row with the same key updates it. Two
                // rows "A1" unknown to the catalogue thus give one card, counted as one addition
                // and one update.
                if (ajout && !cle_ecrite.isNull()) {
                    premiere_carte.emplace(Cle_De(cle_ecrite), cartes.lastModified());
                }
            }

            // The cards the table does not name; a card without key is named.
            for (cartes.moveFirst(); !cartes.eof(); cartes.moveNext()) {
                const db::Value v = cartes.field(cle_carte);
                if (v.isNull()) continue;
                Verifier_Types(type_carte, type_dbf);
                // This pass also runs for an empty table: with option 1, each card that has a key
                // is then marked.
                if (cles_table.count(Cle_De(v)) != 0 || Option_Marquage_DBF != 1) continue;
                ++marquees;
                cartes.edit();
                cartes.setField(kMarque, true);
                cartes.update();
            }
            ecriture.Valider();
            // Set only after the commit, so the report appears for a complete run alone.
            fini = true;
        } catch (const platform::Error&) {
            // The commit comes before the rethrow: the cards written up to the error are kept, and
            // the outer handler then shows the error.
            Sans_Erreur([&] { ecriture.Valider(); });
            throw;
        }
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
    // Done after a failure too, as the cards added before it stay. With a total of 100, 3
    // additions and 2 rows without key give 105; a total of 0 is left as it is.
    if (Total_Fiches != 0) Total_Fiches += ajoutees + sans_cle;
    Rafraichir_Catalogue_Ouvert(catalogue);
    if (!fini) return;

    QString rapport =
        Texte_Langue_Param(kMajRap, 10, catalogue) + QStringLiteral("\n\n") +
        Texte_Langue_Param(kMajRap, 17, QString::number(mises_a_jour + ajoutees + sans_cle));
    const auto ajouter = [&](int numero, int compte) {
        // A count of zero gets no line. With 12 updates, 3 additions and 1 row without key, the
        // total above reads 16 and three lines follow.
        if (compte != 0) rapport += Texte_Langue_Param(kMajRap, numero, QString::number(compte));
    };
    ajouter(14, mises_a_jour);
    ajouter(15, ajoutees);
    ajouter(16, sans_cle);
    if (Option_Marquage_DBF == 1) ajouter(19, marquees);
    // The hourglass that the menu command turned on goes before the box waits for an answer.
    Sans_Erreur([] { Sablier_Off(nullptr); });
    Avertir(rapport, forms::Icon::Information);
}

void Menu_Mettre_A_Jour_DBF(QWidget* forme) {
    // Read once, so that each call that sends the baskets back is paired with one that brings them
    // forward, whatever the dialogs do to the state.
    const bool paniers = Etat_Catalogue == 2;
    Sans_Erreur([] { Titre_Dialogue_Catalogue = Texte_Langue(kImport, 31); });
    // Reset before the dialog opens, so that a cancel is not read as an earlier choice.
    Choix_Catalogue_Valide = false;
    Sans_Erreur([&] {
        if (paniers) Paniers_Arriere_Plan();
        {
            // The inner block destroys the dialog before the baskets come forward.
            Ouvrir_catalogue choix(forme);
            forms::showModal(&choix);
        }
        if (paniers) Paniers_Au_Premier_Plan();
    });
    if (!Choix_Catalogue_Valide) return;

    try {
        const Table_Choisie choix = Choisir_Table_DBF(Texte_Langue(kImport, 32));
        if (!choix.Chemin.isEmpty()) {
            // Set before the options dialog is built, which follows at once.
            Fichier_DBF = choix.Chemin;
            if (paniers) Paniers_Arriere_Plan();
            {
                MajFichierDBF dialogue(forme);
                forms::showModal(&dialogue);
            }
            if (paniers) Paniers_Au_Premier_Plan();
            if (Maj_DBF_Ok) {
                Sans_Erreur([forme] { Sablier_On(forme); });
                Mettre_A_Jour_Depuis_DBF(choix.Dossier, choix.Table, Catalogue_Choisi);
            }
        }
    } catch (const std::exception&) {
        // A cancel or a failure of the dialogs ends the command quietly.
    }
    // Reached also when no table was chosen or an exception was caught, so the hourglass does not
    // outlast the command.
    Sans_Erreur([forme] { Sablier_Off(forme); });
}
