#pragma once

// The grid's data: a table model over the set of the grid's source query,
// one row per card of the set and one column per field of the card table.
// The row count comes from the set's keys; a row is read, by its position,
// only when it is shown, and kept in a small cache.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <optional>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

class Modele_Grille : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit Modele_Grille(QObject* parent = nullptr);

    // Opens the set of `requete` on Base_Courante (a dynaset) and resets the
    // model; a refused query raises to the caller and leaves the model empty.
    void Ouvrir(const QString& requete);
    // The same query again.
    void Relire();
    void Fermer();
    QString Requete() const { return requete_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes a typed cell to its card: a text refused by Valeur_Grille_Valide
    // or by the engine writes nothing and the cell keeps its old value (the
    // engine's refusal goes out through Erreur_Donnees).
    bool setData(const QModelIndex& index, const QVariant& valeur,
                 int role = Qt::EditRole) override;
    // The same write whether typing is allowed or not (a pick from a value
    // list, the calendar); the caller checks the right to write.
    bool Ecrire_Texte(int ligne, int colonne, const QString& texte);

    // Whether cells may be typed into.
    void Fixer_Saisie(bool permise) { saisie_ = permise; }
    bool Saisie() const { return saisie_; }

    // The field's engine type of a column; 0 outside.
    int Type_Colonne(int colonne) const;
    QString Nom_Colonne(int colonne) const;
    // The value of a cell, and its text as the grid shows it.
    platform::db::Value Valeur(int ligne, int colonne) const;
    QString Texte(int ligne, int colonne) const;
    // The bookmark of a row, and the row of a bookmark (-1 when gone).
    QByteArray Signet(int ligne) const;
    int Ligne_Signet(const QByteArray& signet) const;
    // The row of a card of the set by its stock$Refunique; -1 when the set
    // lacks it. Found from the set's keys when the reference is the card
    // table's row number; otherwise the first call reads the references of
    // the whole set once.
    int Ligne_Reference(qint64 reference) const;

    // The set, on the row's record (for callers that edit or read it).
    platform::db::Recordset& Ensemble() { return rs_; }
    void Aller(int ligne) const;

    // The rows read while a lot lives (one paint of the grid) are read in
    // one read of the file, begun at the first row not kept: the engine then
    // locks the file and checks its schema once, not at every row. Lots nest.
    class Lot {
      public:
        explicit Lot(const Modele_Grille* modele);
        ~Lot();
        Lot(const Lot&) = delete;
        Lot& operator=(const Lot&) = delete;

      private:
        const Modele_Grille* modele_;
    };

    // Rows read from the set since the set was opened; for tests and measures.
    int Lignes_Lues() const { return lues_; }
    // Time spent reading those rows, in nanoseconds.
    qint64 Duree_Lectures() const { return duree_lectures_; }

  signals:
    // A row could not be read (numbered error of the engine); raised once
    // per burst, handled after the paint that met it.
    void Erreur_Donnees(int numero, const QString& texte) const;

  private:
    void vider();
    const std::vector<platform::db::Value>* ligne(int ligne) const;

    mutable platform::db::Recordset rs_;
    QString requete_;
    std::vector<platform::db::FieldDef> champs_;
    int lignes_ = 0;
    mutable QHash<int, std::vector<platform::db::Value>> cache_;
    mutable QList<int> ordre_cache_;
    mutable std::optional<QHash<qint64, int>> references_;
    bool references_cles_ = false;
    mutable int lues_ = 0;
    mutable qint64 duree_lectures_ = 0;
    mutable bool erreur_signalee_ = false;
    mutable int lots_ = 0;
    mutable std::optional<platform::db::Transaction> lecture_;
    bool saisie_ = false;
};

// Whether a text typed into a cell of a field of that engine type may be
// written: dates and numbers (Double, Currency) as the regional settings
// read them, Booleans as "-1" or "0" or the yes and no words the cells show
// (Libelle_Oui, Libelle_Non, in any case); other types are left to the
// engine.
bool Valeur_Grille_Valide(int type, const QString& texte);
// The value a text typed into a Boolean cell stands for; none when it is
// not one of those.
std::optional<bool> Lire_Logique(const QString& texte);
