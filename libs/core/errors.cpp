/*
 * Turns the two error values into the text callers show: the kind picks a prefix or a fixed
 * sentence, and a LoaderError with a known place gets that put in front.
 */
#include "core/errors.h"

namespace qm {

std::string WriteError::text() const {
  switch (kind) {
    case Kind::kInvalid:
      return "invalid: " + message;
    case Kind::kSqlite:
      return "sqlite: " + message;
  }
  // Reached only when kind holds none of the enumerators; the bare message is then the answer.
  return message;
}

std::string write_error_text(const WriteError& error) { return error.text(); }

namespace {

std::string loader_kind_text(const LoaderError& error) {
  using Kind = LoaderError::Kind;
  const std::string& message = error.message;
  switch (error.kind) {
    case Kind::kSqlite:
      return "sqlite: " + message;
    case Kind::kMonthParse:
      return "month parse: " + message;
    case Kind::kNoBaseline:
      return "no baseline scenario found (set is_baseline = 1 on one scenario)";
    case Kind::kSchemaTooNew:
      // This text is built from the two versions and ignores message: found 7 with supported 6
      // reads "schema v7" and "schema v6".
      return "this database (schema v" + std::to_string(error.found_version) +
             ") is newer than this version of Quillmarsh supports (schema v" +
             std::to_string(error.supported_version) + ") \u2014 update the app before opening it";
  }
  return message;
}

}  // namespace

std::string LoaderError::text() const {
  // An empty place means unknown, so no stray ": " is written.
  if (place.empty()) return loader_kind_text(*this);
  return place + ": " + loader_kind_text(*this);
}

std::string loader_error_text(const LoaderError& error) { return error.text(); }

}  // namespace qm
