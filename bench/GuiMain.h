#pragma once
// The main of a benchmark that needs a Qt application (fonts, widgets):
// offscreen unless the caller chose a platform.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

template <typename Application>
int RunWithApplication(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
