// The program killed (SIGKILL) in the middle of a long write on a copy of a
// journey's database: a bulk acquisition, a structure change that rebuilds the
// card table, a compaction. After each kill the database opens and is sound,
// every card stored before is there with its documents, no card points at a
// missing file, and the same command then runs to its end.

#include <Magick++.h>
#include <signal.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <map>

#include "baskets/paniers.h"
#include "catalogues/appliquer_structure.h"
#include "core/creation_catalogue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/structure.h"
#include "documents/journal_fichiers.h"
#include "documents/liste_documents.h"
#include "exchange/import_entier.h"
#include "exchange/master_cdrom.h"
#include "journeys/tests/parcours_fixture.h"
#include "testsupport/dbf_files.h"

namespace parcours {
namespace {

// What a card shows of itself and of its files.
struct Carte {
    QString titre;
    Liste_Documents documents;
    QString imagette;
    bool operator==(const Carte&) const = default;
};
using Releve = std::map<qint64, Carte>;

// One run of the program on its command.
struct Execution {
    bool debut = false;  // the long write started
    bool fin = false;    // the command returned
    bool tue = false;
    int code = -1;
    qint64 duree = 0;  // from the start of the write to its end, in ms
    QString erreurs;
};

class Interruptions : public Parcours {
  protected:
    static constexpr int kFiches = 512;

    void SetUp() override {
        Parcours::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(preparer_base());
    }

    // The journey's database: a catalogue "Voyages" of kFiches cards, each
    // with a picture and its thumbnail, quit as a user quits.
    void preparer_base() {
        ScriptedDialogs d;
        ASSERT_NO_FATAL_FAILURE(demarrer());
        Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 60, -1},
                            {QStringLiteral("Code"), Type_Texte, 20, -1},
                            {QStringLiteral("Notes"), Type_Memo, 0, -1}};
        Nom_Structure = QStringLiteral("Voyages");
        Description_Structure.clear();
        Dossier_Impose = false;
        ASSERT_TRUE(Creer_Catalogue_Structure());
        const QString stock = programme() + QStringLiteral("/Voyages");
        QDir().mkpath(stock);
        QDir().mkpath(folders.path(QStringLiteral("images")));
        {
            db::Recordset rs =
                Ouvrir_Table_Fiches(QStringLiteral("Voyages"), db::RecordsetType::Table);
            for (int i = 0; i < 8; ++i) {
                const QString image = folders.path(QStringLiteral("images/vue%1.jpg").arg(i));
                const QString imagette = stock + QStringLiteral("/I%1.JPG").arg(i);
                Magick::Image m(Magick::Geometry(64, 48), Magick::Color(i % 2 ? "navy" : "gold"));
                m.magick("JPEG");
                m.write(image.toStdString());
                m.write(imagette.toStdString());
                rs.addNew();
                rs.setField(QStringLiteral("Titre"), QStringLiteral("Vue %1").arg(i));
                rs.setField(QStringLiteral("Code"),
                            i % 4 ? QString::number(i * 10) : QStringLiteral("x"));
                rs.setField(QStringLiteral("Notes"), QString(16000, QLatin1Char('a' + i)));
                rs.setField(QStringLiteral("stock$Source"), image);
                rs.setField(QStringLiteral("stock$imagette"), imagette);
                rs.update();
            }
        }
        // Opened once, as a user would, which gives its cards their unique
        // numbers, then closed.
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Voyages")));
        // The typed card: the grid would draw the long notes of every row at
        // each repaint.
        ASSERT_NO_FATAL_FAILURE(bouton("simple"));
        fenetre->MC_FERMER->trigger();
        // Doubled until the table is long enough for a write to take a while
        // (straight on the engine: this prepares the database, no user does it).
        for (int n = 8; n < kFiches; n *= 2) {
            ASSERT_EQ(
                sqlite3_exec(Base_Courante.handle(),
                             "insert into Voyages (Titre, Code, Notes, \"stock$Source\", "
                             "\"stock$imagette\", \"stock$mark\", \"stock$Protection\") "
                             "select Titre, Code, Notes, \"stock$Source\", \"stock$imagette\", "
                             "\"stock$mark\", \"stock$Protection\" from Voyages",
                             nullptr, nullptr, nullptr),
                SQLITE_OK)
                << sqlite3_errmsg(Base_Courante.handle());
        }
        ASSERT_EQ(sqlite3_exec(Base_Courante.handle(), "update Voyages set \"stock$cpt\" = rowid",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(Base_Courante.handle());
        // Every card in the first basket.
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Voyages")));
        Ajouter_Toutes_Panier(Table_Panier(QStringLiteral("Voyages"), 1));
        ASSERT_NO_FATAL_FAILURE(quitter(d));
        modele_ = folders.path(QStringLiteral("journee.mdb"));
        ASSERT_TRUE(QFile::copy(base(), modele_));
        // The thumbnails as the journey left them, for the commands that
        // replace or delete them.
        QDir().mkpath(folders.path(QStringLiteral("imagettes")));
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(QFile::copy(stock + QStringLiteral("/I%1.JPG").arg(i),
                                    folders.path(QStringLiteral("imagettes/I%1.JPG").arg(i))));
        }
        ASSERT_TRUE(QFile::copy(paniers(), modele_ + QStringLiteral(".paniers")));
    }

    // The journey's database back in place.
    void restaurer() {
        for (int i = 0; i < 8; ++i) {
            const QString imagette = programme() + QStringLiteral("/Voyages/I%1.JPG").arg(i);
            if (!QFileInfo::exists(imagette)) {
                ASSERT_TRUE(QFile::copy(folders.path(QStringLiteral("imagettes/I%1.JPG").arg(i)),
                                        imagette));
            }
        }
        QFile::remove(base());
        ASSERT_TRUE(QFile::copy(modele_, base()));
        QFile::remove(paniers());
        ASSERT_TRUE(QFile::copy(modele_ + QStringLiteral(".paniers"), paniers()));
    }
    QString paniers() const { return programme() + QStringLiteral("/paniers.mdb"); }

    // The references of a basket table of the basket database, which must be
    // sound; none when it has no such table.
    std::vector<qint64> references(const QString& table) {
        std::vector<qint64> refs;
        db::Database b = db::Database::open(paniers());
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(b.handle(), "PRAGMA integrity_check", -1, &s, nullptr);
        EXPECT_TRUE(s && sqlite3_step(s) == SQLITE_ROW &&
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok");
        sqlite3_finalize(s);
        if (!b.hasTable(table)) return refs;
        for (const db::Value& v :
             b.queryColumn(QStringLiteral("select ref from ") + db::quoteIdentifier(table)))
            refs.push_back(v.toLong());
        std::sort(refs.begin(), refs.end());
        return refs;
    }

    // The program run on its command; killed `tuer` ms after the write
    // started, when given.
    Execution lancer(const QStringList& args, std::optional<qint64> tuer = std::nullopt) {
        Execution e;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVANTEL_JOURNEYS_WORKER), args);
        if (!p.waitForStarted(30000)) return e;
        QByteArray sortie;
        QElapsedTimer montre;
        montre.start();
        QElapsedTimer depuis_debut;
        while (p.state() != QProcess::NotRunning && montre.elapsed() < 240000) {
            p.waitForReadyRead(2);
            sortie += p.readAllStandardOutput();
            if (!e.debut && sortie.contains("debut\n")) {
                e.debut = true;
                depuis_debut.start();
            }
            if (e.debut && !e.fin && sortie.contains("fin\n")) {
                e.fin = true;
                e.duree = depuis_debut.elapsed();
            }
            if (tuer && e.debut && depuis_debut.elapsed() >= *tuer) {
                // The id is 0 once the program has ended on its own, and
                // kill(0) would end the whole test run: only a live id.
                const pid_t id = static_cast<pid_t>(p.processId());
                if (id > 0) {
                    ::kill(id, SIGKILL);
                    e.tue = true;
                }
                break;
            }
        }
        if (p.state() != QProcess::NotRunning && !e.tue) p.kill();
        p.waitForFinished(30000);
        sortie += p.readAllStandardOutput();
        if (!e.fin && sortie.contains("fin\n")) e.fin = true;
        e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.erreurs = QString::fromLocal8Bit(p.readAllStandardError()).right(2000);
        return e;
    }

    // The database opened as the next start opens it: sound, and its cards.
    Releve relever(const QString& catalogue = QStringLiteral("Voyages")) {
        Releve r;
        db::Database base_ouverte = db::Database::open(base());
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(base_ouverte.handle(), "PRAGMA integrity_check", -1, &s, nullptr),
            SQLITE_OK);
        QStringList verdict;
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            verdict << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
        EXPECT_EQ(verdict, QStringList{QStringLiteral("ok")});
        db::Recordset rs = base_ouverte.openRecordset(
            QStringLiteral("select * from ") + db::quoteIdentifier(catalogue),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            Carte c;
            c.titre = rs.field(QStringLiteral("Titre")).toString();
            int nombre = 0, courant = 0;
            Lire_Documents(rs, c.documents, nombre, courant);
            c.documents.resize(static_cast<size_t>(std::max(nombre, 1)));
            c.imagette = rs.field(QStringLiteral("stock$imagette")).toString();
            r[rs.field(QStringLiteral("stock$Refunique")).toLong()] = c;
        }
        return r;
    }

    // Every card of `avant` is there as it was; no card points at a missing
    // file.
    void verifier(const Releve& avant, const Releve& apres) {
        int manquantes = 0, changees = 0;
        for (const auto& [ref, carte] : avant) {
            const auto it = apres.find(ref);
            if (it == apres.end()) {
                ++manquantes;
            } else if (it->second.titre != carte.titre || it->second.documents != carte.documents ||
                       (!imagettes_changent_ && it->second.imagette != carte.imagette)) {
                ++changees;
            }
        }
        EXPECT_EQ(manquantes, 0) << "cards stored before the kill are gone";
        EXPECT_EQ(changees, 0) << "cards stored before the kill changed";
        QStringList absents;
        for (const auto& [ref, carte] : apres) {
            QStringList fichiers;
            if (!carte.imagette.isEmpty()) fichiers << carte.imagette;
            for (const Document_Fiche& doc : carte.documents) {
                const QString f = doc.Cible.isEmpty() ? doc.Source : doc.Cible;
                if (!f.isEmpty()) fichiers << f;
            }
            for (const QString& f : fichiers) {
                if (!QFileInfo(f).isFile()) absents << QString::number(ref) + QLatin1Char(' ') + f;
            }
        }
        EXPECT_TRUE(absents.isEmpty()) << absents.mid(0, 5).join(QLatin1Char('\n')).toStdString();
    }

    // The command killed early in its write, then run to its end, which
    // measures the write; then killed again late in it and run to its end.
    // Each kill is followed by a restart that checks the database. `fini`
    // checks the database after a complete run.
    void interrompre(const QStringList& args, const std::function<void(const Releve&)>& fini,
                     bool pendant_exige = true, const std::function<void()>& apres_tue = {}) {
        const std::string commande = args.join(QLatin1Char(' ')).toStdString();
        int pendant = 0;
        qint64 duree = 0;
        ASSERT_NO_FATAL_FAILURE(restaurer());
        const Releve avant = relever();
        for (const double part : moments_) {
            const qint64 moment = part == 0.0 ? 150 : static_cast<qint64>(duree * part);
            ETAPE(commande + " killed after " + std::to_string(moment) + " ms of its write");
            ASSERT_NO_FATAL_FAILURE(restaurer());
            const Execution e = lancer(args, moment);
            ASSERT_TRUE(e.debut) << e.erreurs.toStdString();
            if (e.tue && !e.fin) ++pendant;
            {
                ETAPE("the restart after the kill");
                verifier(avant, relever());
                if (apres_tue) apres_tue();
            }
            ETAPE("the next run to the end");
            const Execution suite = lancer(args);
            ASSERT_TRUE(suite.fin) << suite.erreurs.toStdString();
            EXPECT_EQ(suite.code, 0) << suite.erreurs.toStdString();
            const Releve apres = relever();
            verifier(avant, apres);
            SCOPED_TRACE("its messages: " + suite.erreurs.toStdString());
            fini(apres);
            // The longest write: a run that found the work done by the
            // killed one (an import committed just before the kill) is short.
            duree = std::max(duree, suite.duree);
        }
        // The machine's speed varies between runs: one kill in the middle of
        // the write at least.
        if (pendant_exige) {
            EXPECT_GE(pendant, 1) << "every kill came after the end of the write";
        }
        std::cout << "[ kills    ] " << commande << ": write of " << duree << " ms, " << pendant
                  << " of " << moments_.size() << " kills in the middle" << std::endl;
    }

    QString modele_;
    bool imagettes_changent_ = false;  // the command at hand replaces thumbnails
    // The kills of a command: early in its write (0), then at these parts of
    // the length of the write that the run before measured.
    std::vector<double> moments_{0.0, 0.6};
};

// One database prepared for the three commands, each killed at two moments.
TEST_F(Interruptions, KillsInTheMiddleOfLongWrites) {
    {
        ETAPE("a bulk acquisition");
        const QString lot = folders.path(QStringLiteral("lot"));
        QDir().mkpath(lot);
        // Ten files: the most the chooser takes while the thumbnail sheet is on.
        for (int i = 0; i < 10; ++i) {
            Magick::Image m(Magick::Geometry(320, 240), Magick::Color(i % 2 ? "teal" : "salmon"));
            m.magick("JPEG");
            m.write(QStringLiteral("%1/lot%2.jpg")
                        .arg(lot)
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .toStdString());
        }
        interrompre({QStringLiteral("acquisition"), QStringLiteral("Voyages"), lot},
                    [](const Releve& r) { EXPECT_GE(static_cast<int>(r.size()), kFiches + 10); });
    }
    {
        ETAPE("a structure change rebuilding the card table");
        interrompre(
            {QStringLiteral("structure"), QStringLiteral("Voyages"), QStringLiteral("Code")},
            [this](const Releve& r) {
                EXPECT_EQ(static_cast<int>(r.size()), kFiches);
                db::Database b = db::Database::open(base());
                const db::TableDef t = b.tableDef(QStringLiteral("Voyages"));
                EXPECT_EQ(t.fields.at(1).name, QStringLiteral("Code"));
                EXPECT_EQ(t.fields.at(1).type, db::FieldType::Double);
                EXPECT_FALSE(b.hasTable(Table_Reconstruction));
            });
    }
    {
        ETAPE("a basket archive");
        ASSERT_NO_FATAL_FAILURE(restaurer());
        const std::vector<qint64> panier = references(Table_Panier(QStringLiteral("Voyages"), 1));
        ASSERT_EQ(panier.size(), static_cast<size_t>(kFiches));
        const QString archive = QStringLiteral("panier$_Tout");
        // The archive is one transaction of a few rows: a kill lands before
        // it, in it or after it; each leaves the basket and either no
        // archive or the whole one.
        const auto sain = [&](bool fait) {
            EXPECT_EQ(references(Table_Panier(QStringLiteral("Voyages"), 1)), panier);
            const std::vector<qint64> copie = references(archive);
            if (fait || !copie.empty()) {
                EXPECT_EQ(copie, panier);
            }
        };
        interrompre(
            {QStringLiteral("archive"), QStringLiteral("Voyages"), QStringLiteral("Tout")},
            [&](const Releve& r) {
                EXPECT_EQ(static_cast<int>(r.size()), kFiches);
                sain(true);
            },
            false, [&] { sain(false); });
    }
    {
        ETAPE("the thumbnails made again, then deleted");
        imagettes_changent_ = true;
        const QString stock = programme() + QStringLiteral("/Voyages/");
        interrompre({QStringLiteral("imagettes"), QStringLiteral("Voyages")}, [&](const Releve& r) {
            EXPECT_EQ(static_cast<int>(r.size()), kFiches);
            for (const auto& [ref, carte] : r) {
                EXPECT_TRUE(carte.imagette.startsWith(stock + QLatin1Char('I')) &&
                            !carte.imagette.contains(QStringLiteral("/I0.JPG")))
                    << ref << ' ' << carte.imagette.toStdString();
            }
            // No card names the former thumbnails any more: gone.
            EXPECT_FALSE(QFileInfo::exists(stock + QStringLiteral("I0.JPG")));
        });
        interrompre(
            {QStringLiteral("sans_imagettes"), QStringLiteral("Voyages")},
            [&](const Releve& r) {
                EXPECT_EQ(static_cast<int>(r.size()), kFiches);
                for (const auto& [ref, carte] : r) EXPECT_TRUE(carte.imagette.isEmpty());
                for (int i = 0; i < 8; ++i) {
                    EXPECT_FALSE(QFileInfo::exists(stock + QStringLiteral("I%1.JPG").arg(i)));
                }
            },
            false);
        imagettes_changent_ = false;
    }
    {
        ETAPE("a dBASE import");
        constexpr int kLignes = 40000;
        const QString table = folders.path(QStringLiteral("ventes.dbf"));
        std::vector<testsupport::DbfRow> lignes;
        for (int i = 0; i < kLignes; ++i) {
            lignes.push_back({QByteArray::number(i), QByteArray(60, 'a' + i % 26)});
        }
        ASSERT_TRUE(testsupport::writeDbf(table, {{"NUM", 'C', 10}, {"TEXTE", 'C', 60}}, lignes));
        const QString nom = QStringLiteral("Ventes");
        const QString stockage = programme() + QLatin1Char('/') + nom;
        // Either no trace of the catalogue or the whole of it, in the folder
        // of its name.
        const auto entier_ou_rien = [&](bool fait) {
            db::Database b = db::Database::open(base());
            const auto lignes_registre =
                b.queryColumn(QStringLiteral("select [CheminStockageImages] from [20vetrask] where "
                                             "[NomCatalogue] = ?"),
                              {db::Value(nom)});
            const bool table_la = b.hasTable(nom);
            EXPECT_EQ(table_la, !lignes_registre.empty());
            EXPECT_LE(lignes_registre.size(), 1u);
            if (fait) {
                EXPECT_TRUE(table_la);
            }
            if (table_la) {
                EXPECT_EQ(b.tableDef(nom).recordCount, kLignes);
                EXPECT_EQ(lignes_registre.front().toString(), stockage);
            }
            EXPECT_FALSE(QFileInfo::exists(stockage + QStringLiteral("0")));
        };
        interrompre(
            {QStringLiteral("dbase"), table, nom},
            [&](const Releve& r) {
                EXPECT_EQ(static_cast<int>(r.size()), kFiches);
                entier_ou_rien(true);
            },
            false, [&] { entier_ou_rien(false); });
    }
    {
        ETAPE("a compaction");
        interrompre({QStringLiteral("compact")}, [this](const Releve& r) {
            EXPECT_EQ(static_cast<int>(r.size()), kFiches);
            EXPECT_FALSE(QFileInfo::exists(programme() + QStringLiteral("/compact.mdb")));
        });
    }
}

// ---- Exchanges killed half-way: an export to a volume, the import of the
// folder it made, a CD-ROM master and the import of an older database. ----

class Echanges : public Interruptions {
  protected:
    static constexpr int kAlbums = 40;       // cards, each with a picture of its own
    static constexpr int kPlantes = 100000;  // cards of the older database

    void SetUp() override {
        Interruptions::SetUp();
        moments_ = {0.0, 0.3, 0.7};
    }

    // A catalogue "Albums" beside the journey's: kAlbums cards, each naming
    // a picture of its own bytes, added to the database the kills start from.
    void preparer_albums() {
        ScriptedDialogs d;
        ASSERT_NO_FATAL_FAILURE(demarrer());
        Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 60, -1}};
        Nom_Structure = QStringLiteral("Albums");
        Description_Structure.clear();
        Dossier_Impose = false;
        ASSERT_TRUE(Creer_Catalogue_Structure());
        QDir().mkpath(folders.path(QStringLiteral("albums")));
        {
            db::Recordset rs =
                Ouvrir_Table_Fiches(QStringLiteral("Albums"), db::RecordsetType::Table);
            for (int i = 0; i < kAlbums; ++i) {
                const QString image = folders.path(QStringLiteral("albums/p%1.jpg").arg(i));
                Magick::Image m(Magick::Geometry(96, 72),
                                Magick::ColorRGB((i % 8) / 7.0, (i / 8 % 5) / 4.0, (i / 40) / 4.0));
                m.magick("JPEG");
                m.write(image.toStdString());
                rs.addNew();
                rs.setField(QStringLiteral("Titre"), QStringLiteral("Page %1").arg(i));
                rs.setField(QStringLiteral("stock$Source"), image);
                rs.update();
            }
        }
        QSet<QByteArray> empreintes;
        for (int i = 0; i < kAlbums; ++i) {
            empreintes.insert(empreinte(folders.path(QStringLiteral("albums/p%1.jpg").arg(i))));
        }
        ASSERT_EQ(empreintes.size(), kAlbums) << "two pictures of the same bytes";
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Albums")));
        fenetre->MC_FERMER->trigger();
        ASSERT_NO_FATAL_FAILURE(quitter(d));
        QFile::remove(modele_);
        ASSERT_TRUE(QFile::copy(base(), modele_));
        QFile::remove(modele_ + QStringLiteral(".paniers"));
        ASSERT_TRUE(QFile::copy(paniers(), modele_ + QStringLiteral(".paniers")));
    }

    static QByteArray empreinte(const QString& chemin) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // The documents of a folder that an export or a master fills, by name:
    // none holds the bytes of another (a numbered twin); the temporary files
    // of a copy, hidden, apart.
    std::map<QString, QByteArray> documents(const QString& dossier, QStringList& provisoires) {
        std::map<QString, QByteArray> docs;
        std::map<QByteArray, QString> par_octets;
        QStringList jumeaux;
        for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden)) {
            const QString nom = f.fileName();
            if (nom.startsWith(QLatin1Char('.'))) {
                provisoires << nom;
                continue;
            }
            if (nom.startsWith(QStringLiteral("export."))) continue;
            const QByteArray e = empreinte(f.filePath());
            const auto [it, nouveau] = par_octets.emplace(e, nom);
            if (!nouveau) jumeaux << nom + QStringLiteral(" = ") + it->second;
            docs[nom] = e;
        }
        EXPECT_TRUE(jumeaux.isEmpty()) << jumeaux.mid(0, 5).join(QLatin1Char(' ')).toStdString();
        return docs;
    }

    // A database left by a run: sound, and the texts of one column.
    QStringList colonne(const QString& chemin, const QString& requete) {
        db::Database b = db::Database::open(chemin);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(b.handle(), "PRAGMA integrity_check", -1, &s, nullptr);
        EXPECT_TRUE(s && sqlite3_step(s) == SQLITE_ROW &&
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok")
            << chemin.toStdString();
        sqlite3_finalize(s);
        QStringList textes;
        b.readTexts(requete, [&](const QString& t) { textes << t; });
        return textes;
    }

    // A catalogue that an import makes: either no trace of it or the whole
    // of it with `cartes` cards, every file a card names there. A folder of
    // its name that its registry row does not name is a killed run's,
    // marked for the next import of that name to clear.
    void entier_ou_rien(const QString& nom, int cartes, bool fait) {
        db::Database b = db::Database::open(base());
        const auto lignes =
            b.queryColumn(QStringLiteral("select [CheminStockageImages] from [20vetrask] where "
                                         "[NomCatalogue] = ?"),
                          {db::Value(nom)});
        const bool table_la = b.hasTable(nom);
        EXPECT_EQ(table_la, !lignes.empty()) << "the registry and the tables disagree";
        EXPECT_LE(lignes.size(), 1u);
        const QString stockage = programme() + QLatin1Char('/') + nom;
        const QString nomme = lignes.empty() ? QString() : lignes.front().toString();
        if (fait) {
            EXPECT_TRUE(table_la);
            EXPECT_EQ(nomme, stockage);
            EXPECT_FALSE(QFileInfo::exists(stockage + QLatin1Char('/') + Marque_Import_Inacheve()));
        }
        const QRegularExpression siens(QLatin1Char('^') + nom + QStringLiteral("[0-9]*$"));
        for (const QString& d : QDir(programme()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString dossier = programme() + QLatin1Char('/') + d;
            if (!siens.match(d).hasMatch() || dossier == nomme) continue;
            EXPECT_TRUE(QFileInfo::exists(dossier + QLatin1Char('/') + Marque_Import_Inacheve()))
                << "a folder nothing names: " << d.toStdString();
        }
        if (!table_la) return;
        db::Recordset rs =
            b.openRecordset(QStringLiteral("select * from ") + db::quoteIdentifier(nom),
                            db::RecordsetType::Snapshot);
        int n = 0;
        QStringList absents;
        for (; !rs.eof(); rs.moveNext(), ++n) {
            Liste_Documents liste;
            int nombre = 0, courant = 0;
            Lire_Documents(rs, liste, nombre, courant);
            QStringList fichiers;
            for (int i = 0; i < nombre; ++i) fichiers << liste[static_cast<size_t>(i)].Cible;
            if (rs.hasField(QStringLiteral("stock$imagette")))
                fichiers << rs.field(QStringLiteral("stock$imagette")).toString();
            for (const QString& f : fichiers) {
                if (!f.isEmpty() && !QFileInfo(f).isFile()) absents << f;
            }
        }
        EXPECT_EQ(n, cartes);
        EXPECT_TRUE(absents.isEmpty()) << absents.mid(0, 5).join(QLatin1Char('\n')).toStdString();
    }

    // Ready for the next kill: the database goes back to the journey's, so
    // does the folder of a catalogue made by a whole run.
    void oublier(const QString& dossier) { QDir(dossier).removeRecursively(); }

    QString exportation() {
        const QString dossier = folders.path(QStringLiteral("volume"));
        QDir().mkpath(dossier);
        return dossier;
    }

    // The export folder: no numbered twin; after a whole run every document
    // of "Albums" once, each named by a card of the export, nothing else.
    void verifier_export(bool fait) {
        const QString dossier = exportation();
        QStringList provisoires;
        const auto docs = documents(dossier, provisoires);
        if (!fait) return;
        EXPECT_TRUE(provisoires.isEmpty()) << provisoires.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(static_cast<int>(docs.size()), kAlbums);
        EXPECT_FALSE(QFileInfo::exists(dossier + QStringLiteral("/export.mdb.part")));
        QStringList cibles = colonne(dossier + QStringLiteral("/export.mdb"),
                                     QStringLiteral("select [stock$Cible] from [export]"));
        EXPECT_EQ(cibles.size(), kAlbums);
        cibles.sort();
        cibles.removeDuplicates();
        QStringList noms;
        for (const auto& [nom, octets] : docs) noms << nom;
        noms.sort();
        EXPECT_EQ(cibles, noms);
    }
};

// An export to a volume killed at three moments of its write, each time
// into the folder the killed run left, then run again: the folder holds each
// document once, named by the export's cards, and no temporary file.
TEST_F(Echanges, AnExportKilledThenRunAgainHoldsEachDocumentOnce) {
    ASSERT_NO_FATAL_FAILURE(preparer_albums());
    interrompre(
        {QStringLiteral("exporter"), QStringLiteral("Albums"), exportation()},
        [&](const Releve& r) {
            EXPECT_EQ(static_cast<int>(r.size()), kFiches);
            verifier_export(true);
        },
        false, [&] { verifier_export(false); });
}

// The import of an export folder killed at three moments: no trace of the
// catalogue or the whole of it, and the same import then succeeds.
TEST_F(Echanges, AnImportOfAnExportFolderKilledLeavesNothingOrTheWholeCatalogue) {
    ASSERT_NO_FATAL_FAILURE(preparer_albums());
    ASSERT_NO_FATAL_FAILURE(restaurer());
    const Execution e =
        lancer({QStringLiteral("exporter"), QStringLiteral("Albums"), exportation()});
    ASSERT_TRUE(e.fin) << e.erreurs.toStdString();
    ASSERT_NO_FATAL_FAILURE(verifier_export(true));
    const QString nom = QStringLiteral("Retour");
    interrompre(
        {QStringLiteral("importer"), exportation(), nom},
        [&](const Releve& r) {
            EXPECT_EQ(static_cast<int>(r.size()), kFiches);
            entier_ou_rien(nom, kAlbums, true);
            oublier(programme() + QLatin1Char('/') + nom);
        },
        false, [&] { entier_ou_rien(nom, kAlbums, false); });
}

// A CD-ROM master killed at three moments, then built again under the same
// name into the root the killed build left: each document once, the viewer
// database's cards naming them, no temporary file, no mark.
TEST_F(Echanges, AMasterKilledIsBuiltAgainIntoItsRootWithEachDocumentOnce) {
    ASSERT_NO_FATAL_FAILURE(preparer_albums());
    const QString parent = folders.path(QStringLiteral("masters"));
    QDir().mkpath(parent);
    const QString racine = parent + QStringLiteral("/disque");
    const QString systeme = racine + QStringLiteral("/system/");
    const auto sain = [&](bool fait) {
        QStringList provisoires;
        const auto docs = documents(systeme + QStringLiteral("Albums/document"), provisoires);
        if (!fait) return;
        EXPECT_TRUE(provisoires.isEmpty()) << provisoires.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(static_cast<int>(docs.size()), kAlbums);
        EXPECT_FALSE(QFileInfo::exists(racine + QLatin1Char('/') + Marque_Master_Inacheve()));
        QStringList sources = colonne(systeme + QString::fromLatin1(kBaseMaster),
                                      QStringLiteral("select [stock$Source] from [Albums]"));
        EXPECT_EQ(sources.size(), kAlbums);
        sources.sort();
        sources.removeDuplicates();
        QStringList noms;
        for (const auto& [nom, octets] : docs) noms << QStringLiteral("Albums/document/") + nom;
        noms.sort();
        EXPECT_EQ(sources, noms);
    };
    interrompre(
        {QStringLiteral("master"), QStringLiteral("Albums"), parent, QStringLiteral("disque")},
        [&](const Releve& r) {
            EXPECT_EQ(static_cast<int>(r.size()), kFiches);
            sain(true);
            // The next kill starts a new master of that name.
            oublier(racine);
        },
        false, [&] { sain(false); });
}

// "Importer une base" killed at three moments: its catalogue is there whole
// or not at all, so is its value list, and the same import then succeeds.
TEST_F(Echanges, AnOlderDatabaseImportKilledLeavesNothingOrTheWholeCatalogue) {
    const QString ancienne = folders.path(QStringLiteral("ancienne.mdb"));
    {
        db::Database b = db::Database::create(ancienne);
        Creer_Table_Registre(b);
        for (const char* sql :
             {"create table Herbier (Titre varchar(60), Notes text, \"stock$Source\" "
              "varchar(255), \"stock$Cible\" varchar(255), \"stock$mark\" boolean, "
              "\"stock$cpt\" integer, \"stock$imagette\" varchar(255))",
              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
              "insert into Herbier (Titre, Notes, \"stock$mark\") select 'Plante ' || i, "
              "hex(zeroblob(50)), 0 from n",
              "insert into \"20vetrask\" (NomCatalogue, CheminStockageImages, Description) "
              "values ('Herbier', 'c:\\anciens\\Herbier', 'Les plantes')",
              "create table \"liste$Couleurs\" (Valeur varchar(50))",
              "insert into \"liste$Couleurs\" values ('rouge'), ('vert'), ('bleu')"}) {
            ASSERT_EQ(sqlite3_exec(b.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(b.handle());
        }
    }
    const QString nom = QStringLiteral("Herbier");
    const auto sain = [&](bool fait) {
        entier_ou_rien(nom, kPlantes, fait);
        db::Database b = db::Database::open(base());
        if (fait || b.hasTable(QStringLiteral("liste$Couleurs"))) {
            EXPECT_EQ(b.queryColumn(QStringLiteral("select Valeur from [liste$Couleurs]")).size(),
                      3u);
        }
    };
    interrompre(
        {QStringLiteral("ancienne"), ancienne},
        [&](const Releve& r) {
            EXPECT_EQ(static_cast<int>(r.size()), kFiches);
            sain(true);
            oublier(programme() + QLatin1Char('/') + nom);
        },
        false, [&] { sain(false); });
}

// The thumbnails made again, the program killed while a new thumbnail is in
// its journal (made, its card maybe not yet written): the next start removes
// the thumbnail that no card names, keeps every card's files, and leaves no
// journal behind.
TEST_F(Interruptions, AThumbnailInFlightGoesAtTheNextStart) {
    imagettes_changent_ = true;
    const QString stock = programme() + QStringLiteral("/Voyages");
    // The files of the storage folder that no card names.
    const auto orphelins = [&](const Releve& r) {
        QSet<QString> nommes;
        for (const auto& [ref, carte] : r) nommes.insert(QFileInfo(carte.imagette).fileName());
        QStringList restes;
        for (const QString& f : QDir(stock).entryList(QDir::Files)) {
            if (!nommes.contains(f)) restes << f;
        }
        return restes;
    };
    // One of the journey's own thumbnails (I0.JPG to I7.JPG).
    const auto est_ancienne = [](const QString& nom) {
        return QRegularExpression(QStringLiteral("^I[0-7]\\.JPG$")).match(nom).hasMatch();
    };
    // A new thumbnail in the journal and on the disk.
    const auto en_vol = [&] {
        for (const QString& journal : Journaux_Fichiers(base())) {
            QFile f(journal);
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
                const QString chemin = v.toObject().value(QStringLiteral("chemin")).toString();
                if (!est_ancienne(QFileInfo(chemin).fileName()) && QFileInfo::exists(chemin))
                    return true;
            }
        }
        return false;
    };
    int laisses = 0;  // kills that left a thumbnail no card names
    for (int essai = 0; essai < 8 && laisses < 2; ++essai) {
        ETAPE("kill " + std::to_string(essai));
        // The thumbnails of the run before go with its database.
        for (const QString& f : QDir(stock).entryList(QDir::Files)) {
            if (!est_ancienne(f)) QFile::remove(stock + QLatin1Char('/') + f);
        }
        ASSERT_NO_FATAL_FAILURE(restaurer());
        const Releve avant = relever();
        ASSERT_TRUE(orphelins(avant).isEmpty());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVANTEL_JOURNEYS_WORKER),
                {QStringLiteral("imagettes"), QStringLiteral("Voyages")});
        ASSERT_TRUE(p.waitForStarted(30000));
        bool tue = false;
        QElapsedTimer montre;
        montre.start();
        while (p.state() != QProcess::NotRunning && montre.elapsed() < 240000) {
            if (en_vol()) {
                const pid_t id = static_cast<pid_t>(p.processId());
                if (id > 0) {
                    ::kill(id, SIGKILL);
                    tue = true;
                }
                break;
            }
            p.waitForFinished(1);
        }
        p.waitForFinished(30000);
        ASSERT_TRUE(tue) << "the run ended before any thumbnail was in flight";
        const QStringList restes = orphelins(relever());
        if (!restes.isEmpty()) ++laisses;
        ETAPE("the next start");
        const Execution suite = lancer({QStringLiteral("demarrage")});
        ASSERT_TRUE(suite.fin) << suite.erreurs.toStdString();
        EXPECT_EQ(suite.code, 0) << suite.erreurs.toStdString();
        const Releve apres = relever();
        verifier(avant, apres);
        EXPECT_EQ(orphelins(apres), QStringList())
            << "left by the kill: " << restes.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(Journaux_Fichiers(base()).isEmpty());
    }
    // The kill lands at a moment of its own: one in the window at least.
    EXPECT_GE(laisses, 1) << "no kill left a thumbnail that no card names";
    imagettes_changent_ = false;
}

}  // namespace
}  // namespace parcours
