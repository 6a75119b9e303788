/*
 * Finds a table's field by name and gives a field type its default size from a fixed switch.
 */
#include "platform/db/schema.h"

namespace platform::db {

// The first match wins. The pointer leads into the fields vector, so adding or removing fields can
// leave it dangling.
const FieldDef* TableDef::field(const QString& fieldName) const {
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0) return &f;
    }
    return nullptr;
}

int defaultFieldSize(FieldType type) {
    switch (type) {
        case FieldType::Boolean:
        case FieldType::Byte:
            return 1;
        case FieldType::Integer:
            return 2;
        case FieldType::Long:
        case FieldType::Single:
            return 4;
        case FieldType::Currency:
        case FieldType::Double:
        case FieldType::Date:
            return 8;
        case FieldType::Text:
            return 50;
        case FieldType::Memo:
            return 0;
    }
    // Reached only by a value that no case above names.
    return 0;
}

}  // namespace platform::db
