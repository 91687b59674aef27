// The statement window of a pay-in-full credit card: what its statement says is owed this month (M1) and
// next month (M2), kept as one-month 'statement' rows on the card's payment bill, and whether this month's
// payment is made, kept as the bill's completion of M1.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "db-loader/connection.h"

namespace qm {

// The input of set_statement_window, as the command reads it.
struct StatementWindowRequest {
  bool paid_this_month = false;
  std::optional<double> m1_amount;  // dollars
  std::optional<double> m2_amount;  // dollars
};

// One amount change written: a month with its amount, or none for a 'resume'.
struct StatementEntry {
  std::string month;
  std::optional<double> amount;
  bool operator==(const StatementEntry&) const = default;
};

struct StatementWindowWrite {
  int64_t bill_id = 0;
  std::vector<StatementEntry> entries;  // in the order written
};

struct StatementWindow {
  std::optional<int64_t> bill_id;  // none without a payment bill
  bool paid_this_month = false;
  std::optional<double> m1_amount;
  std::optional<double> m2_amount;
};

// Checks the amounts, the card and its payment bill before the database is written, then in one
// transaction rewrites the bill's one-month rows of M1 and M2, ends a permanent amount after the last month
// that gets one, and marks or unmarks M1 as paid.
WriteResult<StatementWindowWrite> set_statement_window(db::Connection& conn, const Clock& clock,
                                                       int64_t account_id,
                                                       const StatementWindowRequest& request);

// Reads the window back; an account without a payment bill (or no account at all) has an empty window.
WriteResult<StatementWindow> get_statement_window(db::Connection& conn, const Clock& clock,
                                                  int64_t account_id);

}  // namespace qm
