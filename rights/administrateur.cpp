#include "rights/administrateur.h"

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "rights/droits_poste.h"
#include "rights/mot_de_passe.h"
#include "rights/parametres.h"

Administrateur::Administrateur(QWidget* parent)
    : Dialogue_Identification(parent, "Administrateur") {
    Form_Load();
}

void Administrateur::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    setWindowTitle(Texte_Langue(QStringLiteral("ADMIN"), 3));
    Textes_Communs();
    if (Admin_Poste_Identifie) {
        admin[0]->setText(Droits_Poste.Nom_Administrateur);
    }
    admin[0]->setFocus();
}

void Administrateur::Form_Unload() {
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

void Administrateur::Debloquer_Droits() {
    Parametres::Forme().Activer_Droits(true);
    Admin_Poste_Identifie = true;
}

namespace {

// The typed password against the stored form: the hash, or the password
// itself as an older record kept it.
bool mot_de_passe_correct(const QString& tape) {
    const QString& stocke = Droits_Poste.Mot_De_Passe;
    return Est_Mot_De_Passe_Hache(stocke) ? Verifier_Mot_De_Passe_Hache(tape, stocke)
                                          : tape == stocke;
}

}  // namespace

void Administrateur::Command1_Click() {
    if (Droits_Poste.Administrateur_Defini && !Admin_Poste_Identifie) {
        Identifier();
    } else {
        Definir();
    }
}

void Administrateur::Identifier() {
    if (admin[0]->text() != Droits_Poste.Nom_Administrateur) {
        Nom_Refuse();
        return;
    }
    const QString tape = admin[1]->text();
    if (!mot_de_passe_correct(tape)) {
        Mot_De_Passe_Refuse();
        return;
    }
    // A password the record still holds in clear is hashed at once.
    if (!Est_Mot_De_Passe_Hache(Droits_Poste.Mot_De_Passe)) {
        Droits_Poste_Type droits = Droits_Poste;
        droits.Mot_De_Passe = Hacher_Mot_De_Passe(tape);
        if (!droits.Mot_De_Passe.isEmpty()) Enregistrer_Droits_Poste(droits);
    }
    Debloquer_Droits();
    close();
}

void Administrateur::Definir() {
    const QString nom = admin[0]->text();
    const QString tape = admin[1]->text();
    if (nom.isEmpty() || tape.isEmpty()) {
        close();
        return;
    }
    if (!Nom_Acceptable(nom)) return;
    const bool nouveau = !Droits_Poste.Administrateur_Defini || !mot_de_passe_correct(tape);
    if (nouveau && !Confirmer()) {
        close();
        return;
    }
    Droits_Poste_Type droits = Droits_Poste;
    droits.Nom_Administrateur = nom.left(80);
    // The same password typed again keeps its hash; anything else is hashed
    // with a fresh salt.
    if (nouveau || !Est_Mot_De_Passe_Hache(droits.Mot_De_Passe)) {
        droits.Mot_De_Passe = Hacher_Mot_De_Passe(tape);
    }
    droits.Administrateur_Defini = true;
    if (Enregistrer_Droits_Poste(droits)) {
        Debloquer_Droits();
    } else if (!Droits_Poste.Administrateur_Defini) {
        // Nothing stored: the rights stay locked, but the other settings of
        // the parameters dialog remain reachable.
        Admin_Poste_Identifie = true;
    }
    close();
}
