/*
 * Makes a new catalogue out of a dBASE table, one card per row. Menu_Importer_DBF gets the file,
 * passes its path to the Importcata dialog through Chemin_Choisi, reads the name back from
 * Nom_Cata_Import and cleans it before Importer_Table_DBF does the work. That function checks the
 * room left and the columns before it creates anything, then fills the table under an
 * Import_Entier that is validated at the end. Total_Fiches, the running count of cards in all
 * catalogues, grows only after that.
 */
#include "exchange/import_dbf.h"

#include <QFileInfo>
#include <QSet>
#include <vector>

#include "core/creation_catalogue.h"
#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/noms.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "exchange/convertir_valeur.h"
#include "exchange/import_entier.h"
#include "exchange/importcata.h"
#include "platform/db/db.h"
#include "platform/dbase/table.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace dbase = platform::dbase;
namespace forms = platform::forms;
using db::FieldType;

QString Chemin_Choisi;
// Read after the dialog has closed; empty means no import.
QString Nom_Cata_Import;

namespace {

const QString kImport = QStringLiteral("IMPORT");
const QString kColonneImage = QStringLiteral("ORVANTEL");
// The most user fields a catalogue has.
constexpr int kChampsMax = 58;

void Avertir(const QString& texte) {
    forms::messageBox(texte, forms::Buttons::Ok, forms::Icon::Exclamation);
}

// A column of the table that becomes a field of the catalogue.
struct Colonne {
    // Differs from the position in the list when columns are skipped: with the picture in column
    // 0, the first entry has source 1.
    int source;  // index in the dBASE table
    db::FieldDef champ;
};

}  // namespace

// Opens each catalogue table in turn, which is why callers keep the result in Total_Fiches. System
// tables, the registry and tables prefixed "Admin$" or "liste$" hold no cards and are left out.
int Compter_Toutes_Fiches() {
    int total = 0;
    for (const db::TableDef& t : Base_Courante.tablesFields()) {
        // Both prefixes are 6 characters long, so one cut serves the two comparisons.
        const QString debut = t.name.left(6);
        if ((t.attributes & db::kSystemObject) != 0 ||
            debut.compare(QLatin1String("Admin$"), Qt::CaseInsensitive) == 0 ||
            debut.compare(QLatin1String("liste$"), Qt::CaseInsensitive) == 0 ||
            t.name.compare(QLatin1String("20vetrask"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(t.name)),
            db::RecordsetType::Snapshot);
        total += Nombre_Enregistrements(rs);
    }
    return total;
}

// Drops the refused characters instead of rejecting the name. The result may be empty, so it still
// has to be checked.
QString Filtrer_Nom_Import(const QString& nom) {
    QString filtre;
    for (const QChar c : nom) {
        if (!Caractere_Nom_Refuse(c)) filtre += c;
    }
    return filtre;
}

// Types 2, 3, 4 and 6 are all widened to Double and 11 becomes Memo; another number is kept and
// must be a valid FieldType, since the caller casts it.
int Type_Import(int type) {
    switch (type) {
        case 2:
        case 3:
        case 4:
        case 6:
            return static_cast<int>(FieldType::Double);
        case 11:
            return static_cast<int>(FieldType::Memo);
        default:
            return type;
    }
}

void Importer_Table_DBF(const QString& dossier, const QString& table, const QString& catalogue) {
    dbase::Table dbf;
    // Has its own handler because an unreadable table gets a message with its path, such as
    // "/data/clients.DBF", rather than the general error text.
    try {
        dbf = dbase::Table::open(dossier, table);
    } catch (const platform::Error&) {
        Avertir(Texte_Langue_Param(kImport, 8, dossier + table + QStringLiteral(".DBF")));
        return;
    }

    try {
        if (Total_Fiches == 0) Total_Fiches = Compter_Toutes_Fiches();
        int n = dbf.recordCount();

        // With a limit of 1000 and 950 cards present, 50 places are left; a table of 80 rows is
        // then cut to its first 50 if the user agrees, through n, which bounds the copy loop.
        const int place = Limite_Fiches - Total_Fiches;
        const QString limite = Texte_Langue_Param(kImport, 3, QString::number(Limite_Fiches));
        if (place <= 0) {
            Avertir(limite + Texte_Langue(kImport, 6));
            return;
        }
        if (n > place) {
            const forms::Answer reponse =
                forms::messageBox(limite + Texte_Langue_Param(kImport, 4, QString::number(n)) +
                                      Texte_Langue_Param(kImport, 5, QString::number(place)),
                                  forms::Buttons::OkCancel, forms::Icon::Exclamation);
            if (reponse != forms::Answer::Ok) return;
            n = place;
        }

        // The catalogue's fields: the first 58 columns but the picture's and
        // those of a type the engine does not know.
        std::vector<Colonne> colonnes;
        int colonne_image = -1;
        QString champ_nom_fichier;
        QSet<QString> noms;
        // The cap is on columns looked at, not kept: of 60 columns the last two are ignored even
        // when some of the first 58 are skipped.
        const int considerees = std::min(dbf.fieldCount(), kChampsMax);
        for (int i = 0; i < considerees; ++i) {
            const dbase::Field& f = dbf.fields()[static_cast<size_t>(i)];
            if (f.name.compare(kColonneImage, Qt::CaseInsensitive) == 0) {
                // Only its index is kept: the column becomes no field of its own, its values go to
                // stock$Source.
                colonne_image = i;
                continue;
            }
            if (f.type == 0) continue;
            // Field names are one in any letter case, and "stock$" names the
            // catalogue's own fields.
            if (Intitule_Reserve(f.name) || noms.contains(f.name.toLower())) {
                forms::beep();
                Avertir(Texte_Langue_Param(QStringLiteral("CREACATA"), 13, f.name));
                // One bad name refuses the whole import; at this point nothing has been created.
                return;
            }
            noms.insert(f.name.toLower());
            Colonne c;
            c.source = i;
            c.champ.name = f.name;
            c.champ.type = static_cast<FieldType>(Type_Import(f.type));
            // Text keeps the width of its dBASE column, the other types take the engine's default
            // size.
            c.champ.size =
                c.champ.type == FieldType::Text ? f.size : db::defaultFieldSize(c.champ.type);
            // The first text column is the one registered below as ChampsNomsFichier; a table
            // without any is refused.
            if (c.champ.type == FieldType::Text && champ_nom_fichier.isEmpty()) {
                champ_nom_fichier = f.name;
            }
            colonnes.push_back(c);
        }
        if (champ_nom_fichier.isEmpty()) {
            Avertir(Texte_Langue(QStringLiteral("CREACATA"), 15));
            return;
        }

        std::vector<db::FieldDef> champs;
        for (const Colonne& c : colonnes) champs.push_back(c.champ);
        // The table, its registry row and its cards in one transaction: a
        // failure or a kill at any moment leaves either no trace of the
        // catalogue or the whole of it.
        Import_Entier import(catalogue);
        Creer_Table_Fiches(catalogue, champs);
        // Returning destroys the unvalidated import, which takes the table just created with it.
        if (!import.Enregistrer()) return;
        Ecrire_Registre(catalogue, QStringLiteral("ChampsNomsFichier"), champ_nom_fichier);

        int copiees = 0;
        {
            db::Recordset cible = Ouvrir_Table_Fiches(catalogue, db::RecordsetType::Table);
            const std::vector<db::FieldDef> definitions = cible.fieldDefs();
            std::vector<int> index;
            // Positions are looked up by name once, before the loop, because the card table also
            // has its own stock$ fields and its order need not follow colonnes.
            for (const Colonne& c : colonnes) index.push_back(cible.fieldIndex(c.champ.name));
            const int source = cible.fieldIndex(QStringLiteral("stock$Source"));
            const int compteur = cible.fieldIndex(QStringLiteral("stock$cpt"));
            const int label = cible.fieldIndex(QStringLiteral("stock$Label"));
            const auto ecrire = [&](int champ, const db::Value& valeur) {
                // A value that cannot be converted to the target field's type is left unset, and
                // the card is still added.
                if (const auto v =
                        Valeur_Convertie(valeur, definitions[static_cast<size_t>(champ)])) {
                    cible.setField(champ, *v);
                }
            };
            // Starts at 1 because k is also the card's number in stock$cpt. The dBASE table is
            // read forward, one moveNext per card.
            for (int k = 1; k <= n; ++k) {
                cible.addNew();
                for (size_t i = 0; i < colonnes.size(); ++i) {
                    ecrire(index[i], dbf.field(colonnes[i].source));
                }
                if (colonne_image >= 0) ecrire(source, dbf.field(colonne_image));
                cible.setField(compteur, db::Value(k));
                // Written as an empty text, so the label is not left unset.
                cible.setField(label, db::Value(QString()));
                cible.update();
                ++copiees;
                dbf.moveNext();
            }
        }
        import.Valider();
        // Not reached when anything above throws, so the total counts validated cards only.
        Total_Fiches += copiees;
    } catch (const platform::Error& erreur) {
        // The import object is already destroyed when this runs, so the message appears after the
        // undoing.
        Message_Erreur(erreur);
    }
}

Table_Choisie Choisir_Table_DBF(const QString& titre) {
    forms::FileRequest demande;
    demande.title = QStringLiteral("ORVANTEL - ") + titre;
    demande.filter = QStringLiteral("Table DBF (*.dbf)|*.dbf");
    demande.filterIndex = 1;
    demande.initialDir = platform::folders::programDir();
    demande.fileName = QStringLiteral("*.dbf");
    demande.mustExist = true;
    const forms::FileResult choix = forms::showOpen(demande);
    Table_Choisie t;
    // A cancelled choice returns the structure with an empty Chemin, which the caller tests.
    if (!choix.accepted || choix.fileName.isEmpty()) return t;
    const QFileInfo fichier(choix.fileName);
    t.Chemin = choix.fileName;
    t.Dossier = fichier.path() + QLatin1Char('/');
    const QString nom = fichier.fileName();
    // Only the last extension is cut: "/data/clients.2024.dbf" gives Dossier "/data/" and Table
    // "clients.2024".
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    t.Table = point < 0 ? nom : nom.left(point);
    return t;
}

void Menu_Importer_DBF(QWidget* forme) {
    try {
        const Table_Choisie choix = Choisir_Table_DBF(Texte_Langue(kImport, 9));
        if (choix.Chemin.isEmpty()) return;

        Dossier_Impose = false;
        Dossier_Choisi.clear();
        // Set before Importcata is constructed, so the dialog can find the path from the start.
        Chemin_Choisi = choix.Chemin;
        {
            Importcata dialogue(forme);
            forms::showModal(&dialogue);
        }
        if (Nom_Cata_Import.isEmpty()) return;

        // The name the catalogue really gets, checked before anything is made.
        QString nom = Tronquer_Nom(Filtrer_Nom_Import(Nom_Cata_Import));
        // Cleaning and shortening can change the name, so this tests the final form.
        if (!NomCataOk(nom)) return;

        // Guarded apart, so a failing hourglass does not stop the import.
        Sans_Erreur([forme] { Sablier_On(forme); });
        Importer_Table_DBF(choix.Dossier, choix.Table, nom);
        Sans_Erreur([forme] { Sablier_Off(forme); });
    } catch (const std::exception&) {
        // Importer_Table_DBF reports database errors itself; what still arrives here ends the
        // command without a message, after the hourglass is taken off.
        Sans_Erreur([forme] { Sablier_Off(forme); });
    }
}
