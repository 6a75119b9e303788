/*
 * Applies an edited structure to a catalogue, either by appending the new fields or by building a
 * second card table, copying the cards into it with converted values and deleting the old one.
 * Appliquer_Structure runs the steps in one transaction on Base_Courante: the tables first, then
 * the registry row, then the baskets, then the commit. A platform error on the way is shown to the
 * user and gives false.
 */
#include "catalogues/appliquer_structure.h"

#include <QStringList>

#include "baskets/paniers.h"
#include "core/erreur.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/structure.h"
#include "core/transaction.h"
#include "exchange/convertir_valeur.h"
#include "platform/db/db.h"

namespace db = platform::db;

namespace {

const QString kRefunique = QStringLiteral("stock$Refunique");

// A value the field takes as it is; one it would refuse is left out (Null).
db::Value Valeur_Admise(const db::Value& valeur, const db::FieldDef& champ) {
    try {
        db::Value v = db::Value::convert(valeur, champ.type);
        if (!v.isNull() &&
            (champ.type == db::FieldType::Text || champ.type == db::FieldType::Memo)) {
            const QString texte = v.toString();
            // A text too long is dropped whole, not cut: 21 characters for a Text field of size 20
            // give Null, and so does an empty text where the field forbids one.
            if ((texte.isEmpty() && !champ.allowZeroLength) ||
                (champ.type == db::FieldType::Text && texte.size() > champ.size)) {
                return db::Value::null(champ.type);
            }
        }
        return v;
    } catch (const platform::Error&) {
        return db::Value::null(champ.type);
    }
}

// The card table `nom` from the array, with stock$Refunique when the old
// table has it.
void Creer_Table_Reconstruite(const QString& nom, bool avec_refunique) {
    Creer_Table_Fiches(nom);
    if (avec_refunique) {
        Base_Courante.appendField(nom, Champ_Refunique());
    }
}

// The next number the old table would have given a card.
qint64 Numero_Suivant(const QString& table) {
    // Adds a real row to read the number it gets, so this must run after the cards are copied, on
    // a table that is about to be deleted.
    db::Recordset rs = Ouvrir_Table_Fiches(table, db::RecordsetType::Table);
    rs.addNew();
    rs.update();
    rs.setBookmark(rs.lastModified());
    return rs.field(kRefunique).toLong();
}

void Ecrire_Registre_Structure() {
    // The row is still filed under the old name, so it is opened with Catalogue_Choisi and renamed
    // here. The name is written outside Sans_Erreur, so a failure there reaches
    // Appliquer_Structure.
    db::Recordset ligne = Ouvrir_Ligne_Registre(Catalogue_Choisi, db::RecordsetType::Dynaset);
    ligne.edit();
    ligne.setField(QStringLiteral("NomCatalogue"), Nom_Structure);
    Sans_Erreur([&] { ligne.setField(QStringLiteral("ChampsNomsFichier"), Champ_Nom_Fichier()); });
    if (!Champs_Inchanges) {
        Sans_Erreur([&] { ligne.setField(QStringLiteral("Tri"), QString()); });
    }
    if (!Ajout_Seul) {
        Sans_Erreur([&] { ligne.setField(QStringLiteral("AideRemplissage"), QString()); });
    }
    Sans_Erreur([&] { ligne.setField(QStringLiteral("Description"), Description_Structure); });
    ligne.update();
}

}  // namespace

void Ajouter_Champs_Nouveaux() {
    for (const Definition_Champ& champ : Champs_Structure) {
        // Source is the field's column in the old table; -1 marks a field that has none and must
        // be added.
        if (champ.Source == -1) {
            Base_Courante.appendField(Nom_Structure, Champ_Utilisateur(champ));
        }
    }
}

void Copier_Fiches_Converties(const QString& ancienne, const QString& nouvelle) {
    // The first Nb_Champs_Structure columns of the new table must be in the order of
    // Champs_Structure, since values are paired by position.
    const db::TableDef cible = Base_Courante.tableFields(nouvelle);
    const int nb_champs = Nb_Champs_Structure();
    QStringList colonnes;
    QStringList marques;
    for (const db::FieldDef& champ : cible.fields) {
        colonnes << db::quoteIdentifier(champ.name);
        marques << QStringLiteral("?");
    }
    const QString insertion =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(db::quoteIdentifier(nouvelle), colonnes.join(QLatin1Char(',')),
                 marques.join(QLatin1Char(',')));
    bool numeros = false;
    qint64 dernier = 0;
    {
        // The block ends the recordset on the old table before Numero_Suivant opens that table
        // again and adds a row.
        db::Recordset source = Ouvrir_Table_Fiches(ancienne, db::RecordsetType::Table);
        // Where each further field of the new table comes from in the old one.
        std::vector<int> origines;
        for (size_t i = static_cast<size_t>(nb_champs); i < cible.fields.size(); ++i) {
            // A negative index means the old table lacks the field, which then stays Null.
            origines.push_back(source.fieldIndex(cible.fields[i].name));
        }
        numeros = cible.field(kRefunique) != nullptr && source.hasField(kRefunique);
        std::vector<db::Value> valeurs(cible.fields.size());
        for (; !source.eof(); source.moveNext()) {
            for (int i = 0; i < nb_champs; ++i) {
                const auto& champ = Champs_Structure[static_cast<size_t>(i)];
                const db::FieldDef& definition = cible.fields[static_cast<size_t>(i)];
                db::Value valeur = db::Value::null(definition.type);
                if (champ.Source != -1) {
                    // A value that cannot be read or converted leaves its field Null; the card
                    // itself is still copied.
                    try {
                        if (auto v = Valeur_Convertie(source.field(champ.Source), definition)) {
                            valeur = Valeur_Admise(*v, definition);
                        }
                    } catch (const platform::Error&) {
                    }
                }
                valeurs[static_cast<size_t>(i)] = valeur;
            }
            for (size_t k = 0; k < origines.size(); ++k) {
                const db::FieldDef& definition = cible.fields[static_cast<size_t>(nb_champs) + k];
                valeurs[static_cast<size_t>(nb_champs) + k] =
                    origines[k] < 0 ? db::Value::null(definition.type)
                                    : Valeur_Admise(source.field(origines[k]), definition);
            }
            if (numeros) {
                dernier = std::max(dernier, source.field(kRefunique).toLong());
            }
            Base_Courante.execute(insertion, valeurs);
        }
    }
    if (numeros) {
        // A number once given is never given again, so that no basket or
        // archive naming a deleted card comes to name a new one.
        const qint64 suivant = Numero_Suivant(ancienne);
        // With cards copied up to 40 and a next number of 46, number 45 is inserted and deleted,
        // to move the new table's counter on so that 46 comes next. With a next number of 41
        // nothing is needed.
        if (suivant - 1 > dernier) {
            const QString t = db::quoteIdentifier(nouvelle);
            const QString r = db::quoteIdentifier(kRefunique);
            Base_Courante.execute(QStringLiteral("insert into %1 (%2) values (?)").arg(t, r),
                                  {db::Value(suivant - 1)});
            Base_Courante.execute(QStringLiteral("delete * from %1 where %2 = ?").arg(t, r),
                                  {db::Value(suivant - 1)});
        }
    }
}

bool Appliquer_Structure() {
    // A change of case alone is no rename here: the table is rebuilt under the temporary name and
    // takes the new spelling at the end.
    const bool renomme =
        !Ajout_Seul && Nom_Structure.compare(Catalogue_Choisi, Qt::CaseInsensitive) != 0;
    bool paniers_renommes = false;
    try {
        Transaction transaction(Base_Courante);
        if (Ajout_Seul) {
            Ajouter_Champs_Nouveaux();
        } else {
            const QString table = renomme ? Nom_Structure : Table_Reconstruction;
            if (!renomme && Base_Courante.hasTable(Table_Reconstruction)) {
                Base_Courante.deleteTable(Table_Reconstruction);
            }
            Creer_Table_Reconstruite(
                table, Base_Courante.tableFields(Catalogue_Choisi).field(kRefunique) != nullptr);
            Copier_Fiches_Converties(Catalogue_Choisi, table);
            // Deleted only after the copy, and before the rename below, which needs the name free.
            Base_Courante.deleteTable(Catalogue_Choisi);
            if (!renomme) {
                Base_Courante.renameTable(Table_Reconstruction, Nom_Structure);
            }
        }
        Ecrire_Registre_Structure();
        // Last, in their own database: a failure here still undoes the rest.
        if (renomme) {
            Renommer_Paniers(Nom_Structure, Catalogue_Choisi);
            paniers_renommes = true;
        }
        transaction.Valider();
        return true;
    } catch (const platform::Error& erreur) {
        // The transaction covers Base_Courante alone, so baskets already renamed, for instance
        // when Valider fails, are renamed back by hand.
        if (paniers_renommes) {
            Sans_Erreur([] { Renommer_Paniers(Catalogue_Choisi, Nom_Structure); });
        }
        Message_Erreur(erreur);
        return false;
    }
}
