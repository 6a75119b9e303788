/*
 * Presents the result of a query as a Qt table and writes edits back to it. Row n is the record at
 * absolute position n, read on demand: data asks Texte, which asks Valeur, which asks ligne, and
 * only a row missing from the cache touches the record set. All methods share the single cursor of
 * rs_, so each one positions it before use and none may count on where another left it. Ouvrir
 * must succeed before there are rows to show.
 */
#include "views/modele_grille.h"

#include <QElapsedTimer>
#include <QTimer>

#include "core/demarrage.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/error.h"
#include "search/recherche.h"
#include "views/liste.h"

namespace db = platform::db;

namespace {

// Screens of rows around the one shown.
constexpr int kLignesGardees = 400;

}  // namespace

Modele_Grille::Modele_Grille(QObject* parent) : QAbstractTableModel(parent) {}

// Must run between beginResetModel and endResetModel, since it changes the row and column counts.
// requete_ is left alone, because Relire needs it.
void Modele_Grille::vider() {
    rs_.close();
    champs_.clear();
    lignes_ = 0;
    cache_.clear();
    ordre_cache_.clear();
    references_.reset();
    references_cles_ = false;
    lues_ = 0;
    duree_lectures_ = 0;
    erreur_signalee_ = false;
}

// If the opening fails, the model is left empty, the reset is still closed so that attached views
// stay consistent, and the error goes on to the caller.
void Modele_Grille::Ouvrir(const QString& requete) {
    beginResetModel();
    vider();
    requete_ = requete;
    try {
        rs_ = Base_Courante.openRecordset(requete, db::RecordsetType::Dynaset);
        champs_ = rs_.fieldDefs();
        // A card's reference numbers its row of the card table: the set's
        // keys are the references.
        for (const db::FieldDef& champ : champs_) {
            if (champ.name.compare(QLatin1String("stock$Refunique"), Qt::CaseInsensitive) == 0) {
                references_cles_ = (champ.attributes & db::kAutoIncrField) != 0;
            }
        }
        // The count is taken after going to the last record, so that it covers the whole set; an
        // empty set has no last record to go to.
        if (!rs_.eof()) {
            rs_.moveLast();
        }
        lignes_ = rs_.recordCount();
    } catch (...) {
        vider();
        endResetModel();
        throw;
    }
    endResetModel();
}

// Ouvrir receives requete_ itself by reference here, so vider must not clear it or the query would
// be lost before it is run.
void Modele_Grille::Relire() { Ouvrir(requete_); }

void Modele_Grille::Fermer() {
    beginResetModel();
    vider();
    endResetModel();
}

// A table has no child rows, so a valid parent gives 0.
int Modele_Grille::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lignes_;
}

int Modele_Grille::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(champs_.size());
}

void Modele_Grille::Aller(int ligne) const { rs_.setAbsolutePosition(ligne); }

// Lots nest through a counter. No read is opened here: ligne opens it at the first row missing
// from the cache, so a lot served by the cache costs nothing.
Modele_Grille::Lot::Lot(const Modele_Grille* modele) : modele_(modele) {
    if (modele_) ++modele_->lots_;
}

Modele_Grille::Lot::~Lot() {
    // Only the end of the outermost lot closes the shared read, and only if one was opened. A lot
    // made on a null model does nothing.
    if (!modele_ || --modele_->lots_ > 0 || !modele_->lecture_) return;
    QElapsedTimer chrono;
    chrono.start();
    try {
        modele_->lecture_->commit();
    } catch (const platform::Error&) {
        // Nothing was written: the read is let go by the rollback.
    }
    modele_->lecture_.reset();
    modele_->duree_lectures_ += chrono.nsecsElapsed();
}

// The pointer leads into the cache, and a later call may drop that row, so take what is needed at
// once as Valeur does. Null means a row out of range or one that could not be read.
const std::vector<db::Value>* Modele_Grille::ligne(int ligne) const {
    if (ligne < 0 || ligne >= lignes_) {
        return nullptr;
    }
    auto it = cache_.find(ligne);
    if (it != cache_.end()) {
        return &it.value();
    }
    std::vector<db::Value> valeurs;
    QElapsedTimer chrono;
    chrono.start();
    if (lots_ > 0 && !lecture_) {
        try {
            lecture_.emplace(Base_Courante);
        } catch (const platform::Error&) {
            // Read row by row, as without a lot.
        }
    }
    try {
        Aller(ligne);
        ++lues_;
        valeurs.reserve(champs_.size());
        for (int c = 0; c < static_cast<int>(champs_.size()); ++c) {
            valeurs.push_back(rs_.field(c));
        }
    } catch (const platform::Error& e) {
        // One report covers all failures until it is delivered: thirty unreadable rows in one
        // repaint give a single signal. The zero timer sends it from the event loop, outside the
        // painting that asked for the row, and drops it if the model is destroyed first.
        if (!erreur_signalee_) {
            erreur_signalee_ = true;
            const int numero = e.number();
            const QString texte = e.text();
            QTimer::singleShot(0, this, [this, numero, texte] {
                erreur_signalee_ = false;
                emit Erreur_Donnees(numero, texte);
            });
        }
        // The failed row is not cached, so the next request tries it again.
        return nullptr;
    }
    duree_lectures_ += chrono.nsecsElapsed();
    // Rows leave in the order they were read, not by last use: the 401st row read pushes out the
    // oldest.
    if (ordre_cache_.size() >= kLignesGardees) {
        cache_.remove(ordre_cache_.takeFirst());
    }
    ordre_cache_.append(ligne);
    return &cache_.insert(ligne, std::move(valeurs)).value();
}

// Returns a copy, and a Null value for a row or column that does not exist or cannot be read.
db::Value Modele_Grille::Valeur(int l, int colonne) const {
    const auto* valeurs = ligne(l);
    if (!valeurs || colonne < 0 || colonne >= static_cast<int>(valeurs->size())) {
        return {};
    }
    return (*valeurs)[colonne];
}

QString Modele_Grille::Texte(int l, int colonne) const {
    const db::Value v = Valeur(l, colonne);
    if (v.isNull()) {
        return {};
    }
    switch (static_cast<db::FieldType>(Type_Colonne(colonne))) {
        case db::FieldType::Boolean:
            return Texte_Logique(v);
        default:
            // As the regional settings write it, so that the text reads back
            // as the same value when typed or quick-selected.
            return Texte_Non_Nul(v);
    }
}

// The edit role gets the full text. Only the display text of a memo is cut, otherwise an edit
// would write the shortened note back.
QVariant Modele_Grille::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    QString texte = Texte(index.row(), index.column());
    if (role == Qt::DisplayRole &&
        Type_Colonne(index.column()) == static_cast<int>(db::FieldType::Memo)) {
        // A cell shows one line: a long note is cut to its first line and to
        // what a cell can hold, or every repaint would lay out the whole text.
        constexpr qsizetype kCaracteresCellule = 500;
        // A note of 1200 characters with its first line break at position 80 is cut to 80
        // characters; without a break it is cut to 500.
        qsizetype fin = std::min(texte.size(), kCaracteresCellule);
        for (qsizetype i = 0; i < fin; ++i) {
            if (texte[i] == QLatin1Char('\r') || texte[i] == QLatin1Char('\n')) {
                fin = i;
                break;
            }
        }
        texte.truncate(fin);
    }
    return texte;
}

QVariant Modele_Grille::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return Nom_Colonne(section);
    }
    return QString();  // record selectors carry no number
}

int Modele_Grille::Type_Colonne(int colonne) const {
    return colonne >= 0 && colonne < static_cast<int>(champs_.size())
               ? static_cast<int>(champs_[colonne].type)
               : 0;
}

QString Modele_Grille::Nom_Colonne(int colonne) const {
    return colonne >= 0 && colonne < static_cast<int>(champs_.size()) ? champs_[colonne].name
                                                                      : QString();
}

// Moves the cursor without checking the row, so an error of the record set reaches the caller.
QByteArray Modele_Grille::Signet(int l) const {
    Aller(l);
    return rs_.bookmark();
}

// A bookmark the set refuses gives -1 instead of an error.
int Modele_Grille::Ligne_Signet(const QByteArray& signet) const {
    try {
        rs_.setBookmark(signet);
        return rs_.absolutePosition();
    } catch (const platform::Error&) {
        return -1;
    }
}

int Modele_Grille::Ligne_Reference(qint64 reference) const {
    if (references_cles_) {
        return rs_.positionOfKey(reference);
    }
    // Built at the first request and kept until the set is opened again or closed.
    if (!references_) {
        // The references in the set's order, read by one query of the same
        // set that takes that column alone.
        QHash<qint64, int> refs;
        refs.reserve(lignes_);
        const QString table = db::quoteIdentifier(Catalogue_Courant);
        QString requete = requete_;
        const QString tout = QStringLiteral("select * from ");
        // Only the start of the query is replaced. The conditions and the sort order stay the
        // same, which is what makes the running count l equal to the row number in the grid.
        if (requete.startsWith(tout, Qt::CaseInsensitive)) {
            requete = QStringLiteral("select ") + table + QStringLiteral(".stock$Refunique from ") +
                      requete.mid(tout.size());
        }
        int l = 0;
        for (const db::Value& ref : Base_Courante.queryColumn(requete)) {
            // If a reference occurs twice, the later row replaces the earlier one.
            refs.insert(ref.toLong(), l++);
        }
        references_ = std::move(refs);
    }
    return references_->value(reference, -1);
}

Qt::ItemFlags Modele_Grille::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Cells can be edited only while saisie_ is on; setData checks it again for calls that do not
    // look at the flags.
    if (saisie_ && index.isValid()) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool Modele_Grille::setData(const QModelIndex& index, const QVariant& valeur, int role) {
    if (!saisie_ || role != Qt::EditRole || !index.isValid()) {
        return false;
    }
    return Ecrire_Texte(index.row(), index.column(), valeur.toString());
}

bool Modele_Grille::Ecrire_Texte(int l, int c, const QString& texte) {
    if (l < 0 || l >= lignes_ || c < 0 || c >= columnCount()) {
        return false;
    }
    // Unchanged text counts as a success without a write, so leaving an editor untouched does not
    // update the record.
    if (texte == Texte(l, c)) {
        return true;
    }
    const int type = Type_Colonne(c);
    if (!Valeur_Grille_Valide(type, texte)) {
        return false;
    }
    db::Value v(texte);
    // Empty text is stored as Null. A Boolean column does not get this far, since Lire_Logique
    // finds no value in an empty text.
    if (texte.isEmpty()) {
        v = db::Value();
    } else if (type == static_cast<int>(db::FieldType::Boolean)) {
        // The result can be dereferenced because Valeur_Grille_Valide has just accepted the same
        // text.
        v = db::Value(*Lire_Logique(texte));
    } else if (const auto lue =
                   Valeur_Texte(texte, static_cast<db::FieldType>(type), Parametres_Regionaux())) {
        v = *lue;
    }
    // A text that is no value of an unchecked type goes to the engine as it
    // is, which refuses it through the data-error report.
    try {
        Aller(l);
        rs_.edit();
        try {
            rs_.setField(c, v);
            rs_.update();
        } catch (...) {
            // Takes the record out of edit mode before the error is reported, so the pending
            // change is dropped.
            rs_.cancelUpdate();
            throw;
        }
    } catch (const platform::Error& e) {
        emit Erreur_Donnees(e.number(), e.text());
        return false;
    }
    // The row is read again at its next use, so the cell shows what was really stored. It must
    // leave both containers: a leftover entry in ordre_cache_ would later evict the fresh copy too
    // early.
    cache_.remove(l);
    ordre_cache_.removeOne(l);
    emit dataChanged(this->index(l, 0), this->index(l, columnCount() - 1));
    return true;
}

// The numbers must match exactly, while the words may have spaces around them and any case. "1" is
// neither and gives no value.
std::optional<bool> Lire_Logique(const QString& texte) {
    if (texte == QLatin1String("-1")) return true;
    if (texte == QLatin1String("0")) return false;
    // The words the cell shows, as they are shown.
    const QString mot = texte.trimmed();
    // An empty label is skipped, otherwise an empty text would equal it and read as a yes.
    if (!Libelle_Oui.isEmpty() && mot.compare(Libelle_Oui, Qt::CaseInsensitive) == 0) return true;
    if (!Libelle_Non.isEmpty() && mot.compare(Libelle_Non, Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

// Checks dates, Booleans and numbers under the regional settings also used for the conversion in
// Ecrire_Texte. Other types pass here and are left to the database engine to accept or refuse.
bool Valeur_Grille_Valide(int type, const QString& texte) {
    switch (static_cast<db::FieldType>(type)) {
        case db::FieldType::Date:
            return Lire_Date(texte, Parametres_Regionaux()).has_value();
        case db::FieldType::Boolean:
            return Lire_Logique(texte).has_value();
        case db::FieldType::Double:
        case db::FieldType::Currency:
            return Lire_Nombre(texte, Parametres_Regionaux()).has_value();
        default:
            return true;
    }
}
