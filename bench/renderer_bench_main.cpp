// The main of the renderer's benchmarks: the scripted platform and a fresh run record, as the
// tests have them, then Google Benchmark.
#include <benchmark/benchmark.h>

#include "renderer/runtime/run_state.h"
#include "tests/support/testing.h"

int main(int argc, char** argv) {
  testsupport::useScriptedPlatform();
  renderer::resetRun();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
