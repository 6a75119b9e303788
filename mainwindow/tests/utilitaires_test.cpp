#include <QDir>
#include <QImage>

#include "core/base.h"
#include "core/enregistrements.h"
#include "core/textes.h"
#include "core/vue.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/profile/profile.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

class UtilitairesTest : public SessionTest {
  protected:
    QString server() {
        return platform::profile::readString(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                                             QStringLiteral("Server"), {}, 2048);
    }
};

TEST_F(UtilitairesTest, CompactAndRepairFromTheMenuKeepTheCatalogues) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3);
    Maj_Menus();
    for (QAction* commande : {f.MOU_COMPACTER, f.MOU_REPARER}) {
        ScriptedDialogs dialogues;
        ASSERT_TRUE(commande->isEnabled());
        commande->trigger();
        EXPECT_TRUE(Base_Ouverte);
        EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Photos")));
        EXPECT_FALSE(QFile::exists(Chemin_Compact()));
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"),
                                                       db::RecordsetType::Snapshot);
        EXPECT_EQ(Nombre_Enregistrements(rs), 3);
    }
}

TEST_F(UtilitairesTest, LocateTakesACatalogueDatabaseAndRefusesAnyOtherFile) {
    demarrer();
    const QString ancienne = Chemin_Base;
    // Another catalogue database, a database without the registry, and a
    // file that is no database at all.
    const QString autre = folders.path(QStringLiteral("Autre.mdb"));
    {
        auto base = db::Database::create(autre);
        Creer_Table_Registre(base);
        base.execute(QStringLiteral("create table [Timbres] ([Titre] text(20))"));
    }
    const QString vide = folders.path(QStringLiteral("Vide.mdb"));
    {
        auto base = db::Database::create(vide);
        base.execute(QStringLiteral("create table [T] ([A] text(5))"));
    }
    const QString texte = folders.path(QStringLiteral("notes.mdb"));
    {
        QFile fichier(texte);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("not a database");
    }
    for (const QString& refuse : {vide, texte}) {
        const QByteArray avant = contenu(refuse);
        ScriptedDialogs dialogues;
        dialogues.expectOpen(refuse);
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("VDMDI"), 2));
        f.MU_Rechercher->trigger();
        EXPECT_EQ(Chemin_Base, ancienne);
        EXPECT_EQ(server(), ancienne);
        EXPECT_TRUE(Base_Ouverte);
        EXPECT_EQ(contenu(refuse), avant) << refuse.toStdString();
    }
    {
        // Cancel changes nothing.
        ScriptedDialogs dialogues;
        dialogues.expectOpen(std::nullopt);
        f.MU_Rechercher->trigger();
        EXPECT_EQ(Chemin_Base, ancienne);
    }
    ScriptedDialogs dialogues;
    dialogues.expectOpen(autre);
    f.MU_Rechercher->trigger();
    // The dialog opened where the setting pointed, on its file.
    ASSERT_FALSE(dialogues.fileRequests().empty());
    EXPECT_EQ(dialogues.fileRequests().back().fileName, QFileInfo(ancienne).fileName());
    EXPECT_EQ(dialogues.fileRequests().back().initialDir, QFileInfo(ancienne).absolutePath());
    EXPECT_EQ(Chemin_Base, autre);
    EXPECT_EQ(Chemin_Base_Sauve, autre);
    EXPECT_EQ(server(), autre);
    EXPECT_TRUE(Base_Ouverte);
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Timbres")));
    EXPECT_TRUE(f.MC_OUVRIR->isEnabled());
}

// Without a setting, the per-user copy tells where to look.
TEST_F(UtilitairesTest, LocateStartsFromThePerUserCopyWithoutSetting) {
    demarrer();
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), QString());
    platform::profile::write(
        platform::folders::join(platform::folders::windowsDir(), QStringLiteral("Orvini.ini")),
        QStringLiteral("ORVANTEL"), QStringLiteral("Server"), QStringLiteral("/Bases/Cat.MDB"));
    ScriptedDialogs dialogues;
    dialogues.expectOpen(std::nullopt);
    f.MU_Rechercher->trigger();
    ASSERT_EQ(dialogues.fileRequests().size(), 1u);
    // Where the setting points, letters as written: "/bases" is another folder.
    EXPECT_EQ(dialogues.fileRequests()[0].initialDir, QStringLiteral("/Bases"));
    EXPECT_EQ(dialogues.fileRequests()[0].fileName, QStringLiteral("Cat.MDB"));
    EXPECT_TRUE(dialogues.fileRequests()[0].mustExist);
}

// Thumbnails made again from each card's first document, then deleted with
// their paths.
TEST_F(UtilitairesTest, ThumbnailsAreMadeAgainAndDeleted) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 5);
    QDir().mkpath(folders.path(QStringLiteral("docs")));
    const auto image = [this](const char* nom, QColor couleur) {
        QImage i(64, 48, QImage::Format_RGB32);
        i.fill(couleur);
        const QString chemin = folders.path(QStringLiteral("docs/") + QLatin1String(nom));
        if (QString::fromLatin1(nom).endsWith(QLatin1String(".GIF"))) {
            // Qt writes no GIF: the imaging kit does.
            platform::imaging::Picture::fromImage(i).save(chemin, platform::imaging::format::Gif);
        } else {
            EXPECT_TRUE(i.save(chemin));
        }
        EXPECT_TRUE(QFile::exists(chemin)) << nom;
        return chemin;
    };
    const QString ancienne = folders.path(QStringLiteral("docs/ancienne.jpg"));
    const struct {
        QString source, cible;
    } cartes[] = {
        {image("a.jpg", Qt::red), {}},
        {{}, image("b.png", Qt::green)},
        {image("C.GIF", Qt::blue), {}},
        {folders.path(QStringLiteral("docs/absent.jpg")), image("d.jpg", Qt::white)},
        {folders.path(QStringLiteral("docs/lettre.doc")), {}},
    };
    {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] order by [Titre]"), db::RecordsetType::Dynaset);
        for (const auto& c : cartes) {
            QFile::copy(image("x.jpg", Qt::black), ancienne);
            rs.edit();
            rs.setField(QStringLiteral("stock$Source"), c.source);
            rs.setField(QStringLiteral("stock$Cible"), c.cible);
            rs.setField(QStringLiteral("stock$imagette"), ancienne);
            rs.update();
            rs.moveNext();
        }
    }
    QFile(folders.path(QStringLiteral("docs/lettre.doc"))).open(QIODevice::WriteOnly);
    {
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    const auto imagettes = [] {
        QStringList liste;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select [stock$imagette] from [Photos] order by [Titre]"),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) liste << rs.field(0).toString();
        return liste;
    };
    ASSERT_TRUE(f.MU_REGIMAG->isEnabled());
    f.MU_REGIMAG->trigger();
    const QStringList nouvelles = imagettes();
    ASSERT_EQ(nouvelles.size(), 5);
    for (int i : {0, 1, 2}) {
        EXPECT_NE(nouvelles[i], ancienne) << i;
        EXPECT_TRUE(nouvelles[i].startsWith(Dossier_Stockage)) << nouvelles[i].toStdString();
        EXPECT_FALSE(QImage(nouvelles[i]).isNull()) << nouvelles[i].toStdString();
    }
    // A source that is gone is not replaced by the stored copy; a document
    // that is no picture keeps its thumbnail.
    EXPECT_EQ(nouvelles[3], ancienne);
    EXPECT_EQ(nouvelles[4], ancienne);

    f.MU_SUP_IMAG->trigger();
    for (const QString& chemin : nouvelles) {
        EXPECT_FALSE(QFile::exists(chemin)) << chemin.toStdString();
    }
    for (const QString& chemin : imagettes()) {
        EXPECT_TRUE(chemin.isEmpty()) << chemin.toStdString();
    }
    // Nothing left: a second run changes nothing.
    f.MU_SUP_IMAG->trigger();
    EXPECT_EQ(imagettes(), QStringList(5, QString()));
    Charger_Vue(2);
}

}  // namespace
