// The benches' entry point: the allocator set as the program sets it, then Google Benchmark's own main, so
// that a bench times what a call costs in the program.
#include <benchmark/benchmark.h>

#include "core/memory_reuse.h"

int main(int argc, char** argv) {
  qm::keep_freed_memory_for_reuse();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
