/*
 * Checks the menu captions that Textes_Menus takes from the language texts. One test switches the
 * global Langue, compares a sample of captions in two languages and walks the whole menu bar for
 * missing texts; the other removes entries from a language file and expects a full stop in their
 * place. Langue has to be set before Textes_Menus is called, as the captions change only on that
 * call.
 */
#include <QMenuBar>

#include "mainwindow/tests/orvantel_fixture.h"
#include "mainwindow/textes_menus.h"

namespace {

class TextesMenusTest : public OrvantelTest {
  protected:
    // Every item of the menu bar, sub-menus included, separators left out.
    static std::vector<QAction*> items(QMenu* menu) {
        // The menu's own action comes first, so its title is checked with its items. A sub-menu's
        // action enters through the recursive call and is therefore not pushed again in the loop.
        std::vector<QAction*> tous{menu->menuAction()};
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                const auto sous = items(a->menu());
                tous.insert(tous.end(), sous.begin(), sous.end());
            } else if (!a->isSeparator()) {
                tous.push_back(a);
            }
        }
        return tous;
    }
    static std::vector<QAction*> items(Orvantel& f) {
        std::vector<QAction*> tous;
        for (QAction* a : f.menuBar()->actions()) {
            const auto sous = items(a->menu());
            tous.insert(tous.end(), sous.begin(), sous.end());
        }
        return tous;
    }
};

TEST_F(TextesMenusTest, CaptionsFollowTheLanguageAndDesignCaptionsStay) {
    Orvantel f;
    // Items that Textes_Menus must leave alone. Their texts are recorded before its first call and
    // compared by index after each run, so the order of this list has to stay the same between
    // calls.
    const auto gardes = [&f] {
        return std::vector<QAction*>{f.MC_EXPORTER_OPTION[1], f.ME_NOUVELF_OPTION[2],
                                     f.ME_REMPLACER,          f.MA_SCENARIO,
                                     f.MCM_SEL_OPTION[0],     f.MENU_PANIER->menuAction()};
    };
    std::vector<QString> legendes_dessin;
    for (QAction* a : gardes()) legendes_dessin.push_back(a->text());

    struct Attendu {
        QAction* item;
        const char* francais;
        const char* anglais;
    };
    const std::vector<Attendu> attendus = {
        {f.MENU_CATALOGUE->menuAction(), "&Catalogue", "&Catalogue"},
        {f.MC_OUVRIR, "&Ouvrir", "&Open"},
        {f.MC_IMPORTER_OPTION[1], "Fichiers &DBF", "&DBF files"},
        {f.ME_SUPPRIMER_OPTION[2], "Fiches marquées", "Marked cards"},
        {f.MED_COPIER, "&Copier l'image", "&Copy picture"},
        {f.MA_TYPE[5], "&Imagettes", "&Thumbnails"},
        {f.MR_OPTION[1], "Recherche par &cibles successives", "Search by successive &targets"},
        {f.MO_UTILITAIRES->menuAction(), "&Utilitaires", "&Utilities"},
        {f.MF_fenetre->menuAction(), "&Fenêtres", "&Windows"},
        {f.MH_INDEX, "&Index", "&Index"},
        {f.MP_SupArch, "&Supprimer archive", "&Delete archive"},
    };
    // Langue 1 is compared with the French column and 3 with the English one.
    for (int langue : {1, 3}) {
        Langue = langue;
        Textes_Menus();
        for (const Attendu& a : attendus) {
            EXPECT_EQ(a.item->text(), QString::fromUtf8(langue == 1 ? a.francais : a.anglais))
                << langue;
        }
        // Every item has its text in both languages (a missing one shows ".").
        for (QAction* a : items(f)) {
            EXPECT_NE(a->text(), QStringLiteral(".")) << a->objectName().toStdString();
        }
        for (size_t i = 0; i < legendes_dessin.size(); ++i) {
            EXPECT_EQ(gardes()[i]->text(), legendes_dessin[i]);
        }
    }
}

TEST_F(TextesMenusTest, AMissingTextShowsAFullStopAndTheOthersAreStillSet) {
    // A language file without the Help section.
    const QString fichier =
        platform::folders::join(platform::folders::programDir(), QStringLiteral("langue2.lex"));
    // These are the three keys that Textes_Menus reads from MENU_HELP.
    for (const char* cle : {"1", "2", "5"}) {
        ASSERT_TRUE(platform::profile::remove(fichier, QStringLiteral("MENU_HELP"),
                                              QString::fromLatin1(cle),
                                              platform::profile::Encoding::Windows1252));
    }
    Orvantel f;
    Langue = 1;
    Textes_Menus();
    EXPECT_EQ(f.MENU_HELP->title(), QStringLiteral("."));
    EXPECT_EQ(f.MH_APROPOS->text(), QStringLiteral("."));
    // This caption is set by the last call in Textes_Menus, well after the Help ones, so it shows
    // that the missing texts did not cut the run short.
    EXPECT_EQ(f.MP_effacer->text(), QStringLiteral("&Effacer panier"));
}

}  // namespace
