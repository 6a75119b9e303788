/*
 * Checks the about box in two ways: built directly, for its texts under two editions, and opened
 * from the help menu, for its logo and modal display.
 */
#include <QDir>

#include "core/langue.h"
#include "mainwindow/apropos.h"
#include "mainwindow/tests/orvantel_fixture.h"

namespace {

class AProposTest : public OrvantelTest {};

TEST_F(AProposTest, TitleAndVersionFollowTheEdition) {
    Modification_Autorisee = true;
    {
        APropos boite;
        EXPECT_EQ(boite.L_oskel->text(),
                  QStringLiteral("ORVANTEL  Pro ") + Texte_Langue(QStringLiteral("LOGO"), 5));
        EXPECT_EQ(boite.L_version->text(),
                  Texte_Langue(QStringLiteral("LOGO"), 3) + QStringLiteral(" 4.3"));
        EXPECT_EQ(boite.windowTitle(), Texte_Langue(QStringLiteral("APROPOS"), 1));
        EXPECT_EQ(boite.Bouton_OK->x(), (boite.width() - boite.Bouton_OK->width()) / 2);
        // No logo beside the program: the box opens all the same, empty.
        EXPECT_FALSE(boite.FXImage1->hasPicture());
    }
    // The edition changes only after the first box is gone; a second one is built to show the
    // RunTime title and version 4.0.
    preparer(Edition::Visionneuse);
    APropos boite;
    EXPECT_EQ(boite.L_oskel->text(), QStringLiteral("ORVANTEL  RunTime"));
    EXPECT_EQ(boite.L_version->text(),
              Texte_Langue(QStringLiteral("LOGO"), 3) + QStringLiteral(" 4.0"));
}

TEST_F(AProposTest, TheHelpMenuShowsTheBoxModallyWithTheLogo) {
    // The logo must lie in the program folder before the box is built; the test above runs without
    // it and expects no picture.
    ASSERT_TRUE(QFile::copy(
        testsupport::resourcesDir() + QStringLiteral("/vemlogo"),
        platform::folders::join(platform::folders::programDir(), QStringLiteral("vemlogo"))));
    testsupport::ScriptedDialogs dialogues;
    bool vue = false;
    dialogues.expectModal([&vue](QWidget* forme) {
        auto* boite = dynamic_cast<APropos*>(forme);
        ASSERT_NE(boite, nullptr);
        EXPECT_TRUE(boite->FXImage1->hasPicture());
        boite->Bouton_OK->click();
        // Set last, because a failed ASSERT leaves only this lambda: a wrong form keeps vue false
        // and fails the check at the end.
        vue = true;
    });
    Orvantel f;
    f.MH_APROPOS->trigger();
    EXPECT_TRUE(vue);
}

}  // namespace
