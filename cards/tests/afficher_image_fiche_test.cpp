#include <QPlainTextEdit>

#include "cards/fiche_type.h"
#include "cards/tests/fiche_modele_fixture.h"
#include "documents/afficher_image_fiche.h"
#include "documents/charger_image_fiche.h"
#include "documents/commandes_documents.h"
#include "documents/liste_documents.h"
#include "mainwindow/orvantel.h"
#include "platform/imaging/vectorbox.h"

namespace {

class AfficherImageFicheTest : public FicheModeleTest {
  protected:
    // Two cards, each showing one picture of its own colour.
    void Deux_Cartes() {
        Catalogue_Six_Champs();
        rouge = Image("rouge.png", Qt::red);
        bleue = Image("bleue.png", Qt::blue);
        Ajouter_Fiche({{QStringLiteral("A"), "un"}, {QStringLiteral("stock$Source"), rouge}});
        Ajouter_Fiche({{QStringLiteral("A"), "deux"}, {QStringLiteral("stock$Source"), bleue}});
    }
    QString rouge, bleue;
};

TEST_F(AfficherImageFicheTest, TheTypedCardRedrawsThePaneTheCommandsActOn) {
    Deux_Cartes();
    Charger(true);
    ASSERT_EQ(forme->picbuf[0]->tag(), rouge);
    ASSERT_EQ(forme->picbuf[1]->tag(), bleue);
    // Both picture controls go back over their drawing areas.
    Placer(forme->picbuf[0], 0, 0, 150, 150);
    Placer(forme->picbuf[1], 30, 45, 300, 150);

    // A command on the second card: its pane shows the new document and the
    // first pane's state stays what it was.
    const QString verte = Image("verte.png", Qt::green);
    Documents_Fiche = {Document_Fiche{QString(), verte, QString(), QString()}};
    Nb_Documents = 1;
    Document_Courant = 0;
    Index_Image_Cible = 1;
    const int etat = Etat_Document;
    Afficher_Image_Fiche();
    EXPECT_EQ(forme->picbuf[1]->tag(), verte);
    EXPECT_EQ(forme->picbuf[0]->tag(), rouge);
    EXPECT_EQ(Etat_Document, etat);
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(Cadre(forme->picbuf[p]), Cadre(forme->picFXVec[p])) << p;
    }

    // The first pane: its result is the frame's state.
    Documents_Fiche = {
        Document_Fiche{QString(), folders.path("absente.jpg"), QString(), QString()}};
    Index_Image_Cible = 0;
    Afficher_Image_Fiche();
    EXPECT_EQ(Etat_Document, Image_Absente);
    EXPECT_EQ(forme->picbuf[1]->tag(), verte);
}

TEST_F(AfficherImageFicheTest, TheSecondPanesMenuTargetsItsOwnPicture) {
    Orvantel principale;
    Deux_Cartes();
    Charger(true);
    QWidget* cible = nullptr;
    int index = -9;
    Guetteur_Menu guetteur(principale.ME_DOCUMENT, [&] {
        cible = Cible_Image();
        index = Index_Image_Cible;
    });
    QWidget* vue = forme->picbuf[1]->viewport();
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3), vue->mapToGlobal(QPointF(3, 3)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vue, &appui);
    ASSERT_EQ(guetteur.menus, 1);
    EXPECT_EQ(cible, forme->picbuf[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Index_Image_Cible, 0);
    EXPECT_EQ(Cible_Image(), forme->picbuf[0]);
}

TEST_F(AfficherImageFicheTest, TheCommentUnderThePictureIsMaskedAtLevelThree) {
    Fiches(1);
    Ouvrir(900, 600, false);
    EXPECT_EQ(Index_Image_Cible, -1);
    const QString image = Imagette(QStringLiteral("photo.jpg"), "blue");
    struct Cas {
        int niveau;
        const char* commentaire;
        const char* montre;
    } cas[] = {{0, "abcde", "abcde"}, {3, "abcde", "#####"}, {3, "a", ""}, {2, "abc", "abc"}};
    for (const Cas& c : cas) {
        // The level of the card shown (as read when the card came up).
        Niveau_Fiche_Courante = c.niveau;
        Documents_Fiche = {
            Document_Fiche{QString(), image, QString(), QString::fromUtf8(c.commentaire)}};
        Nb_Documents = 1;
        Document_Courant = 0;
        Afficher_Image_Fiche();
        EXPECT_EQ(mixte->Textlink->toPlainText(), QString::fromUtf8(c.montre))
            << c.niveau << " " << c.commentaire;
    }
    // No document: an empty box, even when the list read for the card still
    // holds a comment in its first entry, or holds no entry at all.
    Niveau_Fiche_Courante = 0;
    for (const bool entree : {true, false}) {
        Documents_Fiche.clear();
        if (entree) {
            Documents_Fiche.push_back(
                Document_Fiche{QString(), QString(), QString(), QStringLiteral("ancien")});
        }
        Nb_Documents = 0;
        Document_Courant = 0;
        Afficher_Image_Fiche();
        EXPECT_EQ(mixte->Textlink->toPlainText(), QString()) << entree;
        EXPECT_EQ(Etat_Document, Image_Absente);
    }
}

}  // namespace
