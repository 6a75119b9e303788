#pragma once

#include <optional>

#include "core/creation_catalogue.h"
#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/registre.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "platform/db/db.h"

// The main window started on a fresh catalogue database, with catalogues of
// a few cards and the Open command.
class SessionTest : public OrvantelTest {
  protected:
    // The main window started on a fresh catalogue database.
    void demarrer() {
        creerBase();
        f.MDIForm_Load();
        // The start-up logo goes as its timer would take it, so that no test
        // depends on how fast the machine runs it.
        f.Timer1_Timer();
        ASSERT_TRUE(Base_Ouverte);
    }

    // A catalogue with one text field "Titre" and `fiches` cards, the first
    // `marquees` of them marked; `protection` is the first card's level.
    void creerCatalogue(const QString& nom, int fiches, int marquees = 0,
                        const QString& description = {}, int protection = 0,
                        const QString& imagette = {}) {
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1}};
        Nom_Structure = nom;
        Description_Structure = description;
        Dossier_Impose = false;
        ASSERT_TRUE(Creer_Catalogue_Structure()) << nom.toStdString();
        platform::db::Recordset rs = Ouvrir_Table_Fiches(nom, platform::db::RecordsetType::Table);
        for (int i = 0; i < fiches; ++i) {
            rs.addNew();
            rs.setField(QStringLiteral("Titre"), QStringLiteral("carte %1").arg(i + 1));
            rs.setField(QStringLiteral("stock$mark"), i < marquees);
            if (i == 0) {
                rs.setField(QStringLiteral("stock$Protection"), protection);
                rs.setField(QStringLiteral("stock$imagette"), imagette);
            }
            rs.update();
        }
    }

    // The Open command, choosing `nom` in the dialog (nothing: Cancel).
    void ouvrir(testsupport::ScriptedDialogs& dialogues, const std::optional<QString>& nom,
                bool vide = false) {
        dialogues.expectModal([nom](QWidget* w) {
            auto* d = dynamic_cast<Ouvrir_catalogue*>(w);
            ASSERT_NE(d, nullptr);
            if (!nom) {
                d->Bouton_annuler->click();
                return;
            }
            const auto trouves = d->Liste_catalogue->findItems(*nom, Qt::MatchExactly);
            ASSERT_EQ(trouves.size(), 1);
            d->Liste_catalogue->setCurrentItem(trouves.first());
            d->bouton_ok->click();
        });
        if (vide) {
            dialogues.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                                    Texte_Langue(QStringLiteral("BASE"), 4));
        }
        ASSERT_TRUE(f.MC_OUVRIR->isEnabled());
        f.MC_OUVRIR->trigger();
    }

    Orvantel f;
};
