// A user changing things in a catalogue of their own: a Text field made a
// number (values that convert and values that do not), two cards deleted with
// their files, the database compacted and repaired from the menus.

#include <Magick++.h>

#include "cards/fichetyp.h"
#include "core/vue.h"
#include "documents/validation_suppression.h"
#include "journeys/tests/parcours_fixture.h"
#include "search/recherche_multi.h"

namespace parcours {
namespace {

class Changements : public Parcours {
  protected:
    // The catalogue's cards by title: its number, its document and thumbnail.
    struct Carte {
        QString titre;
        db::Value code;
        QString source;
        QString imagette;
    };
    static std::vector<Carte> cartes() {
        std::vector<Carte> c;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Carnet] order by [stock$Refunique]"),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            c.push_back({rs.field(QStringLiteral("Titre")).toString(),
                         rs.field(QStringLiteral("Code")),
                         rs.field(QStringLiteral("stock$Source")).toString(),
                         rs.field(QStringLiteral("stock$imagette")).toString()});
        }
        return c;
    }
};

TEST_F(Changements, StructureDeletionsCompactionAndRepair) {
    ScriptedDialogs d;
    {
        ETAPE("start and make a catalogue with a Text field of codes");
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(
            nouveau_catalogue(d, QStringLiteral("Carnet"), {},
                              {{"Titre", Type_Texte, "60"}, {"Code", Type_Texte, "20"}}));
        ASSERT_FALSE(d.pending());
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Carnet"), true));
    }
    const QString dossier = folders.path(QStringLiteral("carnet"));
    {
        ETAPE("acquire four pictures");
        QDir().mkpath(dossier);
        for (int i = 0; i < 4; ++i) {
            Magick::Image m(Magick::Geometry(80, 60), Magick::Color(i % 2 ? "black" : "pink"));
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
        const char* valeurs[][2] = {
            {"Garder", "12"}, {"Vieux", "abc"}, {"Garder", "7"}, {"Vieux", ""}};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                ASSERT_NO_FATAL_FAILURE(bouton("suivante"));
            }
            saisir(fiche->cFieldData[0][0], QString::fromLatin1(valeurs[i][0]));
            if (*valeurs[i][1]) saisir(fiche->cFieldData[0][1], QString::fromLatin1(valeurs[i][1]));
            fiche->zonetampon->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        const auto c = cartes();
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[1].code.toString(), QStringLiteral("abc"));
    }
    const std::vector<Carte> avant = cartes();
    {
        ETAPE("make the codes a number");
        fenetre->MC_FERMER->trigger();
        ASSERT_FALSE(Catalogue_Ouvert);
        d.expectModal([](QWidget* w) {
            auto* o = dynamic_cast<Ouvrir_catalogue*>(w);
            ASSERT_NE(o, nullptr);
            const auto t =
                o->Liste_catalogue->findItems(QStringLiteral("Carnet"), Qt::MatchExactly);
            ASSERT_EQ(t.size(), 1);
            o->Liste_catalogue->setCurrentItem(t.first());
            o->bouton_ok->click();
        });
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

}  // namespace
}  // namespace parcours
