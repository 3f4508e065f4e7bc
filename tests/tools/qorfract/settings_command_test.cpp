// qorfract settings, run in-process on a temporary Windows directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_windows_directory.h"
#include "tools/qorfract/command_registry.h"

namespace {

using SettingsCommand = qor::testing::TempWindowsDirectory;

struct RunResult {
  int code;
  std::string out;
  std::string err;
};

RunResult RunSettings(const std::vector<std::string>& args) {
  const qor::tools::Command* command = qor::tools::FindCommand("settings");
  EXPECT_NE(command, nullptr);
  if (command == nullptr) return {-1, "", ""};
  std::ostringstream out, err;
  int code = command->run(args, out, err);
  return {code, out.str(), err.str()};
}

const std::string kDefaults =
    "MaxPoints=1000\nDrawing Color=65535\nRandom Color=0\nMorph Steps=25\n"
    "Timer Interval=15\nRandom Mutations=1\nPWProtected=0\nPassword=\n";

TEST_F(SettingsCommand, EmptyDirectoryPrintsDefaultsAndCreatesNothing) {
  const RunResult run = RunSettings({});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, kDefaults + "\neffective:\n" + kDefaults);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

TEST_F(SettingsCommand, ShowsStoredAndEffectiveValuesButNotThePassword) {
  WriteFile("CONTROL.INI",
            "[Screen Saver.Qor Fractals]\nMaxPoints=0\nDrawing Color=$FFFFFFFF\n"
            "Random Color=1\nMorph Steps=300\nTimer Interval=-1\nRandom Mutations=2\n"
            "PWProtected=1\nPassword=Secret!Form\n");
  const RunResult run = RunSettings({});
  const std::string stored =
      "MaxPoints=0\nDrawing Color=-1\nRandom Color=1\nMorph Steps=300\nTimer Interval=-1\n"
      "Random Mutations=0\nPWProtected=1\nPassword=(set)\n";
  const std::string effective =
      "MaxPoints=1000\nDrawing Color=-1\nRandom Color=1\nMorph Steps=25\nTimer Interval=15\n"
      "Random Mutations=0\nPWProtected=1\nPassword=(set)\n";
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, stored + "\neffective:\n" + effective);
}

TEST_F(SettingsCommand, TakesNoArguments) {
  const RunResult run = RunSettings({"extra"});
  EXPECT_EQ(run.code, qor::tools::kUsageError);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "qorfract settings: takes no arguments\n");
  EXPECT_EQ(RunSettings({"--help"}).code, 0);
}

}  // namespace
