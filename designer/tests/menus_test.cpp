// The designer's menus: check marks saved into the header, rows and columns,
// name, header and footer, font, bitmap and re-initialising.

#include "designer_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace designer_test;
using platform::forms::Answer;
using testsupport::ScriptedDialogs;

// Drives the designer's menu actions by triggering them as a click would, then checks the result
// on two sides: the live state (check marks, the open designer's header, the shared print styles)
// and the header read back from storage by Lu. Nothing is compared with storage until Quitter has
// answered Yes, since that is the step the tests rely on for saving. Dialogs opened by an action
// take their answers from ScriptedDialogs, so each answer has to be queued before the action is
// triggered.
class Menus : public Base_Designer {
  protected:
    // Closes the designer through Quit, answering the question.
    void Quitter(DefinitionModele& d, Answer reponse) {
        // The answer is queued first because trigger() runs the action's slot at once, and the
        // question comes up inside that call.
        ScriptedDialogs boites;
        boites.expectMessage(reponse, T(3));
        d.MM_QUITTER->trigger();
    }

    // Fills a fresh header from the stored model, so a value seen here was really written and is
    // not just held in the open designer's Entete.
    Entete_Modele Lu(int liste, int type, int numero = 0) {
        Entete_Modele h;
        Lire_Modele(liste, type, numero, h);
        return h;
    }
};

// Every toggle inverts its mark, is saved into its flag and shows again on
// reopening.
TEST_F(Menus, TogglesAreSavedAndShownAgain) {
    // Member pointers rather than plain pointers let one table serve two designers and two
    // headers, those before the save and those after it.
    struct Bascule {
        const char* nom;
        QAction* DefinitionModele::*item;
        int Entete_Modele::*drapeau;
    };
    using D = DefinitionModele;
    using E = Entete_Modele;
    const std::vector<Bascule> bascules = {
        {"MSH_NPAGE", &D::MSH_NPAGE, &E::Numero_Page_Haut},
        {"MSB_NPAGE", &D::MSB_NPAGE, &E::Numero_Page_Bas},
        {"MB_CADRE", &D::MB_CADRE, &E::Avec_Cadre},
        {"MB_VERTIC", &D::MB_VERTIC, &E::Traits_Verticaux},
        {"MB_HORIZ", &D::MB_HORIZ, &E::Traits_Horizontaux},
        {"MB_TITRE", &D::MB_TITRE, &E::Avec_Titres},
        {"MB_CCHAMPS", &D::MB_CCHAMPS, &E::Encadrer_Champs},
        {"MO_SAUT", &D::MO_SAUT, &E::Saut_Ligne},
        {"MO_IMAGETTE", &D::MO_IMAGETTE, &E::Utiliser_Imagette},
        {"MO_RATIO", &D::MO_RATIO, &E::Conserver_Ratio},
        {"MO_NOM", &D::MO_NOM, &E::Nom_Image},
        {"MO_TEXTE", &D::MO_TEXTE, &E::Texte_Associe},
    };
    // Taken before the designer opens, so the expectations follow whatever the default model holds
    // instead of assuming each flag starts off.
    const Entete_Modele avant = Lu(0, 2);
    {
        auto d = Ouvrir(0, 2);
        d->show();
        for (const Bascule& b : bascules) {
            SCOPED_TRACE(b.nom);
            EXPECT_EQ((d.get()->*b.item)->isChecked(), avant.*b.drapeau != 0);
            (d.get()->*b.item)->trigger();
            EXPECT_EQ((d.get()->*b.item)->isChecked(), avant.*b.drapeau == 0);
        }
        Quitter(*d, Answer::Yes);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(Type_Modele, 2);
    }
    const Entete_Modele apres = Lu(0, 2);
    auto d = Ouvrir(0, 2);
    for (const Bascule& b : bascules) {
        SCOPED_TRACE(b.nom);
        // Storage uses -1 for on and 0 for off, and the exact value is checked: a flag that was 0
        // must come back as -1, and one that was -1 as 0.
        EXPECT_EQ(apres.*b.drapeau, avant.*b.drapeau != 0 ? 0 : -1);
        EXPECT_EQ((d.get()->*b.item)->isChecked(), apres.*b.drapeau != 0);
    }
}

// The two picture options exclude each other; a model stored with both
// opens with the thumbnail alone and saves F1 = 0.
TEST_F(Menus, ThumbnailAndSeparatePictureExcludeEachOther) {
    Modele_Fiche(0,
                 [](Entete_Modele& h) {
                     h.Utiliser_Imagette = -1;
                     h.Separer_Fiche_Image = -1;
                 },
                 {});
    auto d = Ouvrir(0, 2);
    d->show();
    EXPECT_TRUE(d->MO_IMAGETTE->isChecked());
    EXPECT_FALSE(d->MO_SEP->isChecked());
    EXPECT_FALSE(d->MO_SEP->isEnabled());
    // Unchecking one option only makes the other available again; it must not check it.
    d->MO_IMAGETTE->trigger();
    EXPECT_FALSE(d->MO_IMAGETTE->isChecked());
    EXPECT_TRUE(d->MO_SEP->isEnabled());
    EXPECT_FALSE(d->MO_SEP->isChecked());
    d->MO_SEP->trigger();
    EXPECT_TRUE(d->MO_SEP->isChecked());
    EXPECT_FALSE(d->MO_IMAGETTE->isEnabled());
    d->MO_SEP->trigger();
    EXPECT_TRUE(d->MO_IMAGETTE->isEnabled());
    // The thumbnail is checked again before saving, so the header must end as -1 and 0. The 0
    // replaces the -1 stored at the start, which shows that the exclusion reaches storage too.
    d->MO_IMAGETTE->trigger();
    Quitter(*d, Answer::Yes);
    const Entete_Modele h = Lu(0, 2);
    EXPECT_EQ(h.Utiliser_Imagette, -1);
    EXPECT_EQ(h.Separer_Fiche_Image, 0);
}

// Three columns check "3", uncheck the old entry and narrow the page to a
// third of the printable width; the value is saved.
TEST_F(Menus, ColumnsNarrowThePage) {
    auto d = Ouvrir(0, 2);
    d->show();
    ASSERT_TRUE(Mesurer_Page());
    // Copied before the column change, so the later comparison does not depend on what the new
    // layout does to the shared page width.
    const int imprimable = Largeur_Page;
    EXPECT_TRUE(d->MMC_OPTION[0]->isChecked());
    // The entries count from 0, so index 2 is the one that stores 3 columns.
    d->MMC_OPTION[2]->trigger();
    EXPECT_FALSE(d->MMC_OPTION[0]->isChecked());
    EXPECT_TRUE(d->MMC_OPTION[2]->isChecked());
    // The layout handler is called directly, so the test need not wait for the event loop to fire
    // the timer.
    d->Timer1_Timer();
    // The tolerance of 1 absorbs rounding: a printable width of 11000 gives 3666.67, so 3666 and
    // 3667 both pass.
    EXPECT_NEAR(Largeur_Zone, imprimable / 3.0, 1);
    EXPECT_EQ(Geometrie_Twips(d->DefinitionFond).width(), Largeur_Zone);
    Quitter(*d, Answer::Yes);
    EXPECT_EQ(Lu(0, 2).Colonnes, 3);
}

// The cases run in order on one designer, each starting from the header the previous one left.
// Accepted text is trimmed, a semicolon becomes a comma and doubled angle brackets are split by a
// space. A blank name is refused, while an empty footer is accepted and clears the text.
TEST_F(Menus, NameHeaderAndFooter) {
    Modele_Fiche(0,
                 [](Entete_Modele& h) {
                     h.Nom = QStringLiteral("Ancien");
                     h.Texte_Haut = QStringLiteral("Haut");
                     h.Texte_Bas = QStringLiteral("Bas");
                 },
                 {});
    auto d = Ouvrir(0, 2);
    d->show();
    struct Cas {
        const char* nom;
        QAction* DefinitionModele::*item;
        // No value means Cancel; an empty string means OK on an empty box. The two footer cases
        // depend on this difference.
        std::optional<QString> reponse;
        QString Entete_Modele::*texte;
        QString attendu;
    };
    using D = DefinitionModele;
    using E = Entete_Modele;
    const std::vector<Cas> cas = {
        {"name, all blank", &D::MM_NOM, QStringLiteral("   "), &E::Nom, QStringLiteral("Ancien")},
        {"name, cancel", &D::MM_NOM, std::nullopt, &E::Nom, QStringLiteral("Ancien")},
        {"name, separators", &D::MM_NOM, QStringLiteral("  Mon;modèle <<A>> "), &E::Nom,
         QStringLiteral("Mon,modèle < <A> >")},
        {"header, cancel keeps", &D::MSH_LIBELLE, std::nullopt, &E::Texte_Haut,
         QStringLiteral("Haut")},
        {"header, text", &D::MSH_LIBELLE, QStringLiteral(" Titre;1 "), &E::Texte_Haut,
         QStringLiteral("Titre,1")},
        {"footer, cancel keeps", &D::MSB_LIBELLE, std::nullopt, &E::Texte_Bas,
         QStringLiteral("Bas")},
        {"footer, empty clears", &D::MSB_LIBELLE, QString(), &E::Texte_Bas, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptedDialogs boites;
        boites.expectInput(c.reponse);
        (d.get()->*c.item)->trigger();
        EXPECT_EQ(d->Entete.*c.texte, c.attendu);
    }
    EXPECT_EQ(d->windowTitle(),
              QStringLiteral("ORVANTEL - ") + T(12) + QStringLiteral("  [Mon,modèle < <A> >]"));
    Quitter(*d, Answer::Yes);
    const Entete_Modele h = Lu(0, 2);
    EXPECT_EQ(h.Nom, QStringLiteral("Mon,modèle < <A> >"));
    EXPECT_EQ(h.Texte_Haut, QStringLiteral("Titre,1"));
    EXPECT_TRUE(h.Texte_Bas.isEmpty());
}

// The font dialog sets the model font and re-lays the page; Cancel changes
// nothing.
TEST_F(Menus, FontThroughTheFontDialog) {
    auto d = Ouvrir(0, 2);
    {
        ScriptedDialogs boites;
        boites.expectFont(std::nullopt);
        d->MB_CARACTERES->trigger();
        EXPECT_EQ(d->Entete.Police, QStringLiteral("Modern"));
        // An idle timer shows that Cancel did not even schedule a new layout.
        EXPECT_FALSE(d->Timer1->isActive());
    }
    QFont police(QStringLiteral("DejaVu Serif"));
    police.setPointSizeF(13);
    police.setItalic(true);
    ScriptedDialogs boites;
    boites.expectFont(police);
    d->MB_CARACTERES->trigger();
    EXPECT_EQ(d->Entete.Police, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d->Entete.Taille, 13);
    EXPECT_EQ(d->Entete.Italique, -1);
    EXPECT_EQ(d->Entete.Gras, 0);
    // Choosing a font updates the header at once but leaves the page to the timer, so the
    // background's font is checked only after the handler has run.
    EXPECT_TRUE(d->Timer1->isActive());
    d->Timer1_Timer();
    EXPECT_EQ(d->DefinitionFond->font().family(), QStringLiteral("DejaVu Serif"));
}

// The first bitmap's file through the open dialog: all files first.
TEST_F(Menus, FirstBitmapThroughTheOpenDialog) {
    Impression_Amelioree = 1;
    const QString fichier = folders.path(QStringLiteral("fond.png"));
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // A real image has to be on disk, because the test also expects the picture to be loaded, not
    // just its path kept.
    ASSERT_TRUE(image.save(fichier));
    auto d = Ouvrir(0, 2);
    ScriptedDialogs boites;
    boites.expectOpen(std::nullopt);
    d->MS_BITPAP->trigger();
    EXPECT_TRUE(Styles_Modele.Bitmap1.Texte.isEmpty());
    boites.expectOpen(fichier);
    d->MS_BITPAP->trigger();
    EXPECT_EQ(Styles_Modele.Bitmap1.Texte, fichier);
    EXPECT_TRUE(d->GearBitmap->hasPicture());
    // The cancelled request is recorded as well, hence two.
    ASSERT_EQ(boites.fileRequests().size(), 2u);
    EXPECT_EQ(boites.fileRequests()[0].title, QStringLiteral("Recherche d'un Bitmap Utilisateur"));
    EXPECT_TRUE(boites.fileRequests()[0].filter.startsWith(T(73) + QStringLiteral(" (*.*)|*.*|")));
}

// Re-initialising asks first; Yes puts every item back at its default place.
TEST_F(Menus, InitialiseAsksThenResetsTheLayout) {
    Modele_Ecran(1, {}, [this](std::vector<Element_Modele>& e) {
        Placer(Item(e, QStringLiteral("Titre")), 5000, 2000, 1500, 400);
    });
    auto d = Ouvrir(0, 1);
    // The index is reused after the reset, so re-initialising must keep the items in the same
    // order.
    const int i = Index(*d, QStringLiteral("Titre"));
    ScriptedDialogs boites;
    boites.expectMessage(Answer::No, T(6));
    d->MM_INIT->trigger();
    EXPECT_EQ(d->Elements[i].Gauche, 5000);
    // The question must open with its second button preselected.
    EXPECT_EQ(boites.messages().back().defaultButton, 2);
    boites.expectMessage(Answer::Yes, T(6));
    d->MM_INIT->trigger();
    EXPECT_EQ(d->Elements[i].Gauche, 300);
    EXPECT_EQ(d->Elements[i].Haut, 300);
    // The visible control must have moved as well, not only the item's record.
    EXPECT_EQ(Geometrie_Twips(Controle_De(*d, QStringLiteral("Titre"))).topLeft(),
              QPoint(300, 300));
}

}  // namespace
