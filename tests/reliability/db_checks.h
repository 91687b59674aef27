// Checks of a database file after processes wrote it: the engine's integrity and foreign-key checks, and
// single values read on a connection of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

// "ok" when PRAGMA integrity_check passes, else its first line (or the open's error).
std::string integrity(const std::string& db_path);
// The number of rows PRAGMA foreign_key_check reports, or -1 when it cannot run.
int64_t foreign_key_violations(const std::string& db_path);
// The integer the query answers on a fresh read-write connection; none on any failure.
std::optional<int64_t> query_int(const std::string& db_path, const std::string& sql);
// The text the query answers; none on any failure or a NULL.
std::optional<std::string> query_text(const std::string& db_path, const std::string& sql);
// The rows the query answers, sorted, each as its cells but any column named id ("null", a number, or a
// quoted text) joined by " | "; ids left out so that rows written again compare equal. None on any failure.
std::optional<std::vector<std::string>> sorted_rows_without_id(const std::string& db_path,
                                                               const std::string& sql);

}  // namespace qm::testing
