/*
 * Gives the tests of the model-based card a common ground: a catalogue with thumbnails, the window
 * itself and a way to press a mouse button on its strip. A test calls Fiches first, which creates
 * the cards and reads both models, and then Ouvrir, which sets the view globals and loads the
 * window. Guetteur_Menu is separate and keeps a pop-up menu from blocking a test.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

#include "cards/fiche_predef.h"
#include "cards/modele.h"
#include "cards/tests/fichetyp_fixture.h"
#include "core/session.h"
#include "platform/imaging/picturebox.h"
#include "views/tests/imagettes_fixture.h"

// Closes a pop-up menu as soon as it is open, counting the menus and noting
// what `noter` reads meanwhile.
class Guetteur_Menu {
  public:
    // The menu must outlive this object, since each tick reads the bare pointer. The timer also
    // fires inside the event loop that an open menu runs, which is what lets the test go on.
    Guetteur_Menu(QMenu* menu, std::function<void()> noter = {}) {
        minuteur.setInterval(10);
        QObject::connect(&minuteur, &QTimer::timeout, [this, menu, noter] {
            if (!menu->isVisible()) return;
            // Counted and closed in the same tick, so a menu counts once however long the interval
            // is.
            ++menus;
            if (noter) noter();
            menu->close();
        });
        minuteur.start();
    }
    int menus = 0;

  private:
    QTimer minuteur;
};

// A catalogue of cards "c1" to "cN", each with a thumbnail file, and the
// model-based card (mixed or predefined) loaded on it.
class FicheModeleTest : public FicheTypTest {
  protected:
    void SetUp() override {
        FicheTypTest::SetUp();
        Copier_Attentes(folders.programDir());
        QDir().mkpath(folders.path(QStringLiteral("imagettes")));
        NombreImagettes = 6;
    }
    void TearDown() override {
        // The window goes before the base fixture takes down what it was loaded from.
        mixte.reset();
        Fiche_Mixte = false;
        FicheTypTest::TearDown();
    }

    QString Imagette(const QString& nom, const char* couleur) {
        return Imagette_Unie(folders.path(QStringLiteral("imagettes/") + nom), couleur);
    }

    // All cards share one thumbnail file, and their source paths are only text: no such pictures
    // are created here. The result holds what Ajouter_Fiche returned, in the order of the titles.
    std::vector<int> Fiches(int n) {
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 40, -1}});
        Base_Courante.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values (?)"),
                              {platform::db::Value(QStringLiteral("Photos"))});
        const QString imagette = Imagette(QStringLiteral("rouge.jpg"), "red");
        std::vector<int> refs;
        for (int i = 1; i <= n; ++i) {
            refs.push_back(Ajouter_Fiche(
                {{QStringLiteral("Titre"), QStringLiteral("c%1").arg(i)},
                 {QStringLiteral("stock$imagette"), imagette},
                 {QStringLiteral("stock$Source"), QStringLiteral("/photos/P%1.JPG").arg(i)}}));
        }
        Lire_Modele(0, 0, 0, Modele_Mixte);
        Lire_Modele(0, 1, 0, Modele_Predefini);
        return refs;
    }

    // The mixed card, or with `bande` false the predefined one.
    void Ouvrir(int largeur = 900, int hauteur = 600, bool bande = true) {
        Type_Vue = 2;
        Fiche_Mixte = bande;
        // The new window is built before the assignment destroys an old one. A test that opens a
        // second card calls mixte.reset() first, so that two never exist together.
        mixte = std::make_unique<FichePredefinie>();
        mixte->resize(largeur, hauteur);
        mixte->show();
        // Called by hand after the window has its size and is shown, since the layout under test
        // depends on that size.
        mixte->Form_Load();
    }

    QString Titre() const { return mixte->text1[0]->toPlainText(); }
    QString Tag(int i) const { return mixte->AccuImg[i]->tag(); }

    void Appuyer(int i, Qt::MouseButton bouton, Qt::KeyboardModifiers etat = Qt::NoModifier) {
        // Mouse events of a scroll area go to its viewport, so the press is sent there. It is
        // delivered before sendEvent returns, and no release follows.
        QWidget* vue = mixte->AccuImg[i]->viewport();
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(5, 5), vue->mapToGlobal(QPointF(5, 5)),
                          bouton, bouton, etat);
        QCoreApplication::sendEvent(vue, &appui);
    }

    std::unique_ptr<FichePredefinie> mixte;
};
