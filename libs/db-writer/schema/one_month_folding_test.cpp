/*
 * Exercises plan_one_month_folding, which turns amount rows into steps that mark a set as
 * one-month or delete a row that changes nothing. Small builders make the rows and the expected
 * steps, a table of cases runs them for a single bill, escalating or not, and a second test puts
 * several bills into one input. The rows go in grouped by bill and by rising month. Plans are
 * compared as ordered lists, so the right steps in another order fail.
 */
#include "db-writer/schema/one_month_folding.h"

#include <gtest/gtest.h>

#include "core/date.h"

namespace qm {
namespace {

constexpr int64_t kBill = 7;

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look inside an unnamed
// namespace, so the unnamed namespace is closed around it. A failed comparison then shows steps as
// text such as "fold 2".
void PrintTo(const FoldStep& step, std::ostream* out) {
  *out << (step.action == FoldAction::kMarkOneMonth ? "fold " : "delete ") << step.id;
}

namespace {

FoldRow set(int64_t id, const char* month, std::optional<double> value, const char* source = "user") {
  return {id, kBill, month, FoldKind::kSet, value, source};
}
FoldRow resume(int64_t id, const char* month) {
  return {id, kBill, month, FoldKind::kResume, std::nullopt, "system"};
}
FoldRow percent(int64_t id, const char* month, double value) {
  return {id, kBill, month, FoldKind::kPercent, value, "user"};
}

FoldStep fold(int64_t id) {
  return {id, FoldAction::kMarkOneMonth};
}
FoldStep drop(int64_t id) {
  return {id, FoldAction::kDelete};
}

TEST(PlanOneMonthFolding, CommonShapes) {
  struct Case {
    const char* name;
    std::vector<FoldRow> rows;
    // True puts kBill in the escalating set given to the planner; a set back to the old amount is
    // then kept.
    bool escalates;
    std::vector<FoldStep> want;
  } cases[] = {
      {"set then resume, nothing in force: one-month set, resume undoes nothing",
       {set(1, "2025-03-01", 80.0), resume(2, "2025-04-01")},
       false,
       {fold(1), drop(2)}},
      {"set undone by a set back to the amount in force",
       {set(1, "2025-01-01", 50.0), set(2, "2025-03-01", 80.0), set(3, "2025-04-01", 50.0)},
       false,
       {fold(2), drop(3)}},
      {"an escalating bill keeps the set that restarts its count",
       {set(1, "2025-01-01", 50.0), set(2, "2025-03-01", 80.0), set(3, "2025-04-01", 50.0)},
       true,
       {fold(2)}},
      {"a resume after a one-month set still ends the amount in force",
       {set(1, "2025-01-01", 50.0), set(2, "2025-03-01", 80.0), resume(3, "2025-04-01")},
       false,
       {fold(2)}},
      {"a run of statement months: all but the last become one-month",
       {set(1, "2025-03-01", 10.0, "statement"), set(2, "2025-04-01", 20.0, "statement"),
        set(3, "2025-05-01", 30.0, "statement")},
       false,
       {fold(1), fold(2)}},
      {"a repeat with no change between is deleted",
       {set(1, "2025-01-01", 50.0), set(2, "2025-06-01", 50.0)},
       false,
       {drop(2)}},
      {"a gap of a month is no pair: the resume ends the lasting set",
       {set(1, "2025-03-01", 80.0), resume(2, "2025-05-01")},
       false,
       {}},
      {"December pairs with January of the next year",
       {set(1, "2025-12-01", 80.0), resume(2, "2026-01-01")},
       false,
       {fold(1), drop(2)}},
      {"a month text shorter than seven bytes has no next row",
       {set(1, "2025-3", 80.0),
        {2, kBill, next_month_text("2025-3"), FoldKind::kResume, std::nullopt, "user"}},
       false,
       {}},
      {"a row of another kind between a pair's months does not break it",
       {set(1, "2025-03-01", 80.0), percent(2, "2025-03-15", 5.0), resume(3, "2025-04-01")},
       false,
       {fold(1)}},
      {"a set without a value leaves nothing in force",
       {set(1, "2025-01-01", 50.0), set(2, "2025-02-01", std::nullopt), set(3, "2025-05-01", 50.0)},
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::set<int64_t> escalating = c.escalates ? std::set<int64_t>{kBill} : std::set<int64_t>{};
    // With 50 in force from January, 80 in March and 50 again in April, row 2 folds and row 3
    // goes, as April falls back to 50 by itself. A resume in April stays, since it leaves nothing
    // in force instead of 50.
    EXPECT_EQ(plan_one_month_folding(c.rows, escalating), c.want);
  }
}

TEST(PlanOneMonthFolding, EachBillStartsWithNothingInForce) {
  // Bill 7 ends with 50 in force; bill 8 does not inherit it (its resume undoes nothing), and a pair never
  // spans two bills.
  const std::vector<FoldRow> rows = {{1, 7, "2025-01-01", FoldKind::kSet, 50.0, "user"},
                                     {2, 8, "2025-02-01", FoldKind::kSet, 50.0, "user"},
                                     {3, 8, "2025-03-01", FoldKind::kResume, std::nullopt, "user"},
                                     {4, 9, "2025-04-01", FoldKind::kResume, std::nullopt, "user"}};
  // Rows 1 and 2 are in adjacent months but belong to different bills, so row 1 stays lasting and
  // gets no step.
  EXPECT_EQ(plan_one_month_folding(rows, {}), (std::vector<FoldStep>{fold(2), drop(3), drop(4)}));
}

}  // namespace
}  // namespace qm
