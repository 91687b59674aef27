// run_projection and the projection document over the generated plans P1 and P2, 480 months each.
#include <benchmark/benchmark.h>

#include "bench/support/plan_generator.h"
#include "db-loader/projection_json.h"
#include "engine/calendar.h"
#include "engine/projection.h"

namespace qm::bench {
namespace {

constexpr int kMonths = 480;

const Date kStart = month_from_ordinal(2025 * 12);

const PlanShape& shape_of(const benchmark::State& state) {
  return state.range(0) == 1 ? kP1 : kP2;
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

void BM_ProjectionJson(benchmark::State& state) {
  const ProjectionResult result = project(generate_plan(shape_of(state), kStart, kMonths));
  for (auto _ : state) {
    Json document = projection_json(result);
    benchmark::DoNotOptimize(document);
  }
}

void BM_ProjectionJsonText(benchmark::State& state) {
  const ProjectionResult result = project(generate_plan(shape_of(state), kStart, kMonths));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = dump_json(projection_json(result));
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DumpJson(benchmark::State& state) {
  const Json document = projection_json(project(generate_plan(shape_of(state), kStart, kMonths)));
  for (auto _ : state) {
    std::string text = dump_json(document);
    benchmark::DoNotOptimize(text);
  }
}

// Argument 1 is P1, 2 is P2.
BENCHMARK(BM_RunProjection)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectionJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectionJsonText)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench

BENCHMARK_MAIN();
