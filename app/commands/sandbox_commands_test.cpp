/*
 * Checks the sandbox commands against the stored rows and against the projection, not only against
 * their answers. A test calls a command by name with JSON text, then reads the tables back with
 * SQL as lines of text joined by bars. Create and update are checked field by field. Delete and
 * duplicate start from three parallel plans, one live and two in sandboxes, and compare the
 * database before and after, so a change to a row that belongs to another plan shows up. The last
 * test compares whole projections of a sandbox and its copy, with the copy's ids mapped back to
 * the source's.
 */
#include "app/commands/sandbox_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/commands/sandbox_command_test.h"

namespace qm::commands {
namespace {

class SandboxCommandsTest : public testing::SandboxCommandTest {
 protected:
  // Defined further down, beside the delete and duplicate tests that use it.
  void make_three_plans();
};
using Rows = std::vector<std::string>;

// The query ends at the equals sign so that a caller can append an id. A null is shown as a dash,
// which keeps it apart from an empty text: notes of null give "A|-|0|-", empty notes give
// "A||0|-".
constexpr const char* kSessionRow =
    "SELECT label, coalesce(notes, '-'), is_archived, coalesce(color, '-') FROM "
    "sandbox_sessions WHERE id = ";

// A field of the wrong kind is dropped without an error, so true, 1.0 and "1" all leave
// is_archived at 0. Integers are stored as they come, with no clamping to 0 or 1: 7 stays 7 and -1
// stays -1. Labels keep their spaces, and an empty label is accepted.
TEST_F(SandboxCommandsTest, CreateReadsEachFieldOnlyWithItsKind) {
  struct Case {
    const char* body;
    const char* want;  // label|notes|is_archived|color
  } cases[] = {
      {R"({"label": "A"})", "A|-|0|-"},
      {R"({"label": "A", "color": "#10B981", "notes": "n"})", "A|n|0|#10B981"},
      {R"({"label": "", "notes": null, "color": 5})", "|-|0|-"},
      {R"({"label": "  spaced  ", "notes": ""})", "  spaced  ||0|-"},
      {R"({"label": "A", "is_archived": true})", "A|-|0|-"},
      {R"({"label": "A", "is_archived": 1.0})", "A|-|0|-"},
      {R"({"label": "A", "is_archived": "1"})", "A|-|0|-"},
      {R"({"label": "A", "is_archived": 7})", "A|-|7|-"},
      {R"({"label": "A", "is_archived": -1})", "A|-|-1|-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json made = ok("create_sandbox", body_args(c.body));
    EXPECT_EQ(made.size(), 7u);
    // The dates come from SQLite's own clock, not from the fixture's March 2026, so the expected
    // value is asked of SQLite too.
    EXPECT_EQ(made["created_at"], row("SELECT date('now')"));
    EXPECT_EQ(made["updated_at"], made["created_at"]);
    EXPECT_EQ(row(kSessionRow + dump_json(made["id"])), c.want);
  }
}

// A body that is no object and a label that is no text are treated alike: both count as a label
// that was not given. Both commands must answer with the bare text, without the command name in
// front, because the refusal comes before any writer is called.
TEST_F(SandboxCommandsTest, CreateAndDuplicateRefuseAMissingLabel) {
  const int64_t source = make_sandbox();
  for (const char* body : {R"({})", R"(null)", R"(["A"])", R"("A")", R"({"label": null, "notes": "n"})",
                           R"({"label": 5})", R"({"label": true})"}) {
    expect_refused("create_sandbox", body_args(body), "label required");
    expect_refused("duplicate_sandbox", id_body_args("sandboxId", source, body), "label required");
    // The body is read before the source is looked up.
    expect_refused("duplicate_sandbox", id_body_args("sandboxId", 99, body), "label required");
  }
}

// The cases run in order on one row, so each expected row builds on the one before. After
// is_archived is set to 2, the case with true still shows 2, since true is no integer and counts
// as absent. Null leaves the notes at "n", while an empty label does replace "A".
TEST_F(SandboxCommandsTest, UpdateChangesWhatItIsGivenAndAlwaysRenewsUpdatedAt) {
  const int64_t id = make_sandbox("A");
  const std::string where = std::to_string(id);
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({})", "A|-|0|-"},
      {R"({"notes": "n", "color": "#fff"})", "A|n|0|#fff"},
      {R"({"notes": null, "color": null, "label": null})", "A|n|0|#fff"},
      {R"({"label": "", "is_archived": 2})", "|n|2|#fff"},
      {R"({"is_archived": true})", "|n|2|#fff"},
      {R"({"is_archived": 0, "label": "B"})", "B|n|0|#fff"},
      {R"([1])", "B|n|0|#fff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // An old date is put back before each case; without it, a row created today would hide an
    // update that failed to renew the date. The cases {} and [1] change no field and must still
    // renew it.
    sql("UPDATE sandbox_sessions SET updated_at = '2000-01-01'");
    Json updated = ok("update_sandbox", id_body_args("sandboxId", id, c.body));
    EXPECT_EQ(row(kSessionRow + where), c.want);
    EXPECT_EQ(updated["updated_at"], row("SELECT date('now')"));
    EXPECT_EQ(updated["label"], row("SELECT label FROM sandbox_sessions WHERE id = " + where));
  }
}

// The live plan supplies stream 1 and bill 1, so in the cutoff and stop cases the sandbox is the
// only thing missing. The sandbox made here gets id 1, so the last two cases name the missing
// stream or bill instead. The command name in front of each text shows which command was refused.
TEST_F(SandboxCommandsTest, AMissingItemOrSandboxIsNamedAndNothingIsWritten) {
  make_live_plan();
  make_sandbox();
  const char* stream = R"({"label": "S", "amount": 1, "start_month": "2026-05-01"})";
  const char* bill = R"({"label": "B", "amount": 1, "start_month": "2026-05-01"})";
  struct Case {
    const char* name;
    std::string args;
    const char* detail;
  } cases[] = {
      {"update_sandbox", id_body_args("sandboxId", 9, "{}"),
       "update_sandbox: invalid: sandbox_session 9 not found"},
      {"delete_sandbox", id_args("sandboxId", 9), "delete_sandbox: invalid: sandbox_session 9 not found"},
      {"duplicate_sandbox", id_body_args("sandboxId", 9, R"({"label": "C"})"),
       "duplicate_sandbox: invalid: sandbox_session 9 not found"},
      {"create_sandbox_stream", id_body_args("sandboxId", 9, stream),
       "create_sandbox_stream: invalid: sandbox_session 9 not found"},
      {"create_sandbox_bill", id_body_args("sandboxId", 9, bill),
       "create_sandbox_bill: invalid: sandbox_session 9 not found"},
      {"create_sandbox_cutoff",
       id_body_args("sandboxId", 9, R"({"income_stream_id": 1, "cutoff_month": "2027-01-01"})"),
       "create_sandbox_cutoff: invalid: sandbox_session 9 not found"},
      {"create_sandbox_bill_stop",
       id_body_args("sandboxId", 9, R"({"bill_id": 1, "stop_month": "2027-01-01"})"),
       "create_sandbox_bill_stop: invalid: sandbox_session 9 not found"},
      {"update_sandbox_stream", R"({"sandboxId": 1, "streamId": 9, "body": )" + std::string(stream) + "}",
       "update_sandbox_stream: invalid: income_stream 9 not found"},
      {"update_sandbox_bill", R"({"sandboxId": 1, "billId": 9, "body": )" + std::string(bill) + "}",
       "update_sandbox_bill: invalid: bill 9 not found"},
  };
  // The loop adds no trace of its own; the command name is part of the expected text.
  for (const auto& c : cases) expect_refused(c.name, c.args, c.detail);
}

TEST_F(SandboxCommandsTest, ListShowsTheNewestFirstAndArchivingOnlyHides) {
  make_live_plan();
  const int64_t a = make_sandbox("A");
  const int64_t b = make_sandbox("B");
  make_sandbox("C");
  // All three would otherwise share today's date. With A in January and C in February, the order
  // by date is B, C, A, which differs from the order by id in either direction.
  sql("UPDATE sandbox_sessions SET created_at = '2026-01-05' WHERE id = 1;"
      "UPDATE sandbox_sessions SET created_at = '2026-02-01' WHERE id = 3");
  auto labels = [&] {
    std::string out;
    for (const Json& s : ok("list_sandboxes")) out += s["label"].get<std::string>();
    return out;
  };
  // B was made today, after the other two's dates.
  EXPECT_EQ(labels(), "BCA");
  Json first = ok("list_sandboxes")[0];
  EXPECT_EQ(first.size(), 7u);
  // Values 1 and 5 both hide a sandbox: the list shows only rows whose is_archived is 0.
  ok("update_sandbox", id_body_args("sandboxId", b, R"({"is_archived": 1})"));
  ok("update_sandbox", id_body_args("sandboxId", a, R"({"is_archived": 5})"));
  EXPECT_EQ(labels(), "C");

  // The archived sandbox keeps working.
  ok("create_sandbox_bill",
     id_body_args("sandboxId", b, R"({"label": "Boat", "amount": 40, "start_month": "2026-03-01"})"));
  EXPECT_EQ(ok("list_sandbox_bills", id_args("sandboxId", b)).size(), 1u);
  // Live and sandbox bills share one table and one run of ids, so Boat follows Rent (1) and Phone
  // (2) as bill 3. Archiving B has not taken its bill out of its projection.
  EXPECT_EQ(project_sandbox(b)["months"]["2026-03-01"]["bills_applied"],
            Json({{"1", 1200.0}, {"2", 80.0}, {"3", 40.0}}));
  EXPECT_TRUE(ok("delete_sandbox", id_args("sandboxId", b)).is_null());
  // Deleting B takes its bill with it, and B was the only sandbox that owned one.
  EXPECT_EQ(rows("SELECT count(*) FROM bills WHERE sandbox_session_id IS NOT NULL"), Rows{"0"});
  // Setting is_archived back to 0 returns A to the list; its hiding changed no other field that
  // the order depends on.
  ok("update_sandbox", id_body_args("sandboxId", a, R"({"is_archived": 0})"));
  EXPECT_EQ(labels(), "CA");
}

// Live rows (10s), sandbox A = 1 (20s) and sandbox B = 2 (30s), each with a stream, a bill with a spending
// entry, an override and a card snapshot, two amount changes, a stop of the live stream, one-time items of
// the three kinds, a switch, a milestone and a chart.
void SandboxCommandsTest::make_three_plans() {
  // Both accounts are needed as the two ends of the transfers, and scenario 2 as the target of the
  // switches. The sandboxes come first because later rows carry their ids.
  sql("INSERT INTO accounts (id, name, type) VALUES (1, 'Checking', 'checking'), (2, 'Card', 'credit_card');"
      "INSERT INTO scenarios (id, name) VALUES (2, 'Other');"
      "INSERT INTO sandbox_sessions (id, label) VALUES (1, 'A'), (2, 'B')");
  // The key is used as the id of the stream and of the bill, and the value is spliced into the SQL
  // as a literal, so the live rows get a real NULL. The map runs in key order, so live stream 10
  // exists before the sandboxes add their stops of it. Dividing the key by 10 gives the card
  // snapshots different months: 2026-01-15, 2026-02-15 and 2026-03-15.
  for (const auto& [k, s] : std::map<int, std::string>{{10, "NULL"}, {20, "1"}, {30, "2"}}) {
    const std::string n = std::to_string(k);
    sql("INSERT INTO income_streams (id, scenario_id, label, amount, start_month, sandbox_session_id) VALUES "
        "(" +
        n + ", 1, 'S" + n + "', 100, '2026-01-01', " + s + ");" +
        "INSERT INTO bills (id, label, default_amount, start_month, sandbox_session_id) VALUES (" + n +
        ", 'B" + n + "', 50, '2026-01-01', " + s + ");" +
        "INSERT INTO spending_entries (bill_id, month, amount) VALUES (" + n + ", '2026-03-01', 5);" +
        "INSERT INTO monthly_overrides (bill_id, month_number, amount) VALUES (" + n + ", 7, 60);" +
        "INSERT INTO cc_cycle_snapshots (account_id, cycle_closing_date, sealed_balance, bill_id) VALUES (2, "
        "'2026-0" +
        std::to_string(k / 10) + "-15', 10, " + n + ");" +
        "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) "
        "VALUES ('bill', " +
        n + ", '2027-01-01', 'set', 55, " + s + "), ('income', " + n + ", '2027-01-01', 'percent', 2, " + s +
        ");" +
        (s == "NULL"
             ? std::string()
             : "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, sandbox_session_id) "
               "VALUES ('income', 10, '2028-01-01', 'ends', " +
                   s + ");") +
        "INSERT INTO one_time_income (label, amount, planned_month, sandbox_session_id) VALUES ('I', 1, "
        "'2026-05-01', " +
        s + ");" +
        "INSERT INTO one_time_expenses (label, amount, planned_month, sandbox_session_id) VALUES ('E', 1, "
        "'2026-05-01', " +
        s + ");" +
        "INSERT INTO one_time_transfers (label, amount, planned_month, from_account_id, to_account_id, "
        "sandbox_session_id) VALUES ('T', 1, '2026-05-01', 1, 2, " +
        s + ");" +
        "INSERT INTO scenario_switches (from_scenario_id, to_scenario_id, switch_month, sandbox_session_id) "
        "VALUES (1, 2, '2027-01-01', " +
        s + ");" +
        "INSERT INTO milestones (label, planned_month, sandbox_session_id) VALUES ('M', '2027-01-01', " + s +
        ");" + "INSERT INTO chart_configurations (label, sandbox_session_id) VALUES ('C" + n + "', " + s +
        ")");
  }
}

// The expected state is computed before the delete: each query leaves out A's rows, or shows A's
// links as null through nullif, so its result must be the same before and after. IS NOT 1 is used
// because it is true for a null, which keeps the live rows in the comparison; <> 1 would drop
// them.
TEST_F(SandboxCommandsTest, DeleteRemovesExactlyWhatTheSandboxOwns) {
  make_three_plans();
  // Each table's rows that must stay, with the two changes that deleting A makes to the rows that stay: its
  // chart is detached and the snapshot of its bill loses the bill.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"income_streams", "SELECT * FROM income_streams WHERE sandbox_session_id IS NOT 1"},
      {"bills", "SELECT * FROM bills WHERE sandbox_session_id IS NOT 1"},
      {"amount_changes", "SELECT * FROM amount_changes WHERE sandbox_session_id IS NOT 1"},
      {"spending_entries", "SELECT * FROM spending_entries WHERE bill_id <> 20"},
      {"monthly_overrides", "SELECT * FROM monthly_overrides WHERE bill_id <> 20"},
      {"one_time_income", "SELECT * FROM one_time_income WHERE sandbox_session_id IS NOT 1"},
      {"one_time_expenses", "SELECT * FROM one_time_expenses WHERE sandbox_session_id IS NOT 1"},
      {"one_time_transfers", "SELECT * FROM one_time_transfers WHERE sandbox_session_id IS NOT 1"},
      {"scenario_switches", "SELECT * FROM scenario_switches WHERE sandbox_session_id IS NOT 1"},
      {"milestones", "SELECT * FROM milestones WHERE sandbox_session_id IS NOT 1"},
      {"sandbox_sessions", "SELECT * FROM sandbox_sessions WHERE id <> 1"},
      {"chart_configurations",
       "SELECT id, label, chart_type, date_range_months, is_default, nullif(sandbox_session_id, 1), notes, "
       "created_at, updated_at FROM chart_configurations"},
      {"cc_cycle_snapshots",
       "SELECT id, account_id, cycle_closing_date, sealed_balance, nullif(bill_id, 20), created_at FROM "
       "cc_cycle_snapshots"},
  };
  // Ordering by id makes the two readings comparable line by line.
  auto snapshot = [&] {
    std::vector<Rows> tables;
    for (const auto& [name, query] : kept) tables.push_back(rows(query + " ORDER BY id"));
    return tables;
  };
  // Every other table, to the row.
  auto others = [&] {
    // A dumped line starts with its table's name and a colon. The colon is stored with the names
    // so that the text before the first space can be looked up as it stands.
    std::set<std::string> named;
    for (const auto& entry : kept) named.insert(entry.first + ":");
    Rows lines;
    for (std::string& line : dump()) {
      if (!named.contains(line.substr(0, line.find(' ')))) lines.push_back(std::move(line));
    }
    return lines;
  };
  const std::vector<Rows> kept_before = snapshot();
  const Rows others_before = others();
  // Each plan has two changes and each sandbox adds one stop: 3 * 2 + 2 = 8. This guards the
  // setup, since a comparison of tables left empty would pass too.
  ASSERT_EQ(rows("SELECT count(*) FROM amount_changes"), Rows{"8"});

  EXPECT_TRUE(ok("delete_sandbox", id_args("sandboxId", 1)).is_null());
  EXPECT_EQ(snapshot(), kept_before);
  EXPECT_EQ(others(), others_before);
  // The chart outlives its sandbox: it keeps its label and only loses the link.
  EXPECT_EQ(rows("SELECT label, sandbox_session_id IS NULL FROM chart_configurations WHERE label = 'C20'"),
            Rows{"C20|1"});
  // The live stream's stop in B is still there.
  EXPECT_EQ(rows("SELECT sandbox_session_id FROM amount_changes WHERE kind = 'ends'"), Rows{"2"});
}

// The source owns rows of every kind that the setup makes, but only its stream, its bill and its
// three changes are carried over. One-time items, the switch, the milestone and the chart stay
// with the source alone. The new sandbox's notes and color come from the request, not from the
// source.
TEST_F(SandboxCommandsTest, DuplicateCopiesChangesStreamsAndBillsOnly) {
  make_three_plans();
  // Gives the source values that a copy could wrongly inherit; the copy's row must show none of
  // them.
  sql("UPDATE sandbox_sessions SET notes = 'source notes', color = '#111', is_archived = 3 WHERE id = 1");
  // Lists what one sandbox owns, each line marked with its table or kind. Streams and bills are
  // listed without their ids, as a copy's ids differ.
  auto sandbox_rows = [&](int64_t s) {
    const std::string where = " WHERE sandbox_session_id = " + std::to_string(s) + " ORDER BY id";
    Rows out;
    for (const char* table : {"one_time_income", "one_time_expenses", "one_time_transfers",
                              "scenario_switches", "milestones", "chart_configurations"}) {
      for (const std::string& r : rows(std::string("SELECT * FROM ") + table + where))
        out.push_back(table + (": " + r));
    }
    // Sorted by item type and month, not by id, so the expected order does not depend on the order
    // in which the changes were copied.
    for (const std::string& r :
         rows("SELECT item_type, item_id, effective_month, kind, coalesce(value, '-'), one_month, source, "
              "coalesce(label, '-') FROM amount_changes WHERE sandbox_session_id = " +
              std::to_string(s) + " ORDER BY item_type, effective_month")) {
      out.push_back("change: " + r);
    }
    for (const std::string& r :
         rows("SELECT scenario_id, label, amount, frequency, start_month, coalesce(end_month, '-'), "
              "coalesce(escalation_rate, '-'), coalesce(raise_month, '-') FROM income_streams" +
              where)) {
      out.push_back("stream: " + r);
    }
    for (const std::string& r :
         rows("SELECT label, default_amount, start_month, is_active FROM bills" + where)) {
      out.push_back("bill: " + r);
    }
    return out;
  };
  const Rows source_before = sandbox_rows(1);
  const Rows all_before = dump();

  // The request asks for an archived copy, and the row must still show 0.
  Json copy = ok("duplicate_sandbox", id_body_args("sandboxId", 1, R"({"label": "Copy", "is_archived": 1})"));
  EXPECT_EQ(copy["id"], 3);
  EXPECT_EQ(row(std::string(kSessionRow) + "3"), "Copy|-|0|-");
  EXPECT_EQ(sandbox_rows(1), source_before);
  // The copy's changes name its own stream (31) and bill (31); the stop of the live stream keeps it.
  EXPECT_EQ(sandbox_rows(3), (Rows{
                                 "change: bill|31|2027-01-01|set|55.0|0|user|-",
                                 "change: income|31|2027-01-01|percent|2.0|0|user|-",
                                 "change: income|10|2028-01-01|ends|-|0|user|-",
                                 "stream: 1|S20|100.0|monthly|2026-01-01|-|-|-",
                                 "bill: B20|50.0|2026-01-01|1",
                             }));
  // The highest id so far was 30, so the copied stream and bill each become 31 in their own table.
  // The changes listed above must use these new ids.
  EXPECT_EQ(rows("SELECT id FROM income_streams WHERE sandbox_session_id = 3"), Rows{"31"});
  EXPECT_EQ(rows("SELECT id FROM bills WHERE sandbox_session_id = 3"), Rows{"31"});
  // Every row that was there is there unchanged; the six new ones are the copy's.
  std::multiset<std::string> added;
  // The lines from before are taken away from the lines after, and what is left is what the
  // command added. SQLite's sqlite_sequence table is skipped because its counters move with the
  // inserts.
  for (std::string& line : dump()) {
    if (line.rfind("sqlite_sequence", 0) != 0) added.insert(std::move(line));
  }
  for (const std::string& line : all_before) {
    if (line.rfind("sqlite_sequence", 0) == 0) continue;
    auto it = added.find(line);
    ASSERT_NE(it, added.end()) << line;
    // Erasing by iterator removes one line; erasing by value would remove all equal lines and
    // could hide a lost duplicate.
    added.erase(it);
  }
  Rows tables;
  for (const std::string& line : added) tables.push_back(line.substr(0, line.find(' ')));
  // The multiset keeps its lines sorted, so the names come out in alphabetical order: three
  // changes, one bill, one stream and the sandbox itself.
  EXPECT_EQ(tables, (Rows{"amount_changes:", "amount_changes:", "amount_changes:", "bills:",
                          "income_streams:", "sandbox_sessions:"}));
}

// Every month's figures with the applied maps' ids read through `source_id`.
Json comparable(const Json& doc, const std::map<std::string, std::string>& source_id) {
  // Keeps only what must agree between a sandbox and its copy; the document's sandbox id, for one,
  // always differs.
  Json out = Json::object();
  for (const auto& [month, m] : doc["months"].items()) {
    Json figures = {{"account_balances", m["account_balances"]},
                    {"net_worth", m["net_worth"]},
                    {"total_income", m["total_income"]},
                    {"total_expenses", m["total_expenses"]}};
    for (const char* map : {"income_applied", "bills_applied"}) {
      Json renamed = Json::object();
      for (const auto& [id, amount] : m[map].items()) {
        // The map's name is part of the key because streams and bills are numbered separately. The
        // copy's stream can be 3 while the source's bill is also 3, and a plain id would confuse
        // them. An id that is not found, such as a live one, keeps its own name.
        auto it = source_id.find(std::string(map) + id);
        renamed[it == source_id.end() ? id : it->second] = amount;
      }
      figures[map] = renamed;
    }
    out[month] = figures;
  }
  return out;
}

// Builds a source with each kind of change in play: an ending on its own stream, on its own bill
// and on a live stream, and a raise. If a copied change still named the source's item, the copy's
// figures would differ, or would change once the source is deleted.
TEST_F(SandboxCommandsTest, ACopyProjectsAsItsSourceAndOutlivesIt) {
  make_live_plan();
  const int64_t source = make_sandbox("Source");
  const std::string sid = std::to_string(source);
  const Json stream = ok(
      "create_sandbox_stream",
      id_body_args("sandboxId", source, R"({"label": "Side", "amount": 700, "start_month": "2026-04-01"})"));
  const Json bill = ok(
      "create_sandbox_bill",
      id_body_args("sandboxId", source, R"({"label": "Boat", "amount": 250, "start_month": "2026-05-01"})"));
  ok("create_sandbox_cutoff", id_body_args("sandboxId", source,
                                           R"({"income_stream_id": )" + dump_json(stream["id"]) +
                                               R"(, "cutoff_month": "2027-03-01"})"));
  ok("create_sandbox_bill_stop",
     id_body_args("sandboxId", source,
                  R"({"bill_id": )" + dump_json(bill["id"]) + R"(, "stop_month": "2027-06-01"})"));
  // This cutoff names live stream 1, so its copy must keep that id and not be given a new one.
  ok("create_sandbox_cutoff",
     id_body_args("sandboxId", source, R"({"income_stream_id": 1, "cutoff_month": "2027-09-01"})"));
  // A raise of the added bill before it stops, written as the bill schedule would write it.
  sql("INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value, sandbox_session_id) "
      "VALUES "
      "('bill', " +
      dump_json(bill["id"]) + ", '2026-11-01', 'set', 275, " + sid + ")");

  const Json copy = ok("duplicate_sandbox", id_body_args("sandboxId", source, R"({"label": "Copy"})"));
  const int64_t copy_id = copy["id"].get<int64_t>();
  const Json copy_stream = ok("list_sandbox_streams", id_args("sandboxId", copy_id))[0];
  const Json copy_bill = ok("list_sandbox_bills", id_args("sandboxId", copy_id))[0];
  // If both ids were the same, the renaming below would prove nothing.
  ASSERT_NE(copy_stream["id"], stream["id"]);
  const std::map<std::string, std::string> as_source = {
      {"income_applied" + dump_json(copy_stream["id"]), dump_json(stream["id"])},
      {"bills_applied" + dump_json(copy_bill["id"]), dump_json(bill["id"])},
  };

  const Json source_doc = comparable(project_sandbox(source), {});
  // The live plan sets the end year to 2028, so the run goes from March 2026 to January 2028: 22
  // months and the last one, 23.
  ASSERT_EQ(source_doc.size(), 23u);
  // The stops and the raise show in the source's own projection.
  EXPECT_EQ(source_doc["2026-12-01"]["bills_applied"][dump_json(bill["id"])], 275.0);
  // An ending takes effect in its own month: the bill stopped at 2027-06-01 is already gone in
  // June, and the same holds for both streams.
  EXPECT_FALSE(source_doc["2027-06-01"]["bills_applied"].contains(dump_json(bill["id"])));
  EXPECT_FALSE(source_doc["2027-03-01"]["income_applied"].contains(dump_json(stream["id"])));
  EXPECT_FALSE(source_doc["2027-09-01"]["income_applied"].contains("1"));
  // The copy's stream and bill are read under the source's ids, so every month must match figure
  // for figure.
  EXPECT_EQ(comparable(project_sandbox(copy_id), as_source), source_doc);

  ok("delete_sandbox", id_args("sandboxId", source));
  // The four are the two endings of its own items, the ending of the live stream and the raise.
  // Deleting the source must not reach them.
  EXPECT_EQ(rows("SELECT count(*) FROM amount_changes WHERE sandbox_session_id = " + std::to_string(copy_id)),
            Rows{"4"});
  // Compared with the document taken before the delete, which shows that the copy draws on no row
  // of its source.
  EXPECT_EQ(comparable(project_sandbox(copy_id), as_source), source_doc);
}

}  // namespace
}  // namespace qm::commands
