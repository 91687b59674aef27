/*
 * Runs app_data_dir over hand-made sets of variables, covering the order of choice, the empty
 * values and the refusal.
 */
#include "app/app_data_dir.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(AppDataDir, PrefersXdgDataHomeThenHome) {
  struct Case {
    const char* name;
    std::map<std::string, std::string, std::less<>> vars;
    const char* want;  // null: refused
  } cases[] = {
      {"xdg", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/org.quillmarsh.Quillmarsh"},
      {"empty xdg", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/org.quillmarsh.Quillmarsh"},
      {"home only", {{"HOME", "/home/u"}}, "/home/u/.local/share/org.quillmarsh.Quillmarsh"},
      {"empty home", {{"HOME", ""}}, nullptr},
      {"nothing", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dir = app_data_dir(MapEnv(c.vars));
    if (c.want == nullptr) {
      EXPECT_FALSE(dir.has_value());
    } else {
      // ASSERT rather than EXPECT, since reading *dir without a value is undefined; a failure here
      // also skips the cases that remain.
      ASSERT_TRUE(dir.has_value()) << dir.error();
      EXPECT_EQ(*dir, c.want);
    }
  }
}

}  // namespace
}  // namespace qm
