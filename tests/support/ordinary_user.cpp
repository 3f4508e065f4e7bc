// SPDX-License-Identifier: MIT
#include "tests/support/ordinary_user.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "tests/support/xvfb_server.h"

namespace qor::testing {

// Gives a test an account that is not root, with a folder of its own that is deleted here at the
// end. Prepare comes first: it settles the account, the command prefix and the folder that
// CopyProgram, OwnFolder and Run rely on. Without root the prefix stays empty and no ownership
// changes, so the same calls work for both cases.
OrdinaryUser::~OrdinaryUser() {
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool OrdinaryUser::Prepare(std::string& why) {
  root_ = geteuid() == 0;
  if (root_) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || !HaveProgram("/usr/bin/setpriv")) {
      why = "running as root, and there is no user \"nobody\" or no setpriv to run the "
            "daemon as an ordinary user";
      return false;
    }
    // The ids are copied out because getpwnam returns storage that a later lookup may overwrite.
    uid_ = nobody->pw_uid;
    gid_ = nobody->pw_gid;
    // Root's supplementary groups are dropped as well, since they would survive a change of uid
    // and gid alone; "--" ends setpriv's own options.
    prefix_ = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid_),
               "--regid=" + std::to_string(gid_), "--clear-groups", "--"};
  }
  char dir[] = "/tmp/qor-user-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    why = "no folder in /tmp";
    return false;
  }
  // Set after mkdtemp succeeded, so the destructor has nothing to remove when it failed.
  folder_ = dir;
  // /tmp itself is open to everyone; the folder becomes the user's below.
  return OwnFolder(why);
}

std::string OrdinaryUser::CopyProgram(const std::string& program, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path bin = fs::path(folder_) / "bin";
  fs::create_directories(bin, error);
  const fs::path copy = bin / fs::path(program).filename();
  // Testing error first keeps the message of a failed create_directories, which copy_file would
  // otherwise overwrite.
  if (error || !fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error)) {
    why = "cannot copy " + program + ": " + error.message();
    return {};
  }
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                  error);
  if (!OwnFolder(why)) return {};
  return copy.string();
}

bool OrdinaryUser::OwnFolder(std::string& why) {
  if (!root_) return true;
  namespace fs = std::filesystem;
  std::error_code error;
  // The iterator below does not visit the folder itself, so it is handed over here. lchown changes
  // a symbolic link rather than the file it points to.
  bool ok = lchown(folder_.c_str(), uid_, gid_) == 0;
  for (auto it = fs::recursive_directory_iterator(folder_, error);
       ok && !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    ok = lchown(it->path().c_str(), uid_, gid_) == 0;
  }
  if (!ok || error) why = "cannot hand " + folder_ + " to the user nobody";
  return ok && !error;
}

int OrdinaryUser::Run(const std::string& command) const {
  std::string line;
  for (const std::string& part : prefix_) line += part + " ";
  line += command + " >/dev/null 2>&1";
  const int status = std::system(line.c_str());
  // -1 stands for a shell that did not exit normally, so it cannot be mistaken for an exit code
  // from 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qor::testing
