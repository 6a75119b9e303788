/*
 * Drives two dialogs by their widgets and checks the globals they leave behind: InfoTwain for the
 * scanner advice, Dossier_Choisi and Dossier_Impose for the folder chooser. These globals outlive
 * the dialogs, so the fixture resets settings and session before and after each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "core/settings.h"
#include "documents/choix_repert.h"
#include "documents/infotwain.h"
#include "testsupport/testsupport.h"

namespace {

class Dialogues : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
    }
    void TearDown() override {
        Reinitialiser_Session();
        Reinitialiser_Parametres();
    }
};

}  // namespace

TEST_F(Dialogues, ScannerAdviceSwitchedOffOnlyByOkWithTheBoxTicked) {
    struct Cas {
        bool cocher;
        bool ok;  // else closed by its frame
        bool avant, apres;
    };
    const std::vector<Cas> cas = {
        {true, true, true, false},
        {false, true, true, true},
        {false, true, false, true},
        {true, false, true, true},
    };
    for (const Cas& c : cas) {
        InfoTwain = c.avant;
        infotwain boite;
        boite.show();
        EXPECT_FALSE(boite.Check1->isChecked());
        boite.Check1->setChecked(c.cocher);
        // close() returns a bool and click() nothing; the cast gives both branches the same type.
        c.ok ? boite.Bouton_OK->click() : (void)boite.close();
        EXPECT_FALSE(boite.isVisible());
        EXPECT_EQ(InfoTwain, c.apres);
    }
    // Off reaches the settings at exit and stays off at the next start.
    InfoTwain = false;
    Sauver_Parametres();
    // Set to the opposite of the saved value, so that the check below can pass only if the setting
    // is really read back.
    InfoTwain = true;
    Lire_Parametres();
    EXPECT_FALSE(InfoTwain);
}

TEST_F(Dialogues, FolderChooserGivesTheTypedFolderOrNothing) {
    {
        ChoixRepert choix;
        choix.show();
        // Called directly, so the starting folder is filled in without waiting for the timer.
        choix.Timer1_Timer();
        EXPECT_EQ(choix.RepertoireImages->text(), QDir::currentPath());
        choix.RepertoireImages->setText(QStringLiteral("/pas/encore/la"));
        choix.Boutonok->click();
        EXPECT_EQ(Dossier_Choisi, QStringLiteral("/pas/encore/la"));
    }
    {
        Dossier_Impose = true;
        ChoixRepert choix;
        choix.show();
        // Cancelling empties the choice left by the block above and clears Dossier_Impose; closing
        // by the frame, below, empties the choice but leaves the flag set.
        choix.Boutonannuler->click();
        EXPECT_TRUE(Dossier_Choisi.isEmpty());
        EXPECT_FALSE(Dossier_Impose);
    }
    {
        Dossier_Choisi = QStringLiteral("/avant");
        Dossier_Impose = true;
        ChoixRepert choix;
        choix.show();
        choix.RepertoireImages->setText(QStringLiteral("/tape"));
        choix.close();
        EXPECT_TRUE(Dossier_Choisi.isEmpty());
        EXPECT_TRUE(Dossier_Impose);
    }
}
