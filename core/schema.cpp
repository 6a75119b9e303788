/*
 * Tells catalogue tables from the others, creates the registry, card and basket tables, and brings
 * older databases up to the current layout. An update probes for a field or table and adds it when
 * missing; in Base_Courante each such change has its own transaction, so a failed one leaves the
 * rest unharmed. Mettre_A_Jour_Registre deals with the registry and Admin$,
 * Mettre_A_Jour_Champs_Systeme with the card table named by Catalogue_Courant and its basket
 * tables. Both expect Base_Courante to be open.
 */
#include "core/schema.h"

#include <QFileInfo>
#include <cmath>
#include <functional>

#include "core/edition.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/session.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace forms = platform::forms;
using db::FieldDef;
using db::FieldType;

namespace {

const QString kRegistre = QStringLiteral("20vetrask");
const QString kAdmin = QStringLiteral("Admin$");
const QString kProtection = QStringLiteral("stock$Protection");
// The converted protection levels are kept here while the old field goes.
const QString kProtectionProvisoire = QStringLiteral("stock$Protection$conv");

// `zero` decides whether the field accepts an empty text. Attributes and default value stay as
// FieldDef sets them, and callers that need others change the returned copy.
FieldDef Champ(const QString& nom, FieldType type, int taille = 0, bool zero = false) {
    FieldDef f;
    f.name = nom;
    f.type = type;
    f.size = taille;
    f.allowZeroLength = zero;
    return f;
}

// Accepts empty text, unlike a text field made by Champ with its default arguments.
FieldDef Texte(const QString& nom, int taille) { return Champ(nom, FieldType::Text, taille, true); }
FieldDef Memo(const QString& nom) { return Champ(nom, FieldType::Memo, 0, true); }

// A field is missing when its definition cannot be read, whatever the reason
// (no such table, no such field, the database closed).
bool Champ_Manquant(const db::Database& base, const QString& table, const QString& champ) {
    try {
        return base.tableFields(table).field(champ) == nullptr;
    } catch (...) {
        return true;
    }
}

// Any failure to read the definition counts as a missing table, a closed database included. The
// creation tried next then fails too, and its callers swallow that error.
bool Table_Manquante(const db::Database& base, const QString& table) {
    try {
        base.tableFields(table);
        return false;
    } catch (...) {
        return true;
    }
}

// Runs one change of the schema as a whole: on any failure it is undone and
// skipped, so the table stays as it was and is probed again next time.
void Changement(db::Database& base, const std::function<void()>& travail) {
    try {
        // When `travail` throws, the commit is skipped and the transaction ends with the block,
        // before the catch is entered. The caller is not told, so code that depends on the change
        // must probe for it.
        db::Transaction transaction(base);
        travail();
        transaction.commit();
    } catch (...) {
    }
}

void Ajouter_Si_Manquant(db::Database& base, const QString& table, const FieldDef& champ) {
    if (!Champ_Manquant(base, table, champ.name)) return;
    Changement(base, [&] { base.appendField(table, champ); });
}

bool Question_Mise_A_Jour(const QString& objet) {
    const QString texte = Texte_Langue_Param(QStringLiteral("BASE"), 20, objet);
    return forms::messageBox(texte, forms::Buttons::YesNo, forms::Icon::Question, {}, 2) ==
           forms::Answer::Yes;
}

// Asks once for a group of missing fields, then adds those that are missing
// on Yes.
void Ajouter_Groupe(db::Database& base, const QString& table, const std::vector<FieldDef>& groupe,
                    const std::function<QString()>& objet) {
    // A table that lacks nothing raises no question. After the first missing field the one answer
    // holds for the rest of the group; after No nothing is added, and the next run asks again.
    // `objet` is a function so that its text is fetched only when the question is put.
    bool demande = false;
    bool oui = false;
    for (const FieldDef& champ : groupe) {
        if (!Champ_Manquant(base, table, champ.name)) continue;
        if (!demande) {
            demande = true;
            oui = Question_Mise_A_Jour(objet());
        }
        if (oui) Changement(base, [&] { base.appendField(table, champ); });
    }
}

// A protection level as it stood in a field of another type: 0 to 3 are
// kept; anything else (an old Boolean true is -1) gives 0.
int Niveau_Protection(const db::Value& valeur) {
    // Null, a text that is no number, a Boolean and a date give 0. A text is trimmed first, so " 2
    // " gives 2.
    if (valeur.isNull()) return 0;
    double v = 0;
    if (valeur.type() == FieldType::Text || valeur.type() == FieldType::Memo) {
        bool ok = false;
        v = valeur.toString().trimmed().toDouble(&ok);
        if (!ok) return 0;
    } else if (valeur.type() == FieldType::Boolean || valeur.type() == FieldType::Date) {
        return 0;
    } else {
        v = valeur.toDouble();
    }
    // Only whole levels pass: 2.5, 4 and -1 all give 0. A NaN differs from itself and gives 0 as
    // well, so the cast below sees nothing but 0 to 3.
    if (v != std::floor(v) || v < 0 || v > 3) return 0;
    return static_cast<int>(v);
}

// The default serves cards added later; where cards already exist, the callers write the level
// themselves.
FieldDef Champ_Protection() {
    FieldDef f = Champ(kProtection, FieldType::Long, 4);
    f.defaultValue = QStringLiteral("0");
    return f;
}

// A stock$Protection of another type than Long becomes Long with each card's
// level kept, in one transaction.
void Convertir_Protection(db::Database& base, const QString& table) {
    // The field is replaced, not altered: levels go to a provisional Long field, the old field is
    // deleted and made anew, and the levels are copied back. A text "2" thus ends as the number 2.
    // A failure at any step brings back the old field with its values, because everything runs in
    // one Changement.
    Changement(base, [&] {
        const QString t = db::quoteIdentifier(table);
        base.appendField(table, Champ(kProtectionProvisoire, FieldType::Long, 4));
        {
            // The inner block ends the recordset before the fields of its table are deleted and
            // added.
            db::Recordset rs = base.openRecordset(QStringLiteral("select * from ") + t);
            for (; !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs.setField(kProtectionProvisoire, db::Value(Niveau_Protection(rs[kProtection])));
                rs.update();
            }
        }
        base.deleteField(table, kProtection);
        base.appendField(table, Champ_Protection());
        // From the deletion of the old field to this point the provisional field holds the only
        // copy of the levels, so it must not be dropped earlier.
        base.execute(QStringLiteral("update %1 set %2 = %3")
                         .arg(t, db::quoteIdentifier(kProtection),
                              db::quoteIdentifier(kProtectionProvisoire)));
        base.deleteField(table, kProtectionProvisoire);
    });
}

}  // namespace

bool Est_Table_Catalogue(const QString& nom, long attributs) {
    // `attributs` is a set of bits, and the system bit alone is enough to rule a table out.
    if ((attributs & db::kSystemObject) != 0) return false;
    if (nom == kRegistre || nom == kAdmin) return false;
    // The comparisons respect case, so a table named "Liste$x" would count as a catalogue.
    return !nom.startsWith(QStringLiteral("liste$"));
}

QStringList Tables_Catalogues(const platform::db::Database& base) {
    QStringList tables;
    for (const platform::db::TableDef& def : base.tablesFields()) {
        if (Est_Table_Catalogue(def.name, def.attributes)) tables << def.name;
    }
    return tables;
}

QString Chemin_Paniers() {
    return platform::folders::join(platform::folders::programDir(), QStringLiteral("paniers.mdb"));
}

// A platform::Error is shown to the user and not passed on, so a caller that needs the table must
// check that it exists. The columns CodeDevalid1, CodeDevalid2, InfoRest and MImp1 to MImp10 are
// not made here; Mettre_A_Jour_Registre adds them.
void Creer_Table_Registre(db::Database& base) {
    db::TableDef def;
    def.name = kRegistre;
    def.fields = {
        Texte(QStringLiteral("NomCatalogue"), 30),
        Texte(QStringLiteral("CheminStockageImages"), 255),
        Texte(QStringLiteral("ChampsNomsFichier"), 30),
        Texte(QStringLiteral("Tri"), 255),
        Memo(QStringLiteral("DefinitionFichePredefinie")),
        Memo(QStringLiteral("AideRemplissage")),
        Memo(QStringLiteral("Description")),
        Memo(QStringLiteral("DefinitionFicheMixte")),
        Memo(QStringLiteral("ImpressionFiche")),
        Memo(QStringLiteral("DefinitionListe")),
        Memo(QStringLiteral("ImpressionListe")),
        Champ(QStringLiteral("Protection"), FieldType::Boolean),
        Texte(QStringLiteral("Administrateur"), 255),
        Texte(QStringLiteral("Password"), 255),
        Memo(QStringLiteral("Impression3D")),
    };
    try {
        base.createTable(def);
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
}

FieldDef Champ_Utilisateur(const Definition_Champ& champ) {
    // The cast checks nothing: Type must already hold a FieldType value. The size counts for text
    // fields only; the others get 0.
    const auto type = static_cast<FieldType>(champ.Type);
    // User fields keep the engine's defaults: no empty text, no default value.
    return Champ(champ.Intitule, type, type == FieldType::Text ? champ.Taille : 0);
}

// A Long that the engine fills by itself. Creer_Table_Fiches does not add it to a new table;
// Mettre_A_Jour_Champs_Systeme does.
FieldDef Champ_Refunique() {
    FieldDef ref = Champ(QStringLiteral("stock$Refunique"), FieldType::Long, 4);
    ref.attributes = db::kAutoIncrField;
    return ref;
}

// Takes the user fields from the global Champs_Structure, which must be filled before the call,
// and keeps their order.
void Creer_Table_Fiches(const QString& nom) {
    std::vector<FieldDef> utilisateur;
    for (const Definition_Champ& c : Champs_Structure) {
        utilisateur.push_back(Champ_Utilisateur(c));
    }
    Creer_Table_Fiches(nom, utilisateur);
}

// The user fields come first and keep their positions, with the system fields after them. Unlike
// in Creer_Table_Registre, an error from createTable reaches the caller.
void Creer_Table_Fiches(const QString& nom, const std::vector<FieldDef>& utilisateur) {
    db::TableDef def;
    def.name = nom;
    def.fields = utilisateur;
    def.fields.push_back(Texte(QStringLiteral("stock$Source"), 255));
    def.fields.push_back(Texte(QStringLiteral("stock$Cible"), 255));
    def.fields.push_back(Champ(QStringLiteral("stock$mark"), FieldType::Boolean, 1));
    def.fields.push_back(Champ(QStringLiteral("stock$cpt"), FieldType::Long, 4));
    def.fields.push_back(Texte(QStringLiteral("stock$imagette"), 255));
    def.fields.push_back(Texte(QStringLiteral("stock$Label"), 20));
    def.fields.push_back(Texte(QStringLiteral("stock$Musique"), 255));
    def.fields.push_back(Memo(QStringLiteral("stock$Extra")));
    def.fields.push_back(Champ_Protection());
    def.fields.push_back(Texte(QStringLiteral("stock$MotdePasse"), 255));
    def.fields.push_back(Texte(QStringLiteral("stock$MotdePasse1"), 255));
    Base_Courante.createTable(def);
}

void Mettre_A_Jour_Registre() {
    db::Database& base = Base_Courante;

    // Columns of older layouts: added only with the user's consent. Their
    // Memo columns take no empty text, as they always did.
    Ajouter_Groupe(base, kRegistre,
                   {
                       Champ(QStringLiteral("AideRemplissage"), FieldType::Memo),
                       Champ(QStringLiteral("Description"), FieldType::Memo),
                       Champ(QStringLiteral("DefinitionFicheMixte"), FieldType::Memo),
                       Champ(QStringLiteral("ImpressionFiche"), FieldType::Memo),
                       Champ(QStringLiteral("DefinitionListe"), FieldType::Memo),
                       Champ(QStringLiteral("ImpressionListe"), FieldType::Memo),
                       Champ(QStringLiteral("Protection"), FieldType::Boolean),
                   },
                   [] { return Texte_Langue(QStringLiteral("BASE"), 21); });

    // These are added without asking, each in its own transaction, so one that fails does not hold
    // up the next.
    for (const FieldDef& champ : {
             Texte(QStringLiteral("Administrateur"), 255),
             Texte(QStringLiteral("CodeDevalid1"), 255),
             Texte(QStringLiteral("CodeDevalid2"), 255),
             Texte(QStringLiteral("Password"), 255),
             Memo(QStringLiteral("Impression3D")),
             Texte(QStringLiteral("InfoRest"), 255),
         }) {
        Ajouter_Si_Manquant(base, kRegistre, champ);
    }

    if (Table_Manquante(base, kAdmin)) {
        // The table and its one row are made together: if the insert failed after a separate
        // creation, the table would exist without a row and later runs would not add it. The empty
        // texts are accepted because Texte allows them.
        Changement(base, [&] {
            db::TableDef def;
            def.name = kAdmin;
            def.fields = {Texte(QStringLiteral("AdminSys"), 255),
                          Texte(QStringLiteral("PassSys"), 255)};
            base.createTable(def);
            base.execute(
                QStringLiteral("insert into [Admin$] ([AdminSys], [PassSys]) values ('', '')"));
        });
    }

    for (int n = 1; n <= 10; ++n) {
        Ajouter_Si_Manquant(base, kRegistre, Memo(QStringLiteral("MImp%1").arg(n)));
    }
}

// For a catalogue "Photos" the tables are "Photos_paniers1" to "Photos_paniers3", each with a
// single Long column. A table already there keeps its rows, and a failure on one does not stop the
// others.
void Creer_Tables_Paniers(db::Database& paniers, const QString& catalogue) {
    for (int n = 1; n <= 3; ++n) {
        const QString nom = catalogue + QStringLiteral("_paniers") + QString::number(n);
        if (!Table_Manquante(paniers, nom)) continue;
        try {
            db::TableDef def;
            def.name = nom;
            def.fields = {Champ(QStringLiteral("ref"), FieldType::Long, 4)};
            paniers.createTable(def);
        } catch (...) {
        }
    }
}

void Mettre_A_Jour_Champs_Systeme() {
    db::Database& base = Base_Courante;
    const QString table = Catalogue_Courant;

    Ajouter_Groupe(base, table,
                   {
                       Texte(QStringLiteral("stock$Label"), 20),
                       Texte(QStringLiteral("stock$Musique"), 255),
                       Champ(QStringLiteral("stock$Extra"), FieldType::Memo),
                   },
                   [&] { return Texte_Langue_Param(QStringLiteral("BASE"), 22, table); });

    Ajouter_Si_Manquant(base, table, Texte(QStringLiteral("stock$MotdePasse"), 255));
    Ajouter_Si_Manquant(base, table, Texte(QStringLiteral("stock$MotdePasse1"), 255));
    // The engine numbers the existing cards as the field is added.
    Ajouter_Si_Manquant(base, table, Champ_Refunique());

    try {
        // Three cases: a Long field is left alone, another type is converted, and a missing field
        // is added. In the last case the update gives the existing cards level 0, in the same
        // transaction as the new field.
        const db::TableDef definition = base.tableFields(table);
        const FieldDef* protection = definition.field(kProtection);
        if (protection != nullptr && protection->type != FieldType::Long) {
            Convertir_Protection(base, table);
        } else if (protection == nullptr) {
            Changement(base, [&] {
                base.appendField(table, Champ_Protection());
                base.execute(
                    QStringLiteral("update %1 set %2 = 0")
                        .arg(db::quoteIdentifier(table), db::quoteIdentifier(kProtection)));
            });
        }
    } catch (...) {
    }

    // The viewer edition has no baskets and leaves the basket file alone.
    if (Edition_Courante() != Edition::Principale) return;
    const QString chemin = Chemin_Paniers();
    if (!QFileInfo::exists(chemin)) {
        try {
            // The returned object is dropped at once; the file is opened again below in exclusive
            // mode. If creation fails, that opening is still tried and its error swallowed too.
            db::Database::create(chemin, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        } catch (...) {
        }
    }
    // The session may already hold the basket database, exclusively.
    if (Base_Paniers.isOpen()) {
        // A database that was already open is used as it is and left open for its holder, hence
        // the return before the close below.
        Creer_Tables_Paniers(Base_Paniers, table);
        return;
    }
    try {
        Base_Paniers = db::Database::open(chemin, db::OpenMode::Exclusive, false);
        Creer_Tables_Paniers(Base_Paniers, table);
    } catch (...) {
    }
    // Reached only when this method tried to open the file itself, also after an error, so it does
    // not keep the exclusive hold once it returns.
    Base_Paniers.close();
}
