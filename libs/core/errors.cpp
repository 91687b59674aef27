#include "core/errors.h"

namespace qm {

std::string WriteError::text() const {
  switch (kind) {
    case Kind::kInvalid:
      return "invalid: " + message;
    case Kind::kSqlite:
      return "sqlite: " + message;
  }
  return message;
}

std::string write_error_text(const WriteError& error) { return error.text(); }

std::string LoaderError::text() const {
  switch (kind) {
    case Kind::kSqlite:
      return "sqlite: " + message;
    case Kind::kMonthParse:
      return "month parse: " + message;
    case Kind::kNoBaseline:
      return "no baseline scenario found (set is_baseline = 1 on one scenario)";
    case Kind::kSchemaTooNew:
      return "this database (schema v" + std::to_string(found_version) +
             ") is newer than this version of Quillmarsh supports (schema v" + std::to_string(supported_version) +
             ") \u2014 update the app before opening it";
  }
  return message;
}

std::string loader_error_text(const LoaderError& error) { return error.text(); }

}  // namespace qm
