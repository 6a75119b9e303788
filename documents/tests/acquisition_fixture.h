/*
 * Sets up and drives the acquisition dialog for tests. SetUp puts the globals the dialog works
 * from into a known state, so a test changes just those it is about, and TearDown takes the
 * replaced hooks out again. Tests make picture files, open the dialog, pump its event loop until
 * the source is shown or the window is gone, then read the stored cards back from the database.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

#include "core/langue.h"
#include "core/regional.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/formats_images.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "documents/validation_suppression.h"
#include "platform/forms/twips.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/system/drives.h"
#include "search/aides_remplissage.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace pi = platform::imaging;

// A catalogue in a temporary database with a storage folder, and the
// acquisition globals back to a new card from a file.
class AcquisitionTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Init_Documents();
        Reinitialiser_Documents();
        Table_Aides = {};
        Monnaie = QStringLiteral("EUR");
        // The trailing slash matters: tests append a bare file name to this folder to get a full
        // path.
        Dossier_Stockage = folders.path(QStringLiteral("stock/"));
        QDir().mkpath(Dossier_Stockage);
        Mode_Acquisition = 0;
        Operation_Document = 0;
        Acquisition_Auto = false;
        Copie_Fiche_Courante = false;
        Meme_Fiche = false;
        Source_Courante.clear();
        // Starts as cancelled, so a test that finds it false knows the dialog changed it.
        Acquisition_Annulee = true;
        Scanner_Choisi.clear();
        InfoTwain = false;
        // Every disk a fixed one unless a test says otherwise.
        platform::system::setDriveProbe([](const QString&) {
            return platform::system::Drive{
                platform::system::DriveKind::Fixed, QStringLiteral("/"), {}};
        });
    }
    void TearDown() override {
        // A probe may capture a test's local variables by reference, so it must not stay installed
        // once the test body has ended.
        platform::system::setDriveProbe({});
        Remplacer_Locale_Systeme(nullptr);
        Remplacer_Copie_Deplacement(nullptr);
        Table_Aides = {};
        Reinitialiser_Documents();
        CartesTest::TearDown();
    }

    // A picture file of that size (JPEG, PNG … by the extension).
    QString Image(const QString& nom, int largeur = 120, int hauteur = 90,
                  QRgb couleur = qRgb(200, 40, 40)) {
        const QString chemin = folders.path(nom);
        QDir().mkpath(QFileInfo(chemin).path());
        // The test is case-sensitive: "b.png" is written as PNG, while "Vue.JPG" or any other
        // ending gives JPEG.
        const int code = nom.endsWith(QLatin1String(".png")) ? pi::format::Png : pi::format::Jpeg;
        pi::Picture::blank(largeur, hauteur, 24, couleur).save(chemin, code, 90);
        return chemin;
    }

  public:
    // Processes events until the dialog has shown its source.
    static void Attendre(Acquisition* a) {
        QElapsedTimer montre;
        montre.start();
        while (!a->Source_Chargee && montre.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // A failed assertion returns from this helper alone; the calling test code carries on.
        ASSERT_TRUE(a->Source_Chargee);
    }
    // Until the dialog is closed.
    static void Attendre_Fermeture(QWidget* w) {
        // The pointer turns null if the dialog is destroyed while events run, which ends the loop.
        // Unlike Attendre, running out of time here reports no failure.
        QPointer<QWidget> garde(w);
        QElapsedTimer montre;
        montre.start();
        while (garde && garde->isVisible() && montre.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

  protected:
    // One stored card's field by stock$Refunique.
    static platform::db::Value Champ(qint64 ref, const QString& nom) {
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [%1] where stock$Refunique = %2")
                .arg(Catalogue_Courant)
                .arg(ref));
        return rs.field(nom);
    }
    static int Nombre_Fiches() {
        // A count yields one row even for an empty table, so field 0 can be read without an end
        // check.
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select count(*) as n from [%1]").arg(Catalogue_Courant));
        return rs.field(0).toInt();
    }

    static void Touche(QWidget* c, int touche, const QString& texte = {},
                       Qt::KeyboardModifiers etat = Qt::NoModifier) {
        QKeyEvent appui(QEvent::KeyPress, touche, etat, texte);
        // Delivery is synchronous, so the event can live on the stack. No key release follows.
        QCoreApplication::sendEvent(c, &appui);
    }
    static void Taper(QWidget* c, const QString& texte) {
        // Qt's key codes for ASCII letters are the capitals: "a" goes out as key 65 with text "a",
        // "é" as key 0 with its text alone.
        for (const QChar ch : texte) Touche(c, ch.unicode() < 128 ? ch.toUpper().unicode() : 0, ch);
    }
    const QLocale Francais{QLocale::French, QLocale::France};

    static QRect Twips(const QWidget* w) { return platform::forms::pixelsToTwips(w->geometry()); }
};
