// Speed of commands over a catalogue of 200,000 cards, run through the main
// window (shown offscreen, the grid the current view, sorted on a text
// field), each printed beside the bare work the command needs, written by hand
// on SQLite in the same run:
//  - marking all the found cards, marking 10,000, unmarking all: against the
//    one UPDATE of the same cards (limit 2);
//  - a sort change to a field sorted on before: the order stored, the set
//    shown again (limit 200 ms);
//  - a search of 1,000 and of 10,000 cards shown in sort order: against the
//    better of the two bare plans, walking the sort index or sorting the
//    found rows (limit 1.5);
//  - adding 10,000 found cards to a basket: against one INSERT ... SELECT
//    (limit 2).
// Each figure is the best of a few runs; a missed limit makes the exit status 1.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "baskets/paniers.h"
#include "catalogues/base.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/demarrage.h"
#include "core/edition.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "platform/profile/profile.h"
#include "rights/droits_poste.h"
#include "search/tri.h"
#include "testsupport/fenetre_bench.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/programme_bench.h"
#include "testsupport/sans_dialogue.h"
#include "views/selection.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

constexpr int kCartes = 200000;
const QString kCatalogue = QStringLiteral("Photos");

using testsupport::Echec;
using testsupport::Ligne;
using testsupport::Ligne_Duree;
using testsupport::Meilleur;

// 20 authors of 10,000 cards each, 200 lots of 1,000.
void Remplir_Catalogue() {
    Champs_Structure = {{QStringLiteral("Titre"), 10, 100, -1},
                        {QStringLiteral("Auteur"), 10, 50, -1},
                        {QStringLiteral("Lot"), 4, 0, -1},
                        {QStringLiteral("Annee"), 4, 0, -1}};
    Nom_Structure = kCatalogue;
    Dossier_Impose = false;
    if (!Creer_Catalogue_Structure()) Echec("catalogue not created");
    static const char* mots[] = {"été",    "Eglise", "pont", "Église",
                                 "moulin", "écluse", "Zoo",  "arbre"};
    std::vector<std::vector<db::Value>> lignes;
    lignes.reserve(kCartes);
    for (int i = 0; i < kCartes; ++i) {
        lignes.push_back({db::Value(QStringLiteral("%1 %2 %3")
                                        .arg(QString::fromUtf8(mots[(i * 7) % 8]))
                                        .arg((i * 7919) % kCartes)
                                        .arg(QString::fromUtf8(mots[i % 8]))),
                          db::Value(QStringLiteral("Auteur %1").arg(i % 20)), db::Value(i % 200),
                          db::Value(1900 + i % 120)});
    }
    Base_Courante.executeBatch(
        QStringLiteral("insert into [Photos] ([Titre], [Auteur], [Lot], [Annee], stock$mark, "
                       "stock$Protection) values (?, ?, ?, ?, 0, 0)"),
        lignes);
    Sauver_Tri(QStringLiteral("[Titre] ASC ,[stock$cpt] ASC  "),
               kCatalogue);  // as the sort dialog writes it
}

// Statements written by hand on a connection of the bare engine.
class Nu {
  public:
    explicit Nu(sqlite3* base) : base_(base) {}
    void Executer(const char* sql) {
        if (sqlite3_exec(base_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Echec(sqlite3_errmsg(base_));
    }
    int Changes() const { return sqlite3_changes(base_); }
    std::vector<sqlite3_int64> Cles(const char* sql) {
        std::vector<sqlite3_int64> cles;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(base_, sql, -1, &st, nullptr) != SQLITE_OK)
            Echec(sqlite3_errmsg(base_));
        while (sqlite3_step(st) == SQLITE_ROW) cles.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return cles;
    }

  private:
    sqlite3* base_;
};

}  // namespace

int main(int argc, char** argv) {
    testsupport::Programme_Bench programme(argc, argv);
    const QTemporaryDir& dossier = programme.dossier;
    auto& dialogues = programme.dialogues;

    Orvantel f;
    testsupport::Demarrer_Fenetre(f, dossier.path());
    QElapsedTimer chrono;
    chrono.start();
    Remplir_Catalogue();
    std::printf("%d cards written in %.1f s\n", kCartes,
                static_cast<double>(chrono.nsecsElapsed()) / 1e9);

    Type_Vue = 3;
    Catalogue_Ouvert = true;
    Ouvrir_Session_Catalogue(kCatalogue);
    QApplication::processEvents();
    if (dynamic_cast<VGrille*>(Forme_Vue(3)) == nullptr || Nb_Fiches != kCartes)
        Echec("grid not open on the catalogue");

    // The bare work runs on the program's own connection, so that neither
    // waits for the other's locks.
    Nu nu(Base_Courante.handle());
    const auto commande = [](const std::function<void()>& c) {
        return [c] {
            c();
            QApplication::processEvents();
        };
    };
    const auto depart = [&](bool marquees) {
        return [&nu, marquees] {
            nu.Executer(marquees ? "update Photos set \"stock$mark\" = -1"
                                 : "update Photos set \"stock$mark\" = 0");
            Nb_Marquees = marquees ? kCartes : 0;
            Mode_Selection = marquees ? 1 : 0;
            Critere_Recherche.clear();
            Rafraichir_Vue();
            QApplication::processEvents();
        };
    };

    // ---- Marking and unmarking ----
    const auto marquer = [&](const char* critere, int attendues) {
        return commande([&f, critere, attendues] {
            Critere_Recherche = QString::fromUtf8(critere);
            f.Marquer_Selection();
            if (Nb_Marquees != attendues || Mode_Selection != 1) Echec("marking missed cards");
        });
    };
    const double tout = Meilleur(3, marquer("[Annee] >= 1900", kCartes), depart(false));
    const double tout_nu = Meilleur(
        3,
        [&] {
            nu.Executer("update Photos set \"stock$mark\" = -1 where Annee >= 1900");
            if (nu.Changes() != kCartes) Echec("bare marking short");
        },
        depart(false));
    Ligne("mark 200,000 found cards", tout, tout_nu, 2.0);

    const double dix = Meilleur(3, marquer("[Auteur] = 'Auteur 7'", 10000), depart(false));
    const double dix_nu = Meilleur(
        3,
        [&] {
            nu.Executer(
                "update Photos set \"stock$mark\" = -1 where Auteur = 'Auteur 7' and "
                "(\"stock$mark\" is null or \"stock$mark\" = 0)");
            if (nu.Changes() != 10000) Echec("bare marking short");
        },
        depart(false));
    Ligne("mark 10,000 found cards", dix, dix_nu, 2.0);

    const double demarquer = Meilleur(3, commande([&f] {
                                          f.Tout_Demarquer();
                                          if (Nb_Marquees != 0 || Nb_Selection != kCartes)
                                              Echec("unmarking missed cards");
                                      }),
                                      depart(true));
    const double demarquer_nu = Meilleur(
        3, [&] { nu.Executer("update Photos set \"stock$mark\" = 0 where \"stock$mark\" = -1"); },
        depart(true));
    Ligne("unmark 200,000 cards", demarquer, demarquer_nu, 2.0);
    depart(false)();

    // ---- Sort changes ----
    // Through the sort command and its dialog: the field chosen at the first
    // level, then OK (the order stored, then the set shown again).
    const auto trier = [&f, &dialogues](const char* champ) {
        return [&f, &dialogues, champ] {
            dialogues.modal = [champ](QWidget* forme) {
                auto* d = dynamic_cast<tri*>(forme);
                if (d == nullptr) Echec("sort dialog not shown");
                d->CritereTri[0]->setCurrentIndex(
                    d->Index_Champ_Niveau(QString::fromUtf8(champ), 0));
                d->CritereTri_Click(0);
                d->Boutton_Ok->click();
            };
            f.MR_TRIER->trigger();
            dialogues.modal = nullptr;
            QApplication::processEvents();
            if (!Tri_Courant.startsWith(QLatin1Char('[') + QString::fromUtf8(champ) +
                                        QLatin1Char(']')))
                Echec("sort not changed");
        };
    };
    const double premier_tri = Meilleur(1, trier("Auteur"));
    std::printf("%-44s %9.2f ms\n", "first sort on a field (its index built)", premier_tri);
    const double changement = std::max(Meilleur(3, trier("Titre"), trier("Auteur")),
                                       Meilleur(3, trier("Auteur"), trier("Titre")));
    Ligne_Duree("sort change to a field sorted before", changement, 200);
    trier("Titre")();

    // ---- A search shown in sort order ----
    const auto trouver = [](const char* critere, int attendues) {
        return [critere, attendues] {
            Critere_Recherche = QString::fromUtf8(critere);
            Nb_Recherchees = attendues;
            Mode_Selection = 2;
            Ouvrir_Selection();
            if (Nb_Selection != attendues) Echec("search set short");
        };
    };
    const auto meilleur_plan = [&](const char* condition, int attendues) {
        const QByteArray index =
            QByteArray("select rowid from Photos where ") + condition + " order by Titre";
        const QByteArray trie =
            QByteArray("select rowid from Photos where ") + condition + " order by +Titre";
        const double a = Meilleur(3, [&] {
            if (static_cast<int>(nu.Cles(index.constData()).size()) != attendues)
                Echec("bare search short");
        });
        const double b = Meilleur(3, [&] {
            if (static_cast<int>(nu.Cles(trie.constData()).size()) != attendues)
                Echec("bare search short");
        });
        std::printf("  bare: sort index walked %.2f ms, found rows sorted %.2f ms\n", a, b);
        return std::min(a, b);
    };
    const double mille = Meilleur(3, trouver("[Lot] = 7", 1000));
    Ligne("search of 1,000 in sort order", mille, meilleur_plan("Lot = 7", 1000), 1.5);
    const double dix_mille = Meilleur(3, trouver("[Auteur] = 'Auteur 7'", 10000));
    Ligne("search of 10,000 in sort order", dix_mille, meilleur_plan("Auteur = 'Auteur 7'", 10000),
          1.5);

    // ---- 10,000 found cards into a basket ----
    const QString panier = Table_Panier(kCatalogue, 1);
    const double ajout = Meilleur(
        3,
        [&] {
            Ajouter_Recherche_Panier(panier, QStringLiteral("[Auteur] = 'Auteur 7'"));
            if (Base_Paniers.tableDef(panier).recordCount != 10000) Echec("basket not filled");
        },
        [&] { Vider_Panier(panier); });
    // The bare side: a basket file of its own attached to the catalogue's
    // (the program holds its own basket file exclusively).
    const QString fichier_nu = dossier.path() + QStringLiteral("/nu_paniers.mdb");
    {
        // Made empty here: the program's connection attaches but never creates.
        QFile vide(fichier_nu);
        if (!vide.open(QIODevice::WriteOnly)) Echec("bare basket file not made");
    }
    const QByteArray attacher = "attach database '" + fichier_nu.toUtf8() + "' as p";
    nu.Executer(attacher.constData());
    nu.Executer("create table p.panier (ref integer)");
    nu.Executer("create index p.panier_ref on panier (ref)");
    const double ajout_nu = Meilleur(
        3,
        [&] {
            nu.Executer(
                "insert into p.panier (ref) select \"stock$Refunique\" from Photos where Auteur = "
                "'Auteur 7' and \"stock$Refunique\" not in (select ref from p.panier)");
            if (nu.Changes() != 10000) Echec("bare basket short");
        },
        [&] { nu.Executer("delete from p.panier"); });
    nu.Executer("detach database p");
    Ligne("10,000 found cards into a basket", ajout, ajout_nu, 2.0);

    Charger_Vue(2);
    pf::setProvider(nullptr);
    return testsupport::Fin();
}
