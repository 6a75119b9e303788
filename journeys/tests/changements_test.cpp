// A user changing things in a catalogue of their own: a Text field made a
// number (values that convert and values that do not), two cards deleted with
// their files, the database compacted and repaired from the menus; a
// document file renamed, the references changed after the pictures moved,
// and the catalogue exported to a volume and imported back under another
// name.

#include <Magick++.h>

#include "cards/fiche_courante.h"
#include "cards/fichetyp.h"
#include "documents/validation_suppression.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/import_catalogue.h"
#include "journeys/tests/parcours_fixture.h"
#include "mainwindow/nouveau_nom.h"
#include "search/modiref.h"
#include "search/recherche_multi.h"
#include "views/vue.h"

namespace parcours {
namespace {

class Changements : public Parcours {
  protected:
    // A catalogue's cards in the order they were made: title, number, the
    // document's source and stored copy, and the thumbnail.
    struct Carte {
        QString titre;
        db::Value code;
        QString source;
        QString imagette;
        QString cible;
        // The file the card shows: its stored copy when it has one.
        QString document() const { return cible.isEmpty() ? source : cible; }
    };
    static std::vector<Carte> cartes(const QString& catalogue = QStringLiteral("Carnet")) {
        std::vector<Carte> c;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 order by [stock$Refunique]")
                .arg(db::quoteIdentifier(catalogue)),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            c.push_back({rs.field(QStringLiteral("Titre")).toString(),
                         rs.field(QStringLiteral("Code")),
                         rs.field(QStringLiteral("stock$Source")).toString(),
                         rs.field(QStringLiteral("stock$imagette")).toString(),
                         rs.field(QStringLiteral("stock$Cible")).toString()});
        }
        return c;
    }

    static QByteArray contenu(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The catalogue "Carnet" with a Text field of codes, four pictures
    // acquired from `dossier` and their titles and codes typed in the typed
    // card.
    void carnet(ScriptedDialogs& d, const QString& dossier, const char* const (&valeurs)[4][2]) {
        {
            ETAPE("start and make a catalogue with a Text field of codes");
            ASSERT_NO_FATAL_FAILURE(demarrer());
            ASSERT_NO_FATAL_FAILURE(
                nouveau_catalogue(d, QStringLiteral("Carnet"), {},
                                  {{"Titre", Type_Texte, "60"}, {"Code", Type_Texte, "20"}}));
            ASSERT_FALSE(d.pending());
            ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Carnet"), true));
        }
        {
            ETAPE("acquire four pictures");
            QDir().mkpath(dossier);
            for (int i = 0; i < 4; ++i) {
                Magick::Image m(Magick::Geometry(80, 60 + i),
                                Magick::Color(i % 2 ? "black" : "pink"));
                m.magick("JPEG");
                m.write(QStringLiteral("%1/page%2.jpg").arg(dossier).arg(i).toStdString());
            }
            ASSERT_NO_FATAL_FAILURE(acquerir_dossier(d, dossier, 4));
            ASSERT_FALSE(d.pending());
            ASSERT_EQ(Nb_Fiches, 4);
        }
        {
            ETAPE("fill the titles and the codes");
            ASSERT_NO_FATAL_FAILURE(bouton("simple"));
            auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1));
            ASSERT_NE(fiche, nullptr);
            ASSERT_NO_FATAL_FAILURE(bouton("debut"));
            for (int i = 0; i < 4; ++i) {
                if (i > 0) {
                    ASSERT_NO_FATAL_FAILURE(bouton("suivante"));
                }
                saisir(fiche->cFieldData[0][0], QString::fromLatin1(valeurs[i][0]));
                if (*valeurs[i][1])
                    saisir(fiche->cFieldData[0][1], QString::fromLatin1(valeurs[i][1]));
                fiche->zonetampon->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
            }
            const auto c = cartes();
            ASSERT_EQ(c.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(c[i].titre, QString::fromLatin1(valeurs[i][0]));
                EXPECT_EQ(c[i].code.toString(), QString::fromLatin1(valeurs[i][1]));
            }
        }
    }

    // A click on a panel of the status bar.
    static void cliquer(QWidget* w) {
        const QPointF ici(2, 2);
        QMouseEvent appui(QEvent::MouseButtonPress, ici, w->mapToGlobal(ici), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &appui);
        QMouseEvent relache(QEvent::MouseButtonRelease, ici, w->mapToGlobal(ici), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &relache);
        QApplication::processEvents();
    }
};

TEST_F(Changements, StructureDeletionsCompactionAndRepair) {
    ScriptedDialogs d;
    const QString dossier = folders.path(QStringLiteral("carnet"));
    const char* const valeurs[4][2] = {
        {"Garder", "12"}, {"Vieux", "abc"}, {"Garder", "7"}, {"Vieux", ""}};
    ASSERT_NO_FATAL_FAILURE(carnet(d, dossier, valeurs));
    const std::vector<Carte> avant = cartes();
    {
        ETAPE("make the codes a number");
        fenetre->MC_FERMER->trigger();
        ASSERT_FALSE(Catalogue_Ouvert);
        d.expectModal([](QWidget* w) { choisir_catalogue(w, QStringLiteral("Carnet")); });
        d.expectModal([](QWidget* w) {
            auto* e = dynamic_cast<ModifStructure*>(w);
            ASSERT_NE(e, nullptr);
            e->Selectionner_Ligne(2);
            e->Bouton_Modifier->click();
            e->Bouton_Ok->click();
        });
        d.expectModal([](QWidget* w) {
            auto* m = dynamic_cast<ModifChamp*>(w);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->Ancien_Intitule->text(), QStringLiteral("Code"));
            const int i = m->Liste_Nouveaux_Types->findText(Libelle_Type(Type_Reel));
            ASSERT_GE(i, 0);
            m->Liste_Nouveaux_Types->setCurrentIndex(i);
            emit m->Liste_Nouveaux_Types->activated(i);
            m->Bouton_Ok->click();
        });
        // Values that may not convert: the user goes ahead.
        d.expectMessage(Answer::Yes, T("MODIFCHA", 11));
        ASSERT_TRUE(fenetre->MC_MODIFIER->isEnabled());
        fenetre->MC_MODIFIER->trigger();
        ASSERT_FALSE(d.pending());
        const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Carnet"));
        EXPECT_EQ(t.fields.at(1).type, db::FieldType::Double);
        const auto c = cartes();
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[0].code.toDouble(), 12.0);
        // A text that reads as no number becomes 0, as every conversion of
        // the program does; an empty one stays empty.
        EXPECT_EQ(c[1].code.toDouble(), 0.0);
        EXPECT_FALSE(c[1].code.isNull());
        EXPECT_EQ(c[2].code.toDouble(), 7.0);
        EXPECT_TRUE(c[3].code.isNull());
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i].titre, avant[i].titre);
            EXPECT_EQ(c[i].source, avant[i].source);
            EXPECT_EQ(c[i].imagette, avant[i].imagette);
        }
    }
    {
        ETAPE("delete the two old cards with their files");
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Carnet")));
        ASSERT_NO_FATAL_FAILURE(rechercher(d, QStringLiteral("Titre"), QStringLiteral("Vieux")));
        ASSERT_EQ(Nb_Recherchees, 2);
        fenetre->MR_MARQUER->trigger();
        ASSERT_EQ(Nb_Marquees, 2);
        d.expectModal([](QWidget* w) {
            auto* v = dynamic_cast<ValidationSuppression*>(w);
            ASSERT_NE(v, nullptr);
            // The documents used where they lie go too.
            v->Check1->setChecked(true);
            v->C_oui->click();
        });
        ASSERT_TRUE(fenetre->ME_SUPPRIMER_OPTION[2]->isEnabled());
        fenetre->ME_SUPPRIMER_OPTION[2]->trigger();
        ASSERT_FALSE(d.pending());
        EXPECT_EQ(Nb_Fiches, 2);
        const auto c = cartes();
        ASSERT_EQ(c.size(), 2u);
        for (const Carte& k : avant) {
            const bool garde = k.titre == QLatin1String("Garder");
            EXPECT_EQ(QFileInfo(k.source).isFile(), garde) << k.source.toStdString();
            EXPECT_EQ(QFileInfo(k.imagette).isFile(), garde) << k.imagette.toStdString();
        }
    }
    {
        ETAPE("compact and repair from the menus");
        fenetre->MC_FERMER->trigger();
        ASSERT_TRUE(fenetre->MOU_COMPACTER->isEnabled());
        fenetre->MOU_COMPACTER->trigger();
        ASSERT_TRUE(Base_Ouverte);
        ASSERT_TRUE(fenetre->MOU_REPARER->isEnabled());
        fenetre->MOU_REPARER->trigger();
        ASSERT_TRUE(Base_Ouverte);
        EXPECT_FALSE(QFileInfo::exists(programme() + QStringLiteral("/compact.mdb")));
        ASSERT_EQ(cartes().size(), 2u);
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Carnet")));
        EXPECT_EQ(Nb_Fiches, 2);
    }
    {
        ETAPE("quit and start again");
        ASSERT_NO_FATAL_FAILURE(quitter(d));
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Carnet")));
        EXPECT_EQ(Nb_Fiches, 2);
        for (const Carte& k : cartes()) {
            EXPECT_EQ(k.titre, QStringLiteral("Garder"));
            EXPECT_TRUE(QFileInfo(k.source).isFile());
            EXPECT_TRUE(QFileInfo(k.imagette).isFile());
        }
        ASSERT_NO_FATAL_FAILURE(quitter(d));
    }
}

TEST_F(Changements, RenamingReferencesExportAndImport) {
    ScriptedDialogs d;
    const QString dossier = folders.path(QStringLiteral("photos"));
    const char* const valeurs[4][2] = {
        {"Port", "3"}, {"Phare", "5"}, {"Dune", ""}, {"Marais", "x"}};
    ASSERT_NO_FATAL_FAILURE(carnet(d, dossier, valeurs));
    const std::vector<Carte> avant = cartes();
    const QString premier = avant[0].document();
    const QByteArray image = contenu(premier);
    ASSERT_FALSE(image.isEmpty()) << premier.toStdString();
    const QString renomme = QFileInfo(premier).path() + QStringLiteral("/port-du-matin.jpg");
    {
        ETAPE("rename the first card's document from the status bar");
        ASSERT_NO_FATAL_FAILURE(bouton("mixte"));
        // The strip holds the four cards: the first is three cards back.
        for (int n = 0; n < 3; ++n) ASSERT_NO_FATAL_FAILURE(bouton("precedente"));
        ASSERT_EQ(Fiche_Courante, 1);
        QLabel* panneau = fenetre->Panneau(QStringLiteral("fichier"));
        ASSERT_NE(panneau, nullptr);
        ASSERT_EQ(panneau->text().trimmed(), QFileInfo(premier).fileName());
        // No other card names the file: no question before the name.
        d.expectModal([](QWidget* w) {
            auto* n = dynamic_cast<NouveauNom*>(w);
            ASSERT_NE(n, nullptr);
            Taper(n->TNomFichier, QStringLiteral("port-du-matin"));
            n->Bouton_ok->click();
        });
        ASSERT_NO_FATAL_FAILURE(cliquer(panneau));
        ASSERT_FALSE(d.pending());
        const auto c = cartes();
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[0].document(), renomme);
        EXPECT_FALSE(QFileInfo::exists(premier));
        EXPECT_EQ(contenu(renomme), image);
        for (size_t i = 1; i < c.size(); ++i) EXPECT_EQ(c[i].document(), avant[i].document());
    }
    const QString rangement = folders.path(QStringLiteral("rangement"));
    const auto deplace = [&](const QString& chemin) {
        return chemin.startsWith(dossier + QLatin1Char('/'))
                   ? rangement + QStringLiteral("/photos") + chemin.mid(dossier.size())
                   : chemin;
    };
    {
        ETAPE("move the pictures and change the beginning of the references");
        ASSERT_TRUE(QDir().mkpath(rangement));
        ASSERT_TRUE(QDir().rename(dossier, rangement + QStringLiteral("/photos")));
        d.expectModal([&](QWidget* w) {
            auto* m = dynamic_cast<ModiRef*>(w);
            ASSERT_NE(m, nullptr);
            m->RefInit->setFocus();
            Taper(m->RefInit, dossier + QLatin1Char('/'));
            Taper(m->NewRef, rangement + QStringLiteral("/photos"));
            m->Bouton_Apply->click();
            m->Bouton_quitter->click();
        });
        ASSERT_TRUE(fenetre->MU_Refer->isEnabled());
        fenetre->MU_Refer->trigger();
        ASSERT_FALSE(d.pending());
        const auto c = cartes();
        ASSERT_EQ(c.size(), 4u);
        int changees = 0;
        for (size_t i = 0; i < c.size(); ++i) {
            const Carte& k = c[i];
            const QString ancien = i == 0 ? renomme : avant[i].document();
            changees += deplace(ancien) != ancien;
            EXPECT_EQ(k.document(), deplace(ancien));
            EXPECT_TRUE(QFileInfo(k.document()).isFile()) << k.document().toStdString();
            EXPECT_FALSE(k.source.startsWith(dossier + QLatin1Char('/'))) << k.source.toStdString();
        }
        EXPECT_GT(changees, 0) << "no card pointed into the moved folder";
    }
    const std::vector<Carte> ranges = cartes();
    std::vector<QByteArray> images;
    for (const Carte& k : ranges) images.push_back(contenu(k.document()));
    const QString volume = folders.path(QStringLiteral("volume"));
    {
        ETAPE("export the catalogue to a volume");
        ASSERT_TRUE(QDir().mkpath(volume));
        fenetre->MC_FERMER->trigger();
        ASSERT_FALSE(Catalogue_Ouvert);
        d.expectModal([](QWidget* w) { choisir_catalogue(w, QStringLiteral("Carnet")); });
        d.expectModal([volume](QWidget* w) { choisir_dossier(w, volume); });
        // Without the sound files.
        d.expectMessage(Answer::No, T("EXIMCATA", 18));
        ASSERT_TRUE(fenetre->MC_EXPORTER_OPTION[0]->isEnabled());
        fenetre->MC_EXPORTER_OPTION[0]->trigger();
        ASSERT_FALSE(d.pending());
        EXPECT_TRUE(QFileInfo(volume + QStringLiteral("/export.mdb")).isFile());
    }
    {
        ETAPE("import the export under another name");
        d.expectModal([volume](QWidget* w) { choisir_dossier(w, volume); });
        d.expectModal([](QWidget* w) {
            auto* i = dynamic_cast<ImportCatalogue*>(w);
            ASSERT_NE(i, nullptr);
            EXPECT_EQ(i->Nom_catalogue->text(), QStringLiteral("Carnet"));
            i->Nom_catalogue->setFocus();
            i->Nom_catalogue->selectAll();
            Touche(i->Nom_catalogue, Qt::Key_Delete);
            Taper(i->Nom_catalogue, QStringLiteral("Copie"));
            i->Bouton_OK->click();
        });
        ASSERT_TRUE(fenetre->MC_IMPORTER_OPTION[0]->isEnabled());
        fenetre->MC_IMPORTER_OPTION[0]->trigger();
        ASSERT_FALSE(d.pending());
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Copie")));
        EXPECT_EQ(Nb_Fiches, 4);
    }
    {
        ETAPE("quit and start again");
        ASSERT_NO_FATAL_FAILURE(quitter(d));
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Copie")));
        EXPECT_EQ(Nb_Fiches, 4);
        // What a restart finds: the renamed file where the card points, the
        // references under their new beginning, and the copy with the same
        // fields, cards and pictures in a folder of its own.
        const auto c = cartes();
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[0].document(), deplace(renomme));
        EXPECT_FALSE(QFileInfo::exists(deplace(premier)));
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i].document(), ranges[i].document());
            EXPECT_EQ(contenu(c[i].document()), images[i]) << c[i].document().toStdString();
        }
        const db::TableDef original = Base_Courante.tableDef(QStringLiteral("Carnet"));
        const db::TableDef copie = Base_Courante.tableDef(QStringLiteral("Copie"));
        ASSERT_EQ(copie.fields.size(), original.fields.size());
        for (size_t i = 0; i < copie.fields.size(); ++i) {
            EXPECT_EQ(copie.fields[i].name, original.fields[i].name);
            EXPECT_EQ(copie.fields[i].type, original.fields[i].type)
                << original.fields[i].name.toStdString();
        }
        const auto importees = cartes(QStringLiteral("Copie"));
        ASSERT_EQ(importees.size(), c.size());
        const QString stockage = QFileInfo(importees[0].document()).path();
        EXPECT_NE(stockage, QFileInfo(c[0].document()).path());
        for (size_t i = 0; i < c.size(); ++i) {
            const Carte& k = importees[i];
            EXPECT_EQ(k.titre, c[i].titre);
            EXPECT_EQ(k.code.toString(), c[i].code.toString());
            EXPECT_EQ(QFileInfo(k.document()).path(), stockage);
            EXPECT_EQ(contenu(k.document()), images[i]) << k.document().toStdString();
            EXPECT_TRUE(QFileInfo(k.imagette).isFile()) << k.imagette.toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(quitter(d));
    }
}

}  // namespace
}  // namespace parcours
