/*
 * Runs db_path over a table of fixed environments and compares either the path or the exact error
 * text. The rows cover the order of choice: QUILLMARSH_DB first, then XDG_DATA_HOME, then HOME.
 */
#include "app/db_path.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Spelled out instead of reusing kEmptyDbVariable, so that a change to the user's message fails
// the test.
constexpr const char* kEmptyRefusal = "QUILLMARSH_DB is set but empty: give the database's path or unset it";

TEST(DbPath, EnvironmentChoosesTheFile) {
  struct Case {
    const char* name;
    // The same map type, comparator included, that MapEnv's constructor takes.
    std::map<std::string, std::string, std::less<>> vars;
    std::expected<std::string, std::string> want;
  } cases[] = {
      {"QUILLMARSH_DB as it stands, untrimmed and relative",
       {{"QUILLMARSH_DB", " plans/my.db "}, {"XDG_DATA_HOME", "/xdg"}},
       " plans/my.db "},
      {"QUILLMARSH_DB that is not valid UTF-8 is passed over",
       {{"QUILLMARSH_DB", "bad\xff.db"}, {"XDG_DATA_HOME", "/xdg"}},
       "/xdg/org.quillmarsh.Quillmarsh/data/quillmarsh.db"},
      {"QUILLMARSH_DB set but empty is refused, never taken for the per-user file",
       {{"QUILLMARSH_DB", ""}, {"XDG_DATA_HOME", "/xdg"}},
       std::unexpected(kEmptyRefusal)},
      {"QUILLMARSH_DB set but empty is refused when no folder could be had either",
       {{"QUILLMARSH_DB", ""}, {"XDG_DATA_HOME", ""}, {"HOME", ""}},
       std::unexpected(kEmptyRefusal)},
      {"XDG_DATA_HOME set but empty counts as unset",
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
       "/home/u/.local/share/org.quillmarsh.Quillmarsh/data/quillmarsh.db"},
      {"unset: the per-user data folder",
       {{"HOME", "/home/u"}},
       "/home/u/.local/share/org.quillmarsh.Quillmarsh/data/quillmarsh.db"},
      {"neither gives a folder",
       {{"XDG_DATA_HOME", ""}, {"HOME", ""}},
       std::unexpected("app_data_dir: neither XDG_DATA_HOME nor HOME is set")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = db_path(MapEnv(c.vars));
    // The message picks its side by got, because reading the value of a failed result is
    // undefined.
    EXPECT_EQ(got, c.want) << (got ? "the path " + *got : "the error " + got.error());
  }
}

}  // namespace
}  // namespace qm
