/*
 * Checks how format() pairs placeholders with arguments, including too few and too many of them.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qm {
namespace {

TEST(Format, FillsPlaceholdersInOrder) {
  EXPECT_EQ(format("bill {} not found", int64_t{-12}), "bill -12 not found");
  EXPECT_EQ(format("{} {} {}: change '{}'", "bill", 7, std::string("2025-01-01"), std::string_view("set")),
            "bill 7 2025-01-01: change 'set'");
  EXPECT_EQ(format("invalid args `{}` for command `{}`: {}", "billId", "get_bill", "missing"),
            "invalid args `billId` for command `get_bill`: missing");
  // The doubled braces are unescaped to "{}" in the output and take no argument, so 'x' goes to
  // the later placeholder.
  EXPECT_EQ(format("{{}} stays {}", 'x'), "{} stays x");
  EXPECT_EQ(format("{} and {}", 1), "1 and {}");     // missing argument keeps the placeholder
  EXPECT_EQ(format("no placeholder", 1), "no placeholder");  // extra argument is dropped
  // The largest unsigned 64-bit value would print as -1 if it passed through a signed type.
  EXPECT_EQ(format("{}", uint64_t{18446744073709551615u}), "18446744073709551615");
}

}  // namespace
}  // namespace qm
