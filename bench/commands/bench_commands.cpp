// project (default horizon) and this_month through dispatch_command, each call opening, loading and closing
// the database file as the page's calls do. Plans P1 and P2 are generated, then stored through SQL.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "app/commands/dispatch.h"
#include "app/env.h"
#include "bench/support/stored_plans.h"
#include "core/clock.h"
#include "core/json.h"
#include "db-loader/month_inputs.h"
#include "db-loader/plan_loader.h"
#include "db-loader/read_only_open.h"

namespace qm::bench {
namespace {

const Date kToday = kStoredToday;
const Date kStart = kStoredStart;

void run_command(benchmark::State& state, const char* name, const Json& args) {
  FixedClock clock(kToday);
  MapEnv env;
  env.set("QUILLMARSH_DB", stored_plans().path(static_cast<int>(state.range(0))));
  commands::Context context{clock, env};
  for (auto _ : state) {
    commands::Reply reply = commands::dispatch_command(context, name, args);
    if (reply.kind != commands::Reply::Kind::kOk) {
      state.SkipWithError((reply.error.detail + reply.rejection).c_str());
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
}

void BM_ProjectCommand(benchmark::State& state) {
  run_command(state, "project", Json{{"req", Json::object()}});
}

void BM_ThisMonthCommand(benchmark::State& state) {
  run_command(state, "this_month", Json::object());
}

// The same call with its answer written as the text the page receives.
void BM_ProjectCommandText(benchmark::State& state) {
  FixedClock clock(kToday);
  MapEnv env;
  env.set("QUILLMARSH_DB", stored_plans().path(static_cast<int>(state.range(0))));
  commands::Context context{clock, env};
  const Json args{{"req", Json::object()}};
  for (auto _ : state) {
    std::string text = dump_json(commands::dispatch_command(context, "project", args).value);
    benchmark::DoNotOptimize(text);
  }
}

// The loading part of both commands on its own: open, version check, every plan reader, close.
void BM_LoadPlan(benchmark::State& state) {
  const std::string path = stored_plans().path(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto plan = with_read_only(path, [](db::Connection& conn) { return read_plan(conn, kStart, std::nullopt); });
    benchmark::DoNotOptimize(plan);
  }
}

void BM_LoadMonthInputs(benchmark::State& state) {
  const std::string path = stored_plans().path(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto inputs = with_read_only(path, read_month_inputs);
    benchmark::DoNotOptimize(inputs);
  }
}

// What this_month loads: the month inputs and the plan from their rows, in one read snapshot.
void BM_LoadMonthInputsAndPlan(benchmark::State& state) {
  const std::string path = stored_plans().path(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto conn = open_ro(path);
    if (!conn) {
      state.SkipWithError(conn.error().text().c_str());
      break;
    }
    std::optional<MonthInputsAndPlan> loaded;
    {
      ReadSnapshot snapshot(*conn);
      loaded.emplace(read_month_inputs_and_plan(*conn, kStart));
    }
    conn->close();
    benchmark::DoNotOptimize(loaded);
  }
}

BENCHMARK(BM_LoadMonthInputs)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_LoadMonthInputsAndPlan)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_LoadPlan)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ProjectCommand)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ProjectCommandText)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ThisMonthCommand)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace
}  // namespace qm::bench
