/*
 * Turns the database and files of an export folder into a new catalogue. Importer_Catalogue chains
 * the folder chooser, Verifier_Base_Export, the naming dialog and Importer_Depuis_Base, which pass
 * the folder, name, description and card count along in globals. The copying goes table structure,
 * registry row, then the sound and documents of each card, and is validated last. Steps run
 * through Etape_Copie under a policy tied to Abandon_Echange; that flag is tested between steps
 * and tells the caller at the end whether the import stopped.
 */
#include "exchange/import_catalogue.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <optional>

#include "core/creation_catalogue.h"
#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/charger_image_fiche.h"
#include "documents/libelle_document.h"
#include "documents/liste_documents.h"
#include "documents/reenregistrer.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "exchange/copie_fichier.h"
#include "exchange/copie_table.h"
#include "exchange/echange.h"
#include "exchange/export_catalogue.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/import_dbf.h"
#include "exchange/import_entier.h"
#include "exchange/politique_copie.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"

namespace db = platform::db;
namespace forms = platform::forms;
namespace pi = platform::imaging;

namespace {

const QString kMusique = QStringLiteral("stock$Musique");
const QString kImagette = QStringLiteral("stock$imagette");

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

void Avertir(const QString& texte) {
    forms::messageBox(texte, forms::Buttons::Ok, forms::Icon::Exclamation);
}

// The storage folder in force for the thumbnails, put back afterwards.
class Stockage_Provisoire {
  public:
    // The destructor puts the former folder back, so Dossier_Stockage is restored even when making
    // the thumbnail throws.
    explicit Stockage_Provisoire(const QString& dossier) : avant_(Dossier_Stockage) {
        Dossier_Stockage = dossier;
    }
    ~Stockage_Provisoire() { Dossier_Stockage = avant_; }
    // Not copyable, because each copy would write the saved folder back once more at its own end.
    Stockage_Provisoire(const Stockage_Provisoire&) = delete;
    Stockage_Provisoire& operator=(const Stockage_Provisoire&) = delete;

  private:
    QString avant_;
};

// A copied document loaded off-screen: the load result, and for the card's
// first document its thumbnail.
int Charger_Copie(const QString& cible, bool premier, QString& imagette) {
    // Here -1 counts as loaded. A load that answers -1 but left errors in its box is turned into
    // -2, and a thumbnail is made for -1 alone.
    int r = -2;
    pi::PictureBox& accu = Accu_Convert();
    // The extension decides the box: a vector document goes into a local one, a picture into the
    // shared accumulator of Accu_Convert.
    if (Est_Vectoriel(Partie_Chemin(cible, 3))) {
        pi::VectorBox vecteur;
        r = Charger_Document(cible, vecteur);
        if (r == -1 && vecteur.error() != 0) r = -2;
    } else {
        r = Charger_Document(cible, accu);
        if (r == -1 && accu.errorCount() != 0) r = -2;
    }
    if (premier) {
        // Emptied first, so a document that fails to load yields no thumbnail rather than an
        // earlier one.
        imagette.clear();
        if (r == -1) {
            // The scope covers the thumbnail only: it is made with Stockage_Import as storage
            // folder, and the previous folder is back right after.
            Stockage_Provisoire stockage(Stockage_Import);
            Sans_Erreur([&] { imagette = Imagette_Document(accu, cible); });
        }
        // The accumulator outlives this call, so the picture is dropped once its thumbnail is
        // done.
        Sans_Erreur([&] { accu.clear(); });
    }
    return r;
}

void Copier_Documents_Import(const QString& nom, const QString& dossier) {
    Politique_Copie politique;
    // Lets a stop decided inside Etape_Copie show in Abandon_Echange. A false step without that
    // flag means this step failed but the walk may go on.
    politique.abandon = &Abandon_Echange;
    db::Recordset rs;
    if (!Etape_Copie(politique,
                     [&] { rs = Ouvrir_Table_Fiches(nom, db::RecordsetType::Dynaset); })) {
        return;
    }
    while (!rs.eof()) {
        // A sound that cannot be copied leaves the card without one.
        QString musique;
        Sans_Erreur([&] {
            const db::Value m = rs.field(kMusique);
            // These returns leave the lambda only; the card is still processed, with musique
            // empty.
            if (m.isNull()) return;
            const QString fichier = Nom_Fichier_Export(m.toString());
            if (fichier.isEmpty() || !FichierExiste(dossier + fichier)) return;
            Copier_Fichier(dossier + fichier, Stockage_Import + fichier);
            // Set after the copy has succeeded, so the card never points at a sound that was not
            // copied.
            musique = Stockage_Import + fichier;
        });
        Liste_Documents liste;
        int nombre = 0;
        int courant = 0;
        Etape_Copie(politique, [&] { Lire_Documents(rs, liste, nombre, courant); });
        // Leaves before the card is rewritten from a list that was not read.
        if (Abandon_Echange) return;
        bool nouvelle_imagette = false;
        QString imagette;
        for (int i = 0; i < nombre; ++i) {
            Document_Fiche& d = liste[static_cast<size_t>(i)];
            // The entry is emptied before its file is looked for. A document that is missing or
            // cannot be copied thus keeps its place with empty fields, and the following ones keep
            // their index: if document 1 of 3 is missing, document 2 stays number 2.
            d.Label.clear();
            d.Source.clear();
            // Reduced to a bare name, so the path stored by the exporting machine plays no part in
            // where the file is read or written.
            const QString fichier = Nom_Fichier_Export(d.Cible);
            d.Cible.clear();
            if (fichier.isEmpty() || !FichierExiste(dossier + fichier)) continue;
            const QString cible = Stockage_Import + fichier;
            if (!Etape_Copie(politique, [&] { Copier_Fichier(dossier + fichier, cible); })) {
                // A stop ends the whole walk; a plain failure loses this document and goes on with
                // the next.
                if (Abandon_Echange) return;
                continue;
            }
            d.Cible = cible;
            // Stays -2 if loading throws, and the label is then made from that failed result.
            int r = -2;
            Sans_Erreur([&] { r = Charger_Copie(cible, i == 0, imagette); });
            // Set once document 0 is copied, even if it did not load; imagette may then be empty.
            // When document 0 was not copied the flag stays false.
            if (i == 0) nouvelle_imagette = true;
            Sans_Erreur([&] { d.Label = Libelle_Document(cible, r); });
        }
        if (!Reecrire_Fiche_Echange(politique, rs, liste, nombre, musique, nouvelle_imagette,
                                    imagette)) {
            return;
        }
    }
}

}  // namespace

QString Nom_Fichier_Export(const QString& nom) {
    // With "D:\Photos\a.jpg" the last separator is at 9 and "a.jpg" remains; without any separator
    // -1 makes mid(0) keep the whole name.
    qsizetype coupure = -1;
    for (QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) {
        coupure = std::max(coupure, nom.lastIndexOf(c));
    }
    const QString nu = nom.mid(coupure + 1);
    // A name made of spaces is refused too, but an accepted one is returned untrimmed.
    if (nu.trimmed().isEmpty() || nu == QLatin1String(".") || nu == QLatin1String("..")) return {};
    return nu;
}

bool Verifier_Base_Export(const QString& dossier, int numero) {
    try {
        const QString chemin = dossier + QStringLiteral("export.mdb");
        if (!FichierExiste(chemin)) {
            Avertir(Texte("EXIMCATA", numero));
            return false;
        }
        db::Database base = db::Database::open(chemin);
        {
            db::Recordset n = base.openRecordset(QStringLiteral("select count(*) from [export]"),
                                                 db::RecordsetType::Snapshot);
            Nb_Fiches_A_Copier = n.field(0).toInt();
        }
        // Cleared before reading, so a missing row or column leaves them empty instead of showing
        // values of an earlier import.
        Catalogue_Echange.clear();
        Description_Catalogue_Echange.clear();
        Sans_Erreur([&] {
            db::Recordset ligne = base.openRecordset(
                QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = 'export')"),
                db::RecordsetType::Snapshot);
            // Each column is read under its own guard: a missing one does not keep the other from
            // being read. The name proposed to the user comes from CheminStockageImages.
            Sans_Erreur([&] {
                Catalogue_Echange = ligne.field(QStringLiteral("CheminStockageImages")).toString();
            });
            Sans_Erreur([&] {
                Description_Catalogue_Echange =
                    ligne.field(QStringLiteral("Description")).toString();
            });
        });
        base.close();
        // Zero is taken as not counted yet, so the count over all tables is made on first need and
        // kept.
        if (Total_Fiches == 0) Total_Fiches = Compter_Toutes_Fiches();
        // With a limit of 1000 and 950 cards present, 50 places are left. An export of 80 cards
        // then asks for consent, and OK lowers Nb_Fiches_A_Copier to 50; at 0 or below the import
        // is refused outright.
        const qint64 place = static_cast<qint64>(Limite_Fiches) - Total_Fiches;
        const QString limite =
            Texte_Langue_Param(QStringLiteral("IMPORT"), 3, QString::number(Limite_Fiches));
        if (place <= 0) {
            Avertir(limite + Texte("IMPORT", 6));
            return false;
        }
        if (place < Nb_Fiches_A_Copier) {
            const QString texte =
                limite +
                Texte_Langue_Param(QStringLiteral("IMPORT"), 4,
                                   QString::number(Nb_Fiches_A_Copier)) +
                Texte_Langue_Param(QStringLiteral("IMPORT"), 5, QString::number(place));
            if (forms::messageBox(texte, forms::Buttons::OkCancel, forms::Icon::Exclamation) !=
                forms::Answer::Ok) {
                return false;
            }
            Nb_Fiches_A_Copier = place;
        }
        return true;
    } catch (const platform::Error& erreur) {
        // A database error is shown here and answered like a refusal, so the caller needs no
        // handling of its own.
        Message_Erreur(erreur);
        return false;
    }
}

void Importer_Depuis_Base(const QString& nom, const QString& dossier) {
    Abandon_Echange = false;
    Politique_Copie politique;
    politique.abandon = &Abandon_Echange;
    db::Database base;
    if (!Etape_Copie(politique,
                     [&] { base = db::Database::open(dossier + QStringLiteral("export.mdb")); })) {
        Abandon_Echange = true;
        return;
    }
    // The whole catalogue or nothing of it: a stop undoes the registry row,
    // the table and its cards, and removes the files copied so far.
    std::optional<Import_Entier> import;
    // An optional, so that the object can be built inside a policy step and still live to the end
    // of the function. Every return before Valider destroys it unvalidated.
    if (!Etape_Copie(politique, [&] { import.emplace(nom); })) {
        Abandon_Echange = true;
        return;
    }
    if (!import->Enregistrer()) {
        Abandon_Echange = true;
        return;
    }
    // Any failure counts as a stop here, even one the policy would let pass, since the cards have
    // nowhere to go without the table.
    if (!Etape_Copie(politique, [&] {
            Copier_Structure_Table(base, QStringLiteral("export"), Base_Courante, nom);
        })) {
        Abandon_Echange = true;
    }
    if (Abandon_Echange) return;
    const qint64 copiees = Nb_Fiches_A_Copier;
    // The result is not tested, only the flag: the import continues after a registry failure that
    // did not set Abandon_Echange.
    Etape_Copie(politique, [&] {
        db::Recordset premiere = base.openRecordset(QStringLiteral("select * from [20vetrask]"),
                                                    db::RecordsetType::Snapshot);
        // An empty registry is raised as an error so that it goes through the policy like any
        // other failure.
        if (premiere.eof()) throw db::makeError(db::kNoCurrentRecord);
        Copier_Registre_Depuis(premiere, Base_Courante, nom);
    });
    if (Abandon_Echange) return;
    Copier_Documents_Import(nom, dossier);
    if (Abandon_Echange) return;
    if (!Etape_Copie(politique, [&] { import->Valider(); })) {
        Abandon_Echange = true;
        return;
    }
    // Added after validation, so a stopped import leaves the running total unchanged.
    Total_Fiches += static_cast<int>(copiees);
}

void Importer_Catalogue(QWidget* forme) {
    // Must be set before the chooser is constructed, as its constructor reads it.
    Mode_Choix_Dossier = 1;
    {
        ExportImportCatalogue choix(forme);
        forms::showModal(&choix);
    }
    if (!Choix_Dossier_Ok) return;
    if (!Verifier_Base_Export(Dossier_Echange, 6)) return;
    {
        ImportCatalogue dialogue(forme);
        forms::showModal(&dialogue);
    }
    // An empty name is the naming dialog's sign for cancelled; nothing has been created by then.
    if (Catalogue_Echange.isEmpty()) return;
    Abandon_Echange = false;
    Dossier_Impose = false;
    {
        // This scope ends before the warning below, so the hourglass is gone when the message
        // appears.
        Sablier_Portee sablier(forme);
        forms::doEvents();
        Importer_Depuis_Base(Catalogue_Echange, Dossier_Echange);
    }
    if (Abandon_Echange) Avertir(Texte("EXIMCATA", 3));
}

ImportCatalogue::ImportCatalogue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ImportCatalogue"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(5400), forms::twipsToPixels(2700));
    Label1 = forms::createPlaced<QLabel>(this, "Label1", 120, 120, 5100, 255);
    Nom_catalogue = forms::createPlaced<QLineEdit>(this, "Nom_catalogue", 120, 400, 5100, 315);
    Label2 = forms::createPlaced<QLabel>(this, "Label2", 120, 840, 5100, 255);
    description_catalogue =
        forms::createPlaced<QLineEdit>(this, "description_catalogue", 120, 1120, 5100, 315);
    description_catalogue->setMaxLength(255);
    Bouton_OK = forms::createPlaced<QPushButton>(this, "Bouton_OK", 2520, 1860, 1275, 405);
    Bouton_OK->setText(QStringLiteral("&Ok"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler =
        forms::createPlaced<QPushButton>(this, "Bouton_Annuler", 3945, 1860, 1275, 405);
    if (QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Last, because it fills the controls created above; Catalogue_Echange and its description
    // must already hold the proposed values.
    Form_Load();
}

void ImportCatalogue::Form_Load() {
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte("EXIMCATA", 8));
    Label1->setText(Texte("EXIMCATA", 10));
    Label2->setText(Texte("EXIMCATA", 11));
    Bouton_Annuler->setText(Texte("COMMUN", 9));
    Nom_catalogue->setText(Catalogue_Echange);
    description_catalogue->setText(Description_Catalogue_Echange.left(255));
    // Undone by Paniers_Au_Premier_Plan in done.
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
}

void ImportCatalogue::Bouton_OK_Click() {
    QString nom;
    // Keeps unaccented letters and digits only: "Été 2024!" becomes "t2024". Length, emptiness and
    // duplicates are judged on this result, not on what was typed.
    for (const QChar c : Nom_catalogue->text()) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) nom += c;
    }
    Nom_catalogue->setText(nom);
    bool refus = true;
    if (nom.size() > 20) {
        Avertir(Texte("CREACATA", 6));
    } else if (nom.isEmpty() || Base_Courante.hasTable(nom)) {
        forms::beep();
        Avertir(Texte_Langue_Param(QStringLiteral("CREACATA"), 9, nom));
    } else {
        refus = false;
    }
    // A refusal empties the field and leaves the dialog open for another name.
    if (refus) {
        Nom_catalogue->clear();
        Nom_catalogue->setFocus();
        return;
    }
    Catalogue_Echange = nom;
    Description_Catalogue_Echange = description_catalogue->text();
    // Before done, which clears Catalogue_Echange as long as this is false.
    accepte_ = true;
    done(Accepted);
}

void ImportCatalogue::Bouton_Annuler_Click() { done(Rejected); }

void ImportCatalogue::done(int resultat) {
    // Annuler and the close box alike.
    if (!accepte_) Catalogue_Echange.clear();
    // Makes the call below happen once, however often done runs.
    if (!decharge_) {
        decharge_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}
