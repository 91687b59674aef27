// strategy_preview through dispatch_command, in-process, on plan P1 stored with ten more credit cards that
// the user pays by bills of their own. Every card is paid off within the horizon, so the cascade makes nine
// passes and the final run; the preview rolls back, so every iteration starts from the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/commands/dispatch.h"
#include "app/env.h"
#include "bench/support/plan_generator.h"
#include "bench/support/plan_store.h"
#include "core/clock.h"
#include "core/json.h"

namespace qm::bench {
namespace {

const Date kToday = make_date(2026, 1, 15);
const Date kStart = make_date(2026, 1, 1);
constexpr int kEndYear = 2066;
constexpr int kMonths = 481;
constexpr int kCards = 10;
constexpr int64_t kFirstCardId = 1001;

class StrategyPlan {
 public:
  StrategyPlan() {
    char tmpl[] = "/tmp/qm-bench-strategy-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir_ = tmpl;
    const PlanModel plan = generate_plan(kP1, kStart, kMonths);
    if (auto stored = store_plan(path(), plan, kStart, kEndYear); !stored) {
      std::fprintf(stderr, "storing P1 failed: %s\n", stored.error().c_str());
      std::abort();
    }
    if (auto cards = add_paid_cards(path(), kCards, kFirstCardId, kStart); !cards) {
      std::fprintf(stderr, "adding the cards failed: %s\n", cards.error().c_str());
      std::abort();
    }
  }
  ~StrategyPlan() { std::filesystem::remove_all(dir_); }
  std::string path() const { return (dir_ / "p1-cards.db").string(); }

 private:
  std::filesystem::path dir_;
};

void BM_StrategyPreviewTenCards(benchmark::State& state) {
  const StrategyPlan plan;
  FixedClock clock(kToday);
  MapEnv env;
  env.set("QUILLMARSH_DB", plan.path());
  commands::Context context{clock, env};
  Json order = Json::array();
  for (int i = 0; i < kCards; ++i) order.push_back(kFirstCardId + i);
  const Json args{{"body", Json{{"attack_order", order}, {"monthly_budget", 1500.0}}}};

  // Refuse to time a run whose cascade stops early: every card must be paid off.
  commands::Reply first = commands::dispatch_command(context, "strategy_preview", args);
  if (first.kind != commands::Reply::Kind::kOk) {
    state.SkipWithError((first.error.detail + first.rejection).c_str());
    return;
  }
  const Json result = commands::answer_json(first.value);
  if (result["schedule_entries"].size() != kCards || result["debt_free_month"].is_null()) {
    state.SkipWithError("not every card is paid off within the horizon");
    return;
  }
  for (auto _ : state) {
    commands::Reply reply = commands::dispatch_command(context, "strategy_preview", args);
    benchmark::DoNotOptimize(reply);
  }
}

BENCHMARK(BM_StrategyPreviewTenCards)->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace
}  // namespace qm::bench

BENCHMARK_MAIN();
