/*
 * Fixes the exact wording of both error types, through text() and through the free functions that
 * must agree with it.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

#include <string>

#include "core/format.h"

namespace qm {
namespace {

TEST(WriteErrorText, PrefixesTheVariant) {
  EXPECT_EQ(WriteError::invalid("bad month: 2024-2").text(), "invalid: bad month: 2024-2");
  EXPECT_EQ(write_error_text(WriteError::sqlite("FOREIGN KEY constraint failed")),
            "sqlite: FOREIGN KEY constraint failed");
}

TEST(LoaderErrorText, GivesEachVariantsText) {
  struct Case {
    LoaderError error;
    std::string want;
  } cases[] = {
      {LoaderError::sqlite("unable to open database file"), "sqlite: unable to open database file"},
      {LoaderError::month_parse("trailing input"), "month parse: trailing input"},
      {LoaderError::no_baseline(), "no baseline scenario found (set is_baseline = 1 on one scenario)"},
      {LoaderError::schema_too_new(kSupportedSchemaVersion + 1),
       format("this database (schema v{}) is newer than this version of Quillmarsh supports (schema v{}) "
              "\xE2\x80\x94 update the app before opening it",
              kSupportedSchemaVersion + 1, kSupportedSchemaVersion)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.error.text(), c.want);
    EXPECT_EQ(loader_error_text(c.error), c.want);
  }
}

}  // namespace
}  // namespace qm
