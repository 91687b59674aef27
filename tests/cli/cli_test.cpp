// Runs the built quillmarsh-cli on a database in a fresh temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/json.h"

namespace {

namespace fs = std::filesystem;

// Checks the command-line program from the outside, by its exit code, standard output and standard
// error. A run goes through the fixture's helpers: they build a shell command, feed standard input
// from a file, send both outputs to files and read these back into a CliRun. The runs of one test
// share the database at db_, so tests that need stored data run "setup" first, while others rely
// on the database not being there. Answers are parsed as JSON where the content matters and
// compared as text where the exact bytes do.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Single-quotes a text for the shell.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // A single-quoted shell string cannot hold a single quote, so this closes the string, adds
      // an escaped quote and opens it again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// A JSON value nested `levels` deep: arrays [[...]] or objects {"a":{"a":...}}, with 1 innermost.
std::string nested(size_t levels, bool objects) {
  std::string text;
  // An object level takes six bytes, five for {"a": and one for the closing brace, and the
  // innermost 1 adds one more. Arrays need only two bytes a level, so the reservation is enough
  // for both.
  text.reserve(levels * 6 + 1);
  for (size_t i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
  text += "1";
  text.append(levels, objects ? '}' : ']');
  return text;
}

// What one run left behind. An exit_code of -1 means that the shell did not exit normally, so it
// cannot be mistaken for a code the program gave.
struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// GoogleTest makes a new fixture object for each test, so no test sees another's files. Within a
// test the database stays between runs, which is how a later call finds what an earlier setup or
// batch stored.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "qm-cli-test-XXXXXX").string();  // honours TMPDIR
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and tmpl is the real folder name only after this line.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // The "data" folder is not created here: a successful setup has to make it along with the
    // file.
    db_ = dir_ / "data" / "quillmarsh.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the invoker with QUILLMARSH_DB set to this test's file and the given standard input.
  CliRun cli(const std::string& args, const std::string& input = "") { return cli_at(db_.string(), args, input); }

  // The same with QUILLMARSH_DB set to db.
  CliRun cli_at(const std::string& db, const std::string& args, const std::string& input = "") {
    return cli_env("QUILLMARSH_DB=" + quoted(db), args, input);
  }

  // The same with the given shell assignments before the command; a run that outlasts 60 s is killed, so
  // that a hang fails the test.
  CliRun cli_env(const std::string& assignments, const std::string& args, const std::string& input = "") {
    // These three files are overwritten by the next run in the same test, so the outputs are
    // copied into the CliRun before returning.
    fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(in, std::ios::binary) << input;
    // The assignments and args go into the command unquoted, so that the shell splits them into
    // words. A caller must quote a value that holds spaces or shell characters itself.
    std::string command = assignments + " timeout -s KILL 60 " + QM_CLI_PATH + " " + args +
                          " <" + quoted(in.string()) + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    int status = std::system(command.c_str());
    CliRun run;
    // std::system gives a wait status, not an exit code. WEXITSTATUS has a meaning only after a
    // normal exit, so that is checked first.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_file(out);
    run.err = read_file(err);
    return run;
  }

  fs::path dir_;
  fs::path db_;
};

TEST_F(CliTest, SetupThenCallAnswersOnStandardOutput) {
  CliRun setup = cli("setup");
  EXPECT_EQ(setup.exit_code, 0);
  EXPECT_EQ(setup.out, "");
  // This stops the test on failure, because the calls below need the file.
  ASSERT_TRUE(fs::exists(db_));

  CliRun settings = cli("call get_settings");
  EXPECT_EQ(settings.exit_code, 0) << settings.out << settings.err;
  qm::Json row = qm::Json::parse(settings.out);
  EXPECT_TRUE(row["birth_year"].is_null());
  EXPECT_TRUE(row["projection_end_year"].is_number_integer());

  // The "-" argument makes the program read the JSON arguments from standard input.
  CliRun project = cli("call project -", R"({"req": {"start_month": "2030-01", "end_month": "2030-03"}})");
  EXPECT_EQ(project.exit_code, 0) << project.out << project.err;
  qm::Json doc = qm::Json::parse(project.out);
  EXPECT_EQ(doc["start_month"], "2030-01-01");
  // Both end months count: January, February and March 2030 make three.
  EXPECT_EQ(doc["months"].size(), 3u);
}

TEST_F(CliTest, ExitCodesTellTheKindOfAnswer) {
  ASSERT_EQ(cli("setup").exit_code, 0);
  // Code 1 is a command that ran into an error, answered as an object with code and detail. Code 2
  // is a call refused for its name or arguments, answered as a bare JSON string. Code 3 is a wrong
  // command line, malformed JSON included, with nothing on standard output and the usage on
  // standard error. "Project" shows that command names are case-sensitive.
  struct Case {
    const char* args;
    int exit_code;
    const char* out;
  } cases[] = {
      {R"(call mark_complete '{"eventType":"Bill","eventId":1}')", 1,
       "{\"code\":\"error\",\"detail\":\"mark_complete: invalid: Invalid event_type: Bill\"}\n"},
      {"call Project", 2, "\"Command Project not found\"\n"},
      {R"(call mark_complete '{"eventType":"bill"}')", 2,
       "\"invalid args `eventId` for command `mark_complete`: command mark_complete missing required key "
       "eventId\"\n"},
      {"call", 3, ""},
      {"call get_settings '{' ", 3, ""},
      {"frobnicate", 3, ""},
      {"", 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    CliRun run = cli(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, c.out);
    if (c.exit_code == 3) {
      EXPECT_NE(run.err.find("usage: quillmarsh-cli"), std::string::npos);
    }
  }
}

TEST_F(CliTest, MissingDatabaseIsACommandError) {
  CliRun run = cli("call get_settings");
  EXPECT_EQ(run.exit_code, 1);
  qm::Json error = qm::Json::parse(run.out);
  EXPECT_EQ(error["code"], "error");
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(error["detail"].get<std::string>().rfind("open db: ", 0), 0u) << run.out;
  // A read must not leave a new, empty database behind.
  EXPECT_FALSE(fs::exists(db_));
}

// The two documents are answered as text; a batch puts that text in its "ok" line as call prints it.
TEST_F(CliTest, BatchAnswersTheDocumentsAsCallPrintsThem) {
  ASSERT_EQ(cli("setup").exit_code, 0);
  struct Case {
    const char* cmd;
    const char* args;
  } cases[] = {
      {"project", R"({"req": {"start_month": "2030-01", "end_month": "2030-03"}})"},
      {"this_month", R"({"month": "2030-05-01"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmd);
    CliRun call = cli(std::string("call ") + c.cmd + " -", c.args);
    ASSERT_EQ(call.exit_code, 0) << call.out << call.err;
    // Besides the type, this ensures that the output is not empty, so size() - 1 below cannot wrap
    // around.
    ASSERT_TRUE(qm::Json::parse(call.out).is_object());
    CliRun batch = cli("batch", qm::dump_json(qm::Json{{"cmd", c.cmd}, {"args", qm::Json::parse(c.args)}}) + "\n");
    // Dropping the last character removes call's newline, so the text fits inside the batch line.
    // Comparing strings rather than parsed JSON also catches differences in key order or number
    // format.
    EXPECT_EQ(batch.out, "{\"ok\":" + call.out.substr(0, call.out.size() - 1) + "}\n");
  }
}

TEST_F(CliTest, BatchAnswersEachLineAndGoesOn) {
  ASSERT_EQ(cli("setup").exit_code, 0);
  // Eight lines go in, one of them blank. The blank line gets no answer, so seven come out, in
  // input order.
  std::string input =
      R"({"cmd": "mark_complete", "args": {"eventType": "bill", "eventId": 4, "month": "2030-05"}})"
      "\n"
      "not json\n"
      R"({"cmd": "nope", "args": {}})"
      "\n"
      "[1, 2]\n"
      R"({"args": {}})"
      "\n"
      "\n"
      R"({"cmd": "mark_incomplete", "args": {"eventType": "x", "eventId": 4}})"
      "\n"
      R"({"cmd": "mark_incomplete", "args": {"eventType": "bill", "eventId": 4, "month": "2030-05-01"}})"
      "\n";
  CliRun run = cli("batch", input);
  // Refused and failed lines do not change the exit code of the batch: a caller has to look at the
  // answers.
  EXPECT_EQ(run.exit_code, 0);
  std::istringstream lines(run.out);
  std::vector<qm::Json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(qm::Json::parse(line));
  ASSERT_EQ(answers.size(), 7u) << run.out;
  EXPECT_EQ(answers[0]["ok"]["month"], "2030-05-01");
  EXPECT_EQ(answers[1], qm::Json({{"rejected", "batch line is not valid JSON"}}));
  EXPECT_EQ(answers[2], qm::Json({{"rejected", "Command nope not found"}}));
  EXPECT_EQ(answers[3], qm::Json({{"rejected", "batch line is not a JSON object"}}));
  EXPECT_EQ(answers[4], qm::Json({{"rejected", "batch line has no \"cmd\" string"}}));
  // "error" marks a command that was reached and failed, and "rejected" a line that was turned
  // away before that.
  EXPECT_EQ(answers[5]["error"]["detail"], "mark_incomplete: invalid: Invalid event_type: x");
  // The key is checked as well as the null value, so that an answer without "ok" cannot pass as a
  // successful null.
  EXPECT_TRUE(answers[6].contains("ok") && answers[6]["ok"].is_null()) << answers[6];
}

// One batch builds an income plan line by line and projects it in the same run.
TEST_F(CliTest, BatchMakesAnIncomePlanAndProjectsIt) {
  ASSERT_EQ(cli("setup").exit_code, 0);
  // Later lines refer to ids that earlier lines produce. The new scenario is expected to get id 2,
  // the account and the income stream id 1, so the order of the lines matters.
  const char* const lines_in[] = {
      R"({"cmd": "create_account", "args": {"body": {"name": "Checking"}}})",
      R"({"cmd": "create_scenario", "args": {"body": {"name": "New job"}}})",
      R"({"cmd": "create_scenario_switch", "args": {"body": {"to_scenario_id": 2, "switch_month": "2030-04"}}})",
      R"({"cmd": "create_income_stream", "args": {"body": {"scenario_id": 2, "label": "Pay", "amount": 5000,
          "start_month": "2030-01", "deposit_account_id": 1}}})",
      R"({"cmd": "create_income_adjustment", "args": {"body": {"income_stream_id": 1,
          "effective_month": "2030-05-15", "new_amount": 5500}}})",
      R"({"cmd": "project", "args": {"req": {"start_month": "2030-03", "end_month": "2030-05"}}})",
  };
  std::string input;
  // Two of the literals contain a line break, and a batch takes one request per line. Parsing and
  // dumping again puts each request on a single line.
  for (const char* line : lines_in) input += qm::dump_json(qm::Json::parse(line)) + "\n";
  CliRun run = cli("batch", input);
  EXPECT_EQ(run.exit_code, 0);
  std::istringstream lines(run.out);
  std::vector<qm::Json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(qm::Json::parse(line));
  ASSERT_EQ(answers.size(), 6u) << run.out;
  for (const qm::Json& answer : answers) EXPECT_TRUE(answer.contains("ok")) << answer;
  EXPECT_EQ(answers[2]["ok"]["switch_month"], "2030-04-01");
  EXPECT_EQ(answers[4]["ok"]["effective_month"], "2030-05-01");
  const qm::Json& months = answers[5]["ok"]["months"];
  // The stream starts in January but belongs to scenario 2, which takes over in April, so March
  // has no entry for it. April pays the original 5000, and May already pays 5500 because the
  // adjustment dated 2030-05-15 counts from the first of that month.
  EXPECT_FALSE(months["2030-03-01"]["income_applied"].contains("1"));
  EXPECT_EQ(months["2030-04-01"]["income_applied"]["1"], 5000.0);
  EXPECT_EQ(months["2030-05-01"]["income_applied"]["1"], 5500.0);
}

// However deep the JSON, the invoker refuses the argument with the bridge's text, and a batch goes on.
TEST_F(CliTest, DeeplyNestedJsonIsRefusedAndTheRunGoesOn) {
  ASSERT_EQ(cli("setup").exit_code, 0);
  for (bool objects : {false, true}) {
    SCOPED_TRACE(objects ? "objects" : "arrays");
    const std::string deep = nested(1'000'000, objects);
    // The text is about 2 MB as arrays and 6 MB as objects, too long for one command-line argument
    // on Linux, so it goes through standard input.
    CliRun call = cli("call update_settings -", "{\"body\": " + deep + "}");
    EXPECT_EQ(call.exit_code, 2) << call.err.substr(0, 300);
    EXPECT_EQ(call.out, "\"invalid args `body` for command `update_settings`: nested more than 128 levels deep\"\n");

    // Three lines: deep JSON inside the arguments, deep JSON as the whole line, and an ordinary
    // call that shows the batch still works after both.
    CliRun batch = cli("batch", "{\"cmd\": \"project\", \"args\": {\"req\": " + deep + "}}\n" + deep +
                                    "\n{\"cmd\": \"get_settings\"}\n");
    EXPECT_EQ(batch.exit_code, 0) << batch.err.substr(0, 300);
    std::istringstream lines(batch.out);
    std::vector<qm::Json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(qm::Json::parse(line));
    ASSERT_EQ(answers.size(), 3u) << batch.out;
    EXPECT_EQ(answers[0], qm::Json({{"rejected", "invalid args `req` for command `project`: nested more than 128 "
                                                 "levels deep"}}));
    // The refusal of a whole deep line depends on its outermost value: an object only lacks "cmd",
    // while an array is not an object at all.
    EXPECT_EQ(answers[1], qm::Json({{"rejected", objects ? "batch line has no \"cmd\" string"
                                                         : "batch line is not a JSON object"}}));
    EXPECT_TRUE(answers[2]["ok"].is_object()) << answers[2];
  }
  // What is stored has not changed: the settings row is the fresh one.
  EXPECT_TRUE(qm::Json::parse(cli("call get_settings").out)["birth_year"].is_null());
}

// An integer argument outside the signed 64-bit range is a value out of range, however many digits it has;
// a real stays a real.
TEST_F(CliTest, IntegersBeyondSixtyFourBitsAreRefusedAsValues) {
  ASSERT_EQ(cli("setup").exit_code, 0);
  ASSERT_EQ(cli(R"(call create_account '{"body": {"name": "Checking"}}')").exit_code, 0);
  // The first two ids lie one step outside the signed range, which runs from -9223372036854775808
  // to 9223372036854775807, and the third is 2 to the power 64. The last two are whole numbers
  // too, but their exponent makes them reals, so they are refused for their type and not their
  // value.
  struct Case {
    const char* id;
    const char* reason;
  } cases[] = {
      {"9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64"},
      {"-9223372036854775809", "invalid value: integer `-9223372036854775809`, expected i64"},
      {"18446744073709551616", "invalid value: integer `18446744073709551616`, expected i64"},
      {"-100000000000000000000000000000", "invalid value: integer `-100000000000000000000000000000`, expected i64"},
      {"1e19", "invalid type: floating point `1e19`, expected i64"},
      {"-9.3e18", "invalid type: floating point `-9.3e18`, expected i64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string args = std::string(R"({"accountId": )") + c.id + "}";
    const std::string want = "invalid args `accountId` for command `delete_account`: " + std::string(c.reason);
    CliRun call = cli("call delete_account " + quoted(args));
    EXPECT_EQ(call.exit_code, 2);
    EXPECT_EQ(call.out, qm::dump_json(qm::Json(want)) + "\n");
    CliRun batch = cli("batch", std::string(R"({"cmd": "delete_account", "args": )") + args + "}\n");
    EXPECT_EQ(batch.out, qm::dump_json(qm::Json{{"rejected", want}}) + "\n");
  }
  // The account made above is still there, so no refused id was turned into one that exists.
  EXPECT_EQ(qm::Json::parse(cli("call list_accounts").out).size(), 1u);
}

// Something that is not a file at the database path is refused at once by reads, writes and set-up alike.
TEST_F(CliTest, ANonFileAtTheDatabasePathIsRefusedAtOnce) {
  // Opening a FIFO for reading normally blocks until a writer comes. A program that simply opened
  // the path could hang here until the time limit kills it.
  const fs::path fifo = dir_ / "fifo.db";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string refusal = fifo.string() + " is not a regular file";
  CliRun read = cli_at(fifo.string(), "call get_settings");
  EXPECT_EQ(read.exit_code, 1);
  EXPECT_EQ(read.out, qm::dump_json(qm::Json{{"code", "error"}, {"detail", "open db: sqlite: " + refusal}}) + "\n");
  CliRun write = cli_at(fifo.string(), R"(call create_account '{"body": {"name": "Checking"}}')");
  EXPECT_EQ(write.exit_code, 1);
  EXPECT_EQ(write.out, qm::dump_json(qm::Json{{"code", "error"}, {"detail", "open db: sqlite: " + refusal}}) + "\n");
  CliRun setup = cli_at(fifo.string(), "setup");
  // Setup reports the failed migration on standard error and still exits with 0, unlike the read
  // and the write above.
  EXPECT_EQ(setup.exit_code, 0);
  EXPECT_EQ(setup.err, "startup migration failed (will retry on first write): sqlite: " + refusal + "\n");
}

// A set but empty QUILLMARSH_DB is most often a script's unset variable: every verb that reaches the database
// refuses with one line before it opens or creates anything, rather than use the user's own file.
TEST_F(CliTest, AnEmptyDatabaseVariableIsRefusedAndCreatesNothing) {
  // The home folder exists beforehand so that it can be checked for being empty, while xdg is left
  // uncreated so that its mere existence shows a stray write.
  fs::create_directory(dir_ / "home");
  const std::string home = "HOME=" + quoted((dir_ / "home").string());
  // An assignment with nothing after the equals sign sets the variable to empty, which differs
  // from leaving it unset. The two cases cover a data folder taken from HOME and one named by
  // XDG_DATA_HOME.
  const std::string env_cases[] = {
      "QUILLMARSH_DB= XDG_DATA_HOME= " + home,
      "QUILLMARSH_DB= XDG_DATA_HOME=" + quoted((dir_ / "xdg").string()) + " " + home,
  };
  struct Call {
    const char* args;
    const char* input;
  } calls[] = {
      {"setup", ""},
      {"call get_settings", ""},
      {R"(call create_account '{"body": {"name": "Checking"}}')", ""},
      {"batch", "{\"cmd\": \"create_account\", \"args\": {\"body\": {\"name\": \"Checking\"}}}\n"
                "{\"cmd\": \"get_settings\"}\n"},
  };
  for (const std::string& env : env_cases) {
    for (const Call& c : calls) {
      SCOPED_TRACE(env + " " + c.args);
      CliRun run = cli_env(env, c.args, c.input);
      EXPECT_EQ(run.exit_code, 1);
      // A batch is refused as a whole here: it prints no answer lines and exits with 1.
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "quillmarsh-cli: QUILLMARSH_DB is set but empty: give the database's path or unset it\n");
      EXPECT_TRUE(fs::is_empty(dir_ / "home"));
      EXPECT_FALSE(fs::exists(dir_ / "xdg"));
    }
  }
}

TEST_F(CliTest, CommandsListsTheHandledNames) {
  CliRun run = cli("commands");
  EXPECT_EQ(run.exit_code, 0);
  // The newline in the search text ties the match to the end of a line, so a longer name that
  // merely begins with "project" does not count.
  EXPECT_NE(run.out.find("project\n"), std::string::npos);
  EXPECT_NE(run.out.find("update_settings\n"), std::string::npos);
  EXPECT_NE(run.out.find("list_scenarios\n"), std::string::npos);
  EXPECT_NE(run.out.find("list_sandboxes\n"), std::string::npos);
}

}  // namespace
