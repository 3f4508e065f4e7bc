// SPDX-License-Identifier: MIT
// One run of a program on the layer, and the state the layer keeps for it.
// Inside the layer only: programs see none of it.
//
// The process entry makes a ProgramRun for each run of the program and
// destroys it when the run ends. Every part of the layer that keeps state
// for a run (USER's window table, GDI's objects, a control's fonts ...)
// keeps it as a part of the run going on: a type of its own, made the
// first time the part asks for it (RunPart<T>) and destroyed with the run,
// the last made first. Nothing of one run is left for the next, since
// nothing of it outlives its run object.
//
// The layer's calls made outside any program run (a test that reads a
// profile, a tool that asks for a font's metrics) are served by a run of
// their own, made when first needed and ended when a program run starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace qor::kernel {

class ProgramRun;

namespace internal {

// The index of each kind of part in a run, from 1, given out once per
// process. kPartIndex holds it from the start of the program, with no
// guard to test at every use (a part is asked for many times a frame);
// before then (a static object's constructor) it is 0 and PartIndexOnce
// gives it.
size_t NextPartIndex();
template <typename T>
size_t PartIndexOnce() {
  static const size_t index = NextPartIndex();
  return index;
}
template <typename T>
inline const size_t kPartIndex = PartIndexOnce<T>();

ProgramRun& RunOutsideProgram();
inline ProgramRun* g_currentRun = nullptr;

}  // namespace internal

class ProgramRun {
 public:
  // Becomes the run going on; a run made outside any program run ends
  // first.
  ProgramRun();
  // Destroys the parts, the last made first; the run made before it, if
  // any, is the run going on again.
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The run's part of type T, made (default-constructed) the first time.
  template <typename T>
  T& Part() {
    size_t index = internal::kPartIndex<T>;
    if (index == 0) [[unlikely]] index = internal::PartIndexOnce<T>();
    if (index < byIndex_.size() && byIndex_[index]) return *static_cast<T*>(byIndex_[index]);
    auto held = std::make_unique<Held<T>>();
    T* part = &held->value;
    Keep(index, std::move(held), part);
    return *part;
  }

 private:
  friend ProgramRun& internal::RunOutsideProgram();
  struct Outside {};
  explicit ProgramRun(Outside);

  struct Holder {
    virtual ~Holder() = default;
    size_t index = 0;
  };
  template <typename T>
  struct Held final : Holder {
    T value{};
  };
  void Keep(size_t index, std::unique_ptr<Holder> held, void* part);

  ProgramRun* previous_ = nullptr;
  std::vector<void*> byIndex_;                 // each part by its kind's index
  std::vector<std::unique_ptr<Holder>> made_;  // in the order they were made
};

// The run going on.
inline ProgramRun& CurrentRun() {
  return internal::g_currentRun ? *internal::g_currentRun : internal::RunOutsideProgram();
}

// The part of type T of the run going on.
template <typename T>
T& RunPart() {
  return CurrentRun().Part<T>();
}

}  // namespace qor::kernel
