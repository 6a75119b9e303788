// The main program run by the tests that kill it in the middle of a long
// write: the main window on the program folder of the environment, one
// command of its menus run on its own with the dialogs answered as a user
// answers them, then the program quits.
//
//   journeys_worker acquisition <catalogue> <folder>   every file of the folder
//   journeys_worker structure <catalogue> <field>      the field made a number
//   journeys_worker compact                            the database compacted
//   journeys_worker archive <catalogue> <name>         basket 1 archived
//   journeys_worker imagettes <catalogue>              thumbnails made again
//   journeys_worker sans_imagettes <catalogue>         thumbnails deleted
//   journeys_worker dbase <file.dbf> <name>            the table imported as a catalogue
//   journeys_worker exporter <catalogue> <folder>      the catalogue exported to the folder
//   journeys_worker importer <folder> <name>           the export folder imported as a catalogue
//   journeys_worker master <catalogue> <parent> <name> a CD-ROM master of the catalogue
//   journeys_worker ancienne <file.mdb>                an older database imported, every
//                                                      name taken as proposed
//   journeys_worker demarrage                          a start and nothing more
//
// "debut" on the standard output says that the long write starts, "fin" that
// it returned; messages go to the standard error.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>

#include "baskets/archives_paniers.h"
#include "baskets/commandes_paniers.h"
#include "baskets/paniers.h"
#include "core/demarrage.h"
#include "core/edition.h"
#include "core/modifchamp.h"
#include "core/modifstructure.h"
#include "core/ouvrir_catalogue.h"
#include "core/session.h"
#include "core/structure.h"
#include "documents/selection_fichiers.h"
#include "exchange/cdrom.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/import_catalogue.h"
#include "exchange/importcata.h"
#include "exchange/noms_import.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/interface_font.h"
#include "platform/system/drives.h"

extern "C" {
// A run that is killed leaves what it holds; only the finished runs matter.
const char* __asan_default_options() { return "detect_leaks=0"; }
}

namespace pf = platform::forms;

namespace {

// Lets events run while the form is shown, at most half a minute.
void Attendre_Fermeture(QWidget* forme) {
    QElapsedTimer montre;
    montre.start();
    while (forme->isVisible() && montre.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The user of the run: each modal form is worked by the next queued hand, or
// left to close itself; every question answered Yes, every message OK.
class Utilisateur : public pf::DialogProvider {
  public:
    std::deque<std::function<void(QWidget*)>> mains;
    QString fichier;  // the open dialog's answer

    pf::Answer message(const pf::MessageRequest& r) override {
        std::cerr << "message: " << r.text.toStdString() << std::endl;
        switch (r.buttons) {
            case pf::Buttons::YesNo:
            case pf::Buttons::YesNoCancel:
                return pf::Answer::Yes;
            case pf::Buttons::RetryCancel:
            case pf::Buttons::AbortRetryIgnore:
                return pf::Answer::Cancel;
            default:
                return pf::Answer::Ok;
        }
    }
    std::optional<QString> input(const pf::InputRequest&) override { return std::nullopt; }
    pf::FileResult openFile(const pf::FileRequest&) override {
        pf::FileResult r;
        r.accepted = !fichier.isEmpty();
        r.fileName = fichier;
        return r;
    }
    pf::FileResult saveFile(const pf::FileRequest&) override { return {}; }
    std::optional<QColor> color(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&, const QString&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<QString> folder(const pf::FolderRequest&) override { return std::nullopt; }
    void showModal(QWidget* forme) override {
        std::cerr << "form: " << forme->metaObject()->className() << std::endl;
        forme->show();
        if (!mains.empty()) {
            auto main = std::move(mains.front());
            mains.pop_front();
            main(forme);
        }
        Attendre_Fermeture(forme);
        if (forme->isVisible()) forme->close();
    }
    void beep() override {}
    void endProgram(int code) override { std::exit(code); }
};

// The open dialog's choice of a catalogue.
std::function<void(QWidget*)> Choisir(const QString& nom) {
    return [nom](QWidget* w) {
        auto* o = dynamic_cast<Ouvrir_catalogue*>(w);
        const auto trouves =
            o ? o->Liste_catalogue->findItems(nom, Qt::MatchExactly) : QList<QListWidgetItem*>();
        if (trouves.isEmpty()) {
            std::cerr << "no catalogue " << nom.toStdString() << std::endl;
            std::exit(3);
        }
        o->Liste_catalogue->setCurrentItem(trouves.first());
        o->bouton_ok->click();
    };
}

void Signaler(const char* mot) {
    std::cout << mot << std::endl;
    std::fflush(stdout);
}

// ---- The exchanges: export, import, CD-ROM master, older database ----

// The folder chooser's answer.
std::function<void(QWidget*)> Dossier(const QString& dossier, bool debut = false) {
    return [dossier, debut](QWidget* w) {
        auto* c = dynamic_cast<ExportImportCatalogue*>(w);
        c->Repertoire->Fixer_Path(dossier);
        if (debut) Signaler("debut");
        c->Bouton_OK->click();
    };
}

// A name dialog of the older database's import: the proposed name taken; a
// name refused (a catalogue of that name is there) skips the table.
void Nom_Propose(QWidget* w) {
    auto* d = dynamic_cast<Nom_Import*>(w);
    Signaler("debut");
    d->Bouton_ok->click();
    if (d->isVisible()) d->Bouton_cancel->click();
}

// Runs one exchange command; -1 when `mode` is none of them.
int Commande_Echange(Orvantel& fenetre, Utilisateur& utilisateur, const QString& mode,
                     const QStringList& args) {
    if (mode == QLatin1String("exporter") && args.size() == 3) {
        // Catalogue > Export to > Volume: the catalogue, then the folder.
        utilisateur.mains.push_back(Choisir(args[1]));
        utilisateur.mains.push_back(Dossier(args[2], true));
        fenetre.MC_EXPORTER_OPTION[0]->trigger();
    } else if (mode == QLatin1String("importer") && args.size() == 3) {
        // Catalogue > Import > From a volume: the folder, then the name.
        utilisateur.mains.push_back(Dossier(args[1]));
        const QString nom = args[2];
        utilisateur.mains.push_back([nom](QWidget* w) {
            auto* d = dynamic_cast<ImportCatalogue*>(w);
            d->Nom_catalogue->setText(nom);
            Signaler("debut");
            d->Bouton_OK->click();
            if (d->isVisible()) d->Bouton_Annuler->click();
        });
        fenetre.MC_IMPORTER_OPTION[0]->trigger();
    } else if (mode == QLatin1String("master") && args.size() == 4) {
        const QString catalogue = args[1];
        const QString parent = args[2];
        const QString nom = args[3];
        utilisateur.mains.push_back([&utilisateur, catalogue, parent, nom](QWidget* w) {
            auto* c = dynamic_cast<CDROM*>(w);
            const auto trouves = c->List1->findItems(catalogue, Qt::MatchExactly);
            if (trouves.isEmpty()) std::exit(3);
            c->List1->setCurrentItem(trouves.first());
            c->Bouton_Ajouter->click();
            utilisateur.mains.push_front(Dossier(parent));
            c->Bouton_Changer->click();
            c->nommaster->setText(nom);
            Signaler("debut");
            c->Bouton_OK->click();
            if (c->isVisible()) c->Bouton_Annuler->click();
        });
        if (!fenetre.MC_MASTERCDROM->isEnabled()) return 7;
        fenetre.MC_MASTERCDROM->trigger();
    } else if (mode == QLatin1String("ancienne") && args.size() == 2) {
        // Options > Utilities > Import a database; each of its catalogues
        // and value lists under the name proposed.
        utilisateur.fichier = args[1];
        for (int i = 0; i < 8; ++i) utilisateur.mains.push_back(Nom_Propose);
        fenetre.Mu_importer->trigger();
    } else {
        return -1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::forms::useInterfaceFont();
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) return 2;
    const QString mode = args[0];

    Utilisateur utilisateur;
    pf::setProvider(&utilisateur);
    Choisir_Edition(Edition::Principale);
    // No maintenance drawn by chance: each run does its one command.
    Remplacer_Tirage([] { return 0.0; });
    platform::system::setDriveProbe([](const QString&) {
        return platform::system::Drive{platform::system::DriveKind::Fixed, QStringLiteral("/"), {}};
    });

    Orvantel fenetre;
    fenetre.MDIForm_Load();
    fenetre.Timer1_Timer();
    fenetre.show();
    if (!Base_Ouverte) return 4;

    // What the start does by itself (the opening of the database settles
    // what a killed run left), then the program quits.
    if (mode == QLatin1String("demarrage")) {
        Signaler("debut");
        Signaler("fin");
        Fermeture_En_Cours = false;
        fenetre.close();
        return Base_Ouverte ? 6 : 0;
    }

    if (mode == QLatin1String("acquisition") && args.size() == 3) {
        utilisateur.mains.push_back(Choisir(args[1]));
        fenetre.MC_OUVRIR->trigger();
        if (!Catalogue_Ouvert) return 5;
        const QString dossier = args[2];
        utilisateur.mains.push_back([dossier](QWidget* w) {
            auto* s = dynamic_cast<Selection_Fichiers*>(w);
            s->Aller_Dossier(dossier);
            s->Filtre->setCurrentIndex(2);
            emit s->Filtre->activated(2);
            s->Bouton_AjouterTout->click();
            s->CheckAuto->setChecked(true);
            Signaler("debut");
            s->Bouton_Ok->click();
        });
        // Edition > New card > from files.
        fenetre.ME_NOUVELF_OPTION[0]->trigger();
    } else if (mode == QLatin1String("structure") && args.size() == 3) {
        const QString champ = args[2];
        utilisateur.mains.push_back(Choisir(args[1]));
        utilisateur.mains.push_back([champ](QWidget* w) {
            auto* e = dynamic_cast<ModifStructure*>(w);
            // The grid's rows count from 1 under its titles.
            for (int i = 0; i < e->Grille_Champs->rowCount(); ++i) {
                const QTableWidgetItem* nom = e->Grille_Champs->item(i, 1);
                if (nom && nom->text() == champ) e->Selectionner_Ligne(i + 1);
            }
            e->Bouton_Modifier->click();
            Signaler("debut");
            e->Bouton_Ok->click();
        });
        utilisateur.mains.push_back([](QWidget* w) {
            auto* m = dynamic_cast<ModifChamp*>(w);
            const int i = m->Liste_Nouveaux_Types->findText(Libelle_Type(Type_Reel));
            m->Liste_Nouveaux_Types->setCurrentIndex(i);
            emit m->Liste_Nouveaux_Types->activated(i);
            m->Bouton_Ok->click();
        });
        fenetre.MC_MODIFIER->trigger();
    } else if (mode == QLatin1String("archive") && args.size() == 3) {
        utilisateur.mains.push_back(Choisir(args[1]));
        fenetre.MC_OUVRIR->trigger();
        if (!Catalogue_Ouvert) return 5;
        const QString nom = args[2];
        utilisateur.mains.push_back([nom](QWidget* w) {
            auto* d = dynamic_cast<SauvePanier*>(w);
            d->NomPanier->setText(nom);
            Signaler("debut");
            d->Bouton_ok->click();
        });
        // The basket menu of the first basket.
        Panier_Courant = 1;
        Etat_Menu_Panier(Catalogue_Courant, Table_Panier(Catalogue_Courant, 1));
        fenetre.MP_archiver->trigger();
    } else if ((mode == QLatin1String("imagettes") || mode == QLatin1String("sans_imagettes")) &&
               args.size() == 2) {
        utilisateur.mains.push_back(Choisir(args[1]));
        fenetre.MC_OUVRIR->trigger();
        if (!Catalogue_Ouvert) return 5;
        Signaler("debut");
        // Options > Utilities.
        (mode == QLatin1String("imagettes") ? fenetre.MU_REGIMAG : fenetre.MU_SUP_IMAG)->trigger();
    } else if (mode == QLatin1String("dbase") && args.size() == 3) {
        utilisateur.fichier = args[1];
        const QString nom = args[2];
        utilisateur.mains.push_back([nom](QWidget* w) {
            auto* d = dynamic_cast<Importcata*>(w);
            d->NomFile->setText(nom);
            Signaler("debut");
            d->Bouton_Ok->click();
        });
        // Catalogue > Import > dBASE table.
        fenetre.MC_IMPORTER_OPTION[1]->trigger();
    } else if (const int code = Commande_Echange(fenetre, utilisateur, mode, args); code >= 0) {
        if (code != 0) return code;
    } else if (mode == QLatin1String("compact")) {
        Signaler("debut");
        fenetre.MOU_COMPACTER->trigger();
    } else {
        return 2;
    }
    Signaler("fin");
    Fermeture_En_Cours = false;
    fenetre.close();
    return Base_Ouverte ? 6 : 0;
}
