// SPDX-License-Identifier: MIT
// Parsing and laying out help files grows with their size alone. Three
// shapes that once cost more than that: a paragraph full of '[' that begin
// no jump, a paragraph of nothing but jumps, and a file of many small
// topics. Each is timed from 64 KiB to 4 MiB, the largest file the engine
// reads; bytes_per_second should stay flat. The ratio benchmarks say it in
// one figure: the CPU time per MiB of the 4 MiB file over that of the
// 64 KiB one, rounds interleaved, the median (about 1 where the cost is
// linear; a quadratic cost would make it 64).
//
//   build/bench/help_file_bench --benchmark_filter=Ratio
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

#include "bench/interleaved_ratio.h"
#include "platform/help/help_file.h"
#include "platform/help/topic_layout.h"

namespace {

using qor::help::HelpFile;

enum Shape { kBrackets, kJumps, kTopics };

// A help file of `shape`, `bytes` long or a line less.
std::string HostileFile(Shape shape, size_t bytes) {
  std::string text = "@topic t0 Start\n";
  size_t topic = 1;
  while (text.size() < bytes) {
    switch (shape) {
      case kBrackets: text += "a [b c [d e [f g [h\n"; break;
      case kJumps: text += "[a](t0) [b](t0) [c](t0)\n"; break;
      case kTopics: text += "\n@topic t" + std::to_string(topic++) + " A topic\nSee [the start](t0).\n"; break;
    }
  }
  text.resize(text.rfind('\n', bytes - 1) + 1);
  return text;
}

qor::help::LayoutFonts FixedFonts() {
  qor::help::LayoutFonts fonts;
  fonts.body = [](uint8_t) { return 6; };
  fonts.title = [](uint8_t) { return 8; };
  return fonts;
}

// What opening the file costs: parsing it and laying out every topic.
size_t OpenAndLayOut(const std::string& text) {
  qor::help::HelpFileError error;
  std::optional<HelpFile> file = qor::help::ParseHelpFile(text, &error);
  if (!file) return 0;
  static const qor::help::LayoutFonts fonts = FixedFonts();
  size_t pieces = 0;
  for (const qor::help::HelpTopic& topic : file->topics) {
    pieces += qor::help::LayOutTopic(topic, 600, fonts).pieces.size();
  }
  return pieces;
}

void BM_OpenHelpFile(benchmark::State& state) {
  const std::string text = HostileFile(static_cast<Shape>(state.range(0)), static_cast<size_t>(state.range(1)));
  if (OpenAndLayOut(text) == 0) state.SkipWithError("the file does not parse");
  for (auto _ : state) benchmark::DoNotOptimize(OpenAndLayOut(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpenHelpFile)
    ->ArgNames({"shape", "bytes"})
    ->ArgsProduct({{kBrackets, kJumps, kTopics}, {64 << 10, 256 << 10, 1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

void BM_LargeToSmallRatio(benchmark::State& state) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const std::string large = HostileFile(shape, 4 << 20);
  const std::string small = HostileFile(shape, 64 << 10);
  // The same bytes both ways: the small file 64 times.
  const int smallRepeat = static_cast<int>((large.size() + small.size() / 2) / small.size());
  // The thread's CPU time: the machine is shared, and a loaded one stretches
  // wall time in a way that has nothing to do with the file's size.
  qor::bench::InterleavedRatio ratio([] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  });
  for (auto _ : state) {
    ratio.Round(
        1, [&] { benchmark::DoNotOptimize(OpenAndLayOut(large)); },
        [&] {
          for (int i = 0; i < smallRepeat; ++i) benchmark::DoNotOptimize(OpenAndLayOut(small));
        });
  }
  // Per byte: the large file's bytes against smallRepeat small files'.
  const double bytesRatio = static_cast<double>(small.size()) * smallRepeat / static_cast<double>(large.size());
  state.counters["per_MiB_4MiB_over_64KiB"] = ratio.MedianRatio() * bytesRatio;
  state.counters["cpu_ms_4MiB"] = ratio.SubjectMicros() / 1000;
}
BENCHMARK(BM_LargeToSmallRatio)
    ->ArgName("shape")
    ->DenseRange(kBrackets, kTopics)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
