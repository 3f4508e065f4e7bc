// SPDX-License-Identifier: MIT
// Screen-saver daemons and lockers refuse to run their modules as root, so a
// test that runs one as root runs it as the user "nobody" instead, and the
// programs it starts from a copy that user can read: the build tree may lie
// under a home that is closed to other users (a checkout under /root).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qor::testing {

class OrdinaryUser {
 public:
  OrdinaryUser() = default;
  ~OrdinaryUser();
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

  // As root: "nobody" through setpriv; as anyone else: that user itself.
  // Makes a private folder, owned by the user, for the test's files
  // (Folder()). False with the reason when that cannot be done; tests
  // then skip.
  bool Prepare(std::string& why);

  // The words that run a command as the user (empty when not root).
  const std::vector<std::string>& Prefix() const { return prefix_; }
  const std::string& Folder() const { return folder_; }

  // Copies `program` into the folder's bin/ under its own name, readable
  // and executable by the user; the copy's path, or empty with `why`.
  std::string CopyProgram(const std::string& program, std::string& why);

  // Hands every file under the folder to the user (after writing them).
  bool OwnFolder(std::string& why);

  // A shell command as the user, its output thrown away; its exit code.
  int Run(const std::string& command) const;

 private:
  std::vector<std::string> prefix_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  bool root_ = false;
  std::string folder_;
};

}  // namespace qor::testing
