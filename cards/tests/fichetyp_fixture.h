#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

#include "cards/cadre.h"
#include "cards/ensemble_fiches.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_type.h"
#include "cards/fichetyp.h"
#include "core/langue.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

// A catalogue with cards in a temporary database, every right granted, and
// the typed card form loaded on it (single or double view) at a known size.
class FicheTypTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Droits_Poste = Droits_Par_Defaut();
        Modification_Autorisee = true;
        Table_Aides = {};
        Reinitialiser_Fiche_Courante();
        Reinitialiser_Documents();
        Type_Vue = 1;
        Fiche_Cible = -1;
        Fiche_Courante = 0;
    }

    void TearDown() override {
        forme.reset();
        Pendant_Ecriture_Champ = nullptr;
        Table_Aides = {};
        Droits_Poste = Droits_Poste_Type{};
        Reinitialiser_Fiche_Courante();
        Reinitialiser_Documents();
        CartesTest::TearDown();
    }

    // A..F of every kind of control, then the system fields.
    void Catalogue_Six_Champs() {
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("A"), 10, 30, -1},
                                                   {QStringLiteral("B"), 1, 0, -1},
                                                   {QStringLiteral("C"), 12, 0, -1},
                                                   {QStringLiteral("D"), 5, 0, -1},
                                                   {QStringLiteral("E"), 12, 0, -1},
                                                   {QStringLiteral("F"), 4, 0, -1}});
    }

    // Loads the form at a size in twips (multiples of 15) and shows it.
    void Charger(bool double_vue, int largeur = 8715, int hauteur = 6240) {
        Fiche_Double = double_vue;
        forme = std::make_unique<fichetyp>();
        forme->resize(largeur / 15, hauteur / 15);
        forme->show();
        QApplication::setActiveWindow(forme.get());
        forme->Form_Load();
    }

    QLineEdit* Boite(int k, int volet = 0) { return forme->cFieldData[volet][k]; }

    // Focus into a box, keys typed as a user types them.
    void Entrer(QWidget* c) {
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    static void Touche(QWidget* c, int touche, const QString& texte = {}) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QCoreApplication::sendEvent(c, &appui);
        QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
        QCoreApplication::sendEvent(c, &relache);
    }
    static void Taper(QWidget* c, const QString& texte) {
        for (const QChar ch : texte) Touche(c, ch.unicode() < 128 ? ch.toUpper().unicode() : 0, ch);
    }
    // Empties a box and types a text into it.
    void Remplacer(QLineEdit* boite, const QString& texte) {
        Entrer(boite);
        boite->selectAll();
        Touche(boite, Qt::Key_Delete);
        Taper(boite, texte);
    }
    // Leaves the focused control for the key sink.
    void Quitter() {
        forme->zonetampon->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // A PNG picture of 64 x 48 of one colour in the test's folder.
    QString Image(const char* nom, QColor couleur) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(couleur);
        const QString chemin = folders.path(QString::fromLatin1(nom));
        EXPECT_TRUE(image.save(chemin));
        return chemin;
    }

    // One card's stored values, every field, as text (Null as "<null>").
    static QStringList Ligne(int ref) {
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [%1] where stock$Refunique = %2")
                .arg(Catalogue_Courant)
                .arg(ref));
        QStringList valeurs;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const platform::db::Value v = rs.field(i);
            valeurs << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return valeurs;
    }

    std::unique_ptr<fichetyp> forme;
};
