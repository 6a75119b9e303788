/*
 * Runs Maj_Etat_Document and checks the file label of the main window and, on the model-based
 * card, two palette actions. The function takes one widget, so the rest of its input is put into
 * shared globals beforehand: the document list with its count and current index, the active pane
 * and the open recordset. One fixture works on a form built by hand, the other opens a catalogue
 * and works on the typed card it loads. The globals outlive a test, so both fixtures reset them in
 * TearDown.
 */
#include <QToolBar>
#include <memory>

#include "cards/fiche_courante.h"
#include "cards/fichetyp.h"
#include "documents/etat_document.h"
#include "documents/liste_documents.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using platform::imaging::PictureBox;
using platform::imaging::VectorBox;
using testsupport::ScriptedDialogs;

// The model-based card as the indicators see it: its picture frame and its
// palette.
struct Forme {
    // The form is a plain QWidget, so the object names are what tells its frames and actions
    // apart. It is shown at the end because Qt counts a child of a hidden parent as not visible,
    // and the cases depend on the picture's visibility.
    Forme() {
        forme.setObjectName(QStringLiteral("FichePredefinie"));
        image = new PictureBox(&forme);
        image->setObjectName(QStringLiteral("picbuf1"));
        vecteur = new VectorBox(&forme);
        vecteur->setObjectName(QStringLiteral("PicbufFXVec"));
        vecteur->hide();
        auto* palette = new QToolBar(&forme);
        palette->setObjectName(QStringLiteral("palette32"));
        musique = palette->addAction(QStringLiteral("m"));
        musique->setObjectName(QStringLiteral("musique"));
        cdrom = palette->addAction(QStringLiteral("c"));
        cdrom->setObjectName(QStringLiteral("cdrom"));
        forme.show();
    }
    // Qt parent and owner of the frames and the palette; the pointers below die with it.
    QWidget forme;
    PictureBox* image = nullptr;
    VectorBox* vecteur = nullptr;
    QAction* musique = nullptr;
    QAction* cdrom = nullptr;
};

class EtatDocumentTest : public OrvantelTest {
  protected:
    void SetUp() override {
        OrvantelTest::SetUp();
        f = std::make_unique<Orvantel>();
        panneau()->setText(QStringLiteral("before"));
    }
    void TearDown() override {
        // The window goes first, while the globals still hold their state, and the recordset is
        // closed before the database it reads.
        f.reset();
        Rs_Selection.close();
        base.close();
        Reinitialiser_Documents();
        Reinitialiser_Fiche_Courante();
        OrvantelTest::TearDown();
    }

    QLabel* panneau() { return f->Panneau(QStringLiteral("fichier")); }

    // The documents of the shown card: `nombre` entries, the current one
    // labelled `libelle`.
    static void documents(int nombre, int courant, const QString& libelle = {}) {
        // One entry is kept even for zero documents. Otherwise courant must be below nombre,
        // because the label is written at that index without a check.
        Documents_Fiche.assign(std::max(nombre, 1), Document_Fiche{});
        Nb_Documents = nombre;
        Document_Courant = courant;
        if (nombre > 0) Documents_Fiche[courant].Label = libelle;
    }

    // Rs_Selection on one card whose stock$Musique holds `musique` (Null for
    // nothing); without the field when `avec_champ` is false.
    void carte(std::optional<QString> musique, bool avec_champ = true) {
        base = db::Database::create(folders.path(QStringLiteral("c%1.mdb").arg(++numero)));
        base.execute(avec_champ ? QStringLiteral("create table T ([Titre] text(20), "
                                                 "[stock$Musique] text(255))")
                                : QStringLiteral("create table T ([Titre] text(20))"));
        if (avec_champ) {
            // An empty string is stored as text and a missing one as Null: the table of cases
            // below tells the two apart.
            base.execute(QStringLiteral("insert into T values ('a', ?)"),
                         {musique ? db::Value(*musique) : db::Value()});
        } else {
            base.execute(QStringLiteral("insert into T values ('a')"));
        }
        Rs_Selection = base.openRecordset(QStringLiteral("select * from T"));
    }

    std::unique_ptr<Orvantel> f;
    db::Database base;
    int numero = 0;
};

TEST_F(EtatDocumentTest, WithoutCardViewNothingChanges) {
    documents(1, 0);
    Maj_Etat_Document(f.get());
    EXPECT_EQ(panneau()->text(), QStringLiteral("before"));
}

// On the model-based card the panel's visibility is never changed, and the
// palette shows the sound and the removable medium.
TEST_F(EtatDocumentTest, ModelCardPaletteShowsSoundAndMedium) {
    Forme forme;
    forme.image->setTag(QStringLiteral("/cd/IMG.JPG"));
    struct Cas {
        const char* nom;
        std::optional<QString> musique;
        bool avec_champ;
        QString libelle;
        bool image_visible;
        bool musique_attendue, cdrom_attendu;
    };
    // musique is expected when the picture shows and the sound field is either absent from the
    // table or holds a non-empty text. cdrom is expected when the picture shows and the label is
    // neither empty nor starts with a tilde: PHOTOS98 shows it, ~4 does not.
    const Cas cas[] = {
        {"sound and volume label", QStringLiteral("/s/a.wav"), true, QStringLiteral("PHOTOS98"),
         true, true, true},
        {"empty sound, hard disk", QString(), true, QString(), true, false, false},
        {"Null sound", std::nullopt, true, QStringLiteral("PHOTOS98"), true, false, true},
        {"type marker", QStringLiteral("/s/a.wav"), true, QStringLiteral("~4"), true, true, false},
        {"picture hidden", QStringLiteral("/s/a.wav"), true, QStringLiteral("CD"), false, false,
         false},
        {"table without the field", std::nullopt, false, QString(), true, true, false},
        {"table without the field, picture hidden", std::nullopt, false, QString(), false, false,
         false},
    };
    for (const Cas& c : cas) {
        carte(c.musique, c.avec_champ);
        documents(1, 0, c.libelle);
        forme.image->setVisible(c.image_visible);
        // Tried with the panel shown and then hidden, since one state alone could not tell an
        // untouched panel from one set to that state. isHidden reads the panel's own flag;
        // isVisible would be false throughout, as the main window is not shown here.
        for (bool visible : {true, false}) {
            panneau()->setVisible(visible);
            Maj_Etat_Document(&forme.forme);
            EXPECT_EQ(!panneau()->isHidden(), visible) << c.nom;
        }
        EXPECT_EQ(panneau()->text(), QStringLiteral("  IMG.JPG  ")) << c.nom;
        EXPECT_EQ(forme.musique->isVisible(), c.musique_attendue) << c.nom;
        EXPECT_EQ(forme.cdrom->isVisible(), c.cdrom_attendu) << c.nom;
        Rs_Selection.close();
        base.close();
    }
    // A card without any document entry.
    carte(QString());
    // The list is really empty here, unlike what documents() leaves, so there is no current label
    // to read. The action starts visible so that the call has to hide it.
    Nb_Documents = 0;
    Document_Courant = 0;
    Documents_Fiche.clear();
    forme.image->show();
    forme.cdrom->setVisible(true);
    Maj_Etat_Document(&forme.forme);
    EXPECT_FALSE(forme.cdrom->isVisible());
}

// The typed card shows the name of its document, and its position among
// several, in the panel, which hides with the picture.
class EtatDocumentTypeTest : public SessionTest {
  protected:
    void TearDown() override {
        Reinitialiser_Documents();
        Reinitialiser_Fiche_Courante();
        SessionTest::TearDown();
    }
};

TEST_F(EtatDocumentTypeTest, TypedCardPanelGivesTheNameAndPosition) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3);
    Type_Vue = 1;
    Fiche_Double = true;
    {
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1));
    ASSERT_NE(fiche, nullptr);
    // A hidden form counts as showing its picture: the window is shown.
    f.show();
    QLabel* panneau = f.Panneau(QStringLiteral("fichier"));
    struct Cas {
        const char* image;
        const char* dessin;
        int nombre, courant, volet;
        bool image_visible;
        const char* texte;
        bool panneau_visible;
    };
    // A single document gives its name between two spaces on either side. Among several the
    // position follows, counted from one: index 1 of 3 reads 2/3. The tag "~4 /Docs/Lettre.DOC"
    // loses its marker and folder. A tag on the vector frame wins over the picture's, as Plan.WPG
    // does over image.jpg, even though that frame is hidden.
    const Cas cas[] = {
        // The file's name as it is written: "img01.jpg" would be another file.
        {"/Photos/IMG01.JPG", "", 1, 0, 0, true, "  IMG01.JPG  ", true},
        {"/Photos/IMG02.JPG", "", 3, 1, 0, true, "    IMG02.JPG  2/3   ", true},
        {"~4 /Docs/Lettre.DOC", "", 1, 0, 0, true, "  Lettre.DOC  ", true},
        {"/Photos/IMG01.JPG", "", 1, 0, 0, false, "  IMG01.JPG  ", false},
        {"/a/image.jpg", "/a/Plan.WPG", 1, 0, 0, true, "  Plan.WPG  ", true},
        {"", "", 0, 0, 0, true, "", false},
        // The second pane is the one acted on.
        {"/Photos/B.PNG", "", 1, 0, 1, true, "  B.PNG  ", true},
    };
    for (const Cas& c : cas) {
        Volet_Actif = c.volet;
        // Both panes first get a picture that is not expected, so a name taken from the inactive
        // pane would read x.jpg and fail.
        for (int v = 0; v < 2; ++v) {
            fiche->picbuf[v]->setTag(QStringLiteral("/other/x.jpg"));
            fiche->picFXVec[v]->setTag({});
            fiche->picFXVec[v]->hide();
        }
        fiche->picbuf[c.volet]->setTag(QString::fromLatin1(c.image));
        fiche->picFXVec[c.volet]->setTag(QString::fromLatin1(c.dessin));
        fiche->picbuf[c.volet]->setVisible(c.image_visible);
        Documents_Fiche.assign(std::max(c.nombre, 1), Document_Fiche{});
        Nb_Documents = c.nombre;
        Document_Courant = c.courant;
        // Starts opposite to the expected state, so a call that leaves the visibility alone fails.
        panneau->setVisible(!c.panneau_visible);
        Maj_Etat_Document(fiche);
        EXPECT_EQ(panneau->text(), QString::fromLatin1(c.texte)) << c.image;
        EXPECT_EQ(!panneau->isHidden(), c.panneau_visible) << c.image;
    }
    // The main window asking finds the loaded typed card.
    Volet_Actif = 0;
    // The last case left both vector tags empty and one entry in the document list, so the picture
    // of pane 0 is what gets named.
    fiche->picbuf[0]->setTag(QStringLiteral("/x/Z.TIF"));
    fiche->picbuf[0]->show();
    Nb_Documents = 1;
    Maj_Etat_Document(&f);
    EXPECT_EQ(panneau->text(), QStringLiteral("  Z.TIF  "));
}

// No card shown, no document named: neither after the catalogue is closed
// and an empty one opened, nor in a view of several cards.
TEST_F(EtatDocumentTypeTest, PanelEmptiedWhenNoCardIsShown) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3);
    creerCatalogue(QStringLiteral("Vide"), 0);
    f.show();
    QLabel* panneau = f.Panneau(QStringLiteral("fichier"));
    for (const bool fermer : {true, false}) {
        SCOPED_TRACE(fermer ? "closed, empty catalogue opened" : "thumbnail view");
        Type_Vue = 1;
        Fiche_Double = false;
        {
            ScriptedDialogs dialogues;
            ouvrir(dialogues, QStringLiteral("Photos"));
        }
        auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1));
        ASSERT_NE(fiche, nullptr);
        Volet_Actif = 0;
        fiche->picbuf[0]->setTag(QStringLiteral("/x/demo01.jpg"));
        fiche->picbuf[0]->show();
        Nb_Documents = 1;
        Maj_Etat_Document(fiche);
        // Stops here if the panel was not filled, as an empty panel at the end would then prove
        // nothing.
        ASSERT_EQ(panneau->text(), QStringLiteral("  demo01.jpg  "));
        if (fermer) {
            f.MC_FERMER_Click();
            ScriptedDialogs dialogues;
            ouvrir(dialogues, QStringLiteral("Vide"), true);
        } else {
            // Type_Vue changes between the two calls: the first still runs with kind 1, the second
            // with kind 4.
            Charger_Vue(2);
            Type_Vue = 4;
            Charger_Vue(1);
        }
        EXPECT_EQ(panneau->text(), QString());
        Charger_Vue(2);
        f.MC_FERMER_Click();
    }
}

}  // namespace
