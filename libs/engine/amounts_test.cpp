/*
 * Checks how the amount of a bill or an income stream for one month follows from its own amount,
 * its dated changes, its yearly raises and, for seasonal bills, its monthly overrides. Tables of
 * cases name a month and the answer expected in it, and a loop builds the item and asks for that
 * month. Bills answer with a kind and a value, streams with an optional amount that is absent once
 * they have ended. The AmountReplay tests then hold a replay that is kept from month to month to
 * apply_amount_changes, which is given the whole list for a single month.
 */
#include "engine/amounts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calendar.h"
#include "engine/test_plans.h"

namespace qm {
namespace {

using testing::ends_change;
using testing::percent_change;
using testing::resume_change;
using testing::set_change;
using testing::ym;

// The answer expected while no set is in force. The kind stays kDefault even when percents or
// raises have moved the value, as with 121 after two rises of 10%.
BillAmount fixed(double value) {
  return {BillAmount::Kind::kDefault, value};
}
// The answer expected while a set is in force, later percents and raises included: 120 raised by
// 10% is scheduled(132), not fixed(132).
BillAmount scheduled(double value) {
  return {BillAmount::Kind::kScheduled, value};
}
const BillAmount kEnded{BillAmount::Kind::kEnded, 0.0};

TEST(ToCents, RoundsHalvesAwayFromZero) {
  struct Case {
    double in;
    double want;
  } cases[] = {
      {0.125, 0.13},
      {-0.125, -0.13},
      {1234.5, 1234.5},
      {0.005, 0.01},
      {-0.005, -0.01},
      // Formed as x × 100 first: 1.005 × 100 is 100.49999999999999 in binary, so it rounds down.
      {1.005, 1.0},
      {106.08999999999999, 106.09},
      {0.0, 0.0},
      {0.004999999999999999, 0.0},
      {-2.5e15, -2.5e15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // Exact equality, not a tolerance: 106.08999999999999 must come back as the very double that
    // is written 106.09.
    EXPECT_EQ(to_cents(c.in), c.want);
  }
}

// The same double, sign of a zero included, as round(x × 100) / 100 from the library.
TEST(ToCents, MatchesTheLibraryRound) {
  // The edges of rounding: 0.49999999999999994 is the largest double below one half, which adding
  // 0.5 and truncating would take up to 1, and from 2^52 on doubles have no fraction left to
  // round.
  std::vector<double> inputs = {-0.0,
                                -0.004,
                                0.004,
                                -0.005,
                                0.49999999999999994 / 100,
                                0x1p52 / 100,
                                (0x1p52 - 0.5) / 100,
                                (0x1p52 + 1) / 100,
                                -(0x1p52 - 0.5) / 100,
                                0x1p60,
                                1e300,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::denorm_min()};
  // Halves and their neighbours at many magnitudes, both signs.
  for (double base = 0.005; base < 1e14; base *= 7.3) {
    for (double x : {base, std::nextafter(base, 0.0), std::nextafter(base, 1e300), base * 3 + 0.005}) {
      inputs.push_back(x);
      inputs.push_back(-x);
    }
  }
  for (double x : inputs) {
    SCOPED_TRACE(x);
    const double want = std::round(x * 100.0) / 100.0;
    // Bits are compared because -0.0 == 0.0 holds for doubles: -0.004 must give -0.0, and a plain
    // comparison would let 0.0 through.
    EXPECT_EQ(std::bit_cast<uint64_t>(to_cents(x)), std::bit_cast<uint64_t>(want));
  }
  // NaN is unequal even to itself, so it can't go through the loop above.
  EXPECT_TRUE(std::isnan(to_cents(std::numeric_limits<double>::quiet_NaN())));
}

struct BillCase {
  const char* name;
  std::vector<AmountChange> changes;
  Date month;
  BillAmount want;
};

// A bill of 100 a month from 2024-03 without escalation, under each list of changes.
TEST(BillAmountForMonth, ReplaysChanges) {
  // Changes apply from their month on, unless a trailing true confines them to that one month.
  // Without a set, percents multiply the bill's own amount: 100 × 1.1 × 1.1 = 121 in 2025-05, but
  // 110 in 2025-04, before the second one starts. On a set they scale the set, so 200 with a
  // one-month 50% gives 300 and the kind stays scheduled. A resume goes back to the bill's own
  // 100.
  const BillCase cases[] = {
      {"no changes", {}, ym(2025, 2), fixed(100)},
      {"before a set",
       {set_change(ym(2025, 3), 120), percent_change(ym(2025, 6), 10)},
       ym(2025, 2),
       fixed(100)},
      {"after a set",
       {set_change(ym(2025, 3), 120), percent_change(ym(2025, 6), 10)},
       ym(2025, 5),
       scheduled(120)},
      {"set then percent",
       {set_change(ym(2025, 3), 120), percent_change(ym(2025, 6), 10)},
       ym(2025, 7),
       scheduled(132)},
      {"two percents without a set",
       {percent_change(ym(2025, 3), 10), percent_change(ym(2025, 5), 10)},
       ym(2025, 5),
       fixed(121)},
      {"one percent without a set",
       {percent_change(ym(2025, 3), 10), percent_change(ym(2025, 5), 10)},
       ym(2025, 4),
       fixed(110)},
      {"ends in its month", {ends_change(ym(2025, 9))}, ym(2025, 9), kEnded},
      {"ends stays in force over a later one-month set",
       {ends_change(ym(2025, 9)), set_change(ym(2025, 11), 150, true)},
       ym(2025, 11),
       kEnded},
      {"a resume after an end is never reached",
       {ends_change(ym(2025, 9)), resume_change(ym(2025, 10))},
       ym(2026, 1),
       kEnded},
      {"before an end", {ends_change(ym(2025, 9))}, ym(2025, 8), fixed(100)},
      {"one-month set in its month", {set_change(ym(2025, 4), 150, true)}, ym(2025, 4), scheduled(150)},
      {"one-month set leaves the month before",
       {set_change(ym(2025, 4), 150, true)},
       ym(2025, 3),
       fixed(100)},
      {"one-month set leaves the month after", {set_change(ym(2025, 4), 150, true)}, ym(2025, 5), fixed(100)},
      {"the later of two one-month entries wins",
       {set_change(ym(2025, 4), 150, true), set_change(ym(2025, 4), 175, true)},
       ym(2025, 4),
       scheduled(175)},
      {"one-month ends skips its month", {ends_change(ym(2025, 4), true)}, ym(2025, 4), kEnded},
      {"one-month ends leaves the next month", {ends_change(ym(2025, 4), true)}, ym(2025, 5), fixed(100)},
      {"one-month resume gives the own amount",
       {set_change(ym(2025, 1), 120), resume_change(ym(2025, 4), true)},
       ym(2025, 4),
       fixed(100)},
      {"one-month resume leaves the set after it",
       {set_change(ym(2025, 1), 120), resume_change(ym(2025, 4), true)},
       ym(2025, 5),
       scheduled(120)},
      {"one-month percent on a set",
       {set_change(ym(2025, 1), 200), percent_change(ym(2025, 4), 50, true)},
       ym(2025, 4),
       scheduled(300)},
      {"one-month percent without a set scales the own amount",
       {percent_change(ym(2025, 4), 50, true)},
       ym(2025, 4),
       fixed(150)},
      {"resume drops earlier factors and sets",
       {percent_change(ym(2025, 1), 10), set_change(ym(2025, 2), 500), resume_change(ym(2025, 3))},
       ym(2025, 3),
       fixed(100)},
      {"a set is stored unrounded", {set_change(ym(2025, 1), 99.999)}, ym(2025, 6), scheduled(99.999)},
  };
  const PlanBill bill = testing::bill(7, 100, "monthly", ym(2024, 3));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The key 7 must match the bill built above. A case without changes passes a map with no entry
    // for the bill, not an entry with an empty list.
    const AmountChanges changes = c.changes.empty() ? AmountChanges{} : AmountChanges{{7, c.changes}};
    EXPECT_EQ(bill_amount_for_month(bill, c.month, MonthlyOverrides{}, changes), c.want);
  }
}

// Raises are counted after the starting month, up to and including the month asked. From 2024-03
// to 2026-02 raise month 1 falls twice, giving 100 × 1.03 × 1.03 = 106.09. Raise month 3 falls
// once, in 2025-03, because the start itself does not count, giving 103. A set of 200 in 2025-03
// counts from its own month: one raise of 5% by 2026-02 gives 210.
TEST(BillAmountForMonth, EscalatesOwnAmountFromStartAndSetsFromTheirMonth) {
  struct Case {
    const char* name;
    // A fraction, unlike the argument of percent_change: 0.1 here and 10 there both mean 10%.
    double rate;
    unsigned raise_month;
    std::vector<AmountChange> changes;
    Date month;
    BillAmount want;
  } cases[] = {
      {"no raise yet", 0.03, 1, {}, ym(2024, 12), fixed(100)},
      {"two raises", 0.03, 1, {}, ym(2026, 2), fixed(106.09)},
      {"raise month 3, one raise", 0.03, 3, {}, ym(2026, 2), fixed(103)},
      {"rate 0 is no escalation", 0.0, 1, {}, ym(2030, 2), fixed(100)},
      {"a set restarts the count", 0.05, 1, {set_change(ym(2025, 3), 200)}, ym(2026, 2), scheduled(210)},
      {"a set, two raises on", 0.05, 1, {set_change(ym(2025, 3), 200)}, ym(2027, 2), scheduled(220.5)},
      // The percent escalates the set to its own month (one raise), then the count starts again from it.
      {"percent on an escalated set",
       0.1,
       1,
       {set_change(ym(2024, 6), 100), percent_change(ym(2025, 6), 10)},
       ym(2025, 6),
       scheduled(121)},
      {"and a raise after the percent",
       0.1,
       1,
       {set_change(ym(2024, 6), 100), percent_change(ym(2025, 6), 10)},
       ym(2026, 1),
       scheduled(133.1)},
      // 100.0046 rounds to 100 before the raise; unrounded it would give 110.01.
      {"a factor is rounded before escalation",
       0.1,
       1,
       {percent_change(ym(2024, 4), 0.0046)},
       ym(2025, 1),
       fixed(110)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanBill bill = testing::bill(7, 100, "monthly", ym(2024, 3));
    bill.escalation_rate = c.rate;
    bill.raise_month = c.raise_month;
    const AmountChanges changes = c.changes.empty() ? AmountChanges{} : AmountChanges{{7, c.changes}};
    EXPECT_EQ(bill_amount_for_month(bill, c.month, MonthlyOverrides{}, changes), c.want);
  }
}

// An override stands in for the bill's own amount in its calendar month and is escalated in the
// same way: 300 in July 2024 becomes 300 × 1.03 = 309 in July 2025. The kind stays kDefault, since
// an override is not a set.
TEST(BillAmountForMonth, SeasonalOverrideOnlyForSeasonalBills) {
  struct Case {
    const char* name;
    bool seasonal;
    Date month;
    BillAmount want;
  } cases[] = {
      {"override in July", true, ym(2024, 7), fixed(300)},
      {"override escalated a year on", true, ym(2025, 7), fixed(309)},
      {"own amount in August", true, ym(2025, 8), fixed(103)},
      {"not seasonal ignores it", false, ym(2024, 7), fixed(100)},
  };
  // The outer 7 is the bill's key and the inner 7u is July. Month 13 matches no calendar month, so
  // 999 must turn up in no answer.
  const MonthlyOverrides overrides{{7, {{7u, 300.0}, {13u, 999.0}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanBill bill = testing::bill(7, 100, "monthly", ym(2024, 3));
    bill.is_seasonal = c.seasonal;
    bill.escalation_rate = 0.03;
    EXPECT_EQ(bill_amount_for_month(bill, c.month, overrides, AmountChanges{}), c.want);
  }
}

TEST(IncomeAmountForMonth, EndedIsAbsentAndOwnAmountUnrounded) {
  PlanIncomeStream stream = testing::stream(3, 1234.567, "monthly", ym(2024, 1));
  const AmountChanges ended{{3, {ends_change(ym(2025, 2))}}};
  EXPECT_EQ(income_amount_for_month(stream, ym(2025, 1), ended), 1234.567);
  // Absent from the month of the end itself, which a caller can tell apart from an amount of 0.
  EXPECT_EQ(income_amount_for_month(stream, ym(2025, 2), ended), std::nullopt);
  EXPECT_EQ(income_amount_for_month(stream, ym(2030, 2), AmountChanges{}), 1234.567);

  // The same stream now rises by 3% each July: 2024-06 comes before the first raise, and 2024-07
  // already includes it, 5000 × 1.03 = 5150.
  stream.amount = 5000;
  stream.escalation_rate = 0.03;
  stream.raise_month = 7;
  EXPECT_EQ(income_amount_for_month(stream, ym(2024, 6), AmountChanges{}), 5000);
  EXPECT_EQ(income_amount_for_month(stream, ym(2024, 7), AmountChanges{}), 5150);
  // Percent and raise compound: 5000 × 1.10 = 5500, then 5500 × 1.03 = 5665.
  const AmountChanges raised{{3, {percent_change(ym(2024, 3), 10)}}};
  EXPECT_EQ(income_amount_for_month(stream, ym(2024, 7), raised), 5665);
}

// The run keeps one replay per item and asks month after month; whatever order it is asked in, and even for a
// list out of date order, each answer must be what a fresh replay of the whole list gives.
TEST(AmountReplay, MatchesAFreshReplayInAnyOrder) {
  const std::vector<AmountChange> changes = {
      testing::percent_change(ym(2025, 2), 10),   testing::set_change(ym(2025, 4), 200, true),
      testing::set_change(ym(2025, 4), 250),      testing::percent_change(ym(2025, 6), 5, true),
      testing::set_change(ym(2025, 3), 90),  // out of date order: reached only after 2025-04
      testing::percent_change(ym(2025, 7), -10),  testing::resume_change(ym(2025, 10)),
      testing::resume_change(ym(2025, 11), true), testing::set_change(ym(2025, 11), 180, true),
      testing::ends_change(ym(2026, 3)),
  };
  const Escalation escalation{true, 0.04, 5};
  std::vector<Date> months;
  // Stepping by ordinal crosses the year end: 18 months from 2025-01 run to 2026-06, three past
  // the month of the end.
  for (int i = 0; i < 18; ++i) months.push_back(month_from_ordinal(month_ordinal(ym(2025, 1)) + i));
  std::vector<Date> shuffled = months;
  // Backwards first, so that a replay must answer for months before the one it last reached; the
  // extra months then add a repeat and jumps both ways.
  std::reverse(shuffled.begin(), shuffled.end());
  shuffled.insert(shuffled.end(), {ym(2025, 6), ym(2025, 6), ym(2025, 2), ym(2026, 1), ym(2025, 12)});
  for (const auto& order : {months, shuffled}) {
    // One replay serves the whole order, so that state left over from one month would show in the
    // next answer.
    AmountReplay replay(&changes, escalation);
    for (Date month : order) {
      SCOPED_TRACE(static_cast<unsigned>(month.month()));
      EXPECT_EQ(replay.outcome(month), apply_amount_changes(&changes, month, true, 0.04, 5));
    }
  }
}

// Every month before stable_until answers as the month asked: the same outcome and the same raise count.
TEST(AmountReplay, StableUntilHoldsTheAnswer) {
  const std::vector<AmountChange> changes = {
      testing::percent_change(ym(2025, 2), 10), testing::percent_change(ym(2025, 5), 5, true),
      testing::set_change(ym(2025, 9), 250),    testing::resume_change(ym(2026, 2)),
      testing::ends_change(ym(2027, 8)),
  };
  const Escalation escalation{true, 0.04, 7};
  const Date start = ym(2024, 3);
  AmountReplay replay(&changes, escalation);
  for (int ordinal = month_ordinal(ym(2025, 1)); ordinal < month_ordinal(ym(2028, 1)); ++ordinal) {
    const Date month = month_from_ordinal(ordinal);
    const ChangeOutcome outcome = replay.outcome(month);
    // The bound is exclusive. Asked for 2025-05, where the one-month 5% applies, it can be no
    // later than 2025-06; asked for 2025-06, no later than 2025-07, when a yearly raise falls.
    const int until = replay.stable_until(month);
    // Strictly later, or a caller that jumps from bound to bound would stand still.
    EXPECT_GT(until, ordinal);
    for (int later = ordinal + 1; later < std::min(until, month_ordinal(ym(2028, 6))); ++later) {
      SCOPED_TRACE(std::to_string(ordinal) + " then " + std::to_string(later));
      const Date other = month_from_ordinal(later);
      EXPECT_EQ(apply_amount_changes(&changes, other, true, 0.04, 7), outcome);
      // Checked separately because a raise falls due without any entry in the list of changes.
      EXPECT_EQ(raises_between(start, other, 7), raises_between(start, month, 7));
    }
  }
}

}  // namespace
}  // namespace qm
