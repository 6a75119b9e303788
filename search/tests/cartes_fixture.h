#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/schema.h"
#include "core/session.h"
#include "core/tests/catalogue_fixture.h"
#include "platform/db/db.h"
#include "search/dialogue_recherche.h"

// An open catalogue database in a temporary folder, in which a test makes
// card tables with their system fields and basket tables, and fills them.
class CartesTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        Creer_Base_Catalogue();
        Base_Courante = platform::db::Database::open(Chemin_Base);
        Base_Ouverte = true;
    }

    // The card table `nom` with these user fields (name, type code, size),
    // made the current catalogue, with its basket database open.
    void Creer_Catalogue(const QString& nom, const std::vector<Definition_Champ>& champs) {
        Base_Paniers.close();
        Champs_Structure = champs;
        Creer_Table_Fiches(nom);
        Catalogue_Courant = nom;
        Mettre_A_Jour_Champs_Systeme();
        Base_Paniers = platform::db::Database::open(Chemin_Paniers());
    }

    using Valeurs = std::vector<std::pair<QString, platform::db::Value>>;

    // Adds a card and gives back its stock$Refunique.
    int Ajouter_Fiche(const Valeurs& valeurs) {
        platform::db::Recordset rs =
            Base_Courante.openRecordset(Catalogue_Courant, platform::db::RecordsetType::Table);
        rs.addNew();
        rs.setField(QStringLiteral("stock$Protection"), 0);
        rs.setField(QStringLiteral("stock$mark"), false);
        for (const auto& [nom, valeur] : valeurs) {
            rs.setField(nom, valeur);
        }
        rs.update();
        rs.setBookmark(rs.lastModified());
        return rs.field(QStringLiteral("stock$Refunique")).toInt();
    }

    void Remplir_Panier(int n, const std::vector<int>& refs) {
        platform::db::Recordset rs = Base_Paniers.openRecordset(
            Catalogue_Courant + QStringLiteral("_paniers") + QString::number(n),
            platform::db::RecordsetType::Table);
        for (int ref : refs) {
            rs.addNew();
            rs.setField(QStringLiteral("ref"), ref);
            rs.update();
        }
    }

    // The values of one field over the records of a query, in its order.
    static QStringList Colonne(const QString& sql, const QString& champ) {
        platform::db::Recordset rs = Base_Courante.openRecordset(sql);
        return Colonne(rs, champ);
    }
    static QStringList Colonne(platform::db::Recordset& rs, const QString& champ) {
        QStringList valeurs;
        if (!rs.isOpen()) {
            return valeurs;
        }
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            valeurs << rs.field(champ).toString();
        }
        return valeurs;
    }
};

// A dialog with the controls the search module reads and fills.
class Dialogue_Essai : public QWidget, public Dialogue_Recherche {
  public:
    Dialogue_Essai() {
        champs_ = new QListWidget(this);
        operateurs_ = new QListWidget(this);
        valeur_ = new QComboBox(this);
        valeur_->setEditable(true);
        option_ = new QComboBox(this);
        ok_ = new QPushButton(this);
        QObject::connect(champs_, &QListWidget::currentRowChanged, [this] { ++Clics_Champs; });
    }

    QWidget* Fenetre() override { return this; }
    QWidget* Champs() override { return champs_; }
    QWidget* Operateurs() override { return operateurs_; }
    QComboBox* valeur() override { return valeur_; }
    QComboBox* optionrech() override { return option_; }
    QPushButton* Bouton_OK() override { return ok_; }

    QStringList Entrees(QWidget* liste) const {
        QStringList textes;
        auto* l = static_cast<QListWidget*>(liste);
        for (int i = 0; i < l->count(); ++i) {
            textes << l->item(i)->text();
        }
        return textes;
    }
    // Selects a field, an operator and types a value, as a user does.
    void Condition(const QString& champ, const QString& operateur, const QString& valeur) {
        champs_->setCurrentItem(champs_->findItems(champ, Qt::MatchExactly).value(0));
        operateurs_->clear();
        operateurs_->addItem(operateur);
        operateurs_->setCurrentRow(0);
        valeur_->setEditText(valeur);
    }

    int Clics_Champs = 0;

  private:
    QListWidget* champs_;
    QListWidget* operateurs_;
    QComboBox* valeur_;
    QComboBox* option_;
    QPushButton* ok_;
};
