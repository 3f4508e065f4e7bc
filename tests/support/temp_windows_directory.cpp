// SPDX-License-Identifier: MIT
#include "tests/support/temp_windows_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qor::testing {

// Makes a uniquely named directory, removes it with the object, and lets a derived class point
// QORSCR_WINDIR at it. mkdtemp fills in the X's in place, so the name is kept only when it
// succeeds; an empty dir_ makes the destructor do nothing. The variable is set after the base
// class has made the directory and unset before it is removed.
TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qor-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  if (dir_.empty()) return;
  // A test may have taken the write permission away to see a write fail.
  std::error_code ignored;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  // The error_code overload reports instead of throwing, as a destructor must not throw.
  std::filesystem::remove_all(dir_, ignored);
}

void TemporaryDirectory::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary);
  out << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string TemporaryDirectory::ReadFile(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TemporaryDirectory::Exists(const std::string& name) const {
  return std::filesystem::exists(PathOf(name));
}

TemporaryWindowsDirectory::TemporaryWindowsDirectory() {
  setenv("QORSCR_WINDIR", Path().c_str(), 1);
}

TemporaryWindowsDirectory::~TemporaryWindowsDirectory() { unsetenv("QORSCR_WINDIR"); }

}  // namespace qor::testing
