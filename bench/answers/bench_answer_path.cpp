// The answer path of the page's two largest answers, project (the default horizon) and list_bills, on the
// stored plans P1 and P2: the command through dispatch_command alone, then the whole call as the window's
// bridge runs it (the page's message in, the reply envelope out) and as the dev server does (the request
// routed, the command run, the HTTP body made). The difference is what the answer's trip costs.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "app/commands/dispatch.h"
#include "app/env.h"
#include "app/shell/bridge.h"
#include "bench/support/stored_plans.h"
#include "core/clock.h"
#include "core/json.h"
#include "tools/dev_server/api_answer.h"
#include "tools/dev_server/api_routes.h"

namespace qm::bench {
namespace {

constexpr std::string_view kKey = "bench-invoke-key";

// One call as the page makes it, in each of its forms.
struct Call {
  const char* command;
  Json args;
  const char* method;  // and path, of the dev server's route
  const char* path;
};

const Call& call_of(const benchmark::State& state) {
  static const Call kProject{"project", Json{{"req", Json::object()}}, "POST", "/projection"};
  static const Call kListBills{"list_bills", Json::object(), "GET", "/bills"};
  return state.range(1) == 0 ? kProject : kListBills;
}

struct Process {
  explicit Process(const benchmark::State& state) : clock(kStoredToday), context{clock, env} {
    env.set("QUILLMARSH_DB", stored_plans().path(static_cast<int>(state.range(0))));
  }
  FixedClock clock;
  MapEnv env;
  commands::Context context;
};

void label(benchmark::State& state, size_t bytes) {
  state.SetLabel(std::string(call_of(state).command) + (state.range(0) == 1 ? " P1" : " P2"));
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The command alone: its Reply, as the in-process benches time it.
void BM_Dispatch(benchmark::State& state) {
  Process process(state);
  const Call& call = call_of(state);
  for (auto _ : state) {
    commands::Reply reply = commands::dispatch_command(process.context, call.command, call.args);
    if (reply.kind != commands::Reply::Kind::kOk) {
      state.SkipWithError((reply.error.detail + reply.rejection).c_str());
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
  label(state, 0);
}

// The page's message through the bridge to the envelope that goes back to the page.
void BM_Bridge(benchmark::State& state) {
  Process process(state);
  const Call& call = call_of(state);
  const std::string message = dump_json(Json{{"key", kKey}, {"cmd", call.command}, {"args", call.args}});
  const shell::CommandHandler handler = [&process](std::string_view name, const Json& args) {
    return commands::dispatch_command(process.context, name, args);
  };
  size_t bytes = 0;
  for (auto _ : state) {
    shell::BridgeOutcome outcome = shell::handle_page_message(message, kKey, handler);
    if (!outcome.reply) {
      state.SkipWithError(outcome.refusal.c_str());
      break;
    }
    bytes = outcome.reply->size();
    benchmark::DoNotOptimize(outcome);
  }
  label(state, bytes);
}

// The dev server's request, routed to its command, answered as the HTTP body.
void BM_DevServer(benchmark::State& state) {
  Process process(state);
  const Call& call = call_of(state);
  const std::multimap<std::string, std::string> query;
  size_t bytes = 0;
  for (auto _ : state) {
    auto routed = dev_server::route_api_request({call.method, call.path, query, ""});
    if (!routed) {
      state.SkipWithError(routed.error().detail.c_str());
      break;
    }
    dev_server::HttpAnswer answer =
        dev_server::answer_for(commands::dispatch_command(process.context, routed->command, routed->args));
    bytes = answer.body.size;
    benchmark::DoNotOptimize(answer);
  }
  label(state, bytes);
}

// Arguments: the plan (1: P1, 2: P2), then the call (0: project, 1: list_bills).
void calls(benchmark::internal::Benchmark* bench) {
  for (int call : {0, 1}) {
    for (int plan : {1, 2}) bench->Args({plan, call});
  }
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Dispatch)->Apply(calls);
BENCHMARK(BM_Bridge)->Apply(calls);
BENCHMARK(BM_DevServer)->Apply(calls);

}  // namespace
}  // namespace qm::bench
