/*
 * Drives the two catalogue-level administrator dialogs, then the ConfigGene grid, against a real
 * catalogue database and reads the stored rows back. The dialog tests run the same script twice,
 * once per entry of genres(), so both dialogs are held to the same behaviour. The replies are
 * queued in a ScriptedDialogs before the dialog is shown, because showing it blocks until it
 * closes. Admin_Poste_Identifie is shared by everything here: false leads to a definition or an
 * identification, true to change mode, so tests put it back to false between two showings. The
 * grid tests type into cells and compare registry rows before and after saving.
 */
#include <functional>

#include "core/brouiller.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/textes.h"
#include "rights/formes_droits.h"
#include "rights/mot_de_passe.h"
#include "rights/tests/base_catalogues.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// Takes the expected text from the language table, so the tests hold in whichever language is
// loaded. The dialogs answer with 7 for a refused name, 6 for a refused password and 22 for a name
// that cannot be stored.
QString admin(int n) { return Texte_Langue(QStringLiteral("ADMIN"), n); }

// A catalogue database with the catalogues "Photos", "Cartes" and "Timbres",
// a value list and the empty Admin$ row; "Photos" is the current catalogue.
class AdminCatalogueTest : public BaseCataloguesTest {
  protected:
    void SetUp() override {
        BaseCataloguesTest::SetUp();
        for (const char* nom : {"Photos", "Cartes", "Timbres"}) creerCatalogue(nom);
        // This table belongs to no catalogue. The grid tests rely on its presence: it must not
        // turn up as a column.
        Base_Courante.execute(QStringLiteral("create table [liste$Couleurs] ([Valeur] text(50))"));
        // Must stay the catalogue named in the condition of genres(), otherwise AdminPrinc would
        // write one row and lire() would read another.
        Catalogue_Courant = QStringLiteral("Photos");
    }

    // The two dialogs and their rows: [0] AdminPrinc on Photos, [1] AdminSys.
    struct Genre {
        // Printed by failing expectations, to tell which of the two dialogs broke the shared
        // script.
        const char* nom;
        // Builds a new dialog at each call and returns once it has closed, so the replies must be
        // queued beforehand.
        std::function<void()> montrer;
        QString table;
        QString colonne_nom;
        QString colonne_mot;
        // Appended directly to the table name, hence its leading blank. It is empty for Admin$,
        // where the single row needs no filter.
        QString condition;
    };
    static std::vector<Genre> genres() {
        return {{"AdminPrinc",
                 [] {
                     AdminPrinc a;
                     platform::forms::showModal(&a);
                 },
                 QStringLiteral("20vetrask"), Nom_Colonne_Administrateur, Nom_Colonne_Password,
                 QStringLiteral(" where [NomCatalogue] = 'Photos'")},
                {"AdminSys",
                 [] {
                     AdminSys a;
                     platform::forms::showModal(&a);
                 },
                 QStringLiteral("Admin$"), Nom_Colonne_AdminSys, Nom_Colonne_PassSys, QString()}};
    }
    // Gives the stored form of one column, still scrambled or hashed. For AdminPrinc the statement
    // ends in "from [20vetrask] where [NomCatalogue] = 'Photos'"; for AdminSys it ends after
    // [Admin$].
    static QString lire(const Genre& g, const QString& colonne) {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select [%1] from [%2]%3").arg(colonne, g.table, g.condition),
            db::RecordsetType::Snapshot);
        return Texte_Non_Nul(rs.field(colonne));
    }
    // Prepares a row without going through a dialog. The values are stored as given, so the caller
    // scrambles the name and hashes or scrambles the password first.
    static void ecrire(const Genre& g, const QString& nom, const QString& mot) {
        Base_Courante.execute(QStringLiteral("update [%1] set [%2] = ?, [%3] = ?%4")
                                  .arg(g.table, g.colonne_nom, g.colonne_mot, g.condition),
                              {nom, mot});
    }
    // Serves both dialogs through their common base class. The click is handled before this
    // returns, so a message it raises must already be queued. A failed ASSERT leaves this helper
    // alone, not the calling test.
    static void saisir(QWidget* w, const QString& nom, const QString& mot) {
        auto* a = dynamic_cast<Dialogue_Identification*>(w);
        ASSERT_NE(a, nullptr);
        a->admin[0]->setText(nom);
        a->admin[1]->setText(mot);
        a->Command1->click();
    }
    // Queues the reply to the second typing. The password is captured by value because the lambda
    // runs later, when this function has long returned.
    static void confirmer(ScriptedDialogs& d, const QString& mot) {
        d.expectModal([mot](QWidget* w) {
            auto* c = dynamic_cast<Confirmation*>(w);
            ASSERT_NE(c, nullptr);
            c->password[1]->setText(mot);
            c->Command1->click();
        });
    }
};

// Two showings per dialog: the first defines the administrator in an empty row, the second
// identifies against what the first one stored.
TEST_F(AdminCatalogueTest, DefiningThenIdentifyingBothAdministrators) {
    for (const Genre& g : genres()) {
        {
            // The row as made: nothing defined, so a definition.
            ScriptedDialogs d;
            d.expectModal([](QWidget* w) { saisir(w, "Dupont", "secret"); });
            confirmer(d, QStringLiteral("secret"));
            g.montrer();
        }
        EXPECT_TRUE(Admin_Poste_Identifie) << g.nom;
        QString nom = lire(g, g.colonne_nom);
        // The name is scrambled reversibly: the stored text differs from "Dupont", and running
        // Brouiller over it in place gives "Dupont" back. The password, in contrast, can only be
        // verified against its hash.
        EXPECT_NE(nom, QStringLiteral("Dupont")) << g.nom;
        Brouiller(nom, Cle_Brouillage);
        EXPECT_EQ(nom, QStringLiteral("Dupont")) << g.nom;
        const QString stocke = lire(g, g.colonne_mot);
        EXPECT_TRUE(stocke.startsWith(QStringLiteral("$y$"))) << g.nom;
        EXPECT_TRUE(Verifier_Mot_De_Passe_Hache(QStringLiteral("secret"), stocke));

        // Back to an unidentified session. With the flag still true the next showing would be
        // change mode, with the name already filled in.
        Admin_Poste_Identifie = false;
        ScriptedDialogs d;
        // Captures by reference, which holds because the script runs inside g.montrer() below
        // while these locals are alive. It needs `d` to queue each message just before the click
        // that raises it.
        d.expectModal([&](QWidget* w) {
            auto* a = static_cast<Dialogue_Identification*>(w);
            // A different case, a trailing blank and an unknown name: the comparison is exact and
            // nothing is trimmed.
            for (const char* faux : {"dupont", "Dupont ", "Durand"}) {
                d.expectMessage(Answer::Ok, admin(7));
                saisir(w, QString::fromLatin1(faux), "secret");
                EXPECT_TRUE(a->admin[0]->text().isEmpty());
                EXPECT_TRUE(a->admin[1]->text().isEmpty());
                EXPECT_FALSE(Admin_Poste_Identifie);
            }
            // With the right name, a wrong password empties the password box alone, so the name
            // need not be typed again.
            d.expectMessage(Answer::Ok, admin(6));
            saisir(w, "Dupont", "Secret");
            EXPECT_EQ(a->admin[0]->text(), QStringLiteral("Dupont"));
            EXPECT_TRUE(a->admin[1]->text().isEmpty());
            // After three wrong names and one wrong password the same dialog still accepts the
            // right pair.
            saisir(w, "Dupont", "secret");
            EXPECT_FALSE(a->isVisible());
        });
        g.montrer();
        EXPECT_TRUE(Admin_Poste_Identifie) << g.nom;
        // An identification leaves a hashed password as it was.
        EXPECT_EQ(lire(g, g.colonne_mot), stocke);
        // The flag is global: left true, it would put the second dialog of the loop straight into
        // change mode.
        Admin_Poste_Identifie = false;
    }
}

// These two dialogs ask for the second typing even when the password is the stored one, unlike
// Administrateur, which skips it in that case.
TEST_F(AdminCatalogueTest, ChangeModeAsksTheConfirmationEvenForTheSamePassword) {
    for (const Genre& g : genres()) {
        ecrire(g, Brouille(QStringLiteral("Dupont")), Hacher_Mot_De_Passe(QStringLiteral("mot")));
        // Selects change mode: the stored name is shown unscrambled and the password box starts
        // empty.
        Admin_Poste_Identifie = true;
        ScriptedDialogs d;
        d.expectModal([](QWidget* w) {
            auto* a = static_cast<Dialogue_Identification*>(w);
            EXPECT_EQ(a->admin[0]->text(), QStringLiteral("Dupont"));
            EXPECT_TRUE(a->admin[1]->text().isEmpty());
            saisir(w, "Durand", "mot");
        });
        confirmer(d, QStringLiteral("mot"));
        g.montrer();
        // Scrambling the same text gives the same result, so stored names can be compared in their
        // scrambled form.
        EXPECT_EQ(lire(g, g.colonne_nom), Brouille(QStringLiteral("Durand"))) << g.nom;
        // A cancelled confirmation keeps everything.
        ScriptedDialogs d2;
        d2.expectModal([](QWidget* w) { saisir(w, "Martin", "autre"); });
        d2.expectModal([](QWidget* w) { static_cast<Confirmation*>(w)->Command2->click(); });
        g.montrer();
        // The expected name is the one from the first change, "Durand": "Martin" was typed but its
        // confirmation was cancelled.
        EXPECT_EQ(lire(g, g.colonne_nom), Brouille(QStringLiteral("Durand"))) << g.nom;
        Admin_Poste_Identifie = false;
    }
}

TEST_F(AdminCatalogueTest, AnEmptiedNameAsksForANewDefinition) {
    for (const Genre& g : genres()) {
        // The hash is left in place on purpose. An empty name alone makes the dialog ask for a
        // definition, and the old password "mot" is neither requested nor kept.
        ecrire(g, QString(), Hacher_Mot_De_Passe(QStringLiteral("mot")));
        ScriptedDialogs d;
        d.expectModal([](QWidget* w) { saisir(w, "Neuf", "nouveau"); });
        confirmer(d, QStringLiteral("nouveau"));
        g.montrer();
        EXPECT_TRUE(Admin_Poste_Identifie) << g.nom;
        EXPECT_TRUE(Verifier_Mot_De_Passe_Hache(QStringLiteral("nouveau"), lire(g, g.colonne_mot)));
        Admin_Poste_Identifie = false;
    }
}

TEST_F(AdminCatalogueTest, AnOlderScrambledPasswordIdentifiesAndIsHashedAtOnce) {
    for (const Genre& g : genres()) {
        // Here the password is in the reversible scrambled form too, as opposed to the hash the
        // dialogs write.
        ecrire(g, Brouille(QStringLiteral("Dupont")), Brouille(QStringLiteral("ancien")));
        ScriptedDialogs d;
        // No confirmation is queued: the conversion to a hash happens within an ordinary
        // identification, without asking anything more.
        d.expectModal([](QWidget* w) { saisir(w, "Dupont", "ancien"); });
        g.montrer();
        EXPECT_TRUE(Admin_Poste_Identifie) << g.nom;
        const QString stocke = lire(g, g.colonne_mot);
        EXPECT_TRUE(stocke.startsWith(QStringLiteral("$y$"))) << g.nom;
        EXPECT_TRUE(Verifier_Mot_De_Passe_Hache(QStringLiteral("ancien"), stocke));
        Admin_Poste_Identifie = false;
    }
}

TEST_F(AdminCatalogueTest, RefusalsStoreNothing) {
    for (const Genre& g : genres()) {
        {
            // A name the scrambled form cannot hold.
            ScriptedDialogs d;
            // This script ends with the dialog still open. ScriptedDialogs then closes it, which
            // lets montrer() return.
            d.expectModal([&](QWidget* w) {
                d.expectMessage(Answer::Ok, admin(22));
                saisir(w, QStringLiteral("Łukasz"), "x");
                EXPECT_TRUE(w->isVisible());
            });
            g.montrer();
        }
        {
            // Annuler.
            ScriptedDialogs d;
            d.expectModal([](QWidget* w) {
                auto* a = static_cast<Dialogue_Identification*>(w);
                a->admin[0]->setText(QStringLiteral("Dupont"));
                a->admin[1]->setText(QStringLiteral("x"));
                a->Command2->click();
            });
            g.montrer();
        }
        // One check for both attempts above: the refused name and the cancelled entry must have
        // left the row empty.
        EXPECT_FALSE(Admin_Poste_Identifie) << g.nom;
        EXPECT_TRUE(lire(g, g.colonne_nom).isEmpty()) << g.nom;
        EXPECT_TRUE(lire(g, g.colonne_mot).isEmpty()) << g.nom;
    }
    // Without a row to hold the administrator: the error box, nothing stored.
    Catalogue_Courant = QStringLiteral("Inconnu");
    // Takes away the single row AdminSys writes to. AdminPrinc is in the same position through
    // "Inconnu", which has no registry row.
    Base_Courante.execute(QStringLiteral("delete from [Admin$]"));
    for (const Genre& g : genres()) {
        ScriptedDialogs d;
        // No confirmation follows in the queue: the missing row is reported before a second typing
        // is asked for.
        d.expectModal([](QWidget* w) { saisir(w, "Dupont", "x"); });
        d.expectMessage(Answer::Ok);
        g.montrer();
        EXPECT_FALSE(Admin_Poste_Identifie) << g.nom;
    }
}

// ---- The system administration grid ----

using ConfigGeneSansCatalogueTest = BaseCataloguesTest;

// Runs on the bare base fixture, so no catalogue exists. Column 0 with the row labels remains, and
// the five rows are the heading, the name, the password and the two codes. OK must still close the
// dialog normally.
TEST_F(ConfigGeneSansCatalogueTest, ADatabaseWithoutCatalogueShowsTheFixedColumnAlone) {
    Base_Courante.execute(QStringLiteral("create table [liste$Couleurs] ([Valeur] text(50))"));
    ConfigGene g;
    EXPECT_EQ(g.MSFlexGrid1->columnCount(), 1);
    EXPECT_EQ(g.MSFlexGrid1->rowCount(), 5);
    g.Bouton_ok->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
}

class ConfigGeneTest : public AdminCatalogueTest {
  protected:
    // The rows must exist before they are filled, so the parent set-up comes first. The three
    // catalogues differ on purpose: Photos has no administrator, Cartes has one and a level-2
    // code, Timbres has one without codes.
    void SetUp() override {
        AdminCatalogueTest::SetUp();
        Ecrire_Registre(QStringLiteral("Cartes"), Nom_Colonne_Administrateur,
                        Brouille(QStringLiteral("Alice")));
        Ecrire_Registre(QStringLiteral("Cartes"), Nom_Colonne_Password,
                        Hacher_Mot_De_Passe(QStringLiteral("alice")));
        Ecrire_Registre(QStringLiteral("Cartes"), Nom_Colonne_CodeDevalid1,
                        Brouille(QStringLiteral("code2")));
        Ecrire_Registre(QStringLiteral("Timbres"), Nom_Colonne_Administrateur,
                        Brouille(QStringLiteral("Bruno")));
        Ecrire_Registre(QStringLiteral("Timbres"), Nom_Colonne_Password,
                        Hacher_Mot_De_Passe(QStringLiteral("bruno")));
    }
    // Finds a catalogue by its heading, so that the tests do not depend on the column order. The
    // search starts at 1 because column 0 holds the row labels; -1 means not found.
    static int colonne(const ConfigGene& g, const QString& catalogue) {
        for (int c = 1; c < g.MSFlexGrid1->columnCount(); ++c) {
            if (g.MSFlexGrid1->item(0, c)->text() == catalogue) return c;
        }
        return -1;
    }
    // A table widget returns a null item for a cell that was never filled; it counts as empty text
    // here.
    static QString cellule(const ConfigGene& g, int r, int c) {
        const QTableWidgetItem* i = g.MSFlexGrid1->item(r, c);
        return i ? i->text() : QString();
    }
    static QString registre(const QString& catalogue, const QString& colonne) {
        db::Recordset rs = Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Snapshot);
        return Texte_Non_Nul(rs.field(colonne));
    }
    // Types into a cell through the edit box, ended by `fin`.
    static void taper(ConfigGene& g, int r, int c, const QString& texte,
                      Qt::Key fin = Qt::Key_Return) {
        // The dialog must have been shown beforehand: a child widget of a hidden window does not
        // count as visible, and the check on TextEdit would fail.
        g.MSFlexGrid1->setCurrentCell(r, c);
        g.Editer_Cellule(32);
        ASSERT_TRUE(g.TextEdit->isVisible());
        g.TextEdit->setText(texte);
        touche(g.TextEdit, fin);
    }
};

TEST_F(ConfigGeneTest, TheGridListsTheCataloguesOnly) {
    ConfigGene g;
    // Four columns are the labels plus three catalogues; the value list and Admin$ add none.
    ASSERT_EQ(g.MSFlexGrid1->columnCount(), 4);
    ASSERT_EQ(g.MSFlexGrid1->rowCount(), 5);
    QStringList noms;
    for (int c = 1; c < 4; ++c) noms << cellule(g, 0, c);
    // Sorted because the test makes no demand on the order of the columns.
    noms.sort();
    EXPECT_EQ(noms, QStringList({"Cartes", "Photos", "Timbres"}));
    const int cartes = colonne(g, QStringLiteral("Cartes"));
    EXPECT_EQ(cellule(g, 1, cartes), QStringLiteral("Alice"));
    EXPECT_EQ(cellule(g, 2, cartes), QString());  // never a stored password
    EXPECT_EQ(cellule(g, 3, cartes), QStringLiteral("code2"));
    EXPECT_EQ(cellule(g, 1, 0), Texte_Langue(QStringLiteral("CONFIGG"), 5));
    EXPECT_EQ(cellule(g, 2, 0), admin(2));
    EXPECT_FALSE(g.TextEdit->isVisible());
}

TEST_F(ConfigGeneTest, EditingKeys) {
    ConfigGene g;
    g.show();
    const int cartes = colonne(g, QStringLiteral("Cartes"));
    // A click opens the box with the cell's text.
    g.MSFlexGrid1->setCurrentCell(1, cartes);
    // Emitting the signal does not move the current cell as a real click would, so it is set just
    // before.
    emit g.MSFlexGrid1->cellClicked(1, cartes);
    EXPECT_TRUE(g.TextEdit->isVisible());
    EXPECT_EQ(g.TextEdit->text(), QStringLiteral("Alice"));
    // Escape leaves the cell as it was.
    g.TextEdit->setText(QStringLiteral("Zoé"));
    touche(g.TextEdit, Qt::Key_Escape);
    EXPECT_FALSE(g.TextEdit->isVisible());
    EXPECT_EQ(cellule(g, 1, cartes), QStringLiteral("Alice"));
    // A letter typed on the grid starts the box with that letter alone.
    touche(g.MSFlexGrid1, Qt::Key_B, QStringLiteral("b"));
    EXPECT_TRUE(g.TextEdit->isVisible());
    EXPECT_EQ(g.TextEdit->text(), QStringLiteral("b"));
    // Up on row 1 keeps the text and stays; Down moves and keeps.
    touche(g.TextEdit, Qt::Key_Up);
    // Row 0 holds the headings, so Up from row 1 stores the text but has nowhere to go.
    EXPECT_EQ(cellule(g, 1, cartes), QStringLiteral("b"));
    EXPECT_EQ(g.MSFlexGrid1->currentRow(), 1);
    taper(g, 1, cartes, QStringLiteral("Carla"), Qt::Key_Down);
    EXPECT_EQ(cellule(g, 1, cartes), QStringLiteral("Carla"));
    EXPECT_EQ(g.MSFlexGrid1->currentRow(), 2);
    // Row 4 is the last one: Down stores the text and the current cell stays where it is.
    taper(g, 4, cartes, QStringLiteral("code3"), Qt::Key_Down);
    EXPECT_EQ(g.MSFlexGrid1->currentRow(), 4);
    EXPECT_EQ(cellule(g, 4, cartes), QStringLiteral("code3"));
    // A password is masked while typed and never lands in its cell.
    g.MSFlexGrid1->setCurrentCell(2, cartes);
    g.Editer_Cellule(32);
    EXPECT_EQ(g.TextEdit->echoMode(), QLineEdit::Password);
    g.TextEdit->setText(QStringLiteral("neuf"));
    touche(g.TextEdit, Qt::Key_Return);
    EXPECT_EQ(cellule(g, 2, cartes), QString());
    // The typed password waits outside the grid, under its column number, until OK saves it.
    EXPECT_EQ(g.Mots_De_Passe().at(cartes), QStringLiteral("neuf"));
    // Bouton_def throws every change away.
    g.Bouton_def->click();
    // The column is looked up again because Bouton_def may have rebuilt the grid.
    EXPECT_EQ(cellule(g, 1, colonne(g, QStringLiteral("Cartes"))), QStringLiteral("Alice"));
    EXPECT_TRUE(g.Mots_De_Passe().empty());
}

TEST_F(ConfigGeneTest, OkWritesEveryColumnAndAnnulerNothing) {
    // Kept for an exact comparison at the end. Hashing "bruno" again would give another text
    // because of the salt, so an equal text proves that the column was not rewritten.
    const QString mot_bruno = registre(QStringLiteral("Timbres"), Nom_Colonne_Password);
    {
        ScriptedDialogs d;
        ConfigGene g;
        g.show();
        taper(g, 1, colonne(g, QStringLiteral("Photos")), QStringLiteral("Paul"));
        taper(g, 2, colonne(g, QStringLiteral("Photos")), QStringLiteral("paul"));
        taper(g, 1, colonne(g, QStringLiteral("Cartes")), QString());
        // The pending edits cover both directions, a name added to Photos and a name emptied in
        // Cartes. Neither may reach the registry.
        g.Bouton_Annuler->click();
    }
    EXPECT_EQ(registre(QStringLiteral("Photos"), Nom_Colonne_Administrateur), QString());
    EXPECT_EQ(registre(QStringLiteral("Cartes"), Nom_Colonne_Administrateur),
              Brouille(QStringLiteral("Alice")));

    ConfigGene g;
    g.show();
    const int photos = colonne(g, QStringLiteral("Photos"));
    taper(g, 1, photos, QStringLiteral("Paul"));
    taper(g, 2, photos, QStringLiteral("paul"));
    taper(g, 3, photos, QStringLiteral("deux"));
    taper(g, 4, photos, QStringLiteral("trois"));
    taper(g, 1, colonne(g, QStringLiteral("Cartes")), QString());
    g.Bouton_ok->click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(registre(QStringLiteral("Photos"), Nom_Colonne_Administrateur),
              Brouille(QStringLiteral("Paul")));
    // A salted hash cannot be predicted, so it is verified; the names and codes around it are
    // compared in their scrambled form.
    EXPECT_TRUE(Verifier_Mot_De_Passe_Hache(
        QStringLiteral("paul"), registre(QStringLiteral("Photos"), Nom_Colonne_Password)));
    EXPECT_EQ(registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid1),
              Brouille(QStringLiteral("deux")));
    EXPECT_EQ(registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid2),
              Brouille(QStringLiteral("trois")));
    // An emptied name is stored empty; a password cell left alone keeps it.
    EXPECT_EQ(registre(QStringLiteral("Cartes"), Nom_Colonne_Administrateur), QString());
    EXPECT_EQ(registre(QStringLiteral("Timbres"), Nom_Colonne_Password), mot_bruno);
    EXPECT_EQ(registre(QStringLiteral("Cartes"), Nom_Colonne_CodeDevalid1),
              Brouille(QStringLiteral("code2")));
}

TEST_F(ConfigGeneTest, ARefusedOrFailedSaveWritesNothing) {
    // Flattens the fields of the registry rows into one list. The fixed row order makes two
    // snapshots equal exactly when their contents are.
    const auto instantane = [] {
        QStringList tout;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [20vetrask] order by [NomCatalogue]"),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) tout << Texte_Non_Nul(rs.field(i));
        }
        return tout;
    };
    const QStringList avant = instantane();
    ConfigGene g;
    g.show();
    // This name can be stored, while the code typed next in another column cannot. An unchanged
    // snapshot therefore shows that one refused text holds back the whole save.
    taper(g, 1, colonne(g, QStringLiteral("Cartes")), QStringLiteral("Zoë"));
    taper(g, 4, colonne(g, QStringLiteral("Timbres")), QStringLiteral("Łódź"));
    {
        ScriptedDialogs d;
        // The message has to name the catalogue whose text was refused.
        d.expectMessage(Answer::Ok, QStringLiteral("Timbres"));
        g.Bouton_ok->click();
        EXPECT_TRUE(g.isVisible());
    }
    EXPECT_EQ(instantane(), avant);
    // A name too long for its column fails in the database: every row stays.
    taper(g, 4, colonne(g, QStringLiteral("Timbres")), QStringLiteral("quatre"));
    // Puts a valid change in each catalogue, so that a row written before the failing one would
    // show up in the snapshot.
    for (const char* c : {"Cartes", "Photos", "Timbres"}) {
        taper(g, 3, colonne(g, QString::fromLatin1(c)), QStringLiteral("nouveau"));
    }
    // 300 characters pass the check on letters and fail at the column's length, so this error
    // comes from the database.
    taper(g, 1, colonne(g, QStringLiteral("Timbres")), QString(300, QLatin1Char('x')));
    {
        ScriptedDialogs d;
        d.expectMessage(Answer::Ok);
        g.Bouton_ok->click();
    }
    EXPECT_EQ(instantane(), avant);
}

}  // namespace
