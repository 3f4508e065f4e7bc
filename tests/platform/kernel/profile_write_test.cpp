// SPDX-License-Identifier: MIT
// Writing profile files: where the text goes, what stays byte for byte, and
// what a failed write leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"
#include "tests/support/temp_windows_directory.h"

namespace {

using ProfileWrite = qor::testing::TempWindowsDirectory;

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST_F(ProfileWrite, FirstWriteCreatesPrivateDirectoryAndFile) {
  std::string windir = Dir() + "/new/windir";
  setenv("QORSCR_WINDIR", windir.c_str(), 1);
  EXPECT_EQ(WritePrivateProfileString("Sec", "Key", "v", "CONTROL.INI"), TRUE);
  EXPECT_EQ(ModeOf(Dir() + "/new"), 0700u);
  EXPECT_EQ(ModeOf(windir), 0700u);
  EXPECT_EQ(ModeOf(windir + "/CONTROL.INI"), 0600u);
  EXPECT_EQ(ReadFile("new/windir/CONTROL.INI"), "[Sec]\nKey=v\n");
}

TEST_F(ProfileWrite, ExistingFileKeepsItsMode) {
  WriteFile("CONTROL.INI", "[Sec]\nKey=1\n");
  chmod(PathOf("CONTROL.INI").c_str(), 0640);
  EXPECT_EQ(WritePrivateProfileString("Sec", "Key", "2", "CONTROL.INI"), TRUE);
  EXPECT_EQ(ModeOf(PathOf("CONTROL.INI")), 0640u);
}

struct EditCase {
  const char* before;
  const char* section;
  const char* key;    // nullptr removes the section
  const char* value;  // nullptr removes the key
  const char* after;
};

TEST_F(ProfileWrite, ChangesOnlyTheLineItMustChange) {
  const EditCase cases[] = {
      // An existing key keeps its place; everything around it stays.
      {"; top\n[A]\nx=1\nk=old\ny=2\n\n[B]\nk=b\n", "A", "k", "new",
       "; top\n[A]\nx=1\nk=new\ny=2\n\n[B]\nk=b\n"},
      {"[a]\n  K = 1  \n", "A", "k", "2", "[a]\nk=2\n"},
      {"[A]\r\nk=1\r\nz=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nz=2\r\n"},
      {"\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
      // A later duplicate of the key is left as it was.
      {"[A]\nk=1\nk=dup\n", "A", "k", "2", "[A]\nk=2\nk=dup\n"},
      // A new key goes after the last entry of its section.
      {"[A]\nx=1\n\n[B]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n\n[B]\ny=2\n"},
      {"[A]\nx=1\n; about B\n[B]\n", "A", "k", "v", "[A]\nx=1\nk=v\n; about B\n[B]\n"},
      {"[A]\n", "a", "k", "v", "[A]\nk=v\n"},
      {"[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n"},
      {"[A]\r\nx=1\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n[B]\n[A]\ny=2\n"},
      // A missing section goes at the end, after a blank line.
      {"[A]\nx=1\n", "S", "k", "v", "[A]\nx=1\n\n[S]\nk=v\n"},
      {"[A]\nx=1\n\n", "S", "k", "v", "[A]\nx=1\n\n[S]\nk=v\n"},
      {"; only a comment", "S", "k", "v", "; only a comment\n\n[S]\nk=v\n"},
      {"", "S", "k", "", "[S]\nk=\n"},
      // Removing.
      {"[A]\nx=1\nk=2\ny=3\n", "A", "k", nullptr, "[A]\nx=1\ny=3\n"},
      {"[A]\nx=1\n", "A", "k", nullptr, "[A]\nx=1\n"},
      {"; c\n[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", "A", nullptr, nullptr, "; c\n[B]\ny=2\n"},
  };
  for (const EditCase& c : cases) {
    WriteFile("CONTROL.INI", c.before);
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "CONTROL.INI"), TRUE)
        << c.before;
    EXPECT_EQ(ReadFile("CONTROL.INI"), c.after) << c.before;
  }
}

TEST_F(ProfileWrite, RefusesWhatWouldBreakTheFile) {
  const std::string before = "[A]\nk=1\n";
  WriteFile("CONTROL.INI", before);
  struct Refused {
    const char* section;
    const char* key;
    const char* value;
  };
  const Refused cases[] = {
      {nullptr, "k", "v"},  {"A", "k", "two\nlines"}, {"A", "k", "cr\r"},
      {"A", "k=x", "v"},    {"A", "[k", "v"},         {"A", ";k", "v"},
      {"A", "  ", "v"},     {"A]", "k", "v"},         {"A\n", "k", "v"},
  };
  EXPECT_EQ(WritePrivateProfileString("A", "k", "v", ""), FALSE);
  for (const Refused& c : cases) {
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, "CONTROL.INI"), FALSE)
        << (c.key != nullptr ? c.key : "(null)");
  }
  EXPECT_EQ(ReadFile("CONTROL.INI"), before);
}

TEST_F(ProfileWrite, RemovingFromAMissingFileCreatesNothing) {
  EXPECT_EQ(WritePrivateProfileString("A", "k", nullptr, "CONTROL.INI"), TRUE);
  EXPECT_EQ(WritePrivateProfileString("A", nullptr, nullptr, "CONTROL.INI"), TRUE);
  EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

// A write that fails before its rename (here: the disk refuses the new
// file's bytes) leaves the old file whole and no temporary file behind.
TEST_F(ProfileWrite, FailedWriteLeavesTheOldFile) {
  const std::string before = "; keep me\n[A]\nk=1\n";
  WriteFile("CONTROL.INI", before);
  std::string big(4096, 'v');
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file size limit below the new text: write() fails with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    BOOL ok = WritePrivateProfileString("A", "k", big.c_str(), "CONTROL.INI");
    _exit(ok == FALSE ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(ReadFile("CONTROL.INI"), before);
  EXPECT_EQ(FilesIn(Dir()), (std::set<std::string>{"CONTROL.INI"}));
}

TEST_F(ProfileWrite, UnreadableFileIsLeftAlone) {
  std::filesystem::create_directory(PathOf("CONTROL.INI"));
  EXPECT_EQ(WritePrivateProfileString("A", "k", "v", "CONTROL.INI"), FALSE);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("CONTROL.INI")));
}

TEST_F(ProfileWrite, WritesThroughASymbolicLink) {
  WriteFile("real.ini", "[A]\nk=1\n");
  std::filesystem::create_symlink(PathOf("real.ini"), PathOf("CONTROL.INI"));
  EXPECT_EQ(WritePrivateProfileString("A", "k", "2", "CONTROL.INI"), TRUE);
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("CONTROL.INI")));
  EXPECT_EQ(ReadFile("real.ini"), "[A]\nk=2\n");
}

// A link stays a link whether its target is there yet or not, and however
// it names it; the lock and the temporary file are the target's.
TEST_F(ProfileWrite, ALinkIsWrittenThroughLiveOrDangling) {
  struct Case {
    const char* what;
    const char* before;  // the target's text, nullptr: not there
    std::string link;    // what CONTROL.INI points at
    std::string hop;     // a second link in between, when not empty
  };
  const Case cases[] = {
      {"live, absolute", "[A]\nk=1\n", PathOf("store/real.ini"), ""},
      {"dangling, absolute", nullptr, PathOf("store/real.ini"), ""},
      {"dangling, relative", nullptr, "store/real.ini", ""},
      {"dangling, two hops", nullptr, "hop.ini", "store/real.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directory(PathOf("store"));
    if (c.before != nullptr) {
      WriteFile("store/real.ini", c.before);
      ASSERT_EQ(chmod(PathOf("store/real.ini").c_str(), 0640), 0);
    }
    std::filesystem::create_symlink(c.link, PathOf("CONTROL.INI"));
    if (!c.hop.empty()) std::filesystem::create_symlink(c.hop, PathOf("hop.ini"));
    EXPECT_EQ(WritePrivateProfileString("A", "k", "2", "CONTROL.INI"), TRUE);
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("CONTROL.INI")));
    EXPECT_EQ(ReadFile("store/real.ini"), "[A]\nk=2\n");
    // A new file is private; one that was there keeps its mode.
    EXPECT_EQ(ModeOf(PathOf("store/real.ini")), c.before != nullptr ? 0640u : 0600u);
    EXPECT_EQ(FilesIn(PathOf("store")), (std::set<std::string>{"real.ini"}));
    std::filesystem::remove_all(PathOf("store"));
    std::filesystem::remove(PathOf("CONTROL.INI"));
    std::filesystem::remove(PathOf("hop.ini"));
  }
  // A link to itself leads nowhere: the write fails and leaves it.
  std::filesystem::create_symlink("CONTROL.INI", PathOf("CONTROL.INI"));
  EXPECT_EQ(WritePrivateProfileString("A", "k", "2", "CONTROL.INI"), FALSE);
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("CONTROL.INI")));
}

TEST_F(ProfileWrite, APasswordStoredInAFileOthersCanReadMakesItPrivate) {
  struct Case {
    mode_t before;
    const char* key;
    const char* value;
    mode_t after;
    bool said;
  };
  const Case cases[] = {
      {0644, "Password", "Form!", 0600, true},
      {0640, "password", "Form!", 0600, true},
      {0604, "Password", "Form!", 0600, true},
      {0644, "Password", "same", 0600, true},  // already stored: the file changes only its mode
      {0600, "Password", "Form!", 0600, false},
      {0620, "Password", "Form!", 0620, false},  // others may write, but not read
      {0644, "Password", "", 0644, false},
      {0644, "Passwords", "Form!", 0644, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value + " into " + std::to_string(c.before));
    WriteFile("CONTROL.INI", "[Screen Saver.Qor Fractals]\nPassword=same\n");
    ASSERT_EQ(chmod(PathOf("CONTROL.INI").c_str(), c.before), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(WritePrivateProfileString("Screen Saver.Qor Fractals", c.key, c.value, "CONTROL.INI"),
              TRUE);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              c.said ? std::string(qor::kernel::ProgramName()) + ": " + PathOf("CONTROL.INI") +
                           " stores a password and was readable by others: it is now 0600\n"
                     : "");
    EXPECT_EQ(ModeOf(PathOf("CONTROL.INI")), c.after);
  }
}

// What killed writers leave carries the writers' own mark and a random
// part; the next writer removes those, and never a file a person named,
// however random its suffix looks.
TEST_F(ProfileWrite, TheNextWriterRemovesOnlyTheCopiesKilledWritersLeft) {
  WriteFile("CONTROL.INI", "[A]\nk=1\n");
  for (const char* left : {"CONTROL.INI.qortmp-a1b2c3d4e5f6", "CONTROL.INI.qortmp-000000000000"}) {
    WriteFile(left, "[A]\nk=0\nPassword=Form!\n");
  }
  const std::set<std::string> kept = {
      "CONTROL.INI", "CONTROL.INI.bak001", "CONTROL.INI.copy01", "CONTROL.INI.old123",
      "CONTROL.INI.2027v1", "CONTROL.INI.orig01", "CONTROL.INI.v2Save", "CONTROL.INI.a1B2c3",
      "CONTROL.INI.tmp", "CONTROL.INI.backup", "CONTROL.INI.qortmp-short",
      "CONTROL.INI.qortmp-A1B2C3D4E5F6", "OTHER.INI.qortmp-a1b2c3d4e5f6",
      "CONTROL.INI.qortmp-link99link99"};
  for (const std::string& name : kept) {
    if (name != "CONTROL.INI" && name != "CONTROL.INI.qortmp-link99link99") WriteFile(name, "mine\n");
  }
  std::filesystem::create_symlink(PathOf("OTHER.INI.qortmp-a1b2c3d4e5f6"),
                                  PathOf("CONTROL.INI.qortmp-link99link99"));
  EXPECT_EQ(WritePrivateProfileString("A", "k", "1", "CONTROL.INI"), TRUE);  // no change
  EXPECT_EQ(FilesIn(Dir()), kept);
  EXPECT_EQ(ReadFile("OTHER.INI.qortmp-a1b2c3d4e5f6"), "mine\n");
  EXPECT_EQ(ReadFile("CONTROL.INI.tmp"), "mine\n");
}

// The writers' lock is there only while one writes; a writer waiting for it
// while the one before removes it still comes after, never beside it.
TEST_F(ProfileWrite, TheLockGoesWithTheWriterAndStillKeepsWritersApart) {
  EXPECT_EQ(WritePrivateProfileString("A", "k", "1", "CONTROL.INI"), TRUE);
  EXPECT_EQ(FilesIn(Dir()), (std::set<std::string>{"CONTROL.INI"}));
  // A lock file another program left is taken, and removed after use.
  WriteFile("CONTROL.INI.lock", "");
  EXPECT_EQ(WritePrivateProfileString("A", "k", "2", "CONTROL.INI"), TRUE);
  EXPECT_EQ(FilesIn(Dir()), (std::set<std::string>{"CONTROL.INI"}));
  EXPECT_EQ(ReadFile("CONTROL.INI"), "[A]\nk=2\n");
}

}  // namespace
