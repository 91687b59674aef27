// What the sandbox command tests share: a small live plan made with SQL, sandboxes made through their
// command, and the projection's answer as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/commands/write_command_test.h"

namespace qm::commands::testing {

class SandboxCommandTest : public WriteCommandTest {
 protected:
  // Checking (1) and a card (2); the live stream Pay (1) with a raise, and the live bills Rent (1) and
  // Phone (2), Rent with a later amount.
  void make_live_plan() {
    sql("UPDATE user_settings SET projection_end_year = 2028;"
        "INSERT INTO accounts (id, name, current_balance) VALUES (1, 'Checking', 5000);"
        "INSERT INTO accounts (id, name, type, current_balance) VALUES (2, 'Card', 'credit_card', 300);"
        "INSERT INTO income_streams (id, scenario_id, label, amount, start_month, deposit_account_id) VALUES "
        "(1, 1, 'Pay', 3000, '2026-01-01', 1);"
        "INSERT INTO bills (id, label, default_amount, start_month, pay_from_account_id) VALUES "
        "(1, 'Rent', 1200, '2026-01-01', 1), (2, 'Phone', 80, '2026-01-01', 1);"
        "INSERT INTO amount_changes (item_type, item_id, effective_month, kind, value) VALUES "
        "('bill', 1, '2027-01-01', 'set', 1300), ('income', 1, '2026-09-01', 'percent', 4)");
  }

  // A sandbox through create_sandbox; its id.
  int64_t make_sandbox(std::string_view label = "What if") {
    Json made = ok("create_sandbox", body_args("{\"label\": \"" + std::string(label) + "\"}"));
    return made.value("id", int64_t{-1});
  }

  // The answer's text of project with this req.
  std::string project_text(std::string_view req) {
    Reply reply = call("project", std::string(R"({"req": )") + std::string(req) + "}");
    EXPECT_EQ(reply.kind, Reply::Kind::kOk) << reply.error.detail;
    return dump_json(reply.value);
  }

  // The projection of the sandbox over the default horizon.
  Json project_sandbox(int64_t sandbox_id) {
    return ok("project", R"({"req": {"sandbox_id": )" + std::to_string(sandbox_id) + "}}");
  }
};

}  // namespace qm::commands::testing
