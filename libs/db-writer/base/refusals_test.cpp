/*
 * Pins the exact wording of both refusals and the exact matching of allowed values, without a
 * database.
 */
#include "db-writer/base/refusals.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Refusals, NotFoundNamesTheEntityAndTheIdAsGiven) {
  EXPECT_EQ(not_found("bill", 12), WriteError::invalid("bill 12 not found"));
  EXPECT_EQ(not_found("bill schedule entry", -1), WriteError::invalid("bill schedule entry -1 not found"));
}

TEST(Refusals, OneOfListsTheValuesQuotedInTestOrder) {
  struct Case {
    const char* value;
    bool passes;
  } cases[] = {{"line", true}, {"stacked_area", true}, {"Line", false}, {"line ", false}, {"", false}};
  // The refused values differ from "line" by case, by a trailing space and by being empty; all
  // give the same text, since the message does not quote the refused value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto checked = check_one_of("chart_type", c.value, {"line", "bar", "stacked_area"});
    EXPECT_EQ(checked.has_value(), c.passes);
    if (!checked) {
      EXPECT_EQ(checked.error().text(),
                "invalid: chart_type must be one of [\"line\", \"bar\", \"stacked_area\"]");
    }
  }
}

}  // namespace
}  // namespace qm
