#include "tools/qorfract/progress_bar.h"

#include <unistd.h>

#include <string>

namespace qor::tools {
namespace {
constexpr int kWidth = 40;
}

ProgressBar::ProgressBar(bool enabled)
    : enabled_(enabled), start_(std::chrono::steady_clock::now()), lastDraw_(start_) {}

ProgressBar::~ProgressBar() { Finish(); }

bool ProgressBar::StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void ProgressBar::Update(double fraction) {
  if (!enabled_) return;
  auto now = std::chrono::steady_clock::now();
  if (!drawn_ && now - start_ < std::chrono::seconds(1)) return;
  if (fraction < 0) fraction = 0;
  if (fraction > 1) fraction = 1;
  int percent = static_cast<int>(fraction * 100.0);
  if (drawn_ && (percent == lastPercent_ || now - lastDraw_ < std::chrono::milliseconds(100))) {
    return;
  }
  int filled = static_cast<int>(fraction * kWidth);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  std::fprintf(stderr, "\rrendering [%s] %3d%%", bar.c_str(), percent);
  std::fflush(stderr);
  drawn_ = true;
  lastPercent_ = percent;
  lastDraw_ = now;
}

void ProgressBar::Finish() {
  if (!drawn_) return;
  // Clear the line so what follows starts clean.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace qor::tools
