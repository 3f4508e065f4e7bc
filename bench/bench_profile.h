// SPDX-License-Identifier: MIT
// A Windows directory of a benchmark's own, whose CONTROL.INI asks for
// `points` points and morphs of 250 steps, and whatever further lines the
// benchmark adds; the saver made during the benchmark reads it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qor::bench {

class BenchProfile {
 public:
  explicit BenchProfile(int points, const char* moreLines = "") {
    char pattern[] = "/tmp/qor-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::ofstream(dir_ + "/CONTROL.INI") << "[Screen Saver.Qor Fractals]\nMaxPoints=" << points
                                         << "\nMorph Steps=250\n"
                                         << moreLines;
    setenv("QORSCR_WINDIR", dir_.c_str(), 1);
  }
  ~BenchProfile() {
    unsetenv("QORSCR_WINDIR");
    std::filesystem::remove_all(dir_);
  }
  BenchProfile(const BenchProfile&) = delete;
  BenchProfile& operator=(const BenchProfile&) = delete;

 private:
  std::string dir_;
};

}  // namespace qor::bench
