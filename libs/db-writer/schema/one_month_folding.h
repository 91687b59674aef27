// The walk that turns the older two-row form of a one-month bill amount (a 'set' at M undone by a row at
// M + 1) into one row with one_month = 1, and drops rows that change nothing. Pure: it decides, the
// migration runs the statements.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace qm {

enum class FoldKind { kSet, kResume, kPercent, kEnds };

// One live lasting row of a bill's amount changes.
struct FoldRow {
  int64_t id = 0;
  int64_t bill_id = 0;
  std::string month;
  FoldKind kind = FoldKind::kSet;
  std::optional<double> value;
  std::string source;
};

enum class FoldAction { kMarkOneMonth, kDelete };

struct FoldStep {
  int64_t id = 0;
  FoldAction action = FoldAction::kMarkOneMonth;
  bool operator==(const FoldStep&) const = default;
};

// The steps, in walk order, for rows ordered by bill id and month. Only 'set' and 'resume' rows are folded
// or deleted, and only they pair up across consecutive months; a 'percent' or 'ends' row changes the amount
// in force to one no later 'set' repeats, but that a later 'resume' still undoes. A bill in escalating_bills
// keeps a repeated 'set', since a set restarts its escalation count.
std::vector<FoldStep> plan_one_month_folding(std::span<const FoldRow> rows,
                                             const std::set<int64_t>& escalating_bills);

}  // namespace qm
