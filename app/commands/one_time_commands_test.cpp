/*
 * Runs the create, update, delete and list commands of one-time income, expenses and transfers
 * through one table-driven suite, then checks that stored items show up in the project and
 * this_month answers. Each entry of kinds() supplies the command names, the table and the optional
 * columns, and most tests loop over these entries, building both the SELECT and the row they
 * expect from the same entry. One fixture database serves a whole loop: the kinds write to
 * separate tables, so ids start at 1 for each kind, while accounts, sandboxes and event
 * completions are shared.
 */
#include "app/commands/one_time_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/commands/write_command_test.h"
#include "core/format.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// What the tests need to know of each kind; every test runs over all three.
struct Kind {
  std::string noun;  // create_one_time_{noun}, update_..., delete_...
  // Spelled out in full because the names do not follow one pattern: list_one_time_income has no
  // plural, the other two do.
  std::string list;
  // Also part of the refusal text, as in "one_time_income 99 not found".
  std::string table;
  // One field for income and expenses, two for transfers. columns() and row() both walk this list,
  // so its order fixes where the accounts stand in a compared row.
  std::vector<std::string> accounts;
  // Whether the table has an is_milestone column. Bodies may send the field to a kind without it;
  // it is then neither stored nor answered.
  bool milestone;
  // The value that marks this kind's rows in event_completions, a table the three kinds share.
  std::string event_type;

  std::string create() const { return "create_one_time_" + noun; }
  std::string update() const { return "update_one_time_" + noun; }
  std::string remove() const { return "delete_one_time_" + noun; }

  // `"<account>": value` for every account field of the kind.
  std::string accounts_json(std::string_view value) const {
    // The value is pasted in as raw JSON, so the caller picks its type: 2 gives a number, "\"1\""
    // a string, null a null. For a transfer and 2 the result is "from_account_id": 2,
    // "to_account_id": 2, without braces or an outer comma, ready to be spliced into a larger
    // body.
    std::string json;
    for (const std::string& account : accounts) {
      json += (json.empty() ? "\"" : ", \"") + account + "\": " + std::string(value);
    }
    return json;
  }

  // label, amount, planned_month, the accounts, sandbox_session_id, notes and is_milestone of the only row.
  std::string columns() const {
    // There is no WHERE or ORDER BY. A test with several rows appends its own ordering; the others
    // rely on the table holding a single row.
    std::string sql = "SELECT label, amount, planned_month";
    for (const std::string& account : accounts) sql += ", " + account;
    sql += ", sandbox_session_id, notes";
    if (milestone) sql += ", is_milestone";
    return sql + " FROM " + table;
  }

  // The columns() row: each account takes `account`; is_milestone only where the kind has one.
  std::string row(std::string_view head, std::string_view account, std::string_view tail,
                  std::string_view is_milestone) const {
    // The parts must follow the column order of columns(). With head "Tax|12.0|2031-07-01",
    // account "1", tail "NULL|n" and is_milestone "1", income gives
    // "Tax|12.0|2031-07-01|1|NULL|n|1", while a transfer repeats the account and drops the flag:
    // "Tax|12.0|2031-07-01|1|1|NULL|n".
    std::string want(head);
    for (size_t i = 0; i < accounts.size(); ++i) want += format("|{}", account);
    want += format("|{}", tail);
    if (milestone) want += format("|{}", is_milestone);
    return want;
  }
};

// The order matters: the projection tests pick income, expense and transfer by the indexes 0, 1
// and 2.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all{
      {"income", "list_one_time_income", "one_time_income", {"deposit_account_id"}, true, "one_time_income"},
      {"expense",
       "list_one_time_expenses",
       "one_time_expenses",
       {"pay_from_account_id"},
       true,
       "one_time_expense"},
      {"transfer",
       "list_one_time_transfers",
       "one_time_transfers",
       {"from_account_id", "to_account_id"},
       false,
       "one_time_transfer"},
  };
  return all;
}

// Gives each test two accounts and two sandboxes to refer to by id, so that a foreign key failure
// comes from the id a case names on purpose, such as 9 or 99.
class OneTimeCommandsTest : public testing::WriteCommandTest {
 protected:
  // The tests refer to these accounts as 1 (Checking) and 2 (Savings), so the order of the two
  // calls matters.
  OneTimeCommandsTest() {
    make_account(R"({"name": "Checking"})");
    make_account(R"({"name": "Savings"})");
    // Two sandboxes are needed to show that an item of one stays out of the other.
    sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if'), (2, 'Or else')");
  }

  Json create(const Kind& kind, std::string_view body) { return ok(kind.create(), body_args(body)); }

  // Returns a set, so the comparison ignores the order of the keys in the answer.
  static std::set<std::string> keys(const Json& record) {
    std::set<std::string> found;
    for (const auto& item : record.items()) found.insert(item.key());
    return found;
  }
};

TEST_F(OneTimeCommandsTest, CreateAnswersTheRecordOfItsKind) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    // The body holds just the three required fields, so the rest of the record shows the defaults.
    // The amount is a JSON integer and the month carries a day in order to show how both are
    // normalised.
    Json bare = create(kind, R"({"label": "Tax", "amount": 12, "planned_month": "2031-07-15"})");
    std::set<std::string> want{"id",    "label",     "amount", "planned_month", "sandbox_session_id",
                               "notes", "created_at"};
    want.insert(kind.accounts.begin(), kind.accounts.end());
    if (kind.milestone) want.insert("is_milestone");
    EXPECT_EQ(keys(bare), want);
    // Nine fits each kind: seven common keys plus one account and is_milestone, or plus the two
    // accounts of a transfer.
    EXPECT_EQ(bare.size(), 9u);
    EXPECT_EQ(bare["id"], 1);
    EXPECT_TRUE(bare["amount"].is_number_float());
    // Comparing the printed text matters here, because a JSON comparison would take 12 and 12.0 as
    // equal.
    EXPECT_EQ(dump_json(bare["amount"]), "12.0");
    // The day is dropped: a month is stored as its first day, so the 15th becomes 2031-07-01.
    EXPECT_EQ(bare["planned_month"], "2031-07-01");
    EXPECT_EQ(bare["created_at"], row("SELECT date('now')"));
    for (const char* key : {"sandbox_session_id", "notes"}) EXPECT_TRUE(bare[key].is_null()) << key;
    for (const std::string& account : kind.accounts) EXPECT_TRUE(bare[account].is_null()) << account;
    if (kind.milestone) {
      EXPECT_EQ(bare["is_milestone"], 0);
    }

    // One account on both sides of a transfer and a sandbox are stored.
    Json full = create(kind, R"({"label": "", "amount": -40.25, "planned_month": " 2031-08 ", )" +
                                 kind.accounts_json("2") +
                                 R"(, "sandbox_session_id": 1, "notes": "n", "is_milestone": 1})");
    // This second record shows that an empty label and a negative amount are accepted, and that
    // blanks around the month are trimmed before it is read.
    EXPECT_EQ(full["id"], 2);
    EXPECT_EQ(full["label"], "");
    EXPECT_EQ(full["amount"], -40.25);
    EXPECT_EQ(full["planned_month"], "2031-08-01");
    EXPECT_EQ(full["sandbox_session_id"], 1);
    EXPECT_EQ(full["notes"], "n");
    for (const std::string& account : kind.accounts) EXPECT_EQ(full[account], 2) << account;
    if (kind.milestone) {
      EXPECT_EQ(full["is_milestone"], 1);
    }
    // Reads the table itself, so the answers above are known to match what was stored. The first
    // row pins the defaults: NULL for the accounts, the sandbox and the notes, and 0 for
    // is_milestone.
    EXPECT_EQ(rows(kind.columns() + " ORDER BY id"),
              (Rows{kind.row("Tax|12.0|2031-07-01", "NULL", "NULL|NULL", "0"),
                    kind.row("|-40.25|2031-08-01", "2", "1|n", "1")}));
  }
}

// Optional fields of the wrong JSON type are dropped rather than refused. For is_milestone just
// the integer 1 counts; true, 1.0 and "1" all store 0. A sandbox id given as text and notes given
// as a number both end up NULL.
TEST_F(OneTimeCommandsTest, CreateReadsEachFieldByItsKind) {
  struct Case {
    const char* extra;  // fields beside label and planned_month
    const char* amount;
    const char* account;
    const char* is_milestone;
  } cases[] = {
      {R"("amount": 0, "is_milestone": true)", "0.0", "NULL", "0"},
      {R"("amount": 1e2, "is_milestone": 1.0)", "100.0", "NULL", "0"},
      {R"("amount": 7.5, "is_milestone": 1)", "7.5", "NULL", "1"},
      {R"("amount": 7.5, "is_milestone": "1", "sandbox_session_id": "1", "notes": 5)", "7.5", "NULL", "0"},
  };
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.extra);
      // Empties the table between cases, since the check below reads a single row without naming
      // an id.
      sql("DELETE FROM " + kind.table);
      // The accounts are sent as the string "1" and not as a number, which is why each case
      // expects NULL for them although account 1 exists.
      create(kind, std::string(R"({"label": "L", "planned_month": "2031-07", )") +
                       kind.accounts_json("\"1\"") + ", " + c.extra + "}");
      EXPECT_EQ(row(kind.columns()), kind.row(std::string("L|") + c.amount + "|2031-07-01", c.account,
                                              "NULL|NULL", c.is_milestone));
    }
  }
}

// The cases also pin the order of the checks: label, then amount, then planned_month, so an empty
// body is answered with the label alone. A body that is null or an array is treated like one
// without fields. Month errors quote the text after trimming: " 2030-6 " is reported as 2030-6.
TEST_F(OneTimeCommandsTest, CreateRefusalsStoreNothing) {
  struct Case {
    const char* body;
    const char* detail;  // a leading ':' stands for the command's prefix
  } cases[] = {
      {R"({})", "label required"},
      {R"(null)", "label required"},
      {R"(["Tax", 5, "2031-07"])", "label required"},
      {R"({"amount": 5})", "label required"},
      {R"({"label": 5, "amount": 5, "planned_month": "2031-07"})", "label required"},
      {R"({"label": "Tax", "amount": "12.50", "planned_month": "2031-07"})", "amount required"},
      {R"({"label": "Tax", "amount": null, "planned_month": "2031-07"})", "amount required"},
      {R"({"label": "Tax", "amount": 5})", "planned_month required"},
      {R"({"label": "Tax", "amount": 5, "planned_month": 203107})", "planned_month required"},
      {R"({"label": "Tax", "amount": 5, "planned_month": "July 2031"})", ": invalid: bad month: July 2031"},
      {R"({"label": "Tax", "amount": 5, "planned_month": "2031/07"})", ": invalid: bad month: 2031/07"},
      {R"({"label": "Tax", "amount": 5, "planned_month": "2031-13"})", ": invalid: bad month: 2031-13"},
      {R"({"label": "Tax", "amount": 5, "planned_month": "203006"})", ": invalid: bad month: 203006"},
      {R"({"label": "Tax", "amount": 5, "planned_month": " 2030-6 "})", ": invalid: bad month: 2030-6"},
      {R"({"label": "Tax", "amount": 5, "planned_month": "abcd-ef"})", ": invalid: bad month: abcd-ef"},
      {R"({"label": "Tax", "amount": 5, "planned_month": ""})", ": invalid: bad month: "},
      {R"({"label": "Tax", "amount": 5, "planned_month": "2031-07", "sandbox_session_id": 9})",
       ": sqlite: FOREIGN KEY constraint failed"},
  };
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    for (const auto& c : cases) {
      // Missing-field messages carry no command name, the others do. For income, ": invalid: bad
      // month: 2031-13" becomes "create_one_time_income: invalid: bad month: 2031-13".
      const std::string detail = c.detail[0] == ':' ? kind.create() + c.detail : c.detail;
      expect_refused(kind.create(), body_args(c.body), detail);
    }
    // An unknown account on any side fails inside the transaction.
    for (const std::string& account : kind.accounts) {
      // One account field is sent at a time, so each side of a transfer is shown to be checked by
      // itself.
      expect_refused(
          kind.create(),
          body_args(R"({"label": "Tax", "amount": 5, "planned_month": "2031-07", ")" + account + R"(": 99})"),
          kind.create() + ": sqlite: FOREIGN KEY constraint failed");
    }
  }
}

// The rule for each field: absent or of the wrong type keeps the stored value. Null keeps label,
// amount, planned_month and is_milestone, which have no empty state here, but clears accounts and
// notes.
TEST_F(OneTimeCommandsTest, UpdateKeepsWhatItIsNotGiven) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    create(kind, R"({"label": "Tax", "amount": 12, "planned_month": "2031-07", )" + kind.accounts_json("1") +
                     R"(, "notes": "n", "is_milestone": 1})");
    // The row as created; the first six cases must leave it exactly so.
    const std::string kept = kind.row("Tax|12.0|2031-07-01", "1", "NULL|n", "1");
    // The cases share one row and run in order. The seventh changes it and the last starts from
    // that result, so reordering them breaks the expectations.
    struct Case {
      std::string body;
      std::string want;
    } cases[] = {
        {"{}", kept},
        {"null", kept},
        {"[1, 2]", kept},
        {R"({"label": null, "amount": "9", "planned_month": 7, "notes": 7, "is_milestone": true, )" +
             kind.accounts_json("\"1\"") + "}",
         kept},
        {R"({"label": null, "amount": null, "planned_month": null, "is_milestone": null})", kept},
        {R"({"sandbox_session_id": "1", "is_milestone": 1.0})", kept},
        {R"({"label": "Taxes", "amount": -3, "planned_month": "2032-01-09", "notes": "", "is_milestone": 0, )" +
             kind.accounts_json("2") + "}",
         kind.row("Taxes|-3.0|2032-01-01", "2", "NULL|", "0")},
        // A null clears the accounts and the notes.
        {R"({"notes": null, )" + kind.accounts_json("null") + "}",
         kind.row("Taxes|-3.0|2032-01-01", "NULL", "NULL|NULL", "0")},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.body);
      Json record = ok(kind.update(), id_body_args("itemId", 1, c.body));
      // The update answers the same record that the list gives. The list is asked without a
      // sandbox, which works because no case here moves the item out of the live plan: the string
      // "1" is not taken as a sandbox id.
      EXPECT_EQ(record, ok(kind.list)[0]);
      EXPECT_EQ(row(kind.columns()), c.want);
    }
  }
}

// An edit moves an item into a sandbox (an id), back to the live plan (null) or leaves it where it is (absent).
TEST_F(OneTimeCommandsTest, UpdateMovesTheItemBetweenTheLivePlanAndASandbox) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    create(kind, R"({"label": "Tax", "amount": 12, "planned_month": "2031-07", "notes": "n"})");
    // Each case starts from the state the one before left, so the item goes from the live plan to
    // sandbox 1, stays there through a label edit, moves to 2, returns to live and stays live.
    struct Case {
      const char* body;
      const char* sandbox;  // the stored sandbox_session_id
      const char* label;
    } cases[] = {
        {R"({"sandbox_session_id": 1})", "1", "Tax"},
        {R"({"label": "Taxes"})", "1", "Taxes"},
        {R"({"sandbox_session_id": 2, "label": "Tax"})", "2", "Tax"},
        {R"({"sandbox_session_id": null})", "NULL", "Tax"},
        {R"({})", "NULL", "Tax"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.body);
      Json record = ok(kind.update(), id_body_args("itemId", 1, c.body));
      // The notes are never sent, so the constant n shows that a move leaves other fields alone.
      EXPECT_EQ(row("SELECT sandbox_session_id, label, notes FROM " + kind.table),
                format("{}|{}|n", c.sandbox, c.label));
      // Turns the SQL spelling NULL into JSON null; an id reads the same in both.
      EXPECT_EQ(dump_json(record["sandbox_session_id"]), std::string(c.sandbox) == "NULL" ? "null" : c.sandbox);
    }
    // A sandbox that does not exist is refused by name, from the live plan and from a sandbox alike.
    for (const char* from : {"NULL", "1"}) {
      // Sets the starting place directly in the table, so the refusal is tested from both without
      // depending on an earlier update.
      sql(format("UPDATE {} SET sandbox_session_id = {}", kind.table, from));
      // Unlike create, which lets the foreign key fail, an update reports the missing sandbox in
      // its own words. The label in the body accompanies a refused change.
      expect_refused(kind.update(), id_body_args("itemId", 1, R"({"sandbox_session_id": 9, "label": "x"})"),
                     kind.update() + ": invalid: sandbox_session 9 not found");
    }
    // A missing item is named before a missing sandbox.
    expect_refused(kind.update(), id_body_args("itemId", 99, R"({"sandbox_session_id": 9})"),
                   kind.update() + ": invalid: " + kind.table + " 99 not found");
  }
}

// The page's case: a live expense edited into a sandbox counts in that sandbox's projection only.
TEST_F(OneTimeCommandsTest, AnExpenseEditedIntoASandboxLeavesTheLiveProjection) {
  const Json van = create(kinds()[1], R"({"label": "Moving van", "amount": 3000, "planned_month": "2026-04"})");
  // The argument is a JSON fragment pasted after end_month, so it must bring its own leading
  // comma; an empty one asks for the live plan. The result is the labels of April's expenses.
  const auto expenses = [&](std::string_view sandbox) {
    Json doc = ok("project", std::string(R"({"req": {"start_month": "2026-04", "end_month": "2026-05")") +
                                 std::string(sandbox) + "}}");
    Rows labels;
    for (const Json& e : doc["months"]["2026-04-01"]["one_time_expenses"]) labels.push_back(e["label"].get<std::string>());
    return labels;
  };
  EXPECT_EQ(expenses(""), (Rows{"Moving van"}));
  // The fallback -1 keeps the call well formed if the record lacks an id; the update would then
  // name no row created here.
  ok("update_one_time_expense", id_body_args("itemId", van.value("id", int64_t{-1}), R"({"sandbox_session_id": 2})"));
  EXPECT_EQ(expenses(""), (Rows{}));
  EXPECT_EQ(expenses(R"(, "sandbox_id": 2)"), (Rows{"Moving van"}));
  EXPECT_EQ(expenses(R"(, "sandbox_id": 1)"), (Rows{}));
  ok("update_one_time_expense", id_body_args("itemId", van.value("id", int64_t{-1}), R"({"sandbox_session_id": null})"));
  EXPECT_EQ(expenses(""), (Rows{"Moving van"}));
}

// The second case pins the order of the checks: with a missing item and a malformed month
// together, the month is reported, so it is read before the row is looked up.
TEST_F(OneTimeCommandsTest, UpdateRefusalsChangeNothing) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    create(kind, R"({"label": "Tax", "amount": 12, "planned_month": "2031-07"})");
    const std::string prefix = kind.update() + ": ";
    struct Case {
      int64_t id;
      std::string body;
      std::string detail;
    } cases[] = {
        {99, "{}", prefix + "invalid: " + kind.table + " 99 not found"},
        {99, R"({"planned_month": "2031/07"})", prefix + "invalid: bad month: 2031/07"},
        {1, R"({"planned_month": "July 2031"})", prefix + "invalid: bad month: July 2031"},
        {1, format("{{{}}}", kind.accounts_json("99")), prefix + "sqlite: FOREIGN KEY constraint failed"},
    };
    for (const auto& c : cases) expect_refused(kind.update(), id_body_args("itemId", c.id, c.body), c.detail);

    // A stored value that is not of the record's type fails the read-back, and the update with it.
    sql("UPDATE " + kind.table + " SET amount = 'lots'");
    // Row 1 exists, yet the answer says it was not found, because the read-back cannot turn the
    // text amount into a record. The damaged row stays behind, which is harmless to the next kind
    // as that has its own table.
    expect_refused(kind.update(), id_body_args("itemId", 1, R"({"label": "x"})"),
                   prefix + "invalid: " + kind.table + " 1 not found");
  }
}

TEST_F(OneTimeCommandsTest, DeleteLeavesTheCompletionsAndFailsTheSecondTime) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    create(kind, R"({"label": "Tax", "amount": 12, "planned_month": "2031-07"})");
    create(kind, R"({"label": "Kept", "amount": 1, "planned_month": "2031-07"})");
    // The completion points at the item about to be deleted. Rows left by earlier kinds remain in
    // this shared table, so the check below filters by event type.
    sql("INSERT INTO event_completions (event_type, event_id, month) VALUES ('" + kind.event_type +
        "', 1, '2031-07-01')");
    // A successful delete has no record to give and answers null.
    EXPECT_TRUE(ok(kind.remove(), id_args("itemId", 1)).is_null());
    EXPECT_EQ(rows("SELECT id, label FROM " + kind.table), (Rows{"2|Kept"}));
    EXPECT_EQ(rows("SELECT event_id FROM event_completions WHERE event_type = '" + kind.event_type + "'"),
              (Rows{"1"}));
    // A repeated delete is an error here, so a caller can tell that nothing was removed.
    expect_refused(kind.remove(), id_args("itemId", 1),
                   kind.remove() + ": invalid: " + kind.table + " 1 not found");
  }
}

// Items are created out of month order, so the expected labels prove the sorting. An unknown
// sandbox such as 9 is no error: it adds nothing, and the live items are listed.
TEST_F(OneTimeCommandsTest, ListsTheLiveItemsWithOneSandboxsByMonth) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.noun);
    const Json march = create(kind, R"({"label": "March", "amount": 1, "planned_month": "2030-03"})");
    create(kind, R"({"label": "January", "amount": 1, "planned_month": "2030-01"})");
    create(kind,
           R"({"label": "February in 1", "amount": 1, "planned_month": "2030-02", "sandbox_session_id": 1})");
    create(kind,
           R"({"label": "April in 2", "amount": 1, "planned_month": "2030-04", "sandbox_session_id": 2})");
    struct Case {
      const char* args;
      Rows labels;
    } cases[] = {
        {"{}", {"January", "March"}},
        {R"({"sandboxId": null})", {"January", "March"}},
        {R"({"sandboxId": 1})", {"January", "February in 1", "March"}},
        {R"({"sandboxId": 2})", {"January", "March", "April in 2"}},
        {R"({"sandboxId": 9})", {"January", "March"}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.args);
      Json listed = ok(kind.list, c.args);
      Rows labels;
      for (const Json& item : listed) labels.push_back(item["label"].get<std::string>());
      EXPECT_EQ(labels, c.labels);
    }
    // A listed row carries every column, the same keys and values as the writer's record.
    EXPECT_EQ(ok(kind.list)[1], march);
  }
}

// The items reach the projection and the month view in their month, sandbox items only in their sandbox's.
TEST_F(OneTimeCommandsTest, ItemsReachTheProjectionAndTheMonthView) {
  // A known starting balance lets the projected figures below be worked out by hand.
  sql("UPDATE accounts SET current_balance = 1000 WHERE id = 1");
  create(kinds()[0],
         R"({"label": "Bonus", "amount": 250, "planned_month": "2026-04", "deposit_account_id": 1})");
  create(kinds()[1], R"({"label": "Dentist", "amount": 100, "planned_month": "2026-04-20",
                        "pay_from_account_id": 1})");
  create(kinds()[2], R"({"label": "Save", "amount": 50, "planned_month": "2026-04", "from_account_id": 1,
                        "to_account_id": 2})");
  create(kinds()[1], R"({"label": "Boat", "amount": 30, "planned_month": "2026-04", "pay_from_account_id": 1,
                        "sandbox_session_id": 1})");

  // Returns March's balances, April's balances and the number of April's expenses as one string.
  // March comes before the items and must show the untouched start.
  const auto balances = [&](std::string_view sandbox) {
    Json doc = ok("project", std::string(R"({"req": {"start_month": "2026-03", "end_month": "2026-05")") +
                                 std::string(sandbox) + "}}");
    return dump_json(doc["months"]["2026-03-01"]["account_balances"]) + " " +
           dump_json(doc["months"]["2026-04-01"]["account_balances"]) + " " +
           std::to_string(doc["months"]["2026-04-01"]["one_time_expenses"].size());
  };
  // April for account 1 is 1000 + 250 - 100 - 50 = 1100, and account 2 receives the 50
  // transferred. The count is 1, for the dentist.
  EXPECT_EQ(balances(""), R"({"1":1000.0,"2":0.0} {"1":1100.0,"2":50.0} 1)");
  // Sandbox 1 adds the boat to the live items: 1100 - 30 = 1070, and two expenses.
  EXPECT_EQ(balances(R"(, "sandbox_id": 1)"), R"({"1":1000.0,"2":0.0} {"1":1070.0,"2":50.0} 2)");
  // Sandbox 2 has no items of its own, so it gives the live figures.
  EXPECT_EQ(balances(R"(, "sandbox_id": 2)"), R"({"1":1000.0,"2":0.0} {"1":1100.0,"2":50.0} 1)");

  // Asked without a sandbox, so the boat must be missing from the expenses.
  Json april = ok("this_month", R"({"month": "2026-04"})");
  const auto labels = [&](const char* key) {
    Rows found;
    for (const Json& item : april[key]) found.push_back(item["label"].get<std::string>());
    return found;
  };
  EXPECT_EQ(labels("one_time_income"), (Rows{"Bonus"}));
  EXPECT_EQ(labels("one_time_expenses"), (Rows{"Dentist"}));
  EXPECT_EQ(labels("one_time_transfers"), (Rows{"Save"}));
  // A one-time item does not carry over into the month after its own.
  EXPECT_TRUE(ok("this_month", R"({"month": "2026-05"})")["one_time_expenses"].empty());
}

}  // namespace
}  // namespace qm::commands
