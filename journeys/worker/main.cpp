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
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>

#include "baskets/archives_paniers.h"
#include "baskets/commandes_paniers.h"
#include "baskets/paniers.h"
#include "core/edition.h"
#include "core/modifchamp.h"
#include "core/modifstructure.h"
#include "core/session.h"
#include "core/structure.h"
#include "documents/selection_fichiers.h"
#include "exchange/importcata.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/ouvrir_catalogue.h"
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
