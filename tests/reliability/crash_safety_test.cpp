// A batch process is killed at a random moment while it writes; after a restart's setup the file is intact,
// every acknowledged write is there, and the write in flight is there whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/json.h"
#include "tests/reliability/batch_process.h"
#include "tests/reliability/db_checks.h"
#include "tests/support/temp_dir.h"

namespace qm::testing {
namespace {

unsigned env_number(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
}

std::optional<int64_t> count(const std::string& db, const std::string& sql) { return query_int(db, sql); }

std::string quote(const std::string& text) { return "'" + text + "'"; }

// What the file holds of the debt strategy: its stored row and every live row of both amount tables (apply
// writes amount_changes; bill_amount_schedule is the older table, which nothing here may write). Apply is the
// only write of the mix that touches these: card, bill and spending writes leave amount rows alone and a
// sandbox copy writes only its own session's, so a snapshot stays exact until the next apply.
struct StrategyState {
  std::optional<std::vector<std::string>> config;
  std::optional<std::vector<std::string>> changes;
  std::optional<std::vector<std::string>> schedule;
  bool operator==(const StrategyState&) const = default;
};

StrategyState read_strategy(const std::string& db) {
  return {sorted_rows_without_id(db, "SELECT * FROM strategy_config"),
          sorted_rows_without_id(db, "SELECT * FROM amount_changes WHERE sandbox_session_id IS NULL"),
          sorted_rows_without_id(db, "SELECT * FROM bill_amount_schedule WHERE sandbox_session_id IS NULL")};
}

void expect_same_strategy(const StrategyState& got, const StrategyState& want, const std::string& what) {
  EXPECT_EQ(got.config, want.config) << what;
  EXPECT_EQ(got.changes, want.changes) << what;
  EXPECT_EQ(got.schedule, want.schedule) << what;
}

// The rows a sandbox holds that a copy of it repeats.
std::string sandbox_size(const std::string& db, int64_t session) {
  const std::string where = " WHERE sandbox_session_id = " + std::to_string(session);
  auto rows = [&](const char* table) {
    auto n = count(db, std::string("SELECT count(*) FROM ") + table + where);
    return n ? std::to_string(*n) : std::string("?");
  };
  return "streams " + rows("income_streams") + ", bills " + rows("bills") + ", changes " + rows("amount_changes");
}

// What the acknowledged writes say the file holds.
struct Model {
  std::map<int64_t, std::string> bills;  // live bill id -> label
  std::map<int64_t, bool> deleted_bills;
  std::map<std::string, int64_t> cards;  // card name -> account id, each with a payment bill
  std::map<int64_t, int64_t> spending;   // bill id -> entries
  int64_t source = 0;                    // the sandbox every copy is made from
  std::string source_size;
  std::map<std::string, int64_t> copies;  // copy label -> its session id
  StrategyState strategy;                 // as read after the last acknowledged apply
};

// One write: its command and arguments, and what its answer changes in the model.
struct Write {
  enum Kind { kCard, kBill, kRename, kDelete, kSpending, kCopy, kApply } kind;
  std::string cmd;
  std::string args;  // the JSON argument object
  int64_t bill_id = 0;
  std::string label = {};
  int budget = 0;
  std::string line() const { return R"({"cmd":")" + cmd + R"(","args":)" + args + "}"; }
};

Write next_write(std::mt19937& rng, const Model& model, int n) {
  std::string label = "item " + std::to_string(n);
  std::vector<int64_t> live;
  for (const auto& [id, name] : model.bills) live.push_back(id);
  int pick = static_cast<int>(rng() % 7);
  if (live.empty() && pick >= 2 && pick <= 4) pick = 1;
  if (model.cards.empty() && pick == 6) pick = 0;  // an apply needs a card to attack
  int64_t bill = live.empty() ? 0 : live[rng() % live.size()];
  const std::string bill_arg = R"({"billId":)" + std::to_string(bill);
  switch (pick) {
    case 0:
      return {.kind = Write::kCard,
              .cmd = "create_account",
              .args = R"({"body":{"name":")" + label +
                      R"(","type":"credit_card","current_balance":500,"cc_payment_type":"fixed",)"
                      R"("cc_fixed_amount":50,"cc_payment_account_id":1}})",
              .label = label};
    case 1:
      return {.kind = Write::kBill,
              .cmd = "create_bill",
              .args = R"({"body":{"label":")" + label + R"(","default_amount":20,"start_month":"2026-01-01",)"
                      R"("notes":")" + std::string(200, 'n') + R"("}})",
              .label = label};
    case 2:
      return {.kind = Write::kRename,
              .cmd = "update_bill",
              .args = bill_arg + R"(,"body":{"label":")" + label + R"("}})",
              .bill_id = bill,
              .label = label};
    case 3:
      return {.kind = Write::kDelete, .cmd = "delete_bill", .args = bill_arg + "}", .bill_id = bill};
    case 4:
      return {.kind = Write::kSpending,
              .cmd = "create_spending",
              .args = bill_arg + R"(,"body":{"month":"2026-03-01","amount":2.5,"label":")" + label + R"("}})",
              .bill_id = bill,
              .label = label};
    case 5:
      return {.kind = Write::kCopy,
              .cmd = "duplicate_sandbox",
              .args = R"({"sandboxId":)" + std::to_string(model.source) + R"(,"body":{"label":")" + label +
                      R"("}})",
              .label = label};
    default: {
      std::string order;
      for (const auto& [name, id] : model.cards) order += (order.empty() ? "" : ",") + std::to_string(id);
      // Unique per write, so a whole apply always changes the stored budget; each card pays a fixed 50, so
      // it stays above the cards' combined minimum.
      const int budget = 2000 + n;
      return {.kind = Write::kApply,
              .cmd = "strategy_apply",
              .args = R"({"body":{"attack_order":[)" + order + R"(],"monthly_budget":)" + std::to_string(budget) +
                      "}}",
              .budget = budget};
    }
  }
}

// Applies an acknowledged answer; false when the answer was not a success. An apply's rows are read from
// the file by the caller.
bool apply(Model& model, const Write& w, const std::string& answer_line) {
  Json answer = Json::parse(answer_line, nullptr, false);
  if (!answer.is_object() || !answer.contains("ok")) return false;
  const Json& ok = answer["ok"];
  switch (w.kind) {
    case Write::kCard:
      model.cards[w.label] = ok.value("id", int64_t{0});
      break;
    case Write::kBill:
      model.bills[ok.value("id", int64_t{0})] = w.label;
      break;
    case Write::kRename:
      model.bills[w.bill_id] = w.label;
      break;
    case Write::kDelete:
      model.bills.erase(w.bill_id);
      model.deleted_bills[w.bill_id] = true;
      model.spending.erase(w.bill_id);
      break;
    case Write::kSpending:
      ++model.spending[w.bill_id];
      break;
    case Write::kCopy:
      model.copies[w.label] = ok.value("id", int64_t{0});
      break;
    case Write::kApply:
      break;
  }
  return true;
}

void check_copies(const std::string& db, const Model& model, const std::optional<Write>& in_flight) {
  EXPECT_EQ(sandbox_size(db, model.source), model.source_size) << "the source sandbox";
  for (const auto& [label, id] : model.copies) {
    EXPECT_EQ(count(db, "SELECT count(*) FROM sandbox_sessions WHERE label = " + quote(label)), 1) << label;
    EXPECT_EQ(sandbox_size(db, id), model.source_size) << label;
  }
  if (in_flight && in_flight->kind == Write::kCopy) {
    // A session and its copied rows are one write: the session with all of them or no session.
    auto sessions = count(db, "SELECT count(*) FROM sandbox_sessions WHERE label = " + quote(in_flight->label));
    EXPECT_TRUE(sessions == 0 || sessions == 1) << in_flight->label;
    if (auto id = count(db, "SELECT id FROM sandbox_sessions WHERE label = " + quote(in_flight->label))) {
      EXPECT_EQ(sandbox_size(db, *id), model.source_size) << in_flight->label;
    }
  }
}

// The file matches the model; the write in flight (if any) either applied whole or not at all. An apply in
// flight is judged by resolve_apply, which needs to write.
void check_file(const std::string& db, const Model& model, const std::optional<Write>& in_flight) {
  ASSERT_EQ(integrity(db), "ok");
  EXPECT_EQ(foreign_key_violations(db), 0);
  for (const auto& [id, label] : model.bills) {
    auto stored = query_text(db, "SELECT label FROM bills WHERE id = " + std::to_string(id));
    bool renamed_in_flight = in_flight && in_flight->kind == Write::kRename && in_flight->bill_id == id &&
                             stored == in_flight->label;
    bool deleted_in_flight = in_flight && in_flight->kind == Write::kDelete && in_flight->bill_id == id && !stored;
    if (!renamed_in_flight && !deleted_in_flight) {
      EXPECT_EQ(stored, label) << "bill " << id;
    }
  }
  for (const auto& [id, gone] : model.deleted_bills) {
    EXPECT_EQ(count(db, "SELECT count(*) FROM bills WHERE id = " + std::to_string(id)), 0) << "bill " << id;
  }
  for (const auto& [name, id] : model.cards) {
    EXPECT_EQ(count(db, "SELECT count(*) FROM accounts WHERE name = " + quote(name)), 1) << name;
    EXPECT_EQ(count(db, "SELECT count(*) FROM bills WHERE pay_to_account_id = " + std::to_string(id)), 1) << name;
  }
  for (const auto& [bill, entries] : model.spending) {
    auto stored = count(db, "SELECT count(*) FROM spending_entries WHERE bill_id = " + std::to_string(bill));
    bool one_more = in_flight && in_flight->kind == Write::kSpending && in_flight->bill_id == bill &&
                    stored == entries + 1;
    // A bill deleted whole takes its spending with it.
    bool deleted_in_flight = in_flight && in_flight->kind == Write::kDelete && in_flight->bill_id == bill &&
                             count(db, "SELECT count(*) FROM bills WHERE id = " + std::to_string(bill)) == 0;
    if (deleted_in_flight) {
      EXPECT_EQ(stored, 0) << "spending of deleted bill " << bill;
    } else if (!one_more) {
      EXPECT_EQ(stored, entries) << "spending of bill " << bill;
    }
  }
  check_copies(db, model, in_flight);
  if (!in_flight || in_flight->kind != Write::kApply) {
    expect_same_strategy(read_strategy(db), model.strategy, "strategy as last applied");
  }
  if (in_flight && in_flight->kind == Write::kCard) {
    // A card and its payment bill are one write: both or neither.
    auto accounts = count(db, "SELECT count(*) FROM accounts WHERE name = " + quote(in_flight->label));
    auto bills = count(db, "SELECT count(*) FROM bills b JOIN accounts a ON b.pay_to_account_id = a.id "
                           "WHERE a.name = " + quote(in_flight->label));
    EXPECT_EQ(accounts, bills) << in_flight->label;
  }
  if (in_flight && in_flight->kind == Write::kBill) {
    auto bills = count(db, "SELECT count(*) FROM bills WHERE label = " + quote(in_flight->label));
    EXPECT_TRUE(bills == 0 || bills == 1);
  }
}

// An apply in flight left the strategy as it was, or whole: its budget stored and the rows that a second
// identical apply writes (apply is idempotent, which the last test here keeps checked). A torn apply fails
// both: the budget is unique to the write and the attack payment is computed from it. Answers whether it
// was applied; `answered` says its answer was read, so it must have been.
bool resolve_apply(const std::string& db, Model& model, const Write& w, bool answered) {
  const StrategyState recovered = read_strategy(db);
  if (recovered == model.strategy) {
    EXPECT_FALSE(answered) << "an acknowledged apply is missing: " << w.args;
    return false;
  }
  EXPECT_EQ(count(db, "SELECT count(*) FROM strategy_config WHERE monthly_budget = " + std::to_string(w.budget)),
            1)
      << w.args;
  CliOutput again = run_cli_output(QM_CLI_PATH, db, {"call", "strategy_apply", w.args});
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  model.strategy = read_strategy(db);
  expect_same_strategy(recovered, model.strategy, "recovered apply against the same apply run again");
  return true;
}

// Reads what the in-flight write did into the model, so the next life's model is exact; whether it applied.
bool resolve_in_flight(const std::string& db, Model& model, const Write& w, bool answered) {
  switch (w.kind) {
    case Write::kCard:
      if (auto id = count(db, "SELECT id FROM accounts WHERE name = " + quote(w.label))) {
        model.cards[w.label] = *id;
        return true;
      }
      return false;
    case Write::kBill:
      if (auto id = count(db, "SELECT id FROM bills WHERE label = " + quote(w.label))) {
        model.bills[*id] = w.label;
        return true;
      }
      return false;
    case Write::kRename:
    case Write::kDelete:
      if (auto label = query_text(db, "SELECT label FROM bills WHERE id = " + std::to_string(w.bill_id))) {
        const bool renamed = *label != model.bills[w.bill_id];
        model.bills[w.bill_id] = *label;
        return renamed;
      }
      if (model.bills.erase(w.bill_id)) {
        model.deleted_bills[w.bill_id] = true;
        model.spending.erase(w.bill_id);
      }
      return w.kind == Write::kDelete;
    case Write::kSpending:
      if (auto n = count(db, "SELECT count(*) FROM spending_entries WHERE bill_id = " + std::to_string(w.bill_id))) {
        const bool added = *n != model.spending[w.bill_id];
        model.spending[w.bill_id] = *n;
        return added;
      }
      return false;
    case Write::kCopy:
      if (auto id = count(db, "SELECT id FROM sandbox_sessions WHERE label = " + quote(w.label))) {
        model.copies[w.label] = *id;
        return true;
      }
      return false;
    case Write::kApply:
      return resolve_apply(db, model, w, answered);
  }
  return false;
}

// The answer's "ok" object; an empty object, and a failure, when the call did not succeed.
Json call_ok(BatchProcess& cli, const std::string& line) {
  auto answer = cli.call(line);
  Json parsed = answer ? Json::parse(*answer, nullptr, false) : Json();
  if (parsed.is_object() && parsed.contains("ok") && parsed["ok"].is_object()) return parsed["ok"];
  ADD_FAILURE() << line << " answered " << answer.value_or("nothing");
  return Json::object();
}

// The first life makes the account the cards pay from and the sandbox that every copy repeats.
void set_up_round(BatchProcess& cli, const std::string& db, Model& model) {
  call_ok(cli, R"({"cmd":"create_account","args":{"body":{"name":"Checking","type":"checking",)"
               R"("current_balance":1000}}})");
  model.source = call_ok(cli, R"({"cmd":"create_sandbox","args":{"body":{"label":"What if"}}})")
                     .value("id", int64_t{0});
  const std::string in = R"("args":{"sandboxId":)" + std::to_string(model.source);
  call_ok(cli, R"({"cmd":"create_sandbox_stream",)" + in +
                   R"(,"body":{"label":"Freelance","amount":800,"start_month":"2026-04-01"}}})");
  call_ok(cli, R"({"cmd":"create_sandbox_bill",)" + in +
                   R"(,"body":{"label":"Gym","amount":60,"start_month":"2026-04-01"}}})");
  // The batch process is idle between calls, so the file reads as it stands.
  model.source_size = sandbox_size(db, model.source);
  EXPECT_EQ(model.source_size, "streams 1, bills 1, changes 0");
  model.strategy = read_strategy(db);
}

// The run's figures: kills, acknowledged writes, and per command how the writes in flight were found.
struct Tally {
  int kills = 0;
  int acknowledged = 0;
  std::map<std::string, std::pair<int, int>> in_flight;  // command -> (whole, absent)

  void print(unsigned seed, unsigned rounds) const {
    int whole = 0, absent = 0;
    std::string by_command;
    for (const auto& [cmd, found] : in_flight) {
      whole += found.first;
      absent += found.second;
      by_command += (by_command.empty() ? "" : ", ") + cmd + " " + std::to_string(found.first) + "/" +
                    std::to_string(found.second);
    }
    std::printf("crash safety, seed %u, %u rounds: %d kills survived, %d acknowledged writes checked, "
                "in flight %d whole / %d absent (%s)\n",
                seed, rounds, kills, acknowledged, whole, absent, by_command.c_str());
  }
};

TEST(CrashSafety, AKilledWriterLeavesAnIntactFileWithEveryAcknowledgedWrite) {
  const unsigned seed = env_number("QM_CRASH_SEED", 20261216);
  const unsigned rounds = env_number("QM_CRASH_ROUNDS", 10);
  std::mt19937 rng(seed);
  Tally tally;
  for (unsigned round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                 " (QM_CRASH_SEED / QM_CRASH_ROUNDS repeat it)");
    TempDir dir;
    const std::string db = dir.file("quillmarsh.db");
    ASSERT_EQ(run_cli(QM_CLI_PATH, db, "setup"), 0);
    Model model;
    int written = 0;
    for (int life = 0; life < 3; ++life) {
      BatchProcess cli(QM_CLI_PATH, db);
      ASSERT_TRUE(cli.started());
      if (written == 0) {
        set_up_round(cli, db, model);
        if (::testing::Test::HasFailure()) return;
      }
      const int acknowledged = static_cast<int>(rng() % 25);
      for (int i = 0; i < acknowledged; ++i) {
        Write w = next_write(rng, model, ++written);
        auto answer = cli.call(w.line());
        ASSERT_TRUE(answer.has_value());
        ASSERT_TRUE(apply(model, w, *answer)) << w.line() << " answered " << *answer;
        if (w.kind == Write::kApply) model.strategy = read_strategy(db);
        ++tally.acknowledged;
      }
      // The last write is killed somewhere between its first byte read and its answer (or just after).
      Write w = next_write(rng, model, ++written);
      ASSERT_TRUE(cli.send(w.line()));
      usleep(static_cast<useconds_t>(rng() % 4000));
      cli.kill_now();
      auto late = cli.read_line();
      const bool answered = late && apply(model, w, *late);
      // An answered apply's rows can be read only once setup has recovered the file, so it is checked as
      // in flight, except that it must be there.
      std::optional<Write> in_flight;
      if (!answered || w.kind == Write::kApply) in_flight = w;
      // The journal stays beside the file: setup (as a restart) recovers from it.
      ASSERT_EQ(run_cli(QM_CLI_PATH, db, "setup"), 0);
      check_file(db, model, in_flight);
      if (::testing::Test::HasFailure()) return;
      ++tally.kills;
      const bool applied = in_flight && resolve_in_flight(db, model, *in_flight, answered);
      if (::testing::Test::HasFailure()) return;
      if (answered) {
        ++tally.acknowledged;
      } else {
        auto& found = tally.in_flight[w.cmd];
        ++(applied ? found.first : found.second);
      }
    }
  }
  tally.print(seed, rounds);
}

// The crash test takes what a second identical apply writes for what a whole apply wrote; that holds only
// while apply run twice writes the same rows, here with a user's amount in force that apply must end.
TEST(CrashSafety, ASecondIdenticalStrategyApplyWritesTheSameRows) {
  TempDir dir;
  const std::string db = dir.file("quillmarsh.db");
  ASSERT_EQ(run_cli(QM_CLI_PATH, db, "setup"), 0);
  auto call = [&](const char* name, const std::string& args) {
    CliOutput out = run_cli_output(QM_CLI_PATH, db, {"call", name, args});
    EXPECT_EQ(out.status, 0) << name << " " << args << ": " << out.out << out.err;
  };
  call("create_account", R"({"body":{"name":"Checking","type":"checking","current_balance":1000}})");
  call("create_account", R"({"body":{"name":"Visa","type":"credit_card","current_balance":1200,"interest_rate":0.24,
       "cc_payment_type":"fixed","cc_fixed_amount":80,"cc_payment_account_id":1}})");
  call("create_account", R"({"body":{"name":"Store","type":"credit_card","current_balance":600,
       "cc_payment_type":"fixed","cc_fixed_amount":50,"cc_payment_account_id":1}})");
  call("create_account", R"({"body":{"name":"Amex","type":"credit_card","current_balance":3000,"interest_rate":0.18,
       "cc_payment_type":"minimum","cc_payment_account_id":1}})");
  call("create_bill_schedule", R"({"body":{"bill_id":3,"effective_month":"2026-06-01","amount":70}})");
  ASSERT_FALSE(::testing::Test::HasFailure());
  const std::string args = R"({"body":{"attack_order":[3,2,4],"monthly_budget":400}})";
  call("strategy_apply", args);
  const StrategyState first = read_strategy(db);
  call("strategy_apply", args);
  const StrategyState second = read_strategy(db);
  ASSERT_TRUE(first.config.has_value() && first.changes.has_value());
  EXPECT_EQ(count(db, "SELECT count(*) FROM strategy_config WHERE monthly_budget = 400"), 1);
  // The user's amount, the resume that ends it, the attack payment and a cascade for each card paid off.
  EXPECT_EQ(first.changes->size(), 5u);
  expect_same_strategy(second, first, "second apply");
}

}  // namespace
}  // namespace qm::testing
