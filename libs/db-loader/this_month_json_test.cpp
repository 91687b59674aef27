/*
 * Pins the exact text that this_month_json gives for a view. The tests fill a ThisMonthView by
 * hand, mostly starting from plain_bill(), and compare the result with text assembled by
 * document(), which supplies the outer object around the lists a test names. Comparing whole
 * strings checks key order, number format and the difference between an absent key and a null one
 * all at once.
 */
#include "db-loader/this_month_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/json.h"

namespace qm {
namespace {

// Being a set, the result says which keys exist but nothing about their order or repetition; the
// text comparisons cover those.
std::set<std::string> keys_of(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

// Leaves the optional fields and flags at their defaults, which the expected texts spell as null
// and 0. The values here are repeated in plain_bill_text() and in the literals of several tests,
// so a change has to be made in all of them.
ThisMonthBill plain_bill() {
  ThisMonthBill b;
  b.id = 7;
  b.label = "Rent";
  b.default_amount = 1200;
  b.display_amount = 1200;
  b.frequency = "monthly";
  b.start_month = make_date(2025, 1);
  return b;
}

// The lists of a document as text; a list not given is empty.
struct Lists {
  // The tests fill these by designated initialisers, which must follow the order of declaration,
  // so the fields stand in the same order as the keys of the document.
  std::string bills = "[]";
  std::string income_streams = "[]";
  std::string one_time_expenses = "[]";
  std::string one_time_income = "[]";
  std::string one_time_transfers = "[]";
};

// The whole answer for May 2026 as the text it must be, keys in their order: a parsed document would sort
// them and hide a key out of place.
std::string document(const Lists& lists) {
  // The month is fixed in the text, so a view compared with this must have its month set to May
  // 2026.
  return R"({"bills":)" + lists.bills + R"(,"income_streams":)" + lists.income_streams +
         R"(,"month":"2026-05-01","one_time_expenses":)" + lists.one_time_expenses +
         R"(,"one_time_income":)" + lists.one_time_income + R"(,"one_time_transfers":)" +
         lists.one_time_transfers + "}";
}

// plain_bill() as text, with its escalation rate.
std::string plain_bill_text(std::string_view rate) {
  // The rate is spliced in without quotes, so the caller passes a JSON number or the word null.
  return R"({"category":null,"completed":false,"completion_id":null,"default_amount":1200.0,)"
         R"("display_amount":1200.0,"end_month":null,"escalation_rate":)" +
         std::string(rate) +
         R"(,"frequency":"monthly","id":7,"is_auto_generated":0,"is_envelope":0,"is_locked":0,)"
         R"("is_seasonal":0,"label":"Rent","pay_from_account_id":null,"pay_to_account_id":null,)"
         R"("start_month":"2025-01-01"})";
}

TEST(ThisMonthJson, EmptyViewHasSixKeys) {
  ThisMonthView view;
  view.month = make_date(2026, 5);
  Json doc = Json::parse(this_month_json(view));
  EXPECT_EQ(keys_of(doc), (std::set<std::string>{"bills", "income_streams", "month", "one_time_expenses",
                                                 "one_time_income", "one_time_transfers"}));
  // Checked key by key so that a failure names the list; the text comparison below would show just
  // two differing strings.
  for (const char* key :
       {"bills", "income_streams", "one_time_expenses", "one_time_income", "one_time_transfers"}) {
    EXPECT_TRUE(doc[key].is_array()) << key;
    EXPECT_TRUE(doc[key].empty()) << key;
  }
  EXPECT_EQ(this_month_json(view),
            R"({"bills":[],"income_streams":[],"month":"2026-05-01","one_time_expenses":[],)"
            R"("one_time_income":[],"one_time_transfers":[]})");
}

TEST(ThisMonthJson, BillKeysAndTypes) {
  // Fills optional fields that plain_bill() leaves empty and sets two of the four flags, so that a
  // flag written under its neighbour's key would show up.
  ThisMonthBill b = plain_bill();
  b.end_month = make_date(2027, 3);
  b.category = "Home";
  b.pay_to_account_id = 4;
  b.escalation_rate = 0.0312345;
  b.is_locked = true;
  b.is_seasonal = true;
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.bills = {b};
  EXPECT_EQ(this_month_json(view),
            document({.bills = R"([{"category":"Home","completed":false,"completion_id":null,)"
                               R"("default_amount":1200.0,"display_amount":1200.0,"end_month":"2027-03-01",)"
                               R"("escalation_rate":0.0312345,"frequency":"monthly","id":7,)"
                               R"("is_auto_generated":0,"is_envelope":0,"is_locked":1,"is_seasonal":1,)"
                               R"("label":"Rent","pay_from_account_id":null,"pay_to_account_id":4,)"
                               R"("start_month":"2025-01-01"}])"}));
}

TEST(ThisMonthJson, EnvelopeBillCarriesItsLogEvenWhenEmpty) {
  ThisMonthBill empty = plain_bill();
  empty.is_envelope = true;
  // The initialiser gives the entries, the spent amount and then the remaining amount, while the
  // output puts the remaining amount first. Here nothing is spent and 400 remains.
  empty.spending_log = SpendingLog{{}, 0.0, 400.0};
  ThisMonthBill spent = empty;
  spent.id = 8;
  // An entry is given as id, amount and label. The amount 30.004 is written as 30.0, and the
  // missing label as null. Both totals are written as given here, not computed from the entries or
  // from the bill's 1200.
  spent.spending_log = SpendingLog{{{4, 120.5, "Groceries"}, {9, 30.004, std::nullopt}}, 150.5, 249.5};
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.bills = {empty, spent};
  // The log's keys sort between the account ids and start_month.
  const std::string head =
      R"({"category":null,"completed":false,"completion_id":null,"default_amount":1200.0,)"
      R"("display_amount":1200.0,"end_month":null,"escalation_rate":null,"frequency":"monthly",)";
  // Split from the head so that the differing id, 7 or 8, can be put between the two shared
  // pieces.
  const std::string flags =
      R"(,"is_auto_generated":0,"is_envelope":1,"is_locked":0,"is_seasonal":0,"label":"Rent",)"
      R"("pay_from_account_id":null,"pay_to_account_id":null,)";
  EXPECT_EQ(this_month_json(view),
            document({.bills = "[" + head + R"("id":7)" + flags +
                               R"("remaining_amount":400.0,"spending_entries":[],"spent_amount":0.0,)"
                               R"("start_month":"2025-01-01"},)" +
                               head + R"("id":8)" + flags +
                               R"("remaining_amount":249.5,"spending_entries":[)"
                               R"({"amount":120.5,"bill_id":8,"id":4,"label":"Groceries"},)"
                               R"({"amount":30.0,"bill_id":8,"id":9,"label":null}],"spent_amount":150.5,)"
                               R"("start_month":"2025-01-01"}])"}));
}

TEST(ThisMonthJson, IncomeKeysOfStreamsAndPaychecks) {
  // Has neither a monthly amount nor an original stream, so those two keys must be missing from
  // its object, while the unset deposit account must appear as null.
  ThisMonthIncome monthly;
  monthly.id = 11;
  monthly.frequency = "monthly";
  monthly.start_month = make_date(2025, 1);
  monthly.amount = 900;
  monthly.completed = true;
  monthly.completion_id = 8;
  // Starts as a copy, so amount and start month carry over; the completion has to be reset below
  // or the paycheck would keep id 8.
  ThisMonthIncome paycheck = monthly;
  paycheck.id = 31;
  // The dash is not ASCII and is expected in the output as it stands, not as an escape sequence.
  paycheck.label = "Salary — Paycheck 1";
  paycheck.frequency = "weekly";
  paycheck.completed = false;
  paycheck.completion_id = std::nullopt;
  paycheck.deposit_account_id = 1;
  paycheck.original_stream_id = 3;
  paycheck.monthly_amount = 4500;
  ThisMonthView view;
  view.month = make_date(2026, 5);
  view.income_streams = {monthly, paycheck};
  EXPECT_EQ(this_month_json(view),
            document({.income_streams =
                          R"([{"amount":900.0,"completed":true,"completion_id":8,"deposit_account_id":null,)"
                          R"("frequency":"monthly","id":11,"label":"","start_month":"2025-01-01"},)"
                          R"({"amount":900.0,"completed":false,"completion_id":null,"deposit_account_id":1,)"
                          R"("frequency":"weekly","id":31,"label":"Salary — Paycheck 1",)"
                          R"("monthly_amount":4500.0,"original_stream_id":3,"start_month":"2025-01-01"}])"}));
}

TEST(ThisMonthJson, OneTimeObjects) {
  ThisMonthView view;
  view.month = make_date(2026, 5);
  // Fields are given as id, label, amount, account, completed and completion id. Income and
  // expenses share this type, so just the list an item is put in decides whether 3 appears as
  // deposit_account_id or pay_from_account_id.
  view.one_time_income = {{1, "Gift", 200, 3, true, 12}};
  view.one_time_expenses = {{5, std::nullopt, 300, std::nullopt, false, std::nullopt}};
  // A transfer has two accounts in place of one: 1 is the source and 2 the destination.
  view.one_time_transfers = {{7, "To savings", 400, 1, 2, false, std::nullopt}};
  EXPECT_EQ(
      this_month_json(view),
      document({.one_time_expenses = R"([{"amount":300.0,"completed":false,"completion_id":null,"id":5,)"
                                     R"("label":null,"pay_from_account_id":null}])",
                .one_time_income = R"([{"amount":200.0,"completed":true,"completion_id":12,)"
                                   R"("deposit_account_id":3,"id":1,"label":"Gift"}])",
                .one_time_transfers = R"([{"amount":400.0,"completed":false,"completion_id":null,)"
                                      R"("from_account_id":1,"id":7,"label":"To savings",)"
                                      R"("to_account_id":2}])"}));
}

// 0.125 is exact in binary, so it is a true tie and tells rounding away from zero (0.13) from
// rounding to even (0.12). The double nearest 1.005 lies slightly below it, so a hundred times it
// stays under 100.5 and gives 1.0. A value of -0.001 rounds to zero but keeps its minus.
TEST(ThisMonthJson, MoneyIsRoundedAtOutputAndRatesAreNot) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double amount;
    const char* want;
  } cases[] = {
      {"half away from zero", 0.125, "0.13"},
      {"negative half away from zero", -0.125, "-0.13"},
      {"product just below the half", 1.005, "1.0"},
      {"below half a cent", 0.0025, "0.0"},
      {"negative zero keeps its sign", -0.001, "-0.0"},
      {"whole amount", 400, "400.0"},
      {"infinite", inf, "null"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThisMonthBill b = plain_bill();
    b.display_amount = c.amount;
    b.default_amount = c.amount;
    b.is_envelope = true;
    // Together with the two amounts of the bill and the one-time expense below, this puts the same
    // value in six places, so a field written without the rounding fails the case.
    b.spending_log = SpendingLog{{{1, c.amount, std::nullopt}}, c.amount, c.amount};
    ThisMonthOneTime item{1, std::nullopt, c.amount, std::nullopt, false, std::nullopt};
    ThisMonthView view;
    view.month = make_date(2026, 5);
    view.bills = {b};
    view.one_time_expenses = {item};
    // A std::string is needed because the raw literals around it can't be joined to a plain
    // character pointer with +.
    const std::string a = c.want;
    EXPECT_EQ(
        this_month_json(view),
        document({.bills = R"([{"category":null,"completed":false,"completion_id":null,"default_amount":)" +
                           a + R"(,"display_amount":)" + a +
                           R"(,"end_month":null,"escalation_rate":null,"frequency":"monthly","id":7,)"
                           R"("is_auto_generated":0,"is_envelope":1,"is_locked":0,"is_seasonal":0,)"
                           R"("label":"Rent","pay_from_account_id":null,"pay_to_account_id":null,)"
                           R"("remaining_amount":)" +
                           a + R"(,"spending_entries":[{"amount":)" + a +
                           R"(,"bill_id":7,"id":1,"label":null}],"spent_amount":)" + a +
                           R"(,"start_month":"2025-01-01"}])",
                  .one_time_expenses = R"([{"amount":)" + a +
                                       R"(,"completed":false,"completion_id":null,"id":1,"label":null,)"
                                       R"("pay_from_account_id":null}])"}));
  }
  ThisMonthBill b = plain_bill();
  ThisMonthView view;
  view.month = make_date(2026, 5);
  // The first element spells out the pair type, which the two braced ones after it then take. A
  // missing rate and an infinite one both have to come out as null.
  for (auto [rate, want] : {std::pair<std::optional<double>, const char*>{0.0312345, "0.0312345"},
                            {std::nullopt, "null"},
                            {inf, "null"}}) {
    SCOPED_TRACE(want);
    b.escalation_rate = rate;
    // The view holds its own copy of the bill, so it must be assigned again after each change of
    // the rate.
    view.bills = {b};
    EXPECT_EQ(this_month_json(view), document({.bills = "[" + plain_bill_text(want) + "]"}));
  }
}

}  // namespace
}  // namespace qm
