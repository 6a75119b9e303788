/*
 * Drives the settings form Parametres through its own controls and checks what reaches the global
 * settings, the INI file and the workstation rights record. The form takes its values from the
 * globals when it is created, so a test sets those first, calls ouvrir, changes controls, then
 * clicks Command1 for OK or Command2 to cancel. While a form is loaded ouvrir returns that one;
 * deleting Parametres::Chargee() makes the next call build another. Rights take a separate path:
 * they reach the record only once Administrateur::Debloquer_Droits has been called, and a failed
 * write leaves them as they were.
 */
#include <QDir>
#include <QFile>

#include "core/edition.h"
#include "core/langue.h"
#include "core/settings.h"
#include "platform/folders/folders.h"
#include "platform/profile/profile.h"
#include "rights/droits_poste.h"
#include "rights/formes_droits.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// Fixed answer that SetUp installs as the sound output counter and TearDown removes again.
int une_sortie() { return 1; }

// The settings read from an INI file that lacks every key of the dialog.
class ParametresTest : public testsupport::FolderTest {
  protected:
    // Loading the rights comes last and also creates their file when the folder has none, so
    // droits() can open it in every test.
    void SetUp() override {
        Choisir_Edition(Edition::Principale);
        Remplacer_Compteur_Sorties_Son(&une_sortie);
        Lire_Parametres();
        Modification_Autorisee = true;
        Charger_Droits_Poste();
    }
    // The form goes first, while the globals it works with still hold the test's values. A test
    // may already have deleted it; Chargee() then yields null and the delete does nothing.
    void TearDown() override {
        delete Parametres::Chargee();
        Remplacer_Ouverture_Droits_Poste(nullptr);
        Choisir_Edition(Edition::Principale);
        Reinitialiser_Parametres();
        Remplacer_Compteur_Sorties_Son(nullptr);
        Droits_Poste = Droits_Poste_Type{};
        Admin_Poste_Identifie = false;
    }
    QString ini() const { return Chemin_Fichier_Ini(); }
    QByteArray droits() const {
        QFile fichier(Fichier_Droits_Poste());
        EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
        return fichier.readAll();
    }
    static Parametres& ouvrir() { return Parametres::Forme(); }
    // Packs the colour with red in the low byte, the form in which the settings keep it. QColor(1,
    // 2, 3) gives 1 + 2 * 256 + 3 * 65536, which is 0x030201.
    static int couleur(QLabel* echantillon) {
        const QColor c = echantillon->palette().color(QPalette::Window);
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    }
};

TEST_F(ParametresTest, AnIniWithoutItsKeysShowsTheDefaults) {
    Parametres& p = ouvrir();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte_Langue("PARAMETR", 1));
    EXPECT_EQ(p.username->text(), QStringLiteral("VEMSICO"));
    EXPECT_EQ(p.Slider1->value(), 20);
    EXPECT_EQ(p.Label11->text(), QStringLiteral("20"));
    const QStringList formats = {"JPG", "BMP", "BMP", "BMP"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.ComboDouble[i]->currentText(), formats[i]) << i;
    EXPECT_EQ(p.ComboDouble[0]->count(), 4);
    EXPECT_EQ(p.ComboDouble[3]->itemText(2), QStringLiteral("CAL"));
    EXPECT_FALSE(p.Check_Doubles_Amovibles->isChecked());
    EXPECT_FALSE(p.Check_doubles_reseau->isChecked());
    EXPECT_EQ(p.combocd->currentText(), QStringLiteral("Taille réelle"));
    EXPECT_EQ(p.Combonet->currentIndex(), 0);
    EXPECT_EQ(p.Combo1->currentText(), QStringLiteral("3 ") + Texte_Langue("PARAMETR", 26));
    EXPECT_EQ(p.ComboNbImagettes->currentText(), QStringLiteral("6"));
    EXPECT_EQ(p.Format_Mosaique->currentText(), QStringLiteral("3x3"));
    EXPECT_EQ(p.Format_Imagette->currentText(), QStringLiteral("128x128"));
    for (QLabel* e :
         {p.Pic_fmixte, p.Pic_fsimple, p.Pic_fdouble, p.Pic_fpred, p.Pic_liste, p.Pic_imagette}) {
        // 14745599 is 0xE0FFFF, so with red in the low byte it means red 255, green 255, blue 224,
        // a pale yellow.
        EXPECT_EQ(couleur(e), 14745599) << e->objectName().toStdString();
    }
    // Every list is choose-only.
    for (QComboBox* c : p.findChildren<QComboBox*>()) EXPECT_FALSE(c->isEditable());
    // The rights boxes show the record (the last one inverted) and stay locked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.Checkcata[i]->isChecked());
        EXPECT_FALSE(p.Checkcata[i]->isEnabled());
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.Checkfiche[i]->isChecked());
    // Checkfiche[3] stands for a restriction while the record stores Affichage_Non_Restreint, so
    // the default true shows as an unticked box.
    EXPECT_FALSE(p.Checkfiche[3]->isChecked());
    EXPECT_FALSE(p.Checkfiche[3]->isEnabled());
    // It opens on the first tab; the hidden controls stay hidden.
    EXPECT_EQ(p.Onglet_Courant, 1);
    // Onglet_Courant counts from 1 but Page is indexed from 0, so tab 1 is Page[0].
    EXPECT_FALSE(p.Page[0]->isHidden());
    EXPECT_TRUE(p.Page[1]->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{p.Check_TWAIN_mp, p.Check_Acqu_Imagettes,
                                                      p.Combonet, p.Labelnet}) {
        EXPECT_TRUE(w->isHidden());
    }
}

TEST_F(ParametresTest, OkStoresTheNormalisedValues) {
    // These numbers lie outside what the controls offer, and the fallback differs by setting: 5
    // thumbnails become 4, while a thumbnail format of 9 becomes -1. The value 21 is accepted in
    // Double24, where it is the default shown as JPG, but in Double8 it falls back to 2.
    NombreImagettes = 5;
    ReductionCd = 11;
    ReductionNet = 0;
    Double8 = 21;
    Double24 = 99;
    Extra_L = 7;
    FormatImagette = 9;
    Format_Mosaique = -2;
    CD_Photo_double = 4;
    Nom_Utilisateur = QStringLiteral("  Jeanne  ");
    DepImage = 5;
    Parametres& p = ouvrir();
    EXPECT_EQ(p.ComboDouble[1]->currentText(), QStringLiteral("BMP"));
    p.Command1->click();
    EXPECT_TRUE(Parametres_Modifies);
    EXPECT_EQ(NombreImagettes, 4);
    EXPECT_EQ(ReductionCd, 1);
    EXPECT_EQ(ReductionNet, 1);
    EXPECT_EQ(Double8, 2);
    EXPECT_EQ(Double24, 2);
    EXPECT_EQ(Extra_L, 0);
    EXPECT_EQ(FormatImagette, -1);
    EXPECT_EQ(Format_Mosaique, 0);
    EXPECT_EQ(CD_Photo_double, -1);
    EXPECT_EQ(Nom_Utilisateur, QStringLiteral("Jeanne"));
    EXPECT_EQ(DepImage, 1);
    // Values within their lists come back unchanged.
    delete Parametres::Chargee();
    const struct {
        int* global;
        int valeur;
    } cas[] = {{&NombreImagettes, 14}, {&ReductionCd, 10},     {&ReductionNet, 2},
               {&Double24, 40},        {&Double1, 4},          {&Extra_L, 3},
               {&FormatImagette, 6},   {&Format_Mosaique, 11}, {&CD_Photo_double, 1},
               {&TauxJpeg, 99}};
    // The globals must be set before ouvrir, since the new form reads them. OK is then clicked
    // with no control touched, so a changed value could come only from the trip through the
    // controls.
    for (const auto& c : cas) *c.global = c.valeur;
    ouvrir().Command1->click();
    for (const auto& c : cas) EXPECT_EQ(*c.global, c.valeur);
}

TEST_F(ParametresTest, ControlsReachTheirSettingsOnlyWithOk) {
    // The cancelled pass runs first and expects the settings just as Lire_Parametres read them.
    // Both passes make the same edits, so the way the form is closed is the sole difference.
    for (const bool ok : {false, true}) {
        Lire_Parametres();
        Parametres& p = ouvrir();
        p.username->setText(QStringLiteral("Paul"));
        p.Slider1->setValue(75);
        EXPECT_EQ(p.Label11->text(), QStringLiteral("75"));
        p.ComboDouble[0]->setCurrentIndex(1);  // PNG
        p.Combo2->setCurrentIndex(3);          // 768x512: Photo CD page 1
        p.combocd->setCurrentIndex(3);
        p.Combo1->setCurrentIndex(1);
        p.ComboNbImagettes->setCurrentIndex(5);
        p.Format_Mosaique->setCurrentIndex(4);
        p.Format_Imagette->setCurrentIndex(0);
        p.CheckRestitution->setChecked(!Restitution_Interne);
        p.CheckExterne->setChecked(true);
        p.CheckCopie->setChecked(true);
        p.Checkdep->setChecked(true);
        p.Checkratio->setChecked(true);
        p.Check_Doubles_Amovibles->setChecked(true);
        {
            ScriptedDialogs d;
            d.expectColor(QColor(1, 2, 3));
            p.Choisir_Couleur(p.Pic_liste);
        }
        // Kept before the form closes, because OK overwrites the global that the expectation below
        // is compared with.
        const bool restitution = Restitution_Interne;
        if (ok) {
            p.Command1->click();
        } else {
            p.close();  // the close box acts as Annuler
        }
        EXPECT_EQ(Parametres_Modifies, ok);
        EXPECT_EQ(Nom_Utilisateur, ok ? QStringLiteral("Paul") : QStringLiteral("VEMSICO"));
        // Stored codes need not equal list positions: position 3 of combocd gives ReductionCd 4,
        // position 5 of ComboNbImagettes gives 14, and position 0 of Format_Imagette gives -1.
        EXPECT_EQ(TauxJpeg, ok ? 75 : 20);
        EXPECT_EQ(Double24, ok ? 33 : 21);
        EXPECT_EQ(CD_Photo_double, ok ? 1 : 0);
        EXPECT_EQ(ReductionCd, ok ? 4 : 1);
        EXPECT_EQ(Extra_L, ok ? 1 : 2);
        EXPECT_EQ(NombreImagettes, ok ? 14 : 6);
        EXPECT_EQ(Format_Mosaique, ok ? 4 : 2);
        EXPECT_EQ(FormatImagette, ok ? -1 : 2);
        EXPECT_EQ(Restitution_Interne, ok ? !restitution : restitution);
        EXPECT_EQ(ExterneOK, ok);
        EXPECT_EQ(BackupOK, ok);
        EXPECT_EQ(DepImage, ok ? 1 : 0);
        EXPECT_EQ(Imagette_Ratio_Image, ok);
        EXPECT_EQ(Doubles_disques_amovibles, ok);
        EXPECT_EQ(Couleur_Liste, ok ? 0x030201 : 14745599);
        delete Parametres::Chargee();
    }
}

TEST_F(ParametresTest, ALanguageButtonWritesTheKeyAtOnce) {
    Parametres& p = ouvrir();
    const QString francais = p.TabStrip1->tabText(0);
    // The current language: nothing written, nothing re-captioned.
    p.Command3[0]->click();
    EXPECT_FALSE(platform::profile::read(ini(), "ORVANTEL", "Language").has_value());
    // The language number is the button index plus one, so Command3[2] selects 3. Unlike the other
    // settings, it is stored without waiting for OK.
    p.Command3[2]->click();
    EXPECT_EQ(Langue, 3);
    EXPECT_EQ(platform::profile::read(ini(), "ORVANTEL", "Language"), QStringLiteral("3"));
    // Checked against the old caption as well, since a match with Texte_Langue alone would also
    // pass if the two languages shared the text.
    EXPECT_NE(p.TabStrip1->tabText(0), francais);
    EXPECT_EQ(p.TabStrip1->tabText(0), Texte_Langue("PARAMETR", 2));
    // Annuler keeps the language chosen.
    p.Command2->click();
    EXPECT_EQ(Langue, 3);
    EXPECT_FALSE(Parametres_Modifies);
    delete Parametres::Chargee();
    // The viewer edition changes the language but writes nothing.
    QFile::remove(ini());
    Choisir_Edition(Edition::Visionneuse);
    ouvrir().Command3[1]->click();
    EXPECT_EQ(Langue, 2);
    EXPECT_FALSE(QFile::exists(ini()));
    // Langue is a global, so it returns to its starting value before later tests run.
    Langue = 1;
}

TEST_F(ParametresTest, RightsAreWrittenOnlyAfterTheyWereUnlocked) {
    const QByteArray avant = droits();
    {
        // Locked: OK leaves the record alone.
        Parametres& p = ouvrir();
        // Memory now differs from the file, so a write by OK would change the bytes. Without this
        // difference an unwanted write would go unnoticed.
        Droits_Poste.Creation_Catalogues = false;  // held in memory only
        p.Command1->click();
        EXPECT_EQ(droits(), avant);
        Droits_Poste.Creation_Catalogues = true;
        delete Parametres::Chargee();
    }
    // Called before the form is opened, as the boxes are expected to be enabled from the start.
    Administrateur::Debloquer_Droits();
    EXPECT_TRUE(Admin_Poste_Identifie);
    Parametres& p = ouvrir();
    EXPECT_TRUE(p.Checkcata[1]->isEnabled());
    EXPECT_TRUE(p.Checkfiche[3]->isEnabled());
    p.Checkcata[1]->setChecked(false);
    p.Checkfiche[3]->setChecked(true);  // display restricted
    p.Command1->click();
    const QByteArray octets = droits();
    // Each flag takes two bytes. Checkcata[1] clears bytes 2 and 3, and the inverted Checkfiche[3]
    // clears 12 and 13 because it was ticked; the flags between and before them keep 0xFF.
    EXPECT_EQ(octets.mid(0, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(octets.mid(2, 2), QByteArray(2, '\0'));
    EXPECT_EQ(octets.mid(4, 8), QByteArray(8, '\xFF'));
    EXPECT_EQ(octets.mid(12, 2), QByteArray(2, '\0'));
    EXPECT_FALSE(Droits_Poste.Modification_Structure);
    EXPECT_FALSE(Droits_Poste.Affichage_Non_Restreint);
    delete Parametres::Chargee();
    // Unticking the restriction stores -1 at offset 12.
    Administrateur::Debloquer_Droits();
    // Both calls to ouvrir reach the same form, so the OK on the next line sees this unticked box.
    ouvrir().Checkfiche[3]->setChecked(false);
    ouvrir().Command1->click();
    EXPECT_EQ(droits().mid(12, 2), QByteArray("\xFF\xFF"));
}

// Opener that refuses writing but lets reading through, so droits() and loading are unaffected.
// ReadWrite contains the WriteOnly bit and is refused too.
bool lecture_seule(QFile& fichier, QIODevice::OpenMode mode) {
    if (mode & QIODevice::WriteOnly) return false;
    return fichier.open(mode);
}

TEST_F(ParametresTest, ARecordThatCannotBeWrittenIsReportedAndTheOtherSettingsApply) {
    const QByteArray avant = droits();
    // Copy of the rights from before the edit. After the failed write the global must still equal
    // it, so that memory and file agree.
    const Droits_Poste_Type memoire = Droits_Poste;
    Remplacer_Ouverture_Droits_Poste(lecture_seule);
    Administrateur::Debloquer_Droits();
    Parametres& p = ouvrir();
    p.Checkfiche[0]->setChecked(false);
    p.Slider1->setValue(50);
    ScriptedDialogs d;
    // The expected message is queued before the click that raises it, and names the file with the
    // platform's own separators.
    d.expectMessage(Answer::Ok, QDir::toNativeSeparators(Fichier_Droits_Poste()));
    p.Command1->click();
    EXPECT_EQ(Droits_Poste, memoire);
    EXPECT_EQ(droits(), avant);
    // The slider's value applies although the rights could not be saved: one failure does not
    // cancel the whole OK.
    EXPECT_EQ(TauxJpeg, 50);
    EXPECT_TRUE(Parametres_Modifies);
}

TEST_F(ParametresTest, TheViewerEditionsGates) {
    Modification_Autorisee = false;
    Edition_Pro = false;
    Edition_Reseau = false;
    const QByteArray avant = droits();
    // The rights are unlocked on purpose, so that the unchanged record below is due to the edition
    // and not to the lock.
    Administrateur::Debloquer_Droits();
    Parametres& p = ouvrir();
    for (QWidget* w : std::initializer_list<QWidget*>{p.Combo2, p.combocd, p.Combonet, p.CheckCopie,
                                                      p.Repert_Copie, p.Check_doubles_reseau,
                                                      p.Check_TWAIN_mp}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(p.framecata->isHidden());
    EXPECT_TRUE(p.framefiche->isHidden());
    EXPECT_TRUE(p.Modifconf->isHidden());
    EXPECT_FALSE(p.Frame3->isHidden());
    // setChecked works even on a hidden box, which lets the test attempt a change a user could not
    // make.
    p.Checkfiche[3]->setChecked(true);
    p.Command1->click();
    EXPECT_EQ(droits(), avant);
    EXPECT_TRUE(Parametres_Modifies);
}

TEST_F(ParametresTest, ChoosersKeepTheValueWhenCancelled) {
    Parametres& p = ouvrir();
    const QString copie = p.Repert_Copie->text();
    {
        ScriptedDialogs d;
        d.expectSave(std::nullopt);
        d.expectOpen(std::nullopt);
        d.expectColor(std::nullopt);
        p.Repert_Copie_Click();
        p.Repert_Externe_Click();
        p.Choisir_Couleur(p.Pic_fpred);
        // Requests are recorded in call order: 0 is the save dialog for the backup, 1 the open
        // dialog for the external editor. The save dialog starts from the path already in the
        // field, converted from its Windows form.
        EXPECT_EQ(d.fileRequests().at(0).filter, QStringLiteral("Copie Base ORVANTEL|*.bak"));
        EXPECT_TRUE(d.fileRequests().at(0).overwritePrompt);
        EXPECT_EQ(d.fileRequests().at(0).fileName, platform::folders::fromWindowsPath(copie));
        EXPECT_TRUE(d.fileRequests().at(1).mustExist);
    }
    EXPECT_EQ(p.Repert_Copie->text(), copie);
    EXPECT_TRUE(p.Repert_Externe->text().isEmpty());
    EXPECT_EQ(couleur(p.Pic_fpred), 14745599);

    // The editor must be a program that can be run.
    const QString texte = folders.path("notes.txt");
    const QString programme = folders.path("editeur");
    for (const QString& f : {texte, programme}) {
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    }
    // Both files are empty, so the execute permission is what tells the accepted program from the
    // refused text file.
    QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScriptedDialogs d;
    d.expectOpen(texte);
    d.expectOpen(programme);
    d.expectSave(folders.path("copie.bak"));
    // The scripted answers are taken in order: this click receives notes.txt and leaves the field
    // empty, the next receives editeur and fills it.
    p.Repert_Externe_Click();
    EXPECT_TRUE(p.Repert_Externe->text().isEmpty());
    p.Repert_Externe_Click();
    EXPECT_EQ(p.Repert_Externe->text(), programme);
    p.Repert_Copie_Click();
    EXPECT_EQ(p.Repert_Copie->text(), folders.path("copie.bak"));
}

TEST_F(ParametresTest, TabsShowTheirOwnPage) {
    Parametres& p = ouvrir();
    p.TabStrip1->setCurrentIndex(4);
    EXPECT_EQ(p.Onglet_Courant, 5);
    EXPECT_FALSE(p.Page[4]->isHidden());
    EXPECT_TRUE(p.Page[0]->isHidden());
    // Here the old and the new page are the same one, so a handler that hid the old page after
    // showing the new one would leave the form blank.
    p.TabStrip1_Click();  // the tab already shown
    EXPECT_FALSE(p.Page[4]->isHidden());
    EXPECT_EQ(p.Onglet_Courant, 5);
}

}  // namespace
