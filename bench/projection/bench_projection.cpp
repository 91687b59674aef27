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

size_t count_values(const Json& value) {
  size_t n = 1;
  if (value.is_structured()) {
    for (const Json& child : value) n += count_values(child);
  }
  return n;
}

// What nlohmann's tree costs for as many values as the document holds, with nothing of the document's own
// work: flat objects of 400 numbers with keys in order, built and destroyed. The document cannot be faster.
void BM_JsonTreeFloor(benchmark::State& state) {
  const size_t values =
      count_values(projection_json(project(generate_plan(shape_of(state), kStart, kMonths))));
  constexpr size_t kPerObject = 400;
  for (auto _ : state) {
    Json top = Json::object();
    Json::object_t& objects = top.get_ref<Json::object_t&>();
    for (size_t i = 0; i < values / kPerObject; ++i) {
      Json inner = Json::object();
      Json::object_t& members = inner.get_ref<Json::object_t&>();
      for (size_t k = 0; k < kPerObject; ++k) {
        members.emplace_hint(members.end(), std::to_string(1000 + k), Json(1.5 * static_cast<double>(k)));
      }
      objects.emplace_hint(objects.end(), std::to_string(100000 + i), std::move(inner));
    }
    benchmark::DoNotOptimize(top);
  }
  state.counters["values"] = static_cast<double>(values);
}

// Argument 1 is P1, 2 is P2.
BENCHMARK(BM_RunProjection)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectionJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectionJsonText)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTreeFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench

BENCHMARK_MAIN();
