/*
 * Gives the items of the main window's menus and of the basket pop-up their captions in the
 * current language. Each call pairs a control with a section and a number, and the text found
 * there replaces the caption; controls without a call keep the one they were designed with. The
 * variable s holds the section for a run of calls and is reassigned at the start of most groups,
 * so a call moved to another group would read a different text.
 */
#include "mainwindow/textes_menus.h"

#include "core/langue.h"
#include "mainwindow/orvantel.h"

namespace {

// A template because both menus and actions come through here, and Fixer_Legende is called with
// the pointer's own type.
template <class Control>
void texte(Control* control, const char* section, int numero) {
    Fixer_Legende(control, Texte_Langue(QString::fromLatin1(section), numero));
}

}  // namespace

void Textes_Menus() {
    Orvantel* f = Fenetre_Orvantel();
    // Without a main window there is nothing to caption, and the call has no effect.
    if (!f) {
        return;
    }
    // Catalogue
    const char* s = "MENU_CATALOGUE";
    texte(f->MENU_CATALOGUE, s, 1);
    texte(f->MC_NOUVEAU, s, 2);
    texte(f->MC_OUVRIR, s, 3);
    texte(f->MC_FERMER, s, 4);
    texte(f->MC_MODIFIER, s, 5);
    texte(f->MC_SUPPRIMER, s, 6);
    texte(f->MC_IMPRIMER, s, 7);
    texte(f->MC_CONFIMP, s, 8);
    texte(f->MC_EXPORTER, s, 12);
    // Numbers are keys within the section, not positions in the menu, so they need not follow the
    // order of the calls. Only index 0 is set: the caption of index 1 stays as designed.
    texte(f->MC_EXPORTER_OPTION[0], s, 13);
    texte(f->MC_MASTERCDROM, s, 17);
    texte(f->MC_IMPORTER, s, 15);
    texte(f->MC_IMPORTER_OPTION[0], s, 10);
    texte(f->MC_IMPORTER_OPTION[1], s, 16);
    texte(f->MC_MAJ, s, 19);
    texte(f->MC_QUITTER, s, 23);

    // Edition
    s = "MENU_EDITION";
    texte(f->MENU_EDITION, s, 1);
    texte(f->ME_NOUVELF, s, 2);
    texte(f->ME_NOUVELF_OPTION[0], s, 3);
    texte(f->ME_NOUVELF_OPTION[1], s, 4);
    texte(f->ME_NOUVELF_SANS[0], s, 8);
    texte(f->ME_NOUVELF_SANS[1], s, 31);
    texte(f->ME_RECHIMG, s, 9);
    texte(f->ME_LVALEURS, s, 10);
    texte(f->ME_AIDE, s, 11);
    texte(f->ME_DOCUMENT, s, 12);
    texte(f->MED_EDITER, s, 13);
    texte(f->MED_INFORMATIONS, s, 14);
    texte(f->MED_REENREGISTRER, s, 17);
    texte(f->MED_CHANGER, s, 16);
    texte(f->MED_IMPRIMER, s, 19);
    // The text comes from another section, but s is untouched and serves again on the next line.
    texte(f->MED_COPIER, "IMAGEUR", 12);
    texte(f->MED_COPIER_REF, s, 36);
    texte(f->MED_ZOOM, s, 20);
    texte(f->MEDZ_AVANT, s, 21);
    texte(f->MEDZ_ARRIERE, s, 22);
    texte(f->MED_SON, s, 23);
    texte(f->MEDS_CHOISIR, s, 24);
    texte(f->MEDS_EFFACER, s, 25);
    texte(f->MEDS_JOUER, s, 26);
    texte(f->ME_OPERATION, s, 38);
    texte(f->MED_DISQUETTE, s, 37);
    texte(f->MED_AJOUTER, s, 32);
    texte(f->MED_EFFACER, s, 35);
    texte(f->MED_REMPLACER, s, 33);
    texte(f->MED_INSERER, s, 34);
    texte(f->ME_SUPPRIMER, s, 27);
    // The number is the index plus 12. Index 1 has no call, which is why 13 is passed over.
    texte(f->ME_SUPPRIMER_OPTION[0], "RECHCIBL", 12);
    texte(f->ME_SUPPRIMER_OPTION[2], "RECHCIBL", 14);
    texte(f->ME_SUPPRIMER_OPTION[3], "RECHCIBL", 15);
    for (int i = 0; i < 3; ++i) {
        // Takes texts 28 to 30. Number 31 already belongs to ME_NOUVELF_SANS[1], so a fourth item
        // could not simply extend the loop.
        texte(f->ME_CCC[i], s, 28 + i);
    }

    // Affichage
    s = "MENU_AFFICHAGE";
    texte(f->MENU_AFFICHAGE, s, 1);
    for (int i = 0; i < 3; ++i) {
        texte(f->MA_MODE[i], s, 2 + i);
    }
    for (int i = 0; i < 6; ++i) {
        // Takes texts 5 to 10, right after the 2 to 4 used by MA_MODE; index 5 gets text 10.
        texte(f->MA_TYPE[i], s, 5 + i);
    }
    texte(f->MA_DEFINIR[0], s, 12);
    texte(f->MA_DEFINIR[1], s, 13);

    // Recherche
    s = "MENU_RECHERCHE";
    texte(f->MENU_RECHERCHE, s, 1);
    for (int i = 0; i < 3; ++i) {
        texte(f->MR_OPTION[i], s, 6 + i);
    }
    texte(f->MR_ALLERA, s, 9);
    texte(f->MR_TRIER, s, 10);
    texte(f->MR_MARQUER, s, 11);
    texte(f->MR_DEMARQUER, s, 12);

    // Option
    s = "MENU_OPTION";
    texte(f->MENU_OPTION, s, 1);
    texte(f->MO_PARAMETRES, s, 2);
    texte(f->MO_UTILITAIRES, s, 11);
    texte(f->MOU_REPARER, s, 14);
    texte(f->MOU_COMPACTER, s, 13);
    texte(f->MU_Rechercher, s, 15);
    texte(f->MU_REGIMAG, s, 16);
    texte(f->Mu_importer, s, 18);
    texte(f->MU_Refer, s, 17);
    texte(f->MU_TAUX_JPG, s, 22);
    texte(f->MU_SUP_IMAG, s, 23);
    texte(f->MO_Securite, s, 19);
    texte(f->MO_PROTECT, s, 20);
    texte(f->MO_Administrateur_general, s, 21);

    // Fenêtre, hidden until the thumbnail view shows it
    texte(f->MF_fenetre, "FENETRES", 1);
    texte(f->MF_paniers, "PANIERS", 22);

    // ?
    texte(f->MENU_HELP, "MENU_HELP", 1);
    texte(f->MH_INDEX, "MENU_HELP", 2);
    texte(f->MH_APROPOS, "MENU_HELP", 5);

    // Basket pop-up
    s = "PANIERS";
    texte(f->MP_afficher, s, 14);
    texte(f->MP_imprimer, s, 15);
    texte(f->MP_archiver, s, 16);
    texte(f->MP_recuperer, s, 17);
    texte(f->MP_recupmarque, s, 18);
    texte(f->MP_recup, s, 19);
    texte(f->MP_Enleve, s, 20);
    texte(f->MP_SupArch, s, 50);
    texte(f->MP_volume, s, 23);
    texte(f->MP_effacer, s, 21);
}
