/*
 * Checks which menu items and toolbar buttons are enabled, visible or checked after Maj_Menus has
 * run. Maj_Menus takes no argument and works from the session held in globals: ouvrir builds a
 * full session and window, a case changes a few of the globals, and verifier reads the actions
 * back by name. The edition has to be prepared before the window is made, and the globals set
 * before the refresh. Two further tests cover the viewer edition and a refresh that breaks off
 * with an exception.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "cards/fiche_courante.h"
#include "documents/liste_documents.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "platform/db/db.h"

namespace {

namespace db = platform::db;

// An item named as the tests write it: "MA_TYPE(2)" for an element of a
// control array, "[fiche]" for a toolbar button, else a menu or an item.
QAction* item(Orvantel& f, const QString& nom) {
    if (nom.startsWith(QLatin1Char('['))) {
        return f.Bouton(nom.mid(1, nom.size() - 2));
    }
    // MA_TYPE(2) splits into the object name MA_TYPE and the index 2. A name without a bracketed
    // number does not match and is used whole.
    static const QRegularExpression element(QStringLiteral("^(.+)\\((\\d+)\\)$"));
    const auto m = element.match(nom);
    const QString base = m.hasMatch() ? m.captured(1) : nom;
    // The elements of a control array share one object name and differ in their controlIndex
    // property, so the search goes on until the index fits. A plain name takes the first action
    // found. An action without the property counts as index 0, because an invalid QVariant
    // converts to 0.
    for (QAction* a : f.findChildren<QAction*>(base)) {
        if (!m.hasMatch() || a->property("controlIndex").toInt() == m.captured(2).toInt()) {
            return a;
        }
    }
    return nullptr;
}

// "e:" enabled, "v:" visible, "c:" checked. A hidden action reads as
// disabled; the enabled state it was given shows once it is shown.
bool etat(QAction* a, QChar propriete) {
    if (propriete == u'e') {
        if (a->isVisible()) return a->isEnabled();
        // The action is shown just long enough to read its state and then hidden again, so a later
        // "v:" check on it still finds it hidden.
        a->setVisible(true);
        const bool actif = a->isEnabled();
        a->setVisible(false);
        return actif;
    }
    if (propriete == u'v') return a->isVisible();
    return a->isChecked();
}

class EtatsMenusTest : public OrvantelTest {
  protected:
    void TearDown() override {
        // The window is destroyed before the basket database is closed and the globals are reset.
        // The clipboard belongs to the whole process: a picture left on it would enable
        // ME_NOUVELF_OPTION(1) in a later test.
        f.reset();
        Base_Paniers.close();
        Reinitialiser_Documents();
        Reinitialiser_Fiche_Courante();
        QApplication::clipboard()->clear();
        OrvantelTest::TearDown();
    }

    // A catalogue "Photos" open with five cards, shown on the single typed
    // card with a picture, a marked card and a search result, its three
    // baskets holding a card each, every right, the main program.
    void ouvrir(Edition edition) {
        // Has to come before the window is created, since the edition decides which buttons it
        // gets: the viewer has no panier1 and no externe.
        preparer(edition);
        Modification_Autorisee = edition == Edition::Principale;
        f = std::make_unique<Orvantel>();
        Droits_Poste = Droits_Par_Defaut();
        Base_Ouverte = true;
        Catalogue_Ouvert = true;
        Catalogue_Courant = QStringLiteral("Photos");
        Nb_Fiches = 5;
        Nb_Marquees = 1;
        Nb_Recherchees = 1;
        Mode_Selection = 0;
        Type_Vue = 1;
        Fiche_Double = false;
        // The view kind and the loaded flags are separate globals. Changing Type_Vue alone moves
        // the check mark, as two cases below do; the grid and mixed card cases change both.
        Vue_Chargee[1] = true;
        // The cases use 0 for nothing shown, 1 for a picture, 2 for an empty picture area, 3 for a
        // selected thumbnail and 4 for a document shown as its icon.
        Etat_Document = 1;
        Nb_Documents = 1;
        Extra_Present = true;
        Carte_Son = true;
        // The viewer is left without this database, so a refresh that read a basket there would
        // find none open.
        if (edition == Edition::Principale) {
            Base_Paniers = db::Database::create(folders.path(QStringLiteral("paniers.mdb")));
            // The table name is made of the catalogue name, "_paniers" and the number, so it has
            // to agree with Catalogue_Courant. The single row matters: a basket whose table is
            // empty has its button disabled.
            for (int n = 1; n <= 3; ++n) {
                db::TableDef t;
                t.name = QStringLiteral("Photos_paniers%1").arg(n);
                db::FieldDef ref;
                ref.name = QStringLiteral("ref");
                ref.type = db::FieldType::Long;
                t.fields = {ref};
                Base_Paniers.createTable(t);
                Base_Paniers.execute(
                    QStringLiteral("insert into [%1] (ref) values (%2)").arg(t.name).arg(n));
            }
        }
    }

    void verifier(const char* cas, const std::vector<std::pair<const char*, bool>>& attendus) {
        for (const auto& [nom, valeur] : attendus) {
            const QString texte = QString::fromUtf8(nom);
            QAction* a = item(*f, texte.mid(2));
            // A fatal assertion leaves this function only. The rest of the list is skipped, but
            // the calling test goes on to its cleanup and its next case.
            ASSERT_NE(a, nullptr) << cas << ": " << nom;
            EXPECT_EQ(etat(a, texte.at(0)), valeur) << cas << ": " << nom;
        }
    }

    std::unique_ptr<Orvantel> f;
};

// One row of the table test. regler runs on the full session that ouvrir has built, so it states
// just the difference; attendus lists the items worth checking for that difference and says
// nothing about the others.
struct Cas {
    const char* nom;
    std::function<void(Orvantel&)> regler;
    std::vector<std::pair<const char*, bool>> attendus;
};

void sans_catalogue(Orvantel&) {
    Catalogue_Ouvert = false;
    Nb_Fiches = Nb_Marquees = Nb_Recherchees = 0;
    Vue_Chargee = {};
    Etat_Document = 0;
    Nb_Documents = 0;
}

TEST_F(EtatsMenusTest, StatesFollowSessionRightsAndEdition) {
    // The first case changes nothing and is the reference for the others. Even with every right
    // some items are disabled in it: MC_OUVRIR, ME_LVALEURS, Mu_importer and MOU_REPARER want no
    // catalogue open, MC_MASTERCDROM wants the kit list, and ME_NOUVELF_OPTION(1) wants a picture
    // on the clipboard. Later cases supply these conditions and expect the items enabled.
    const std::vector<Cas> cas = {
        {"cards shown, every right",
         [](Orvantel&) {},
         {{"e:MC_NOUVEAU", true},
          {"e:[fiche]", true},
          {"e:[imprimer]", true},
          {"e:MC_OUVRIR", false},
          {"e:MC_FERMER", true},
          {"v:sep1", true},
          {"e:MC_MODIFIER", true},
          {"e:MC_SUPPRIMER", true},
          {"e:MC_IMPRIMER", true},
          {"v:MC_EXPORTER", true},
          {"e:MC_EXPORTER", true},
          {"e:MC_EXPORTER_OPTION(0)", true},
          {"e:MC_EXPORTER_OPTION(1)", true},
          {"v:MC_IMPORTER", true},
          {"e:MC_IMPORTER", true},
          {"e:MC_IMPORTER_OPTION(0)", true},
          {"e:MC_IMPORTER_OPTION(1)", true},
          {"v:MC_MASTERCDROM", true},
          {"e:MC_MASTERCDROM", false},
          {"e:MCM_SEL_OPTION(0)", true},
          {"v:Csep1", true},
          {"v:MENU_EDITION", true},
          {"e:MED_DISQUETTE", true},
          {"e:ME_NOUVELF", true},
          {"e:ME_NOUVELF_OPTION(1)", false},
          {"e:ME_RECHIMG", true},
          {"e:ME_NOUVELF_SANS(1)", true},
          {"e:[externe]", true},
          {"v:ME_LVALEURS", true},
          {"e:ME_LVALEURS", false},
          {"v:ME_AIDE", true},
          {"e:ME_AIDE", true},
          {"v:sep6", true},
          {"e:ME_DOCUMENT", true},
          {"e:ME_OPERATION", true},
          {"e:MED_EDITER", true},
          {"e:MED_INFORMATIONS", true},
          {"e:MED_CHANGER", true},
          {"e:MED_REENREGISTRER", true},
          {"e:MED_ZOOM", true},
          {"e:MED_IMPRIMER", true},
          {"e:MED_COPIER", true},
          {"e:MED_COPIER_REF", true},
          {"e:MED_SON", true},
          {"v:MED_INSERER", true},
          {"e:MED_AJOUTER", true},
          {"e:MED_REMPLACER", true},
          {"e:MED_INSERER", true},
          {"e:MED_EFFACER", true},
          {"e:ME_SUPPRIMER", true},
          {"e:ME_SUPPRIMER_OPTION(0)", true},
          {"e:ME_SUPPRIMER_OPTION(2)", true},
          {"e:ME_SUPPRIMER_OPTION(3)", true},
          {"e:ME_CCC(0)", true},
          {"e:ME_CCC(1)", true},
          {"e:ME_CCC(2)", true},
          {"e:MENU_AFFICHAGE", true},
          {"e:[toutes]", true},
          {"e:[marquees]", true},
          {"e:[selectionnees]", true},
          {"e:[panier1]", true},
          {"e:[panier2on]", true},
          {"e:[panier3]", true},
          {"e:[periload]", true},
          {"e:[peripasteon]", true},
          {"e:[periscan]", true},
          {"e:[poubelle]", true},
          {"v:MO_Administrateur_general", true},
          {"e:MA_MODE(1)", true},
          {"e:MA_MODE(2)", true},
          {"c:MA_MODE(0)", true},
          {"c:MA_MODE(1)", false},
          {"e:[mixte]", true},
          {"e:[imagetteson]", true},
          {"e:[chercher]", true},
          {"e:[simple]", true},
          {"e:[scenario]", true},
          {"e:[listeon]", true},
          {"e:MA_TYPE(1)", true},
          {"e:MA_TYPE(2)", true},
          {"e:MA_TYPE(4)", true},
          {"e:MA_SCENARIO", true},
          {"v:sep4", true},
          {"e:MA_DEFINIR(0)", true},
          {"e:MA_DEFINIR(1)", true},
          {"c:MA_TYPE(1)", true},
          {"c:MA_TYPE(2)", false},
          {"c:MA_TYPE(0)", false},
          {"e:MR_OPTION(0)", true},
          {"e:MR_OPTION(2)", true},
          {"e:MR_ALLERA", true},
          {"e:MR_TRIER", true},
          {"e:MR_MARQUER", true},
          {"e:MR_DEMARQUER", true},
          {"v:MO_UTILITAIRES", true},
          {"v:MO_Securité", true},
          {"e:MO_PROTECT", true},
          {"e:Mu_importer", false},
          {"e:MU_REGIMAG", true},
          {"e:MOU_REPARER", false},
          {"e:MOU_COMPACTER", false},
          {"e:MU_Rechercher", false},
          {"e:MU_Refer", true},
          {"e:MU_TAUX_JPG", true},
          {"e:MU_SUP_IMAG", true}}},
        {"database open, no catalogue",
         sans_catalogue,
         {{"e:MC_OUVRIR", true},     {"e:ME_LVALEURS", true},   {"e:Mu_importer", true},
          {"e:MOU_REPARER", true},   {"e:MOU_COMPACTER", true}, {"e:MU_Rechercher", true},
          {"e:MC_NOUVEAU", true},    {"e:MC_FERMER", false},    {"e:MENU_AFFICHAGE", false},
          {"e:MR_OPTION(0)", false}, {"e:MR_OPTION(1)", false}, {"e:MU_REGIMAG", false},
          {"e:MU_Refer", false},     {"e:MO_PROTECT", false},   {"e:ME_NOUVELF", false},
          {"e:ME_AIDE", false},      {"e:MR_TRIER", false},     {"e:[imprimer]", false},
          {"e:ME_DOCUMENT", false},  {"e:[toutes]", false}}},
        {"database closed",
         [](Orvantel& f) {
             // Goes one step further than the case above. MC_NOUVEAU, MC_OUVRIR and Mu_importer
             // turn from enabled to disabled, MU_Rechercher stays enabled, and MO_PROTECT turns
             // the other way, from disabled to enabled.
             sans_catalogue(f);
             Base_Ouverte = false;
         },
         {{"e:MC_NOUVEAU", false},
          {"e:MC_OUVRIR", false},
          {"e:[fiche]", false},
          {"e:MC_MODIFIER", false},
          {"e:MC_EXPORTER", false},
          {"e:MC_IMPORTER", false},
          {"e:MCM_SEL_OPTION(0)", false},
          {"e:ME_LVALEURS", false},
          {"e:MO_PROTECT", true},
          {"e:MU_Rechercher", true},
          {"e:MOU_REPARER", false},
          {"e:Mu_importer", false}}},
        {"catalogue without cards",
         [](Orvantel&) {
             // The catalogue itself stays open, so MC_FERMER, ME_NOUVELF and MR_TRIER remain
             // enabled while the items that need a card do not. panier1 is disabled although its
             // table still holds a row.
             Nb_Fiches = Nb_Marquees = Nb_Recherchees = 0;
             Vue_Chargee = {};
             Etat_Document = 0;
         },
         {{"e:MC_FERMER", true},
          {"e:ME_NOUVELF", true},
          {"e:ME_RECHIMG", true},
          {"e:MR_TRIER", true},
          {"e:[fiche]", true},
          {"e:MC_IMPRIMER", false},
          {"e:[imprimer]", false},
          {"e:MENU_AFFICHAGE", false},
          {"e:MR_OPTION(0)", false},
          {"e:MR_ALLERA", false},
          {"e:MR_DEMARQUER", false},
          {"e:ME_SUPPRIMER", false},
          {"e:ME_CCC(0)", false},
          {"e:ME_CCC(2)", false},
          {"e:MED_DISQUETTE", false},
          {"e:MC_EXPORTER_OPTION(1)", false},
          {"e:ME_NOUVELF_SANS(1)", false},
          {"e:[externe]", false},
          {"e:[toutes]", false},
          {"e:[mixte]", false},
          {"e:[simple]", false},
          {"e:[panier1]", false},
          {"e:MU_REGIMAG", true}}},
        {"basket 2 as the set",
         [](Orvantel&) { Mode_Selection = 4; },
         {{"e:[fiche]", false},
          {"e:[poubelle]", false},
          {"e:ME_NOUVELF", false},
          {"e:ME_SUPPRIMER", false},
          {"e:MR_ALLERA", false},
          {"c:MA_MODE(0)", false},
          {"c:MA_MODE(1)", false},
          {"c:MA_MODE(2)", false},
          {"e:ME_RECHIMG", true},
          {"e:MR_OPTION(0)", true}}},
        {"marked cards as the set",
         [](Orvantel&) { Mode_Selection = 1; },
         {{"c:MA_MODE(0)", false}, {"c:MA_MODE(1)", true}, {"e:[fiche]", true}}},
        {"an empty basket",
         [](Orvantel&) { Base_Paniers.execute(QStringLiteral("delete from [Photos_paniers2]")); },
         {{"e:[panier1]", true},
          {"e:[panier1on]", true},
          {"e:[panier2]", false},
          {"e:[panier2on]", false},
          {"e:[panier3on]", true}}},
        {"no card: plain basket buttons follow the search, twins keep their state",
         [](Orvantel& f) {
             Nb_Fiches = Nb_Marquees = 0;
             Nb_Recherchees = 0;
             // Disabled by hand before the refresh. It stays disabled while panier2on, left alone,
             // stays enabled, which shows that the refresh writes neither of them when there is no
             // card.
             f.Bouton(QStringLiteral("panier1on"))->setEnabled(false);
         },
         {{"e:[panier1]", false},
          {"e:[panier3]", false},
          {"e:[panier1on]", false},
          {"e:[panier2on]", true}}},
        {"basket database not open",
         [](Orvantel&) {
             // Nb_Fiches is still 5 here. A closed basket database does not stop the refresh: the
             // twins keep their state and MR_OPTION(0), which is set after the baskets, still gets
             // its own. An open database that lacks a table does stop it, as the last test shows.
             Base_Paniers.close();
             Nb_Recherchees = 0;
         },
         {{"e:[panier1]", false},
          {"e:[panier2]", false},
          {"e:[panier1on]", true},
          {"e:MR_OPTION(0)", true},
          {"e:MO_PROTECT", true}}},
        {"no mark, no search",
         [](Orvantel&) { Nb_Marquees = Nb_Recherchees = 0; },
         {{"e:[marquees]", false},
          {"e:[selectionnees]", false},
          {"e:MA_MODE(1)", false},
          {"e:MA_MODE(2)", false},
          {"e:ME_SUPPRIMER_OPTION(2)", false},
          {"e:ME_SUPPRIMER_OPTION(3)", false},
          {"e:MR_MARQUER", false},
          {"e:[panier1]", true},
          {"e:[toutes]", true}}},
        {"restricted display",
         [](Orvantel&) { Droits_Poste.Affichage_Non_Restreint = false; },
         {{"e:[simple]", false},
          {"e:[double]", false},
          {"e:[liste]", false},
          {"e:[scenario]", false},
          {"e:[simpleon]", false},
          {"e:[doubleon]", false},
          {"e:[listeon]", false},
          {"e:MA_TYPE(1)", false},
          {"e:MA_TYPE(2)", false},
          {"e:MA_TYPE(4)", false},
          {"e:MA_SCENARIO", false},
          {"e:MA_DEFINIR(0)", false},
          {"e:MA_DEFINIR(1)", false},
          {"e:[mixte]", true},
          {"e:[imagettes]", true},
          {"e:[predefinieon]", true}}},
        {"no right",
         [](Orvantel&) {
             // The display right is carried over because the case before tests it alone. With it
             // held, MA_TYPE(1) stays enabled, yet MA_DEFINIR(0) does not, so that item depends on
             // another right as well.
             const bool affichage = Droits_Poste.Affichage_Non_Restreint;
             Droits_Poste = Droits_Poste_Type{};
             Droits_Poste.Affichage_Non_Restreint = affichage;
         },
         {{"e:MC_NOUVEAU", false},  {"e:MC_MODIFIER", false},       {"e:MC_SUPPRIMER", false},
          {"e:[fiche]", false},     {"e:MC_EXPORTER", false},       {"e:MC_IMPORTER", false},
          {"e:ME_NOUVELF", false},  {"e:ME_RECHIMG", false},        {"e:ME_AIDE", false},
          {"e:ME_DOCUMENT", false}, {"e:ME_OPERATION", false},      {"e:MED_EDITER", false},
          {"e:MED_CHANGER", false}, {"e:MED_REENREGISTRER", false}, {"e:MED_SON", false},
          {"e:MED_AJOUTER", false}, {"e:MED_REMPLACER", false},     {"e:MED_INSERER", false},
          {"e:MED_EFFACER", false}, {"e:ME_SUPPRIMER", false},      {"e:[poubelle]", false},
          {"e:MR_TRIER", false},    {"e:MA_DEFINIR(0)", false},     {"e:MED_INFORMATIONS", true},
          {"e:MED_ZOOM", true},     {"e:MED_COPIER", true},         {"e:MED_IMPRIMER", true},
          {"e:MC_IMPRIMER", true},  {"e:[periload]", true},         {"e:MA_TYPE(1)", true}}},
        {"kit list present",
         [](Orvantel&) {
             // Opening the file for writing is enough to create it, and its destructor closes it
             // when the function ends. It stays empty: its presence alone is expected to enable
             // the item.
             QDir(platform::folders::programDir()).mkdir(QStringLiteral("KitCdrom"));
             QFile liste(platform::folders::programDir() + QStringLiteral("/KitCdrom/MASTER.LST"));
             liste.open(QIODevice::WriteOnly);
         },
         {{"e:MC_MASTERCDROM", true}}},
        {"kit list present, cards may not change",
         [](Orvantel&) {
             // The lower-case spelling is a different path where the file system tells case apart.
             // Here the right to change cards is missing, and the item is expected disabled in
             // spite of the list.
             QDir(platform::folders::programDir()).mkpath(QStringLiteral("kitcdrom"));
             QFile liste(platform::folders::programDir() + QStringLiteral("/kitcdrom/master.lst"));
             liste.open(QIODevice::WriteOnly);
             Droits_Poste.Modification_Fiches = false;
         },
         {{"e:MC_MASTERCDROM", false}}},
        {"card without document, picture area shown",
         [](Orvantel&) {
             // The state and the count are set together: a document can be added to the empty
             // area, but there is none to replace, delete or copy.
             Etat_Document = 2;
             Nb_Documents = 0;
         },
         {{"e:MED_AJOUTER", true},
          {"e:ME_SUPPRIMER_OPTION(0)", true},
          {"e:MED_SON", true},
          {"e:MED_REMPLACER", false},
          {"e:MED_INSERER", false},
          {"e:MED_EFFACER", false},
          {"e:MED_EDITER", false},
          {"e:MED_ZOOM", false},
          {"e:MED_COPIER", false},
          {"e:MED_INFORMATIONS", false},
          {"e:MED_COPIER_REF", false},
          {"e:MED_REENREGISTRER", false},
          {"e:ME_DOCUMENT", true}}},
        {"thumbnail selected on a card of level 2",
         [](Orvantel&) {
             // MED_IMPRIMER is enabled in the reference case and disabled here. The next case also
             // disables it, with level 3 and an unchanged Etat_Document, which ties the item to
             // the level of the card.
             Etat_Document = 3;
             Niveau_Fiche_Courante = 2;
         },
         {{"e:MED_IMPRIMER", false},
          {"e:MED_COPIER", true},
          {"e:MED_INFORMATIONS", true},
          {"e:MED_REENREGISTRER", true},
          {"e:MED_COPIER_REF", true},
          {"e:MED_EDITER", false},
          {"e:MED_AJOUTER", false},
          {"e:MED_SON", false},
          {"e:MED_ZOOM", false},
          {"e:ME_SUPPRIMER_OPTION(0)", false}}},
        {"picture on a card of level 3",
         [](Orvantel&) { Niveau_Fiche_Courante = 3; },
         {{"e:MED_IMPRIMER", false}, {"e:MED_COPIER", true}}},
        {"document of another type shown as its icon",
         [](Orvantel&) { Etat_Document = 4; },
         {{"e:MED_EDITER", true},
          {"e:MED_CHANGER", false},
          {"e:MED_ZOOM", false},
          {"e:MED_COPIER", false},
          {"e:MED_COPIER_REF", true},
          {"e:MED_INFORMATIONS", true},
          {"e:MED_SON", false},
          {"e:MED_AJOUTER", true},
          {"e:MED_EFFACER", true}}},
        {"nothing shown",
         [](Orvantel&) { Etat_Document = 0; },
         {{"e:ME_DOCUMENT", false},
          {"e:MED_AJOUTER", false},
          {"e:MED_COPIER_REF", false},
          {"e:ME_SUPPRIMER_OPTION(0)", false},
          {"e:ME_OPERATION", true}}},
        {"one document in a table without stock$Extra",
         [](Orvantel&) { Extra_Present = false; },
         {{"e:MED_AJOUTER", false},
          {"e:MED_REMPLACER", true},
          {"e:MED_EFFACER", true},
          {"v:MED_INSERER", false}}},
        {"no document in a table without stock$Extra",
         [](Orvantel&) {
             // Compare the case before: without stock$Extra, MED_AJOUTER is disabled once the card
             // has 1 document and enabled while it has 0, so a card of such a table takes a single
             // document.
             Extra_Present = false;
             Nb_Documents = 0;
             Etat_Document = 2;
         },
         {{"e:MED_AJOUTER", true}}},
        {"no sound device", [](Orvantel&) { Carte_Son = false; }, {{"e:MED_SON", false}}},
        {"grid shown",
         [](Orvantel&) {
             // The flags are emptied first so that view 1, set by ouvrir, does not count as loaded
             // beside view 3. The check mark is not on the item of the same number: kind 3 checks
             // MA_TYPE(4), and kind 4 checks MA_TYPE(5) further down.
             Vue_Chargee = {};
             Vue_Chargee[3] = true;
             Type_Vue = 3;
         },
         {{"e:ME_NOUVELF_SANS(1)", false},
          {"e:[externe]", false},
          {"e:MED_DISQUETTE", true},
          {"c:MA_TYPE(4)", true},
          {"c:MA_TYPE(1)", false}}},
        {"mixed card shown",
         [](Orvantel&) {
             Vue_Chargee = {};
             Vue_Chargee[2] = true;
             Type_Vue = 2;
             // With this flag set, kind 2 checks MA_TYPE(0) and not MA_TYPE(3).
             Fiche_Mixte = true;
         },
         {{"e:ME_NOUVELF_SANS(1)", true}, {"c:MA_TYPE(0)", true}, {"c:MA_TYPE(3)", false}}},
        {"views checked by their index",
         [](Orvantel&) { Type_Vue = 4; },
         {{"c:MA_TYPE(5)", true}, {"c:MA_TYPE(1)", false}}},
        {"no view kind",
         [](Orvantel&) { Type_Vue = 0; },
         {{"c:MA_TYPE(0)", false}, {"c:MA_TYPE(1)", false}, {"c:MA_TYPE(5)", false}}},
        {"picture on the clipboard",
         [](Orvantel&) {
             QImage image(4, 4, QImage::Format_RGB32);
             image.fill(Qt::red);
             QApplication::clipboard()->setImage(image);
         },
         {{"e:ME_NOUVELF_OPTION(1)", true}}},
    };
    for (const Cas& c : cas) {
        ouvrir(Edition::Principale);
        // Comes after ouvrir, which would overwrite these changes, and before Maj_Menus, which
        // reads them.
        c.regler(*f);
        Maj_Menus();
        verifier(c.nom, c.attendus);
        f.reset();
        Base_Paniers.close();
        // Removed once its database is closed, because the next case creates it again under the
        // same name.
        QFile::remove(folders.path(QStringLiteral("paniers.mdb")));
        // Both spellings are removed, as each kit case creates one of them and a list left behind
        // would carry over into later cases.
        QDir(platform::folders::programDir() + QStringLiteral("/kitcdrom")).removeRecursively();
        QDir(platform::folders::programDir() + QStringLiteral("/KitCdrom")).removeRecursively();
        Reinitialiser_Documents();
        Reinitialiser_Fiche_Courante();
        QApplication::clipboard()->clear();
    }
}

// The viewer edition has no basket buttons, no basket database and no Edition
// menu: the refresh runs to its end without touching a basket table, and the
// items of the Edition menu keep what they had.
TEST_F(EtatsMenusTest, ViewerEditionHidesEditingAndNeverReadsABasket) {
    ouvrir(Edition::Visionneuse);
    // These assertions state what the test rests on: no basket buttons and no open basket
    // database, so the refresh has to do without either.
    ASSERT_EQ(f->Bouton(QStringLiteral("panier1")), nullptr);
    ASSERT_EQ(f->Bouton(QStringLiteral("externe")), nullptr);
    ASSERT_FALSE(Base_Paniers.isOpen());
    // The rights are withdrawn, yet MR_TRIER and MA_DEFINIR(0) are expected enabled below; the
    // main edition disables both in its case without rights.
    Droits_Poste.Modification_Fiches = false;
    Droits_Poste.Modification_Structure = false;
    // Three items of the Edition menu are put in a known state, two disabled and one enabled, and
    // are expected in that same state at the end.
    f->ME_NOUVELF->menuAction()->setEnabled(false);
    f->MED_EDITER->setEnabled(false);
    f->ME_CCC[0]->setEnabled(true);
    // Refreshed once without cards and once with five, since the basket buttons are treated
    // differently in the two situations.
    Nb_Fiches = 0;
    Maj_Menus();
    Nb_Fiches = 5;
    ASSERT_NO_THROW(Maj_Menus());
    verifier("viewer", {{"v:MENU_EDITION", false},   {"e:MC_NOUVEAU", false},
                        {"e:MC_MODIFIER", false},    {"e:MC_SUPPRIMER", false},
                        {"e:[periload]", false},     {"e:[periloadon]", false},
                        {"e:[peripaste]", false},    {"e:[periscanon]", false},
                        {"e:[fiche]", false},        {"e:[poubelle]", false},
                        {"v:MC_EXPORTER", false},    {"v:MC_IMPORTER", false},
                        {"v:MC_MASTERCDROM", false}, {"v:MO_UTILITAIRES", false},
                        {"v:MO_Securité", false},    {"v:MO_Administrateur_general", false},
                        {"v:sep1", false},           {"v:Csep1", false},
                        {"v:sep4", false},           {"e:MR_TRIER", true},
                        {"e:MA_DEFINIR(0)", true},   {"e:MA_DEFINIR(1)", true},
                        {"e:ME_NOUVELF", false},     {"e:MED_EDITER", false},
                        {"e:ME_CCC(0)", true},       {"e:[toutes]", true},
                        {"e:[chercher]", true},      {"e:MENU_AFFICHAGE", true}});
}

// A basket table that cannot be read stops the refresh there: what was set
// keeps its new state, the rest its old one, and the caller hears of it.
TEST_F(EtatsMenusTest, AMissingBasketTableStopsTheRefreshWhereItFails) {
    ouvrir(Edition::Principale);
    // Basket 1 stays readable and basket 2 is gone, so the failure falls between the two.
    Base_Paniers.deleteTable(QStringLiteral("Photos_paniers2"));
    // A complete refresh would enable both, as the reference case shows. MENU_AFFICHAGE comes out
    // enabled and MR_OPTION(0) still disabled, which places the baskets between them in the order
    // of the refresh. Moving either one across the basket step changes this result.
    f->MENU_AFFICHAGE->menuAction()->setEnabled(false);
    f->MR_OPTION[0]->setEnabled(false);
    EXPECT_ANY_THROW(Maj_Menus());
    verifier("missing basket",
             {{"e:MENU_AFFICHAGE", true}, {"e:[panier1]", true}, {"e:MR_OPTION(0)", false}});
}

}  // namespace
