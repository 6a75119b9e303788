/*
 * Identifies, defines or changes an administrator whose name and password lie in a database row.
 * The base dialog holds the whole procedure: a click on Command1 opens the row and Valider either
 * stores a new name and password or checks those typed. AdminPrinc and AdminSys supply only the
 * row, its two column names, and what happens on loading and unloading. Success is passed on
 * through the global Admin_Poste_Identifie, which also decides on entry whether the dialog checks
 * or changes.
 */
#include "rights/admin_catalogue.h"

#include "core/brouiller.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/noms_schema.h"
#include "core/plan_paniers.h"
#include "core/registre.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/forms/dialogs.h"
#include "rights/mot_de_passe.h"

namespace db = platform::db;
namespace pf = platform::forms;

// The parameter is a copy, so scrambling it in place leaves the caller's text as it was.
QString Brouille(QString texte) {
    Brouiller(texte, Cle_Brouillage);
    return texte;
}

namespace {

// The typed password against the stored form: the hash, or the older form,
// the password scrambled.
bool mot_de_passe_correct(const QString& tape, const QString& stocke) {
    return Est_Mot_De_Passe_Hache(stocke) ? Verifier_Mot_De_Passe_Hache(tape, stocke)
                                          : Brouille(stocke) == tape;
}

}  // namespace

// ---- Dialogue_Administrateur_Base ----

Dialogue_Administrateur_Base::Dialogue_Administrateur_Base(QWidget* parent, const char* nom)
    : Dialogue_Identification(parent, nom) {}

QString Dialogue_Administrateur_Base::Nom_Stocke() const {
    QString nom;
    Sans_Erreur([&] {
        db::Recordset ligne = Ouvrir_Ligne();
        if (!ligne.eof()) nom = Brouille(Texte_Non_Nul(ligne.field(Colonne_Nom())));
    });
    return nom;
}

void Dialogue_Administrateur_Base::Command1_Click() {
    try {
        // The row is opened afresh at each click, so the check uses what the database holds at
        // that moment.
        db::Recordset ligne = Ouvrir_Ligne();
        Valider(ligne);
    } catch (const platform::Error& erreur) {
        // No row to hold the administrator, or a write refused: nothing is
        // stored and nobody is identified.
        Message_Erreur(erreur);
        close();
    }
}

void Dialogue_Administrateur_Base::Valider(db::Recordset& ligne) {
    // Reading a missing row raises "no current record".
    const QString nom_stocke = Brouille(Texte_Non_Nul(ligne.field(Colonne_Nom())));
    const QString stocke = Texte_Non_Nul(ligne.field(Colonne_Mot_De_Passe()));
    // Both parts are needed: a name stored without a password counts as no administrator.
    const bool defini = !nom_stocke.isEmpty() && !stocke.isEmpty();
    const QString nom = admin[0]->text();
    const QString tape = admin[1]->text();

    if (Admin_Poste_Identifie || !defini) {
        if (nom.isEmpty() || tape.isEmpty()) {
            close();
            return;
        }
        // Returns without closing, so another name can be typed.
        if (!Nom_Acceptable(nom)) return;
        if (Confirmer()) {
            const QString hache = Hacher_Mot_De_Passe(tape);
            // An empty hash means that hashing failed; the row and the flag then stay as they
            // were.
            if (hache.isEmpty()) {
                pf::messageBox(Texte_Langue(QStringLiteral("ADMIN"), 23), pf::Buttons::Ok,
                               pf::Icon::Exclamation);
            } else {
                ligne.edit();
                ligne.setField(Colonne_Nom(), Brouille(nom));
                ligne.setField(Colonne_Mot_De_Passe(), hache);
                ligne.update();
                // Reached only once update has succeeded, since an error leaves for the handler in
                // Command1_Click.
                Admin_Poste_Identifie = true;
            }
        }
        close();
        return;
    }

    if (nom_stocke != nom) {
        Nom_Refuse();
        return;
    }
    if (!mot_de_passe_correct(tape, stocke)) {
        Mot_De_Passe_Refuse();
        return;
    }
    // A password still in its older, readable form is hashed at once.
    if (!Est_Mot_De_Passe_Hache(stocke)) {
        const QString hache = Hacher_Mot_De_Passe(tape);
        if (!hache.isEmpty()) {
            // Caught here because the password has already proved right: a refused write is
            // reported, the older form stays, and identification goes on. In Command1_Click the
            // same error would close the dialog with nobody identified.
            try {
                ligne.edit();
                ligne.setField(Colonne_Mot_De_Passe(), hache);
                ligne.update();
            } catch (const platform::Error& erreur) {
                Message_Erreur(erreur);
            }
        }
    }
    Admin_Poste_Identifie = true;
    close();
}

// ---- AdminPrinc ----

AdminPrinc::AdminPrinc(QWidget* parent) : Dialogue_Administrateur_Base(parent, "AdminPrinc") {
    // Called from this constructor and not from the base one, where Nom_Stocke would reach
    // Ouvrir_Ligne while it is still pure virtual.
    Form_Load();
}

void AdminPrinc::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    setWindowTitle(Texte_Langue(QStringLiteral("ADMIN"), 4) + QLatin1Char(' ') + Catalogue_Courant);
    Textes_Communs();
    if (Admin_Poste_Identifie) admin[0]->setText(Nom_Stocke());
    admin[0]->setFocus();
}

void AdminPrinc::Form_Unload() {
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

db::Recordset AdminPrinc::Ouvrir_Ligne() const {
    return Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Dynaset);
}

QString AdminPrinc::Colonne_Nom() const { return Nom_Colonne_Administrateur; }
QString AdminPrinc::Colonne_Mot_De_Passe() const { return Nom_Colonne_Password; }

// ---- AdminSys ----

AdminSys::AdminSys(QWidget* parent) : Dialogue_Administrateur_Base(parent, "AdminSys") {
    Form_Load();
}

void AdminSys::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("ADMIN"), 5));
    Textes_Communs();
    // Form_Unload repeats this test, so the two calls pair up only if Etat_Catalogue keeps its
    // value while the dialog is open.
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Arriere_Plan(); });
    if (Admin_Poste_Identifie) {
        admin[0]->setText(Nom_Stocke());
        // Puts the cursor after the name without selecting it.
        admin[0]->end(false);
    }
    admin[0]->setFocus();
}

void AdminSys::Form_Unload() {
    if (Etat_Catalogue == 2) Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

db::Recordset AdminSys::Ouvrir_Ligne() const {
    // Valider never moves within the recordset, so only the row it opens on is read and written.
    return Base_Courante.openRecordset(QStringLiteral("select * from [Admin$]"),
                                       db::RecordsetType::Dynaset);
}

QString AdminSys::Colonne_Nom() const { return Nom_Colonne_AdminSys; }
QString AdminSys::Colonne_Mot_De_Passe() const { return Nom_Colonne_PassSys; }
