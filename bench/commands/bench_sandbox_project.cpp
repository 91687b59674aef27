// project (default horizon) of a sandbox on the stored plan P1, beside the live project of the same file:
// the sandbox is made through its commands, with four added streams, four added bills, four cutoffs of
// live streams and four stops of live bills.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/dispatch.h"
#include "app/env.h"
#include "bench/support/plan_generator.h"
#include "bench/support/plan_store.h"
#include "core/clock.h"
#include "core/json.h"
#include "db-loader/connection.h"

namespace qm::bench {
namespace {

const Date kToday = make_date(2026, 1, 15);
const Date kStart = make_date(2026, 1, 1);
// Both ends of the span count: January 2026 to January 2066 is 40 * 12 + 1 = 481 months, so
// kEndYear and kMonths must change together.
constexpr int kEndYear = 2066;
constexpr int kMonths = 481;

// The set-up runs in a constructor that has no benchmark state to report to, so a failure ends the
// process instead of leaving a half-built plan to be timed.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "sandbox bench set-up: %s\n", what.c_str());
  std::abort();
}

// The first n live ids of a table, ascending.
std::vector<int64_t> live_ids(const std::string& path, const std::string& table, int n) {
  auto conn = db::Connection::open(path, db::OpenMode::kReadOnly);
  if (!conn) fail(conn.error().message);
  auto stmt = conn->prepare("SELECT id FROM " + table +
                            " WHERE sandbox_session_id IS NULL ORDER BY id LIMIT " + std::to_string(n));
  if (!stmt) fail(stmt.error().message);
  std::vector<int64_t> ids;
  while (stmt->step().value_or(false)) ids.push_back(stmt->raw_int(0));
  // A failed step ends the loop above just as the last row does, so the count catches both cases.
  // It also lets the constructor index the result from 0 to 3 without further checks.
  if (static_cast<int>(ids.size()) != n) fail("too few rows in " + table);
  return ids;
}

// P1 in a file of its own, with one sandbox made through the commands.
class SandboxPlan {
 public:
  SandboxPlan() : context_{clock_, env_} {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/qm-bench-sandbox-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir_ = tmpl;
    const std::string path = (dir_ / "p1.db").string();
    if (auto stored = store_plan(path, generate_plan(kP1, kStart, kMonths), kStart, kEndYear); !stored) {
      fail(stored.error());
    }
    env_.set("QUILLMARSH_DB", path);
    const std::vector<int64_t> streams = live_ids(path, "income_streams", 4);
    const std::vector<int64_t> bills = live_ids(path, "bills", 4);
    // in_sandbox reads sandbox_id_, so this call has to come before the loop; until then the id is
    // 0.
    sandbox_id_ = call("create_sandbox", Json{{"body", {{"label", "What if"}}}})["id"].get<int64_t>();
    // The rounds spread the changes over the horizon: streams and bills start in 2030, 2033, 2036
    // and 2039, cutoffs fall in 2035 to 2038 and bill stops in 2032 to 2035. Each is thus in force
    // for decades of the projection.
    for (int i = 0; i < 4; ++i) {
      const std::string year = std::to_string(2030 + 3 * i);
      call("create_sandbox_stream",
           in_sandbox({{"label", "Side " + year}, {"amount", 250.0 + i}, {"start_month", year + "-03-01"}}));
      call("create_sandbox_bill", in_sandbox({{"label", "Extra " + year},
                                              {"amount", 120.0 + i},
                                              {"frequency", i % 2 == 0 ? "monthly" : "quarterly"},
                                              {"start_month", year + "-06-01"}}));
      call("create_sandbox_cutoff", in_sandbox({{"income_stream_id", streams[i]},
                                                {"cutoff_month", std::to_string(2035 + i) + "-01-01"}}));
      call("create_sandbox_bill_stop",
           in_sandbox({{"bill_id", bills[i]}, {"stop_month", std::to_string(2032 + i) + "-07-01"}}));
    }
  }
  // An abort in fail skips this destructor, so a failed set-up leaves its directory behind in
  // /tmp.
  ~SandboxPlan() { std::filesystem::remove_all(dir_); }

  const commands::Context& context() const { return context_; }
  int64_t sandbox_id() const { return sandbox_id_; }

 private:
  // The write commands take the id beside the body as sandboxId, while project takes it inside req
  // as sandbox_id.
  Json in_sandbox(Json body) const { return Json{{"sandboxId", sandbox_id_}, {"body", std::move(body)}}; }

  Json call(const char* name, const Json& args) {
    commands::Reply reply = commands::dispatch_command(context_, name, args);
    if (reply.kind != commands::Reply::Kind::kOk)
      fail(std::string(name) + ": " + reply.error.detail + reply.rejection);
    return commands::answer_json(reply.value);
  }

  std::filesystem::path dir_;
  // Members are built in the order they are declared, so clock_ and env_ must stay above context_,
  // which is initialized from them.
  FixedClock clock_{kToday};
  MapEnv env_;
  commands::Context context_;
  int64_t sandbox_id_ = 0;
};

// Built on the first call and shared by both benches and their repetitions, so the sandbox is made
// once per process. The directory is removed when statics are destroyed at exit.
SandboxPlan& sandbox_plan() {
  static SandboxPlan plan;
  return plan;
}

void run_project(benchmark::State& state, const Json& req) {
  const Json args{{"req", req}};
  const commands::Context& context = sandbox_plan().context();  // set up before the timing starts
  for (auto _ : state) {
    commands::Reply reply = commands::dispatch_command(context, "project", args);
    if (reply.kind != commands::Reply::Kind::kOk) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      state.SkipWithError((reply.error.detail + reply.rejection).c_str());
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
}

// An empty req names no sandbox, yet the file holds the sandbox's rows too, so the gap to the
// bench below is the cost of projecting the sandbox and not of a larger file.
void BM_ProjectLiveBesideSandboxP1(benchmark::State& state) {
  run_project(state, Json::object());
}

void BM_ProjectSandboxP1(benchmark::State& state) {
  run_project(state, Json{{"sandbox_id", sandbox_plan().sandbox_id()}});
}

BENCHMARK(BM_ProjectLiveBesideSandboxP1)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ProjectSandboxP1)->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace
}  // namespace qm::bench
