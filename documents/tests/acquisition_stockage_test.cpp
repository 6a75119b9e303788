// Storing what the acquisition dialog took: new cards from each source, the
// move into the storage folder, documents added to the current card, the
// automatic loop and the scanner.

#include <sqlite3.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include "documents/dialogues_scanner.h"
#include "documents/infotwain.h"
#include "documents/preparation_acquisition.h"
#include "documents/tests/acquisition_fixture.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/drawings.h"
#include "testsupport/refus_ecriture.h"

namespace db = platform::db;
using Answer = testsupport::ScriptedDialogs::Answer;

class StockageAcquisition : public AcquisitionTest {
  protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"),
                        {{QStringLiteral("Titre"), 10, 30, -1}, {QStringLiteral("Le"), 8, 0, -1}});
        Nb_Fiches = 0;
        Total_Fiches = 0;
    }

    // Shows the dialog and presses OK once the source is shown.
    void Ok() {
        testsupport::ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* a = static_cast<Acquisition*>(w);
            Attendre(a);
            a->ChampDonnees[0]->setText(QStringLiteral("carte"));
            a->Bouton_Ok->click();
        });
        Acquisition a;
        platform::forms::showModal(&a);
    }
    QString Systeme(const char* champ) {
        return Champ(Ref_Nouvelle_Fiche, QString::fromLatin1(champ)).toString();
    }
};

// The system fields of a new card from each source.
TEST_F(StockageAcquisition, EachSourceStoresANewCard) {
    // A file on a fixed disk: used where it lies, with a thumbnail.
    Source_Courante = Image(QStringLiteral("photos/vue.jpg"), 300, 200);
    Ok();
    EXPECT_FALSE(Acquisition_Annulee);
    EXPECT_EQ(Systeme("Titre"), QStringLiteral("carte"));
    EXPECT_EQ(Systeme("stock$Source"), Source_Courante);
    EXPECT_EQ(Systeme("stock$Cible"), QString());
    EXPECT_EQ(Systeme("stock$cpt"), QStringLiteral("1"));
    EXPECT_EQ(Systeme("stock$mark"), QStringLiteral("False"));
    EXPECT_EQ(Systeme("stock$Label"), QString());
    EXPECT_EQ(Systeme("stock$Protection"), QStringLiteral("0"));
    const QString imagette = Systeme("stock$imagette");
    EXPECT_TRUE(imagette.startsWith(Dossier_Stockage)) << imagette.toStdString();
    ASSERT_TRUE(QFileInfo::exists(imagette));
    EXPECT_EQ(pi::Picture::fromFile(imagette).width(), Taille_Imagette(FormatImagette));

    // The clipboard: a converted copy in the storage folder, no source.
    Mode_Acquisition = 1;
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(image);
    Ok();
    EXPECT_EQ(Systeme("stock$Source"), QString());
    const QString copie = Systeme("stock$Cible");
    EXPECT_TRUE(copie.startsWith(Dossier_Stockage)) << copie.toStdString();
    EXPECT_EQ(pi::Picture::fromFile(copie).size(), QSize(80, 40));
    EXPECT_TRUE(QFileInfo::exists(Systeme("stock$imagette")));
    EXPECT_EQ(Systeme("stock$Label"), QString());
    EXPECT_EQ(Systeme("stock$cpt"), QStringLiteral("2"));

    // No document: every path empty.
    Mode_Acquisition = 5;
    Ok();
    for (const char* champ : {"stock$Source", "stock$Cible", "stock$imagette", "stock$Label"})
        EXPECT_EQ(Systeme(champ), QString()) << champ;
    EXPECT_EQ(Systeme("stock$cpt"), QStringLiteral("3"));

    // A copy of the current card: its fields, no document.
    Rs_Selection = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] where stock$Refunique = %1")
            .arg(Ref_Nouvelle_Fiche));
    Base_Courante.execute(QStringLiteral("update [Photos] set [Le] = #5/12/2024#"));
    Rs_Selection.requery();
    Copie_Fiche_Courante = true;
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        a->Bouton_Ok->click();
    });
    {
        Acquisition a;
        platform::forms::showModal(&a);
    }
    EXPECT_EQ(Systeme("Titre"), QStringLiteral("carte"));
    EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Le")).toDateTime().date(),
              QDate(2024, 5, 12));
    EXPECT_EQ(Systeme("stock$Source"), QString());
    EXPECT_EQ(Nb_Fiches, 4);
    EXPECT_EQ(Total_Fiches, 4);
    EXPECT_EQ(Nombre_Fiches(), 4);
}

// DepImage: a file elsewhere moves into the storage folder; a name taken
// there gives a plain copy's name and leaves that file alone; a failed copy
// leaves the file where it lies and the card takes it there.
TEST_F(StockageAcquisition, MovingTheSourceIntoTheStorageFolder) {
    DepImage = 1;
    Source_Courante = Image(QStringLiteral("ailleurs/Vue.JPG"));
    const QByteArray octets = Contenu(Source_Courante);
    Ok();
    const QString deplace = Dossier_Stockage + QStringLiteral("vue.jpg");
    EXPECT_EQ(Systeme("stock$Source"), deplace);
    EXPECT_FALSE(QFileInfo::exists(Source_Courante));
    EXPECT_EQ(Contenu(deplace), octets);

    // Already there under its own name: no move.
    Source_Courante = deplace;
    Ok();
    EXPECT_EQ(Systeme("stock$Source"), deplace);
    EXPECT_TRUE(QFileInfo::exists(deplace));

    // The name is taken: the file there is kept, the new one named apart.
    Source_Courante = Image(QStringLiteral("autre/vue.jpg"), 50, 50, qRgb(0, 0, 255));
    const QByteArray autre = Contenu(Source_Courante);
    Ok();
    const QString nouveau = Systeme("stock$Source");
    EXPECT_NE(nouveau, deplace);
    EXPECT_TRUE(nouveau.startsWith(Dossier_Stockage));
    EXPECT_EQ(Contenu(deplace), octets);
    EXPECT_EQ(Contenu(nouveau), autre);
    EXPECT_FALSE(QFileInfo::exists(Source_Courante));

    // The copy fails: the original stays and the card names it.
    Remplacer_Copie_Deplacement([](const QString&, const QString& cible) {
        QFile f(cible);
        if (f.open(QIODevice::WriteOnly)) f.write("half");
        return false;
    });
    Source_Courante = Image(QStringLiteral("troisieme/photo.jpg"));
    Ok();
    EXPECT_EQ(Systeme("stock$Source"), Source_Courante);
    EXPECT_TRUE(QFileInfo::exists(Source_Courante));
    EXPECT_FALSE(QFileInfo::exists(Dossier_Stockage + QStringLiteral("photo.jpg")));
    EXPECT_EQ(Nombre_Fiches(), 4);
}

// A write that fails abandons the new record; the counts are not raised and
// the dialog stays open with the acquisition cancelled.
TEST_F(StockageAcquisition, AFailedWriteKeepsTheCounts) {
    Mode_Acquisition = 5;
    Nb_Fiches = 3;
    Total_Fiches = 7;
    // A card table without stock$cpt cannot take the new card.
    Base_Courante.execute(QStringLiteral("drop table [Photos]"));
    platform::db::TableDef t;
    t.name = QStringLiteral("Photos");
    t.fields = {Definition(QStringLiteral("Titre"), db::FieldType::Text, 30)};
    Base_Courante.createTable(t);
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        a->ChampDonnees[0]->setText(QStringLiteral("x"));
        a->Bouton_Ok->click();
        EXPECT_TRUE(a->isVisible());
        a->Bouton_Annuler->click();
    });
    Acquisition a;
    platform::forms::showModal(&a);
    EXPECT_TRUE(Acquisition_Annulee);
    EXPECT_EQ(Nb_Fiches, 3);
    EXPECT_EQ(Total_Fiches, 7);
    EXPECT_EQ(Nombre_Fiches(), 0);
}

// Replace, add and insert into the current card.
class DocumentsAcquisition : public StockageAcquisition {
  protected:
    // A card with `n` documents d0..d(n-1) and a thumbnail file.
    void Carte(int n) {
        imagette_ = Image(QStringLiteral("stock/Iancienne.JPG"), 64, 48);
        Liste_Documents liste;
        for (int i = 0; i < std::max(n, 1); ++i) {
            liste.push_back(
                {{}, QStringLiteral("/d%1.jpg").arg(i), {}, QStringLiteral("comment %1").arg(i)});
        }
        const int ref = Ajouter_Fiche({{QStringLiteral("Titre"), db::Value(QStringLiteral("c"))},
                                       {QStringLiteral("stock$imagette"), db::Value(imagette_)}});
        Rs_Selection = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] where stock$Refunique = %1").arg(ref));
        Ecrire_Documents(Rs_Selection, liste, n);
        Rs_Selection.requery();
        Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
    }
    void Stocker(int operation, int courant) {
        Operation_Document = operation;
        Document_Courant = courant;
        testsupport::ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* a = static_cast<Acquisition*>(w);
            Attendre(a);
            a->Bouton_Ok->click();
        });
        Acquisition a;
        platform::forms::showModal(&a);
        courant_ = Document_Courant;
        Rs_Selection.requery();
        Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
    }
    QStringList Sources() const {
        QStringList s;
        for (int i = 0; i < Nb_Documents; ++i) s << Documents_Fiche[static_cast<size_t>(i)].Source;
        return s;
    }
    QString imagette_;
    int courant_ = -1;  // Document_Courant as the dialog left it
};

TEST_F(DocumentsAcquisition, InsertAtTwoOfFour) {
    Carte(4);
    Source_Courante = Image(QStringLiteral("n.jpg"));
    Stocker(3, 2);
    EXPECT_EQ(Nb_Documents, 5);
    EXPECT_EQ(courant_, 2);
    EXPECT_EQ(Sources(),
              (QStringList{QStringLiteral("/d0.jpg"), QStringLiteral("/d1.jpg"), Source_Courante,
                           QStringLiteral("/d2.jpg"), QStringLiteral("/d3.jpg")}));
    EXPECT_TRUE(Documents_Fiche[2].Commentaire.isEmpty());
    EXPECT_EQ(Documents_Fiche[3].Commentaire, QStringLiteral("comment 2"));
    // Not the first document: the card keeps its thumbnail.
    EXPECT_EQ(Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette"))), imagette_);
    EXPECT_TRUE(QFileInfo::exists(imagette_));
}

TEST_F(DocumentsAcquisition, ANonPictureInsertedFirstEmptiesTheThumbnail) {
    Carte(2);
    Source_Courante = folders.path(QStringLiteral("notes.txt"));
    QFile f(Source_Courante);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texte");
    f.close();
    Stocker(3, 0);
    EXPECT_EQ(Nb_Documents, 3);
    EXPECT_EQ(Documents_Fiche[0].Source, Source_Courante);
    EXPECT_EQ(Documents_Fiche[0].Label.left(1), QStringLiteral("~"));
    EXPECT_TRUE(Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(imagette_));
}

TEST_F(DocumentsAcquisition, AddAndReplace) {
    // Adding to a card without documents: entry 0 and a new thumbnail.
    Carte(0);
    Source_Courante = Image(QStringLiteral("a.jpg"));
    Stocker(2, 0);
    EXPECT_EQ(Sources(), QStringList{Source_Courante});
    const QString nouvelle = Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette")));
    EXPECT_NE(nouvelle, imagette_);
    EXPECT_TRUE(QFileInfo::exists(nouvelle));
    EXPECT_FALSE(QFileInfo::exists(imagette_));

    // Adding to a card with documents keeps the thumbnail.
    const QString premier = Source_Courante;
    Source_Courante = Image(QStringLiteral("b.jpg"));
    Stocker(2, 0);
    EXPECT_EQ(Sources(), (QStringList{premier, Source_Courante}));
    EXPECT_EQ(courant_, 1);
    EXPECT_EQ(Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette"))), nouvelle);

    // Replacing document 0: its comment stays, a new thumbnail, the old one
    // gone; the replaced file stays when the user did not ask to delete it.
    Documents_Fiche[0].Commentaire = QStringLiteral("garde");
    Ecrire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents);
    Confirmation_Suppression.Supprimer_Documents = false;
    Source_Courante = Image(QStringLiteral("c.jpg"));
    Stocker(1, 0);
    EXPECT_EQ(Sources(), (QStringList{Source_Courante, folders.path(QStringLiteral("b.jpg"))}));
    EXPECT_EQ(Documents_Fiche[0].Commentaire, QStringLiteral("garde"));
    EXPECT_FALSE(QFileInfo::exists(nouvelle));
    EXPECT_TRUE(QFileInfo::exists(premier));
}

// Replace (the box ticked), add and insert into a card the engine refuses
// to write: the dialog tells the refusal and stays open, no file is made or
// removed, the card keeps its list and thumbnail.
TEST_F(DocumentsAcquisition, ARefusedWriteKeepsTheCardAndItsFiles) {
    Carte(2);
    const QString remplace = Image(QStringLiteral("stock/d0.JPG"));
    Documents_Fiche[0].Cible = remplace;
    ASSERT_TRUE(Ecrire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents));
    ASSERT_TRUE(testsupport::refuseUpdates(Base_Courante.handle(), "Photos"));
    Rs_Selection.requery();
    Liste_Documents stockee;
    Lire_Documents(Rs_Selection, stockee, Nb_Documents, Document_Courant);
    Documents_Fiche = stockee;
    const QStringList stock = QDir(folders.path(QStringLiteral("stock"))).entryList(QDir::Files);
    Source_Courante = Image(QStringLiteral("n.jpg"));
    Confirmation_Suppression.Supprimer_Documents = true;
    for (const int operation : {1, 2, 3}) {
        SCOPED_TRACE(operation);
        Operation_Document = operation;
        Document_Courant = 0;
        testsupport::ScriptedDialogs boites;
        boites.expectModal([&boites](QWidget* w) {
            auto* a = static_cast<Acquisition*>(w);
            Attendre(a);
            boites.expectMessage(Answer::Ok, QStringLiteral("3022"));
            a->Bouton_Ok->click();
            EXPECT_FALSE(boites.pending());
            EXPECT_TRUE(a->isVisible());
            a->Bouton_Annuler->click();
        });
        Acquisition a;
        platform::forms::showModal(&a);
        EXPECT_TRUE(Acquisition_Annulee);
        Rs_Selection.requery();
        Liste_Documents lue;
        int n = 0, courant = 0;
        Lire_Documents(Rs_Selection, lue, n, courant);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(lue, stockee);
        EXPECT_EQ(Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette"))), imagette_);
        EXPECT_EQ(QDir(folders.path(QStringLiteral("stock"))).entryList(QDir::Files), stock);
        EXPECT_EQ(Nb_Documents, 2);
    }
    Confirmation_Suppression.Supprimer_Documents = false;
}

// Three files acquired automatically, the second unreadable: the first is
// stored without OK, the second waits with OK disabled, the third is no
// longer automatic.
TEST_F(StockageAcquisition, AutomaticAcquisitionStopsAtAFileThatCannotBeLoaded) {
    const QString a = Image(QStringLiteral("a.jpg"));
    const QString b = folders.path(QStringLiteral("b.jpg"));
    QFile f(b);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    const QString c = Image(QStringLiteral("c.jpg"));
    Fichiers_Selection = {a, b, c};
    Nb_Fichiers_Selection = 3;
    Fichiers_Acquis.assign(3, false);
    Acquisition_Auto = true;
    Nb_Fiches = 5;  // a view is not loaded for a catalogue that had cards
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) { Attendre_Fermeture(w); });
    boites.expectModal([](QWidget* w) {
        auto* d = static_cast<Acquisition*>(w);
        Attendre(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->Bouton_Ok->isEnabled());
        d->Bouton_Annuler->click();
    });
    boites.expectMessage(Answer::Ok);  // the kit's error for b
    boites.expectMessage(Answer::Yes,
                         Texte_Langue_Param(QStringLiteral("ACQUISI"), 11, QStringLiteral("1")));
    boites.expectModal([](QWidget* w) {
        auto* d = static_cast<Acquisition*>(w);
        Attendre(d);
        EXPECT_TRUE(d->isVisible());
        d->Bouton_Ok->click();
    });
    Acquerir_Selection();
    EXPECT_EQ(Fichiers_Acquis, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Nombre_Fiches(), 2);
}

// The scanner through SANE's virtual test device: the advice first, OK
// disabled until a page is scanned, the page stored as PNG; a device that
// does not exist reports its error and leaves OK disabled.
TEST_F(StockageAcquisition, APageFromTheScanner) {
    Mode_Acquisition = 2;
    InfoTwain = true;
    TWAINMultiPages = true;
    testsupport::ScriptedDialogs boites;
    boites.expectModal([&boites](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        EXPECT_FALSE(a->Bouton_Ok->isEnabled());
        EXPECT_TRUE(a->Bouton_Selectionner->isVisibleTo(a));
        // The choice of the device is kept for the run.
        a->Bouton_Selectionner->click();
        EXPECT_EQ(Scanner_Choisi, QStringLiteral("test:1"));
        a->Bouton_Acquerir->click();
        EXPECT_TRUE(a->Bouton_Ok->isEnabled());
        EXPECT_EQ(a->ImageAccu->picture().size(), QSize(157, 196));
        a->ChampDonnees[0]->setText(QStringLiteral("page"));
        a->Bouton_Ok->click();
    });
    boites.expectModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), QStringLiteral("infotwain"));
        static_cast<infotwain*>(w)->Bouton_OK->click();
    });
    boites.expectModal([](QWidget* w) {
        auto* choix = static_cast<Choix_Scanner*>(w);
        ASSERT_GE(choix->Liste->count(), 2);
        choix->Liste->setCurrentRow(1);
        choix->Bouton_Ok->click();
    });
    boites.expectModal([](QWidget* w) {
        auto* options = static_cast<Options_Scanner*>(w);
        EXPECT_TRUE(options->Mode->findText(QStringLiteral("Color")) >= 0);
        options->Mode->setCurrentText(QStringLiteral("Color"));
        options->Resolution->setCurrentIndex(options->Resolution->findData(50));
        options->Bouton_Ok->click();
    });
    {
        Acquisition a;
        platform::forms::showModal(&a);
    }
    EXPECT_FALSE(Acquisition_Annulee);
    EXPECT_EQ(Systeme("Titre"), QStringLiteral("page"));
    EXPECT_EQ(Systeme("stock$Source"), QString());
    const QString page = Systeme("stock$Cible");
    EXPECT_TRUE(page.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_EQ(pi::readFileInfo(page).format, QStringLiteral("PNG"));
    EXPECT_EQ(pi::Picture::fromFile(page).size(), QSize(157, 196));
    EXPECT_TRUE(QFileInfo::exists(Systeme("stock$imagette")));

    // An unknown device.
    Scanner_Choisi = QStringLiteral("nothing:here");
    InfoTwain = false;
    testsupport::ScriptedDialogs encore;
    encore.expectModal([&encore](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        encore.expectMessage(Answer::Ok, QStringLiteral("nothing:here"));
        a->Bouton_Acquerir->click();
        EXPECT_FALSE(a->Bouton_Ok->isEnabled());
        a->Bouton_Annuler->click();
    });
    Acquisition b;
    platform::forms::showModal(&b);
    EXPECT_TRUE(Acquisition_Annulee);
    EXPECT_EQ(Nombre_Fiches(), 1);
}

// A drawing's thumbnail comes from the vector view's rendering.
TEST_F(StockageAcquisition, ADrawingGetsAThumbnailFromItsRendering) {
    Source_Courante = folders.path(QStringLiteral("triangle.wpg"));
    QFile f(Source_Courante);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testsupport::wpgTriangle(QColor(0, 0, 255)));
    f.close();
    Ok();
    EXPECT_FALSE(Acquisition_Annulee);
    EXPECT_EQ(Systeme("stock$Source"), Source_Courante);
    const QString imagette = Systeme("stock$imagette");
    ASSERT_TRUE(QFileInfo::exists(imagette)) << imagette.toStdString();
    const pi::Picture vignette = pi::Picture::fromFile(imagette);
    // A page twice as wide as high, drawn in blue on white.
    EXPECT_EQ(vignette.width(), Taille_Imagette(FormatImagette));
    EXPECT_EQ(vignette.height(), Taille_Imagette(FormatImagette) / 2);
    const QRgb milieu = vignette.pixel(vignette.width() / 2, vignette.height() / 2);
    EXPECT_GT(qBlue(milieu), 200);
    EXPECT_LT(qRed(milieu), 60);
}

namespace {

struct Ligne_Carte {
    QString source;
    int cpt = 0;
    QSize imagette;
    QString format;
    QSize copie;  // the stored copy, when one was made
    QString format_copie;
    bool operator==(const Ligne_Carte&) const = default;
};

// Each file's dialog: OK once its source is shown, or, in automatic
// acquisition, left to close by itself with its file prepared ahead.
void Repondre_Acquisitions(testsupport::ScriptedDialogs& boites, int fichiers, bool automatique) {
    for (int i = 0; i < fichiers; ++i) {
        boites.expectModal([automatique](QWidget* w) {
            auto* a = static_cast<Acquisition*>(w);
            if (automatique) {
                EXPECT_NE(Preparation_Courante, nullptr);
                AcquisitionTest::Attendre_Fermeture(a);
                return;
            }
            AcquisitionTest::Attendre(a);
            a->Bouton_Ok->click();
        });
    }
}

std::vector<Ligne_Carte> Lignes(qint64 apres) {
    std::vector<Ligne_Carte> lignes;
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] where stock$Refunique > %1 order by stock$Refunique")
            .arg(apres));
    for (; !rs.eof(); rs.moveNext()) {
        Ligne_Carte l;
        l.source = rs.field(QStringLiteral("stock$Source")).toString();
        l.cpt = rs.field(QStringLiteral("stock$cpt")).toInt();
        const QString imagette = rs.field(QStringLiteral("stock$imagette")).toString();
        if (!imagette.isEmpty()) {
            const pi::Info info = pi::readFileInfo(imagette);
            l.imagette = QSize(info.width, info.height);
            l.format = info.format + QLatin1Char(' ') + imagette.right(4);
        }
        const QString copie = rs.field(QStringLiteral("stock$Cible")).toString();
        if (!copie.isEmpty()) {
            const pi::Info info = pi::readFileInfo(copie);
            l.copie = QSize(info.width, info.height);
            l.format_copie = info.format + QLatin1Char(' ') + copie.right(4);
        }
        lignes.push_back(l);
    }
    return lignes;
}

}  // namespace

// Automatic acquisition of several files prepares them ahead on worker
// threads: the rows and thumbnails are those of the one-by-one loop, in list
// order.
TEST_F(StockageAcquisition, BulkAcquisitionGivesTheRowsOfTheOneByOneLoop) {
    QStringList fichiers = {Image(QStringLiteral("l/a.jpg"), 300, 200),
                            Image(QStringLiteral("l/b.png"), 90, 120),
                            Image(QStringLiteral("l/c.jpg"), 40, 30),
                            Image(QStringLiteral("l/d.jpg"), 640, 480, qRgb(20, 200, 20))};
    const QString gris = folders.path(QStringLiteral("l/e.png"));
    pi::Picture::blank(200, 100, 8, qRgb(90, 90, 90)).save(gris, pi::format::Png);
    fichiers << gris;
    Fichiers_Selection = fichiers;
    Nb_Fichiers_Selection = static_cast<int>(fichiers.size());
    Nb_Fiches = 0;

    std::vector<std::vector<Ligne_Carte>> resultats;
    for (bool automatique : {false, true}) {
        SCOPED_TRACE(automatique);
        const qint64 avant = Ref_Nouvelle_Fiche;
        Fichiers_Acquis.assign(fichiers.size(), false);
        Acquisition_Auto = automatique;
        Nb_Fiches = automatique ? 5 : 0;
        testsupport::ScriptedDialogs boites;
        Repondre_Acquisitions(boites, static_cast<int>(fichiers.size()), automatique);
        Nb_Fiches = automatique ? 5 : 0;
        Acquerir_Selection();
        EXPECT_EQ(Fichiers_Acquis, std::vector<bool>(fichiers.size(), true));
        auto lignes = Lignes(automatique ? avant : -1);
        if (!automatique) lignes.resize(fichiers.size());
        for (auto& l : lignes) l.cpt -= automatique ? 5 : 0;
        resultats.push_back(lignes);
    }
    ASSERT_EQ(resultats[0].size(), fichiers.size());
    EXPECT_EQ(resultats[1], resultats[0]);
    for (int i = 0; i < fichiers.size(); ++i) EXPECT_EQ(resultats[1][i].source, fichiers[i]);
    EXPECT_EQ(resultats[1][0].format, QStringLiteral("JPEG .JPG"));
    EXPECT_EQ(resultats[1][4].format, QStringLiteral("PNG .PNG"));
}

// From a CD the copies are converted and reduced: made ahead on the workers
// from the whole picture, they are those of the one-by-one loop.
TEST_F(StockageAcquisition, BulkAcquisitionFromACdStoresTheConvertedCopiesOfTheLoop) {
    platform::system::setDriveProbe([](const QString&) {
        return platform::system::Drive{platform::system::DriveKind::CdRom, QStringLiteral("/"), {}};
    });
    Doubles_disques_amovibles = true;
    ReductionCd = 2;
    const QString gris = folders.path(QStringLiteral("cd/g.png"));
    QDir().mkpath(folders.path(QStringLiteral("cd")));
    pi::Picture::blank(600, 300, 8, qRgb(90, 90, 90)).save(gris, pi::format::Png);
    const QStringList fichiers = {Image(QStringLiteral("cd/a.jpg"), 1200, 800),
                                  Image(QStringLiteral("cd/b.jpg"), 640, 960), gris};
    Fichiers_Selection = fichiers;
    Nb_Fichiers_Selection = static_cast<int>(fichiers.size());
    std::vector<std::vector<Ligne_Carte>> resultats;
    for (bool automatique : {false, true}) {
        SCOPED_TRACE(automatique);
        const qint64 avant = Ref_Nouvelle_Fiche;
        Fichiers_Acquis.assign(fichiers.size(), false);
        Acquisition_Auto = automatique;
        testsupport::ScriptedDialogs boites;
        Repondre_Acquisitions(boites, static_cast<int>(fichiers.size()), automatique);
        Nb_Fiches = 5;  // no first card: no view loaded
        Acquerir_Selection();
        EXPECT_TRUE(boites.messages().empty());
        auto lignes = Lignes(automatique ? avant : -1);
        for (auto& l : lignes) l.cpt = 0;
        resultats.push_back(lignes);
    }
    ASSERT_EQ(resultats[0].size(), fichiers.size());
    EXPECT_EQ(resultats[1], resultats[0]);
    EXPECT_EQ(resultats[1][0].copie, QSize(600, 400));
    EXPECT_EQ(resultats[1][0].format_copie, QStringLiteral("JPEG .JPG"));
    EXPECT_EQ(resultats[1][1].copie, QSize(213, 320));
    EXPECT_EQ(resultats[1][2].copie, QSize(300, 150));
}

// A cancel half-way keeps the cards stored; nothing is written for the
// files after it.
TEST_F(StockageAcquisition, ACancelHalfWayWritesNothingForTheOtherFiles) {
    QStringList fichiers;
    for (int i = 0; i < 5; ++i) fichiers << Image(QStringLiteral("m/f%1.jpg").arg(i));
    QFile abime(fichiers[2]);
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("broken");
    abime.close();
    Fichiers_Selection = fichiers;
    Nb_Fichiers_Selection = 5;
    Fichiers_Acquis.assign(5, false);
    Acquisition_Auto = true;
    Nb_Fiches = 5;
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) { Attendre_Fermeture(w); });
    boites.expectModal([](QWidget* w) { Attendre_Fermeture(w); });
    boites.expectModal([](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        a->Bouton_Annuler->click();
    });
    boites.expectMessage(Answer::Ok);  // the kit's error for the broken file
    boites.expectMessage(Answer::No,
                         Texte_Langue_Param(QStringLiteral("ACQUISI"), 11, QStringLiteral("2")));
    Acquerir_Selection();
    EXPECT_EQ(Fichiers_Acquis, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Nombre_Fiches(), 2);
    // Two thumbnails in the storage folder, nothing else.
    EXPECT_EQ(QDir(Dossier_Stockage).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(Preparation_Courante, nullptr);
}

// The drives of a bulk acquisition are probed once a folder, each file
// taking its own folder's: here the files of the CD get converted copies
// made ahead, those of the fixed disk none.
TEST_F(StockageAcquisition, BulkAcquisitionProbesEachFoldersDriveOnce) {
    int sondes = 0;
    platform::system::setDriveProbe([&sondes](const QString& chemin) {
        ++sondes;
        const bool cd = chemin.contains(QLatin1String("/cd/"));
        return platform::system::Drive{
            cd ? platform::system::DriveKind::CdRom : platform::system::DriveKind::Fixed,
            QStringLiteral("/"),
            {}};
    });
    Doubles_disques_amovibles = true;
    QStringList fichiers;
    for (int i = 0; i < 3; ++i) {
        fichiers << Image(QStringLiteral("cd/a%1.jpg").arg(i))
                 << Image(QStringLiteral("fixe/b%1.jpg").arg(i));
    }
    Preparation_Acquisition preparation(fichiers, QSize(400, 180), 0);
    EXPECT_EQ(sondes, 2);
    for (int i = 0; i < fichiers.size(); ++i) {
        const std::optional<Fichier_Prepare> prepare = preparation.Prendre(i);
        ASSERT_TRUE(prepare && prepare->Valide) << i;
        EXPECT_EQ(prepare->Copie.Octets.isEmpty(), i % 2 == 1) << fichiers[i].toStdString();
    }
}

// A file prepared ahead is shown as soon as the dialog's event loop runs,
// without waiting for the timer.
TEST_F(StockageAcquisition, APreparedFileIsShownWithoutTheTimersWait) {
    const QStringList fichiers = {Image(QStringLiteral("w/a.jpg"), 300, 200),
                                  Image(QStringLiteral("w/b.jpg"))};
    Preparation_Acquisition preparation(fichiers, QSize(400, 180), Taille_Imagette(FormatImagette));
    struct Fin {
        ~Fin() {
            Preparation_Courante = nullptr;
            Index_Fichier_Courant = -1;
        }
    } fin;
    Preparation_Courante = &preparation;
    Index_Fichier_Courant = 0;
    Source_Courante = fichiers[0];
    Acquisition a;
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.Source_Chargee);
    EXPECT_EQ(a.labeldoc->text(), QLatin1Char(' ') + fichiers[0] + QLatin1Char(' '));
    EXPECT_TRUE(a.Bouton_Ok->isEnabled());
}
