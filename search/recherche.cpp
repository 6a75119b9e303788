/*
 * Turns a field, an operator and a typed value into a SQL condition, runs the search on the open
 * catalogue and keeps it as the current set. The dialogs are reached through Dialogue_Recherche:
 * their lists are filled here, their value is checked by Verifier_Valeur and their condition is
 * written by Critere_SQL. Lancer_Recherche joins Critere_En_Cours and Clause_Application, counts
 * the cards, and replaces the session's search state just when it finds some. The last functions
 * turn that state back into a condition, a sort clause, a fresh count and a card position.
 */
#include "search/recherche.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

#include "baskets/paniers.h"
#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "search/valeurs_champ.h"
#include "views/vue.h"

namespace db = platform::db;
namespace forms = platform::forms;

QString Critere_En_Cours;
QString Clause_Application;
int Champ_Recherche_Courant = -1;

namespace {

bool egaux(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString commun(int numero) { return Texte_Langue(QStringLiteral("COMMUN"), numero); }
QString cible(int numero) { return Texte_Langue(QStringLiteral("RECHCIBL"), numero); }

// A type code not named here counts as a number, in agreement with the default cases of
// Operateurs_Type and Fragment_SQL.
bool est_nombre(int type) {
    return type != static_cast<int>(db::FieldType::Boolean) &&
           type != static_cast<int>(db::FieldType::Date) &&
           type != static_cast<int>(db::FieldType::Text) &&
           type != static_cast<int>(db::FieldType::Memo);
}

// Restriction of a search to the cards a user may see.
QString restriction_protection() {
    // Begins with "and", so it can only be appended to a query that already has its where clause.
    return QStringLiteral(" and (") + db::quoteIdentifier(Catalogue_Courant) +
           QStringLiteral(".stock$Protection <> 3)");
}

// The parentheses close the criterion off, so that a restriction appended after them applies to
// the whole of it, even with an OR inside.
QString requete_recherche(const QString& critere) {
    return QStringLiteral("select * from ") + db::quoteIdentifier(Catalogue_Courant) +
           QStringLiteral(" where (") + critere + QStringLiteral(")");
}

}  // namespace

// ---- Literals ----

QString Booleen_SQL(const QString& texte) {
    // True is -1, as in the tests on stock$mark. A text that is neither word gives 1, which equals
    // neither of the other two values.
    if (egaux(texte, commun(15))) {
        return QStringLiteral("-1");
    }
    if (egaux(texte, commun(16))) {
        return QStringLiteral("0");
    }
    return QStringLiteral("1");
}

QString Date_SQL(const QString& texte) { return Date_SQL(texte, Parametres_Regionaux()); }

QString Date_SQL(const QString& texte, const QLocale& regional) {
    const std::optional<QDateTime> d = Lire_Date(texte, regional);
    if (!d) {
        return {};
    }
    // The month is written before the day whatever the regional settings, which serve for reading
    // the text: 3 December 1999 becomes #12/3/1999 followed by the time.
    const QDate jour = d->date();
    const QTime heure = d->time();
    // Hours 0 and 12 are both written 12 and told apart by AM or PM: 00:05:09 gives 12:05:09 AM,
    // and 14:05:09 gives 2:05:09 PM.
    const int h12 = heure.hour() % 12 == 0 ? 12 : heure.hour() % 12;
    // Four digits: a two-digit year would be read back in another century.
    return QStringLiteral("#%1/%2/%3 %4:%5:%6 %7#")
        .arg(jour.month())
        .arg(jour.day())
        .arg(jour.year(), 4, 10, QLatin1Char('0'))
        .arg(h12)
        .arg(heure.minute(), 2, 10, QLatin1Char('0'))
        .arg(heure.second(), 2, 10, QLatin1Char('0'))
        .arg(heure.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString Doubler_Apostrophes(const QString& texte) {
    // The database layer does the quoting and the enclosing quotes are then taken off, so its rule
    // is not written a second time here.
    const QString litteral = db::quoteText(texte);
    return litteral.mid(1, litteral.size() - 2);
}

QString Nombre_SQL(double nombre) {
    // The 'f' format avoids an exponent, and the shortest form keeps just the digits needed to
    // read the same double back. QString::number writes a point whatever the locale.
    return QString::number(nombre, 'f', QLocale::FloatingPointShortest);
}

// The order matters beyond display: Fragment_SQL tells the worded operators of texts and memos by
// their position, so an entry added or moved here changes the SQL written there.
QStringList Operateurs_Type(int type) {
    switch (static_cast<db::FieldType>(type)) {
        case db::FieldType::Boolean:
            return {QStringLiteral("="), QStringLiteral("<>")};
        case db::FieldType::Text:
            return {QStringLiteral("="), QStringLiteral("<>"), commun(27)};
        case db::FieldType::Memo:
            return {commun(25), commun(26)};
        default:
            return {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral(">"),
                    QStringLiteral(">="), QStringLiteral("<"),  QStringLiteral("<=")};
    }
}

QString Fragment_SQL(const QString& champ, int type, const QString& operateur,
                     const QString& valeur, const QLocale& regional) {
    const QStringList operateurs = Operateurs_Type(type);
    qsizetype k = 0;
    // The operator is looked up by its text in the list of its type. What reaches the SQL is the
    // list's own entry or a Like chosen by position, not the caller's text.
    while (k < operateurs.size() && !egaux(operateurs[k], operateur)) {
        ++k;
    }
    if (k == operateurs.size()) {
        return {};
    }
    const QString f = db::quoteIdentifier(champ);
    const QString h = f + QLatin1Char(' ') + operateurs[k];
    switch (static_cast<db::FieldType>(type)) {
        case db::FieldType::Boolean:
            return h + QLatin1Char(' ') + Booleen_SQL(valeur);
        case db::FieldType::Date: {
            const QString date = Date_SQL(valeur, regional);
            return date.isEmpty() ? QString() : h + QLatin1Char(' ') + date;
        }
        case db::FieldType::Text:
            // Position 2 is the worded operator. Its value is quoted as typed, so wildcards are up
            // to the user: Par* looks for texts that begin with Par.
            return k == 2 ? f + QStringLiteral(" Like ") + db::quoteText(valeur)
                          : h + QLatin1Char(' ') + db::quoteText(valeur);
        case db::FieldType::Memo:
            // Memos are searched for a part of their text, so the stars are added here: mer
            // becomes *mer*, with Like for position 0 and Not Like for position 1.
            return f + (k == 0 ? QStringLiteral(" Like ") : QStringLiteral(" Not Like ")) +
                   db::quoteText(QLatin1Char('*') + valeur + QLatin1Char('*'));
        default: {
            const std::optional<double> n = Lire_Nombre(valeur, regional);
            // A value read as 12.5 with the operator >= gives the field, then ">= (12.5 )"; one
            // that does not read as a number gives no fragment at all.
            return n ? h + QStringLiteral(" (") + Nombre_SQL(*n) + QStringLiteral(" )") : QString();
        }
    }
}

int Refus_Valeur(int type, const QString& valeur, const QLocale& regional) {
    if (type == static_cast<int>(db::FieldType::Boolean)) {
        // Stricter than Booleen_SQL, which takes a word it does not know and writes 1 for it.
        return egaux(valeur, commun(15)) || egaux(valeur, commun(16)) ? 0 : 3;
    }
    if (type == static_cast<int>(db::FieldType::Date)) {
        return Lire_Date(valeur, regional) ? 0 : 2;
    }
    if (est_nombre(type)) {
        return Lire_Nombre(valeur, regional) ? 0 : 4;
    }
    // Texts and memos take whatever is typed, an empty value included.
    return 0;
}

int Type_Champ(const QString& champ) {
    const db::TableDef table = Base_Courante.tableFields(Catalogue_Courant);
    const db::FieldDef* f = table.field(champ);
    if (!f) {
        throw db::makeError(db::kItemNotFound, champ);
    }
    return static_cast<int>(f->type);
}

// ---- The dialog's condition ----

bool Verifier_Valeur(Dialogue_Recherche& dialogue) {
    const QString valeur = dialogue.valeur()->currentText();
    const int refus =
        Refus_Valeur(Type_Champ(Texte_Liste(dialogue.Champs())), valeur, Parametres_Regionaux());
    if (refus == 0) {
        return true;
    }
    forms::beep();
    // The refusal code is itself the number of the message, so a new code in Refus_Valeur needs
    // its text in RECHSIMPL.
    forms::messageBox(Texte_Langue_Param(QStringLiteral("RECHSIMPL"), refus, valeur),
                      forms::Buttons::Ok, forms::Icon::Exclamation);
    return false;
}

QString Critere_SQL(Dialogue_Recherche& dialogue, QString& sql) {
    const QString champ = Texte_Liste(dialogue.Champs());
    const QString valeur = dialogue.valeur()->currentText();
    const QString operateur = Texte_Liste(dialogue.Operateurs());
    // The fragment can be empty while the readable line is not, since the line holds at least its
    // two spaces; callers have to test sql and not the result.
    sql = Fragment_SQL(champ, Type_Champ(champ), operateur, valeur, Parametres_Regionaux());
    // Looks only at whether the three parts are filled in, not at whether the value reads as the
    // field's type.
    dialogue.Bouton_OK()->setEnabled(!champ.isEmpty() && !operateur.isEmpty() && !valeur.isEmpty());
    return champ + QLatin1Char(' ') + operateur + QLatin1Char(' ') + valeur;
}

void Remplir_Champs_Recherche(Dialogue_Recherche& dialogue) {
    QWidget* champs = dialogue.Champs();
    Vider_Liste(champs);
    for (const db::FieldDef& f : Base_Courante.tableFields(Catalogue_Courant).fields) {
        // Names beginning with stock$, such as stock$mark and stock$Protection, are not offered as
        // search fields.
        if (!f.name.startsWith(QLatin1String("stock$"), Qt::CaseInsensitive)) {
            Ajouter_Liste(champs, f.name);
        }
    }
    if (Nombre_Liste(champs) > 0) {
        Choisir_Liste(champs, 0);
    }
}

void Remplir_Operateurs(Dialogue_Recherche& dialogue, int mode) {
    // A dialog without an apply-to choice looks at all cards.
    QString portee;
    if (const QComboBox* option = dialogue.optionrech()) {
        // The entry is told by its text and not by its index, because Remplir_Application leaves
        // out the marked cards or the last search when there are none. Whatever is neither of the
        // first two texts means the last search.
        if (egaux(option->currentText(), cible(14))) {
            portee = QStringLiteral("[stock$mark]= (-1) ");
        } else if (!egaux(option->currentText(), cible(13))) {
            portee = Critere_Recherche;
        }
    }
    // Noted so that a dialog can tell that this entry is already loaded and skip loading it again.
    Champ_Recherche_Courant = Indice_Liste(dialogue.Champs());
    const int type = Type_Champ(Texte_Liste(dialogue.Champs()));
    QWidget* operateurs = dialogue.Operateurs();
    Vider_Liste(operateurs);
    dialogue.valeur()->clear();
    dialogue.valeur()->clearEditText();
    for (const QString& op : Operateurs_Type(type)) {
        Ajouter_Liste(operateurs, op);
    }
    // Entry 0 exists for each type, as Operateurs_Type gives no empty list.
    Choisir_Liste(operateurs, 0);
    Remplir_Valeurs(type, dialogue, mode, portee);
}

// ---- The apply-to choice ----

void Remplir_Application(Dialogue_Recherche& dialogue) {
    QComboBox* option = dialogue.optionrech();
    option->clear();
    option->addItem(cible(13));
    if (Nb_Marquees != 0) {
        option->addItem(cible(14));
    }
    if (Nb_Recherchees != 0) {
        option->addItem(cible(15));
    }
    option->setCurrentIndex(0);
}

// A clause built here starts with "and" and is meant to follow a criterion already in parentheses.
void Choisir_Application(const QString& entree) {
    if (egaux(entree, cible(13))) {
        Clause_Application.clear();
    } else if (egaux(entree, cible(14))) {
        Clause_Application = QStringLiteral(" and (stock$mark= -1 )");
    } else {
        Clause_Application = QStringLiteral(" and (") + Critere_Recherche + QLatin1Char(')');
    }
}

// ---- Running and keeping a search ----

void Lancer_Recherche(Dialogue_Recherche& dialogue) {
    if (Critere_En_Cours.isEmpty()) {
        return;
    }
    // The criteria in parentheses, so that an OR among them binds before
    // the apply-to restriction.
    const QString critere =
        QLatin1Char('(') + Critere_En_Cours + QLatin1Char(')') + Clause_Application;
    // Declared outside the try so that it can still be counted and closed when opening fails.
    db::Recordset rs;
    try {
        rs = Base_Courante.openRecordset(requete_recherche(critere) + restriction_protection(),
                                         db::RecordsetType::Snapshot);
    } catch (const platform::Error&) {
        // Counted below as a search without a card, after the error box.
    }
    const int nombre = Nombre_Enregistrements(rs);
    rs.close();
    if (nombre == 0) {
        forms::beep();
        forms::messageBox(Texte_Langue(QStringLiteral("RECHERCH"), 1), forms::Buttons::Ok,
                          forms::Icon::Exclamation);
        return;
    }
    // The dialog is closed before the view is refreshed, and nothing below uses it any more.
    if (QWidget* fenetre = dialogue.Fenetre()) {
        fenetre->close();
    }
    forms::doEvents();
    // The clause may contain the previous Critere_Recherche, so searches nest: b = 2 within a last
    // search (a = 1) is kept as (b = 2) and ((a = 1)).
    Critere_Recherche = critere;
    Nb_Recherchees = nombre;
    // -1 makes Positionner_Fiche_Courante open the first card, and mode 2 makes
    // Restriction_Mode_Selection return the criterion just kept. Both are set before the buttons
    // and the view are refreshed.
    Fiche_Cible = -1;
    Mode_Selection = 2;
    Maj_Boutons_Mode();
    Rafraichir_Vue();
}

QString Restriction_Mode_Selection() {
    switch (Mode_Selection) {
        case 0:
            return {};
        case 1:
            return QStringLiteral("[stock$mark] = (-1)");
        case 2:
            return Critere_Recherche;
        default: {
            QString panier;
            try {
                // Baskets follow the three fixed modes and count from 1: mode 3 is basket 1, mode
                // 4 basket 2.
                panier = Critere_Panier(Catalogue_Courant, Mode_Selection - 2);
            } catch (const platform::Error& e) {
                Message_Erreur(e);
            }
            // An empty text would mean all cards, so an empty or unreadable basket needs a
            // condition that no card meets.
            return panier.isEmpty() ? QStringLiteral("1 = 0") : panier;
        }
    }
}

QString Ordre_Tri_Courant() {
    // The leading space lets the clause be appended straight after a condition.
    return Tri_Courant.isEmpty() ? QString() : QStringLiteral(" order by ") + Tri_Courant;
}

void Recompter_Recherche() {
    Fiche_Cible = -1;
    if (Critere_Recherche.isEmpty()) {
        Nb_Recherchees = 0;
        return;
    }
    db::Recordset rs = Base_Courante.openRecordset(requete_recherche(Critere_Recherche),
                                                   db::RecordsetType::Snapshot);
    Nb_Recherchees = Nombre_Enregistrements(rs);
    if (Nb_Recherchees == 0) {
        // Keeps count and criterion in agreement: once the recount is done, a count of 0 goes with
        // an empty criterion.
        Critere_Recherche.clear();
    }
}

// Both branches start with moveFirst, so Rs_Selection is expected to be open and to hold a card.
void Positionner_Fiche_Courante() {
    if (Fiche_Cible == -1) {
        Rs_Selection.moveFirst();
        Fiche_Courante = 1;
    } else {
        Avancer_Position(Rs_Selection, Fiche_Cible);
    }
}

void Avancer_Position(db::Recordset& rs, int n) {
    // Set to 1 before the move, so that a move that throws does not leave the wanted number as the
    // position.
    Fiche_Courante = 1;
    rs.moveFirst();
    if (n >= 2) {
        // move counts from the current record: for n = 5 it goes 4 on from the first. n is not
        // compared with the number of records, which is left to the caller.
        rs.move(n - 1);
        Fiche_Courante = n;
    }
}
