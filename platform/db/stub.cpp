/*
 * Gives the database interface a body without an engine: nearly every operation ends in notYet and
 * throws kNotSupported. The exceptions are construction, moving, destruction, closing and a few
 * state queries, which answer as for a database or set that is not open. Code can therefore link
 * against it, hold empty objects and ask isOpen before doing more. No call here opens a file or
 * keeps state between calls.
 */
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"

namespace platform::db {

struct Connection {};
// Empty, but it must be a complete type before the destructor and move operations below: the
// unique_ptr in Recordset deletes it there, and deleting a type that is only declared does not
// compile.
struct RecordsetImpl {};

// Because of noreturn, the functions below that return a value may end in this call without a
// return statement. Were it ever to return, they would run off their end, which is undefined
// behaviour.
[[noreturn]] static void notYet() { throw makeError(kNotSupported); }

QString translateSql(const QString&) { notYet(); }
bool likeMatch(const QString&, const QString&) { notYet(); }
int compareText(const QString&, const QString&) { notYet(); }
int compareUtf8(const char*, int, const char*, int) { notYet(); }
void registerTextFunctions(sqlite3*) { notYet(); }

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database Database::create(const QString&, const QString&) { notYet(); }
Database Database::open(const QString&, OpenMode, bool) { notYet(); }
// The state queries answer instead of throwing, so a caller can test for an open database without
// a try block.
bool Database::isOpen() const { return false; }
void Database::close() {}
QString Database::path() const { return {}; }
bool Database::readOnly() const { return false; }
std::vector<TableDef> Database::tableDefs() const { notYet(); }
TableDef Database::tableDef(const QString&) const { notYet(); }
// Throws rather than answering false, so a caller cannot take the lack of an engine for the lack
// of a table.
bool Database::hasTable(const QString&) const { notYet(); }
void Database::createTable(const TableDef&) { notYet(); }
void Database::deleteTable(const QString&) { notYet(); }
void Database::renameTable(const QString&, const QString&) { notYet(); }
void Database::appendField(const QString&, const FieldDef&) { notYet(); }
void Database::deleteField(const QString&, const QString&) { notYet(); }
qint64 Database::execute(const QString&, const std::vector<Value>&) { notYet(); }
// Throws before any Recordset is made, so a caller's variable keeps the set it had.
Recordset Database::openRecordset(const QString&, RecordsetType, const std::vector<Value>&) {
    notYet();
}
void Database::begin() { notYet(); }
void Database::commit() { notYet(); }
void Database::rollback() { notYet(); }
// Null, so a caller must test the handle before passing it to SQLite.
sqlite3* Database::handle() const { return nullptr; }
void compactDatabase(const QString&, const QString&) { notYet(); }
bool repairDatabase(const QString&) { notYet(); }
void copyDatabase(const QString&, const QString&) { notYet(); }

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
// Moving into a set first releases the RecordsetImpl it held; the source is left with a null d.
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : d(std::move(impl)) {}
// Constant, without a look at d: a set built from a RecordsetImpl also reports itself closed.
bool Recordset::isOpen() const { return false; }
// Does nothing, so cleanup code may call it repeatedly or on an empty set.
void Recordset::close() {}
RecordsetType Recordset::type() const { notYet(); }
bool Recordset::updatable() const { notYet(); }
void Recordset::moveFirst() { notYet(); }
void Recordset::moveLast() { notYet(); }
void Recordset::moveNext() { notYet(); }
void Recordset::movePrevious() { notYet(); }
void Recordset::move(int) { notYet(); }
bool Recordset::bof() const { notYet(); }
// The position tests throw too, so a loop that runs until eof fails at its first test instead of
// passing for an empty set.
bool Recordset::eof() const { notYet(); }
int Recordset::absolutePosition() const { notYet(); }
void Recordset::setAbsolutePosition(int) { notYet(); }
int Recordset::recordCount() const { notYet(); }
QByteArray Recordset::bookmark() const { notYet(); }
void Recordset::setBookmark(const QByteArray&) { notYet(); }
QByteArray Recordset::lastModified() const { notYet(); }
Recordset Recordset::clone() const { notYet(); }
void Recordset::requery() { notYet(); }
bool Recordset::findFirst(const QString&) { notYet(); }
bool Recordset::findNext(const QString&) { notYet(); }
bool Recordset::findLast(const QString&) { notYet(); }
bool Recordset::findPrevious(const QString&) { notYet(); }
bool Recordset::noMatch() const { notYet(); }
void Recordset::addNew() { notYet(); }
void Recordset::edit() { notYet(); }
void Recordset::update() { notYet(); }
void Recordset::cancelUpdate() { notYet(); }
void Recordset::remove() { notYet(); }
EditMode Recordset::editMode() const { notYet(); }
int Recordset::fieldCount() const { notYet(); }
std::vector<FieldDef> Recordset::fieldDefs() const { notYet(); }
int Recordset::fieldIndex(const QString&) const { notYet(); }
bool Recordset::hasField(const QString&) const { notYet(); }
// The operator[] in the header forwards here and so throws the same error.
Value Recordset::field(const QString&) const { notYet(); }
Value Recordset::field(int) const { notYet(); }
void Recordset::setField(const QString&, const Value&) { notYet(); }
void Recordset::setField(int, const Value&) { notYet(); }
qint64 Recordset::fieldSize(const QString&) const { notYet(); }
QString Recordset::getChunk(const QString&, qint64, qint64) const { notYet(); }
void Recordset::appendChunk(const QString&, const QString&) { notYet(); }

}  // namespace platform::db
