#include "mainwindow/etats_menus.h"

#include <QDir>

#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/langue.h"
#include "mainwindow/orvantel.h"
#include "platform/folders/folders.h"
#include "rights/droits_poste.h"

namespace {

const char* const kVues[] = {"mixte", "simple", "double", "predefinie", "liste", "imagettes"};
const char* const kEnsembles[] = {"toutes",  "marquees", "selectionnees",
                                  "panier1", "panier2",  "panier3"};

bool base_ouverte() { return Etat_Base == 2; }
bool aucun_catalogue() { return Etat_Catalogue == 0; }
bool catalogue_ouvert() { return Etat_Catalogue > 0; }
bool fiches() { return Etat_Catalogue == 2; }
bool pas_un_panier() { return Mode_Selection < 3; }

// "kitcdrom/master.lst" below the program folder, in any letter case.
bool liste_master_presente() {
    QDir dossier(platform::folders::programDir());
    for (const QString& sous : dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (sous.compare(QLatin1String("kitcdrom"), Qt::CaseInsensitive) == 0) {
            const QString liste = platform::folders::findCaseInsensitive(
                dossier.filePath(sous), QStringLiteral("master.lst"));
            if (QFileInfo::exists(liste)) {
                return true;
            }
        }
    }
    return false;
}

void activer(QAction* action, bool etat) {
    if (action) action->setEnabled(etat);
}
void activer(QMenu* menu, bool etat) { menu->menuAction()->setEnabled(etat); }
void montrer(QAction* action, bool etat) { action->setVisible(etat); }
void montrer(QMenu* menu, bool etat) { menu->menuAction()->setVisible(etat); }

// Presses member `choisi` of a group: its twin shows, the others show their
// plain button. The twin of a view also takes the pressed value.
void enfoncer(Orvantel* f, const char* const* groupe, int taille, int choisi, bool valeur) {
    for (int i = 0; i < taille; ++i) {
        const QString cle = QString::fromLatin1(groupe[i]);
        QAction* simple = f->Bouton(cle);
        QAction* jumeau = f->Bouton(cle + QStringLiteral("on"));
        if (!simple || !jumeau) {
            continue;
        }
        simple->setVisible(i != choisi);
        jumeau->setVisible(i == choisi);
        if (i == choisi && valeur) {
            jumeau->setChecked(true);
        }
    }
}

}  // namespace

void Calculer_Etats() {
    Etat_Base = Base_Ouverte ? 2 : 0;
    if (!Catalogue_Ouvert) {
        Etat_Catalogue = 0;
    } else {
        Etat_Catalogue = Nb_Fiches != 0 ? 2 : 1;
    }
}

int Index_Vue_Courante() {
    switch (Type_Vue) {
        case 1:
            return Fiche_Double ? 2 : 1;
        case 2:
            return Fiche_Mixte ? 0 : 3;
        case 3:
            return 4;
        case 4:
            return 5;
        default:
            return -1;
    }
}

void Maj_Menus() {
    Maj_Menu_Catalogue();
    Maj_Menu_Edition();
    Maj_Boutons_Barre();
    Maj_Menu_Recherche();
    Maj_Menu_Option();
}

void Maj_Menu_Catalogue() {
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
    activer(f->MC_MASTERCDROM, liste_master_presente() && base_ouverte() && d.Modification_Fiches);
    activer(f->MCM_SEL_OPTION[0], base_ouverte());
    Fixer_Legende(f->MCM_SEL_OPTION[0], Texte_Langue(QStringLiteral("MENU_CATALOGUE"), 21));
    montrer(f->Csep1, edition);
}

void Maj_Menu_Edition() {
    // The Edition menu's other rules come with the card views and documents.
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    activer(f->ME_LVALEURS,
            base_ouverte() && aucun_catalogue() && Droits_Poste.Modification_Structure);
}

void Maj_Boutons_Barre() {
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    for (int i = 0; i < 3; ++i) {
        f->MA_MODE[i]->setChecked(i == Mode_Selection);
    }
    const int vue = Index_Vue_Courante();
    for (int i = 0; i < 6; ++i) {
        f->MA_TYPE[i]->setChecked(i == vue);
    }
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
}

void Maj_Menu_Option() {
    Calculer_Etats();
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    montrer(f->MO_UTILITAIRES, Modification_Autorisee);
    montrer(f->MO_Securite, Edition_Reseau);
    activer(f->MO_PROTECT, !(aucun_catalogue() && base_ouverte()));
    activer(f->Mu_importer, aucun_catalogue() && base_ouverte());
    activer(f->MU_REGIMAG, catalogue_ouvert() && base_ouverte());
    activer(f->MOU_REPARER, aucun_catalogue() && base_ouverte());
    activer(f->MOU_COMPACTER, aucun_catalogue() && base_ouverte());
    activer(f->MU_Rechercher, aucun_catalogue());
    for (QAction* a : {f->MU_Refer, f->MU_TAUX_JPG, f->MU_SUP_IMAG}) {
        activer(a, catalogue_ouvert() && base_ouverte());
    }
}

void Init_Boutons_Mode() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    if (Type_Vue >= 1 && Type_Vue <= 4) {
        enfoncer(f, kVues, 6, Index_Vue_Courante(), true);
    }
    enfoncer(f, kEnsembles, 1, 0, false);
}

void Maj_Boutons_Mode() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    enfoncer(f, kVues, 6, Index_Vue_Courante(), true);
    enfoncer(f, kEnsembles, 6, Mode_Selection, false);
}
