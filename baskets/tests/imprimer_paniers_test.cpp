// The basket print dialog, printing to PDF files read back with poppler.

#include "baskets/imprimer_paniers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>

#include "baskets/paniers.h"
#include "core/schema.h"
#include "core/session.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "printing/impression_dialogue.h"
#include "printing/tests/impression_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace impression_test;
namespace db = platform::db;

QString P(int numero) { return Texte_Langue(QStringLiteral("PANIERS"), numero); }

// Gives the print fixture's catalogue Films a basket database of its own. The dialog takes its
// basket from Panier_Courant and its model kind from Mode_Impression, so both are set before each
// dialog is constructed.
class ImprimerPaniersTest : public Base_Impression {
  protected:
    void SetUp() override {
        Base_Impression::SetUp();
        // Cards are known to baskets by a number.
        db::TableDef films = Base_Courante.tableDef(QStringLiteral("Films"));
        // The field type is changed by dropping the table and creating it again from the altered
        // definition. That loses the rows, so it has to come before a test adds cards.
        for (db::FieldDef& f : films.fields) {
            if (f.name == QStringLiteral("stock$Refunique")) f.type = db::FieldType::Long;
        }
        Base_Courante.deleteTable(films.name);
        Base_Courante.createTable(films);
        Base_Paniers = db::Database::create(folders.path(QStringLiteral("paniers.mdb")));
        Creer_Tables_Paniers(Base_Paniers, Catalogue_Courant);
        Mode_Impression = 0;
        Panier_Courant = 1;
    }
    void TearDown() override {
        Base_Paniers.close();
        Panier_Courant = 1;
        Base_Impression::TearDown();
    }

    // The card of number n (stock$cpt, also its reference) put into basket `panier`.
    static void Dans_Panier(int panier, int n) {
        // Reference and card number are made equal, so Dans_Panier(2, 4) means card 4. The card
        // must exist already, or the update changes nothing and the basket refers to no card.
        Base_Courante.execute(
            QStringLiteral("update [Films] set stock$Refunique = stock$cpt where stock$cpt = ?"),
            {db::Value(n)});
        // A table name cannot be bound as a parameter, so it is quoted into the text, while the
        // reference is bound.
        Base_Paniers.execute(QStringLiteral("insert into %1 (ref) values (?)")
                                 .arg(db::quoteIdentifier(Table_Panier(Catalogue_Courant, panier))),
                             {db::Value(n)});
    }

    // Basket 2 takes its name from text 39 + 2 = 41, and the model's name follows in square
    // brackets.
    static QString Titre_Attendu(int panier, const QString& modele) {
        return QStringLiteral("ORVANTEL - ") +
               Texte_Langue_Param(QStringLiteral("PANIERS"), 2, P(39 + panier)) +
               QStringLiteral("  [") + modele + QStringLiteral("]");
    }
};

// The caption follows two things at once, the basket and the model of the selected option. Each
// dialog is built in its own block after the globals are set, because it reads them as it is
// constructed.
TEST_F(ImprimerPaniersTest, OptionsAndCaptionFollowTheModelKindAndTheBasket) {
    Modele_Liste(0, [](Entete_Modele& h) { h.Nom = QStringLiteral("Inventaire"); }, {});
    Modele_Fiche(0, [](Entete_Modele& h) { h.Nom = QStringLiteral("Affiche"); }, {});
    Nombre_Copies = 3;
    Separer_Pages = 1;
    {
        Mode_Impression = 0;
        Panier_Courant = 2;
        ImprimerPaniers d;
        EXPECT_TRUE(d.OptionM[0]->isChecked());
        EXPECT_EQ(d.windowTitle(), Titre_Attendu(2, QStringLiteral("Inventaire")));
        EXPECT_EQ(d.Combo1->count(), 10);
        EXPECT_EQ(d.Combo2->count(), 10);
        EXPECT_TRUE(d.Combo1->isEnabled());
        EXPECT_TRUE(d.Combo2->isEnabled());
        EXPECT_EQ(d.TCopie->text(), QStringLiteral("3"));
        EXPECT_EQ(d.TFrom->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.CheckSep->isChecked());
        // Choosing a card model while the list option is selected switches.
        d.Combo2->setCurrentIndex(3);
        // The handler is called by the test itself, standing for the user's click after the index
        // was set from code.
        d.Combo2_Click();
        EXPECT_TRUE(d.OptionM[1]->isChecked());
        EXPECT_EQ(d.windowTitle(), Titre_Attendu(2, d.Combo2->itemText(3)));
        // The focus in the list box selects its option.
        d.Combo1_GotFocus();
        // The list box has kept its own choice in the meantime, so the caption goes back to
        // Inventaire.
        EXPECT_TRUE(d.OptionM[0]->isChecked());
        EXPECT_EQ(d.windowTitle(), Titre_Attendu(2, QStringLiteral("Inventaire")));
    }
    {
        Mode_Impression = 1;
        Panier_Courant = 3;
        ImprimerPaniers d;
        EXPECT_TRUE(d.OptionM[1]->isChecked());
        EXPECT_EQ(d.Combo2->currentIndex(), 0);
        EXPECT_EQ(d.windowTitle(), Titre_Attendu(3, QStringLiteral("Affiche")));
    }
    {
        // Another stored value selects neither option.
        Mode_Impression = 7;
        ImprimerPaniers d;
        EXPECT_FALSE(d.OptionM[0]->isChecked());
        EXPECT_FALSE(d.OptionM[1]->isChecked());
    }
}

TEST_F(ImprimerPaniersTest, NumberBoxesTakeDigitsAndEnterPrints) {
    Fiche(1, 0, false);
    Dans_Panier(1, 1);
    ImprimerPaniers d;
    d.show();
    for (QLineEdit* boite : {d.TCopie, d.TFrom}) {
        boite->setFocus();
        boite->setText(QStringLiteral("12"));
        // The cursor is put at the end without a selection, so the digit is appended: 12 becomes
        // 123, and Backspace makes it 12 again. The letter, the minus sign and the space leave the
        // text alone.
        boite->end(false);
        auto taper = [&](int touche, const QString& texte) {
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
            QApplication::sendEvent(boite, &appui);
        };
        taper(Qt::Key_A, QStringLiteral("a"));
        taper(Qt::Key_Minus, QStringLiteral("-"));
        taper(Qt::Key_Space, QStringLiteral(" "));
        taper(Qt::Key_3, QStringLiteral("3"));
        EXPECT_EQ(boite->text(), QStringLiteral("123"));
        taper(Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(boite->text(), QStringLiteral("12"));
    }
    // The loop leaves 12 in this box. One copy is enough to show that Enter prints.
    d.TCopie->setText(QStringLiteral("1"));
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(d.TFrom, &entree);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(QFile::exists(sortie));
}

// The copies box and the printer's setting are passed both ways: the box gives the starting value,
// and the value chosen comes back to the box if the printer dialog is accepted.
TEST_F(ImprimerPaniersTest, ThePrinterSetUpStartsFromTheCopiesBox) {
    ImprimerPaniers d;
    const struct {
        const char* boite;
        bool ok;
        int debut;          // the copies the printer dialog starts with
        const char* apres;  // the box afterwards
    } cas[] = {
        {"2", true, 2, "4"},
        {"2", false, 2, "2"},
        // No number: one copy.
        {"", true, 1, "4"},
        {"40000", true, 1, "4"},
    };
    for (const auto& c : cas) {
        // A value found in none of the rows, so a start at 9 would show that the box had been
        // ignored.
        platform::forms::printer().settings().setCopyCount(9);
        d.TCopie->setText(QString::fromUtf8(c.boite));
        testsupport::ScriptedDialogs boites;
        boites.expectPrinter(c.ok, [&](QPrinter& p) {
            EXPECT_EQ(p.copyCount(), c.debut) << c.boite;
            p.setCopyCount(4);
        });
        d.Bouton_Configurer->click();
        EXPECT_EQ(d.TCopie->text(), QString::fromUtf8(c.apres));
        EXPECT_EQ(boites.titles().back(),
                  QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("IMPRIMER"), 18));
    }
}

// OK stores the settings and prints the basket of Panier_Courant; the
// improved-printing box takes effect at its click, even when cancelled.
TEST_F(ImprimerPaniersTest, OkStoresTheSettingsAndPrintsTheBasket) {
    Fiches(6);
    Dans_Panier(1, 2);
    // Card 4 is put in before card 1, yet the paper is expected to show Film 1 first: the print
    // does not follow the order in which the cards entered the basket.
    Dans_Panier(2, 4);
    Dans_Panier(2, 1);
    Dans_Panier(3, 6);
    // The second list model is cut down to the title, so each printed line is the line number and
    // the film, such as "2 Film 4".
    Modele_Liste(1, {},
                 [](std::vector<Element_Modele>& c) { Seulement(c, {QStringLiteral("Titre")}); });

    {
        Impression_Amelioree = 0;
        ImprimerPaniers d;
        d.Checkgraphique->click();
        EXPECT_NE(Impression_Amelioree, 0);
        d.Bouton_Annuler->click();
        EXPECT_NE(Impression_Amelioree, 0);
        EXPECT_FALSE(QFile::exists(sortie));
    }

    const struct {
        int panier;
        const char* copies;
        const char* depuis;
        int nombre_copies;  // Nombre_Copies afterwards, from 5
        QStringList lignes;
    } cas[] = {
        {1, "1", "7", 1, {"1 Film 2", "Page 7"}},
        // An empty first page number is page 0; an empty copies box keeps
        // the setting (and 5 copies print).
        {2, "", "", 5, {"1 Film 1", "2 Film 4", "Page 0"}},
        {3, "40000", "3", 5, {"1 Film 6", "Page 3"}},
        // No copy at all.
        {3, "0", "1", 0, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.panier);
        // Six files are removed because five copies are the most a row prints and the check below
        // looks at one number further. A file left by the row before would spoil both checks.
        for (int k = 1; k <= 6; ++k) QFile::remove(Fichier(k));
        Nombre_Copies = 5;
        Separer_Pages = 1;
        // Starts from the other kind of model, so the 0 found afterwards shows that OK stored the
        // choice.
        Mode_Impression = 1;
        Panier_Courant = c.panier;
        ImprimerPaniers d;
        d.Combo1->setCurrentIndex(1);
        d.Combo1_Click();
        d.TCopie->setText(QString::fromUtf8(c.copies));
        d.TFrom->setText(QString::fromUtf8(c.depuis));
        // Both boxes are cleared against settings of 1 and of whatever the form was given, and the
        // zeros below must come from OK or from the boxes.
        d.CheckSep->setChecked(false);
        d.Checkgraphique->setChecked(false);
        d.Bouton_OK->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Nombre_Copies, c.nombre_copies);
        EXPECT_EQ(Separer_Pages, 0);
        EXPECT_EQ(Impression_Amelioree, 0);
        EXPECT_EQ(Mode_Impression, 0);
        if (c.lignes.isEmpty()) {
            // With 0 copies the settings are still stored and the dialog still closes, but no file
            // is made.
            EXPECT_FALSE(QFile::exists(sortie));
        } else {
            EXPECT_EQ(Lignes_Pdf(sortie, 1), c.lignes);
            // One job a copy.
            EXPECT_TRUE(QFile::exists(Fichier(c.nombre_copies)));
            EXPECT_FALSE(QFile::exists(Fichier(c.nombre_copies + 1)));
        }
    }
}

// The sizes of the pictures a PDF file holds, as pdfimages lists them.
QStringList Images_Pdf(const QString& fichier) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), fichier});
    // Waits up to a minute. If the tool does not start, the output is empty and so is the list,
    // which the callers' checks then report.
    p.waitForFinished(60000);
    QStringList tailles;
    const QStringList lignes =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines are the column heads and a rule.
    for (const QString& l : lignes.mid(2)) {
        const QStringList champs = l.simplified().split(QLatin1Char(' '));
        // The columns begin with page, number, type, width and height, so the size is in fields 3
        // and 4. The length test also drops the empty piece after the last line break.
        if (champs.size() > 4) tailles << champs[3] + QLatin1Char('x') + champs[4];
    }
    return tailles;
}

// A basket of a card at level 2 and one at level 3 printed with a card
// model: the level-3 values are masked, both show the lock in place of
// their picture, and no picture of theirs reaches the file.
TEST_F(ImprimerPaniersTest, ProtectedCardsLeaveNeitherValuesNorPicturesOnPaper) {
    Init_Documents();
    QFile::copy(testsupport::resourcesDir() + QStringLiteral("/verrou"),
                platform::folders::join(platform::folders::programDir(), QStringLiteral("verrou")));
    const QString photo = folders.path(QStringLiteral("photo.png"));
    // The size of 40 by 30 serves as a mark: it tells this picture from the lock, which is 96 by
    // 96, in the list of images.
    platform::imaging::Picture::blank(40, 30, 24, 0xFFFF0000)
        .save(photo, platform::imaging::format::Png);
    Fiche(1, 2, false, QStringLiteral("Confidentiel"));
    Fiche(2, 3, false, QStringLiteral("Secret"));
    Fiche(3, 0, false, QStringLiteral("Public"));
    // All three cards get the same picture, so what differs on paper comes from their levels
    // alone.
    for (int n : {1, 2, 3}) {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Films] where [stock$cpt] = %1").arg(n));
        Liste_Documents liste{{photo, photo, {}, {}}};
        ASSERT_TRUE(Ecrire_Documents(rs, liste, 1));
    }
    Dans_Panier(2, 1);
    Dans_Panier(2, 2);
    Dans_Panier(1, 3);
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            // One card to a page, hence the two pages expected for the two cards of basket 2.
            h.Lignes = 1;
            h.Avec_Titres = 0;
            h.Avec_Cadre = 0;
            h.Traits_Horizontaux = 0;
            h.Traits_Verticaux = 0;
            h.Conserver_Ratio = 0;
            // The name of the picture is asked for, which gives the test something to look for: it
            // must be missing for the protected cards and present for the public one.
            h.Nom_Image = -1;
            h.Texte_Associe = 0;
        },
        [&](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 1000, 200, 3000, 300);
            Placer(e[static_cast<std::size_t>(Nb_Elements - 3)], 1000, 1000, 3000, 3000);
        });
    Mode_Impression = 1;
    Panier_Courant = 2;
    {
        ImprimerPaniers d;
        ASSERT_TRUE(d.OptionM[1]->isChecked());
        d.Bouton_OK->click();
    }
    ASSERT_EQ(Pages_Pdf(sortie), 2);
    const QString texte = Texte_Pdf(sortie);
    // The title of the level 2 card is printed as it is, and that of the level 3 card is replaced
    // by the mask. Public is absent because that card is in basket 1.
    EXPECT_TRUE(texte.contains(QStringLiteral("Confidentiel")));
    EXPECT_TRUE(texte.contains(QStringLiteral("######")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Secret")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Public")));
    EXPECT_FALSE(texte.contains(QStringLiteral("photo")));
    const QStringList images = Images_Pdf(sortie);
    // Without this the loop below would pass on a file that holds no picture at all, and the lock
    // would go unchecked.
    EXPECT_FALSE(images.isEmpty());
    for (const QString& taille : images) EXPECT_EQ(taille, QStringLiteral("96x96"));

    // The public card of basket 1 prints its picture and name.
    QFile::remove(sortie);
    Panier_Courant = 1;
    {
        ImprimerPaniers d;
        d.Bouton_OK->click();
    }
    EXPECT_TRUE(Texte_Pdf(sortie).contains(QStringLiteral("photo.png")));
    EXPECT_TRUE(Images_Pdf(sortie).contains(QStringLiteral("40x30")));
}

// The Catalogue menu's print command on a basket set: the basket dialog, for
// the basket shown, behind the basket window's back.
TEST_F(ImprimerPaniersTest, TheCatalogueMenuPrintsTheBasketShown) {
    // Mode 5 shows basket 3, as 5 - 2 = 3. Panier_Courant is set to another basket on purpose: the
    // command must move it to 3 before the dialog opens.
    Mode_Selection = 5;
    Panier_Courant = 1;
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) {
        EXPECT_NE(dynamic_cast<ImprimerPaniers*>(w), nullptr);
        EXPECT_EQ(Panier_Courant, 3);
    });
    MC_IMPRIMER_Click();
    // The fixture code here does not reset this global, so the test puts it back itself.
    Mode_Selection = 0;
}

}  // namespace
