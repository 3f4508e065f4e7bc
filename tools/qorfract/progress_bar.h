// SPDX-License-Identifier: MIT
// A progress bar on standard error for long renders.
//
// It stays silent for the first second, so short renders print nothing, and
// it only ever draws on a terminal: piped or redirected output stays clean.
// A bar that reaches 100% stays on its line, finished; one that is stopped
// before is removed.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

namespace qor::tools {

class ProgressBar {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // `enabled` false makes every call a no-op (not a terminal). The bar is
  // drawn on `out` and timed by `clock` (the steady clock when empty).
  explicit ProgressBar(bool enabled, std::FILE* out = stderr, Clock clock = {});
  ~ProgressBar();

  // `fraction` of the work is done, 0 to 1. At 1 a drawn bar shows 100%,
  // however soon after its last drawing, and ends its line.
  void Update(double fraction);
  // Removes a bar that was drawn and has not reached 100%.
  void Finish();

  // True when standard error is a terminal.
  static bool StandardErrorIsTerminal();

 private:
  std::chrono::steady_clock::time_point Now() const;

  bool enabled_;
  std::FILE* out_;
  Clock clock_;
  bool drawn_ = false;
  int lastPercent_ = -1;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace qor::tools
