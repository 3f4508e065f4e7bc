// SPDX-License-Identifier: MIT
#include "tools/qorfract/progress_bar.h"

#include <unistd.h>

#include <string>
#include <utility>

namespace qor::tools {
namespace {
constexpr int kWidth = 40;
}

ProgressBar::ProgressBar(bool enabled, std::FILE* out, Clock clock)
    : enabled_(enabled), out_(out), clock_(std::move(clock)), start_(Now()), lastDraw_(start_) {}

std::chrono::steady_clock::time_point ProgressBar::Now() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

ProgressBar::~ProgressBar() { Finish(); }

bool ProgressBar::StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void ProgressBar::Update(double fraction) {
  if (!enabled_) return;
  const auto now = Now();
  if (!drawn_ && now - start_ < std::chrono::seconds(1)) return;
  if (fraction < 0) fraction = 0;
  if (fraction > 1) fraction = 1;
  const int percent = static_cast<int>(fraction * 100.0);
  const bool complete = percent == 100;
  // The last drawing is never skipped, or a finished render would end on
  // whatever percentage was drawn 100 ms before.
  if (drawn_ && !complete &&
      (percent == lastPercent_ || now - lastDraw_ < std::chrono::milliseconds(100))) {
    return;
  }
  const int filled = static_cast<int>(fraction * kWidth);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  std::fprintf(out_, "\rrendering [%s] %3d%%%s", bar.c_str(), percent, complete ? "\n" : "");
  std::fflush(out_);
  drawn_ = !complete;  // a finished bar stays as it is
  enabled_ = !complete;
  lastPercent_ = percent;
  lastDraw_ = now;
}

void ProgressBar::Finish() {
  if (!drawn_) return;
  // Clear the line so what follows starts clean.
  std::fprintf(out_, "\r\033[K");
  std::fflush(out_);
  drawn_ = false;
}

}  // namespace qor::tools
