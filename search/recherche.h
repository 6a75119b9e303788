#pragma once

// Searches over the open catalogue: one condition (field, operator, value)
// made into a fragment of SQL and a readable line, the typed values checked
// against the field's type, the lists of the dialogs that ask for a
// condition, the search run and kept as Critere_Recherche, its recount, and
// the card a view opens at.
//
// A typed value reaches SQL only as a literal written here: texts quoted by
// the database layer, numbers and dates written from the value read, Booleans
// as -1, 0 or 1, field names through quoteIdentifier.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/regional.h"
#include "platform/db/recordset.h"
#include "search/dialogue_recherche.h"

// ---- State of the open search dialog ----
// The criteria being built (SQL fragments and the words that join them),
// without the apply-to restriction; "" when nothing is built yet.
extern QString Critere_En_Cours;
// The apply-to restriction: "", the marked cards or the last search.
extern QString Clause_Application;
// The entry of Champs whose operators and values are loaded; -1 when none.
extern int Champ_Recherche_Courant;

// ---- Literals ----
// "-1" for the yes word, "0" for the no word (either case), "1" otherwise.
QString Booleen_SQL(const QString& texte);
// The text read as a date under the regional settings, written as the
// dialect's literal with a four-digit year ("#3/12/1999 2:05:09 PM#"); ""
// when it does not read as a date.
QString Date_SQL(const QString& texte);
QString Date_SQL(const QString& texte, const QLocale& regional);
// The text with every apostrophe doubled, as the database layer quotes it.
QString Doubler_Apostrophes(const QString& texte);

// A number in plain decimal form with a point ("12.5", "-3", "0.001").
QString Nombre_SQL(double nombre);

// The operators offered for a field type, in their order.
QStringList Operateurs_Type(int type);
// The fragment of one condition; "" when the value does not read as the
// field's type demands (numbers, dates) or the operator is not one of the
// type's.
QString Fragment_SQL(const QString& champ, int type, const QString& operateur,
                     const QString& valeur, const QLocale& regional);
// 0 when the value passes the check of the field type, else the number of its
// refusal text in RECHSIMPL (2 date, 3 yes/no word, 4 number).
int Refus_Valeur(int type, const QString& valeur, const QLocale& regional);

// The type code of a field of the open catalogue's card table; error 3265
// for a name it does not have.
int Type_Champ(const QString& champ);

// ---- The dialog's condition ----
// Checks the value typed against the selected field's type; a refusal beeps
// and shows its message, and gives false.
bool Verifier_Valeur(Dialogue_Recherche& dialogue);
// The SQL fragment of the dialog's condition into `sql` ("" when there is
// none), and its readable line "field op value" as the result. Bouton_OK is
// enabled exactly when field, operator and value are all there.
QString Critere_SQL(Dialogue_Recherche& dialogue, QString& sql);
// Champs filled with the user fields of the card table, in its order; the
// first one selected when there is one.
void Remplir_Champs_Recherche(Dialogue_Recherche& dialogue);
// The operators and the existing values of the selected field (mode 1 the
// successive search, 2 the multi-criteria one), within the set that
// optionrech names.
void Remplir_Operateurs(Dialogue_Recherche& dialogue, int mode);

// ---- The apply-to choice ----
// optionrech filled: all cards, then the marked cards when there are some,
// then the last search when there is one; the first entry selected.
void Remplir_Application(Dialogue_Recherche& dialogue);
// Clause_Application for the entry picked in optionrech.
void Choisir_Application(const QString& entree);

// ---- Running and keeping a search ----
// Runs Critere_En_Cours within Clause_Application, cards of protection level
// 3 left out. Found: the dialog closes and the cards found become the current
// set, shown from the first. None: a beep and RECHERCH 1; nothing changes.
void Lancer_Recherche(Dialogue_Recherche& dialogue);

// The condition of the current set (Mode_Selection) for a query of the card
// table: "" for all cards, the marked cards, the last search, or a basket's
// cards ("1 = 0" for an empty one); a basket that cannot be read shows the
// error box and gives no card. The order clause of the catalogue's sort,
// " order by " and Tri_Courant, "" without a sort.
QString Restriction_Mode_Selection();
QString Ordre_Tri_Courant();

// Nb_Recherchees from Critere_Recherche (0 without one); a criterion that
// takes no card is forgotten. Fiche_Cible back to -1 in every case.
void Recompter_Recherche();

// Rs_Selection on the card of position Fiche_Cible (the first for -1), with
// Fiche_Courante set to it.
void Positionner_Fiche_Courante();

// The record set on its n-th record from 1 (the first for n below 2), and
// Fiche_Courante set to it.
void Avancer_Position(platform::db::Recordset& rs, int n);
