// The file chooser of the acquisition: listing, picking, counting and the
// ways it closes.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "documents/tests/acquisition_fixture.h"

using Answer = testsupport::ScriptedDialogs::Answer;

// Fixture with one folder holding six files, one of them hidden, and an empty sub-folder. Four are
// pictures the chooser lists; notes.txt makes five when all files are asked for. The tests count
// on these figures, so a file added in SetUp changes their expected lists and totals.
class ChoixFichiers : public AcquisitionTest {
  protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        dossier_ = folders.path(QStringLiteral("Images Été"));
        QDir().mkpath(dossier_);
        for (const char* nom : {"PHOTO.JPG", "b.jpg", "c.tif", "D.TIF", ".cachee.jpg", "notes.txt"})
            Fichier(QString::fromUtf8(nom));
        QDir().mkpath(dossier_ + QStringLiteral("/Sous Dossier"));
        // Set before a chooser is built, because the dialog starts in this folder.
        Drepertoire = dossier_;
        Selection_Multiple = false;
        Planche_imagettes = false;
    }
    // A failed assertion leaves only this helper; the calling test goes on.
    void Fichier(const QString& nom) {
        QFile f(dossier_ + QLatin1Char('/') + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    static QStringList Textes(const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    // Exactly one entry has to match, and the old selection is cleared first, so the button
    // clicked next acts on this entry alone. The entry becomes selected, not current.
    static void Choisir(QListWidget* l, const QString& texte) {
        const auto trouves = l->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(trouves.size(), 1) << texte.toStdString();
        l->clearSelection();
        trouves.first()->setSelected(true);
    }
    QString dossier_;
};

TEST_F(ChoixFichiers, ListsThePicturesOfTheFolderByType) {
    Selection_Fichiers s;
    // The folder keeps its case; hidden files are not listed; patterns
    // ignore case.
    EXPECT_EQ(s.Dossier(), dossier_);
    // The folder whole in its tip; on its line, shortened only when longer.
    EXPECT_EQ(s.Repert->toolTip(), dossier_);
    const QFontMetrics ligne(s.Repert->font());
    EXPECT_LE(ligne.horizontalAdvance(s.Repert->text()), s.Repert->width());
    // Compares two truths: the text is the whole folder when that fits the label and something
    // else when it does not. The test thus holds for any font and any length of the temporary
    // path.
    EXPECT_EQ(s.Repert->text() == dossier_, ligne.horizontalAdvance(dossier_) <= s.Repert->width());
    // Capitals sort before small letters, hence D, P, b, c.
    EXPECT_EQ(Textes(s.Fichiers), (QStringList{QStringLiteral("D.TIF"), QStringLiteral("PHOTO.JPG"),
                                               QStringLiteral("b.jpg"), QStringLiteral("c.tif")}));
    EXPECT_TRUE(Textes(s.Repertoire).contains(QStringLiteral("Sous Dossier")));
    EXPECT_EQ(s.Filtre->itemText(4).left(10), QStringLiteral("WINWORD   "));
    // The TIFF entry lists .tif and .TIF.
    s.Filtre->setCurrentIndex(
        s.Filtre->findText(QStringLiteral("TIFF (uncompressed)      (*.tif)")));
    // Called by hand, since setCurrentIndex does not emit activated, the signal of a user's
    // choice.
    s.Filtre_Click();
    EXPECT_EQ(Textes(s.Fichiers), (QStringList{QStringLiteral("D.TIF"), QStringLiteral("c.tif")}));
    // All files; then a typed pattern.
    s.Filtre->setCurrentIndex(2);
    s.Filtre_Click();
    // The four pictures and notes.txt; the hidden file and the sub-folder stay out of the count.
    EXPECT_EQ(s.Fichiers->count(), 5);
    s.NomDeFichier->setText(QStringLiteral("*.TXT"));
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent returns once the key has been handled, so the list can be read at once.
    QCoreApplication::sendEvent(s.NomDeFichier, &entree);
    EXPECT_EQ(Textes(s.Fichiers), QStringList{QStringLiteral("notes.txt")});
    // Return can press a dialog's default button; after a typed pattern it must only filter the
    // list.
    EXPECT_FALSE(s.result() == QDialog::Accepted);
    // Opening a sub-folder makes it the remembered folder.
    Choisir(s.Repertoire, QStringLiteral("Sous Dossier"));
    // Choisir only selects the entry, so it is also made the current one before the folder is
    // opened.
    s.Repertoire->setCurrentItem(s.Repertoire->selectedItems().first());
    s.Repertoire_Ouvrir();
    EXPECT_EQ(Drepertoire, dossier_ + QStringLiteral("/Sous Dossier"));
    EXPECT_EQ(s.Fichiers->count(), 0);
}

// The chosen list keeps the order of picking: b.jpg first, then D.TIF, PHOTO.JPG and c.tif from
// the button that adds all. Taking D.TIF out leaves the three paths that Ok hands over in the
// globals.
TEST_F(ChoixFichiers, PickingCountingAndOk) {
    testsupport::ScriptedDialogs boites;
    Selection_Fichiers s;
    Choisir(s.Fichiers, QStringLiteral("b.jpg"));
    s.Bouton_Ajouter->click();
    s.Bouton_Ajouter->click();  // twice: one entry
    EXPECT_EQ(Textes(s.Fichiers_Selectionnes), QStringList{dossier_ + QStringLiteral("/b.jpg")});
    EXPECT_EQ(s.Nb_Fichiers->text(),
              Texte_Langue_Param(QStringLiteral("SELECTIO"), 6, QStringLiteral("1")));
    // Four pictures are listed and b.jpg is already chosen, so only three entries are added.
    s.Bouton_AjouterTout->click();
    EXPECT_EQ(s.Fichiers_Selectionnes->count(), 4);
    Choisir(s.Fichiers_Selectionnes, dossier_ + QStringLiteral("/D.TIF"));
    s.Bouton_Supprimer->click();
    EXPECT_EQ(s.Fichiers_Selectionnes->count(), 3);
    EXPECT_EQ(s.Nb_Fichiers->text(),
              Texte_Langue_Param(QStringLiteral("SELECTIO"), 6, QStringLiteral("3")));
    s.CheckAuto->setChecked(true);
    s.CMemeDoc->setChecked(true);
    s.Bouton_Ok->click();
    EXPECT_EQ(Nb_Fichiers_Selection, 3);
    EXPECT_EQ(Fichiers_Selection, (QStringList{dossier_ + QStringLiteral("/b.jpg"),
                                               dossier_ + QStringLiteral("/PHOTO.JPG"),
                                               dossier_ + QStringLiteral("/c.tif")}));
    // One flag for each chosen file, all false: nothing is acquired yet when the chooser closes.
    EXPECT_EQ(Fichiers_Acquis, std::vector<bool>(3, false));
    EXPECT_TRUE(Acquisition_Auto);
    EXPECT_TRUE(Meme_Fiche);
}

// Ten files pass with the thumbnail sheet on, eleven are refused with a beep
// and the chooser stays open; without it any number passes; none is refused.
TEST_F(ChoixFichiers, NumberOfFiles) {
    for (int i = 0; i < 7; ++i) Fichier(QStringLiteral("n%1.jpg").arg(i));  // 11 pictures
    struct Cas {
        bool planche;
        // Entries taken off the chosen list after all eleven were added.
        int retirer;
        int message;  // SELECTIO text, 0 accepted
    };
    // In order: eleven with the sheet, refused by text 9; ten with it, accepted; eleven without
    // it, accepted; none left, refused by text 8.
    for (const Cas& c : {Cas{true, 0, 9}, Cas{true, 1, 0}, Cas{false, 0, 0}, Cas{false, 11, 8}}) {
        SCOPED_TRACE(std::to_string(c.planche) + " " + std::to_string(c.retirer));
        Planche_imagettes = c.planche;
        testsupport::ScriptedDialogs boites;
        Selection_Fichiers s;
        // Shown without blocking, so that isVisible can tell after the click whether Ok closed the
        // dialog.
        s.show();
        s.Bouton_AjouterTout->click();
        // takeItem hands the entry over to the caller, who has to delete it. Row 0 is right each
        // time, as the rows below move up.
        for (int i = 0; i < c.retirer; ++i) delete s.Fichiers_Selectionnes->takeItem(0);
        if (c.message) {
            // Queued before the click, because the message box is answered while the click is
            // being handled.
            boites.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("SELECTIO"), c.message));
        }
        s.Bouton_Ok->click();
        EXPECT_EQ(s.isVisible(), c.message != 0);
        // Only the refusal for too many files beeps; the one for an empty choice is silent.
        EXPECT_EQ(boites.beeps(), c.message == 9 ? 1 : 0);
        if (c.message == 0) {
            EXPECT_EQ(Nb_Fichiers_Selection, 11 - c.retirer);
        }
    }
}

// Escape and the close box cancel, whatever an earlier choice left.
TEST_F(ChoixFichiers, EscapeAndTheCloseBoxCancel) {
    for (bool echap : {true, false}) {
        Fichiers_Selection = {QStringLiteral("/ancien.jpg")};
        Nb_Fichiers_Selection = 1;
        testsupport::ScriptedDialogs boites;
        // Queued before showModal, which blocks until the dialog closes: this function runs
        // meanwhile and closes it. All files are added first, so a cancel has a choice to discard.
        boites.expectModal([echap](QWidget* w) {
            auto* s = static_cast<Selection_Fichiers*>(w);
            s->Bouton_AjouterTout->click();
            if (echap) {
                QKeyEvent touche(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Sent to a button, as a key goes to the widget with the focus; the dialog has to
                // get it from there.
                QCoreApplication::sendEvent(s->Bouton_Ajouter, &touche);
            } else {
                s->close();
            }
        });
        Selection_Fichiers s;
        platform::forms::showModal(&s);
        // -1 marks a cancel; neither the earlier count of 1 nor the four files just added may
        // remain.
        EXPECT_EQ(Nb_Fichiers_Selection, -1) << echap;
    }
}

// A file of a network drive is refused outside the network edition; the
// "same card" box is hidden when documents are added to a card.
TEST_F(ChoixFichiers, NetworkFilesAndAddingToACard) {
    // Puts D.TIF and c.tif on a network drive and everything else on a fixed one.
    platform::system::setDriveProbe([](const QString& chemin) {
        const bool reseau = chemin.endsWith(QLatin1String(".tif"), Qt::CaseInsensitive);
        return platform::system::Drive{
            reseau ? platform::system::DriveKind::Network : platform::system::DriveKind::Fixed,
            QStringLiteral("/"),
            {}};
    });
    Edition_Reseau = false;
    Selection_Multiple = true;
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("ACQUISI"), 21));
    // One message for each refused file: D.TIF is refused, PHOTO.JPG and b.jpg go in, then c.tif
    // is refused. A refusal does not stop the rest.
    boites.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("ACQUISI"), 21));
    Selection_Fichiers s;
    // The dialog is never shown here, so isVisible would be false in any case; isVisibleTo tells
    // whether the box itself is hidden.
    EXPECT_FALSE(s.CMemeDoc->isVisibleTo(&s));
    s.Bouton_AjouterTout->click();
    EXPECT_EQ(Textes(s.Fichiers_Selectionnes), (QStringList{dossier_ + QStringLiteral("/PHOTO.JPG"),
                                                            dossier_ + QStringLiteral("/b.jpg")}));
    Selection_Multiple = false;
}

// Each caption from the language file, in the language in force.
TEST_F(ChoixFichiers, CaptionsComeFromTheLanguageFiles) {
    for (int langue : {1, 3}) {
        // Set before the chooser is built, as its captions are read right after construction.
        Langue = langue;
        Selection_Fichiers s;
        const auto selectio = [](int n) { return Texte_Langue(QStringLiteral("SELECTIO"), n); };
        const auto commun = [](int n) { return Texte_Langue(QStringLiteral("COMMUN"), n); };
        // Finds a label by its object name, so the names Label2 to Label5 must stay as they are in
        // the form.
        const auto libelle = [&s](const char* nom) {
            return s.findChild<QLabel*>(QLatin1String(nom))->text();
        };
        EXPECT_EQ(s.windowTitle(), QStringLiteral("ORVANTEL - ") + selectio(1));
        const std::vector<std::pair<QString, QString>> cas = {
            {libelle("Label2"), selectio(2)},
            {libelle("Label3"), selectio(3)},
            {libelle("Label4"), selectio(4)},
            {libelle("Label5"), selectio(5)},
            {s.Nb_Fichiers->text(),
             Texte_Langue_Param(QStringLiteral("SELECTIO"), 6, QStringLiteral("0"))},
            {s.CheckAuto->text(), selectio(15)},
            {s.CMemeDoc->text(), selectio(20)},
            {s.Bouton_Ajouter->text(), commun(10)},
            {s.Bouton_AjouterTout->text(), commun(11)},
            {s.Bouton_Supprimer->text(), commun(5)},
            {s.Bouton_Annuler->text(), commun(9)},
        };
        for (size_t i = 0; i < cas.size(); ++i) {
            EXPECT_EQ(cas[i].first, cas[i].second) << langue << " " << i;
            // Both sides come from the same lookup and would also be equal if each gave a lone
            // dot.
            EXPECT_NE(cas[i].first, QStringLiteral(".")) << langue << " " << i;
        }
    }
    // The two languages differ, so the loop saw each one's texts.
    const QString anglais = Texte_Langue(QStringLiteral("SELECTIO"), 1);
    Langue = 1;
    EXPECT_NE(Texte_Langue(QStringLiteral("SELECTIO"), 1), anglais);
}
