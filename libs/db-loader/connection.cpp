/*
 * Wraps the SQLite C API in owning types that report failure through DbResult. Connection::open
 * checks the path, opens the handle and turns foreign keys on; prepare compiles SQL into a
 * Statement, which is bound, stepped and then read cell by cell. prepare_cached takes a statement
 * out of the connection's cache, and the CachedStatement's destructor puts it back, reset, for the
 * next call with the same SQL. The typed readers check index and storage class before they read;
 * the raw ones check neither.
 */
#include "db-loader/connection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "core/format.h"

#include "core/json.h"

namespace qm::db {

namespace {

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kReadOnly:
      // Without the connection mutex every column read and step is cheaper; the loads read many cells.
      return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    case OpenMode::kReadWrite:
      return SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
    case OpenMode::kCreate:
      return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  }
  // Reached only with a value outside the enumerators, which then gets the mode that cannot write.
  return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
}

StorageClass storage_class_of(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return StorageClass::kInteger;
    case SQLITE_FLOAT:
      return StorageClass::kReal;
    case SQLITE_TEXT:
      return StorageClass::kText;
    case SQLITE_BLOB:
      return StorageClass::kBlob;
    default:
      return StorageClass::kNull;
  }
}

// Stored texts are nearly always ASCII: only the part after the leading ASCII run needs the full check.
bool is_utf8_text(std::string_view bytes) {
  size_t ascii = 0;
  while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
  // Each ASCII byte is a whole character, so cutting at the first other byte cannot split one. For
  // a pure ASCII text the rest is empty.
  return is_valid_utf8(bytes.substr(ascii));
}

// One cell of the current row, fetched once per read rule. Like every call on a statement it runs on the
// one thread that uses the connection.
sqlite3_value* cell_of(sqlite3_stmt* stmt, int index) {
  return sqlite3_column_value(stmt, index);
}

// sqlite3_value_text has to run before sqlite3_value_bytes: it may convert the cell to UTF-8, and
// the byte count must be that of the converted text. The view points into SQLite's memory and ends
// when the statement is stepped, reset or finalised.
std::string_view text_of(sqlite3_value* cell) {
  const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(cell));
  if (data == nullptr) return {};
  return std::string_view(data, static_cast<size_t>(sqlite3_value_bytes(cell)));
}

}  // namespace

std::string_view storage_class_name(StorageClass type) {
  switch (type) {
    case StorageClass::kNull:
      return "Null";
    case StorageClass::kInteger:
      return "Integer";
    case StorageClass::kReal:
      return "Real";
    case StorageClass::kText:
      return "Text";
    case StorageClass::kBlob:
      return "Blob";
  }
  return "Null";
}

// To be called before another SQLite call on the same handle, which may overwrite the stored
// error. A null handle is what sqlite3_open_v2 leaves when it cannot allocate one, hence
// SQLITE_NOMEM.
DbError last_error(sqlite3* db) {
  if (db == nullptr) return DbError{"out of memory", SQLITE_NOMEM};
  return DbError{sqlite3_errmsg(db), sqlite3_extended_errcode(db)};
}

// ---- Statement

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }

// The statement held so far is finalised before the new one is taken over, and the self-assignment
// test keeps that from destroying the very statement being moved. Finalising null does nothing, so
// an empty target needs no case of its own.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Gives up ownership: the destructor then finalises null, and the caller has to finalise the
// returned statement.
sqlite3_stmt* Statement::release() {
  sqlite3_stmt* stmt = stmt_;
  stmt_ = nullptr;
  return stmt;
}

int Statement::parameter_count() const { return sqlite3_bind_parameter_count(stmt_); }

// Parameter indexes start at 1, whereas the column indexes of the readers start at 0.
DbResult<void> Statement::bind(int index, const Value& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(value)) {
    rc = sqlite3_bind_null(stmt_, index);
  } else if (const auto* i = std::get_if<int64_t>(&value)) {
    rc = sqlite3_bind_int64(stmt_, index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(stmt_, index, *d);
  } else {
    const auto& s = std::get<std::string>(value);
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the Value may be gone by the
    // time the statement is stepped.
    rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) return std::unexpected(last_error(sqlite3_db_handle(stmt_)));
  return {};
}

DbResult<void> Statement::bind_all(std::span<const Value> values) {
  const int needed = parameter_count();
  int bound = 0;
  for (const Value& value : values) {
    if (bound >= needed) {
      // Counting stops at the first value too many, so five values for two parameters report "Got
      // 3, needed 2".
      return std::unexpected(DbError{format(
          "Wrong number of parameters passed to query. Got {}, needed {}", needed + 1, needed)});
    }
    if (auto ok = bind(bound + 1, value); !ok) return ok;
    ++bound;
  }
  // SQLite reads an unbound parameter as NULL, so too few values would otherwise run without an
  // error.
  if (bound != needed) {
    return std::unexpected(
        DbError{format("Wrong number of parameters passed to query. Got {}, needed {}", bound, needed)});
  }
  return {};
}

DbResult<bool> Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return std::unexpected(last_error(sqlite3_db_handle(stmt_)));
}

// sqlite3_reset keeps the bindings, so they are cleared separately; otherwise values of one use
// would stay bound in the next. Its result is not needed, since it repeats a failure that step()
// has already reported.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

std::string Statement::column_name(int index) const {
  const char* name = sqlite3_column_name(stmt_, index);
  // SQLite returns null for an index out of range or when memory runs out, and a std::string must
  // not be built from null.
  return name == nullptr ? std::string() : std::string(name);
}

std::vector<std::string> Statement::column_names() const {
  std::vector<std::string> names;
  const int n = column_count();
  names.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) names.push_back(column_name(i));
  return names;
}

StorageClass Statement::column_type(int index) const {
  return storage_class_of(sqlite3_column_type(stmt_, index));
}

DbResult<void> Statement::check_index(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  return {};
}

// The typed readers ask this first because SQLite leaves the result of reading a column out of
// range undefined.
bool Statement::has_column(int index) const {
  return index >= 0 && index < column_count();
}

DbError Statement::index_error(int index) {
  return DbError{format("Invalid column index: {}", index)};
}

// Reads as "Invalid column type Text at index: 2, name: amount". The readers call it before they
// fetch the value, since a fetch may convert the cell and SQLite does not define the column type
// after that.
DbError Statement::type_error(int index) const {
  return DbError{format("Invalid column type {} at index: {}, name: {}",
                             storage_class_name(column_type(index)), index, column_name(index))};
}

// Strict about the storage class: a cell stored as REAL is refused even when it holds a whole
// number such as 5.0, and NULL is an error too.
DbResult<int64_t> Statement::required_int(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  sqlite3_value* cell = cell_of(stmt_, index);
  if (sqlite3_value_type(cell) != SQLITE_INTEGER) return std::unexpected(type_error(index));
  return sqlite3_value_int64(cell);
}

DbResult<std::optional<int64_t>> Statement::optional_int(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  sqlite3_value* cell = cell_of(stmt_, index);
  const int type = sqlite3_value_type(cell);
  if (type == SQLITE_NULL) return std::optional<int64_t>();
  if (type != SQLITE_INTEGER) return std::unexpected(type_error(index));
  return std::optional<int64_t>(sqlite3_value_int64(cell));
}

// Takes an INTEGER cell as well, so a stored 3 reads as 3.0. A text that looks like a number is
// refused, where sqlite3_value_double alone would convert it.
DbResult<double> Statement::required_real(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  sqlite3_value* cell = cell_of(stmt_, index);
  const int type = sqlite3_value_type(cell);
  if (type == SQLITE_INTEGER) return static_cast<double>(sqlite3_value_int64(cell));
  if (type != SQLITE_FLOAT) return std::unexpected(type_error(index));
  return sqlite3_value_double(cell);
}

DbResult<std::optional<double>> Statement::optional_real(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  if (sqlite3_value_type(cell_of(stmt_, index)) == SQLITE_NULL) return std::optional<double>();
  auto value = required_real(index);
  if (!value) return std::unexpected(value.error());
  return std::optional<double>(*value);
}

// The view is not a copy: it has to be used or copied before the next step, reset or finalise.
// text() makes that copy.
DbResult<std::string_view> Statement::text_view(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  sqlite3_value* cell = cell_of(stmt_, index);
  if (sqlite3_value_type(cell) != SQLITE_TEXT) return std::unexpected(type_error(index));
  const std::string_view bytes = text_of(cell);
  if (!is_utf8_text(bytes)) {
    return std::unexpected(
        DbError{format("Invalid UTF-8 text at index: {}, name: {}", index, column_name(index))});
  }
  return bytes;
}

DbResult<std::optional<std::string_view>> Statement::optional_text_view(int index) const {
  if (!has_column(index)) return std::unexpected(index_error(index));
  if (sqlite3_value_type(cell_of(stmt_, index)) == SQLITE_NULL) return std::optional<std::string_view>();
  auto value = text_view(index);
  if (!value) return std::unexpected(value.error());
  return std::optional<std::string_view>(*value);
}

DbResult<std::string> Statement::text(int index) const {
  auto bytes = text_view(index);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  return std::string(*bytes);
}

DbResult<std::optional<std::string>> Statement::optional_text(int index) const {
  auto bytes = optional_text_view(index);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  if (!*bytes) return std::optional<std::string>();
  return std::optional<std::string>(std::string(**bytes));
}

// No type or UTF-8 check: NULL gives an empty view, the same as an empty text, and a number is
// converted to text. As in text_of, the text is fetched before its length.
std::string_view Statement::raw_text(int index) const {
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  if (data == nullptr) return {};
  return std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
}

// NULL reads as 0 here and in raw_real, so a caller that must tell the two apart has to use the
// optional readers.
int64_t Statement::raw_int(int index) const { return sqlite3_column_int64(stmt_, index); }

double Statement::raw_real(int index) const { return sqlite3_column_double(stmt_, index); }

// ---- CachedStatement

CachedStatement::CachedStatement(Connection* owner, std::string sql, Statement stmt)
    : owner_(owner), sql_(std::move(sql)), stmt_(std::move(stmt)) {}

// Reads the connection through owner_, so the connection has to outlive this object. If it has
// been closed meanwhile, the statement is not cached and its own destructor finalises it.
CachedStatement::~CachedStatement() {
  if (stmt_.handle() == nullptr) return;  // moved from
  if (owner_ != nullptr && owner_->is_open()) owner_->return_to_cache(std::move(sql_), std::move(stmt_));
}

// ---- Connection

DbResult<Connection> Connection::open(std::string_view path, OpenMode mode) {
  // SQLite takes a C string that ends at the first NUL, so a path "a.db", NUL, "x" would silently
  // open "a.db".
  if (path.find('\0') != std::string_view::npos) {
    return std::unexpected(DbError{"database path contains a NUL character"});
  }
  if (!is_valid_utf8(path)) return std::unexpected(DbError{"database path is not valid UTF-8"});
  const std::string owned(path);
  // The engine would block for ever in open(2) on a FIFO and fail obscurely on a folder or device; what
  // exists must be a file (a link to one is followed). A missing path is the engine's to report.
  struct stat found {};
  if (::stat(owned.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
    return std::unexpected(DbError{owned + " is not a regular file"});
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(owned.c_str(), &db, open_flags(mode), nullptr);
  if (rc != SQLITE_OK) {
    // The error is copied out first because its message belongs to the handle. Even a failed open
    // usually yields a handle, which must still be closed.
    DbError error = last_error(db);
    sqlite3_close_v2(db);
    return std::unexpected(error);
  }
  // The Connection owns the handle from here on, so the error return below closes it through the
  // destructor.
  Connection conn;
  conn.db_ = db;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Debian's SQLite leaves foreign keys off unless asked, on every connection.
  if (auto ok = conn.execute_batch("PRAGMA foreign_keys = ON"); !ok) return std::unexpected(ok.error());
  return conn;
}

// The cached statements belong to the handle and move with it. The source keeps a null handle and
// an empty cache, so its destructor closes nothing.
Connection::Connection(Connection&& other) noexcept
    : db_(other.db_), cache_(std::move(other.cache_)), cache_compiles_(other.cache_compiles_) {
  other.db_ = nullptr;
  other.cache_.clear();
}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    // Finalises this connection's own statements and closes its handle before both are
    // overwritten.
    close();
    db_ = other.db_;
    cache_ = std::move(other.cache_);
    cache_compiles_ = other.cache_compiles_;
    other.db_ = nullptr;
    other.cache_.clear();
  }
  return *this;
}

Connection::~Connection() { close(); }

// May be called repeatedly: the second time the cache is empty and the handle null.
void Connection::close() {
  cache_.clear();  // finalises every cached statement before the handle goes
  if (db_ != nullptr) {
    // close_v2 so a statement still held by a caller cannot keep the handle from closing for good.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// Compiles only the first statement of the text; SQL after it is ignored because no tail is asked
// for. Use execute_batch for several.
DbResult<Statement> Connection::prepare(std::string_view sql) {
  if (db_ == nullptr) return std::unexpected(DbError{"database connection is closed"});
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::unexpected(last_error(db_));
  }
  // SQLite reports success with a null statement for an empty text or one of only comments, so rc
  // alone does not show this case.
  if (stmt == nullptr) return std::unexpected(DbError{"SQL text holds no statement"});
  return Statement(stmt);
}

// A hit is removed from the cache while it is in use, so two users of the same SQL at once never
// share a cursor: the second compiles its own. The match is on the exact text, so a different
// space is a miss. cache_compiles_ counts the misses that compiled.
DbResult<CachedStatement> Connection::prepare_cached(std::string_view sql) {
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->sql == sql) {
      CachedStatement found(this, std::move(it->sql), std::move(it->stmt));
      cache_.erase(it);
      return found;
    }
  }
  auto stmt = prepare(sql);
  if (!stmt) return std::unexpected(stmt.error());
  ++cache_compiles_;
  return CachedStatement(this, std::string(sql), std::move(*stmt));
}

// Resetting here ends a half-read query, which would otherwise hold its read lock while it lies in
// the cache. Entries go in at the front and are dropped from the back, so the one returned longest
// ago goes first. The same SQL may be held twice after overlapping uses.
void Connection::return_to_cache(std::string sql, Statement stmt) {
  stmt.reset();
  cache_.push_front(CacheEntry{std::move(sql), std::move(stmt)});
  while (cache_.size() > kCacheCapacity) cache_.pop_back();
}

// Each statement is compiled only after the one before it has run, so a batch can create a table
// and then fill it. It stops at the first failure and rolls nothing back itself: a caller that
// needs all or nothing opens a transaction around it.
DbResult<void> Connection::execute_batch(std::string_view sql) {
  if (db_ == nullptr) return std::unexpected(DbError{"database connection is closed"});
  const char* cursor = sql.data();
  const char* end = sql.data() + sql.size();
  while (cursor < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, cursor, static_cast<int>(end - cursor), &raw, &tail);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(raw);
      return std::unexpected(last_error(db_));
    }
    cursor = tail;
    if (raw == nullptr) continue;  // white space or a comment
    Statement stmt(raw);
    while (true) {
      auto row = stmt.step();
      if (!row) return std::unexpected(row.error());
      if (!*row) break;
    }
  }
  return {};
}

// Result rows are stepped through and dropped. The count is that of the latest INSERT, UPDATE or
// DELETE on the connection, so after another kind of statement, such as CREATE TABLE, it is still
// the earlier one's.
DbResult<int64_t> Connection::execute(std::string_view sql, std::span<const Value> params) {
  auto stmt = prepare_cached(sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto ok = (*stmt)->bind_all(params); !ok) return std::unexpected(ok.error());
  while (true) {
    auto row = (*stmt)->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) break;
  }
  return changes();
}

// Reads the first column of the first row and ignores further rows; the statement is reset when it
// goes back to the cache. No row is an error, and so is a NULL, as from SUM over no rows.
DbResult<int64_t> Connection::query_int(std::string_view sql, std::span<const Value> params) {
  auto stmt = prepare_cached(sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto ok = (*stmt)->bind_all(params); !ok) return std::unexpected(ok.error());
  auto row = (*stmt)->step();
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::unexpected(DbError{"Query returned no rows"});
  return (*stmt)->required_int(0);
}

int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }

int64_t Connection::changes() const { return sqlite3_changes64(db_); }

// SQLite turns autocommit off at BEGIN and on again at COMMIT or ROLLBACK, so 0 means an open
// transaction.
bool Connection::in_transaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

std::string Connection::last_error_message() const { return last_error(db_).message; }

}  // namespace qm::db
