// Every command of the table, twice: with a bad argument (the bridge's refusal, or for a command without
// arguments the answer it gives without the unknown keys) and with a bad body or an id that names no row (the
// command's own answer). Every refusal leaves the file, to the byte, as it was, and no journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/commands/command_table.h"
#include "app/commands/dispatch.h"
#include "app/env.h"
#include "app/setup_db.h"
#include "core/clock.h"
#include "core/file_system.h"
#include "core/json.h"
#include "tests/support/legacy_db.h"
#include "tests/support/seed_calls.h"
#include "tests/support/temp_dir.h"

namespace qm::commands {
namespace {

using Kind = Reply::Kind;

// One command with two calls to make on it, each given as argument text, the kind of reply
// expected and the text expected. The table fills these fields by position, and all but the two
// kinds are plain C strings, so reordering the fields or swapping two neighbouring texts still
// compiles and shows up only as failing rows. A command may have more than one row: cc_set_mode
// has one for account 1, which is not a revolving account, and one for account 3, which gets as
// far as the check on the amount.
struct Row {
  // Serves twice: it is the name handed to dispatch_command, and it is what EveryCommandHasARow
  // gathers to find commands without a row. It has to match the name in the command table letter
  // for letter, or the real command counts as uncovered unless another row names it.
  const char* name;
  // Has to be well-formed JSON, since check() parses it before the dispatcher sees it; what is
  // wrong is a missing key or a wrong type, never the syntax. With {} the expected refusal names a
  // single key, so update_one_time_income with {} is told about itemId, and a second row that
  // supplies {"itemId": 1} is needed to reach the refusal for body. Where list_switches is tested,
  // the key is present but holds "x" instead of an integer.
  const char* bad_args;
  // Either kRejected or kOk in this table. kOk belongs to the commands called with {"unexpected":
  // 1}, which are expected to ignore the key and answer normally, and for those rows check() does
  // not compare the file afterwards.
  Kind args_kind;
  // Compared as a whole string, not searched for as a part, so the prefix counts too: for
  // this_month with {"month": 5} the text must run from "invalid args `month`" to "expected a
  // string". A change to the wording of the bridge's messages therefore touches nearly every row.
  const char* args_want;  // the rejection or error text; for an answer, its JSON text (empty: any answer)
  // Arguments that have to get past the bridge, so that the reply comes from the command itself.
  // Most rows use id 999 for a row that does not exist. Where the aim is a bad reference inside
  // the body, the outer id must be a real one: itemId 1 with sandbox_session_id 999 is refused for
  // the session, while itemId 999 would be refused for the item first.
  const char* bad_body;
  // Either kError or kOk in this table. An unknown id does not always mean an error: delete_bill
  // with 999 is expected to fail with "bill 999 not found", but delete_bill_schedule with 999
  // answers null, and list_overrides for bill 999 answers an empty list. Look at the command's own
  // row before assuming that deletes or lists behave alike.
  Kind body_kind;
  // For an error this is the full detail text, and its form varies. Some carry the command name,
  // as in "update_bill: invalid: bill 999 not found", and some are bare, as in "amount required".
  // The text also fixes which check speaks first: upsert_bill_override with bill 999 and an empty
  // body must complain of the amount, not of the bill. Rows with "sqlite:" in them hold the
  // database's own wording, and the CHECK one repeats the list of frequencies from the schema, so
  // changing that constraint means changing the row.
  const char* body_want;
};

// clang-format off
const Row kRows[] = {
    {"project", R"~({})~", Kind::kRejected, R"~(invalid args `req` for command `project`: command project missing required key req)~",
     R"~({"req": {"months": "many"}})~", Kind::kOk, R"~()~"},
    {"this_month", R"~({"month": 5})~", Kind::kRejected, R"~(invalid args `month` for command `this_month`: invalid type: integer `5`, expected a string)~",
     R"~({"month": "2026-13-01"})~", Kind::kError, R"~(bad month: input is out of range)~"},
    {"mark_complete", R"~({})~", Kind::kRejected, R"~(invalid args `eventType` for command `mark_complete`: command mark_complete missing required key eventType)~",
     R"~({"eventType": "paycheck", "eventId": 1, "month": "2026-03-01"})~", Kind::kError, R"~(mark_complete: invalid: Invalid event_type: paycheck)~"},
    {"mark_incomplete", R"~({})~", Kind::kRejected, R"~(invalid args `eventType` for command `mark_incomplete`: command mark_incomplete missing required key eventType)~",
     R"~({"eventType": "bill", "eventId": 1, "month": "2026-3"})~", Kind::kError, R"~(bad month: premature end of input)~"},
    {"get_settings", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"update_settings", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `update_settings`: command update_settings missing required key body)~",
     R"~({"body": {"projection_end_year": 1999}})~", Kind::kError, R"~(update_settings: invalid: projection_end_year cannot be in the past)~"},
    {"create_bill", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_bill`: command create_bill missing required key body)~",
     R"~({"body": {"label": "x", "default_amount": -5, "start_month": "2026-01-01"}})~", Kind::kError, R"~(create_bill: invalid: amount must be non-negative)~"},
    {"update_bill", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `update_bill`: command update_bill missing required key billId)~",
     R"~({"billId": 999, "body": {}})~", Kind::kError, R"~(update_bill: invalid: bill 999 not found)~"},
    {"delete_bill", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `delete_bill`: command delete_bill missing required key billId)~",
     R"~({"billId": 999})~", Kind::kError, R"~(delete_bill: invalid: bill 999 not found)~"},
    {"list_bills", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"create_bill_schedule", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_bill_schedule`: command create_bill_schedule missing required key body)~",
     R"~({"body": {}})~", Kind::kError, R"~(amount required (null = terminator))~"},
    {"update_bill_schedule", R"~({})~", Kind::kRejected, R"~(invalid args `entryId` for command `update_bill_schedule`: command update_bill_schedule missing required key entryId)~",
     R"~({"entryId": 999, "body": {}})~", Kind::kError, R"~(update_bill_schedule: invalid: bill schedule entry 999 not found)~"},
    {"delete_bill_schedule", R"~({})~", Kind::kRejected, R"~(invalid args `entryId` for command `delete_bill_schedule`: command delete_bill_schedule missing required key entryId)~",
     R"~({"entryId": 999})~", Kind::kOk, R"~(null)~"},
    {"get_all_bill_schedules", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"set_month_override", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `set_month_override`: command set_month_override missing required key body)~",
     R"~({"body": {}})~", Kind::kError, R"~(bill_id required)~"},
    {"upsert_bill_override", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `upsert_bill_override`: command upsert_bill_override missing required key billId)~",
     R"~({"billId": 999, "monthNumber": 999, "body": {}})~", Kind::kError, R"~(amount required)~"},
    {"delete_bill_override", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `delete_bill_override`: command delete_bill_override missing required key billId)~",
     R"~({"billId": 999, "monthNumber": 999})~", Kind::kOk, R"~(null)~"},
    {"list_overrides", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `list_overrides`: command list_overrides missing required key billId)~",
     R"~({"billId": 999})~", Kind::kOk, R"~([])~"},
    {"create_spending", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `create_spending`: command create_spending missing required key billId)~",
     R"~({"billId": 999, "body": {"month": "2026-03-01", "amount": 5}})~", Kind::kError, R"~(create_spending: invalid: bill 999 not found)~"},
    {"delete_spending", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `delete_spending`: command delete_spending missing required key billId)~",
     R"~({"billId": 999, "entryId": 999})~", Kind::kOk, R"~(null)~"},
    {"list_spending", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `list_spending`: command list_spending missing required key billId)~",
     R"~({"billId": 999, "month": "2026-03-01"})~", Kind::kOk, R"~([])~"},
    {"create_income_stream", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_income_stream`: command create_income_stream missing required key body)~",
     R"~({"body": {"scenario_id": 1, "label": "x", "amount": 1, "frequency": "Monthly", "start_month": "2026-01"}})~", Kind::kError, R"~(create_income_stream: invalid: frequency must be one of ["weekly", "biweekly", "monthly", "bimonthly", "quarterly", "semiannual", "annual"])~"},
    {"update_income_stream", R"~({})~", Kind::kRejected, R"~(invalid args `streamId` for command `update_income_stream`: command update_income_stream missing required key streamId)~",
     R"~({"streamId": 999, "body": {}})~", Kind::kError, R"~(update_income_stream: invalid: income_stream 999 not found)~"},
    {"delete_income_stream", R"~({})~", Kind::kRejected, R"~(invalid args `streamId` for command `delete_income_stream`: command delete_income_stream missing required key streamId)~",
     R"~({"streamId": 999})~", Kind::kError, R"~(delete_income_stream: invalid: income_stream 999 not found)~"},
    {"list_income_streams", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"list_scenario_income_streams", R"~({})~", Kind::kRejected, R"~(invalid args `scenarioId` for command `list_scenario_income_streams`: command list_scenario_income_streams missing required key scenarioId)~",
     R"~({"scenarioId": 999})~", Kind::kOk, R"~([])~"},
    {"create_income_adjustment", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_income_adjustment`: command create_income_adjustment missing required key body)~",
     R"~({"body": {"income_stream_id": 999, "effective_month": "2030-01-01", "new_amount": 1}})~", Kind::kError, R"~(create_income_adjustment: invalid: income_stream 999 not found)~"},
    {"update_income_adjustment", R"~({})~", Kind::kRejected, R"~(invalid args `adjId` for command `update_income_adjustment`: command update_income_adjustment missing required key adjId)~",
     R"~({"adjId": 999, "body": {}})~", Kind::kError, R"~(update_income_adjustment: invalid: income_adjustment 999 not found)~"},
    {"delete_income_adjustment", R"~({})~", Kind::kRejected, R"~(invalid args `adjId` for command `delete_income_adjustment`: command delete_income_adjustment missing required key adjId)~",
     R"~({"adjId": 999})~", Kind::kError, R"~(delete_income_adjustment: invalid: income_adjustment 999 not found)~"},
    {"list_adjustments", R"~({})~", Kind::kRejected, R"~(invalid args `streamId` for command `list_adjustments`: command list_adjustments missing required key streamId)~",
     R"~({"streamId": 999})~", Kind::kOk, R"~([])~"},
    {"create_scenario", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_scenario`: command create_scenario missing required key body)~",
     R"~({"body": {}})~", Kind::kError, R"~(name required)~"},
    {"update_scenario", R"~({})~", Kind::kRejected, R"~(invalid args `scenarioId` for command `update_scenario`: command update_scenario missing required key scenarioId)~",
     R"~({"scenarioId": 999, "body": {}})~", Kind::kError, R"~(update_scenario: invalid: scenario 999 not found)~"},
    {"delete_scenario", R"~({})~", Kind::kRejected, R"~(invalid args `scenarioId` for command `delete_scenario`: command delete_scenario missing required key scenarioId)~",
     R"~({"scenarioId": 999})~", Kind::kError, R"~(delete_scenario: invalid: scenario 999 not found)~"},
    {"list_scenarios", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"create_scenario_switch", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_scenario_switch`: command create_scenario_switch missing required key body)~",
     R"~({"body": {"to_scenario_id": 999, "switch_month": "2030-01-01"}})~", Kind::kError, R"~(create_scenario_switch: sqlite: FOREIGN KEY constraint failed)~"},
    {"update_scenario_switch", R"~({})~", Kind::kRejected, R"~(invalid args `switchId` for command `update_scenario_switch`: command update_scenario_switch missing required key switchId)~",
     R"~({"switchId": 999, "body": {}})~", Kind::kError, R"~(update_scenario_switch: invalid: scenario_switch 999 not found)~"},
    {"delete_scenario_switch", R"~({})~", Kind::kRejected, R"~(invalid args `switchId` for command `delete_scenario_switch`: command delete_scenario_switch missing required key switchId)~",
     R"~({"switchId": 999})~", Kind::kError, R"~(delete_scenario_switch: invalid: scenario_switch 999 not found)~"},
    {"list_switches", R"~({"sandboxId": "x"})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_switches`: invalid type: string "x", expected i64)~",
     R"~({"sandboxId": 1})~", Kind::kOk, R"~()~"},
    {"create_one_time_income", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_one_time_income`: command create_one_time_income missing required key body)~",
     R"~({"body": {}})~", Kind::kError, R"~(label required)~"},
    {"update_one_time_income", R"~({})~", Kind::kRejected, R"~(invalid args `itemId` for command `update_one_time_income`: command update_one_time_income missing required key itemId)~",
     R"~({"itemId": 999, "body": {}})~", Kind::kError, R"~(update_one_time_income: invalid: one_time_income 999 not found)~"},
    {"update_one_time_income", R"~({"itemId": 1})~", Kind::kRejected, R"~(invalid args `body` for command `update_one_time_income`: command update_one_time_income missing required key body)~",
     R"~({"itemId": 1, "body": {"sandbox_session_id": 999}})~", Kind::kError, R"~(update_one_time_income: invalid: sandbox_session 999 not found)~"},
    {"delete_one_time_income", R"~({})~", Kind::kRejected, R"~(invalid args `itemId` for command `delete_one_time_income`: command delete_one_time_income missing required key itemId)~",
     R"~({"itemId": 999})~", Kind::kError, R"~(delete_one_time_income: invalid: one_time_income 999 not found)~"},
    {"list_one_time_income", R"~({"sandboxId": "x"})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_one_time_income`: invalid type: string "x", expected i64)~",
     R"~({"sandboxId": 1})~", Kind::kOk, R"~()~"},
    {"create_one_time_expense", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_one_time_expense`: command create_one_time_expense missing required key body)~",
     R"~({"body": {"label": "x", "amount": 1, "planned_month": "2031/07"}})~", Kind::kError, R"~(create_one_time_expense: invalid: bad month: 2031/07)~"},
    {"update_one_time_expense", R"~({})~", Kind::kRejected, R"~(invalid args `itemId` for command `update_one_time_expense`: command update_one_time_expense missing required key itemId)~",
     R"~({"itemId": 999, "body": {}})~", Kind::kError, R"~(update_one_time_expense: invalid: one_time_expenses 999 not found)~"},
    {"update_one_time_expense", R"~({"itemId": 1})~", Kind::kRejected, R"~(invalid args `body` for command `update_one_time_expense`: command update_one_time_expense missing required key body)~",
     R"~({"itemId": 1, "body": {"sandbox_session_id": 999}})~", Kind::kError, R"~(update_one_time_expense: invalid: sandbox_session 999 not found)~"},
    {"delete_one_time_expense", R"~({})~", Kind::kRejected, R"~(invalid args `itemId` for command `delete_one_time_expense`: command delete_one_time_expense missing required key itemId)~",
     R"~({"itemId": 999})~", Kind::kError, R"~(delete_one_time_expense: invalid: one_time_expenses 999 not found)~"},
    {"list_one_time_expenses", R"~({"sandboxId": "x"})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_one_time_expenses`: invalid type: string "x", expected i64)~",
     R"~({"sandboxId": 1})~", Kind::kOk, R"~()~"},
    {"create_one_time_transfer", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_one_time_transfer`: command create_one_time_transfer missing required key body)~",
     R"~({"body": {"label": "x", "amount": 1, "planned_month": "2026-05-01", "from_account_id": 999}})~", Kind::kError, R"~(create_one_time_transfer: sqlite: FOREIGN KEY constraint failed)~"},
    {"update_one_time_transfer", R"~({})~", Kind::kRejected, R"~(invalid args `itemId` for command `update_one_time_transfer`: command update_one_time_transfer missing required key itemId)~",
     R"~({"itemId": 999, "body": {}})~", Kind::kError, R"~(update_one_time_transfer: invalid: one_time_transfers 999 not found)~"},
    {"update_one_time_transfer", R"~({"itemId": 1})~", Kind::kRejected, R"~(invalid args `body` for command `update_one_time_transfer`: command update_one_time_transfer missing required key body)~",
     R"~({"itemId": 1, "body": {"sandbox_session_id": 999}})~", Kind::kError, R"~(update_one_time_transfer: invalid: sandbox_session 999 not found)~"},
    {"delete_one_time_transfer", R"~({})~", Kind::kRejected, R"~(invalid args `itemId` for command `delete_one_time_transfer`: command delete_one_time_transfer missing required key itemId)~",
     R"~({"itemId": 999})~", Kind::kError, R"~(delete_one_time_transfer: invalid: one_time_transfers 999 not found)~"},
    {"list_one_time_transfers", R"~({"sandboxId": "x"})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_one_time_transfers`: invalid type: string "x", expected i64)~",
     R"~({"sandboxId": 1})~", Kind::kOk, R"~()~"},
    {"create_chart", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_chart`: command create_chart missing required key body)~",
     R"~({"body": {"label": "x", "chart_type": "pie"}})~", Kind::kError, R"~(create_chart: invalid: chart_type must be one of ["line", "bar", "stacked_area"])~"},
    {"update_chart", R"~({})~", Kind::kRejected, R"~(invalid args `chartId` for command `update_chart`: command update_chart missing required key chartId)~",
     R"~({"chartId": 999, "body": {}})~", Kind::kError, R"~(update_chart: invalid: chart 999 not found)~"},
    {"delete_chart", R"~({})~", Kind::kRejected, R"~(invalid args `chartId` for command `delete_chart`: command delete_chart missing required key chartId)~",
     R"~({"chartId": 999})~", Kind::kError, R"~(delete_chart: invalid: chart 999 not found)~"},
    {"add_chart_series", R"~({})~", Kind::kRejected, R"~(invalid args `chartId` for command `add_chart_series`: command add_chart_series missing required key chartId)~",
     R"~({"chartId": 999, "body": {}})~", Kind::kError, R"~(series_type required)~"},
    {"delete_chart_series", R"~({})~", Kind::kRejected, R"~(invalid args `chartId` for command `delete_chart_series`: command delete_chart_series missing required key chartId)~",
     R"~({"chartId": 999, "seriesId": 999})~", Kind::kOk, R"~(null)~"},
    {"create_account", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_account`: command create_account missing required key body)~",
     R"~({"body": {"name": "x", "type": "loan"}})~", Kind::kError, R"~(create_account: invalid: type must be one of ["checking", "savings", "credit_card", "investment", "other", "line_of_credit"])~"},
    {"update_account", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `update_account`: command update_account missing required key accountId)~",
     R"~({"accountId": 999, "body": {}})~", Kind::kError, R"~(update_account: invalid: account 999 not found)~"},
    {"delete_account", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `delete_account`: command delete_account missing required key accountId)~",
     R"~({"accountId": 999})~", Kind::kError, R"~(delete_account: invalid: account 999 not found)~"},
    {"update_balance", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `update_balance`: command update_balance missing required key accountId)~",
     R"~({"accountId": 999, "body": {}})~", Kind::kError, R"~(current_balance required)~"},
    {"list_accounts", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"ccpif_setup", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `ccpif_setup`: command ccpif_setup missing required key accountId)~",
     R"~({"accountId": 999, "body": {}})~", Kind::kError, R"~(ccpif_setup: invalid: account 999 not found)~"},
    {"toggle_bill_lock", R"~({})~", Kind::kRejected, R"~(invalid args `billId` for command `toggle_bill_lock`: command toggle_bill_lock missing required key billId)~",
     R"~({"billId": 999})~", Kind::kError, R"~(toggle_bill_lock: invalid: bill 999 not found)~"},
    {"set_statement_window", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `set_statement_window`: command set_statement_window missing required key accountId)~",
     R"~({"accountId": 999, "body": {}})~", Kind::kError, R"~(set_statement_window: invalid: account 999 not found)~"},
    {"get_statement_window", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `get_statement_window`: command get_statement_window missing required key accountId)~",
     R"~({"accountId": 999})~", Kind::kOk, R"~({"bill_id":null,"m1_amount":null,"m2_amount":null,"paid_this_month":false})~"},
    {"cc_set_mode", R"~({})~", Kind::kRejected, R"~(invalid args `accountId` for command `cc_set_mode`: command cc_set_mode missing required key accountId)~",
     R"~({"accountId": 1, "body": {"mode": "full"}})~", Kind::kError, R"~(cc_set_mode: invalid: account 1 is not a revolving account (type: checking))~"},
    {"cc_set_mode", R"~({"accountId": 3})~", Kind::kRejected, R"~(invalid args `body` for command `cc_set_mode`: command cc_set_mode missing required key body)~",
     R"~({"accountId": 3, "body": {"mode": "fixed", "fixed_amount": -300}})~", Kind::kError, R"~(cc_set_mode: invalid: fixed_amount must be non-negative)~"},
    {"strategy_preview", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `strategy_preview`: command strategy_preview missing required key body)~",
     R"~({"body": {}})~", Kind::kError, R"~(attack_order required)~"},
    {"strategy_apply", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `strategy_apply`: command strategy_apply missing required key body)~",
     R"~({"body": {"attack_order": [4]}})~", Kind::kError, R"~(strategy_apply: invalid: One or more account IDs are not valid Prune-eligible CCs (active, minimum/fixed mode — not pay-in-full — with a payment bill))~"},
    {"strategy_clear", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~(null)~"},
    {"get_strategy_config", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"create_sandbox", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_sandbox`: command create_sandbox missing required key body)~",
     R"~({"body": {}})~", Kind::kError, R"~(label required)~"},
    {"update_sandbox", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `update_sandbox`: command update_sandbox missing required key sandboxId)~",
     R"~({"sandboxId": 999, "body": {}})~", Kind::kError, R"~(update_sandbox: invalid: sandbox_session 999 not found)~"},
    {"delete_sandbox", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `delete_sandbox`: command delete_sandbox missing required key sandboxId)~",
     R"~({"sandboxId": 999})~", Kind::kError, R"~(delete_sandbox: invalid: sandbox_session 999 not found)~"},
    {"duplicate_sandbox", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `duplicate_sandbox`: command duplicate_sandbox missing required key sandboxId)~",
     R"~({"sandboxId": 1, "body": {}})~", Kind::kError, R"~(label required)~"},
    {"list_sandboxes", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
    {"create_sandbox_stream", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `create_sandbox_stream`: command create_sandbox_stream missing required key sandboxId)~",
     R"~({"sandboxId": 1, "body": {}})~", Kind::kError, R"~(label required)~"},
    {"update_sandbox_stream", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `update_sandbox_stream`: command update_sandbox_stream missing required key sandboxId)~",
     R"~({"sandboxId": 1, "streamId": 999, "body": {}})~", Kind::kError, R"~(label required)~"},
    {"delete_sandbox_stream", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `delete_sandbox_stream`: command delete_sandbox_stream missing required key sandboxId)~",
     R"~({"sandboxId": 999, "streamId": 999})~", Kind::kOk, R"~(null)~"},
    {"list_sandbox_streams", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_sandbox_streams`: command list_sandbox_streams missing required key sandboxId)~",
     R"~({"sandboxId": 999})~", Kind::kOk, R"~([])~"},
    {"create_sandbox_cutoff", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `create_sandbox_cutoff`: command create_sandbox_cutoff missing required key sandboxId)~",
     R"~({"sandboxId": 999, "body": {"income_stream_id": 1, "cutoff_month": "2030-01-01"}})~", Kind::kError, R"~(create_sandbox_cutoff: invalid: sandbox_session 999 not found)~"},
    {"delete_sandbox_cutoff", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `delete_sandbox_cutoff`: command delete_sandbox_cutoff missing required key sandboxId)~",
     R"~({"sandboxId": 999, "streamId": 999})~", Kind::kOk, R"~(null)~"},
    {"list_sandbox_cutoffs", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_sandbox_cutoffs`: command list_sandbox_cutoffs missing required key sandboxId)~",
     R"~({"sandboxId": 999})~", Kind::kOk, R"~([])~"},
    {"create_sandbox_bill_stop", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `create_sandbox_bill_stop`: command create_sandbox_bill_stop missing required key sandboxId)~",
     R"~({"sandboxId": 1, "body": {}})~", Kind::kError, R"~(bill_id required)~"},
    {"delete_sandbox_bill_stop", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `delete_sandbox_bill_stop`: command delete_sandbox_bill_stop missing required key sandboxId)~",
     R"~({"sandboxId": 999, "billId": 999})~", Kind::kOk, R"~(null)~"},
    {"list_sandbox_bill_stops", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_sandbox_bill_stops`: command list_sandbox_bill_stops missing required key sandboxId)~",
     R"~({"sandboxId": 999})~", Kind::kOk, R"~([])~"},
    {"create_sandbox_bill", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `create_sandbox_bill`: command create_sandbox_bill missing required key sandboxId)~",
     R"~({"sandboxId": 1, "body": {"label": "x", "amount": 1, "frequency": "weekly", "start_month": "2026-01-01"}})~", Kind::kError, R"~(create_sandbox_bill: sqlite: CHECK constraint failed: frequency IN ('monthly', 'bimonthly', 'quarterly', 'semiannual', 'annual'))~"},
    {"update_sandbox_bill", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `update_sandbox_bill`: command update_sandbox_bill missing required key sandboxId)~",
     R"~({"sandboxId": 1, "billId": 999, "body": {}})~", Kind::kError, R"~(label required)~"},
    {"delete_sandbox_bill", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `delete_sandbox_bill`: command delete_sandbox_bill missing required key sandboxId)~",
     R"~({"sandboxId": 999, "billId": 999})~", Kind::kOk, R"~(null)~"},
    {"list_sandbox_bills", R"~({})~", Kind::kRejected, R"~(invalid args `sandboxId` for command `list_sandbox_bills`: command list_sandbox_bills missing required key sandboxId)~",
     R"~({"sandboxId": 999})~", Kind::kOk, R"~([])~"},
    {"create_milestone", R"~({})~", Kind::kRejected, R"~(invalid args `body` for command `create_milestone`: command create_milestone missing required key body)~",
     R"~({"body": {"label": "x", "planned_month": "2030-06", "sandbox_session_id": 999}})~", Kind::kError, R"~(create_milestone: sqlite: FOREIGN KEY constraint failed)~"},
    {"update_milestone", R"~({})~", Kind::kRejected, R"~(invalid args `milestoneId` for command `update_milestone`: command update_milestone missing required key milestoneId)~",
     R"~({"milestoneId": 999, "body": {}})~", Kind::kError, R"~(update_milestone: invalid: milestone 999 not found)~"},
    {"delete_milestone", R"~({})~", Kind::kRejected, R"~(invalid args `milestoneId` for command `delete_milestone`: command delete_milestone missing required key milestoneId)~",
     R"~({"milestoneId": 999})~", Kind::kError, R"~(delete_milestone: invalid: milestone 999 not found)~"},
    {"list_milestones", R"~({"unexpected": 1})~", Kind::kOk, R"~()~",
     R"~({})~", Kind::kOk, R"~()~"},
};
// clang-format on

// Bodies each refused by the command's own rule before anything is written, beside the rows above: dates,
// the payment bill's account, signs, the bounds a 100-year forecast carries, days, terms and flags, and a
// sandbox that does not exist. Ids name the seed's rows: account 3 a fixed card whose payment bill is bill 1,
// account 5 a line of credit, bills 3 to 5 plain bills.
struct BodyRow {
  // May repeat freely, one row for each rule under test. These names do not count towards
  // coverage, because EveryCommandHasARow reads kRows alone; a new command needs a row there even
  // if it has several here.
  const char* name;
  // Each text must satisfy the bridge and name rows that exist, except where the missing row is
  // the point, so that the value is the one thing left to refuse. Many values sit just past a
  // limit: 0 and 32 for a day from 1 to 31, 1201 for a term of at most 1200 months,
  // 1000000000000.01 for an amount of at most 1,000,000,000,000. Rates are fractions, 5 being 500
  // % a year, so an interest_rate of 150 is far outside although it might look like a percentage.
  const char* args;
  // The exact error detail; there is no kind beside it because each of these rows expects kError.
  // The wording shows which rule a field has: the default_amount of a bill may not be negative and
  // is told "at most", while a schedule amount may be negative and is told "between". In the row
  // that changes an account's type, the message keeps the first 40 characters of the 56 sent, up
  // to and including the space after "than", and then puts an ellipsis.
  const char* want;
};

// clang-format off
const BodyRow kBodyRows[] = {
    {"create_bill", R"~({"body": {"label": "Loan", "default_amount": 100, "start_month": "2026-01-01", "loan_origination_date": ""}})~", "create_bill: invalid: bad date: "},
    {"create_bill", R"~({"body": {"label": "Loan", "default_amount": 100, "start_month": "2026-01-01", "loan_origination_date": "2027-02-30"}})~", "create_bill: invalid: bad date: 2027-02-30"},
    {"create_bill", R"~({"body": {"label": "Loan", "default_amount": 100, "start_month": "2026-01-01", "loan_origination_date": "06/14/2027"}})~", "create_bill: invalid: bad date: 06/14/2027"},
    {"create_bill", R"~({"body": {"label": "Loan", "default_amount": 100, "start_month": "2026-01-01", "loan_origination_date": "soon"}})~", "create_bill: invalid: bad date: soon"},
    {"update_bill", R"~({"billId": 3, "body": {"loan_origination_date": ""}})~", "update_bill: invalid: bad date: "},
    {"update_bill", R"~({"billId": 3, "body": {"loan_origination_date": "2027-02-30"}})~", "update_bill: invalid: bad date: 2027-02-30"},
    {"update_bill", R"~({"billId": 3, "body": {"loan_origination_date": "06/14/2027"}})~", "update_bill: invalid: bad date: 06/14/2027"},
    {"update_bill", R"~({"billId": 3, "body": {"loan_origination_date": "soon"}})~", "update_bill: invalid: bad date: soon"},
    {"update_bill", R"~({"billId": 1, "body": {"pay_to_account_id": null}})~", "update_bill: invalid: a payment bill pays its own account: pay_to_account_id stays 3"},
    {"update_bill", R"~({"billId": 1, "body": {"pay_to_account_id": 1}})~", "update_bill: invalid: a payment bill pays its own account: pay_to_account_id stays 3"},
    {"create_account", R"~({"body": {"name": "x", "type": "credit_card", "cc_payment_type": "fixed", "cc_fixed_amount": -300}})~", "create_account: invalid: fixed_amount must be non-negative"},
    {"create_account", R"~({"body": {"name": "x", "type": "credit_card", "cc_payment_type": "fixed", "cc_fixed_amount": -0.01}})~", "create_account: invalid: fixed_amount must be non-negative"},
    {"update_account", R"~({"accountId": 3, "body": {"cc_fixed_amount": -300}})~", "update_account: invalid: fixed_amount must be non-negative"},
    {"update_account", R"~({"accountId": 5, "body": {"cc_fixed_amount": -0.01}})~", "update_account: invalid: fixed_amount must be non-negative"},
    {"update_account", R"~({"accountId": 3, "body": {"credit_limit": -5000}})~", "update_account: invalid: credit_limit must be non-negative"},
    {"create_account", R"~({"body": {"name": "x", "type": "credit_card", "credit_limit": -5000}})~", "create_account: invalid: credit_limit must be non-negative"},
    {"update_account", R"~({"accountId": 3, "body": {"cc_monthly_payment": -40}})~", "update_account: invalid: cc_monthly_payment must be non-negative"},
    {"create_account", R"~({"body": {"name": "x", "type": "credit_card", "cc_monthly_payment": -40}})~", "create_account: invalid: cc_monthly_payment must be non-negative"},
    {"create_bill", R"~({"body": {"label": "Loan", "default_amount": 100, "start_month": "2026-01-01", "loan_original_principal": -20000}})~", "create_bill: invalid: loan_original_principal must be non-negative"},
    {"update_bill", R"~({"billId": 3, "body": {"loan_original_principal": -20000}})~", "update_bill: invalid: loan_original_principal must be non-negative"},
    {"create_bill", R"~({"body": {"label": "x", "default_amount": 1000000000000.01, "start_month": "2026-01-01"}})~", "create_bill: invalid: amount must be at most 1,000,000,000,000"},
    {"update_bill", R"~({"billId": 3, "body": {"default_amount": 1e308}})~", "update_bill: invalid: amount must be at most 1,000,000,000,000"},
    {"update_bill", R"~({"billId": 4, "body": {"escalation_rate": 1e308}})~", "update_bill: invalid: escalation_rate must be between -5 and 5 (500 % a year)"},
    {"update_bill", R"~({"billId": 4, "body": {"loan_annual_rate": -5.01}})~", "update_bill: invalid: loan_annual_rate must be between -5 and 5 (500 % a year)"},
    {"update_account", R"~({"accountId": 3, "body": {"interest_rate": 150}})~", "update_account: invalid: interest_rate must be between -5 and 5 (500 % a year)"},
    {"create_account", R"~({"body": {"name": "x", "interest_rate": 500.01}})~", "create_account: invalid: interest_rate must be between -5 and 5 (500 % a year)"},
    {"update_account", R"~({"accountId": 1, "body": {"current_balance": -1e308}})~", "update_account: invalid: current_balance must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"create_account", R"~({"body": {"name": "x", "current_balance": 1000000000000.01}})~", "create_account: invalid: current_balance must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_balance", R"~({"accountId": 1, "body": {"posted_balance": 1e308}})~", "update_balance: invalid: posted_balance must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_balance", R"~({"accountId": 1, "body": {"posted_balance": 5, "pending_amount": -1e13}})~", "update_balance: invalid: pending_amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_balance", R"~({"accountId": 1, "body": {"current_balance": 1e13}})~", "update_balance: invalid: current_balance must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"create_bill_schedule", R"~({"body": {"bill_id": 3, "effective_month": "2027-01-01", "amount": 1e13}})~", "create_bill_schedule: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_bill_schedule", R"~({"entryId": 1, "body": {"amount": -1e13}})~", "update_bill_schedule: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"set_month_override", R"~({"body": {"bill_id": 3, "effective_month": "2027-01-01", "amount": 1e13}})~", "set_month_override: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"upsert_bill_override", R"~({"billId": 3, "monthNumber": 2, "body": {"amount": 1e13}})~", "upsert_bill_override: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"create_spending", R"~({"billId": 4, "body": {"month": "2026-03-01", "amount": 1e13}})~", "create_spending: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"create_income_stream", R"~({"body": {"scenario_id": 1, "label": "x", "amount": 1e13, "start_month": "2026-01-01"}})~", "create_income_stream: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_income_stream", R"~({"streamId": 1, "body": {"amount": -1e13}})~", "update_income_stream: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"create_income_adjustment", R"~({"body": {"income_stream_id": 1, "effective_month": "2030-01-01", "new_amount": 1e13}})~", "create_income_adjustment: invalid: new_amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_income_adjustment", R"~({"adjId": 1, "body": {"new_amount": 1e13}})~", "update_income_adjustment: invalid: new_amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"create_one_time_income", R"~({"body": {"label": "x", "amount": 1e13, "planned_month": "2026-12-01"}})~", "create_one_time_income: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_one_time_expense", R"~({"itemId": 1, "body": {"amount": -1e13}})~", "update_one_time_expense: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_one_time_transfer", R"~({"itemId": 1, "body": {"amount": 1e13}})~", "update_one_time_transfer: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"set_statement_window", R"~({"accountId": 3, "body": {"m1_amount": 1e13}})~", "set_statement_window: invalid: m1_amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"cc_set_mode", R"~({"accountId": 3, "body": {"mode": "fixed", "fixed_amount": 1e13}})~", "cc_set_mode: invalid: fixed_amount must be at most 1,000,000,000,000"},
    {"create_sandbox_stream", R"~({"sandboxId": 1, "body": {"label": "x", "amount": 1e13, "start_month": "2026-04-01"}})~", "create_sandbox_stream: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_sandbox_stream", R"~({"sandboxId": 1, "streamId": 3, "body": {"label": "x", "amount": 5, "start_month": "2026-04-01", "escalation_rate": 6}})~", "update_sandbox_stream: invalid: escalation_rate must be between -5 and 5 (500 % a year)"},
    {"create_sandbox_bill", R"~({"sandboxId": 1, "body": {"label": "x", "amount": -1e13, "start_month": "2026-04-01"}})~", "create_sandbox_bill: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_sandbox_bill", R"~({"sandboxId": 1, "billId": 6, "body": {"label": "x", "amount": 1e13, "start_month": "2026-04-01"}})~", "update_sandbox_bill: invalid: amount must be between -1,000,000,000,000 and 1,000,000,000,000"},
    {"update_account", R"~({"accountId": 3, "body": {"cc_closing_day": 0}})~", "update_account: invalid: cc_closing_day must be a day from 1 to 31"},
    {"update_account", R"~({"accountId": 3, "body": {"cc_closing_day": 32}})~", "update_account: invalid: cc_closing_day must be a day from 1 to 31"},
    {"create_account", R"~({"body": {"name": "x", "cc_payment_day": -1}})~", "create_account: invalid: cc_payment_day must be a day from 1 to 31"},
    {"update_account", R"~({"accountId": 3, "body": {"cc_payment_day": 9223372036854775807}})~", "update_account: invalid: cc_payment_day must be a day from 1 to 31"},
    {"update_bill", R"~({"billId": 3, "body": {"loan_term_months": 0}})~", "update_bill: invalid: loan_term_months must be from 1 to 1200"},
    {"create_bill", R"~({"body": {"label": "Loan", "default_amount": 100, "start_month": "2026-01-01", "loan_term_months": 1201}})~", "create_bill: invalid: loan_term_months must be from 1 to 1200"},
    {"update_account", R"~({"accountId": 1, "body": {"is_active": 2}})~", "update_account: invalid: is_active must be 0 or 1"},
    {"create_account", R"~({"body": {"name": "x", "cc_is_autopay": -1}})~", "create_account: invalid: cc_is_autopay must be 0 or 1"},
    {"update_bill", R"~({"billId": 3, "body": {"is_envelope": 999}})~", "update_bill: invalid: is_envelope must be 0 or 1"},
    {"update_bill", R"~({"billId": 3, "body": {"is_seasonal": -1}})~", "update_bill: invalid: is_seasonal must be 0 or 1"},
    {"update_bill", R"~({"billId": 3, "body": {"loan_is_amortized": 2}})~", "update_bill: invalid: loan_is_amortized must be 0 or 1"},
    {"create_bill", R"~({"body": {"label": "x", "default_amount": 1, "start_month": "2026-01-01", "is_active": 2}})~", "create_bill: invalid: is_active must be 0 or 1"},
    {"update_one_time_income", R"~({"itemId": 1, "body": {"is_milestone": 2}})~", "update_one_time_income: invalid: is_milestone must be 0 or 1"},
    {"create_one_time_expense", R"~({"body": {"label": "x", "amount": 1, "planned_month": "2026-12-01", "is_milestone": -1}})~", "create_one_time_expense: invalid: is_milestone must be 0 or 1"},
    {"update_milestone", R"~({"milestoneId": 1, "body": {"sandbox_session_id": 999}})~", "update_milestone: invalid: sandbox_session 999 not found"},
    {"update_account", R"~({"accountId": 1, "body": {"type": "savings and a great deal more text than forty characters"}})~", "update_account: invalid: an account's type can't be changed after it's created (checking → savings and a great deal more text than …); create a new account instead"},
};
// clang-format on

class BadInputTest : public ::testing::Test {
 protected:
  // Builds the seeded database that check() copies for each row. GoogleTest makes a new fixture
  // object for each test, so this runs once per test, not once per row, and no test sees a file
  // another one has used. The order matters: paths first, then the database, then the seed calls,
  // and last the snapshot of the bytes.
  void SetUp() override {
    // The seed file is written to during SetUp only. Calls under test get the path of the work
    // file instead, which is what lets one seed serve a whole table of rows.
    seed_ = dir_.file("seed.db");
    // Only the path is settled at this point; the file itself first appears when check() copies
    // the seed over it.
    work_ = dir_.file("work.db");
    // A local environment rather than the one of the process, so the test neither depends on nor
    // alters a variable set in the shell that runs it.
    MapEnv env;
    // Must be set before setup_db and the seed calls, since both receive this env and have to end
    // up on the same file.
    env.set("QUILLMARSH_DB", seed_);
    // The database has to exist on the real disk, because check() later copies it with
    // std::filesystem and reads its bytes back.
    RealFileSystem files;
    // Takes whatever setup_db logs, which keeps it out of the test output. Nothing is asserted
    // about its contents.
    std::ostringstream log;
    // Prepares the database before the first seed call uses it. It gets the same fixed clock as
    // the calls, so anything it derives from today's date agrees with what they derive.
    setup_db(env, files, clock_, log);
    // One context serves all the seed calls, so they share a single date and a single database
    // path.
    const Context context{clock_, env};
    // Each entry is a pair of texts, the command name and then its arguments as JSON. The seed
    // goes in through the same dispatcher the tests use, so its rows have passed the commands' own
    // rules. The order of the list matters to the tables above: they refer to rows by number, such
    // as account 3 with payment bill 1, and adding or moving a seed call can shift those numbers
    // and turn an expected refusal into a different one.
    for (const auto& call : qm::testing::kSeedCalls) {
      // The argument text is parsed on every call, just as check() does it, so seed entries and
      // table rows are written in the same form.
      Reply reply = dispatch_command(context, call[0], Json::parse(call[1]));
      // A fatal failure in SetUp makes GoogleTest skip the test body, so a broken seed shows up as
      // one clear message instead of a failure for each row. The message prints both the error
      // detail and the rejection, since either kind of refusal can be the cause.
      ASSERT_EQ(reply.kind, Kind::kOk) << call[0] << ": " << reply.error.detail << reply.rejection;
    }
    // Has to come after the last seed call, because this is the image a refused call is measured
    // against. Taken any earlier, it would lack the later seed rows, and every refusal would look
    // like a change to the file.
    seed_bytes_ = qm::testing::file_bytes(seed_);
  }

  // Runs one call on a fresh copy of the seeded file and checks it against what the row wants.
  void check(const char* name, const char* args, Kind kind, const std::string& want) {
    // Adds the command and its arguments to each failure reported until check() returns. All rows
    // pass through the same few assertions, so without it a failure would give the same source
    // line for every row and not say which one was meant.
    SCOPED_TRACE(std::string(name) + " " + args);
    // From the second row on the work file already exists, and copy_file reports an error for an
    // existing target unless told to overwrite. Replacing it also drops whatever an accepted call
    // wrote: a row that expects kOk may change its copy, and the next row must still start from
    // the seed for its ids and its byte comparison to hold.
    std::filesystem::copy_file(seed_, work_, std::filesystem::copy_options::overwrite_existing);
    // A new environment for each call, so nothing set for one row carries over to the next.
    MapEnv env;
    // Points the command at the copy. With the seed's path in its place, an accepted call could
    // write to the seed and spoil all the rows after it.
    env.set("QUILLMARSH_DB", work_);
    // Uses the same clock as the seed, so rules that look at the date give the same verdict on any
    // day the test runs. For instance, a projection_end_year of 1999 is refused as past against
    // the fixed year 2026.
    Reply reply = dispatch_command(Context{clock_, env}, name, Json::parse(args));
    // The kind is settled first, since it decides which field of the reply holds the text to
    // compare. A failure here returns from check() only, so the loop that called it goes on to the
    // next row. The message prints the error, the rejection and the value, so an unexpected
    // success shows what it answered; the value is cut to 200 characters because a full answer can
    // be very long.
    ASSERT_EQ(reply.kind, kind) << reply.error.detail << reply.rejection << dump_json(reply.value).substr(0, 200);
    // The kind wanted and the kind received are equal by now. The two refusals break out to the
    // file checks below, while an answer returns before them.
    switch (kind) {
      // The bridge's refusal: the arguments did not fit the command's signature, and the text is
      // in reply.rejection, not in the error.
      case Kind::kRejected:
        EXPECT_EQ(reply.rejection, want);
        break;
      // The command's own refusal: the arguments were well formed but broke one of its rules or a
      // constraint of the database. Its text is in reply.error.detail.
      case Kind::kError:
        EXPECT_EQ(reply.error.detail, want);
        break;
      // An answer is compared as serialized JSON text, so spacing and the order of keys count: the
      // statement window must come out as {"bill_id":null,"m1_amount":null, and so on, without
      // spaces.
      case Kind::kOk:
        // Without this test, a row that leaves its answer open would be compared with an empty
        // text and fail. It applies to answers alone; for a refusal, the wanted text is always
        // compared.
        if (!want.empty()) {
          EXPECT_EQ(dump_json(reply.value), want);
        }
        // Leaves before the file checks because an accepted command is allowed to write. A row
        // that expects kOk therefore says nothing about whether the file changed, even where the
        // answer is null or an empty list.
        return;
    }
    // Reached by both kinds of refusal. Comparing bytes is stricter than querying tables: a
    // committed write that puts back the same values would still be noticed, since SQLite also
    // updates a change counter in the file header. The comparison sits inside EXPECT_TRUE so that
    // a failure prints the short message; EXPECT_EQ would print the contents of two binary files.
    EXPECT_TRUE(qm::testing::file_bytes(work_) == seed_bytes_) << "a refused call changed the file";
    // SQLite names its rollback journal after the database with "-journal" added and keeps it in
    // the same directory. One that is still there after the call would mean a write transaction
    // was begun and not finished, which the main file's bytes alone might not show.
    EXPECT_FALSE(std::filesystem::exists(work_ + "-journal"));
  }

  // Holds the seed file and the work file of one test. It belongs to the fixture, so it lasts as
  // long as the test does, and the paths made from it in SetUp stay usable through every call of
  // check().
  qm::testing::TempDir dir_;
  // Today is 15 March 2026 for setup, seed and tests alike. The tables contain dates chosen around
  // it, so moving the clock can change which rule refuses a row, or whether one does. It has to be
  // the same object throughout, or the seed and the calls could disagree about the current month.
  FixedClock clock_{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{15}}};
  // Assigned once in SetUp and only read by check(). Keeping the seed's bytes in memory means the
  // seed file is not read again for each comparison, and the comparison does not depend on what
  // might have happened to that file since.
  std::string seed_, work_, seed_bytes_;
};

// Keeps the table complete: a command added to command_table() without a row in kRows fails here.
// The check goes one way, from the command table to the rows, so a row whose name is no longer in
// the command table is not reported by this test.
TEST_F(BadInputTest, EveryCommandHasARow) {
  // Holds std::string rather than const char*, because a set of pointers would compare addresses
  // and not the text. Being a set, it also folds repeated names together, so the two cc_set_mode
  // rows count as one covered command.
  std::set<std::string> covered;
  // Reads kRows only, so a command that appears in kBodyRows and nowhere else would still be
  // reported as having no row.
  for (const Row& row : kRows) covered.insert(row.name);
  // Walks the command table itself, not a list kept in the test, so a new command is picked up
  // without any change here.
  for (const CommandRow& command : command_table()) {
    // The set is searched by std::string, so the name is converted first. EXPECT rather than
    // ASSERT lets the loop run to its end, and one run lists every command that lacks a row.
    EXPECT_TRUE(covered.contains(std::string(command.name))) << command.name << " has no row";
  }
}

// Makes the first call of each row. For this_month with {"month": 5}, check() copies the seed,
// dispatches, finds kRejected, compares the whole rejection text and then verifies that the copy
// still equals the seed. Commands without arguments pass through the same loop but expect kOk, so
// their unknown key must be ignored and not refused.
TEST_F(BadInputTest, ABadArgumentIsRefusedByTheBridge) {
  // Each row starts from its own copy of the seed, so the order of the table has no influence, and
  // a failing row does not stop the ones after it.
  for (const Row& row : kRows) check(row.name, row.bad_args, row.args_kind, row.args_want);
}

// Makes the second call of each row, with arguments the bridge lets through. For update_bill with
// billId 999, the reply must be kError with "update_bill: invalid: bill 999 not found" and the
// file must be unchanged. For list_spending with the same bill, the reply must be kOk with an
// empty list, and check() ends there. A kRejected reply fails in this test for every row, which
// separates the command's own checks from those of the bridge.
TEST_F(BadInputTest, ABadBodyOrAnUnknownIdGetsTheCommandsOwnAnswer) {
  // Takes the other three fields of the same rows, so each row yields exactly one call in this
  // test and one in the previous test, on separate copies of the file.
  for (const Row& row : kRows) check(row.name, row.bad_body, row.body_kind, row.body_want);
}

// Each refusal leaves the file as it was, so the plan still projects.
TEST_F(BadInputTest, ABodyOutOfItsFieldsRulesIsRefusedBeforeAnythingIsWritten) {
  // The kind is fixed at kError, so a row fails both when the bridge turns it away and when the
  // command accepts it. Take update_account on account 3 with cc_closing_day 32: the integer
  // passes the bridge, the command refuses it because a day runs from 1 to 31, and check() then
  // compares the message and the bytes of the file. A rule that was applied only after a committed
  // write would give the right message and still fail on the bytes.
  for (const BodyRow& row : kBodyRows) check(row.name, row.args, Kind::kError, row.want);
}

}  // namespace
}  // namespace qm::commands
