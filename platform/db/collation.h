#pragma once

#include <QString>

struct sqlite3;

namespace platform::db {

// The name of the collation every Text and Memo column is declared with.
inline constexpr const char* kCollationName = "ORVTEXT";

// Compares two texts as the catalogue sorts them: letter case ignored, an
// accented letter right after its base letter (e, é, è, f).
int compareText(const QString& a, const QString& b);
int compareUtf8(const char* a, int lengthA, const char* b, int lengthB);

// Registers the collation and our like() on a connection.
void registerTextFunctions(sqlite3* connection);

}  // namespace platform::db
