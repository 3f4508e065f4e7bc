// SPDX-License-Identifier: MIT
// Fresh, empty directories for tests, removed with everything in them at
// the end; and a Windows directory made of one, so that profile files never
// leak from one test into the next or into the user's own settings.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qor::testing {

// A new directory under the system's temporary directory for the life of
// the object.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // Empty when the directory could not be made.
  const std::string& Path() const { return dir_; }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string dir_;
};

// A TemporaryDirectory that is the platform's Windows directory
// (QORSCR_WINDIR) for the life of the object.
class TemporaryWindowsDirectory : public TemporaryDirectory {
 public:
  TemporaryWindowsDirectory();
  ~TemporaryWindowsDirectory();
};

// A test fixture with a TemporaryWindowsDirectory of its own.
class TempWindowsDirectory : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    dir_.WriteFile(name, bytes);
  }
  std::string ReadFile(const std::string& name) const { return dir_.ReadFile(name); }
  bool Exists(const std::string& name) const { return dir_.Exists(name); }
  const std::string& Dir() const { return dir_.Path(); }

 private:
  TemporaryWindowsDirectory dir_;
};

}  // namespace qor::testing
