// SPDX-License-Identifier: MIT
// Time per point of one picture: the iteration, the box and the output pass
// over n points, plus the two temporary arrays of each call.

#include <benchmark/benchmark.h>

#include "engine/attractor.h"
#include "engine/random_source.h"
#include "engine/screen_mapping.h"

namespace {

void BM_GenerateAttractor(benchmark::State& state) {
  const auto n = static_cast<int16_t>(state.range(0));
  const bool mutate = state.range(1) != 0;
  const qor::engine::ScreenMapping mapping = qor::engine::ComputeScreenMapping(640, 480, 1, 1);
  qor::engine::RandomSource random{12345u};
  qor::engine::PointBuffer out;
  out.Allocate(n);
  for (auto _ : state) {
    qor::engine::GenerateAttractor(n, mutate, mapping, random, out);
    benchmark::DoNotOptimize(out.points.data());
    benchmark::ClobberMemory();
  }
  // Seconds per point, shown as ns.
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

BENCHMARK(BM_GenerateAttractor)
    ->ArgNames({"points", "mutate"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({16383, 0})
    ->Args({16383, 1});

}  // namespace
