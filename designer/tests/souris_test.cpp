// The mouse on the designer's page: selection, drops, column order, the
// sizing handles and the right press.

#include <QTest>

#include "designer/config_fx.h"
#include "designer_fixture.h"
#include "printing/liste_champs.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace designer_test;
using testsupport::ScriptedDialogs;
using D = DefinitionModele;

class Souris : public Base_Designer {
  protected:
    void SetUp() override {
        Base_Designer::SetUp();
        Reinitialiser_Choix_Apparence();
    }

    // Print card model 0 with Titre, Prix, Vu and the card number shown and
    // the zones shown.
    std::unique_ptr<DefinitionModele> Ouvrir_Fiche(int amelioree = 1) {
        Impression_Amelioree = amelioree;
        Modele_Fiche(
            0, {},
            [](std::vector<Element_Modele>& e) {
                Placer(Item(e, QStringLiteral("Titre")), 1000, 500, 2000, 300);
                Placer(Item(e, QStringLiteral("Prix")), 1000, 1500, 2000, 400);
                Placer(Item(e, QStringLiteral("Vu")), 1000, 2500, 1000, 300);
                Placer(Item(e, T(4)), 4000, 2500, 2000, 2000);
                Placer(Item(e, T(5)), 4000, 300, 1200, 400);
            },
            [](Styles_Impression& s) {
                s.Zone1 = {QStringLiteral("Libre"), true, 1000, 3500, 1500, 400, {}};
                s.Zone_Date = {QString(), true, 1000, 4500, 1800, 400, {}};
                s.Zone_Date.Style.Angle = 45;
                s.Bitmap1 = {QString(), true, 5000, 5000, 1000, 1000, {}};
                s.Styles_Elements[0].Titre_Visible = true;
            });
        auto d = Ouvrir(0, 2);
        d->show();
        return d;
    }

    static QRect Rect(const Element_Modele& e) { return {e.Gauche, e.Haut, e.Largeur, e.Hauteur}; }
    static QRect Rect(const Zone_Impression& z) { return {z.Gauche, z.Haut, z.Largeur, z.Hauteur}; }
};

TEST_F(Souris, HandlesSurroundTheSelection) {
    auto d = Ouvrir_Fiche();
    ASSERT_EQ(d->Taille_Poignee, 105);
    QWidget* titre = Controle_De(*d, QStringLiteral("Titre"));
    Deplacer_Twips(titre, 1000, 500, 2000, 300);
    d->Selectionner_Controle(titre, 20.4, 30.6);
    EXPECT_EQ(d->Controle_Courant, titre);
    EXPECT_EQ(QPoint(d->Prise_X, d->Prise_Y), QPoint(20, 31));
    EXPECT_EQ(d->Source_Glisse(), titre);
    const std::vector<QPoint> places = {{948, 448},  {1948, 448}, {2948, 448}, {2948, 598},
                                        {2948, 748}, {1948, 748}, {948, 748},  {948, 598}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        QWidget* p = d->poignee[i];
        EXPECT_EQ(Geometrie_Twips(p), QRect(places[i], QSize(105, 105)));
        EXPECT_FALSE(p->isHidden());
        EXPECT_TRUE(p->isEnabled());
        EXPECT_EQ(p->palette().color(QPalette::Window), QColor(Qt::white));
    }
    // A check box: white handles that do not respond.
    d->Selectionner_Controle(d->Champ_Logique[0], 10, 10);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(d->poignee[i]->isEnabled());
        d->poignee_MouseDown(i);
        EXPECT_EQ(d->Poignee_Active, -1);
    }
}

// Each handle moves its own edges to the pointer, in page coordinates; a
// zone keeps the exact twips it is given.
TEST_F(Souris, EachHandleResizesItsEdges) {
    auto d = Ouvrir_Fiche();
    struct Cas {
        int poignee;
        QPointF pointeur;  // on the page
        QRect attendu;
    };
    const QRect depart(1000, 3500, 1500, 400);
    const std::vector<Cas> cas = {
        {0, {900, 3300}, QRect(900, 3300, 1600, 600)},
        {1, {1234, 3333}, QRect(1000, 3333, 1500, 567)},
        {2, {2777, 3401}, QRect(1000, 3401, 1777, 499)},
        {3, {3001, 9999 - 9000}, QRect(1000, 3500, 2001, 400)},
        {4, {2222, 4444}, QRect(1000, 3500, 1222, 944)},
        {5, {10, 4100}, QRect(1000, 3500, 1500, 600)},
        {6, {777, 4123}, QRect(777, 3500, 1723, 623)},
        {7, {1111, 10}, QRect(1111, 3500, 1389, 400)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.poignee);
        Deplacer_Twips(d->zsaisie, depart.x(), depart.y(), depart.width(), depart.height());
        d->Selectionner_Controle(d->zsaisie, 5, 5);
        d->Annuler_Glisser();
        d->poignee_MouseDown(c.poignee);
        ASSERT_EQ(d->Poignee_Active, c.poignee);
        d->Redimensionner_Poignee(d->DefinitionFond, c.pointeur.x(), c.pointeur.y());
        EXPECT_EQ(Geometrie_Twips(d->zsaisie), c.attendu);
        EXPECT_TRUE(d->poignee[0]->isHidden());
        d->Fin_Redimensionnement();
        EXPECT_EQ(d->Poignee_Active, -1);
        EXPECT_EQ(Rect(Styles_Modele.Zone1), c.attendu);
        EXPECT_EQ(d->poignee[0]->palette().color(QPalette::Window), QColor(Qt::black));
    }
    // A point in another control's coordinates counts from that control.
    d->Selectionner_Controle(d->zsaisie, 5, 5);
    d->Annuler_Glisser();
    d->poignee_MouseDown(4);
    const QRect prix = Geometrie_Twips(Controle_De(*d, QStringLiteral("Prix")));
    d->Redimensionner_Poignee(Controle_De(*d, QStringLiteral("Prix")), 2000, 2500);
    EXPECT_EQ(Geometrie_Twips(d->zsaisie).bottomRight() + QPoint(1, 1),
              QPoint(prix.x() + 2000, prix.y() + 2500));
    d->Fin_Redimensionnement();
}

// A field snaps at the end of a resize; the 210-twip minimum and the page's
// edges end a resize at the last size applied.
TEST_F(Souris, ResizeEndsSnappedAndNeverBelowTheMinimum) {
    auto d = Ouvrir_Fiche();
    const int prix = Index(*d, QStringLiteral("Prix"));
    QWidget* c = Controle_De(*d, QStringLiteral("Prix"));
    const auto tirer = [&](int poignee, std::vector<QPointF> points, bool fin = true) {
        d->Selectionner_Controle(c, 0, 0);
        d->Annuler_Glisser();
        d->poignee_MouseDown(poignee);
        for (const QPointF& p : points) d->Redimensionner_Poignee(d->DefinitionFond, p.x(), p.y());
        if (fin) d->Fin_Redimensionnement();
    };
    tirer(4, {{1000 + 1234, 1500 + 456}});
    EXPECT_EQ(Rect(d->Elements[prix]), QRect(1000, 1500, 1200, 400));
    EXPECT_EQ(Geometrie_Twips(c), QRect(1000, 1500, 1200, 400));
    tirer(5, {{0, 1500 + 250}});
    EXPECT_EQ(Rect(d->Elements[prix]), QRect(1000, 1500, 1200, 310));
    // Narrowing past 210 twips ends at the last width applied.
    tirer(3, {{1000 + 600, 0}, {1000 + 300, 0}, {1000 + 200, 0}, {1000 + 100, 0}}, false);
    EXPECT_EQ(d->Poignee_Active, -1);
    EXPECT_EQ(Rect(d->Elements[prix]), QRect(1000, 1500, 310, 310));
    // Leaving the page ends at the last size applied inside it.
    tirer(3, {{1000 + 2345, 1600}, {Largeur_Zone + 10.0, 1600}, {1000 + 4000, 1600}}, false);
    EXPECT_EQ(d->Poignee_Active, -1);
    EXPECT_EQ(Rect(d->Elements[prix]), QRect(1000, 1500, 2300, 310));
    // Moves with no handle held change nothing.
    d->Redimensionner_Poignee(d->DefinitionFond, 9000, 9000);
    d->Fin_Redimensionnement();
    EXPECT_EQ(Rect(d->Elements[prix]), QRect(1000, 1500, 2300, 310));
}

// Drops in a card model: the grab point lands under the pointer plus one
// pixel; fields snap, zones and bitmaps keep exact twips inside the page.
TEST_F(Souris, DropsInACardModel) {
    auto d = Ouvrir_Fiche();
    const int prix = Index(*d, QStringLiteral("Prix"));
    const int vu = Index(*d, QStringLiteral("Vu"));
    QWidget* c_prix = Controle_De(*d, QStringLiteral("Prix"));
    QCheckBox* c_vu = d->Champ_Logique[0];
    const std::vector<Element_Modele> autres = d->Elements;
    struct Cas {
        const char* nom;
        QWidget* source;
        QWidget* cible;
        QPointF prise, point;
        int decalage_x;
        QRect attendu;          // geometry of the source afterwards
        Zone_Impression* zone;  // where a zone records it
    };
    const int lz = Largeur_Zone;
    const QRect g_vu = Geometrie_Twips(c_vu);
    const std::vector<Cas> cas = {
        {"click without movement",
         c_prix,
         c_prix,
         {40, 40},
         {40, 40},
         0,
         QRect(1000, 1500, 2000, 400),
         nullptr},
        {"zone clicked",
         d->zsaisie,
         d->zsaisie,
         {40, 40},
         {40, 40},
         0,
         QRect(1015, 3515, 1500, 400),
         &Styles_Modele.Zone1},
        {"bitmap onto a field",
         d->GearBitmap,
         c_prix,
         {10, 10},
         {20, 30},
         0,
         QRect(1025, 1535, 1000, 1000),
         &Styles_Modele.Bitmap1},
        {"past the right edge",
         c_prix,
         d->DefinitionFond,
         {100, 100},
         {lz - 500.0, 3000},
         0,
         QRect((lz - 2000) / 100 * 100, 2900, 2000, 400),
         nullptr},
        {"check box near the edge",
         c_vu,
         d->DefinitionFond,
         {0, 0},
         {lz - 200.0, 2000},
         0,
         QRect((lz - g_vu.width()) / 100 * 100, 2000, g_vu.width(), g_vu.height()),
         nullptr},
        {"date twin",
         d->rzdate,
         d->DefinitionFond,
         {0, 0},
         {lz - 300.0, 222},
         0,
         QRect(lz - 1800, 237, 1800, 400),
         &Styles_Modele.Zone_Date},
        {"scrolled page",
         c_prix,
         d->DefinitionFond,
         {100, 0},
         {2000, 1000},
         1500,
         QRect(1900, 1000, 2000, 400),
         nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        d->Decalage_X = c.decalage_x;
        d->Selectionner_Controle(c.source, c.prise.x(), c.prise.y());
        // The page's left is minus the offset.
        if (c.decalage_x != 0) {
            const QRect g = Geometrie_Twips(d->DefinitionFond);
            Deplacer_Twips(d->DefinitionFond, -c.decalage_x, g.y(), g.width(), g.height());
        }
        d->Deposer_Controle(c.cible, c.source, c.point.x(), c.point.y());
        EXPECT_EQ(d->Source_Glisse(), nullptr);
        EXPECT_EQ(Geometrie_Twips(c.source), c.attendu);
        if (c.zone != nullptr) {
            EXPECT_EQ(Rect(*c.zone), c.attendu);
        }
        if (c.source == c_prix) {
            EXPECT_EQ(Rect(d->Elements[prix]), c.attendu);
        }
        if (c.source == c_vu) {
            EXPECT_EQ(Rect(d->Elements[vu]), c.attendu);
        }
        EXPECT_EQ(d->poignee[0]->palette().color(QPalette::Window), QColor(Qt::black));
        // No other item moved.
        for (size_t i = 0; i < autres.size(); ++i) {
            if (static_cast<int>(i) != prix && static_cast<int>(i) != vu) {
                EXPECT_EQ(d->Elements[i], autres[i]) << i;
            }
        }
        if (c.decalage_x != 0) {
            const QRect g = Geometrie_Twips(d->DefinitionFond);
            Deplacer_Twips(d->DefinitionFond, 0, g.y(), g.width(), g.height());
        }
    }
}

// Column order: the dragged column goes before the target, or swaps with
// the column right after it; the card number is never moved nor a target.
TEST_F(Souris, ListColumnsReorder) {
    struct Cas {
        int source, cible;
        std::vector<int> ordres;  // of A, B, C, D after
    };
    const std::vector<Cas> cas = {
        {1, 3, {1, 3, 2, 4}},  // B onto D: A, C, B, D
        {1, 2, {1, 3, 2, 4}},  // B onto C: A, C, B, D
        {2, 0, {2, 3, 1, 4}},  // C onto A: C, A, B, D
        {1, 1, {1, 2, 3, 4}},
    };
    auto d = Ouvrir(-1, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.source << " onto " << c.cible);
        for (int i = 0; i < 4; ++i) d->Elements[i].Ordre_Colonne = i + 1;
        int ordre = 5;
        for (size_t i = 4; i < d->Elements.size(); ++i) d->Elements[i].Ordre_Colonne = ordre++;
        d->Deplacer_Element(c.source, c.cible);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d->Elements[i].Ordre_Colonne, c.ordres[i]) << i;
    }
    // Through drops of the column captions.
    Calculer_Colonnes(-1, d->Elements);
    d->Appliquer_Styles_Modele();
    const auto ordres = [&] {
        std::vector<int> o;
        for (const Element_Modele& e : d->Elements) o.push_back(e.Ordre_Colonne);
        return o;
    };
    const int n = static_cast<int>(d->Elements.size());
    const std::vector<int> avant = ordres();
    StyledLabel* numero = d->Text1[n - 1];
    StyledLabel* titre = d->Text1[Index(*d, QStringLiteral("Titre"))];
    StyledLabel* prix = d->Text1[Index(*d, QStringLiteral("Prix"))];
    d->Deposer_Controle(titre, numero, 10, 10);
    d->Deposer_Controle(numero, titre, 10, 10);
    d->Deposer_Controle(d->DefinitionFond, titre, 10, 10);
    EXPECT_EQ(ordres(), avant);
    d->Deposer_Controle(titre, prix, 10, 10);
    EXPECT_EQ(d->Elements[Index(*d, QStringLiteral("Prix"))].Ordre_Colonne,
              avant[Index(*d, QStringLiteral("Titre"))]);
    EXPECT_EQ(d->Elements[n - 1].Ordre_Colonne, avant[n - 1]);
    // Only the side handles resize a column.
    d->Selectionner_Controle(titre, 0, 0);
    for (int i = 0; i < 8; ++i) {
        d->poignee_MouseDown(i);
        EXPECT_EQ(d->Poignee_Active, i == 3 || i == 7 ? i : -1) << i;
        d->Fin_Redimensionnement();
    }
}

// The right press: the appearance dialog for a selected styled control of a
// print model with improved printing, else the field chooser or nothing.
TEST_F(Souris, RightPresses) {
    enum Resultat { Dialogue, Choix, Rien };
    struct Cas {
        const char* nom;
        int liste, type, amelioree;
        QString selection;  // item caption, a control name, or "" for none
        QString appui;      // the same for the pressed control; "page"
        int bouton;
        Resultat resultat;
    };
    const QString titre = QStringLiteral("Titre");
    const QString vu = QStringLiteral("Vu");
    const QString page = QStringLiteral("page");
    const std::vector<Cas> cas = {
        {"improved off, label", 0, 2, 0, titre, titre, D::Bouton_Droit, Choix},
        {"improved off, page", 0, 2, 0, titre, page, D::Bouton_Droit, Choix},
        {"improved off, check box", 0, 2, 0, titre, vu, D::Bouton_Droit, Choix},
        {"screen model", 0, 1, 1, titre, titre, D::Bouton_Droit, Choix},
        {"list model", -1, 1, 0, titre, titre, D::Bouton_Droit, Choix},
        {"label selected, other label pressed", 0, 2, 1, titre, QStringLiteral("Prix"),
         D::Bouton_Droit, Dialogue},
        {"label selected, page pressed", 0, 2, 1, titre, page, D::Bouton_Droit, Dialogue},
        {"label selected, check box pressed", 0, 2, 1, titre, vu, D::Bouton_Droit, Dialogue},
        {"nothing selected, label", 0, 2, 1, QString(), titre, D::Bouton_Droit, Choix},
        {"nothing selected, page", 0, 2, 1, QString(), page, D::Bouton_Droit, Choix},
        {"nothing selected, check box", 0, 2, 1, QString(), vu, D::Bouton_Droit, Rien},
        {"check box selected, label", 0, 2, 1, vu, titre, D::Bouton_Droit, Choix},
        {"check box selected, zone", 0, 2, 1, vu, QStringLiteral("zsaisie"), D::Bouton_Droit, Rien},
        {"bitmap selected, label", 0, 2, 1, QStringLiteral("GearBitmap"), titre, D::Bouton_Droit,
         Choix},
        {"date twin selected", 0, 2, 1, QStringLiteral("rzdate"), page, D::Bouton_Droit, Dialogue},
        {"middle, label", 0, 2, 1, titre, titre, D::Bouton_Milieu, Rien},
        {"middle, check box", 0, 2, 1, titre, vu, D::Bouton_Milieu, Choix},
        {"middle, page", 0, 2, 1, titre, page, D::Bouton_Milieu, Rien},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Impression_Amelioree = c.amelioree;
        auto d = c.type == 2 ? Ouvrir_Fiche(c.amelioree) : Ouvrir(c.liste, c.type);
        const auto controle = [&](const QString& nom) -> QWidget* {
            if (nom.isEmpty()) return nullptr;
            if (nom == page) return d->DefinitionFond;
            if (nom.startsWith(QLatin1Char('z')) || nom.startsWith(QLatin1String("rz")) ||
                nom.startsWith(QLatin1String("Gear"))) {
                return d->findChild<QWidget*>(nom);
            }
            return Controle_De(*d, nom);
        };
        d->Controle_Courant = controle(c.selection);
        ScriptedDialogs boites;
        bool vu_dialogue = false;
        if (c.resultat != Rien) {
            boites.expectModal([&](QWidget* w) {
                vu_dialogue = true;
                EXPECT_EQ(w->objectName(), c.resultat == Dialogue ? QStringLiteral("ConfigFxCtrl")
                                                                  : QStringLiteral("ListeChamps"));
                if (auto* l = dynamic_cast<ListeChamps*>(w)) l->Bouton_Annuler->click();
            });
        }
        d->Appui(controle(c.appui), c.bouton, 10, 10);
        EXPECT_EQ(vu_dialogue, c.resultat != Rien);
        EXPECT_EQ(d->Controle_Courant, controle(c.selection));
    }
}

// The right press fills the dialog from the selected item's own style, and
// stores what the user chose in the real dialog after OK; Cancel changes
// nothing. The title follows at once, the angle is stored last.
TEST_F(Souris, RightPressStoresTheDialogsValues) {
    auto d = Ouvrir_Fiche();
    QWidget* titre = Controle_De(*d, QStringLiteral("Titre"));
    QWidget* prix = Controle_De(*d, QStringLiteral("Prix"));
    const int k_titre = d->Index_Element(titre);
    const int k_prix = d->Index_Element(prix);
    Style_Controle& a = Styles_Modele.Styles_Elements[k_prix];
    Style_Controle& b = Styles_Modele.Styles_Elements[k_titre];
    ASSERT_FALSE(a.Titre_Visible);
    ASSERT_TRUE(b.Titre_Visible);
    struct Vu {
        bool titre;
        QString angle;
        int alignement;
    };
    // One right press on the selected control; the dialog shows what it
    // loaded, then the user's changes go in and OK or Cancel is pressed.
    const auto appui = [&](QWidget* selection, const std::function<void(ConfigFxCtrl&)>& choix,
                           bool ok) {
        d->Selectionner_Controle(selection, 0, 0);
        d->Annuler_Glisser();
        ScriptedDialogs boites;
        Vu vu{};
        bool ouvert = false;
        boites.expectModal([&](QWidget* w) {
            auto* f = dynamic_cast<ConfigFxCtrl*>(w);
            ASSERT_NE(f, nullptr);
            ouvert = true;
            vu = {f->CheckTitre->isChecked(), f->TAngle->text(),
                  f->ComboAlignTitre->currentIndex()};
            choix(*f);
            (ok ? f->BoutonOk : f->BoutonAnnuler)->click();
        });
        d->Appui(d->DefinitionFond, D::Bouton_Droit, 0, 0);
        EXPECT_TRUE(ouvert);
        return vu;
    };

    // Item A: framed, right-aligned title shown, 45 degrees.
    Vu vu = appui(
        prix,
        [](ConfigFxCtrl& f) {
            f.CheckCadre->setChecked(true);
            f.CheckTitre->setChecked(true);
            f.ComboAlignTitre->setCurrentIndex(1);
            f.TAngle->setText(QStringLiteral("45"));
        },
        true);
    EXPECT_FALSE(vu.titre);
    EXPECT_EQ(vu.angle, QStringLiteral("0"));
    EXPECT_TRUE(a.Cadre_Visible);
    EXPECT_TRUE(a.Titre_Visible);
    EXPECT_EQ(a.Alignement_Titre, 3);
    EXPECT_EQ(a.Angle, 45);
    EXPECT_FALSE(d->Titre[k_prix]->isHidden());
    EXPECT_EQ(d->Titre[k_prix]->style().alignment, 3);
    EXPECT_EQ(d->Titre[k_prix]->style().fontName, d->Entete.Police);

    // Item B opens with its own values, and OK leaves it as it was.
    vu = appui(
        titre, [](ConfigFxCtrl&) {}, true);
    EXPECT_TRUE(vu.titre);
    EXPECT_EQ(vu.angle, QStringLiteral("0"));
    EXPECT_EQ(vu.alignement, 0);
    EXPECT_FALSE(b.Cadre_Visible);
    EXPECT_TRUE(b.Titre_Visible);
    EXPECT_EQ(b.Alignement_Titre, 0);
    EXPECT_EQ(b.Angle, 0);
    EXPECT_FALSE(d->Titre[k_titre]->isHidden());
    EXPECT_EQ(d->Controle_Courant, titre);

    // Cancel after changing the boxes: B's values stay.
    appui(
        titre,
        [](ConfigFxCtrl& f) {
            f.CheckTitre->setChecked(false);
            f.TAngle->setText(QStringLiteral("30"));
        },
        false);
    EXPECT_TRUE(b.Titre_Visible);
    EXPECT_EQ(b.Angle, 0);
    EXPECT_FALSE(d->Titre[k_titre]->isHidden());

    // Unticking the title hides the label at once.
    appui(
        titre, [](ConfigFxCtrl& f) { f.CheckTitre->setChecked(false); }, true);
    EXPECT_FALSE(b.Titre_Visible);
    EXPECT_TRUE(d->Titre[k_titre]->isHidden());

    // A zone: its three values only; the title alignment is neither shown
    // from it nor stored.
    vu = appui(
        d->rzdate,
        [](ConfigFxCtrl& f) {
            f.TAngle->setText(QStringLiteral("90"));
            f.CheckTitre->setChecked(true);
            f.ComboAlignTitre->setCurrentIndex(2);
        },
        true);
    EXPECT_EQ(vu.angle, QStringLiteral("45"));
    EXPECT_FALSE(vu.titre);
    EXPECT_EQ(Styles_Modele.Zone_Date.Style.Angle, 90);
    EXPECT_TRUE(Styles_Modele.Zone_Date.Style.Titre_Visible);
    EXPECT_EQ(a.Alignement_Titre, 3);
    EXPECT_EQ(b.Alignement_Titre, 0);
    // Back on A (now its rotated twin): the dialog shows A's stored values.
    vu = appui(
        Controle_De(*d, QStringLiteral("Prix")), [](ConfigFxCtrl&) {}, false);
    EXPECT_TRUE(vu.titre);
    EXPECT_EQ(vu.angle, QStringLiteral("45"));
    EXPECT_EQ(vu.alignement, 1);

    // The placeholders stay unticked.
    d->Marque->click();
    d->Champ_Logique[0]->click();
    EXPECT_FALSE(d->Marque->isChecked());
    EXPECT_FALSE(d->Champ_Logique[0]->isChecked());
}

// A real drag: press, move and release through the window.
TEST_F(Souris, RealDragMovesTheField) {
    auto d = Ouvrir_Fiche();
    QWidget* prix = Controle_De(*d, QStringLiteral("Prix"));
    const int i = Index(*d, QStringLiteral("Prix"));
    const QPoint depart(3, 3);
    QTest::mousePress(prix, Qt::LeftButton, {}, depart);
    EXPECT_EQ(d->Controle_Courant, prix);
    EXPECT_EQ(d->Source_Glisse(), prix);
    // 100 pixels right and 40 down, released over the page.
    const QPoint arrivee = depart + QPoint(100, 40);
    QTest::mouseMove(prix, arrivee);
    QTest::mouseRelease(prix, Qt::LeftButton, {}, arrivee);
    EXPECT_EQ(d->Source_Glisse(), nullptr);
    const Element_Modele& e = d->Elements[i];
    EXPECT_EQ(QPoint(e.Gauche, e.Haut),
              QPoint((1000 + 1500 + 15) / 100 * 100, (1500 + 600 + 15) / 100 * 100));
    EXPECT_EQ(Geometrie_Twips(prix).topLeft(), QPoint(e.Gauche, e.Haut));
}

// A drag that ends over nothing, by Escape or by the loss of focus moves
// nothing.
TEST_F(Souris, CancelledDragsMoveNothing) {
    auto d = Ouvrir_Fiche();
    QWidget* prix = Controle_De(*d, QStringLiteral("Prix"));
    const std::vector<Element_Modele> avant = d->Elements;
    const Styles_Impression zones = Styles_Modele;
    const QRect g = Geometrie_Twips(prix);
    // Over a handle.
    d->Selectionner_Controle(prix, 0, 0);
    QPointF point;
    EXPECT_EQ(d->Cible_Sous(d->poignee[4]->mapToGlobal(QPoint(2, 2)), point), nullptr);
    const QPoint appui(20, 10);  // away from the handles
    QTest::mousePress(prix, Qt::LeftButton, {}, appui);
    const QPoint sur_poignee = prix->mapFromGlobal(d->poignee[4]->mapToGlobal(QPoint(3, 3)));
    QTest::mouseMove(prix, sur_poignee);
    QTest::mouseRelease(prix, Qt::LeftButton, {}, sur_poignee);
    // Outside the page.
    QTest::mousePress(prix, Qt::LeftButton, {}, appui);
    QTest::mouseRelease(prix, Qt::LeftButton, {}, QPoint(-5000, -5000));
    // Escape.
    QTest::mousePress(prix, Qt::LeftButton, {}, appui);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_EQ(d->Source_Glisse(), nullptr);
    EXPECT_TRUE(d->isVisible());
    QTest::mouseRelease(prix, Qt::LeftButton, {}, QPoint(50, 50));
    // The window losing focus.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get(), 2000));
    QTest::mousePress(prix, Qt::LeftButton, {}, appui);
    ASSERT_EQ(d->Source_Glisse(), prix);
    QWidget autre;
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&autre, 2000));
    EXPECT_EQ(d->Source_Glisse(), nullptr);
    QTest::mouseRelease(prix, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(d->Elements, avant);
    EXPECT_EQ(Geometrie_Twips(prix), g);
    EXPECT_EQ(Rect(Styles_Modele.Zone1), Rect(zones.Zone1));
}

}  // namespace
