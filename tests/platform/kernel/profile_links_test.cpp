// SPDX-License-Identifier: MIT
// Root writing a profile in, or through, a folder another user can change:
// the links that user plants are not followed, and nothing of root's is
// made or replaced through them. Run as root, with links owned by nobody.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"
#include "tests/support/temp_windows_directory.h"

namespace {

class ProfileLinks : public qor::testing::TempWindowsDirectory {
 protected:
  void SetUp() override {
    TempWindowsDirectory::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant another user's links";
    const passwd* other = getpwnam("nobody");
    if (other == nullptr) GTEST_SKIP() << "no user nobody";
    other_ = other->pw_uid;
    otherGroup_ = other->pw_gid;
    // The other user's own folder, and one everybody may write.
    MakeFolder("theirs", 0755, other_);
    MakeFolder("open", 0777, 0);
    MakeFolder("sticky", 01777, 0);
    MakeFolder("mine", 0700, 0);
    WriteFile("mine/secret.ini", "[A]\nsecret=1\n");
    ASSERT_EQ(chmod(PathOf("mine/secret.ini").c_str(), 0600), 0);
  }

  void MakeFolder(const std::string& name, mode_t mode, uid_t owner) {
    ASSERT_EQ(mkdir(PathOf(name).c_str(), 0700), 0);
    ASSERT_EQ(chown(PathOf(name).c_str(), owner, owner == 0 ? 0 : otherGroup_), 0);
    ASSERT_EQ(chmod(PathOf(name).c_str(), mode), 0);
  }

  // A link at `at` to `to`, owned by `owner`.
  void Plant(const std::string& at, const std::string& to, uid_t owner) {
    ASSERT_EQ(symlink(to.c_str(), PathOf(at).c_str()), 0);
    ASSERT_EQ(lchown(PathOf(at).c_str(), owner, owner == 0 ? 0 : otherGroup_), 0);
  }

  uid_t other_ = 0;
  gid_t otherGroup_ = 0;
};

std::string Refusal(const std::string& path, const std::string& unsafe) {
  return std::string(qor::kernel::ProgramName()) + ": " + path + " is a link, and " + unsafe +
         " on its way can be changed by another user: not followed\n";
}

TEST_F(ProfileLinks, RootFollowsNoLinkAnotherUserCouldHaveChanged) {
  struct Case {
    const char* what;
    std::string link;    // CONTROL.INI, a link
    std::string to;      // where it points
    bool rootsLink;      // the link is root's (else nobody's)
    std::string unsafe;  // what the refusal names
  };
  const Case cases[] = {
      {"their link in their folder", "theirs/CONTROL.INI", PathOf("mine/secret.ini"), false,
       PathOf("theirs")},
      {"their link in an open folder", "open/CONTROL.INI", PathOf("mine/secret.ini"), false,
       PathOf("open")},
      {"their link in a sticky folder", "sticky/CONTROL.INI", PathOf("mine/secret.ini"), false,
       PathOf("sticky/CONTROL.INI")},
      {"root's link in an open folder", "open/CONTROL.INI", PathOf("mine/secret.ini"), true,
       PathOf("open")},
      {"root's link into their folder", "mine/CONTROL.INI", PathOf("theirs/real.ini"), true,
       PathOf("theirs")},
      {"root's link through their link", "mine/CONTROL.INI", PathOf("theirs/hop.ini"), true,
       PathOf("theirs")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Plant(c.link, c.to, c.rootsLink ? 0 : other_);
    if (c.to == PathOf("theirs/hop.ini")) Plant("theirs/hop.ini", PathOf("mine/secret.ini"), other_);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WritePrivateProfileString("A", "secret", "0", PathOf(c.link).c_str()), FALSE);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), Refusal(PathOf(c.link), c.unsafe));
    EXPECT_EQ(ReadFile("mine/secret.ini"), "[A]\nsecret=1\n");
    EXPECT_FALSE(Exists("theirs/real.ini"));
    std::filesystem::remove(PathOf(c.link));
    std::filesystem::remove(PathOf("theirs/hop.ini"));
  }
}

TEST_F(ProfileLinks, RootFollowsItsOwnLinksThroughSafeFolders) {
  // In a sticky folder others cannot swap root's link for one of theirs.
  for (const char* folder : {"mine", "sticky"}) {
    SCOPED_TRACE(folder);
    const std::string link = std::string(folder) + "/CONTROL.INI";
    Plant(link, PathOf("mine/secret.ini"), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WritePrivateProfileString("A", "more", "2", PathOf(link).c_str()), TRUE);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf(link)));
    EXPECT_EQ(ReadFile("mine/secret.ini"), "[A]\nsecret=1\nmore=2\n");
    WriteFile("mine/secret.ini", "[A]\nsecret=1\n");
    std::filesystem::remove(PathOf(link));
  }
}

// The lock beside a CONTROL.INI in a folder others can write: a link
// planted there makes root create nothing.
TEST_F(ProfileLinks, ALockLinkPlantedBesideTheFileIsNotFollowed) {
  for (const char* folder : {"open", "theirs"}) {
    SCOPED_TRACE(folder);
    const std::string profile = PathOf(std::string(folder) + "/CONTROL.INI");
    Plant(std::string(folder) + "/CONTROL.INI.lock", PathOf("mine/made-by-root"), other_);
    EXPECT_EQ(WritePrivateProfileString("A", "k", "1", profile.c_str()), FALSE);
    EXPECT_FALSE(Exists("mine/made-by-root"));
    EXPECT_FALSE(std::filesystem::exists(profile));
    std::filesystem::remove(PathOf(std::string(folder) + "/CONTROL.INI.lock"));
  }
}

}  // namespace
