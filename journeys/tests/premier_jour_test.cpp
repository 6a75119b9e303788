// The first day of a user: the demonstration catalogue looked through in the
// four views, a catalogue of their own made, a folder of pictures acquired,
// fields filled, a search, marks, a basket, a printed list, quitting; then the
// next start finds everything as it was left.

#include <Magick++.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "baskets/fenetre_paniers.h"
#include "baskets/glisser.h"
#include "baskets/paniers.h"
#include "cards/fichetyp.h"
#include "catalogues/nouveaucata.h"
#include "core/modifchamp.h"
#include "core/modifstructure.h"
#include "core/plan_paniers.h"
#include "core/structure.h"
#include "documents/acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/selection_fichiers.h"
#include "journeys/tests/parcours_fixture.h"
#include "printing/impression_dialogue.h"
#include "search/recherche_multi.h"
#include "views/fiche_mosaique.h"
#include "views/selection.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace parcours {
namespace {

// A picture file of a colour made here, in any format the kit writes; several
// colours make a file of several pages.
void Image(const QString& chemin, const char* format, std::initializer_list<const char*> couleurs) {
    // Each colour becomes one 96 by 64 page, so {"green", "red"} gives two pages that the write
    // below joins into a single file.
    std::vector<Magick::Image> pages;
    for (const char* c : couleurs) {
        Magick::Image page(Magick::Geometry(96, 64), Magick::Color(c));
        page.magick(format);
        pages.push_back(page);
    }
    Magick::Blob blob;
    // The pages are encoded in memory and QFile writes the bytes. The format therefore comes from
    // magick() and not from the file's name, which is how "sansextension" can be a JPEG, and Qt
    // handles the accented path.
    Magick::writeImages(pages.begin(), pages.end(), &blob, true);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(static_cast<const char*>(blob.data()), static_cast<qint64>(blob.length()));
}

// Runs the query on the open base and gives its values as text, in the order of the query, for
// comparison with a plain string list. Without an "order by" the caller has to sort before
// comparing.
QStringList Colonne(const QString& sql) {
    QStringList valeurs;
    for (const db::Value& v : Base_Courante.queryColumn(sql)) valeurs << v.toString();
    return valeurs;
}

// Adds to the common journey the pictures to acquire and the check of the moves in one view. Both
// helpers rely on the fixture's folders and on the program's global state, such as Fiche_Courante
// and Nb_Selection.
class PremierJour : public Parcours {
  protected:
    void TearDown() override {
        // The basket step installs a drag starter that refers to its own local variables. A failed
        // ASSERT there returns before the step removes it, so it is removed here as well, before
        // the fixture is taken down.
        Remplacer_Demarreur_Glisser({});
        Parcours::TearDown();
    }

    // The pictures of the day, in a folder beside the program's.
    QStringList photos() {
        const QString dossier = folders.path(QStringLiteral("photos"));
        QDir().mkpath(dossier);
        // Six files for six cards: the TIFF of two pages counts once. The names cover a space, a
        // missing extension, an apostrophe and accents.
        const struct {
            const char* nom;
            const char* format;
            std::initializer_list<const char*> couleurs;
        } fichiers[] = {
            {"plage.jpg", "JPEG", {"orange"}},
            {"port.png", "PNG", {"blue"}},
            {"deux pages.tif", "TIFF", {"green", "red"}},
            {"anime.gif", "GIF", {"yellow"}},
            {"sansextension", "JPEG", {"purple"}},
            {"L'été à Noël.jpg", "JPEG", {"white"}},
        };
        QStringList chemins;
        for (const auto& f : fichiers) {
            const QString chemin = dossier + QLatin1Char('/') + QString::fromUtf8(f.nom);
            Image(chemin, f.format, f.couleurs);
            chemins << chemin;
        }
        // The paths are returned spelled as they were built, since the acquisition step compares
        // them character for character with the sources the cards record.
        return chemins;
    }

    // In a view, the toolbar's moves: next, last, first.
    void parcourir(int type_vue) {
        // To be called just after the view's button, with the first card current. Each run ends
        // back on the first card or row, which the check for the next view relies on.
        ASSERT_EQ(Type_Vue, type_vue);
        ASSERT_NE(Forme_Vue(type_vue), nullptr);
        ASSERT_EQ(Fiche_Courante, 1);
        if (type_vue == 3) {
            // The grid moves with the keys of its rows.
            auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
            ASSERT_NE(grille, nullptr);
            grille->DBGrid1->setFocus();
            Touche(grille->DBGrid1, Qt::Key_Down);
            Touche(grille->DBGrid1, Qt::Key_Down);
            QApplication::processEvents();
            // Rows count from 0 and cards from 1: two steps down from row 0 reach row 2, and with
            // 30 cards the last row is 29.
            EXPECT_EQ(grille->DBGrid1->currentIndex().row(), 2);
            Touche(grille->DBGrid1, Qt::Key_End, {}, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(grille->DBGrid1->currentIndex().row(), Nb_Selection - 1);
            Touche(grille->DBGrid1, Qt::Key_Home, {}, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(grille->DBGrid1->currentIndex().row(), 0);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(bouton("suivante"));
        // The step is one card or more, depending on how many the view moves by: going from card 1
        // to card 2 gives 1.
        const int pas = Fiche_Courante - 1;
        EXPECT_GE(pas, 1);
        ASSERT_NO_FATAL_FAILURE(bouton("fin"));
        // The last card, or the last strip or page of them, is shown.
        if (type_vue == 1) {
            EXPECT_EQ(Fiche_Courante, Nb_Selection);
        } else {
            // The current card need not be the last one here, so the check is only that it lies in
            // the second half: above 15 for 30 cards.
            EXPECT_GT(Fiche_Courante, Nb_Selection / 2);
        }
        ASSERT_NO_FATAL_FAILURE(bouton("debut"));
        EXPECT_EQ(Fiche_Courante, 1);
    }
};

// The steps form one chain: each works on the state the earlier ones left in the program and its
// bases, so they can't be reordered or run alone. The ASSERT checks stop the journey at the first
// step whose result the following ones need.
TEST_F(PremierJour, FromTheDemonstrationToACatalogueOfOnesOwnAndBack) {
    QElapsedTimer chrono;
    chrono.start();
    qint64 duree_acquisition = 0;
    // One script of dialogs serves the whole day. An answer is queued before the action that opens
    // its dialog, and pending() afterwards tells whether a queued answer was left unused.
    ScriptedDialogs d;

    {
        ETAPE("start the program");
        ASSERT_NO_FATAL_FAILURE(demarrer());
        // Canonical paths are compared so that two spellings of the same file, through a link for
        // instance, count as equal.
        EXPECT_EQ(QFileInfo(Chemin_Base).canonicalFilePath(),
                  QFileInfo(base()).canonicalFilePath());
    }
    {
        ETAPE("open the demonstration catalogue");
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("evaluation")));
        EXPECT_EQ(Nb_Fiches, 30);
        EXPECT_EQ(Nb_Selection, 30);
    }
    const struct {
        const char* bouton;
        int type_vue;
    } vues[] = {{"mixte", 2}, {"simple", 1}, {"liste", 3}, {"imagettes", 4}};
    for (const auto& v : vues) {
        ETAPE(std::string("move through the cards in the view ") + v.bouton);
        ASSERT_NO_FATAL_FAILURE(bouton(v.bouton));
        ASSERT_NO_FATAL_FAILURE(parcourir(v.type_vue));
    }
    {
        ETAPE("create a catalogue of one's own");
        ASSERT_NO_FATAL_FAILURE(nouveau_catalogue(d, QStringLiteral("Voyages"),
                                                  QStringLiteral("Vacances d'été"),
                                                  {{"Titre", Type_Texte, "60"},
                                                   {"Prise", Type_Date, ""},
                                                   {"Numero", Type_Reel, ""},
                                                   {"Notes", Type_Memo, ""}}));
        ASSERT_FALSE(d.pending());
        ASSERT_TRUE(Base_Courante.hasTable(QStringLiteral("Voyages")));
        const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Voyages"));
        QStringList noms;
        for (const auto& f : t.fields) noms << f.name;
        // Just the first four names are compared, because the table also has columns of the
        // program's own, such as stock$Source and stock$mark.
        EXPECT_EQ(noms.mid(0, 4), (QStringList{"Titre", "Prise", "Numero", "Notes"}));
        // The demonstration stays open: the new catalogue is opened by hand.
        EXPECT_EQ(Catalogue_Courant, QStringLiteral("evaluation"));
    }
    {
        ETAPE("close the demonstration and open the new catalogue");
        ASSERT_TRUE(fenetre->MC_FERMER->isEnabled());
        fenetre->MC_FERMER->trigger();
        ASSERT_FALSE(Catalogue_Ouvert);
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Voyages"), true));
        EXPECT_EQ(Nb_Fiches, 0);
    }
    const QStringList fichiers = photos();
    QString stockage;
    {
        ETAPE("acquire a folder of pictures");
        QElapsedTimer montre;
        montre.start();
        ASSERT_NO_FATAL_FAILURE(acquerir_dossier(d, folders.path(QStringLiteral("photos")), 6));
        duree_acquisition = montre.elapsed();
        ASSERT_FALSE(d.pending());
        EXPECT_EQ(Nb_Fiches, 6);
        QStringList sources = Colonne(QStringLiteral("select [stock$Source] from [Voyages]"));
        QStringList attendues;
        for (const QString& f : fichiers) attendues << f;
        // The query gives no order, so both lists are sorted. The expected paths are a separate
        // list, which leaves the original one untouched for the last step.
        sources.sort();
        attendues.sort();
        EXPECT_EQ(sources, attendues);
        // Each card's document and thumbnail are in the storage folder.
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Voyages]"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString cible = rs.field(QStringLiteral("stock$Cible")).toString();
            const QString imagette = rs.field(QStringLiteral("stock$imagette")).toString();
            const QString source = rs.field(QStringLiteral("stock$Source")).toString();
            // A document is used where it lies unless the catalogue copies it.
            EXPECT_TRUE(QFileInfo(cible.isEmpty() ? source : cible).isFile())
                << source.toStdString();
            EXPECT_TRUE(QFileInfo(imagette).isFile()) << imagette.toStdString();
            stockage = QFileInfo(imagette).path();
        }
    }
    // The order of the cards as shown, by their references.
    const auto ordre = [] {
        // Reads the cards through the program's own query for the displayed set, not through a
        // query written here, so the result follows the order the user sees. The vectors are later
        // compared element by element, and a mere change of order fails.
        std::vector<qint64> refs;
        db::Recordset rs =
            Base_Courante.openRecordset(Requete_Ensemble(false), db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            refs.push_back(rs.field(QStringLiteral("stock$Refunique")).toLong());
        return refs;
    };
    // Declared outside the steps because it is filled after the typing and compared after the
    // restart.
    std::vector<qint64> ordre_avant;
    {
        ETAPE("fill fields on the typed card");
        ASSERT_NO_FATAL_FAILURE(bouton("simple"));
        auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1));
        ASSERT_NE(fiche, nullptr);
        ASSERT_NO_FATAL_FAILURE(bouton("debut"));
        // The titles go to cards 1 to 4 with the numbers 1 to 4. Cards 5 and 6 keep an empty
        // Numero, which is why the queries on titles ask for "is not null".
        const char* titres[] = {"Plage", "Port", "Plage", "Plage"};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                ASSERT_NO_FATAL_FAILURE(bouton("suivante"));
            }
            // The typed card must move by exactly one card each time, otherwise the titles and
            // numbers would land on the wrong cards.
            ASSERT_EQ(Fiche_Courante, i + 1);
            // The indexes follow the order in which the fields were created: 0 is Titre, 1 is
            // Prise, left empty, and 2 is Numero.
            for (const auto& [k, texte] : {std::pair{0, QString::fromLatin1(titres[i])},
                                           std::pair{2, QString::number(i + 1)}}) {
                saisir(fiche->cFieldData[0][k], texte);
            }
            // Moves the focus out of the last field, as the Tab key would, so that the entry is
            // finished before the card changes.
            fiche->zonetampon->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        // Leaves the fourth card by a move, as the first three were left, before the base is read.
        ASSERT_NO_FATAL_FAILURE(bouton("debut"));
        EXPECT_EQ(Colonne(QStringLiteral("select [Titre] from [Voyages] where [Numero] is not null "
                                         "order by [Numero]")),
                  (QStringList{"Plage", "Port", "Plage", "Plage"}));
        ordre_avant = ordre();
    }
    {
        ETAPE("search on two conditions");
        // Queued before the menu is triggered, because the dialog is shown and answered while
        // trigger() is still running.
        d.expectModal([](QWidget* w) {
            auto* r = dynamic_cast<RechercheMultiCriteres*>(w);
            ASSERT_NE(r, nullptr);
            const auto choisir = [](QListWidget* l, const char* texte) {
                const auto t = l->findItems(QString::fromLatin1(texte), Qt::MatchExactly);
                ASSERT_EQ(t.size(), 1) << texte;
                l->setCurrentItem(t.first());
            };
            choisir(r->Champs, "Titre");
            choisir(r->Operateurs, "=");
            r->valeur->setEditText(QStringLiteral("Plage"));
            // The first condition is added with the AND button. The second is still in the entry
            // fields when OK is clicked and has to count too: the title alone would find three
            // cards.
            r->Bouton_ET->click();
            choisir(r->Champs, "Numero");
            choisir(r->Operateurs, ">=");
            r->valeur->setEditText(QStringLiteral("2"));
            r->Bouton_OK->click();
        });
        ASSERT_TRUE(fenetre->MR_OPTION[2]->isEnabled());
        fenetre->MR_OPTION[2]->trigger();
        ASSERT_FALSE(d.pending());
        EXPECT_EQ(Mode_Selection, 2);
        // Numbers 1, 3 and 4 carry the title "Plage"; the condition on Numero drops 1 and leaves
        // two cards.
        EXPECT_EQ(Nb_Recherchees, 2);
        EXPECT_EQ(Nb_Selection, 2);
    }
    {
        ETAPE("mark the cards found");
        ASSERT_TRUE(fenetre->MR_MARQUER->isEnabled());
        fenetre->MR_MARQUER->trigger();
        EXPECT_EQ(Nb_Marquees, 2);
        EXPECT_EQ(Mode_Selection, 1);
        // The count alone would not tell which cards were marked, so their numbers are read back
        // from the base.
        EXPECT_EQ(Colonne(QStringLiteral("select [Numero] from [Voyages] where [stock$mark] = True "
                                         "order by [Numero]")),
                  (QStringList{"3", "4"}));
    }
    {
        ETAPE("put the marked cards into basket 1");
        ASSERT_NO_FATAL_FAILURE(bouton("imagettes"));
        // Triggering a checked entry would uncheck it, hence the test first.
        if (!fenetre->MF_paniers->isChecked()) fenetre->MF_paniers->trigger();
        ASSERT_TRUE(
            attendre_que([] { return Fenetre_Paniers() && Fenetre_Paniers()->isVisible(); }));
        auto* paniers = dynamic_cast<Paniers*>(Fenetre_Paniers());
        ASSERT_NE(paniers, nullptr);
        auto* vue = dynamic_cast<FicheMosaique*>(Forme_Vue(4));
        ASSERT_NE(vue, nullptr);
        // A drag of the whole page from its background (Ctrl and the left
        // button), dropped on the first basket.
        QObject* source = nullptr;
        QString nom_source;
        // Stands in for the drag itself: it records the widget and the name that would be dragged,
        // and both are then handed to the basket's drop handler.
        Remplacer_Demarreur_Glisser([&](QWidget* w, const QString& nom, bool) {
            source = w;
            nom_source = nom;
        });
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(vue->FicheMosaiqueFond, &appui);
        ASSERT_FALSE(nom_source.isEmpty()) << "no drag started";
        // The drop handler counts baskets from 0, while table and button names count from 1: index
        // 0 here is basket 1 below.
        paniers->CPanier_DragDrop(0, source, nom_source);
        Remplacer_Demarreur_Glisser({});
        std::vector<qint64> panier;
        for (const db::Value& v :
             Base_Paniers.queryColumn(QStringLiteral("select ref from ") +
                                      db::quoteIdentifier(Table_Panier(Catalogue_Courant, 1))))
            panier.push_back(v.toLong());
        // Neither query gives an order, so both sides are sorted. As vectors they also show a
        // reference put in twice, which sets would hide.
        std::sort(panier.begin(), panier.end());
        std::vector<qint64> marquees;
        for (const QString& r : Colonne(QStringLiteral(
                 "select [stock$Refunique] from [Voyages] where [stock$mark] = True")))
            marquees.push_back(r.toLongLong());
        std::sort(marquees.begin(), marquees.end());
        EXPECT_EQ(panier, marquees);
        EXPECT_TRUE(fenetre->Bouton(QStringLiteral("panier1"))->isEnabled());
    }
    const QString pdf = folders.path(QStringLiteral("marquees.pdf"));
    {
        ETAPE("print the list of the marked cards to PDF");
        // The printer set-up comes before printing: it directs the output to a PDF file, which can
        // be read back as text.
        d.expectPrinter(true, [pdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        ASSERT_TRUE(fenetre->MC_CONFIMP->isEnabled());
        fenetre->MC_CONFIMP->trigger();
        d.expectModal([](QWidget* w) {
            auto* i = dynamic_cast<::Impression*>(w);
            ASSERT_NE(i, nullptr);
            i->OptionM[0]->click();
            ASSERT_GT(i->Combo1->count(), 0);
            ASSERT_TRUE(i->OptionS[1]->isEnabled());
            EXPECT_EQ(i->OptionS[1]->text(), T("RECHCIBL", 14));
            i->OptionS[1]->click();
            i->Bouton_OK->click();
        });
        ASSERT_TRUE(fenetre->MC_IMPRIMER->isEnabled());
        fenetre->MC_IMPRIMER->trigger();
        ASSERT_FALSE(d.pending());
        // Needs the pdftotext program on the machine; if it can't start, the wait below fails the
        // test. The final "-" sends the text to standard output.
        QProcess texte;
        texte.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(texte.waitForFinished(60000));
        const QString lu = QString::fromUtf8(texte.readAllStandardOutput());
        // Two marked cards bear this title. A third occurrence would mean that the unmarked card
        // numbered 1 was printed too, and "Port" that the list was not limited to the marks.
        EXPECT_EQ(lu.count(QStringLiteral("Plage")), 2) << lu.toStdString();
        EXPECT_FALSE(lu.contains(QStringLiteral("Port"))) << lu.toStdString();
    }
    {
        ETAPE("quit with Yes");
        ASSERT_NO_FATAL_FAILURE(quitter(d));
        // After quitting, the .old file beside the program must hold the same bytes as the base.
        EXPECT_EQ(contenu(programme() + QStringLiteral("/Orvantel40.old")), contenu(base()));
    }
    {
        ETAPE("start again: everything is there in the same order");
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Voyages")));
        EXPECT_EQ(Nb_Fiches, 6);
        EXPECT_EQ(Nb_Marquees, 2);
        // The marks come back from the base, but the selection mode does not: it was 1 after
        // marking and is 0 on reopening, so the order below is compared over all six cards.
        EXPECT_EQ(Mode_Selection, 0);
        EXPECT_EQ(ordre(), ordre_avant);
        EXPECT_EQ(Colonne(QStringLiteral("select [Titre] from [Voyages] where [Numero] is not null "
                                         "order by [Numero]")),
                  (QStringList{"Plage", "Port", "Plage", "Plage"}));
        EXPECT_FALSE(Panier_Vide(Table_Panier(Catalogue_Courant, 1)));
        // Acquiring the pictures must leave the user's own files where they were.
        for (const QString& f : fichiers) EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
        ASSERT_NO_FATAL_FAILURE(quitter(d));
    }
    // The times are printed for information; no limit is checked.
    std::cout << "[ journey  ] first day: " << chrono.elapsed() << " ms, acquisition "
              << duree_acquisition << " ms" << std::endl;
}

}  // namespace
}  // namespace parcours
