// The thin RAII layer over SQLite's C interface that every reader and writer goes through: one Connection
// per command, prepared statements with an LRU cache of 16 keyed by SQL text, typed column reads with the
// wrapper's own error texts.
#pragma once

#include <cstdint>
#include <expected>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qm::db {

// An error of the engine (its own message) or of this wrapper ("Query returned no rows", ...).
struct DbError {
  std::string message;
  int code = 0;  // the engine's extended result code; 0 for the wrapper's own errors
  bool operator==(const DbError&) const = default;
};

template <typename T>
using DbResult = std::expected<T, DbError>;

// A value to bind: NULL, integer, real or text.
using Value = std::variant<std::monostate, int64_t, double, std::string>;

// The storage class of a result cell.
enum class StorageClass { kNull, kInteger, kReal, kText, kBlob };

// "Null", "Integer", "Real", "Text" or "Blob".
std::string_view storage_class_name(StorageClass type);

// The three ways of opening: READONLY|URI (0x41), READWRITE|URI (0x42), READWRITE|CREATE (0x06). The
// read-only open adds NOMUTEX, a threading mode only: a connection is used by one thread.
enum class OpenMode { kReadOnly, kReadWrite, kCreate };

class Statement {
 public:
  Statement() = default;
  explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  sqlite3_stmt* handle() const { return stmt_; }
  // Gives up ownership (the cache takes statements back this way).
  sqlite3_stmt* release();

  int parameter_count() const;
  // Binds one value to ?index (1-based).
  DbResult<void> bind(int index, const Value& value);
  // Binds values to ?1..?n; a count other than the statement's fails with
  // "Wrong number of parameters passed to query. Got {}, needed {}".
  DbResult<void> bind_all(std::span<const Value> values);
  // Steps once: true when a row is ready, false when done.
  DbResult<bool> step();
  // Resets the statement and clears its bindings.
  void reset();

  int column_count() const;
  std::string column_name(int index) const;
  std::vector<std::string> column_names() const;
  // Storage class of a column of the current row.
  StorageClass column_type(int index) const;

  // The six read rules. A value of the wrong storage class fails with
  // "Invalid column type {} at index: {}, name: {}"; an index out of range with "Invalid column index: {}".
  DbResult<int64_t> required_int(int index) const;
  DbResult<std::optional<int64_t>> optional_int(int index) const;
  DbResult<double> required_real(int index) const;  // INTEGER reads as a real too
  DbResult<std::optional<double>> optional_real(int index) const;
  DbResult<std::string> text(int index) const;  // invalid UTF-8 fails
  DbResult<std::optional<std::string>> optional_text(int index) const;
  // The text rules without the copy: the view lasts until the statement steps, resets or is finalised.
  DbResult<std::string_view> text_view(int index) const;
  DbResult<std::optional<std::string_view>> optional_text_view(int index) const;
  // Raw text bytes of a TEXT cell, whatever they hold (for lossy conversion).
  std::string_view raw_text(int index) const;
  int64_t raw_int(int index) const;
  double raw_real(int index) const;
  // Fails with "Invalid column index: {}" unless 0 <= index < column_count().
  DbResult<void> check_index(int index) const;

 private:
  // The read rules' own index check, cheaper than check_index: the error is built only on failure.
  bool has_column(int index) const;
  static DbError index_error(int index);
  DbError type_error(int index) const;
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection;

// A statement borrowed from a connection's cache; it is reset and handed back when this goes out of scope.
class CachedStatement {
 public:
  CachedStatement(Connection* owner, std::string sql, Statement stmt);
  CachedStatement(CachedStatement&&) noexcept = default;
  CachedStatement& operator=(CachedStatement&&) noexcept = default;
  ~CachedStatement();
  Statement& operator*() { return stmt_; }
  Statement* operator->() { return &stmt_; }

 private:
  Connection* owner_;
  std::string sql_;
  Statement stmt_;
};

class Connection {
 public:
  static constexpr size_t kCacheCapacity = 16;
  static constexpr int kBusyTimeoutMs = 5000;

  // Opens with the mode's flags, then extended result codes on, busy timeout 5000 ms and foreign keys on.
  // A path with a NUL byte or invalid UTF-8 is refused before the engine is called.
  static DbResult<Connection> open(std::string_view path, OpenMode mode);

  Connection() = default;
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  bool is_open() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // Prepares through the statement cache (compiled once per connection while it stays cached).
  DbResult<CachedStatement> prepare_cached(std::string_view sql);
  // Prepares a statement of its own, outside the cache.
  DbResult<Statement> prepare(std::string_view sql);
  // Runs one or more statements separated by semicolons (no parameters).
  DbResult<void> execute_batch(std::string_view sql);
  // Runs one statement with bound parameters (through the cache); returns the number of changed rows.
  DbResult<int64_t> execute(std::string_view sql, std::span<const Value> params = {});
  // Runs a statement that must yield a row and reads its first column as an integer; no row gives
  // "Query returned no rows".
  DbResult<int64_t> query_int(std::string_view sql, std::span<const Value> params = {});

  int64_t last_insert_rowid() const;
  int64_t changes() const;
  // True while a transaction is open (the engine is not in autocommit mode).
  bool in_transaction() const;
  // The engine's message for the last failure on this connection.
  std::string last_error_message() const;
  // Number of statements compiled so far through prepare_cached (a test counter).
  int64_t cache_compiles() const { return cache_compiles_; }

  // Finalises every cached statement, then closes the handle; errors while closing are ignored.
  void close();

 private:
  friend class CachedStatement;
  void return_to_cache(std::string sql, Statement stmt);
  struct CacheEntry {
    std::string sql;
    Statement stmt;
  };
  sqlite3* db_ = nullptr;
  std::list<CacheEntry> cache_;  // most recently returned first
  int64_t cache_compiles_ = 0;
};

// The connection's own error after a failed call on it.
DbError last_error(sqlite3* db);

}  // namespace qm::db
