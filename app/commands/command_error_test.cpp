/*
 * Pins how an error's code follows from its text, and the exact JSON an error turns into.
 */
#include "app/commands/command_error.h"

#include <gtest/gtest.h>

namespace qm::commands {
namespace {

// The case holding both markers has the budget phrase first and still expects "confirm_required",
// so the order of the checks decides, not the position in the text. "Confirm_Required" and the
// phrase without its apostrophe show that matching is exact.
TEST(CommandErrorCode, FirstMatchingMarkerDecides) {
  struct Case {
    const char* detail;
    const char* code;
  } cases[] = {
      {"", "error"},
      {"cc_set_mode: invalid: confirm_required: 2 scheduled payment change(s) will be removed by this mode "
       "switch",
       "confirm_required"},
      {"strategy_apply: invalid: monthly budget $10.00 is below the cards' combined minimum payments $50.00",
       "budget_below_minimum"},
      {"below the cards' combined minimum payments and confirm_required", "confirm_required"},
      {"Confirm_Required", "error"},
      {"below the cards combined minimum payments", "error"},
      {"open db: sqlite: unable to open database file", "error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    CommandError error = command_error(c.detail);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.detail, c.detail);
    EXPECT_EQ(command_error_from_str(c.detail), error);
  }
}

TEST(CommandError, SerialisesAsCodeAndDetail) {
  EXPECT_EQ(dump_json(serialize_command_error(command_error("label required"))),
            R"({"code":"error","detail":"label required"})");
}

}  // namespace
}  // namespace qm::commands
