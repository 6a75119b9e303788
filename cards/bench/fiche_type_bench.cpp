// Speed of the typed card on a catalogue of 200,000 cards sorted on a text
// field: opening the catalogue to its first card shown (limit 100 ms), the
// next card (the worst of 200 steps, limit 30 ms) and the last card (limit
// 100 ms), each printed beside the bare work written by hand on SQLite: the
// count and the first row in sort order, the row after a given one, the last
// row in sort order.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "cards/defiler.h"
#include "cards/fichetyp.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/transaction.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/sans_dialogue.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

constexpr int kCartes = 200000;
const QString kCatalogue = QStringLiteral("Photos");

double Millisecondes(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void Creer_Catalogue() {
    Champs_Structure = {
        {QStringLiteral("Titre"), 10, 100, -1}, {QStringLiteral("Auteur"), 10, 50, -1},
        {QStringLiteral("Annee"), 4, 0, -1},    {QStringLiteral("Prix"), 5, 0, -1},
        {QStringLiteral("Note"), 12, 0, -1},    {QStringLiteral("Couleur"), 1, 0, -1}};
    Nom_Structure = kCatalogue;
    Dossier_Impose = false;
    if (!Creer_Catalogue_Structure()) {
        std::fprintf(stderr, "catalogue not created\n");
        std::exit(1);
    }
    // The system fields the first opening adds to a new catalogue, added
    // while it is empty, as when a user opens it before filling it: the
    // timed opening is that of a catalogue in use.
    Catalogue_Courant = kCatalogue;
    Mettre_A_Jour_Champs_Systeme();
    static const char* mots[] = {"été",    "Eglise", "pont", "Église",
                                 "moulin", "écluse", "Zoo",  "arbre"};
    Transaction t(Base_Courante);
    db::Recordset rs = Ouvrir_Table_Fiches(kCatalogue, db::RecordsetType::Table);
    for (int i = 0; i < kCartes; ++i) {
        rs.addNew();
        rs.setField(QStringLiteral("Titre"), QStringLiteral("%1 %2 %3")
                                                 .arg(QString::fromUtf8(mots[(i * 7) % 8]))
                                                 .arg((i * 7919) % kCartes)
                                                 .arg(QString::fromUtf8(mots[i % 8])));
        rs.setField(QStringLiteral("Auteur"), QStringLiteral("Auteur %1").arg(i % 500));
        rs.setField(QStringLiteral("Annee"), 1900 + i % 120);
        rs.setField(QStringLiteral("Prix"), db::Value::currency((i % 1000) * 2500));
        rs.setField(QStringLiteral("Note"), db::Value::memo(QStringLiteral("Note %1").arg(i)));
        rs.setField(QStringLiteral("Couleur"), i % 2 == 0);
        rs.setField(QStringLiteral("stock$mark"), false);
        rs.setField(QStringLiteral("stock$Protection"), 0);
        rs.update();
    }
    rs.close();
    t.Valider();
    Sauver_Tri(QStringLiteral("[Titre] ASC ,[stock$cpt] ASC  "),
               kCatalogue);  // as the sort dialog writes it
}

// The form's time against its limit, the bare time beside it.
void Ligne(const char* quoi, double forme, double nu, double limite_ms) {
    const bool dedans = forme <= limite_ms;
    if (!dedans) ++testsupport::Depassements();
    std::printf("%-34s %9.2f ms   bare %9.2f ms   limit %4.0f ms%s\n", quoi, forme, nu, limite_ms,
                dedans ? "" : "  OVER");
}

// A prepared statement of the bare engine, run to its first row.
class Requete_Nue {
  public:
    Requete_Nue(sqlite3* base, const char* sql) {
        if (sqlite3_prepare_v2(base, sql, -1, &st_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(base));
            std::exit(1);
        }
    }
    ~Requete_Nue() { sqlite3_finalize(st_); }
    // The row's columns read as text; the first column's text.
    QString Lire(const QString& lie = {}) {
        sqlite3_reset(st_);
        if (!lie.isNull()) {
            const QByteArray u = lie.toUtf8();
            sqlite3_bind_text(st_, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        }
        QString premier;
        if (sqlite3_step(st_) == SQLITE_ROW) {
            for (int c = 0, n = sqlite3_column_count(st_); c < n; ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
                if (c == 0) premier = QString::fromUtf8(t ? t : "");
            }
        }
        return premier;
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dossier;
    testsupport::Dossiers_Programme_Separes(dossier.path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
    QApplication app(argc, argv);
    testsupport::Sans_Dialogue dialogues;
    pf::setProvider(&dialogues);

    Reinitialiser_Parametres();
    Reinitialiser_Session();
    Modification_Autorisee = true;
    Droits_Poste = Droits_Par_Defaut();
    Chemin_Base = dossier.path() + QStringLiteral("/Orvantel40.mdb");
    {
        db::Database base = db::Database::create(Chemin_Base);
        Creer_Table_Registre(base);
    }
    Base_Courante = db::Database::open(Chemin_Base);
    Base_Ouverte = true;
    QElapsedTimer chrono;
    chrono.start();
    Creer_Catalogue();
    std::printf("%d cards written in %.1f s\n", kCartes, Millisecondes(chrono) / 1000);

    // The bare work, on a connection of its own with the catalogue's text order.
    sqlite3* brut = nullptr;
    if (sqlite3_open_v2(Chemin_Base.toUtf8().constData(), &brut, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "bare connection refused\n");
        return 1;
    }
    db::registerTextFunctions(brut);
    Requete_Nue compte(brut, "select count(*) from Photos");
    Requete_Nue premiere(brut, "select Titre, * from Photos order by Titre limit 1");
    Requete_Nue suivante(brut,
                         "select Titre, * from Photos where Titre > ? order by Titre limit 1");
    Requete_Nue derniere(brut, "select Titre, * from Photos order by Titre desc limit 1");
    QString titre;
    const double ouverture_nue = testsupport::Meilleur(3, [&] {
        compte.Lire();
        titre = premiere.Lire();
    });

    Type_Vue = 1;
    Fiche_Double = false;
    Catalogue_Ouvert = true;
    chrono.restart();
    Ouvrir_Session_Catalogue(kCatalogue);
    const double ouverture = Millisecondes(chrono);
    if (Forme_Fiche_Type() == nullptr || Nb_Selection != kCartes) {
        std::fprintf(stderr, "the typed card did not open (%d cards)\n", Nb_Selection);
        return 1;
    }
    Ligne("open to the first card shown", ouverture, ouverture_nue, 100);

    constexpr int kPas = 200;
    double pas_nu = 0;
    for (int i = 0; i < kPas; ++i) {
        chrono.restart();
        titre = suivante.Lire(titre);
        pas_nu = std::max(pas_nu, Millisecondes(chrono));
    }
    double pas_forme = 0;
    for (int i = 0; i < kPas; ++i) {
        chrono.restart();
        Defiler_Fiche_Type(3);
        pas_forme = std::max(pas_forme, Millisecondes(chrono));
    }
    Ligne("next card, worst of 200", pas_forme, pas_nu, 30);

    const double fin_nue = testsupport::Meilleur(3, [&] { derniere.Lire(); });
    chrono.restart();
    Defiler_Fiche_Type(5);
    const double fin_forme = Millisecondes(chrono);
    Ligne("last card", fin_forme, fin_nue, 100);
    sqlite3_close(brut);

    Charger_Vue(0);
    Reinitialiser_Session();
    pf::setProvider(nullptr);
    return testsupport::Fin();
}
