/*
 * Turns the session's state into what the menus and the toolbar show. Each updater calls
 * Calculer_Etats, stops if there is no main window, then sets its own items from small predicates
 * on the database and catalogue states, combined with the workstation rights. A second part
 * handles pressed buttons: a plain button and its twin swap visibility, driven by key tables whose
 * order matches the view and set indexes.
 */
#include "mainwindow/etats_menus.h"

#include "baskets/paniers.h"
#include "cards/fiche_courante.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "exchange/master_cdrom.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/controls.h"
#include "platform/imaging/qtbridge.h"
#include "rights/droits_poste.h"

namespace {

// The order matters: kVues is indexed by Index_Vue_Courante and kEnsembles by Mode_Selection, so
// index 4 is "liste" in one and "panier2" in the other. Moving an entry would press the wrong
// button.
const char* const kVues[] = {"mixte", "simple", "double", "predefinie", "liste", "imagettes"};
const char* const kEnsembles[] = {"toutes",  "marquees", "selectionnees",
                                  "panier1", "panier2",  "panier3"};
const char* const kSources[] = {"periload", "peripaste", "periscan"};

bool base_ouverte() { return Etat_Base == 2; }
bool aucun_catalogue() { return Etat_Catalogue == 0; }
// Catalogue state 1 counts as open but does not satisfy fiches(): closing is then enabled while
// printing is not. State 2 satisfies both.
bool catalogue_ouvert() { return Etat_Catalogue > 0; }
bool fiches() { return Etat_Catalogue == 2; }
bool pas_un_panier() { return Mode_Selection < 3; }
// Looks at slots 1 and 2 only, so a view loaded in slot 3 or 4 satisfies vue_chargee but not this.
bool fiche_chargee() { return Vue_Chargee[1] || Vue_Chargee[2]; }
bool vue_chargee() { return Vue_Chargee[1] || Vue_Chargee[2] || Vue_Chargee[3] || Vue_Chargee[4]; }

// The kind of the document the card view shows is one of `genres`.
bool genre(std::initializer_list<int> genres) {
    for (int g : genres) {
        if (Etat_Document == g) return true;
    }
    return false;
}

// Bouton can yield null for a button the edition lacks, so a null action is skipped; the menu
// overloads and cocher need an existing object.
void activer(QAction* action, bool etat) {
    if (action) action->setEnabled(etat);
}
void activer(QMenu* menu, bool etat) { menu->menuAction()->setEnabled(etat); }
void montrer(QAction* action, bool etat) {
    if (action) action->setVisible(etat);
}
void montrer(QMenu* menu, bool etat) { menu->menuAction()->setVisible(etat); }
void cocher(QAction* action, bool etat) { action->setChecked(etat); }

// Several toolbar buttons at once; the viewer edition lacks some of them.
void activer_boutons(Orvantel* f, std::initializer_list<const char*> cles, bool etat) {
    for (const char* cle : cles) {
        activer(f->Bouton(QString::fromLatin1(cle)), etat);
    }
}

// Presses member `choisi` of a group: its plain button hides and its twin
// shows, the twin of a view also taking the pressed value; with `autres`,
// every other member shows its plain button and hides its twin.
void enfoncer(Orvantel* f, const char* const* groupe, int taille, int choisi, bool valeur,
              bool autres) {
    auto paire = [f, groupe](int i, bool presse, bool valeur_presse) {
        const QString cle = QString::fromLatin1(groupe[i]);
        QAction* simple = f->Bouton(cle);
        // The twin's key is the plain key plus "on", as in "liste" and "listeon"; either button
        // may be missing.
        QAction* jumeau = f->Bouton(cle + QStringLiteral("on"));
        // The check is only ever set here: a twin released later is hidden with its check left as
        // it was.
        if (presse && valeur_presse && jumeau) jumeau->setChecked(true);
        if (simple) simple->setVisible(!presse);
        if (jumeau) jumeau->setVisible(presse);
    };
    paire(choisi, true, valeur);
    if (!autres) return;
    for (int i = 0; i < taille; ++i) {
        if (i != choisi) paire(i, false, false);
    }
}

}  // namespace

// Each updater recomputes the states itself, so the next one starts from fresh values even after
// events have run in the previous one's doEvents.
void Orvantel::Maj_Menus() {
    Maj_Menu_Catalogue();
    Maj_Menu_Edition();
    Maj_Boutons_Barre();
    Maj_Menu_Recherche();
    Maj_Menu_Option();
}

void Maj_Menu_Catalogue() {
    // Runs before the window test, so the shared states are refreshed even when there is no window
    // to update.
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    const Droits_Poste_Type& d = Droits_Poste;
    const bool edition = Modification_Autorisee;
    activer(f->MC_NOUVEAU, base_ouverte() && edition && d.Creation_Catalogues);
    activer(f->Bouton(QStringLiteral("fiche")),
            base_ouverte() && pas_un_panier() && edition && d.Ajout_Fiches);
    activer(f->Bouton(QStringLiteral("imprimer")), fiches());
    activer(f->MC_OUVRIR, aucun_catalogue() && base_ouverte());
    activer(f->MC_FERMER, catalogue_ouvert());
    montrer(f->sep1, edition);
    activer(f->MC_MODIFIER, base_ouverte() && edition && d.Modification_Structure);
    activer(f->MC_SUPPRIMER, base_ouverte() && edition && d.Suppression_Catalogues);
    activer(f->MC_IMPRIMER, fiches());
    montrer(f->MC_EXPORTER, edition);
    activer(f->MC_EXPORTER, base_ouverte() && d.Modification_Structure);
    activer(f->MC_EXPORTER_OPTION[0], Edition_Pro);
    activer(f->MC_EXPORTER_OPTION[1], fiches() && Edition_Pro);
    montrer(f->MC_IMPORTER, edition);
    activer(f->MC_IMPORTER, base_ouverte() && d.Modification_Structure);
    activer(f->MC_IMPORTER_OPTION[0], Edition_Pro);
    activer(f->MC_IMPORTER_OPTION[1], Edition_Pro);
    montrer(f->MC_MASTERCDROM, Edition_Pro && edition);
    activer(f->MC_MASTERCDROM,
            !Chemin_Liste_Master().isEmpty() && base_ouverte() && d.Modification_Fiches);
    activer(f->MCM_SEL_OPTION[0], base_ouverte());
    Fixer_Legende(f->MCM_SEL_OPTION[0], Texte_Langue(QStringLiteral("MENU_CATALOGUE"), 21));
    montrer(f->Csep1, edition);
}

void Maj_Menu_Edition() {
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    // With neither flag set the whole menu is hidden, and the early return leaves its items as
    // they were.
    if (!Modification_Autorisee && !Edition_Pro) {
        montrer(f->MENU_EDITION, false);
        platform::forms::doEvents();
        return;
    }
    const Droits_Poste_Type& d = Droits_Poste;
    const bool modifier = d.Modification_Fiches;
    activer(f->MED_DISQUETTE, fiches() && vue_chargee());
    activer(f->ME_NOUVELF, catalogue_ouvert() && pas_un_panier() && d.Ajout_Fiches);
    activer(f->ME_NOUVELF_OPTION[1], platform::imaging::clipboardHasPicture());
    activer(f->ME_RECHIMG, catalogue_ouvert() && d.Ajout_Fiches);
    activer(f->ME_NOUVELF_SANS[1], fiches() && fiche_chargee());
    activer(f->Bouton(QStringLiteral("externe")), fiches() && fiche_chargee());
    montrer(f->ME_LVALEURS, Modification_Autorisee);
    activer(f->ME_LVALEURS, base_ouverte() && aucun_catalogue() && d.Modification_Structure);
    montrer(f->ME_AIDE, Modification_Autorisee);
    activer(f->ME_AIDE, catalogue_ouvert() && modifier);
    montrer(f->sep6, Modification_Autorisee);
    activer(f->ME_DOCUMENT, Etat_Document > 0 && catalogue_ouvert() && modifier);
    activer(f->ME_OPERATION, modifier);
    // The document kind decides these entries. Kind 3, for instance, allows information,
    // re-saving, printing and copying, but not editing, changing or zooming; re-saving also needs
    // the modification right, and printing a level other than 2 or 3.
    activer(f->MED_EDITER, genre({1, 4}) && modifier);
    activer(f->MED_INFORMATIONS, genre({1, 3, 4}));
    activer(f->MED_CHANGER, genre({1}) && modifier);
    activer(f->MED_REENREGISTRER, genre({1, 3}) && modifier);
    activer(f->MED_ZOOM, genre({1}));
    activer(f->MED_IMPRIMER,
            genre({1, 3}) && Niveau_Fiche_Courante != 2 && Niveau_Fiche_Courante != 3);
    activer(f->MED_COPIER, genre({1, 3}));
    activer(f->MED_COPIER_REF, genre({1, 3, 4}));
    activer(f->MED_SON, genre({1, 2}) && Carte_Son && modifier);
    const bool document = genre({1, 2, 4}) && catalogue_ouvert();
    montrer(f->MED_INSERER, Extra_Present && Edition_Pro);
    // Besides the document kind and the right to add, a first document needs nothing more; once
    // Nb_Documents is above 0, Extra_Present and Edition_Pro are both required.
    activer(f->MED_AJOUTER,
            document && d.Ajout_Fiches && (Nb_Documents == 0 || (Extra_Present && Edition_Pro)));
    activer(f->MED_REMPLACER, document && Nb_Documents > 0 && modifier);
    activer(f->MED_INSERER, document && Nb_Documents > 0 && d.Ajout_Fiches);
    activer(f->MED_EFFACER, document && Nb_Documents > 0 && d.Suppression_Fiches);
    activer(f->ME_SUPPRIMER, fiches() && pas_un_panier() && d.Suppression_Fiches);
    activer(f->ME_SUPPRIMER_OPTION[0], genre({1, 2, 4}));
    activer(f->ME_SUPPRIMER_OPTION[2], Nb_Marquees > 0);
    activer(f->ME_SUPPRIMER_OPTION[3], Nb_Recherchees > 0);
    for (int i = 0; i < 3; ++i) {
        activer(f->ME_CCC[i], fiches());
    }
    platform::forms::doEvents();
}

void Maj_Boutons_Barre() {
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    const Droits_Poste_Type& d = Droits_Poste;
    const bool edition = Modification_Autorisee;
    activer(f->MENU_AFFICHAGE, fiches());
    activer(f->Bouton(QStringLiteral("toutes")), Nb_Fiches > 0);
    activer(f->Bouton(QStringLiteral("marquees")), Nb_Marquees > 0);
    activer(f->Bouton(QStringLiteral("selectionnees")), Nb_Recherchees > 0);
    // A provisional value: it stands when the block below is skipped, and is otherwise replaced
    // basket by basket.
    activer_boutons(f, {"panier1", "panier2", "panier3"}, Nb_Recherchees > 0);
    // The viewer edition has no basket buttons and no basket database; a
    // session whose basket database could not be opened has no basket either.
    if (fiches() && f->Bouton(QStringLiteral("panier1")) && Base_Paniers.isOpen()) {
        for (int n = 1; n <= 3; ++n) {
            const QString cle = QStringLiteral("panier") + QString::number(n);
            // The basket's name is built from the catalogue's: for a catalogue "abc", basket 2 is
            // "abc_paniers2".
            const bool plein =
                !Panier_Vide(Catalogue_Courant + QStringLiteral("_paniers") + QString::number(n));
            activer(f->Bouton(cle), plein);
            activer(f->Bouton(cle + QStringLiteral("on")), plein);
        }
    }
    activer_boutons(
        f, {"periloadon", "periload", "peripasteon", "peripaste", "periscanon", "periscan"},
        edition);
    activer(f->Bouton(QStringLiteral("poubelle")),
            pas_un_panier() && edition && d.Suppression_Fiches);
    montrer(f->MO_Administrateur_general, Edition_Reseau && edition);
    montrer(f->Bouton(QStringLiteral("admin")), Edition_Reseau && edition);
    activer(f->MA_MODE[1], Nb_Marquees > 0);
    activer(f->MA_MODE[2], Nb_Recherchees > 0);
    // Only sets 0 to 2 are covered; with a basket shown, say Mode_Selection 4, all three items end
    // up unchecked.
    for (int i = 0; i < 3; ++i) {
        cocher(f->MA_MODE[i], i == Mode_Selection);
    }
    activer_boutons(f,
                    {"mixte", "predefinie", "imagettes", "touteson", "marqueeson",
                     "selectionneeson", "chercher", "mixteon", "predefinieon", "imagetteson"},
                    Nb_Fiches > 0);
    activer_boutons(f, {"simple", "double", "scenario", "liste", "simpleon", "doubleon", "listeon"},
                    Nb_Fiches > 0 && d.Affichage_Non_Restreint);
    for (QAction* a : {f->MA_TYPE[1], f->MA_TYPE[2], f->MA_TYPE[4], f->MA_SCENARIO}) {
        activer(a, d.Affichage_Non_Restreint);
    }
    montrer(f->sep4, edition);
    for (int i = 0; i < 2; ++i) {
        // Without Edition_Pro these stay enabled whatever the rights; with it, both rights are
        // needed.
        activer(f->MA_DEFINIR[i],
                (d.Modification_Structure && d.Affichage_Non_Restreint) || !Edition_Pro);
    }
    // Changer_Vue takes the checked item as the current view and ignores a request for it, so
    // these marks must agree with the real view, or a wanted change would be refused.
    const int vue = Index_Vue_Courante();
    for (int i = 0; i < 6; ++i) {
        cocher(f->MA_TYPE[i], i == vue);
    }
    platform::forms::doEvents();
}

void Maj_Menu_Recherche() {
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    for (int i = 0; i < 3; ++i) {
        activer(f->MR_OPTION[i], fiches());
    }
    activer(f->MR_ALLERA, fiches() && pas_un_panier());
    activer(f->MR_TRIER, catalogue_ouvert() && (!Edition_Pro || Droits_Poste.Modification_Fiches));
    activer(f->MR_MARQUER, Nb_Recherchees > 0 && fiches());
    activer(f->MR_DEMARQUER, fiches());
    platform::forms::doEvents();
}

void Maj_Menu_Option() {
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    montrer(f->MO_UTILITAIRES, Modification_Autorisee);
    montrer(f->MO_Securite, Edition_Reseau);
    // The exact opposite of the condition for repairing and compacting below: grey precisely when
    // the database is open with no catalogue.
    activer(f->MO_PROTECT, !(aucun_catalogue() && base_ouverte()));
    activer(f->Mu_importer, aucun_catalogue() && base_ouverte());
    activer(f->MU_REGIMAG, catalogue_ouvert() && base_ouverte());
    activer(f->MOU_REPARER, aucun_catalogue() && base_ouverte());
    activer(f->MOU_COMPACTER, aucun_catalogue() && base_ouverte());
    activer(f->MU_Rechercher, aucun_catalogue());
    for (QAction* a : {f->MU_Refer, f->MU_TAUX_JPG, f->MU_SUP_IMAG}) {
        activer(a, catalogue_ouvert() && base_ouverte());
    }
    platform::forms::doEvents();
}

void Enfoncer_Bouton(const QString& cle) {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    struct Groupe {
        const char* const* cles;
        int taille;
        bool valeur;
    };
    // The three tables share no key, so the first match is the only one. "panier2" matches at
    // index 4 of the sets: its twin "panier2on" shows and the other five sets are released. An
    // unknown key falls through and changes nothing.
    for (const Groupe& g :
         {Groupe{kVues, 6, true}, Groupe{kEnsembles, 6, false}, Groupe{kSources, 3, true}}) {
        for (int i = 0; i < g.taille; ++i) {
            if (cle == QLatin1String(g.cles[i])) {
                enfoncer(f, g.cles, g.taille, i, g.valeur, true);
                return;
            }
        }
    }
}

void Init_Boutons_Mode() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    if (Type_Vue >= 1 && Type_Vue <= 4) {
        enfoncer(f, kVues, 6, Index_Vue_Courante(), true, false);
    }
    // Set 0 is pressed whatever Mode_Selection holds; with `autres` false, the other buttons keep
    // the visibility they already have.
    enfoncer(f, kEnsembles, 6, 0, false, false);
}

// Passes `autres` as true, unlike the start-up version, so the button pressed before is released.
// The new view or set must be stored first, since the choice is read from the session and not
// passed in.
void Orvantel::Maj_Boutons_Mode() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    if (Type_Vue >= 1 && Type_Vue <= 4) {
        enfoncer(f, kVues, 6, Index_Vue_Courante(), true, true);
    }
    // Mode_Selection indexes a six-entry table, so a value outside 0 to 5 must not get through.
    if (Mode_Selection >= 0 && Mode_Selection <= 5) {
        enfoncer(f, kEnsembles, 6, Mode_Selection, false, true);
    }
}
