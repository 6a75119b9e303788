/*
 * Gives an error number its English wording and packs both into a platform::Error. The number is
 * looked up in a constant table by a plain scan, and the argument replaces the "|" of the text
 * found. A number outside the table still gets a text, that of the reserved error, while the error
 * object keeps the number it was asked for.
 */
#include "platform/db/errors.h"

#include <iterator>

namespace platform::db {

namespace {

// The text is a UTF-8 literal that lives as long as the program; lookup goes by number, so the
// order of the entries carries no meaning.
struct Entry {
    int number;
    const char* text;
};

// Every error this layer raises, with the engine's wording; "|" stands for the
// name or value the message is about.
constexpr Entry kErrors[] = {
    {kOverflow, "Overflow."},
    {kTypeMismatch, "Type mismatch."},
    {kReservedError, "Reserved error (|); there is no message for this error."},
    {kInvalidArgument, "Invalid argument."},
    {kTableExists, "Table '|' already exists."},
    {kObjectNotFound, "Couldn't find object '|'."},
    {kUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
    {kNoCurrentRecord, "No current record."},
    {kDuplicate,
     "The changes you requested to the table were not successful because they would create "
     "duplicate values in the index, primary key, or relationship."},
    {kFileNotFound, "Couldn't find file '|'."},
    {kDiskFull, "Couldn't save; not enough space on disk."},
    {kReadOnly, "Couldn't update; database is read-only."},
    {kNoTransaction,
     "You tried to commit or rollback a transaction without first beginning a transaction."},
    {kDiskError, "Disk or network error."},
    {kInvalidPath, "'|' isn't a valid path."},
    {kFileInUse, "Couldn't use '|'; file already in use."},
    {kNotADatabase,
     "Can't open database '|'. It may not be a database, or the file may be corrupt."},
    {kTooFewParameters, "Too few parameters. |"},
    {kSyntaxError, "Syntax error in query expression '|'."},
    {kInputTableNotFound, "The database engine cannot find the input table or query '|'."},
    {kInvalidBookmark, "Not a valid bookmark."},
    {kFieldTooSmall,
     "The field is too small to accept the amount of data you attempted to add. Try inserting "
     "or pasting less data."},
    {kFieldNotUpdatable, "Field '|' can't be updated."},
    {kRecordDeleted, "Record is deleted."},
    {kFieldDefinedTwice, "Can't define field more than once."},
    {kRecordChanged,
     "Data has changed; operation stopped. Another user changed the record you were editing."},
    {kDatabaseExists, "Database already exists."},
    {kNotSupported, "Operation is not supported for this type of object."},
    {kLocked, "Couldn't update; currently locked by another user."},
    {kNoFieldDefined, "No field defined; cannot append the table '|'."},
    {kItemNotFound, "Item not found in this collection."},
    {kNotInExpectedFormat, "External table isn't in the expected format: |."},
    {kFieldRequired,
     "The field '|' can't contain a Null value because the Required property for this field "
     "is set to True. Enter a value in this field."},
    {kZeroLength, "Field '|' can't be a zero-length string."},
    {kExclusivelyOpened,
     "You attempted to open a database that is already opened exclusively by another user, or "
     "the file is locked: '|'."},
    {kObjectClosed, "Object invalid or no longer set."},
};

}  // namespace

QString errorText(int number, const QString& argument) {
    for (const Entry& e : kErrors) {
        if (e.number == number) {
            QString text = QString::fromUtf8(e.text);
            // The argument goes in with a single pass, so a "|" inside it stays as it is: 3010
            // with "a|b" gives "Table 'a|b' already exists." A text without the marker ignores the
            // argument, and an empty argument just removes the marker.
            return text.replace(QLatin1Char('|'), argument);
        }
    }
    // The recursion ends after one step because kReservedError is itself in the table; without
    // that entry it would never end. 9999 gives "Reserved error (9999); there is no message for
    // this error." and the caller's argument is dropped.
    return errorText(kReservedError, QString::number(number));
}

// Returns the error and leaves throwing it to the caller.
platform::Error makeError(int number, const QString& argument) {
    return platform::Error(number, errorText(number, argument));
}

}  // namespace platform::db
