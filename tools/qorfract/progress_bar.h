// A progress bar on standard error for long renders.
//
// It stays silent for the first second, so short renders print nothing, and
// it only ever draws on a terminal: piped or redirected output stays clean.
#pragma once

#include <chrono>
#include <cstdio>

namespace qor::tools {

class ProgressBar {
 public:
  // `enabled` false makes every call a no-op (not a terminal).
  explicit ProgressBar(bool enabled);
  ~ProgressBar();

  // `fraction` of the work is done, 0 to 1.
  void Update(double fraction);
  // Removes the bar, if it was drawn.
  void Finish();

  // True when standard error is a terminal.
  static bool StandardErrorIsTerminal();

 private:
  bool enabled_;
  bool drawn_ = false;
  int lastPercent_ = -1;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace qor::tools
