// Speed of the typed card on a catalogue of 200,000 cards sorted on a text
// field: opening the catalogue to its first card shown, the next card and
// the last card, each printed beside the database layer's own work (the set
// query counted, one step, the move to the last record) on the same table.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "cards/defiler.h"
#include "cards/fichetyp.h"
#include "core/creation_catalogue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/transaction.h"
#include "core/vue.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/sans_dialogue.h"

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
    Sauver_Tri(QStringLiteral("[Titre] ASC "), kCatalogue);
}

void Ligne(const char* quoi, double forme, double base) {
    std::printf("%-34s %9.2f ms   database layer alone %9.2f ms   ratio %6.2f\n", quoi, forme, base,
                base > 0 ? forme / base : 0.0);
}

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

    const QString requete = QStringLiteral("select * from [Photos] order by [Titre] ASC ");
    // The set query alone: opened, counted, back on its first record.
    chrono.restart();
    db::Recordset nu = Base_Courante.openRecordset(requete, db::RecordsetType::Dynaset);
    nu.moveLast();
    nu.moveFirst();
    const double requete_seule = Millisecondes(chrono);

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
    Ligne("open to the first card shown", ouverture, requete_seule);

    constexpr int kPas = 200;
    chrono.restart();
    for (int i = 0; i < kPas; ++i) nu.moveNext();
    const double pas_nu = Millisecondes(chrono) / kPas;
    chrono.restart();
    for (int i = 0; i < kPas; ++i) Defiler_Fiche_Type(3);
    const double pas_forme = Millisecondes(chrono) / kPas;
    Ligne("next card", pas_forme, pas_nu);

    chrono.restart();
    nu.moveLast();
    const double fin_nue = Millisecondes(chrono);
    chrono.restart();
    Defiler_Fiche_Type(5);
    const double fin_forme = Millisecondes(chrono);
    Ligne("last card", fin_forme, fin_nue);

    std::printf("next card under 30 ms: %s; opening under 3 times the set query: %s\n",
                pas_forme < 30 ? "yes" : "NO", ouverture < 3 * requete_seule ? "yes" : "NO");
    Charger_Vue(0);
    nu.close();
    Reinitialiser_Session();
    pf::setProvider(nullptr);
    return 0;
}
