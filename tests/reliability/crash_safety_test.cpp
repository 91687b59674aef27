// A batch process is killed at a random moment while it writes; after a restart's setup the file is intact,
// every acknowledged write is there, and the write in flight is there whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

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

// What the acknowledged writes say the file holds.
struct Model {
  std::map<int64_t, std::string> bills;  // live bill id -> label
  std::map<int64_t, bool> deleted_bills;
  std::map<std::string, int64_t> cards;  // card name -> account id, each with a payment bill
  std::map<int64_t, int64_t> spending;   // bill id -> entries
};

// One write: its request line and what its answer changes in the model.
struct Write {
  std::string line;
  enum Kind { kCard, kBill, kRename, kDelete, kSpending } kind;
  int64_t bill_id = 0;
  std::string label;
};

Write next_write(std::mt19937& rng, const Model& model, int n) {
  std::string label = "item " + std::to_string(n);
  std::vector<int64_t> live;
  for (const auto& [id, name] : model.bills) live.push_back(id);
  int pick = static_cast<int>(rng() % 5);
  if (live.empty() && pick >= 2) pick = 1;
  int64_t bill = live.empty() ? 0 : live[rng() % live.size()];
  switch (pick) {
    case 0:
      return {R"({"cmd":"create_account","args":{"body":{"name":")" + label +
                  R"(","type":"credit_card","current_balance":500,"cc_payment_type":"fixed","cc_fixed_amount":50,)"
                  R"("cc_payment_account_id":1}}})",
              Write::kCard, 0, label};
    case 1:
      return {R"({"cmd":"create_bill","args":{"body":{"label":")" + label +
                  R"(","default_amount":20,"start_month":"2026-01-01","notes":")" + std::string(200, 'n') +
                  R"("}}})",
              Write::kBill, 0, label};
    case 2:
      return {R"({"cmd":"update_bill","args":{"billId":)" + std::to_string(bill) + R"(,"body":{"label":")" +
                  label + R"("}}})",
              Write::kRename, bill, label};
    case 3:
      return {R"({"cmd":"delete_bill","args":{"billId":)" + std::to_string(bill) + "}}", Write::kDelete, bill, ""};
    default:
      return {R"({"cmd":"create_spending","args":{"billId":)" + std::to_string(bill) +
                  R"(,"body":{"month":"2026-03-01","amount":2.5,"label":")" + label + R"("}}})",
              Write::kSpending, bill, label};
  }
}

// Applies an acknowledged answer; false when the answer was not a success.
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
  }
  return true;
}

std::optional<int64_t> count(const std::string& db, const std::string& sql) { return query_int(db, sql); }

std::string quote(const std::string& text) { return "'" + text + "'"; }

// The file matches the model, the write in flight (if any) either applied whole or not at all.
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
    if (!one_more) {
      EXPECT_EQ(stored, entries) << "spending of bill " << bill;
    }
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

TEST(CrashSafety, AKilledWriterLeavesAnIntactFileWithEveryAcknowledgedWrite) {
  const unsigned seed = env_number("QM_CRASH_SEED", 20261216);
  const unsigned rounds = env_number("QM_CRASH_ROUNDS", 10);
  std::mt19937 rng(seed);
  for (unsigned round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                 " (QM_CRASH_SEED / QM_CRASH_ROUNDS repeat it)");
    TempDir dir;
    const std::string db = dir.file("quillmarsh.db");
    ASSERT_EQ(run_cli(QM_CLI_PATH, db, "setup"), 0);
    Model model;
    std::optional<Write> in_flight;
    int written = 0;
    for (int life = 0; life < 3; ++life) {
      BatchProcess cli(QM_CLI_PATH, db);
      ASSERT_TRUE(cli.started());
      if (written == 0) {
        auto checking = cli.call(
            R"({"cmd":"create_account","args":{"body":{"name":"Checking","type":"checking","current_balance":1000}}})");
        ASSERT_TRUE(checking && checking->find("\"ok\"") != std::string::npos) << checking.value_or("none");
      }
      const int acknowledged = static_cast<int>(rng() % 25);
      for (int i = 0; i < acknowledged; ++i) {
        Write w = next_write(rng, model, ++written);
        auto answer = cli.call(w.line);
        ASSERT_TRUE(answer.has_value());
        apply(model, w, *answer);
      }
      // The last write is killed somewhere between its first byte read and its answer (or just after).
      Write w = next_write(rng, model, ++written);
      ASSERT_TRUE(cli.send(w.line));
      usleep(static_cast<useconds_t>(rng() % 4000));
      cli.kill_now();
      if (auto late = cli.read_line(); late && apply(model, w, *late)) {
        in_flight.reset();
      } else {
        in_flight = w;
      }
      // The journal stays beside the file: setup (as a restart) recovers from it.
      ASSERT_EQ(run_cli(QM_CLI_PATH, db, "setup"), 0);
      check_file(db, model, in_flight);
      if (::testing::Test::HasFailure()) return;
      // Resolve what the in-flight write did, so the next life's model is exact.
      if (in_flight) {
        switch (in_flight->kind) {
          case Write::kCard:
            if (auto id = count(db, "SELECT id FROM accounts WHERE name = " + quote(in_flight->label)))
              model.cards[in_flight->label] = *id;
            break;
          case Write::kBill:
            if (auto id = count(db, "SELECT id FROM bills WHERE label = " + quote(in_flight->label)))
              model.bills[*id] = in_flight->label;
            break;
          case Write::kRename:
          case Write::kDelete:
            if (auto label = query_text(db, "SELECT label FROM bills WHERE id = " + std::to_string(in_flight->bill_id))) {
              model.bills[in_flight->bill_id] = *label;
            } else if (model.bills.erase(in_flight->bill_id)) {
              model.deleted_bills[in_flight->bill_id] = true;
              model.spending.erase(in_flight->bill_id);
            }
            break;
          case Write::kSpending:
            if (auto n = count(db, "SELECT count(*) FROM spending_entries WHERE bill_id = " +
                                       std::to_string(in_flight->bill_id)))
              model.spending[in_flight->bill_id] = *n;
            break;
        }
        in_flight.reset();
      }
    }
  }
}

}  // namespace
}  // namespace qm::testing
