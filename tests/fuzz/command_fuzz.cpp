#include "tests/fuzz/command_fuzz.h"

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/bridge_texts.h"
#include "app/commands/command_error.h"
#include "app/commands/command_table.h"
#include "app/commands/dispatch.h"
#include "app/env.h"
#include "app/setup_db.h"
#include "core/clock.h"
#include "core/file_system.h"
#include "core/json.h"
#include "core/json_input.h"
#include "tests/support/seed_calls.h"

namespace qm::fuzz {
namespace {

namespace fs = std::filesystem;
using commands::Reply;


// Field names of the commands' bodies and texts their checks look at, for the bodies built from the input.
constexpr const char* kFieldNames[] = {
    "label", "name", "type", "amount", "default_amount", "frequency", "start_month", "end_month", "month",
    "effective_month", "planned_month", "planned_date", "switch_month", "cutoff_month", "stop_month", "bill_id",
    "income_stream_id", "scenario_id", "from_scenario_id", "to_scenario_id", "sandbox_session_id",
    "deposit_account_id", "pay_from_account_id", "pay_to_account_id", "from_account_id", "to_account_id", "notes",
    "is_milestone", "is_baseline", "is_default", "is_archived", "chart_type", "series", "series_type", "source_id",
    "sort_order", "date_range_months", "current_balance", "posted_balance", "pending_amount", "cc_payment_type",
    "cc_fixed_amount", "cc_payment_account_id", "interest_rate", "mode", "fixed_amount", "confirm_wipe_schedule",
    "paid_this_month", "m1_amount", "m2_amount", "attack_order", "monthly_budget", "new_amount", "escalation_rate",
    "category", "emoji", "color", "description", "projection_end_year", "default_account_id", "is_envelope",
    "is_seasonal", "is_active", "one_month", "label_override", "sandbox_id", "credit_limit", "loc_payment_type"};
// Integer literals beyond both 64-bit ranges, which only parse_json keeps as written.
constexpr const char* kBigIntegers[] = {"18446744073709551616", "-9223372036854775809",
                                        "-100000000000000000000000000000", "99999999999999999999999"};
constexpr const char* kTexts[] = {"2026-03-01", "2026-03", "2031-07-15", "2031-13", "abcd-ef", "", " ", "monthly",
                                  "weekly", "full", "minimum", "fixed", "line", "account", "bill", "income",
                                  "credit_card", "checking", "line_of_credit", "interest_only", "\xff\xfe", "0",
                                  "-1", "null", "1e309", "🌸"};

struct Fixture {
  std::string dir;
  std::string seed_bytes;
  std::string work;
  size_t inputs = 0;
  size_t calls = 0;  // said at exit: libFuzzer counts inputs, an input makes up to four calls
  // The file before and after a call, in buffers kept from input to input: a fresh string of the file's size
  // per call cost the sanitizer's allocator a mapping and its page faults each time.
  std::string before;
  std::string after;
  bool work_is_seed = false;  // no call has been answered since the seed was copied in
};

void fail(const std::string& why) {
  std::fprintf(stderr, "command fuzz: %s\n", why.c_str());
  std::abort();
}

// In one read of the whole size into the given buffer: a byte-wise stream iterator, instrumented for
// coverage, once took most of the harness's time.
void read_bytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  bytes.resize(in ? static_cast<size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Over the file's old bytes, then cut to length: truncating first would hand a memory-backed file's pages
// back and fault them in again for every input.
void write_bytes(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
      ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    fail("cannot write " + path);
  }
  ::close(fd);
}


const FixedClock& clock() {
  static const FixedClock fixed(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3},
                                                              std::chrono::day{15}});
  return fixed;
}

// Where the fixture's files go: a memory-backed folder when there is one, since every write command commits
// with the engine's syncs, which cost milliseconds on a disk and nothing in memory.
std::string fixture_folder() {
  std::error_code ignored;
  std::string base = fs::is_directory("/dev/shm", ignored) ? "/dev/shm" : fs::temp_directory_path(ignored).string();
  std::string tmpl = (base.empty() ? std::string("/tmp") : base) + "/qm-fuzz-XXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) fail("no temporary folder");
  return tmpl;
}

// libFuzzer calls one function per input, so the seeded fixture lives for the process: the seeded image is
// made once, and each input starts from a copy of it.
Fixture& fixture() {
  static Fixture f = [] {
    Fixture made;
    made.dir = fixture_folder();
    const std::string seed = made.dir + "/seed.db";
    MapEnv env;
    env.set("QUILLMARSH_DB", seed);
    RealFileSystem files;
    std::ostringstream log;
    setup_db(env, files, clock(), log);
    const commands::Context context{clock(), env};
    for (const auto& call : qm::testing::kSeedCalls) {
      (void)commands::dispatch_command(context, call[0], Json::parse(call[1], nullptr, false));
    }
    read_bytes(seed, made.seed_bytes);
    if (made.seed_bytes.empty()) fail("the seed database was not made");
    made.work = made.dir + "/work.db";
    return made;
  }();
  return f;
}

Json some_value(FuzzedDataProvider& in, int depth);

// How deep the harness's own recursive choices go; deeper values come from nested_value, without recursion.
constexpr int kChoiceDepth = 4;

// Arrays or one-key objects around a scalar, built from the inside out without recursion: now and then far
// beyond any depth the command layer accepts, usually within it.
Json nested_value(FuzzedDataProvider& in) {
  const bool far = in.ConsumeIntegralInRange(0, 7) == 0;
  const size_t levels = far ? in.ConsumeIntegralInRange<size_t>(0, 300'000) : in.ConsumeIntegralInRange<size_t>(0, 160);
  const bool objects = in.ConsumeBool();
  Json value = in.ConsumeIntegralInRange<int64_t>(-1, 5);
  for (size_t i = 0; i < levels; ++i) {
    Json outer = objects ? Json::object() : Json::array();
    if (objects) {
      outer[in.PickValueInArray(kFieldNames)] = std::move(value);
    } else {
      outer.push_back(std::move(value));
    }
    value = std::move(outer);
  }
  return value;
}

Json some_body(FuzzedDataProvider& in, int depth) {
  Json body = Json::object();
  const int fields = in.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < fields; ++i) {
    body[in.PickValueInArray(kFieldNames)] = some_value(in, depth + 1);
  }
  return body;
}

Json some_value(FuzzedDataProvider& in, int depth) {
  switch (in.ConsumeIntegralInRange(0, 14)) {
    case 0: return in.ConsumeIntegralInRange<int64_t>(0, 5);
    case 1: return int64_t{-1};
    case 2: return in.ConsumeBool() ? INT64_MAX : INT64_MIN;
    case 3: return 5.0;
    case 4: return in.ConsumeFloatingPoint<double>();
    case 5: return in.PickValueInArray(kTexts);
    case 6: return in.ConsumeRandomLengthString(40);
    case 7: return nullptr;
    case 8: return in.ConsumeBool();
    case 9: {
      Json list = Json::array();
      const int n = depth > kChoiceDepth ? 0 : in.ConsumeIntegralInRange(0, 4);
      for (int i = 0; i < n; ++i) list.push_back(some_value(in, depth + 1));
      return list;
    }
    case 10: return depth > kChoiceDepth ? Json::object() : some_body(in, depth);
    case 11: return uint64_t{UINT64_MAX};
    case 12: return nested_value(in);
    case 13: return parse_json(in.PickValueInArray(kBigIntegers));
    default: return in.ConsumeIntegralInRange<int64_t>(-3, 12);
  }
}

// The arguments of one call: JSON text when the input's piece parses, else the command's own keys.
Json some_args(FuzzedDataProvider& in, const commands::CommandRow& row) {
  std::string text = in.ConsumeRandomLengthString(in.remaining_bytes());
  Json parsed = parse_json(text);
  if (!parsed.is_discarded() && !text.empty()) return parsed;
  Json args = Json::object();
  for (const commands::ArgDef& arg : row.args) {
    if (in.ConsumeIntegralInRange(0, 9) == 0) continue;  // now and then a key is missing
    std::string key(arg.key);
    if (key == "body" || key == "req") {
      args[key] = in.ConsumeIntegralInRange(0, 9) == 0 ? some_value(in, 0) : some_body(in, 0);
    } else {
      args[key] = some_value(in, 1);
    }
  }
  return args;
}

std::string some_name(FuzzedDataProvider& in, const commands::CommandRow& row) {
  std::string name(row.name);
  switch (in.ConsumeIntegralInRange(0, 31)) {
    case 0: name[0] = static_cast<char>(name[0] - 'a' + 'A'); break;
    case 1: name += ' '; break;
    case 2: name.pop_back(); break;
    default: break;
  }
  return name;
}

bool is_bridge_text(const std::string& text, const std::string& name) {
  if (text == commands::command_not_found_text(name)) return true;
  return text.rfind("invalid args `", 0) == 0 && text.find("` for command `" + name + "`: ") != std::string::npos;
}

void check_reply(const Reply& reply, const std::string& name) {
  switch (reply.kind) {
    case Reply::Kind::kOk: {
      // Checked without building the tree: a projection's answer is hundreds of KB.
      if (!Json::accept(dump_json(reply.value))) fail(name + " answered text that is not JSON");
      return;
    }
    case Reply::Kind::kError: {
      Json error = commands::serialize_command_error(reply.error);
      if (!error.is_object() || error.size() != 2 || !error.contains("code") || !error.contains("detail"))
        fail(name + " error is not {code, detail}: " + dump_json(error));
      if (reply.error.code != commands::command_error_code(reply.error.detail))
        fail(name + " error code does not follow its detail: " + dump_json(error));
      if (reply.error.detail.find(": internal error") != std::string::npos)
        fail(name + " hit the last-resort catch: " + reply.error.detail);
      return;
    }
    case Reply::Kind::kRejected:
      if (!is_bridge_text(reply.rejection, name)) fail(name + " rejected with another text: " + reply.rejection);
      return;
  }
}

struct Call {
  std::string name;
  Json args;
};

// Text inputs hold one call a line, "name<TAB>JSON arguments" (the committed corpus is written so); any other
// input is read as choices of command, keys and values.
std::optional<std::vector<Call>> text_calls(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Call> calls;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line) && calls.size() < 4;) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    Json args = parse_json(std::string_view(line).substr(tab + 1));
    if (args.is_discarded()) return std::nullopt;
    calls.push_back({line.substr(0, tab), std::move(args)});
  }
  if (calls.empty()) return std::nullopt;
  return calls;
}

std::vector<Call> chosen_calls(const uint8_t* data, size_t size) {
  const auto table = commands::command_table();
  FuzzedDataProvider in(data, size);
  std::vector<Call> calls;
  const int count = 1 + in.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) {
    const commands::CommandRow& row = table[in.ConsumeIntegralInRange<size_t>(0, table.size() - 1)];
    std::string name = some_name(in, row);
    calls.push_back({std::move(name), some_args(in, row)});
  }
  return calls;
}

}  // namespace

void run_command_input(const uint8_t* data, size_t size) {
  Fixture& f = fixture();
  // Registered once the fixture is whole, so the figures are said (and its folder removed) before it is
  // destroyed.
  static const bool say_figures_at_exit = std::atexit([] {
    std::fprintf(stderr, "command fuzz: %zu inputs, %zu calls\n", fixture().inputs, fixture().calls);
    std::error_code ignored;
    fs::remove_all(fixture().dir, ignored);
  }) == 0;
  (void)say_figures_at_exit;
  if (!f.work_is_seed) {
    write_bytes(f.work, f.seed_bytes);
    std::error_code ignored;
    fs::remove(f.work + "-journal", ignored);
    f.work_is_seed = true;  // until a call is answered: a refused one is checked to leave the file as it was
  }
  MapEnv env;
  env.set("QUILLMARSH_DB", f.work);
  const commands::Context context{clock(), env};
  std::vector<Call> calls;
  if (auto text = text_calls(data, size)) {
    calls = std::move(*text);
  } else {
    calls = chosen_calls(data, size);
  }
  ++f.inputs;
  // The file as the next call finds it: the seed at first; after an answered call it is read again only
  // when another call follows, since only a refused call is compared with it.
  const std::string* before = &f.seed_bytes;
  bool answered = false;
  for (const Call& call : calls) {
    if (answered) {
      read_bytes(f.work, f.before);
      before = &f.before;
    }
    ++f.calls;
    Reply reply = commands::dispatch_command(context, call.name, call.args);
    check_reply(reply, call.name);
    answered = reply.kind == Reply::Kind::kOk;
    if (answered) {
      f.work_is_seed = false;
      continue;
    }
    read_bytes(f.work, f.after);
    if (f.after != *before) fail(call.name + " was refused but changed the file: " + dump_json(call.args));
    if (fs::exists(f.work + "-journal")) fail(call.name + " was refused but left a journal");
  }
}

}  // namespace qm::fuzz
