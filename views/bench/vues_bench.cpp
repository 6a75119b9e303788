// Speed of the views over a catalogue of 200,000 cards sorted on a text
// field, each figure printed beside the same work done bare (SQLite's C API,
// Qt's image reader) in the same run:
//  - thumbnail pages: filling a page of 49 thumbnails, and opening the view
//    near the end of the set to its page filled (bare: the count, the page's
//    rows and their thumbnails decoded);
//  - the mixed card: filling a strip page of 12 thumbnails (under 100 ms);
//  - every view (typed, model-based and mixed cards, grid, thumbnail pages)
//    opened at the last card of the sorted set (under 100 ms; bare: the count
//    and the last card), and the next card of each card form (worst under
//    30 ms; bare: the next row by the sort field);
//  - grid: opening to the first screen of rows (bare: the count of the cards
//    it shows, every level but the third, and those rows), going to the last
//    screen, a quick select matching 20,000 cards, renumbering the cards,
//    painting a screen of 16,000-character notes (set beside the same screen
//    of short notes: a cell shows only a note's beginning).
// Each figure is the best of a few runs.
#include <sqlite3.h>

#include <Magick++.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "cards/defiler.h"
#include "cards/vues_fiches.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/transaction.h"
#include "documents/stockage_images.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "rights/droits_poste.h"
#include "search/recherche.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/programme_bench.h"
#include "testsupport/sans_dialogue.h"
#include "views/cache_imagettes.h"
#include "views/fiche_mosaique.h"
#include "views/fichemos.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

constexpr int kCartes = 200000;
constexpr int kImagettes = 49;
const QString kCatalogue = QStringLiteral("Photos");

using testsupport::Echec;
using testsupport::Ligne;
using testsupport::Meilleur;

// 49 thumbnails made the way the acquisition makes them, from photographs of
// 1600 x 1200 each of its own colours.
std::vector<QString> Creer_Imagettes(const QString& dossier) {
    std::vector<QString> chemins;
    constexpr int w = 1600, h = 1200;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int n = 0; n < kImagettes; ++n) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                p[0] = static_cast<unsigned char>((x / 8 + y / 12 + n * 5) & 0xff);
                p[1] = static_cast<unsigned char>((x * y / 2048 + (x ^ y) % 7 + n) & 0xff);
                p[2] = static_cast<unsigned char>((255 - y / 6 + x % 5 + n * 3) & 0xff);
            }
        Magick::Image img(w, h, "RGB", MagickCore::CharPixel, rgb.data());
        img.depth(8);
        img.quality(90);
        const QString photo = dossier + QStringLiteral("/P%1.jpg").arg(n);
        img.write(photo.toStdString());
        pi::PictureBox controle;
        controle.loadFile(photo);
        const QString imagette = Creer_Imagette(controle);
        if (imagette.isEmpty()) Echec("thumbnail not made");
        chemins.push_back(imagette);
    }
    return chemins;
}

void Creer_Catalogue(const std::vector<QString>& imagettes) {
    Champs_Structure = {{QStringLiteral("Titre"), 10, 100, -1},
                        {QStringLiteral("Auteur"), 10, 50, -1},
                        {QStringLiteral("Annee"), 4, 0, -1},
                        {QStringLiteral("Note"), 12, 0, -1}};
    Nom_Structure = kCatalogue;
    Dossier_Impose = false;
    if (!Creer_Catalogue_Structure()) Echec("catalogue not created");
    static const char* mots[] = {"été",    "Eglise", "pont", "Église",
                                 "moulin", "écluse", "Zoo",  "arbre"};
    Transaction t(Base_Courante);
    const QString ajout = QStringLiteral(
        "insert into [Photos] ([Titre], [Auteur], [Annee], [Note], stock$imagette, stock$Source, "
        "stock$mark, stock$Protection) values (?, ?, ?, ?, ?, ?, 0, 0)");
    for (int i = 0; i < kCartes; ++i) {
        Base_Courante.execute(
            ajout, {db::Value(QStringLiteral("%1 %2 %3")
                                  .arg(QString::fromUtf8(mots[(i * 7) % 8]))
                                  .arg((i * 7919) % kCartes)
                                  .arg(QString::fromUtf8(mots[i % 8]))),
                    db::Value(QStringLiteral("Auteur %1").arg(i % 10)), db::Value(1900 + i % 120),
                    db::Value::memo(QStringLiteral("Note %1").arg(i)),
                    db::Value(imagettes[i % kImagettes]),
                    db::Value(QStringLiteral("/photos/P%1.JPG").arg(i))});
    }
    t.Valider();
    Sauver_Tri(QStringLiteral("[Titre] ASC ,[stock$cpt] ASC  "),
               kCatalogue);  // as the sort dialog writes it
}

// The same work straight through SQLite, on a connection of its own.
class Base_Nue {
  public:
    explicit Base_Nue(const QString& chemin) {
        if (sqlite3_open_v2(chemin.toUtf8().constData(), &base_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            Echec("bare connection refused");
        db::registerTextFunctions(base_);
        sqlite3_busy_timeout(base_, 5000);
    }
    ~Base_Nue() { sqlite3_close(base_); }

    // The references of the rows of a query, in its order.
    std::vector<sqlite3_int64> Cles(const char* sql) {
        std::vector<sqlite3_int64> cles;
        sqlite3_stmt* st = prepare(sql);
        while (sqlite3_step(st) == SQLITE_ROW) cles.push_back(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
        return cles;
    }
    // The title of the row after `titre` in title order, and every column of it.
    QString Suivante(const QString& titre) {
        sqlite3_stmt* st =
            prepare("select Titre, * from Photos where Titre > ? order by Titre limit 1");
        const QByteArray t = titre.toUtf8();
        sqlite3_bind_text(st, 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        QString suivante;
        if (sqlite3_step(st) == SQLITE_ROW) {
            suivante = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            for (int c = 1, n = sqlite3_column_count(st); c < n; ++c) sqlite3_column_text(st, c);
        }
        sqlite3_finalize(st);
        return suivante;
    }
    // Every column of each row of those references.
    void Lire_Lignes(const std::vector<sqlite3_int64>& cles) {
        sqlite3_stmt* st = prepare("select * from Photos where [stock$Refunique] = ?");
        for (sqlite3_int64 cle : cles) {
            sqlite3_bind_int64(st, 1, cle);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                    sqlite3_column_text(st, c);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    // Numbers every card 1.. in table order, one UPDATE by rowid a card.
    void Numeroter() {
        sqlite3_exec(base_, "begin", nullptr, nullptr, nullptr);
        std::vector<sqlite3_int64> lignes = Cles("select rowid from Photos");
        sqlite3_stmt* st = prepare("update Photos set \"stock$cpt\" = ? where rowid = ?");
        int n = 0;
        for (sqlite3_int64 l : lignes) {
            sqlite3_bind_int(st, 1, ++n);
            sqlite3_bind_int64(st, 2, l);
            if (sqlite3_step(st) != SQLITE_DONE) Echec(sqlite3_errmsg(base_));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        if (sqlite3_exec(base_, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
            Echec(sqlite3_errmsg(base_));
    }

  private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(base_, sql, -1, &st, nullptr) != SQLITE_OK)
            Echec(sqlite3_errmsg(base_));
        return st;
    }
    sqlite3* base_ = nullptr;
};

void Decoder(const std::vector<QString>& fichiers) {
    for (const QString& f : fichiers) {
        QImageReader lecteur(f);
        if (lecteur.read().isNull()) Echec("thumbnail unreadable");
    }
}

VGrille* Grille() { return dynamic_cast<VGrille*>(Forme_Vue(3)); }

}  // namespace

int main(int argc, char** argv) {
    testsupport::Programme_Bench programme(argc, argv);
    const QTemporaryDir& dossier = programme.dossier;

    Reinitialiser_Parametres();
    Reinitialiser_Session();
    Modification_Autorisee = true;
    Droits_Poste = Droits_Par_Defaut();
    Dossier_Stockage = dossier.path() + QStringLiteral("/stock/");
    QDir().mkpath(Dossier_Stockage);
    const std::vector<QString> imagettes = Creer_Imagettes(dossier.path());
    Chemin_Base = dossier.path() + QStringLiteral("/Orvantel40.mdb");
    {
        db::Database base = db::Database::create(Chemin_Base);
        Creer_Table_Registre(base);
    }
    Base_Courante = db::Database::open(Chemin_Base);
    Base_Ouverte = true;
    QElapsedTimer chrono;
    chrono.start();
    Creer_Catalogue(imagettes);
    std::printf("%d cards written in %.1f s, %d thumbnails of %s\n", kCartes,
                static_cast<double>(chrono.nsecsElapsed()) / 1e9, kImagettes,
                qPrintable(QImageReader(imagettes[0]).size().width() > 0
                               ? QStringLiteral("%1x%2")
                                     .arg(QImageReader(imagettes[0]).size().width())
                                     .arg(QImageReader(imagettes[0]).size().height())
                               : QStringLiteral("?")));

    const double decodage = Meilleur(5, [&] { Decoder(imagettes); });

    // ---- Thumbnail pages ----
    Type_Vue = 4;
    Format_Mosaique = 11;
    Fiche_Double = false;
    Catalogue_Ouvert = true;
    Ouvrir_Session_Catalogue(kCatalogue);
    if (Forme_Mosaique() == nullptr || Nb_Selection != kCartes) Echec("thumbnail view not open");

    // The bare work reads the file as the views read it: the first opening
    // gives the card table its references, rebuilding it.
    Base_Nue nue(Chemin_Base);
    const char* cles_triees = "select [stock$Refunique] from Photos order by Titre asc";
    std::vector<sqlite3_int64> cles;
    // Every key in sort order, for the grid's last screen below.
    cles = nue.Cles(cles_triees);
    if (static_cast<int>(cles.size()) != kCartes) Echec("bare key query short");
    {
        std::vector<sqlite3_int64> uniques = cles;
        std::sort(uniques.begin(), uniques.end());
        if (std::unique(uniques.begin(), uniques.end()) != uniques.end() || uniques.front() < 1)
            Echec("bare keys are not the cards' references");
    }
    if (Nb_Imagettes_Page != kImagettes) Echec("not 49 thumbnails a page");
    const double remplir = Meilleur(
        5, [] { Remplir_Mosaique(); }, [] { Cache_Imagettes::Instance().Vider(); });
    std::printf("thumbnails: %d cells filled, %d files decoded by the last filling\n",
                Nb_Imagettes_Affichees, Cache_Imagettes::Instance().Decodages());
    Ligne("thumbnails: fill a page of 49", remplir, decodage, 1.5);

    const double ouvrir_mosaique = Meilleur(
        3,
        [] {
            Fiche_Cible = 199990;
            Charger_Vue(1);
        },
        [] {
            Charger_Vue(2);
            Cache_Imagettes::Instance().Vider();
        });
    if (Forme_Mosaique() == nullptr || Fiche_Courante != kCartes - kImagettes + 1 ||
        Nb_Imagettes_Affichees != kImagettes)
        Echec("thumbnail view not on the last page");
    // The bare opening reads what the page shows: the count, and the last 49
    // cards in sort order.
    const double page_fin_nue = Meilleur(3, [&] {
        if (nue.Cles("select count(*) from Photos").front() != kCartes) Echec("bare count");
        nue.Lire_Lignes(
            nue.Cles("select [stock$Refunique] from Photos order by Titre desc limit 49"));
    });
    Ligne("thumbnails: open at card 199,990, page filled", ouvrir_mosaique, page_fin_nue + decodage,
          2.0);
    Charger_Vue(2);

    // ---- The mixed card's strip ----
    Type_Vue = 2;
    Fiche_Mixte = true;
    NombreImagettes = 12;
    Fiche_Cible = 1;
    Charger_Vue(1);
    if (Forme_Fiche_Predef() == nullptr || Nb_Imagettes_Page != 12) Echec("mixed card not open");
    const double bande = Meilleur(
        5, [] { Remplir_Bande_Imagettes(); }, [] { Cache_Imagettes::Instance().Vider(); });
    if (Nb_Imagettes_Affichees != 12) Echec("strip not full");
    const std::vector<QString> douze(imagettes.begin(), imagettes.begin() + 12);
    const double decodage_douze = Meilleur(5, [&] { Decoder(douze); });
    // The limit is the page's own time, the card shown with it included.
    std::printf("mixed card: bare decoding of 12 thumbnails %.2f ms\n", decodage_douze);
    testsupport::Ligne_Duree("mixed card: fill a strip page of 12", bande, 100);
    Charger_Vue(2);
    Fiche_Mixte = false;

    // ---- Grid ----
    Type_Vue = 3;
    Fiche_Cible = -1;
    int lues_ouverture = 0;
    const double ouvrir_grille = Meilleur(
        3,
        [&] {
            Charger_Vue(1);
            VGrille* g = Grille();
            if (g == nullptr) Echec("grid not open");
            g->DBGrid1->grab();
            lues_ouverture = g->Data1->Lignes_Lues();
        },
        [] { Charger_Vue(2); });
    VGrille* g = Grille();
    const int visibles = g->DBGrid1->rowAt(g->DBGrid1->viewport()->height() - 1) + 1;
    std::printf("grid: %dx%d, %d rows on screen, %d rows read while opening\n", g->width(),
                g->height(), visibles, lues_ouverture);
    // The bare opening reads the count and the rows on screen of the set the
    // grid shows: the cards of every level but the third (none here).
    const QByteArray ecran =
        "select [stock$Refunique] from Photos where [stock$Protection] <> 3 order by Titre "
        "limit " +
        QByteArray::number(visibles);
    const double ecran_nu = Meilleur(3, [&] {
        if (nue.Cles("select count(*) from Photos where [stock$Protection] <> 3").front() !=
            kCartes) {
            Echec("bare count");
        }
        nue.Lire_Lignes(nue.Cles(ecran.constData()));
    });
    Ligne("grid: open to the first screen of rows", ouvrir_grille, ecran_nu, 3.0);

    // The limit bears on the model's reads; scrolling and painting the grid
    // are printed beside them.
    int lues_fin = 0;
    double lectures_fin = 1e300;
    const double aller_fin = Meilleur(
        3,
        [&] {
            const int avant = g->Data1->Lignes_Lues();
            const qint64 duree = g->Data1->Duree_Lectures();
            g->DBGrid1->scrollToBottom();
            g->DBGrid1->grab();
            lues_fin = std::max(lues_fin, g->Data1->Lignes_Lues() - avant);
            lectures_fin = std::min(lectures_fin,
                                    static_cast<double>(g->Data1->Duree_Lectures() - duree) / 1e6);
        },
        [&] {
            // Far enough from the end that none of its rows stays cached.
            g->DBGrid1->scrollToTop();
            g->DBGrid1->grab();
            g->Data1->Relire();
        });
    const int premiere_fin = g->DBGrid1->rowAt(0);
    const std::vector<sqlite3_int64> cles_fin(cles.begin() + premiere_fin, cles.end());
    const double lire_fin = Meilleur(3, [&] { nue.Lire_Lignes(cles_fin); });
    std::printf(
        "grid: last screen shows rows %d to %d; at most %d rows read going there; "
        "scrolled and painted in %.2f ms\n",
        premiere_fin + 1, kCartes, lues_fin, aller_fin);
    if (lues_fin > kCartes - premiere_fin) Echec("rows read beyond the last screen");
    Ligne("grid: go to the last screen (model's reads)", lectures_fin, lire_fin, 3.0);

    const char* bare_hits = "select [stock$Refunique] from Photos where Auteur = 'Auteur 7'";
    const double requete_hits = Meilleur(3, [&] {
        if (nue.Cles(bare_hits).size() != 20000) Echec("not 20,000 hits");
    });
    Clause_Application.clear();
    // Two selects adding up; the first reads the set's references once.
    auto choisir = [g](int auteur, size_t total) {
        return [g, auteur, total] {
            Critere_En_Cours = QStringLiteral("[Auteur] = 'Auteur %1'").arg(auteur);
            g->Selectionner_Lignes();
            if (g->Lignes_Selectionnees().size() != total) Echec("quick select missed cards");
        };
    };
    const double premiere_selection = Meilleur(1, choisir(7, 20000));
    const double selection = Meilleur(1, choisir(3, 40000));
    Ligne("grid: quick select of 20,000 (first, map read)", premiere_selection, requete_hits, 3.0);
    Ligne("grid: quick select of 20,000 more", selection, requete_hits, 3.0);
    Charger_Vue(2);
    Charger_Vue(1);
    g = Grille();
    if (g == nullptr) Echec("grid not open again");

    // A screen of long notes paints about as fast as one of short notes.
    const int lignes_ecran = g->DBGrid1->rowAt(g->DBGrid1->viewport()->height() - 1) + 2;
    const auto peindre_notes = [&](const QString& note) {
        {
            Transaction t(Base_Courante);
            for (int i = 0; i < lignes_ecran; ++i)
                Base_Courante.execute(
                    QStringLiteral("update [Photos] set [Note] = ? where [stock$Refunique] = ?"),
                    {db::Value::memo(note), db::Value(static_cast<qint64>(cles[i]))});
            t.Valider();
        }
        g->DBGrid1->scrollToTop();
        g->Data1->Relire();
        return Meilleur(3, [g] { g->DBGrid1->grab(); });
    };
    const double notes_courtes = peindre_notes(QStringLiteral("Note courte"));
    QString longue = QStringLiteral("Début de la note");
    while (longue.size() < 16000) longue += QStringLiteral(" encore un mot");
    const double notes_longues = peindre_notes(longue);
    std::printf("%-44s %9.2f ms   short notes %6.2f ms   ratio %6.2f (limit 4.0)%s\n",
                "grid: paint a screen of 16,000-char notes", notes_longues, notes_courtes,
                notes_longues / notes_courtes, notes_longues <= 4 * notes_courtes ? "" : "  OVER");

    const double numeroter = Meilleur(3, [g] { g->maj_index(); });
    if (Nb_Fiches != kCartes) Echec("maj_index miscounted");
    Charger_Vue(2);
    const double numeroter_nu = Meilleur(3, [&] { nue.Numeroter(); });
    Ligne("grid: maj_index on 200,000 cards", numeroter, numeroter_nu, 2.0);

    // ---- Every view opened at the last card; the next card of the card forms ----
    const double derniere_nue = Meilleur(3, [&] {
        if (nue.Cles("select count(*) from Photos").front() != kCartes) Echec("bare count");
        nue.Lire_Lignes(
            nue.Cles("select [stock$Refunique] from Photos order by Titre desc limit 1"));
    });
    constexpr int kPas = 21;
    double pas_nu = 0;
    {
        QString titre = QStringLiteral("Zoo");  // past most titles: the last rows of the order
        for (int i = 0; i < kPas; ++i) {
            QElapsedTimer chrono;
            chrono.start();
            titre = nue.Suivante(titre);
            pas_nu = std::max(pas_nu, static_cast<double>(chrono.nsecsElapsed()) / 1e6);
        }
    }
    struct Vue_Mesuree {
        const char* ouvrir;
        const char* suivante;
        int type;
        bool mixte;
        void (*defiler)(int);
    };
    const Vue_Mesuree vues[] = {
        {"typed card: open at the last card", "typed card: next card, worst of 21", 1, false,
         Defiler_Fiche_Type},
        {"model-based card: open at the last card", "model-based card: next card, worst of 21", 2,
         false, Defiler_Fiche_Predef},
        {"mixed card: open at the last card", "mixed card: next card, worst of 21", 2, true,
         Defiler_Fiche_Mixte},
        {"grid: open at the last card", nullptr, 3, false, nullptr},
        {"thumbnails: open at the last card", nullptr, 4, false, nullptr},
    };
    for (const Vue_Mesuree& v : vues) {
        Type_Vue = v.type;
        Fiche_Mixte = v.mixte;
        const double ouvrir = Meilleur(
            3,
            [&] {
                Fiche_Cible = kCartes;
                Charger_Vue(1);
                if (v.type == 3 && Grille() != nullptr) Grille()->DBGrid1->grab();
            },
            [] {
                Charger_Vue(2);
                Cache_Imagettes::Instance().Vider();
            });
        const bool a_la_fin =
            v.type == 3
                ? Grille() != nullptr && Grille()->DBGrid1->currentIndex().row() == kCartes - 1
                : Fiche_Courante >= kCartes - kImagettes + 1;
        if (!Vue_Chargee[v.type] || !a_la_fin) Echec("view not open at the last card");
        testsupport::Ligne_Duree_Nue(v.ouvrir, ouvrir, derniere_nue, 100);
        if (v.defiler == nullptr) continue;
        Charger_Vue(2);
        Fiche_Cible = kCartes - kPas - 30;
        Charger_Vue(1);
        const int depart = Fiche_Courante;
        double pas = 0;
        for (int i = 0; i < kPas; ++i) {
            QElapsedTimer chrono;
            chrono.start();
            v.defiler(3);
            pas = std::max(pas, static_cast<double>(chrono.nsecsElapsed()) / 1e6);
        }
        if (Fiche_Courante != depart + kPas) Echec("next card did not move");
        testsupport::Ligne_Duree_Nue(v.suivante, pas, pas_nu, 30);
        Charger_Vue(2);
    }
    Fiche_Mixte = false;

    Reinitialiser_Session();
    pf::setProvider(nullptr);
    return testsupport::Fin();
}
