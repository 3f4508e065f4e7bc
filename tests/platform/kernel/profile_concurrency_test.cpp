// SPDX-License-Identifier: MIT
// Two processes writing one profile file at the same moment lose nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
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

// "[Shared]", "Padding=" the padding and a number, and perhaps
// "Password=Form" and a number: every text a writer below leaves, whole.
bool IsOneWritersText(std::string_view text, const std::string& padding) {
  auto take = [&](std::string_view part) {
    if (text.substr(0, part.size()) != part) return false;
    text.remove_prefix(part.size());
    return true;
  };
  auto number = [&] {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    text.remove_prefix(digits);
    return digits > 0 && take("\n");
  };
  if (!take("[Shared]\nPadding=" + padding) || !number()) return false;
  return text.empty() || (take("Password=Form") && number() && text.empty());
}

// Writers killed at any moment of a write, again and again: the file is
// always one writer's whole text, and nothing is left beside it but, until
// the next write, the lock and a temporary file of the writer killed.
TEST_F(ProfileConcurrency, KilledWritersLeaveTheFileWholeAndNoCopies) {
  const std::string padding(20000, 'p');  // long enough to be killed in the middle
  uint32_t state = 20240601;              // the moments are the same in every run
  bool seen = false;  // once there, the file never goes away
  for (int kill = 0; kill < 60; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        // The password changes with the counter, as a stored form does.
        const std::string n = std::to_string(i);
        WritePrivateProfileString("Shared", "Padding", (padding + n).c_str(), "CONTROL.INI");
        WritePrivateProfileString("Shared", "Password", ("Form" + n).c_str(), "CONTROL.INI");
      }
    }
    state = state * 1103515245u + 12345u;
    timespec moment{0, static_cast<long>((state >> 8) % 3000000)};  // up to 3 ms
    nanosleep(&moment, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
      names.insert(entry.path().filename().string());
    }
    names.erase("CONTROL.INI.lock");
    std::erase_if(names, [](const std::string& name) {
      return name.starts_with("CONTROL.INI.qortmp-");
    });
    if (!Exists("CONTROL.INI")) {
      EXPECT_FALSE(seen) << "a file that was there is gone";
      continue;
    }
    EXPECT_EQ(names, (std::set<std::string>{"CONTROL.INI"}));
    const std::string text = ReadFile("CONTROL.INI");
    EXPECT_TRUE(IsOneWritersText(text, padding)) << text.substr(0, 40) << "..."
                                                 << text.substr(text.size() - 40);
    seen = true;
  }
  // The next write finds what a killed one left and removes it.
  EXPECT_EQ(WritePrivateProfileString("Shared", "Last", "1", "CONTROL.INI"), TRUE);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"CONTROL.INI"}));
}

}  // namespace
