#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/db/value.h"

namespace platform::db {

// Table attribute bits that mark the engine's own tables and our metadata.
constexpr long kSystemObject = 0x80000002L;
// Field attribute of auto-numbered Long fields.
constexpr long kAutoIncrField = 16;

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // Text: characters (0 means 50); others: the type's byte size
    bool allowZeroLength = false;
    bool required = false;
    long attributes = 0;
    QString defaultValue;  // as written: 0, "text", 'text', #1/2/2000#, True
    int ordinalPosition = 0;
};

struct TableDef {
    QString name;
    long attributes = 0;
    QDateTime created;
    QDateTime updated;
    qint64 recordCount = 0;
    std::vector<FieldDef> fields;

    // The field of that name (without regard to case), or nullptr.
    const FieldDef* field(const QString& fieldName) const;
};

// The byte size the engine reports for a fixed-size type (Text: 50).
int defaultFieldSize(FieldType type);

}  // namespace platform::db
