// SPDX-License-Identifier: MIT
// A speed goal as a ratio: a subject and its reference timed in turn,
// round after round in one run, and the median of the rounds' ratios. The
// clock is the wall clock unless another is given (the CPU time of another
// process, say).
//
// The machine is shared and its speed drifts, so neither time means much
// alone; taken side by side within a few milliseconds of each other, their
// ratio does. Odd rounds time the reference first, so that neither always
// runs on the caches the other left.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace qor::bench {

class InterleavedRatio {
 public:
  // Seconds from a clock that only moves forward.
  using Clock = std::function<double()>;
  InterleavedRatio() : clock_(WallSeconds) {}
  explicit InterleavedRatio(Clock clock) : clock_(std::move(clock)) {}

  // One round: `subject` and `reference`, each called `repeat` times.
  // Returns the subject's time for the round, in seconds of the clock.
  template <class Subject, class Reference>
  double Round(int repeat, Subject&& subject, Reference&& reference) {
    const bool referenceFirst = ReferenceFirst();
    double referenceSeconds = 0;
    if (referenceFirst) referenceSeconds = Time(repeat, reference);
    const double subjectSeconds = Time(repeat, subject);
    if (!referenceFirst) referenceSeconds = Time(repeat, reference);
    ratios_.push_back(subjectSeconds / referenceSeconds);
    subjectTotal_ += subjectSeconds;
    referenceTotal_ += referenceSeconds;
    calls_ += repeat;
    return subjectSeconds;
  }

  // One round timed by the caller: the subject's and the reference's cost
  // for the same work (whole runs of a program, say, that no callable
  // holds). Whoever went first in the last round goes second in this one:
  // ReferenceFirst() says which.
  void Record(double subject, double reference) {
    ratios_.push_back(subject / reference);
    subjectTotal_ += subject;
    referenceTotal_ += reference;
    ++calls_;
  }
  bool ReferenceFirst() const { return ratios_.size() % 2 == 1; }

  // The median of the rounds' subject / reference ratios.
  double MedianRatio() const {
    if (ratios_.empty()) return 0;
    std::vector<double> sorted = ratios_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }

  // Mean time of one call, in microseconds of the clock.
  double SubjectMicros() const { return calls_ ? subjectTotal_ * 1e6 / calls_ : 0; }
  double ReferenceMicros() const { return calls_ ? referenceTotal_ * 1e6 / calls_ : 0; }

 private:
  static double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  template <class F>
  double Time(int repeat, F& f) const {
    const double start = clock_();
    for (int i = 0; i < repeat; ++i) f();
    return clock_() - start;
  }

  Clock clock_;
  std::vector<double> ratios_;
  double subjectTotal_ = 0;
  double referenceTotal_ = 0;
  long calls_ = 0;
};

}  // namespace qor::bench
