// The two error values shared by every layer: WriteError (writers, read-write opens) and LoaderError (loading
// and read-only opens). Each carries the message it was made with; text() is what callers show.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

namespace qm {

struct WriteError {
  enum class Kind { kInvalid, kSqlite };
  Kind kind = Kind::kInvalid;
  std::string message;

  static WriteError invalid(std::string message) { return {Kind::kInvalid, std::move(message)}; }
  static WriteError sqlite(std::string message) { return {Kind::kSqlite, std::move(message)}; }

  // "invalid: {}" or "sqlite: {}".
  std::string text() const;
  bool operator==(const WriteError&) const = default;
};

// Same as WriteError::text().
std::string write_error_text(const WriteError& error);

// What a writer or a read-write open returns.
template <typename T>
using WriteResult = std::expected<T, WriteError>;

inline constexpr int64_t kSupportedSchemaVersion = 6;

struct LoaderError {
  enum class Kind { kSqlite, kMonthParse, kNoBaseline, kSchemaTooNew };
  Kind kind = Kind::kSqlite;
  std::string message;  // kSqlite, kMonthParse
  int64_t found_version = 0;  // kSchemaTooNew
  int64_t supported_version = kSupportedSchemaVersion;
  std::string place;  // where a stored value that does not read is: "bill 3 loan_origination_date"; or empty

  static LoaderError sqlite(std::string message) {
    return {Kind::kSqlite, std::move(message), 0, kSupportedSchemaVersion, {}};
  }
  static LoaderError month_parse(std::string message) {
    return {Kind::kMonthParse, std::move(message), 0, kSupportedSchemaVersion, {}};
  }
  static LoaderError no_baseline() { return {Kind::kNoBaseline, {}, 0, kSupportedSchemaVersion, {}}; }
  static LoaderError schema_too_new(int64_t found) {
    return {Kind::kSchemaTooNew, {}, found, kSupportedSchemaVersion, {}};
  }

  // "sqlite: {}", "month parse: {}", the no-baseline text or the schema-too-new text, behind "{place}: "
  // when the place is known.
  std::string text() const;
  bool operator==(const LoaderError&) const = default;
};

// Same as LoaderError::text().
std::string loader_error_text(const LoaderError& error);

}  // namespace qm
