// SPDX-License-Identifier: MIT
#include "platform/kernel/program_run.h"

namespace qor::kernel {
namespace internal {
namespace {

std::unique_ptr<ProgramRun>& Outside() {
  static std::unique_ptr<ProgramRun> run;
  return run;
}

}  // namespace

size_t NextPartIndex() {
  static std::atomic<size_t> next{1};
  return next++;
}

ProgramRun& RunOutsideProgram() {
  std::unique_ptr<ProgramRun>& run = Outside();
  if (!run) {
    run.reset(new ProgramRun(ProgramRun::Outside{}));
    g_currentRun = run.get();
  }
  return *run;
}

}  // namespace internal

ProgramRun::ProgramRun(Outside) {}

ProgramRun::ProgramRun() {
  std::unique_ptr<ProgramRun>& outside = internal::Outside();
  if (outside && internal::g_currentRun == outside.get()) {
    internal::g_currentRun = nullptr;
    outside.reset();
  }
  previous_ = internal::g_currentRun;
  internal::g_currentRun = this;
}

ProgramRun::~ProgramRun() {
  // The run stays the current one while its parts go, for a part whose end
  // asks another (the last made first, so what it asks for is still there).
  ProgramRun* const outer = internal::g_currentRun;
  internal::g_currentRun = this;
  while (!made_.empty()) {
    std::unique_ptr<Holder> last = std::move(made_.back());
    made_.pop_back();
    byIndex_[last->index] = nullptr;
    last.reset();
  }
  internal::g_currentRun = outer == this ? previous_ : outer;
}

void ProgramRun::Keep(size_t index, std::unique_ptr<Holder> held, void* part) {
  if (index >= byIndex_.size()) byIndex_.resize(index + 1, nullptr);
  held->index = index;
  byIndex_[index] = part;
  made_.push_back(std::move(held));
}

}  // namespace qor::kernel
