// run_projection and the projection document (written straight to JSON text) over the generated plans P1
// and P2, 480 months each, and the run over a plan five times P2, which shows how its cost grows with the
// number of items.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/plan_generator.h"
#include "db-loader/projection_json.h"
#include "engine/calendar.h"
#include "engine/projection.h"

namespace qm::bench {
namespace {

constexpr int kMonths = 480;

const Date kStart = month_from_ordinal(2025 * 12);

// Five times P2 in every kind of item.
constexpr PlanShape kP2Times5{5 * kP2.accounts, 5 * kP2.income_streams, 5 * kP2.bills, 5 * kP2.one_time_items,
                              5 * kP2.amount_changes};

// Argument 1 is P1, 2 is P2, 10 is five times P2.
const PlanShape& shape_of(const benchmark::State& state) {
  switch (state.range(0)) {
    case 1:
      return kP1;
    case 2:
      return kP2;
    default:
      return kP2Times5;
  }
}

ProjectionResult project(const PlanModel& plan) {
  return run_projection(plan, kStart, month_from_ordinal(month_ordinal(kStart) + kMonths - 1), std::nullopt);
}

void BM_RunProjection(benchmark::State& state) {
  const PlanModel plan = generate_plan(shape_of(state), kStart, kMonths);
  for (auto _ : state) {
    ProjectionResult result = project(plan);
    benchmark::DoNotOptimize(result);
  }
}

// The document's text as the project command answers it, from a finished run.
void BM_ProjectionJson(benchmark::State& state) {
  const ProjectionResult result = project(generate_plan(shape_of(state), kStart, kMonths));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = projection_json(result);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The project command's work after the load: the run and its document.
void BM_RunProjectionAndJson(benchmark::State& state) {
  const PlanModel plan = generate_plan(shape_of(state), kStart, kMonths);
  for (auto _ : state) {
    std::string text = projection_json(project(plan));
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK(BM_RunProjection)->Arg(1)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ProjectionJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RunProjectionAndJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(9);

}  // namespace
}  // namespace qm::bench
