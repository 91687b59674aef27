/*
 * Exercises the chart commands against a database that already holds one seed chart with one
 * series. Calls go in as JSON by command name, and results are checked in the answer and with SQL
 * on chart_configurations and chart_series. Several tests run a table of cases in one database, so
 * a case may build on the previous one unless the loop resets the rows. Ids in the expected values
 * count on from the seed's chart 1 and series 1.
 */
#include "app/commands/chart_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/write_command_test.h"

namespace qm::commands {
namespace {

using Rows = std::vector<std::string>;

// These lists must match the error messages character for character, including order and spacing,
// because they are appended to the expected refusal texts.
constexpr const char* kChartTypes = R"(["line", "bar", "stacked_area"])";
constexpr const char* kSeriesTypes =
    R"(["account", "income_stream", "bill", "net_worth", "total_income", "total_expenses"])";

class ChartCommandsTest : public testing::WriteCommandTest {
 protected:
  // Charts can point to session 1, while session 9, used in the refusal cases, does not exist and
  // trips the foreign key.
  ChartCommandsTest() { sql("INSERT INTO sandbox_sessions (id, label) VALUES (1, 'What if')"); }

  // The series of a chart record as "type:sort_order" in the answer's order.
  static Rows series_of(const Json& chart) {
    Rows found;
    for (const Json& s : chart["series"]) {
      found.push_back(s["series_type"].get<std::string>() + ":" + dump_json(s["sort_order"]));
    }
    return found;
  }

  Rows flags() { return rows("SELECT label || ':' || is_default FROM chart_configurations ORDER BY id"); }
};

// An update with an empty body serves as a read: it changes none of the chart's settings and
// answers the full record. It does stamp updated_at, which is why that field is compared with
// today's date.
TEST_F(ChartCommandsTest, TheSeedChartReadsBackWithItsSeries) {
  Json seed = ok("update_chart", id_body_args("chartId", 1, "{}"));
  // The size check catches a key that is added to or lost from the record, which the checks of
  // single fields below would not notice.
  ASSERT_EQ(seed.size(), 10u);
  EXPECT_EQ(seed["id"], 1);
  EXPECT_EQ(seed["label"], "Net worth overview");
  EXPECT_EQ(seed["chart_type"], "line");
  EXPECT_TRUE(seed["date_range_months"].is_null());
  EXPECT_EQ(seed["is_default"], 1);
  EXPECT_TRUE(seed["sandbox_session_id"].is_null());
  EXPECT_TRUE(seed["notes"].is_null());
  EXPECT_EQ(seed["created_at"], row("SELECT created_at FROM chart_configurations"));
  EXPECT_EQ(seed["updated_at"], row("SELECT date('now')"));
  // The dump lists keys alphabetically, not in column order, so the expected text has to do the
  // same.
  EXPECT_EQ(
      dump_json(seed["series"]),
      R"([{"chart_id":1,"color_hex":null,"id":1,"label_override":"Net worth","series_type":"net_worth",)"
      R"("show_sandbox_overlay":0,"sort_order":1,"source_id":null}])");
}

// The items arrive with sort orders 3, 1, 2 and must come back as 1, 2, 3. Ids still follow the
// array: the seed series is 1, the bill 2, the account 3, which is why the first series in the
// answer has id 3.
TEST_F(ChartCommandsTest, CreateStoresTheChartAndItsSeriesInSortOrder) {
  Json chart = ok("create_chart", body_args(R"({"label": "Mix", "chart_type": "bar", "date_range_months": 24,
      "sandbox_session_id": 1, "notes": "n", "series": [
        {"series_type": "bill", "sort_order": 3},
        {"series_type": "account", "source_id": 77, "label_override": "A", "color_hex": "red",
         "show_sandbox_overlay": 2, "sort_order": 1},
        {"series_type": "total_income", "sort_order": 2, "source_id": 1.0}]})"));
  EXPECT_EQ(chart.size(), 10u);
  EXPECT_EQ(chart["id"], 2);
  EXPECT_EQ(chart["chart_type"], "bar");
  EXPECT_EQ(chart["date_range_months"], 24);
  EXPECT_EQ(chart["is_default"], 0);
  EXPECT_EQ(chart["sandbox_session_id"], 1);
  EXPECT_EQ(series_of(chart), (Rows{"account:1", "total_income:2", "bill:3"}));
  EXPECT_EQ(dump_json(chart["series"][0]),
            R"({"chart_id":2,"color_hex":"red","id":3,"label_override":"A","series_type":"account",)"
            R"("show_sandbox_overlay":2,"sort_order":1,"source_id":77})");
  // 1.0 is a floating point number in JSON, not an integer, so the source_id is dropped without an
  // error.
  EXPECT_TRUE(chart["series"][1]["source_id"].is_null());

  struct Case {
    const char* body;
    Rows series;
  } cases[] = {
      // Equal sort orders come out by id, which is the array's order.
      {R"({"label": "Three", "series": [{"series_type": "bill"}, {"series_type": "account"},
          {"series_type": "net_worth"}]})",
       {"bill:0", "account:0", "net_worth:0"}},
      {R"({"label": "None", "series": []})", {}},
      {R"({"label": "No array", "series": {"series_type": "bill"}})", {}},
      {R"({"label": "Typed", "chart_type": 7})", {}},
  };
  // All four charts must end up as "line": three give no chart_type and the last gives a number,
  // which counts as none.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json made = ok("create_chart", body_args(c.body));
    EXPECT_TRUE(made["series"].is_array());
    EXPECT_EQ(series_of(made), c.series);
    EXPECT_EQ(made["chart_type"], "line");
  }
}

// Two kinds of refusal meet here. Errors from reading the body have no command prefix and come
// first; those from the writer start with "create_chart:". Among the latter chart_type is checked
// before series_type, as the case with both wrong shows, and the foreign key fails last. Type
// names are compared exactly, without trimming or ignoring case.
TEST_F(ChartCommandsTest, CreateRefusalsStoreNothing) {
  const std::string chart_type =
      std::string("create_chart: invalid: chart_type must be one of ") + kChartTypes;
  const std::string series_type =
      std::string("create_chart: invalid: series_type must be one of ") + kSeriesTypes;
  struct Case {
    const char* body;
    std::string detail;
  } cases[] = {
      // The series are read before the label.
      {R"({"series": [{"label_override": "x"}]})", "series_type required"},
      {R"({"label": "x", "series": [{"series_type": "bill"}, 5]})", "series_type required"},
      {R"({"label": "x", "series": [{"series_type": 7}]})", "series_type required"},
      {R"({})", "label required"},
      {R"(null)", "label required"},
      {R"({"label": 5, "series": [{"series_type": "bill"}]})", "label required"},
      {R"({"label": "x", "chart_type": ""})", chart_type},
      {R"({"label": "x", "chart_type": "area"})", chart_type},
      {R"({"label": "x", "chart_type": "Line"})", chart_type},
      {R"({"label": "x", "chart_type": " line"})", chart_type},
      {R"({"label": "x", "chart_type": "area", "series": [{"series_type": "Account"}]})", chart_type},
      {R"({"label": "x", "series": [{"series_type": "account"}, {"series_type": "Account"}]})", series_type},
      {R"({"label": "x", "series": [{"series_type": "line"}]})", series_type},
      {R"({"label": "x", "sandbox_session_id": 9, "series": [{"series_type": "bill"}]})",
       "create_chart: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases) expect_refused("create_chart", body_args(c.body), c.detail);
}

// Create and update differ on the value 2: creating with it clears the other charts' flags, while
// updating stores it and leaves the seed's flag at 1. Neither true nor 1.0 is read as an integer,
// so create falls back to 0 and update keeps what was stored.
TEST_F(ChartCommandsTest, TheDefaultFlagIsClearedOnlyByItsOwnValues) {
  ok("create_chart", body_args(R"({"label": "Sandbox", "sandbox_session_id": 1})"));
  struct Case {
    const char* name;
    std::string args;
    Rows flags;
  } cases[] = {
      {"create_chart",
       body_args(R"({"label": "New", "is_default": 1})"),
       {"Net worth overview:0", "Sandbox:0", "New:1"}},
      {"create_chart",
       body_args(R"({"label": "New", "is_default": 2})"),
       {"Net worth overview:0", "Sandbox:0", "New:2"}},
      {"create_chart",
       body_args(R"({"label": "New", "is_default": true})"),
       {"Net worth overview:1", "Sandbox:0", "New:0"}},
      {"create_chart",
       body_args(R"({"label": "New", "is_default": 1.0})"),
       {"Net worth overview:1", "Sandbox:0", "New:0"}},
      {"update_chart",
       id_body_args("chartId", 2, R"({"is_default": 1})"),
       {"Net worth overview:0", "Sandbox:1"}},
      {"update_chart",
       id_body_args("chartId", 2, R"({"is_default": 2})"),
       {"Net worth overview:1", "Sandbox:2"}},
      {"update_chart",
       id_body_args("chartId", 2, R"({"is_default": true})"),
       {"Net worth overview:1", "Sandbox:0"}},
      {"update_chart",
       id_body_args("chartId", 1, R"({"is_default": 0})"),
       {"Net worth overview:0", "Sandbox:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Puts each case back to the same start: charts made by earlier cases go, and the comparison
    // (id = 1) yields 1 for the seed chart and 0 for the sandbox one.
    sql("DELETE FROM chart_configurations WHERE id > 2;"
        "UPDATE chart_configurations SET is_default = (id = 1)");
    ok(c.name, c.args);
    EXPECT_EQ(flags(), c.flags);
  }
}

// The chart 'Old' does not carry the default flag, yet its updated_at moves when another chart
// becomes the default, since clearing touches all charts and not just the flagged one. Creating
// with is_default 0 clears nothing and leaves the old date.
TEST_F(ChartCommandsTest, ClearingTheFlagStampsEveryChart) {
  sql("INSERT INTO chart_configurations (label, sandbox_session_id, updated_at) VALUES ('Old', 1, "
      "'2000-01-01')");
  // SQLite answers a comparison with 1 or 0, so the query tells directly whether the stamp is
  // today's date.
  const std::string stamps = "SELECT updated_at = date('now') FROM chart_configurations WHERE label = 'Old'";
  ok("create_chart", body_args(R"({"label": "Plain", "is_default": 0})"));
  EXPECT_EQ(row(stamps), "0");
  ok("create_chart", body_args(R"({"label": "Default", "is_default": 1})"));
  EXPECT_EQ(row(stamps), "1");
}

// The cases run in order on the same chart, and later ones expect what earlier ones stored, such
// as the 60 months. A null leaves a column as it is, so session 1 stays after the last case. An
// empty notes text is a value and is stored, which gives the empty last field after the final bar.
TEST_F(ChartCommandsTest, UpdateChangesOnlyWhatItIsGivenAndNeverTheSeries) {
  const std::string columns =
      "SELECT label, chart_type, date_range_months, is_default, sandbox_session_id, notes FROM "
      "chart_configurations WHERE id = 1";
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {R"({})", "Net worth overview|line|NULL|1|NULL|NULL"},
      {R"({"series": [{"series_type": "bill"}], "label": null, "chart_type": 5, "is_default": 1.0})",
       "Net worth overview|line|NULL|1|NULL|NULL"},
      {R"({"label": "Worth", "chart_type": "stacked_area", "date_range_months": 60, "notes": ""})",
       "Worth|stacked_area|60|1|NULL|"},
      {R"({"sandbox_session_id": 1, "date_range_months": null, "notes": null})",
       "Worth|stacked_area|60|1|1|"},
      {R"({"sandbox_session_id": null})", "Worth|stacked_area|60|1|1|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Json chart = ok("update_chart", id_body_args("chartId", 1, c.body));
    EXPECT_EQ(row(columns), c.want);
    EXPECT_EQ(series_of(chart), (Rows{"net_worth:1"}));
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM chart_series"), (Rows{"1"}));
}

// An invalid chart_type is refused before the chart is looked up: chart 99 with "area" gets the
// type message, and with an empty body "not found".
TEST_F(ChartCommandsTest, UpdateRefusalsChangeNothing) {
  const std::string chart_type =
      std::string("update_chart: invalid: chart_type must be one of ") + kChartTypes;
  struct Case {
    int64_t chart;
    const char* body;
    std::string detail;
  } cases[] = {
      {99, R"({})", "update_chart: invalid: chart 99 not found"},
      {99, R"({"chart_type": "area"})", chart_type},
      {1, R"({"chart_type": ""})", chart_type},
      {1, R"({"sandbox_session_id": 9})", "update_chart: sqlite: FOREIGN KEY constraint failed"},
  };
  for (const auto& c : cases)
    expect_refused("update_chart", id_body_args("chartId", c.chart, c.body), c.detail);

  // A series row of another type fails the read of the whole chart; an unreadable chart is not found.
  sql("UPDATE chart_series SET sort_order = 'x'");
  expect_refused("update_chart", id_body_args("chartId", 1, R"({"label": "x"})"),
                 "update_chart: sqlite: Invalid column type Text at index: 7, name: sort_order");
  // The sort order is made readable again first, so that the blob in notes is the only cause of
  // the next refusal.
  sql("UPDATE chart_series SET sort_order = 1; UPDATE chart_configurations SET notes = X'00'");
  expect_refused("update_chart", id_body_args("chartId", 1, R"({"label": "x"})"),
                 "update_chart: invalid: chart 1 not found");
}

// Only the deleted chart's series go with it; chart 2 keeps its own. The default flag is not
// handed on, so 'Kept' stays at 0 although no default chart is left.
TEST_F(ChartCommandsTest, DeleteTakesTheSeedsSeriesAndFailsTheSecondTime) {
  ok("create_chart", body_args(R"({"label": "Kept", "series": [{"series_type": "bill"}]})"));
  EXPECT_TRUE(ok("delete_chart", id_args("chartId", 1)).is_null());
  EXPECT_EQ(rows("SELECT label || ':' || is_default FROM chart_configurations"), (Rows{"Kept:0"}));
  EXPECT_EQ(rows("SELECT chart_id, series_type FROM chart_series"), (Rows{"2|bill"}));
  expect_refused("delete_chart", id_args("chartId", 1), "delete_chart: invalid: chart 1 not found");
}

TEST_F(ChartCommandsTest, AddSeriesStoresDuplicatesAndAnswersTheRecord) {
  Json added = ok("add_chart_series", id_body_args("chartId", 1, R"({"series_type": "total_income"})"));
  EXPECT_EQ(dump_json(added),
            R"({"chart_id":1,"color_hex":null,"id":2,"label_override":null,"series_type":"total_income",)"
            R"("show_sandbox_overlay":0,"sort_order":0,"source_id":null})");
  ok("add_chart_series",
     id_body_args("chartId", 1, R"({"series_type": "bill", "source_id": 4, "sort_order": 1})"));
  ok("add_chart_series",
     id_body_args("chartId", 1, R"({"series_type": "bill", "source_id": 4, "sort_order": 1})"));
  // The two equal bill series are both kept, as ids 3 and 4. Three series share sort order 1 and
  // come out by id, so the seed's net_worth with id 1 is ahead of them, while total_income leads
  // with sort order 0.
  Json chart = ok("update_chart", id_body_args("chartId", 1, "{}"));
  EXPECT_EQ(series_of(chart), (Rows{"total_income:0", "net_worth:1", "bill:1", "bill:1"}));
  EXPECT_EQ(chart["series"][2]["id"], 3);
  EXPECT_EQ(chart["series"][3]["id"], 4);
}

// The body is read first, then the type is checked against the list, then the chart is looked up.
// Chart 99 therefore appears with two different messages, depending on whether its series type is
// valid.
TEST_F(ChartCommandsTest, AddSeriesRefusalsStoreNothing) {
  const std::string series_type =
      std::string("add_chart_series: invalid: series_type must be one of ") + kSeriesTypes;
  struct Case {
    int64_t chart;
    const char* body;
    std::string detail;
  } cases[] = {
      {1, R"({})", "series_type required"},
      {1, R"(null)", "series_type required"},
      {1, R"(["bill"])", "series_type required"},
      {99, R"({"series_type": "line"})", series_type},  // the type is checked before the chart is looked up
      {1, R"({"series_type": "Bill"})", series_type},
      {99, R"({"series_type": "bill"})", "add_chart_series: invalid: chart 99 not found"},
  };
  for (const auto& c : cases) {
    expect_refused("add_chart_series", id_body_args("chartId", c.chart, c.body), c.detail);
  }
}

// Deleting a series that does not match is answered with null like a real deletion, whereas
// deleting an unknown chart is refused. The answer thus does not tell whether a row went, and the
// test has to look at the table.
TEST_F(ChartCommandsTest, DeleteSeriesOnlyThroughItsOwnChart) {
  ok("create_chart", body_args(R"({"label": "Other"})"));
  const auto remove = [&](int64_t chart, int64_t series) {
    return ok("delete_chart_series",
              "{\"chartId\": " + std::to_string(chart) + ", \"seriesId\": " + std::to_string(series) + "}");
  };
  // Three calls that must delete nothing: the series under another existing chart, an unknown
  // series under the right chart, and the series under an unknown chart. Only the later call with
  // chart 1 and series 1 together removes the row.
  EXPECT_TRUE(remove(2, 1).is_null());
  EXPECT_TRUE(remove(1, 99).is_null());
  EXPECT_TRUE(remove(99, 1).is_null());
  EXPECT_EQ(rows("SELECT id, chart_id FROM chart_series"), (Rows{"1|1"}));
  EXPECT_TRUE(remove(1, 1).is_null());
  EXPECT_EQ(rows("SELECT id FROM chart_series"), (Rows{}));
}

}  // namespace
}  // namespace qm::commands
