/*
 * Moves the paths of a catalogue table to a new folder, driven by a small window. The constructor
 * ends in Form_Load, which starts a one-shot timer; the event loop then fires Timer1_Timer, which
 * rewrites the table and closes the window whatever the result. Each new path is the folder prefix
 * joined to the bare name of the old one.
 */
#include "remapdemo/maj.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sqltext.h"
#include "platform/error.h"

namespace db = platform::db;

namespace {

// It carries its own final separator, because the parts of a path are joined as they stand.
const QString kDossierImagettes = QStringLiteral("Evaluati/");

bool Vide(const db::Value& valeur) { return valeur.isNull() || valeur.toString().isEmpty(); }

}  // namespace

Maj::Maj(QString chemin, QWidget* parent) : QWidget(parent), strPath(std::move(chemin)) {
    setWindowTitle(QStringLiteral("Mise à jour du système"));
    resize(360, 80);
    Timer1.setInterval(300);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Maj::Timer1_Timer);
    Form_Load();
}

void Maj::Form_Load() { Timer1.start(); }

void Maj::Timer1_Timer() {
    CorrigeBaseDemo(strPath, QStringLiteral("Orvantel40.mdb"), QStringLiteral("evaluation"));
    close();
}

QString Maj::GetFileName(const QString& chemin) {
    // lastIndexOf gives -1 for a missing separator, so the maximum is negative only when there is
    // none. For "a/b\c:d.png" the positions are 1, 3 and 5, and the text from 6 on is "d.png".
    const qsizetype separateur =
        std::max({chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')),
                  chemin.lastIndexOf(QLatin1Char(':'))});
    return separateur < 0 ? chemin : chemin.mid(separateur + 1);
}

bool Maj::CorrigeBaseDemo(const QString& CheminBase, const QString& NomBase,
                          const QString& NomTable) {
    try {
        db::Database base = db::Database::open(CheminBase + NomBase);
        db::Recordset fiches = base.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(NomTable)));
        while (!fiches.eof()) {
            const db::Value source = fiches.field(QStringLiteral("stock$source"));
            // A card without a document keeps its row as it is; the others
            // are still relocated.
            if (!source.isNull()) {
                const db::Value imagette = fiches.field(QStringLiteral("stock$imagette"));
                fiches.edit();
                fiches.setField(QStringLiteral("stock$source"),
                                CheminBase + GetFileName(source.toString()));
                // Without this test a card with no thumbnail would receive the bare thumbnail
                // folder as its path.
                if (!Vide(imagette)) {
                    fiches.setField(
                        QStringLiteral("stock$imagette"),
                        CheminBase + kDossierImagettes + GetFileName(imagette.toString()));
                }
                fiches.update();
            }
            // Skipped cards must advance too, or the loop would never end.
            fiches.moveNext();
        }
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}
