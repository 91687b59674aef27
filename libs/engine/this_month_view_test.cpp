/*
 * Checks the month checklist from build_this_month and the payment mode of cards and credit lines.
 * Tests fill a MonthViewModel through the helpers at the top, add completions, spending or amount
 * changes, and read the resulting entries. May 2026 serves as the current month and April as a
 * past one, because bill amounts can follow the projection in the first but come from stored
 * balances in the second. Projected months are mostly made by hand for account 2 and bill 7; one
 * test runs the real projection to show that both calculations fit together.
 */
#include "engine/this_month_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/test_plans.h"

namespace qm {
namespace {

// Both are firsts of a month, the form that the completion and spending keys of these tests use. A
// key with another day would not be found.
const Date kMay2026 = make_date(2026, 5);
const Date kApr2026 = make_date(2026, 4);

using testing::account;

// Monthly since January 2025, so due in both April and May 2026 unless a test changes it. The
// using line imports account alone, which leaves the names bill and stream free for these shorter
// helpers.
PlanBill bill(int64_t id, double amount, std::optional<int64_t> pay_to = std::nullopt) {
  PlanBill b;
  b.id = id;
  b.label = "Bill " + std::to_string(id);
  b.default_amount = amount;
  b.frequency = "monthly";
  b.start_month = make_date(2025, 1);
  b.pay_from_account_id = 1;
  b.pay_to_account_id = pay_to;
  return b;
}

// Scenario 1 is the baseline that model_with sets, so the stream is active while no switch
// applies. The label is optional because a stream without one has its own case below.
PlanIncomeStream stream(int64_t id, std::string frequency, double amount, std::optional<std::string> label) {
  PlanIncomeStream s;
  s.id = id;
  s.scenario_id = 1;
  s.label = std::move(label);
  s.amount = amount;
  s.frequency = std::move(frequency);
  s.start_month = make_date(2025, 1);
  s.deposit_account_id = 1;
  return s;
}

// Checking account 1 with 5000 is there from the start because the bills are paid from it; a given
// account with id 1 would replace it. Changes, locks, spending and completions stay empty for the
// test to fill.
MonthViewModel model_with(std::vector<PlanAccount> accounts, std::vector<PlanBill> bills) {
  MonthViewModel m;
  m.baseline_scenario_id = 1;
  m.accounts[1] = account(1, "checking", 5000);
  for (PlanAccount& a : accounts) m.accounts[a.id] = a;
  m.bills = std::move(bills);
  return m;
}

// The view looks a completion up by type, id and month together, so a mismatch in one of them
// leaves the entry unticked. A second call with the same key replaces the completion id.
void complete(MonthViewModel& m, const std::string& type, int64_t id, Date month, int64_t completion_id) {
  m.completion_ids[CompletionKey{type, id, month}] = completion_id;
}

// A projected month with at most a balance of account 2 and an amount applied by bill 7.
ProjectionMonth projected(std::optional<double> balance, std::optional<double> applied) {
  // An absent argument leaves its entry out instead of storing 0. The view tells the two apart: a
  // debt with a projected balance of 0 is gone, while one without a projected balance is not known
  // to be.
  std::vector<IdAmounts::Entry> balances;
  std::vector<IdAmounts::Entry> bills;
  if (balance) balances.push_back({2, *balance});
  if (applied) bills.push_back({7, *applied});
  ProjectionMonth p;
  p.set_amounts(balances, {}, bills);
  return p;
}

// The pointer leads into the view, so it is good only while the view lives and its bills stay
// unchanged. It is null for an id that is not listed; callers check the listed ids first.
const ThisMonthBill* find_bill(const ThisMonthView& view, int64_t id) {
  for (const ThisMonthBill& b : view.bills) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

// The account type decides which mode field counts. Rows that fill the other type's field show
// that it is ignored, and "Full" shows that the text is matched exactly.
TEST(DebtPaymentMode, OnlyAutomaticModesOfCardsAndCreditLines) {
  struct Case {
    const char* name;
    const char* type;
    std::optional<std::string> cc;
    std::optional<std::string> loc;
    std::optional<std::string> want;
  } cases[] = {
      {"card minimum", "credit_card", "minimum", std::nullopt, "minimum"},
      {"card full", "credit_card", "full", std::nullopt, "full"},
      {"card fixed", "credit_card", "fixed", std::nullopt, std::nullopt},
      {"card without mode", "credit_card", std::nullopt, std::nullopt, std::nullopt},
      {"card ignores the line's mode", "credit_card", std::nullopt, "interest_only", std::nullopt},
      {"case matters", "credit_card", "Full", std::nullopt, std::nullopt},
      {"line interest only", "line_of_credit", std::nullopt, "interest_only", "interest_only"},
      {"line fixed", "line_of_credit", std::nullopt, "fixed", std::nullopt},
      {"line ignores the card's mode", "line_of_credit", "full", std::nullopt, std::nullopt},
      {"savings", "savings", "full", "interest_only", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanAccount a = account(2, c.type, 100);
    a.cc_payment_type = c.cc;
    a.loc_payment_type = c.loc;
    EXPECT_EQ(debt_payment_mode(a), c.want);
  }
}

// April 2026 seen from May 2026: no projection, the accounts' stored balances decide.
TEST(BuildThisMonth, PastMonthComesFromTheStoredPlan) {
  // A null mode leaves cc_payment_type unset, which is how the rows without a mode are made.
  auto card = [](const char* mode, double balance, std::optional<double> rate) {
    PlanAccount a = account(2, "credit_card", balance);
    if (mode) a.cc_payment_type = mode;
    a.interest_rate = rate;
    return a;
  };
  // On paper 18 * 0.09 / 12 is 0.135. In binary the product falls just short of 1.62, so the
  // result rounds down to 0.13; dividing the rate by 12 first could tip it to 0.14.
  PlanAccount line = account(2, "line_of_credit", 18);
  line.loc_payment_type = "interest_only";
  line.interest_rate = 0.09;
  PlanAccount line_5000 = line;
  line_5000.current_balance = 5000;
  PlanAccount savings = account(2, "savings", 120);
  PlanAccount savings_with_rate = savings;
  savings_with_rate.interest_rate = 0.12;
  // Owing 1000 at a yearly 0.24 costs 20 of interest a month. One percent is 10, raised to 25, so
  // the minimum is 25 + 20 = 45. Owing 20, the cap is 20 + 0.4 = 20.4. Without an automatic mode
  // the bill's own amount counts, up to a month's growth: 100 at 0.12 gives a factor of 1.01 and
  // caps 300 at 101. A balance of 0 sets no cap, so 300 stays 300.
  struct Case {
    const char* name;
    PlanAccount to;
    double amount;
    double want;
  } cases[] = {
      {"card minimum: 1 % floored at 25 plus interest", card("minimum", 1000, 0.24), 100, 45.0},
      {"card minimum: never above debt plus interest", card("minimum", 20, 0.24), 100, 20.4},
      {"card minimum without rate", card("minimum", 3000, std::nullopt), 100, 30.0},
      // An older version stored a card's debt with the sign typed: -40 owes 40.
      {"card minimum: a debt stored negative owes the same", card("minimum", -40, 0.24), 100, 25.8},
      {"card full", card("full", 812.34, 0.2), 100, 812.34},
      {"card full rounds the stored debt", card("full", 812.125, 0.2), 100, 812.13},
      {"card fixed is capped at debt plus interest", card("fixed", 100, 0.12), 300, 101.0},
      {"card without mode below the cap", card(nullptr, 1000, 0.12), 300, 300.0},
      {"card without mode and nothing owed pays its amount", card(nullptr, 0, 0.12), 300, 300.0},
      {"card without mode: a debt stored negative caps the same", card(nullptr, -50, 0.12), 300, 50.5},
      {"line interest only: balance times rate, then twelfths", line, 10, 0.13},
      {"line interest only at 5000", line_5000, 10, 37.5},
      {"savings caps at its balance", savings, 300, 120.0},
      {"savings caps with a month's growth", savings_with_rate, 300, 121.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthViewModel m = model_with({c.to}, {bill(7, c.amount, 2)});
    // A projected month handed in for a past month must be ignored.
    const ProjectionMonth p = projected(-999, 999);
    // April lies before the current month, so the view drops the projection. If it did not, the
    // bill would show the applied 999, which no row wants.
    ThisMonthView view = build_this_month(m, kApr2026, kMay2026, &p);
    ASSERT_EQ(view.bills.size(), 1u);
    EXPECT_DOUBLE_EQ(view.bills[0].display_amount, c.want);
  }
}

TEST(BuildThisMonth, ScheduledAmountIsShownAsItIsForAnAutomaticMode) {
  PlanAccount card = account(2, "credit_card", 1000);
  card.cc_payment_type = "minimum";
  card.interest_rate = 0.24;
  MonthViewModel m = model_with({card}, {bill(7, 100, 2)});
  // Without this change the bill would show the card's minimum, 25 + 1000 * 0.24 / 12 = 45. The
  // change makes the amount a scheduled one, and that takes precedence over the mode when the
  // stored plan decides.
  m.bill_changes[7] = {AmountChange{kApr2026, AmountChangeKind::kSet, 150, true}};
  ThisMonthView view = build_this_month(m, kApr2026, kMay2026, nullptr);
  ASSERT_EQ(view.bills.size(), 1u);
  EXPECT_DOUBLE_EQ(view.bills[0].display_amount, 150);
}

TEST(BuildThisMonth, ProjectedMonthShowsWhatTheBillApplied) {
  MonthViewModel m = model_with({account(2, "savings", 0)}, {bill(7, 300, 2), bill(8, 50)});
  // Bill 7 asks for 300, and the stored balance of 0 would not cap it, so 120.5 can come only from
  // the projection. Bill 8 has no applied entry, which counts as 0 and not as its own 50.
  const ProjectionMonth p = projected(std::nullopt, 120.5);
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, &p);
  ASSERT_EQ(view.bills.size(), 2u);
  EXPECT_DOUBLE_EQ(view.bills[0].display_amount, 120.5);
  // Not applied by the projection (for example paid from an inactive account): 0.
  EXPECT_DOUBLE_EQ(view.bills[1].display_amount, 0);
}

// A bill is left out when four things hold together: the account is a debt, it has no automatic
// mode, the amount to show is 0, and the projected balance is known and not negative. Each
// unlisted row meets them all; each listed row breaks one.
TEST(BuildThisMonth, ModelessDebtBillPayingNothingIsOmittedOnlyWhenTheDebtIsGone) {
  struct Case {
    const char* name;
    const char* type;
    std::optional<double> projected_balance;
    std::optional<double> applied;
    bool listed;
  } cases[] = {
      {"card at 0", "credit_card", 0.0, std::nullopt, false},
      {"card in credit", "credit_card", 25.0, std::nullopt, false},
      {"card still in debt", "credit_card", -50.0, std::nullopt, true},
      {"card without projected balance", "credit_card", std::nullopt, std::nullopt, true},
      {"line at 0", "line_of_credit", 0.0, std::nullopt, false},
      {"card at 0 but the bill applied", "credit_card", 0.0, 10.0, true},
      {"savings at 0 is no debt", "savings", 0.0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored 300 is a debt for the card and the line, yet it does not keep their bills listed
    // in May. The projected balance decides there, and in it a debt is negative, so -50 still owes
    // 50.
    MonthViewModel m = model_with({account(2, c.type, 300)}, {bill(7, 100, 2)});
    const ProjectionMonth p = projected(c.projected_balance, c.applied);
    ThisMonthView view = build_this_month(m, kMay2026, kMay2026, &p);
    EXPECT_EQ(view.bills.size(), c.listed ? 1u : 0u);
    // The same bill in a month before the current one is always listed.
    EXPECT_EQ(build_this_month(m, kApr2026, kMay2026, &p).bills.size(), 1u);
  }
}

// The projected debt is gone and nothing was applied, which would drop a bill without a mode. With
// mode "full" the bill stays on the list and shows 0.
TEST(BuildThisMonth, CardBillInAnAutomaticModeIsNeverOmitted) {
  PlanAccount card = account(2, "credit_card", 300);
  card.cc_payment_type = "full";
  MonthViewModel m = model_with({card}, {bill(7, 100, 2)});
  const ProjectionMonth p = projected(0.0, std::nullopt);
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, &p);
  ASSERT_EQ(view.bills.size(), 1u);
  EXPECT_DOUBLE_EQ(view.bills[0].display_amount, 0);
}

TEST(BuildThisMonth, CompletedBills) {
  auto card = [](const char* mode) {
    PlanAccount a = account(2, "credit_card", 80);
    if (mode) a.cc_payment_type = mode;
    a.interest_rate = 0.12;
    return a;
  };
  PlanAccount line = account(2, "line_of_credit", 80);
  line.loc_payment_type = "interest_only";
  // Once completed, a bill into a debt with an automatic mode shows 0 unless it is an envelope.
  // Without a mode it shows its amount capped at the debt: projected -80 gives 80, -500 leaves
  // 100, and a credit of 20 counts as nothing owed, which sets no cap. In a past month the cap is
  // the stored debt with interest, 80 * 1.01 = 80.8. Checking is no debt, so its -10 plays no
  // part.
  struct Case {
    const char* name;
    PlanAccount to;
    bool envelope;
    std::optional<double> projected_balance;
    bool current;
    double want;
  } cases[] = {
      {"ordinary bill shows its amount in a projected month", account(2, "checking", 0), false, -10.0, true,
       100},
      {"card minimum shows 0", card("minimum"), false, -500.0, true, 0},
      {"card full shows 0 in a past month", card("full"), false, std::nullopt, false, 0},
      {"line interest only shows 0", line, false, -500.0, true, 0},
      {"envelope into a card with a mode keeps its amount", card("full"), true, -500.0, true, 100},
      {"modeless card: capped at the projected debt", card(nullptr), false, -80.0, true, 80},
      {"modeless card: projected debt above the amount", card(nullptr), false, -500.0, true, 100},
      {"modeless card: projected credit does not cap", card(nullptr), false, 20.0, true, 100},
      {"modeless card: no projected balance", card(nullptr), false, std::nullopt, true, 100},
      {"modeless card: past month caps at debt plus interest", card("fixed"), false, std::nullopt, false,
       80.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanBill b = bill(7, 100, 2);
    b.is_envelope = c.envelope;
    MonthViewModel m = model_with({c.to}, {b});
    const Date month = c.current ? kMay2026 : kApr2026;
    complete(m, "bill", 7, month, 41);
    // No applied amount is given, because a completed bill must not depend on it. If it were read,
    // the rows that want 80 or 100 in the current month would show 0.
    const ProjectionMonth p = projected(c.projected_balance, std::nullopt);
    ThisMonthView view = build_this_month(m, month, kMay2026, &p);
    ASSERT_EQ(view.bills.size(), 1u);
    EXPECT_TRUE(view.bills[0].completed);
    EXPECT_EQ(view.bills[0].completion_id, 41);
    EXPECT_DOUBLE_EQ(view.bills[0].display_amount, c.want);
  }
}

TEST(BuildThisMonth, EnvelopeSpending) {
  // The projection's figure is already net of the spending, so the view adds that back to find the
  // budget: 249.5 + 150.5 = 400, less 150.5 leaves 249.5. When nothing was applied, 0 + 450 less
  // 450 leaves 0. A completed or past bill starts from its stored 400 and gets nothing added, or
  // the spending would cancel itself out. Fractions are rounded after summing: 30.333 becomes
  // 30.33.
  struct Case {
    const char* name;
    std::vector<double> spent;
    std::optional<double> applied;  // the projection's figure; absent: not applied
    bool completed;
    bool current;
    double want_spent;
    double want_remaining;
  } cases[] = {
      {"current month puts the spending back", {120.5, 30}, 249.5, false, true, 150.5, 249.5},
      {"overspent current month", {400, 50}, std::nullopt, false, true, 450, 0},
      {"no spending", {}, 400, false, true, 0, 400},
      {"past month from the stored amount", {120.5, 30}, std::nullopt, false, false, 150.5, 249.5},
      {"completed current month from the amount", {120.5, 30}, std::nullopt, true, true, 150.5, 249.5},
      {"overspent past month", {500}, std::nullopt, false, false, 500, 0},
      {"spending in fractions of a cent", {20.333, 10}, std::nullopt, false, false, 30.33, 369.67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanBill b = bill(7, 400);
    b.is_envelope = true;
    MonthViewModel m = model_with({}, {b});
    const Date month = c.current ? kMay2026 : kApr2026;
    int64_t entry_id = 20;
    for (double amount : c.spent) m.spending[{7, month}].push_back({entry_id--, amount, "coffee"});
    // Stored with a day other than the first: never found by any month.
    m.spending[{7, make_date(2026, month == kMay2026 ? 5 : 4, 15)}].push_back({99, 1000, std::nullopt});
    if (c.completed) complete(m, "bill", 7, month, 5);
    const ProjectionMonth p = projected(std::nullopt, c.applied);
    ThisMonthView view = build_this_month(m, month, kMay2026, &p);
    ASSERT_EQ(view.bills.size(), 1u);
    const ThisMonthBill& e = view.bills[0];
    ASSERT_TRUE(e.spending_log.has_value());
    EXPECT_EQ(e.spending_log->entries.size(), c.spent.size());
    // These comparisons are exact, which works because both amounts are rounded to cents last and
    // so should equal the literals.
    EXPECT_EQ(e.spending_log->spent_amount, c.want_spent);
    EXPECT_EQ(e.spending_log->remaining_amount, c.want_remaining);
    // For an envelope the amount shown is what remains, not the budget.
    EXPECT_EQ(e.display_amount, c.want_remaining);
  }
}

// The view of the projection's own months: a card paid off in May drops its modeless payment bill in June,
// and the first month's envelope figure comes back as the budget less the spending.
TEST(BuildThisMonth, WithTheProjectionOfTheLivePlan) {
  PlanBill card_payment = bill(7, 100, 2);
  PlanBill envelope = bill(8, 400);
  envelope.is_envelope = true;
  // The card owes 50 and its bill asks for 100, so the projection can apply just 50 in May. That
  // clears the debt, and the June bill has nothing left to pay.
  MonthViewModel m = model_with({account(2, "credit_card", 50)}, {card_payment, envelope});
  m.spending[{8, kMay2026}] = {{1, 120.5, "Groceries"}, {2, 30, std::nullopt}};
  PlanModel plan;
  plan.baseline_scenario_id = 1;
  // The projection gets the same accounts and bills as the view; figures from a different plan
  // would not match the stored side.
  plan.accounts = m.accounts;
  plan.bills = m.bills;
  // This has to equal the sum of the entries above, 120.5 + 30. The projection subtracts the total
  // and the view adds the entries back, so a difference would shift the budget away from 400.
  plan.spending_totals[8] = 150.5;
  const ProjectionResult run = run_projection(plan, kMay2026, make_date(2026, 6), std::nullopt);

  ThisMonthView may = build_this_month(m, kMay2026, kMay2026, find_month(run, kMay2026));
  ASSERT_EQ(may.bills.size(), 2u);
  EXPECT_EQ(may.bills[0].display_amount, 50);
  EXPECT_EQ(may.bills[1].spending_log->spent_amount, 150.5);
  EXPECT_EQ(may.bills[1].display_amount, 249.5);

  ThisMonthView june = build_this_month(m, make_date(2026, 6), kMay2026, find_month(run, make_date(2026, 6)));
  ASSERT_EQ(june.bills.size(), 1u);
  EXPECT_EQ(june.bills[0].id, 8);
  // The spending is keyed to May, so June's envelope is back at the full 400.
  EXPECT_EQ(june.bills[0].display_amount, 400);
}

TEST(BuildThisMonth, OnlyEnvelopesCarryASpendingLog) {
  PlanBill envelope = bill(7, 400);
  envelope.is_envelope = true;
  MonthViewModel m = model_with({}, {envelope, bill(8, 50)});
  // Spending recorded against a bill that is no envelope must not give it a log.
  m.spending[{8, kMay2026}].push_back({1, 20, std::nullopt});
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  ASSERT_EQ(view.bills.size(), 2u);
  EXPECT_TRUE(view.bills[0].spending_log.has_value());
  EXPECT_FALSE(view.bills[1].spending_log.has_value());
}

TEST(BuildThisMonth, BillsDueInTheMonthWithTheirFields) {
  // Counting by quarters from February reaches May, so this bill is due. The copy below starts in
  // March and falls in June instead.
  PlanBill quarterly = bill(3, 60);
  quarterly.frequency = "quarterly";
  quarterly.start_month = make_date(2026, 2);
  PlanBill off_quarter = quarterly;
  off_quarter.id = 4;
  off_quarter.start_month = make_date(2026, 3);
  PlanBill ended = bill(5, 10);
  ended.end_month = kApr2026;
  // The end month is inclusive: a bill that ends in May is still listed in May, while one that
  // ended in April is not.
  PlanBill ends_this_month = bill(6, 10);
  ends_this_month.end_month = kMay2026;
  PlanBill not_started = bill(8, 10);
  not_started.start_month = make_date(2026, 6);
  PlanBill changes_end_it = bill(9, 10);
  // Account 4 is not in the model. The view copies the paying id without looking it up, so the
  // entry still carries it.
  PlanBill full = bill(10, 75.5, 1);
  full.category = "Home";
  full.escalation_rate = 0.03;
  full.is_seasonal = true;
  full.is_auto_generated = true;
  full.pay_from_account_id = 4;
  MonthViewModel m =
      model_with({}, {quarterly, off_quarter, ended, ends_this_month, not_started, changes_end_it, full});
  // The end set in April is not limited to one month, so it still holds in May and bill 9 is left
  // out.
  m.bill_changes[9] = {AmountChange{kApr2026, AmountChangeKind::kEnds, 0, false}};
  // A stored false and a missing entry both have to read as unlocked, as bills 3 and 6 show.
  m.bill_locks[3] = false;
  m.bill_locks[10] = true;
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  std::vector<int64_t> ids;
  for (const ThisMonthBill& b : view.bills) ids.push_back(b.id);
  ASSERT_EQ(ids, (std::vector<int64_t>{3, 6, 10}));
  EXPECT_FALSE(find_bill(view, 3)->is_locked);
  EXPECT_FALSE(find_bill(view, 6)->is_locked);  // no entry in the lock map
  // Dereferencing is fine here because the assertion on the ids has shown that bill 10 is listed.
  const ThisMonthBill& b = *find_bill(view, 10);
  EXPECT_EQ(b.label, "Bill 10");
  EXPECT_EQ(b.category, "Home");
  EXPECT_DOUBLE_EQ(b.default_amount, 75.5);
  EXPECT_EQ(b.frequency, "monthly");
  EXPECT_EQ(b.start_month, make_date(2025, 1));
  EXPECT_EQ(b.end_month, std::nullopt);
  EXPECT_EQ(b.pay_from_account_id, 4);
  EXPECT_EQ(b.pay_to_account_id, 1);
  EXPECT_EQ(b.escalation_rate, 0.03);
  EXPECT_TRUE(b.is_seasonal);
  EXPECT_TRUE(b.is_auto_generated);
  EXPECT_FALSE(b.is_envelope);
  EXPECT_TRUE(b.is_locked);
  EXPECT_FALSE(b.completed);
  EXPECT_EQ(b.completion_id, std::nullopt);
}

// Weekly pay follows the Fridays of the month: May 2026 has five, February four. Biweekly pay is
// two paychecks whatever the month, even with five Fridays.
TEST(BuildThisMonth, WeeklyAndBiweeklyStreamsPayPerPaycheck) {
  struct Case {
    const char* name;
    const char* frequency;
    Date month;
    int paychecks;
  } cases[] = {
      {"weekly, five Fridays", "weekly", kMay2026, 5},
      {"weekly, four Fridays", "weekly", make_date(2026, 2), 4},
      {"biweekly, five Fridays", "biweekly", kMay2026, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthViewModel m = model_with({}, {});
    m.income_streams = {stream(3, c.frequency, 500, "Salary")};
    // Event id 32 is paycheck 2 of stream 3, as 3 * 10 + 2. The other paychecks of the stream must
    // stay unticked.
    complete(m, "income", 32, c.month, 77);
    ThisMonthView view = build_this_month(m, c.month, kMay2026, nullptr);
    ASSERT_EQ(view.income_streams.size(), static_cast<size_t>(c.paychecks));
    for (int n = 1; n <= c.paychecks; ++n) {
      // Paychecks count from 1 and the list from 0, hence n - 1.
      const ThisMonthIncome& e = view.income_streams[n - 1];
      EXPECT_EQ(e.id, 30 + n);
      EXPECT_EQ(e.label, "Salary — Paycheck " + std::to_string(n));
      EXPECT_DOUBLE_EQ(e.amount, 500);
      EXPECT_EQ(e.monthly_amount, 500.0 * c.paychecks);
      EXPECT_EQ(e.original_stream_id, 3);
      EXPECT_EQ(e.frequency, c.frequency);
      EXPECT_EQ(e.deposit_account_id, 1);
      EXPECT_EQ(e.completed, n == 2);
      EXPECT_EQ(e.completion_id, n == 2 ? std::optional<int64_t>(77) : std::nullopt);
    }
  }
}

// The total is rounded once, after multiplying: 5 * 0.125 = 0.625 gives 0.63. Rounding each
// paycheck first would give 5 * 0.13 = 0.65. The single amount keeps its fraction.
TEST(BuildThisMonth, PaycheckTotalIsRoundedToCents) {
  MonthViewModel m = model_with({}, {});
  m.income_streams = {stream(1, "weekly", 0.125, "Tips")};
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  ASSERT_EQ(view.income_streams.size(), 5u);
  EXPECT_DOUBLE_EQ(view.income_streams[0].amount, 0.125);
  EXPECT_EQ(view.income_streams[0].monthly_amount, 0.63);
}

TEST(BuildThisMonth, PaycheckIdsThatWouldOverflowAreNotListed) {
  MonthViewModel m = model_with({}, {});
  // The largest stream id whose paycheck ids still fit: times 10 it ends in 800, and the limit of
  // int64_t ends in 807, so adding 1 or 2 is possible. One id higher, the product alone passes the
  // limit, so that stream gets no entries.
  const int64_t largest = std::numeric_limits<int64_t>::max() / 10;
  m.income_streams = {stream(largest, "biweekly", 100, "Fits"),
                      stream(largest + 1, "biweekly", 100, "Too big")};
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  ASSERT_EQ(view.income_streams.size(), 2u);
  EXPECT_EQ(view.income_streams[1].id, largest * 10 + 2);
}

TEST(BuildThisMonth, StreamLabelsAndSharedCompletionKeys) {
  MonthViewModel m = model_with({}, {});
  // Five Fridays give stream 1 the ids 11 to 15, followed by the one entry of stream 11: six in
  // all, the monthly one last. Both streams use the event type "income", so a single completion of
  // id 11 ticks two entries.
  m.income_streams = {stream(1, "weekly", 100, std::nullopt), stream(11, "monthly", 900, std::nullopt)};
  // Paycheck 1 of stream 1 and stream 11 share the event id 11.
  complete(m, "income", 11, kMay2026, 8);
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  ASSERT_EQ(view.income_streams.size(), 6u);
  // A missing label counts as empty text, so the paycheck suffix keeps its leading space.
  EXPECT_EQ(view.income_streams[0].label, " — Paycheck 1");
  EXPECT_TRUE(view.income_streams[0].completed);
  const ThisMonthIncome& monthly = view.income_streams[5];
  EXPECT_EQ(monthly.id, 11);
  EXPECT_EQ(monthly.label, "");
  EXPECT_TRUE(monthly.completed);
  EXPECT_EQ(monthly.completion_id, 8);
  EXPECT_EQ(monthly.original_stream_id, std::nullopt);
  EXPECT_EQ(monthly.monthly_amount, std::nullopt);
}

TEST(BuildThisMonth, WhichStreamsAreListed) {
  MonthViewModel m = model_with({}, {});
  PlanIncomeStream annual = stream(1, "annual", 1000, "Bonus");
  // An annual stream pays in the month it started in, so this one is paid in May and the next one
  // in June.
  annual.start_month = make_date(2025, 5);
  PlanIncomeStream other_annual = stream(2, "annual", 1000, "Dividend");
  other_annual.start_month = make_date(2025, 6);
  PlanIncomeStream ended = stream(3, "monthly", 10, "Old");
  ended.end_month = kApr2026;
  PlanIncomeStream changes_end_it = stream(4, "monthly", 10, "Stopped");
  PlanIncomeStream scenario_2 = stream(5, "monthly", 10, "Plan B");
  scenario_2.scenario_id = 2;
  PlanIncomeStream scenario_3 = stream(6, "monthly", 10, "Plan C");
  scenario_3.scenario_id = 3;
  PlanIncomeStream ends_this_month = stream(7, "monthly", 10, "Last");
  ends_this_month.end_month = kMay2026;
  m.income_streams = {annual, other_annual, ended, changes_end_it, scenario_2, scenario_3, ends_this_month};
  // The end from March on removes stream 4 from both April and May, although the stream itself has
  // no end month.
  m.income_changes[4] = {AmountChange{make_date(2026, 3), AmountChangeKind::kEnds, 0, false}};
  // Switch to 3 in May from a scenario that is not active, and a later switch to 2 that May does not see.
  m.scenario_switches = {ScenarioSwitch{9, 3, kMay2026}, ScenarioSwitch{std::nullopt, 2, make_date(2026, 6)}};
  m.income_streams.push_back(stream(8, "monthly", 10, "Baseline"));
  PlanIncomeStream not_started = stream(9, "monthly", 10, "Next job");
  not_started.start_month = make_date(2026, 6);
  m.income_streams.push_back(not_started);
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  std::vector<int64_t> ids;
  for (const ThisMonthIncome& e : view.income_streams) ids.push_back(e.id);
  // From May on scenario 3 is in force. The scenario that a switch comes from is not consulted,
  // and the walk stops at the June switch.
  EXPECT_EQ(ids, (std::vector<int64_t>{6}));
  // Before the switch the baseline's streams are listed.
  view = build_this_month(m, kApr2026, kMay2026, nullptr);
  ids.clear();
  for (const ThisMonthIncome& e : view.income_streams) ids.push_back(e.id);
  // In April the baseline is in force. Stream 3 is in its last month, the annual streams are not
  // due, and stream 9 has not started.
  EXPECT_EQ(ids, (std::vector<int64_t>{3, 7, 8}));
  // May 2026 of the annual stream that started in May 2025.
  m.scenario_switches.clear();
  view = build_this_month(m, kMay2026, kMay2026, nullptr);
  ids.clear();
  for (const ThisMonthIncome& e : view.income_streams) ids.push_back(e.id);
  // Without switches the baseline holds in May too. Stream 1 is due again, and stream 3 has ended.
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 7, 8}));
}

TEST(BuildThisMonth, OneTimeItemsOfTheMonth) {
  MonthViewModel m = model_with({}, {});
  // The planned month has to equal the viewed one as a whole date, so the item planned for the
  // 15th of May is left out like the June one.
  m.one_time_income = {{1, "Gift", 200, kMay2026, 3},
                       {2, "Later", 50, make_date(2026, 6), 3},
                       {4, std::nullopt, 20, make_date(2026, 5, 15), 3}};
  m.one_time_expenses = {{5, "Repair", 300, kMay2026, std::nullopt}, {6, "Earlier", 10, kApr2026, 1}};
  m.one_time_transfers = {{7, "To savings", 400, kMay2026, 1, 2}};
  complete(m, "one_time_expense", 5, kMay2026, 12);
  complete(m, "one_time_income", 1, kApr2026, 13);   // another month
  complete(m, "one_time_expense", 7, kMay2026, 14);  // another event type
  ThisMonthView view = build_this_month(m, kMay2026, kMay2026, nullptr);
  EXPECT_EQ(view.month, kMay2026);
  ASSERT_EQ(view.one_time_income.size(), 1u);
  EXPECT_EQ(view.one_time_income[0].id, 1);
  // The shared one-time type has one account field; for income it holds the deposit account, for
  // an expense the paying one.
  EXPECT_EQ(view.one_time_income[0].account_id, 3);
  EXPECT_FALSE(view.one_time_income[0].completed);
  ASSERT_EQ(view.one_time_expenses.size(), 1u);
  EXPECT_EQ(view.one_time_expenses[0].label, "Repair");
  EXPECT_DOUBLE_EQ(view.one_time_expenses[0].amount, 300);
  EXPECT_TRUE(view.one_time_expenses[0].completed);
  EXPECT_EQ(view.one_time_expenses[0].completion_id, 12);
  ASSERT_EQ(view.one_time_transfers.size(), 1u);
  EXPECT_EQ(view.one_time_transfers[0].from_account_id, 1);
  EXPECT_EQ(view.one_time_transfers[0].to_account_id, 2);
  // Completion 14 has the transfer's id and month but the type of an expense, so it must not tick
  // the transfer.
  EXPECT_FALSE(view.one_time_transfers[0].completed);
  EXPECT_EQ(view.one_time_transfers[0].completion_id, std::nullopt);
}

}  // namespace
}  // namespace qm
