/*
 * Keeps the debt strategy in the table row whose id is 1: storing writes that row, clearing
 * deletes it together with the strategy's bill changes, and reading turns it into a JSON object.
 * Storing relies on the transaction its caller holds, while clearing opens its own so that both
 * deletions belong to one unit. The reader keeps absence apart from failure: a missing table or
 * row is JSON null, a failed query or column read is an error.
 */
#include "db-writer/strategy/strategy_config.h"

#include <array>

#include "db-writer/base/record_reader.h"
#include "db-writer/base/refusals.h"
#include "db-writer/base/write_transaction.h"
#include "db-writer/bills/bill_schedule.h"

namespace qm {

WriteResult<void> store_strategy_config(db::Connection& conn, std::span<const int64_t> ids, double budget,
                                        std::string_view applied_at,
                                        const std::optional<std::string>& debt_free_month) {
  Json order = Json::array();
  for (int64_t id : ids) order.push_back(id);
  const std::array<db::Value, 4> params{dump_json(order), budget, std::string(applied_at),
                                        nullable(debt_free_month)};
  // The literal id 1 is the one the reader selects on, so the two statements must keep agreeing on
  // it.
  return done_or_sqlite(
      conn.execute("INSERT OR REPLACE INTO strategy_config (id, attack_order, monthly_budget, applied_at, "
                   "debt_free_month) "
                   "VALUES (1, ?1, ?2, ?3, ?4)",
                   params));
}

WriteResult<void> clear_strategy(db::Connection& conn, std::string_view month) {
  return in_write_transaction(conn, [&](db::Connection& c) -> WriteResult<void> {
    // A failure here returns before the row is deleted, so the stored strategy is not dropped
    // while its bill changes could not be removed.
    if (auto removed = remove_prune_changes_from(c, month); !removed) return removed;
    return done_or_sqlite(c.execute("DELETE FROM strategy_config"));
  });
}

LoadResult<Json> read_strategy_config(db::Connection& conn) {
  // Selecting from a table that does not exist is an SQL error in SQLite, so the schema is asked
  // first and a file without the table reads as having no strategy.
  auto exists = conn.query_int(
      "SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'strategy_config')");
  if (!exists) return std::unexpected(loader_sqlite_error(exists.error()));
  if (*exists == 0) return Json(nullptr);
  auto row = query_first_row(
      conn,
      "SELECT attack_order, monthly_budget, applied_at, debt_free_month FROM strategy_config WHERE id = 1",
      {});
  if (!row) return std::unexpected(loader_sqlite_error(row.error()));
  if (!*row) return Json(nullptr);
  // The three dereferences go through the expected, then the optional row, then the handle to the
  // statement. Columns are read by position below, so the indexes 0 to 3 must follow the SELECT
  // list.
  db::Statement& stmt = ***row;
  auto order = stmt.text(0);
  if (!order) return std::unexpected(loader_sqlite_error(order.error()));
  auto budget = stmt.optional_real(1);
  if (!budget) return std::unexpected(loader_sqlite_error(budget.error()));
  auto applied_at = stmt.text(2);
  if (!applied_at) return std::unexpected(loader_sqlite_error(applied_at.error()));
  auto debt_free = stmt.optional_text(3);
  if (!debt_free) return std::unexpected(loader_sqlite_error(debt_free.error()));
  // Without exceptions, malformed text yields a discarded value; turning that into null keeps the
  // other three fields readable.
  Json parsed = Json::parse(*order, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) parsed = nullptr;
  return Json{{"applied_at", std::move(*applied_at)},
              {"attack_order", std::move(parsed)},
              {"debt_free_month", *debt_free ? Json(std::move(**debt_free)) : Json(nullptr)},
              {"monthly_budget", *budget ? Json(**budget) : Json(nullptr)}};
}

}  // namespace qm
