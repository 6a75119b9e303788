#pragma once

#include <QString>

#include "platform/error.h"

namespace platform::db {

// The engine's error numbers that callers test.
enum ErrorNumber : int {
    kOverflow = 6,
    kTypeMismatch = 13,
    kReservedError = 3000,
    kInvalidArgument = 3001,
    kTableExists = 3010,
    kObjectNotFound = 3011,
    kUpdateWithoutEdit = 3020,
    kNoCurrentRecord = 3021,
    kDuplicate = 3022,
    kFileNotFound = 3024,
    kDiskFull = 3026,
    kReadOnly = 3027,
    kNoTransaction = 3034,
    kDiskError = 3043,
    kInvalidPath = 3044,
    kFileInUse = 3045,
    kNotADatabase = 3049,
    kTooFewParameters = 3061,
    kSyntaxError = 3075,
    kInputTableNotFound = 3078,
    kInvalidBookmark = 3159,
    kFieldTooSmall = 3163,
    kFieldNotUpdatable = 3164,
    kRecordDeleted = 3167,
    kFieldDefinedTwice = 3191,
    kRecordChanged = 3197,
    kDatabaseExists = 3204,
    kNotSupported = 3251,
    kLocked = 3260,
    kNoFieldDefined = 3264,
    kItemNotFound = 3265,
    kNotInExpectedFormat = 3274,
    kFieldRequired = 3314,
    kZeroLength = 3315,
    kExclusivelyOpened = 3356,
    kObjectClosed = 3420,
};

// The engine's text for a number, with "|" replaced by the argument.
QString errorText(int number, const QString& argument = {});

// A platform::Error of that number with the engine's text.
platform::Error makeError(int number, const QString& argument = {});

}  // namespace platform::db
