// The field editors of the acquisition dialog: layout, keys, checks,
// pre-filling and writing, on a dialog driven offscreen.

#include "documents/tests/acquisition_fixture.h"

#include "platform/forms/controls.h"

namespace db = platform::db;

namespace {

// The designed controls and the created ones, by their tag.
bool Dynamique(const QObject* o) { return platform::forms::isDynamic(o); }

}  // namespace

// First column Boolean, two Currency columns, seven user fields: the arrays,
// rows and labels, then the scroll bar and Tab into the fifth editor.
TEST_F(AcquisitionTest, EditorsOfEachKindInTheirRows) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Vu"), 1, 0, -1},
                                               {QStringLiteral("Titre"), 10, 30, -1},
                                               {QStringLiteral("Prix"), 5, 0, -1},
                                               {QStringLiteral("Note"), 12, 0, -1},
                                               {QStringLiteral("Cout"), 5, 0, -1},
                                               {QStringLiteral("Garde"), 1, 0, -1},
                                               {QStringLiteral("Le"), 8, 0, -1}});
    Mode_Acquisition = 5;
    Acquisition a;
    a.show();
    QApplication::setActiveWindow(&a);
    Attendre(&a);

    // Kinds and occurrences; system fields kind 0.
    ASSERT_GE(a.Nb_Colonnes, 8);
    const std::vector<std::pair<int, int>> debut(a.Tab_Index_Type.begin(),
                                                 a.Tab_Index_Type.begin() + 7);
    EXPECT_EQ(debut, (std::vector<std::pair<int, int>>{
                         {1, 0}, {10, 0}, {5, 0}, {12, 0}, {5, 1}, {1, 1}, {8, 0}}));
    EXPECT_EQ(a.Tab_Index_Type[7].first, 0);

    // The Boolean first column is the designed check box at row 0; the
    // designed text box serves the first other column, at row 1.
    EXPECT_FALSE(Dynamique(a.ChampLogique[0]));
    EXPECT_EQ(Twips(a.ChampLogique[0]).y(), 0);
    EXPECT_FALSE(Dynamique(a.ChampDonnees[0]));
    EXPECT_EQ(Twips(a.ChampDonnees[0]).y(), 300);
    EXPECT_TRUE(Dynamique(a.ChampLogique[1]));
    EXPECT_EQ(Twips(a.ChampLogique[1]).y(), 5 * 300);
    // Text boxes 0..4 for Titre, Prix, Note, Cout, Le.
    EXPECT_EQ(a.ChampDonnees.count(), 5);
    EXPECT_EQ(a.Retrouve_Num_Champ(10, 4), 6);
    EXPECT_EQ(a.Retrouve_Num_Champ(1, 1), 5);
    EXPECT_EQ(a.Retrouve_Num_Champ(12, 0), 3);
    // A Text editor takes the column's size; the others take any length.
    const QString long_texte(40000, QLatin1Char('1'));
    for (const auto& [k, longueur] :
         std::vector<std::pair<int, int>>{{0, 30}, {1, 40000}, {2, 40000}, {4, 40000}}) {
        a.ChampDonnees[k]->clear();
        a.ChampDonnees[k]->insert(long_texte);
        EXPECT_EQ(a.ChampDonnees[k]->text().size(), longueur) << k;
        a.ChampDonnees[k]->clear();
    }
    EXPECT_FALSE(a.ChampDonnees[0]->isReadOnly());
    EXPECT_EQ(a.Nom_Champ[0]->text(), QStringLiteral("VU"));
    EXPECT_EQ(a.Nom_Champ[6]->text(), QStringLiteral("LE"));
    EXPECT_EQ(Twips(a.cFields).height(), 7 * 300);

    // Two currency labels, the designed one and a created one, both ending
    // at the panel's right edge, their editors narrowed before them.
    ASSERT_TRUE(a.Label_Monnaie[1]);
    EXPECT_FALSE(Dynamique(a.Label_Monnaie[0]));
    EXPECT_TRUE(Dynamique(a.Label_Monnaie[1]));
    const int droite = Twips(a.cFields).width();
    for (int m = 0; m < 2; ++m) {
        const QRect l = Twips(a.Label_Monnaie[m]);
        EXPECT_EQ(a.Label_Monnaie[m]->text(), QStringLiteral("EUR"));
        EXPECT_NEAR(l.x() + l.width(), droite, 15) << m;
        const QRect e = Twips(a.ChampDonnees[m == 0 ? 1 : 3]);
        EXPECT_NEAR(e.x() + e.width() + 20 + l.width(), droite, 15) << m;
    }
    // A text editor ends at the panel's right edge too.
    EXPECT_NEAR(Twips(a.ChampDonnees[0]).right() + 1, droite, 15);

    // Seven rows: the scroll bar shows four; Tab from the fourth editor into
    // the fifth moves the panel up one row.
    EXPECT_TRUE(a.cScrollBar->isVisibleTo(&a));
    const int haut = Twips(a.cFields).y();
    a.ChampDonnees[2]->setFocus(Qt::TabFocusReason);  // row 3
    QApplication::processEvents();
    EXPECT_EQ(Twips(a.cFields).y(), haut);
    ASSERT_TRUE(a.ChampDonnees[2]->hasFocus());
    Touche(a.ChampDonnees[2], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(a.ChampDonnees[3]->hasFocus());
    EXPECT_EQ(Twips(a.cFields).y(), haut - 300);
    // Down on the last editor keeps the focus; Up on the first text box of
    // a panel whose first editor is a check box goes back.
    a.ChampDonnees[4]->setFocus(Qt::TabFocusReason);
    Touche(a.ChampDonnees[4], Qt::Key_Down);
    EXPECT_TRUE(a.ChampDonnees[4]->hasFocus());
    a.ChampDonnees[0]->setFocus(Qt::TabFocusReason);
    Touche(a.ChampDonnees[0], Qt::Key_Up);
    EXPECT_TRUE(a.ChampLogique[0]->hasFocus());
    EXPECT_EQ(Twips(a.cFields).y(), haut);
}

// Without editors the window is 1200 lower, and it has no scroll bar; a
// catalogue of four fields shows them all without one.
TEST_F(AcquisitionTest, WindowHeightWithAndWithoutEditors) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("A"), 10, 20, -1},
                                               {QStringLiteral("B"), 10, 20, -1},
                                               {QStringLiteral("C"), 4, 0, -1},
                                               {QStringLiteral("D"), 8, 0, -1}});
    Mode_Acquisition = 1;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QApplication::clipboard()->setImage(image);
    int avec = 0;
    {
        Acquisition a;
        avec = Twips(&a).height();
        EXPECT_FALSE(a.cScrollBar->isVisibleTo(&a));
        EXPECT_TRUE(a.cFields->isVisibleTo(&a));
    }
    Operation_Document = 2;
    Acquisition b;
    EXPECT_EQ(avec - Twips(&b).height(), 1200);
    EXPECT_FALSE(b.cFields->isVisibleTo(&b));
    EXPECT_EQ(b.Lignes_Visibles, 0);
}

// The checks while typing and on leaving, as a table of the cases.
TEST_F(AcquisitionTest, ChecksWhileTypingAndOnLeaving) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 5, -1},
                                               {QStringLiteral("Le"), 8, 0, -1},
                                               {QStringLiteral("Prix"), 5, 0, -1},
                                               {QStringLiteral("Nombre"), 3, 0, -1},
                                               {QStringLiteral("Poids"), 7, 0, -1}});
    Remplacer_Locale_Systeme(&Francais);
    Mode_Acquisition = 5;
    Acquisition a;
    a.show();
    QApplication::setActiveWindow(&a);
    Attendre(&a);

    struct Cas {
        int editeur;
        QString texte;
        int message;  // ACQUISI number, 0 none
        QString reste;
    };
    const Cas cas[] = {
        {1, QStringLiteral("31/02/1999"), 7, QString()},
        {1, QStringLiteral("28/02/1999"), 0, QStringLiteral("28/02/1999")},
        {2, QStringLiteral("abc"), 8, QString()},
        {2, QStringLiteral("12,50"), 0, QStringLiteral("12,50")},
        {4, QStringLiteral("1e"), 8, QString()},
        {3, QStringLiteral("abc"), 0, QStringLiteral("abc")},  // not checked here
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        testsupport::ScriptedDialogs boites;
        if (c.message) {
            boites.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                                 Texte_Langue(QStringLiteral("ACQUISI"), c.message));
        }
        QLineEdit* e = a.ChampDonnees[c.editeur];
        e->setFocus(Qt::TabFocusReason);
        e->setText(c.texte);
        a.Bouton_Ok->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(e->text(), c.reste);
        EXPECT_EQ(e->hasFocus(), c.message != 0);
        EXPECT_EQ(boites.beeps(), c.message ? 1 : 0);
    }

    // A full Text box: the key is refused with ACQUISI 6; with a selection
    // the typing replaces it silently.
    QLineEdit* titre = a.ChampDonnees[0];
    titre->setFocus(Qt::TabFocusReason);
    {
        testsupport::ScriptedDialogs boites;
        Taper(titre, QStringLiteral("abcde"));
        EXPECT_EQ(titre->text(), QStringLiteral("abcde"));
        boites.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                             Texte_Langue_Param(QStringLiteral("ACQUISI"), 6, QStringLiteral("5")));
        Taper(titre, QStringLiteral("f"));
        EXPECT_EQ(titre->text(), QStringLiteral("abcde"));
        EXPECT_EQ(boites.beeps(), 1);
        titre->setSelection(1, 2);
        Taper(titre, QStringLiteral("X"));
        EXPECT_EQ(titre->text(), QStringLiteral("aXde"));
        // Escape empties the box and stays there.
        Touche(titre, Qt::Key_Escape);
        EXPECT_TRUE(titre->text().isEmpty());
        EXPECT_TRUE(a.isVisible());
    }
}

// Pre-filling by filling aid, and from the current card.
TEST_F(AcquisitionTest, PrefillingByAidAndFromTheCurrentCard) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Quand"), 10, 10, -1},
                                               {QStringLiteral("Disque"), 10, 20, -1},
                                               {QStringLiteral("Vu"), 1, 0, -1},
                                               {QStringLiteral("Lieu"), 10, 20, -1},
                                               {QStringLiteral("Le"), 8, 0, -1}});
    Table_Aides[0] = {2, {}};
    Table_Aides[1] = {9, {}};
    Table_Aides[2] = {6, {}};
    Table_Aides[3] = {3, QStringLiteral("  Lyon  ")};
    Table_Aides[4] = {7, {}};
    Remplacer_Locale_Systeme(&Francais);
    Source_Courante = Image(QStringLiteral("cle/vue.jpg"));

    struct Cas {
        platform::system::DriveKind disque;
        QString libelle;
    };
    for (const Cas& c : {Cas{platform::system::DriveKind::Removable, QStringLiteral("VACANCES")},
                         Cas{platform::system::DriveKind::Fixed, QString()}}) {
        SCOPED_TRACE(c.libelle.toStdString());
        platform::system::setDriveProbe([c](const QString&) {
            return platform::system::Drive{c.disque, QStringLiteral("/media/cle"),
                                           QStringLiteral("VACANCES")};
        });
        testsupport::ScriptedDialogs boites;
        // "now" as a general date does not hold in ten characters.
        boites.expectMessage(
            testsupport::ScriptedDialogs::Answer::Ok,
            Texte_Langue_Param(QStringLiteral("ACQUISI"), 6, QStringLiteral("10")));
        Acquisition a;
        EXPECT_EQ(a.ChampDonnees[0]->text().size(), 10);
        EXPECT_TRUE(a.ChampDonnees[0]->text().startsWith(
            Parametres_Regionaux().toString(QDate::currentDate(), QLocale::ShortFormat).left(5)));
        EXPECT_EQ(a.ChampDonnees[1]->text(), c.libelle);
        EXPECT_TRUE(a.ChampLogique[0]->isChecked());
        EXPECT_EQ(a.ChampDonnees[2]->text(), QStringLiteral("Lyon"));
        EXPECT_EQ(a.ChampDonnees[3]->text(),
                  Parametres_Regionaux().toString(QDate::currentDate(), QLocale::ShortFormat));
    }

    // A copy of the current card: its values, a Null date staying empty.
    const int ref = Ajouter_Fiche({{QStringLiteral("Quand"), db::Value(QStringLiteral("hier"))},
                                   {QStringLiteral("Vu"), db::Value(false)},
                                   {QStringLiteral("Lieu"), db::Value(QStringLiteral("Nice"))}});
    Rs_Selection = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] where stock$Refunique = %1").arg(ref));
    Copie_Fiche_Courante = true;
    Mode_Acquisition = 5;
    Acquisition a;
    EXPECT_EQ(a.ChampDonnees[0]->text(), QStringLiteral("hier"));
    EXPECT_TRUE(a.ChampDonnees[1]->text().isEmpty());
    EXPECT_FALSE(a.ChampLogique[0]->isChecked());
    EXPECT_EQ(a.ChampDonnees[2]->text(), QStringLiteral("Nice"));
    EXPECT_TRUE(a.ChampDonnees[3]->text().isEmpty());
}

// Dates and numbers typed in the regional notation are stored as the values
// the user meant; a value a field refuses leaves it empty.
TEST_F(AcquisitionTest, TypedValuesAreStoredAsTheUserReadsThem) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Le"), 8, 0, -1},
                                               {QStringLiteral("Prix"), 5, 0, -1},
                                               {QStringLiteral("Nombre"), 3, 0, -1},
                                               {QStringLiteral("Vu"), 1, 0, -1},
                                               {QStringLiteral("Titre"), 10, 20, -1}});
    Remplacer_Locale_Systeme(&Francais);
    Mode_Acquisition = 5;
    Nb_Fiches = 9;  // ten cards once, one deleted
    Total_Fiches = 30;
    testsupport::ScriptedDialogs boites;
    boites.expectModal([this](QWidget* w) {
        auto* a = static_cast<Acquisition*>(w);
        Attendre(a);
        a->ChampDonnees[0]->setText(QStringLiteral("12/05/2024"));
        a->ChampDonnees[1]->setText(QStringLiteral("1234,5"));
        a->ChampDonnees[2]->setText(QStringLiteral("abc"));
        a->ChampLogique[0]->setChecked(true);
        a->ChampDonnees[3]->setText(QStringLiteral("Été"));
        a->Bouton_Ok->click();
    });
    Acquisition a;
    platform::forms::showModal(&a);
    EXPECT_FALSE(Acquisition_Annulee);
    ASSERT_GE(Ref_Nouvelle_Fiche, 0);
    EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Le")).toDateTime().date(),
              QDate(2024, 5, 12));
    EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Prix")).toCurrency(), 12345000);
    EXPECT_TRUE(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Nombre")).isNull());
    EXPECT_TRUE(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Vu")).toBool());
    EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Titre")).toString(), QStringLiteral("Été"));
    EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("stock$cpt")).toInt(), 10);
    EXPECT_EQ(Nb_Fiches, 10);
    EXPECT_EQ(Total_Fiches, 31);
}

// With the French language chosen and under each system's settings (C.UTF-8
// has none: the French program's serve), a copy of the current card shows
// its values in the regional notation, and values typed in that notation
// make the new card's values.
TEST_F(AcquisitionTest, ValuesAreShownAndTypedInTheRegionalNotation) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Jour"), 8, 0, -1},
                                               {QStringLiteral("Prix"), 5, 0, -1},
                                               {QStringLiteral("Taille"), 6, 0, -1},
                                               {QStringLiteral("Mesure"), 7, 0, -1},
                                               {QStringLiteral("Vu"), 1, 0, -1}});
    Langue = 1;
    const int ref = Ajouter_Fiche({{QStringLiteral("Jour"), QDate(1996, 5, 14)},
                                   {QStringLiteral("Prix"), db::Value::currency(12345000)},
                                   {QStringLiteral("Taille"), db::Value::single(4.5f)},
                                   {QStringLiteral("Mesure"), 2.75},
                                   {QStringLiteral("Vu"), true}});
    struct Cas {
        QLocale systeme;
        QString montres[4];  // Jour, Prix, Taille, Mesure
        QString tapes[4];
    };
    const Cas cas[] = {
        {Francais,
         {"14/05/1996", "1234,5", "4,5", "2,75"},
         {"01/02/2003", "1 012,5", "0,25", "-3,5"}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"5/14/1996", "1234.5", "4.5", "2.75"},
         {"2/1/2003", "1,012.5", "0.25", "-3.5"}},
        {QLocale(QLocale::German, QLocale::Germany),
         {"14.05.1996", "1234,5", "4,5", "2,75"},
         {"01.02.2003", "1.012,5", "0,25", "-3,5"}},
        {QLocale::c(),
         {"14/05/1996", "1234,5", "4,5", "2,75"},
         {"1/2/2003", "1012,5", "0,25", "-3,5"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.systeme.name().toStdString());
        Remplacer_Locale_Systeme(&c.systeme);
        Rs_Selection = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] where stock$Refunique = %1").arg(ref));
        Copie_Fiche_Courante = true;
        Mode_Acquisition = 5;
        testsupport::ScriptedDialogs boites;  // any warning fails the test
        boites.expectModal([&c](QWidget* w) {
            auto* a = static_cast<Acquisition*>(w);
            Attendre(a);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(a->ChampDonnees[k]->text(), c.montres[k]) << k;
            }
            EXPECT_TRUE(a->ChampLogique[0]->isChecked());
            for (int k = 0; k < 4; ++k) {
                a->ChampDonnees[k]->setFocus(Qt::TabFocusReason);
                a->ChampDonnees[k]->selectAll();
                Touche(a->ChampDonnees[k], Qt::Key_Delete);
                Taper(a->ChampDonnees[k], c.tapes[k]);
            }
            a->ChampLogique[0]->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            a->Bouton_Ok->click();
        });
        Acquisition a;
        platform::forms::showModal(&a);
        EXPECT_FALSE(Acquisition_Annulee);
        ASSERT_GE(Ref_Nouvelle_Fiche, 0);
        EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Jour")).toDateTime(),
                  QDateTime(QDate(2003, 2, 1), QTime(0, 0)));
        EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Prix")).toCurrency(), 10125000);
        EXPECT_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Taille")), db::Value::single(0.25f));
        EXPECT_DOUBLE_EQ(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Mesure")).toDouble(), -3.5);
        EXPECT_TRUE(Champ(Ref_Nouvelle_Fiche, QStringLiteral("Vu")).toBool());
    }
}
