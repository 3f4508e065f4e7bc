// Two processes writing one profile file at the same moment lose nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/kernel/profile.h"
#include "tests/support/temp_windows_directory.h"

namespace {

using ProfileConcurrency = qor::testing::TempWindowsDirectory;

constexpr int kKeysPerWriter = 200;

std::string KeyName(char writer, int i) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%03d", writer, i);
  return name;
}

std::string ValueOf(char writer, int i) { return "value of " + KeyName(writer, i); }

TEST_F(ProfileConcurrency, TwoWritersKeepEveryKey) {
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (char writer : {'A', 'B'}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      char go;
      // Both wait here until the parent closes the pipe.
      if (read(start[0], &go, 1) != 0) _exit(2);
      bool ok = true;
      for (int i = 0; i < kKeysPerWriter; ++i) {
        ok = WritePrivateProfileString("Shared", KeyName(writer, i).c_str(),
                                       ValueOf(writer, i).c_str(), "CONTROL.INI") == TRUE && ok;
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // go
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  // Every key of both, each once, in one section, and nothing else: the
  // file is the header and 400 well-formed lines.
  const std::string text = ReadFile("CONTROL.INI");
  ASSERT_EQ(text.rfind("[Shared]\n", 0), 0u);
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 1u + 2 * kKeysPerWriter);
  EXPECT_EQ(text.back(), '\n');
  for (char writer : {'A', 'B'}) {
    for (int i = 0; i < kKeysPerWriter; ++i) {
      std::string line = "\n" + KeyName(writer, i) + "=" + ValueOf(writer, i) + "\n";
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  }
}

}  // namespace
