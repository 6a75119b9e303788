/*
 * Tests four small dialogs that hand their answers back through globals: deletion confirmation,
 * new file name, folder chooser and calendar. Each test presets the global, shows the dialog
 * without blocking, acts on its widgets with clicks, keys or direct calls, then checks that the
 * dialog closed and what the global holds. Presetting matters because a cancelled dialog is
 * recognised by a value left untouched or explicitly reset. Since these globals are shared by the
 * tests, the fixture clears them after each one.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

#include "core/langue.h"
#include "core/regional.h"
#include "designer/controle_courant.h"
#include "documents/choix_rep.h"
#include "documents/validation_s.h"
#include "mainwindow/nouveau_nom.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "search/calendrier.h"
#include "search/recherche.h"
#include "views/vgrille.h"

namespace {

class DialoguesPartages : public OrvantelTest {
  protected:
    // The dialogs' globals survive a test, so they are emptied before the base fixture cleans up.
    // Controle_Courant in particular may have pointed to a widget local to the test, which is
    // already destroyed by now.
    void TearDown() override {
        Confirmation_Suppression = Confirmation_Suppression_Type{};
        Orvantel::nomfichier.clear();
        Repertoire_Choisi.clear();
        Date_Choisie.clear();
        Remplacer_Ouvert = false;
        Controle_Courant = nullptr;
        OrvantelTest::TearDown();
    }
};

// Sends the key press straight to the widget and returns once it has been handled, so the test
// needs neither keyboard focus nor an event loop. No release follows.
void Touche(QWidget* cible, int touche) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
    QCoreApplication::sendEvent(cible, &appui);
}

TEST_F(DialoguesPartages, DeletionDialogAnswersByItsFourButtonsAndItsCloseBoxIsCancel) {
    struct Cas {
        const char* bouton;  // "" the close box, "esc" Escape
        bool coche;
        bool oui, tous, annuler, documents;
    };
    // Two rows deserve attention. All sets both oui and tous, so a caller testing only oui still
    // deletes. No keeps the ticked documents choice, while Cancel, Escape and the close box drop
    // it even when the box was ticked.
    const Cas cas[] = {
        {"C_oui", true, true, false, false, true},     {"C_oui", false, true, false, false, false},
        {"C_tous", true, true, true, false, true},     {"C_non", true, false, false, false, true},
        {"C_cancel", true, false, false, true, false}, {"", true, false, false, true, false},
        {"esc", true, false, false, true, false},
    };
    for (const Cas& c : cas) {
        // An earlier answer of All with the box ticked must never survive.
        Confirmation_Suppression = {QStringLiteral("Supprimer la fiche 3 ?"), true, true, false,
                                    true};
        ValidationS d;
        d.show();
        EXPECT_EQ(d.windowTitle(), Texte_Langue(QStringLiteral("BOITE_SUP"), 1));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Supprimer la fiche 3 ?"));
        EXPECT_EQ(d.C_tous->text(), Texte_Langue(QStringLiteral("COMMUN"), 43));
        EXPECT_EQ(d.C_non->text(), Texte_Langue(QStringLiteral("COMMUN"), 42));
        EXPECT_TRUE(d.C_oui->isDefault());
        // The tick box starts empty although the record was preset as ticked, so deleting the
        // documents has to be chosen afresh each time.
        EXPECT_FALSE(d.Check1->isChecked());
        d.Check1->setChecked(c.coche);
        // Copied into a std::string so that the comparisons below look at the characters and not
        // at the pointers.
        const std::string b = c.bouton;
        if (b.empty()) {
            d.close();
        } else if (b == "esc") {
            Touche(&d, Qt::Key_Escape);
        } else {
            // The button is looked up by its object name, so the names in the table must match
            // those given to the widgets.
            d.findChild<QPushButton*>(QString::fromStdString(b))->click();
        }
        EXPECT_FALSE(d.isVisible()) << b;
        EXPECT_EQ(Confirmation_Suppression.Reponse_Oui, c.oui) << b;
        EXPECT_EQ(Confirmation_Suppression.Reponse_Tous, c.tous) << b;
        EXPECT_EQ(Confirmation_Suppression.Reponse_Annuler, c.annuler) << b;
        EXPECT_EQ(Confirmation_Suppression.Supprimer_Documents, c.documents) << b;
    }
}

TEST_F(DialoguesPartages, NewNameRefusesExtensionsPathsAndControlsWhateverTheirLength) {
    const struct {
        const char* nom;
        bool accepte;
    } cas[] = {
        {"photo.jpg", false},    {"scan.tif", false},    {"ab.c", false}, {"abcd.e", false},
        {"photo.", true},        {"my.old.photo", true}, {"abc", true},   {"a.b", true},
        {"c:\\x\\photo", false}, {"c:xphoto", false},    {"a\\b", false}, {"a/b", false},
        {"../../etc/x", false},  {"..", false},          {"x..y", false}, {"nom\tx", false},
        {"a\nb", false},         {"Été 2026", true},     {"x", true},
    };
    for (const auto& c : cas) {
        Orvantel::nomfichier = QStringLiteral("avant");
        NouveauNom d;
        d.show();
        EXPECT_EQ(d.windowTitle(), Texte_Langue(QStringLiteral("NEWNAME"), 1));
        EXPECT_TRUE(d.TNomFichier->text().isEmpty());
        d.TNomFichier->setText(QString::fromUtf8(c.nom));
        d.Bouton_ok->click();
        // The rule is also checked directly, so the function and the dialog cannot drift apart on
        // any of these names.
        EXPECT_EQ(Nom_Fichier_Acceptable(QString::fromUtf8(c.nom)), c.accepte) << c.nom;
        if (c.accepte) {
            EXPECT_FALSE(d.isVisible()) << c.nom;
            EXPECT_EQ(Orvantel::nomfichier, QString::fromUtf8(c.nom));
        } else {
            // A refused name leaves the dialog open with an emptied box, ready for another try,
            // and the earlier value of nomfichier stands.
            EXPECT_TRUE(d.isVisible()) << c.nom;
            EXPECT_TRUE(d.TNomFichier->text().isEmpty()) << c.nom;
            EXPECT_EQ(Orvantel::nomfichier, QStringLiteral("avant")) << c.nom;
        }
    }
}

TEST_F(DialoguesPartages, NewNameByEnterButNeverByEscapeTheCloseBoxOrAnEmptyBox) {
    {
        NouveauNom d;
        d.show();
        d.TNomFichier->setText(QStringLiteral(" vacances "));
        Touche(d.TNomFichier, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        // The surrounding spaces are kept: the name is handed over exactly as typed.
        EXPECT_EQ(Orvantel::nomfichier, QStringLiteral(" vacances "));
    }
    // Mode 0 is Escape, 1 the close box and 2 the OK button on an empty box. Unlike a refused
    // name, an empty one closes the dialog and leaves nomfichier empty.
    for (int mode = 0; mode < 3; ++mode) {
        Orvantel::nomfichier.clear();
        NouveauNom d;
        d.show();
        d.TNomFichier->setText(mode == 2 ? QString() : QStringLiteral("vacances"));
        if (mode == 0) {
            Touche(d.TNomFichier, Qt::Key_Escape);
        } else if (mode == 1) {
            d.close();
        } else {
            d.Bouton_ok->click();
        }
        EXPECT_FALSE(d.isVisible()) << mode;
        EXPECT_TRUE(Orvantel::nomfichier.isEmpty()) << mode;
    }
}

TEST_F(DialoguesPartages, FolderChooserShowsTheOpenedFolderAndGivesTheBoxOnOkOnly) {
    const QString racine = folders.root();
    ASSERT_TRUE(QDir(racine).mkpath(QStringLiteral("images/2026")));
    const QString images = QDir(racine).filePath(QStringLiteral("images"));
    {
        ChoixRep d;
        d.show();
        EXPECT_EQ(d.RepertoireImages->text(), QDir::currentPath());
        d.Parcourir_Change(images);
        EXPECT_EQ(d.RepertoireImages->text(), images);
        // A single click highlights a folder; the path stays the opened one.
        d.RepertoireImages->setText(QStringLiteral("tapé"));
        // The highlighted folder is the parent of the opened one, and the box holds a typed text.
        // After the click the box must show the opened folder again, which tells the three apart.
        // The cast gives access to the overload of index that takes a path.
        d.Parcourir->setCurrentIndex(
            static_cast<const QFileSystemModel*>(d.Parcourir->model())->index(racine));
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent clic(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            // Item views receive their mouse events on the viewport, so the click is sent there
            // and not to the view.
            QCoreApplication::sendEvent(d.Parcourir->viewport(), &clic);
        }
        EXPECT_EQ(d.RepertoireImages->text(), images);
        // A drive that cannot be read: the chooser keeps its drive and folder.
        const int lecteur = d.Drive->currentIndex();
        // The added entry is a path that was never created. Selecting it and calling Drive_Change
        // must bring the previous index back.
        d.Drive->addItem(QDir(racine).filePath(QStringLiteral("absent")));
        d.Drive->setCurrentIndex(d.Drive->count() - 1);
        d.Drive_Change();
        EXPECT_EQ(d.Drive->currentIndex(), lecteur);
        EXPECT_EQ(d.RepertoireImages->text(), images);
        // What is typed is returned as it is.
        d.RepertoireImages->setText(QStringLiteral("/pas/encore/la"));
        d.Boutonok->click();
        EXPECT_FALSE(d.isVisible());
        // The folder does not exist, and it is returned all the same: OK does not check the path.
        EXPECT_EQ(Repertoire_Choisi, QStringLiteral("/pas/encore/la"));
    }
    for (const bool annuler : {true, false}) {
        Repertoire_Choisi = QStringLiteral("comme avant");
        ChoixRep d;
        d.show();
        // Both branches of the conditional need the same type. click returns nothing while close
        // returns a bool, hence the cast to void.
        annuler ? d.Boutonannuler->click() : (void)d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Repertoire_Choisi, QStringLiteral("comme avant"));
    }
}

TEST_F(DialoguesPartages, CalendarGivesTheDayClickedAsARegionalDateThatReadsBack) {
    const QLocale fr(QLocale::French, QLocale::France);
    // The French locale makes the expected text independent of the machine's settings. It is
    // passed by address, so it is withdrawn at the end of the test before fr is destroyed.
    Remplacer_Locale_Systeme(&fr);
    {
        Calendrier d;
        d.show();
        EXPECT_EQ(d.windowTitle(), Texte_Langue(QStringLiteral("CALENDAR"), 1));
        EXPECT_EQ(d.Calendar1->selectedDate(), QDate::currentDate());
        EXPECT_EQ(d.Calendar1->width(), d.width());
        const QDate jour(2026, 3, 5);
        d.Calendar1->setSelectedDate(jour);
        // Selecting a date by code does not emit clicked, so the signal is raised by hand to
        // imitate the user.
        emit d.Calendar1->clicked(jour);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Date_Choisie, QStringLiteral("05/03/2026"));
        // Day and month are both below 13, so a swapped order would still parse, but as 3 May
        // instead of 5 March. Reading the text back catches that.
        EXPECT_EQ(Lire_Date(Date_Choisie, fr)->date(), jour);
    }
    {
        Date_Choisie.clear();
        Calendrier d;
        d.show();
        d.close();
        EXPECT_TRUE(Date_Choisie.isEmpty());
    }
    Remplacer_Locale_Systeme(nullptr);
}

TEST_F(DialoguesPartages, CalendarFromTheReplaceDialogFillsItsComboAndForgetsIt) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    Remplacer_Locale_Systeme(&us);
    QComboBox combo;
    // Needed because setEditText has an effect only on an editable combo.
    combo.setEditable(true);
    for (const bool remplacement : {true, false}) {
        combo.setEditText(QStringLiteral("avant"));
        Remplacer_Ouvert = remplacement;
        // Set again on each pass, because the dialog clears it whether or not the replace dialog
        // is open. Only the combo's text depends on Remplacer_Ouvert.
        Controle_Courant = &combo;
        Calendrier d;
        d.show();
        const QDate jour(1921, 7, 14);
        d.Calendar1->setSelectedDate(jour);
        emit d.Calendar1->clicked(jour);
        // Four digits: a two-digit year would read back a century later.
        EXPECT_EQ(Date_Choisie, QStringLiteral("7/14/1921"));
        EXPECT_EQ(combo.currentText(),
                  remplacement ? QStringLiteral("7/14/1921") : QStringLiteral("avant"));
        EXPECT_EQ(Controle_Courant, nullptr);
    }
    // Withdraws the American locale before us goes out of scope, so later tests do not inherit it.
    Remplacer_Locale_Systeme(nullptr);
}

}  // namespace
