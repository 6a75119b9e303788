// Every form the menus open, in French and in English: each text shows whole
// in its control, measured with the control's own font, and no two controls
// of a form lie over each other where the form does not mean them to.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <set>

#include "baskets/archives_paniers.h"
#include "core/modifstructure.h"
#include "designer/config_fx.h"
#include "designer/editer_saisie.h"
#include "documents/choix_rep.h"
#include "documents/choix_repert.h"
#include "documents/dialogues_scanner.h"
#include "documents/infotwain.h"
#include "documents/validation_suppression.h"
#include "exchange/import_catalogue.h"
#include "exchange/importcata.h"
#include "exchange/majfichierdbf.h"
#include "exchange/noms_import.h"
#include "imagewindow/imageur.h"
#include "imagewindow/infoimage.h"
#include "imagewindow/mosatxt.h"
#include "journeys/tests/parcours_fixture.h"
#include "mainwindow/logo.h"
#include "mainwindow/nouveau_nom.h"
#include "mainwindow/progress.h"
#include "platform/forms/interface_font.h"
#include "printing/liste_champs.h"
#include "rights/code_valid.h"
#include "rights/configgene.h"
#include "rights/identification.h"
#include "rights/parametres.h"
#include "rights/protect_fiche.h"
#include "rights/protection_fiche.h"
#include "search/calendrier.h"
#include "search/listedeslistes.h"
#include "search/nlistevaleur.h"
#include "search/nomlistev.h"
#include "search/remplacer.h"

namespace parcours {
namespace {

namespace pf = platform::forms;

// The protected measures of Qt's controls, reached through their own members.
struct Mesure_Onglet : QTabBar {
    using QTabBar::tabSizeHint;
};
struct Mesure_Entete : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};

// A text as a control with a shortcut shows it: "&&" one ampersand, the
// ampersand before the shortcut letter dropped.
QString Sans_Raccourci(const QString& texte) {
    QString vu;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == QLatin1Char('&') && i + 1 < texte.size()) ++i;
        vu += texte[i];
    }
    return vu;
}

// The size of a text of one or more lines, unwrapped.
QSize Taille(const QFontMetrics& m, const QString& texte) {
    int largeur = 0;
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    for (const QString& l : lignes) largeur = std::max(largeur, m.horizontalAdvance(l));
    return {largeur, static_cast<int>(lignes.size()) * m.height()};
}

QString Nom(const QWidget* c) {
    QString nom = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                            : c->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(c))
        nom += QStringLiteral(" \"%1\"").arg(l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) {
        nom += QStringLiteral(" \"%1\"").arg(b->text());
    }
    return nom;
}

// A form or control by the name it gives itself, else by its class.
QString Nom_Forme(const QWidget* forme) {
    return forme->objectName().isEmpty() ? QString::fromLatin1(forme->metaObject()->className())
                                         : forme->objectName();
}

// Controls of a form that it lays over each other on purpose: the form's
// name, then the two controls' names (or classes).
struct Superposition {
    const char* forme;
    const char* dessous;
    const char* dessus;
};
constexpr Superposition kSuperpositions[] = {
    // A card's picture over the drawing control of the same place.
    {"fichetyp", "platform::imaging::VectorBox", "picbuf0"},
    {"FichePredefinie", "platform::imaging::VectorBox", "picbuf1"},
    // The fields of the acquisition scroll under the bar of its buttons.
    {"Acquisition", "cFields", "statbox3"},
};

// Controls that reach out of their container on purpose: the form, the control.
struct Debord {
    const char* forme;
    const char* controle;
};
constexpr Debord kDebords[] = {
    // The scrolled fields of the acquisition, longer than their window.
    {"Acquisition", "cFields"},
    // A memo's button sits two pixels below its line, as the card places it.
    {"fichetyp", "Memo_Suite"},
};

bool Debord_Voulu(const QWidget* forme, const QWidget* c) {
    for (const Debord& d : kDebords) {
        if (Nom_Forme(forme) == QLatin1String(d.forme) &&
            Nom_Forme(c) == QLatin1String(d.controle)) {
            return true;
        }
    }
    return false;
}

bool Voulue(const QWidget* forme, const QWidget* a, const QWidget* b) {
    const QString classe = Nom_Forme(forme);
    for (const Superposition& s : kSuperpositions) {
        if (classe != QLatin1String(s.forme)) continue;
        const QString x = QLatin1String(s.dessous), y = QLatin1String(s.dessus);
        if ((Nom_Forme(a) == x && Nom_Forme(b) == y) || (Nom_Forme(a) == y && Nom_Forme(b) == x)) {
            return true;
        }
    }
    return false;
}

// A control that holds others and is drawn behind them: frames, and labels
// without text drawn as frames.
bool Conteneur(const QWidget* w) {
    const QMetaObject* m = w->metaObject();
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        return l->text().isEmpty() && l->pixmap().isNull();
    }
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
           qobject_cast<const QStackedWidget*>(w) || m == &QFrame::staticMetaObject ||
           m == &QWidget::staticMetaObject;
}

class Examen {
  public:
    // Every fault of one form, each on its own line.
    QStringList defauts;

    bool examinee(const QString& titre) const { return examinees_.count(titre) > 0; }

    void forme(QWidget* f, const QString& langue) {
        forme_ = f;
        titre_ = langue + QStringLiteral(" ") + Nom_Forme(f);
        if (!examinees_.insert(titre_).second) return;
        parcourir(f);
    }

  private:
    void signaler(const QWidget* c, const QString& quoi) {
        defauts << QStringLiteral("%1: %2: %3").arg(titre_, Nom(c), quoi);
    }

    static std::vector<QWidget*> Visibles(QWidget* parent) {
        std::vector<QWidget*> v;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(parent) && !w->size().isEmpty()) {
                v.push_back(w);
            }
        }
        return v;
    }

    void parcourir(QWidget* parent) {
        const std::vector<QWidget*> enfants = Visibles(parent);
        // Children of a scrolled area or of Qt's compound controls are placed
        // by them.
        const bool place_par_qt =
            qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QTabWidget*>(parent) ||
            qobject_cast<QStackedWidget*>(parent) || parent->inherits("QComboBox") ||
            parent->inherits("QAbstractSpinBox");
        for (size_t i = 0; i < enfants.size(); ++i) {
            QWidget* c = enfants[i];
            // A control placed out of the form's sight on purpose.
            if (!parent->rect().intersects(c->geometry())) continue;
            texte(c);
            const bool debord = !place_par_qt && !parent->rect().contains(c->geometry()) &&
                                !Debord_Voulu(forme_, c);
            if (debord && !parent->isWindow()) {
                signaler(c, QStringLiteral("reaches out of %1 (%2 in %3x%4)")
                                .arg(Nom(parent))
                                .arg(QStringLiteral("%1,%2 %3x%4")
                                         .arg(c->x())
                                         .arg(c->y())
                                         .arg(c->width())
                                         .arg(c->height()))
                                .arg(parent->width())
                                .arg(parent->height()));
            }
            if (debord && parent->isWindow()) {
                signaler(c, QStringLiteral("reaches out of the window (%1,%2 %3x%4 in %5x%6)")
                                .arg(c->x())
                                .arg(c->y())
                                .arg(c->width())
                                .arg(c->height())
                                .arg(parent->width())
                                .arg(parent->height()));
            }
            for (size_t j = i + 1; !place_par_qt && j < enfants.size(); ++j) {
                QWidget* d = enfants[j];
                if (!c->geometry().intersects(d->geometry())) continue;
                // The one below holds the one above whole.
                if (Conteneur(c) && c->geometry().contains(d->geometry())) continue;
                if (Voulue(forme_, c, d)) continue;
                const QRect commun = c->geometry().intersected(d->geometry());
                // Places rounded from twips may share a pixel's edge.
                if (commun.width() <= 1 || commun.height() <= 1) continue;
                signaler(
                    d, QStringLiteral("lies over %1 (%2 pixels)")
                           .arg(Nom(c))
                           .arg(QStringLiteral("%1x%2").arg(commun.width()).arg(commun.height())));
            }
            if (!qobject_cast<QAbstractSpinBox*>(c) && !c->inherits("QComboBox")) parcourir(c);
        }
    }

    void texte(QWidget* c) {
        const QFontMetrics m(c->font());
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) return;
            if (l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
                return;
            }
            QRect zone =
                l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            int retrait = l->indent();
            if (retrait < 0 && l->frameWidth() > 0)
                retrait = m.horizontalAdvance(QLatin1Char('x')) / 2;
            if (retrait > 0) zone.setWidth(zone.width() - retrait);
            const QString t = l->buddy() ? Sans_Raccourci(l->text()) : l->text();
            QSize besoin;
            if (l->wordWrap()) {
                besoin =
                    m.boundingRect(QRect(0, 0, zone.width(), 100000), Qt::TextWordWrap, t).size();
            } else {
                besoin = Taille(m, t);
            }
            mesurer(c, besoin, zone.size());
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (b->text().isEmpty()) return;
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            o.icon = b->icon();
            o.iconSize = b->iconSize();
            QStyle::SubElement e = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(b)) e = QStyle::SE_CheckBoxContents;
            if (qobject_cast<QRadioButton*>(b)) e = QStyle::SE_RadioButtonContents;
            if (!qobject_cast<QPushButton*>(b) && e == QStyle::SE_PushButtonContents) return;
            QSize zone = b->style()->subElementRect(e, &o, b).size();
            if (!b->icon().isNull()) zone.rwidth() -= b->iconSize().width() + 4;
            const QString t = Sans_Raccourci(b->text());
            // A caption that wraps takes the lines of the height it has.
            mesurer(
                c,
                b->property("wordWrap").toBool()
                    ? m.boundingRect(QRect(0, 0, zone.width(), 100000), Qt::TextWordWrap, t).size()
                    : Taille(m, t),
                zone);
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            const auto indice = &Mesure_Onglet::tabSizeHint;
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabVisible(i)) continue;
                const QRect r = t->tabRect(i);
                const int besoin = (t->*indice)(i).width();
                if (r.width() < besoin || r.right() >= t->width()) {
                    signaler(c, QStringLiteral("tab \"%1\" shown %2 of %3 pixels")
                                    .arg(t->tabText(i))
                                    .arg(std::min(r.width(), t->width() - r.left()))
                                    .arg(besoin));
                }
            }
        } else if (auto* h = qobject_cast<QHeaderView*>(c)) {
            if (h->orientation() != Qt::Horizontal || !h->model()) return;
            const auto contenu = &Mesure_Entete::sectionSizeFromContents;
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
                const QString titre =
                    h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (titre.isEmpty()) continue;
                const int besoin = (h->*contenu)(i).width();
                if (h->sectionSize(i) < besoin) {
                    signaler(c, QStringLiteral("column \"%1\" shown %2 of %3 pixels")
                                    .arg(titre)
                                    .arg(h->sectionSize(i))
                                    .arg(besoin));
                }
            }
        }
    }

    void mesurer(const QWidget* c, QSize besoin, QSize zone) {
        if (besoin.width() > zone.width() || besoin.height() > zone.height()) {
            signaler(c, QStringLiteral("text of %1x%2 pixels in %3x%4")
                            .arg(besoin.width())
                            .arg(besoin.height())
                            .arg(zone.width())
                            .arg(zone.height()));
        }
    }

    QWidget* forme_ = nullptr;
    QString titre_;
    std::set<QString> examinees_;
};

// Shows each modal form for the examination, then closes it; every question
// answered by its way out (Cancel, No), every other dialog cancelled.
class Explorateur : public pf::DialogProvider {
  public:
    explicit Explorateur(Examen& e, QString langue) : examen_(e), langue_(std::move(langue)) {
        precedent_ = pf::setProvider(this);
    }
    ~Explorateur() override { pf::setProvider(precedent_); }

    pf::Answer message(const pf::MessageRequest& r) override {
        if (reponse) {
            if (const auto a = reponse(r)) return *a;
        }
        switch (r.buttons) {
            case pf::Buttons::Ok:
                return pf::Answer::Ok;
            case pf::Buttons::YesNo:
                return pf::Answer::No;
            case pf::Buttons::AbortRetryIgnore:
                return pf::Answer::Abort;
            default:
                return pf::Answer::Cancel;
        }
    }
    std::optional<QString> input(const pf::InputRequest&) override { return std::nullopt; }
    pf::FileResult openFile(const pf::FileRequest&) override { return {}; }
    pf::FileResult saveFile(const pf::FileRequest&) override { return {}; }
    std::optional<QColor> color(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&, const QString&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<QString> folder(const pf::FolderRequest&) override { return std::nullopt; }

    void showModal(QWidget* forme) override {
        if (forme == nullptr) return;
        QPointer<QWidget> garde(forme);
        forme->show();
        QApplication::processEvents();
        if (garde && garde->isVisible()) examen_.forme(forme, langue_);
        if (garde && garde->isVisible() && guide) guide(forme);
        if (garde && garde->isVisible()) garde->close();
    }
    // What a user does in a form once it is examined, before it is closed:
    // the way on to the forms it opens.
    std::function<void(QWidget*)> guide;
    // The answer a user gives to a question on the way, where it is not the
    // way out.
    std::function<std::optional<pf::Answer>(const pf::MessageRequest&)> reponse;
    void beep() override {}
    void endProgram(int code) override { throw pf::ProgramEnded(code); }

  private:
    Examen& examen_;
    QString langue_;
    pf::DialogProvider* precedent_ = nullptr;
};

void Actions(QMenu* menu, std::vector<QAction*>& toutes) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) {
            Actions(a->menu(), toutes);
        } else {
            toutes.push_back(a);
        }
    }
}

// The forms that other forms open, or that the menus open behind a question,
// each made and shown on its own as its caller shows it (the field editor
// needs its structure's field and is walked by the structure journeys).
template <class Forme>
QWidget* Faire(QWidget* parent) {
    return new Forme(parent);
}
using Fabrique = QWidget* (*)(QWidget*);
constexpr Fabrique kAutresFormes[] = {
    Faire<Parametres>,
    Faire<Remplacer>,
    Faire<ListeDesListes>,
    Faire<NomListeV>,
    Faire<NListeValeur>,
    Faire<ModifStructure>,
    Faire<Calendrier>,
    Faire<ConfigGene>,
    Faire<ProtectionFiche>,
    Faire<Importcata>,
    Faire<MajFichierDBF>,
    Faire<ChoixRepert>,
    Faire<ValidationSuppression>,
    Faire<InfoImage>,
    Faire<mosatxt>,
    Faire<ListeChamps>,
    Faire<ConfigFxCtrl>,
    Faire<EditerSaisie>,
    Faire<NouveauNom>,
    Faire<ChoixRep>,
};

// Runs `pas` in the program started in French, then in English, on the
// demonstration catalogue, then quits; every form examined fault by fault.
class TextesEntiers : public Parcours {
  protected:
    void Dans_Chaque_Langue(const std::function<void(const QString& langue)>& pas) {
        ASSERT_TRUE(pf::useInterfaceFont());
        const struct {
            const char* nom;
            int langue;
        } langues[] = {{"French", 1}, {"English", 3}};
        for (const auto& l : langues) {
            SCOPED_TRACE(l.nom);
            ASSERT_NO_FATAL_FAILURE(demarrer(Edition::Principale, [&] {
                ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Language"),
                          QString::number(l.langue));
            }));
            ASSERT_EQ(Langue, l.langue);
            {
                ScriptedDialogs d;
                ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("evaluation")));
            }
            pas(QLatin1String(l.nom));
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w != fenetre.get() && w->isVisible() && !w->inherits("QMenu")) w->close();
            }
            Fermeture_En_Cours = true;
            fenetre->hide();
            fenetre.reset();
            Fermer_Base();
            Liberer_Instance();
        }
    }

    // Each form made as its caller makes it and shown.
    void Montrer(const Fabrique* formes, size_t nombre) {
        for (size_t i = 0; i < nombre; ++i) {
            try {
                QPointer<QWidget> forme(formes[i](fenetre.get()));
                if (forme && !forme->isWindow()) forme->setWindowFlag(Qt::Window);
                pf::showModal(forme);
                delete forme.data();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "form " << i << ": " << e.what();
            }
            QApplication::processEvents();
        }
    }

    void Verdict() const {
        EXPECT_TRUE(examen.defauts.isEmpty())
            << examen.defauts.size() << " faults:\n"
            << examen.defauts.join(QLatin1Char('\n')).toStdString();
    }

    Examen examen;
};

TEST_F(TextesEntiers, EveryFormOfTheMenusShowsItsTextsWholeAndItsControlsApart) {
    Dans_Chaque_Langue([this](const QString& langue) {
        Explorateur explorateur(examen, langue);
        examen.forme(fenetre.get(), langue);
        std::vector<QAction*> actions;
        for (QAction* a : fenetre->menuBar()->actions()) {
            if (a->menu()) Actions(a->menu(), actions);
        }
        for (QAction* a : actions) {
            if (a == fenetre->MC_QUITTER || a == fenetre->MC_FERMER || !a->isEnabled()) continue;
            QPointer<QAction> garde(a);
            try {
                a->trigger();
            } catch (const pf::ProgramEnded&) {
            }
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == fenetre.get() || !w->isVisible() || w->inherits("QMenu")) continue;
                examen.forme(w, langue);
                w->close();
            }
            for (QMdiSubWindow* s : fenetre->Zone_Mdi->subWindowList()) {
                if (s->widget() && s->isVisible()) examen.forme(s->widget(), langue);
            }
        }
        Montrer(kAutresFormes, std::size(kAutresFormes));
    });
    Verdict();
}

// The forms behind a card's picture, a button or a form's own button: the
// image window and every command of its menus (its dialogs, the printer zoom,
// the full screen), the field editor on a real field of the structure, the
// identification and the password asked again, the basket archives, the
// catalogue import; then the windows their callers make on their own (code
// check, card protection, the name prompts of an import, scanners, progress).
constexpr Fabrique kFormesAppelees[] = {
    Faire<CodeValid>,
    Faire<ProtectFiche>,
    Faire<NomCataImport>,
    Faire<NomListValImport>,
    Faire<infotwain>,
    Faire<Progress>,
    [](QWidget* parent) -> QWidget* {
        return new Choix_Scanner(
            {{QStringLiteral("test:0"), QStringLiteral("Noname"), QStringLiteral("frontend-tester"),
              QStringLiteral("virtual device")},
             {QStringLiteral("test:1"), QStringLiteral("Noname"), QStringLiteral("frontend-tester"),
              QStringLiteral("virtual device")}},
            parent);
    },
};

TEST_F(TextesEntiers, TheFormsBehindPicturesButtonsAndFormsShowTheirTextsWhole) {
    Dans_Chaque_Langue([this](const QString& langue) {
        // The start-up logo, as the start shows it.
        examen.forme(&Afficher_Logo(), langue);
        Decharger_Logo();

        // A search whose cards go into the current basket.
        {
            ScriptedDialogs d;
            ASSERT_NO_FATAL_FAILURE(
                rechercher(d, QStringLiteral("Titre"), QStringLiteral("Vieux pont de pierre")));
        }
        Explorateur explorateur(examen, langue);
        ASSERT_TRUE(fenetre->MP_recup->isEnabled());
        fenetre->MP_recup->trigger();
        QApplication::processEvents();
        const QString volume = folders.path(QStringLiteral("volume-") + langue);
        ASSERT_TRUE(QDir().mkpath(volume));
        int champs_edites = 0, commandes_image = 0;
        explorateur.guide = [&](QWidget* forme) {
            if (auto* choix = dynamic_cast<Ouvrir_catalogue*>(forme)) {
                // The first catalogue offered.
                ASSERT_GT(choix->Liste_catalogue->count(), 0);
                choix->Liste_catalogue->setCurrentRow(0);
                choix->bouton_ok->click();
            } else if (auto* archive = dynamic_cast<SauvePanier*>(forme)) {
                // The basket archived under a name, for the other archive
                // dialogs to offer.
                archive->NomPanier->setText(QStringLiteral("essai"));
                archive->Bouton_ok->click();
            } else if (auto* qui = dynamic_cast<Dialogue_Identification*>(forme)) {
                // No administrator yet: a name and a password typed, the
                // password asked again.
                qui->admin[0]->setText(QStringLiteral("Claire"));
                qui->admin[1]->setText(QStringLiteral("Secret-42"));
                qui->Command1->click();
            } else if (dynamic_cast<ExportImportCatalogue*>(forme)) {
                choisir_dossier(forme, volume);
            } else if (auto* import = dynamic_cast<ImportCatalogue*>(forme)) {
                // The name proposed is the open base's own catalogue's.
                import->Bouton_OK->click();
            } else if (auto* s = dynamic_cast<ModifStructure*>(forme)) {
                // The field editor on the structure's first field.
                s->Grille_Champs->setCurrentCell(1, 0);
                s->Bouton_Modifier->click();
                ++champs_edites;
            } else if (auto* image = dynamic_cast<Imageur*>(forme)) {
                std::vector<QAction*> actions;
                for (QAction* a : image->Barre_Menus->actions()) {
                    if (a->menu()) Actions(a->menu(), actions);
                }
                for (QAction* a : actions) {
                    if (a == image->IMAG_FICHIER_QUITTER || !a->isEnabled()) continue;
                    a->trigger();
                    QApplication::processEvents();
                    ++commandes_image;
                }
            }
        };
        // The typed card shows the card's picture; Edit > Picture opens it in
        // the image window.
        ASSERT_NO_FATAL_FAILURE(bouton("simple"));
        ASSERT_TRUE(fenetre->MED_EDITER->isEnabled());
        fenetre->MED_EDITER->trigger();
        QApplication::processEvents();
        EXPECT_GT(commandes_image, 10);
        // Baskets > Archive, then Retrieve and Delete an archive.
        for (QAction* a : {fenetre->MP_archiver, fenetre->MP_recuperer, fenetre->MP_SupArch}) {
            ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
            a->trigger();
            QApplication::processEvents();
        }
        // The administration button asks who the user is; a new
        // administrator's password is asked twice.
        ASSERT_NO_FATAL_FAILURE(bouton("admin"));
        // Catalogue > Close, then Modify the structure (the open catalogue
        // is not offered), a field modified.
        ASSERT_TRUE(fenetre->MC_FERMER->isEnabled());
        fenetre->MC_FERMER->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(fenetre->MC_MODIFIER->isEnabled());
        fenetre->MC_MODIFIER->trigger();
        QApplication::processEvents();
        EXPECT_EQ(champs_edites, 1);
        // Catalogue > Export to a volume, without the sound files, then
        // Import from it: the import's prompts.
        explorateur.reponse = [](const pf::MessageRequest& r) -> std::optional<pf::Answer> {
            if (r.text == T("EXIMCATA", 18)) return pf::Answer::No;
            return std::nullopt;
        };
        fenetre->MC_EXPORTER_OPTION[0]->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(QFileInfo(volume + QStringLiteral("/export.mdb")).isFile());
        fenetre->MC_IMPORTER_OPTION[0]->trigger();
        QApplication::processEvents();
        explorateur.guide = nullptr;
        Montrer(kFormesAppelees, std::size(kFormesAppelees));
        {
            // The acquisition's scanner options, on the test scanner.
            platform::scanner::Scanner scanner(QStringLiteral("test:0"));
            Options_Scanner options(scanner, fenetre.get());
            pf::showModal(&options);
        }
    });
    // Each form reached in both languages, none left out on the way.
    for (const char* langue : {"French ", "English "}) {
        for (const char* forme :
             {"Imageur", "ReglagesImage", "RedimensionnerImage", "InfoImage", "PleinEcran",
              "ZoomImprimante", "ModifChamp", "AdminSys", "Logo", "Options_Scanner", "SauvePanier",
              "LoadPanier", "SupArchive", "Confirmation", "ImportCatalogue"}) {
            EXPECT_TRUE(examen.examinee(QLatin1String(langue) + QLatin1String(forme)))
                << langue << forme;
        }
    }
    Verdict();
}

}  // namespace
}  // namespace parcours
