// SPDX-License-Identifier: MIT
// CONTROL.INI of the Windows build under Wine: a profile folder in any
// script, line ends as Windows writes them, and writes that cannot be made.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/wine/wine_fixture.h"

namespace qor::testing {
namespace {

// The eight settings as the setup dialog stores them from the defaults,
// with 777 points typed.
const char kSaved777[] =
    "[Screen Saver.Qor Fractals]\r\nMaxPoints=777\r\nDrawing Color=65535\r\n"
    "Random Color=0\r\nMorph Steps=25\r\nTimer Interval=15\r\n"
    "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n";

const char kShellFolders[] =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

class WineProfileTest : public WineSaverTest {
 protected:
  // The setup dialog from /c: 777 typed over the number of points, then
  // Return (OK).
  void Type777AndOk() {
    StartWindows(saver_, "qorscr.scr", {"/c"});
    WaitForKeyboard("Qor Setup");
    ASSERT_EQ(Xdotool("type 777"), 0);
    ASSERT_EQ(Xdotool("key Return"), 0);
  }
};

// A user whose name code page 1252 cannot spell: the roaming application
// data folder the shell names is where the settings go (the program makes
// the folders it needs), with Windows' line ends, and where the next start
// reads them from.
TEST_F(WineProfileTest, SettingsLiveInAProfileFolderNamedInAnyScript) {
  const std::string roaming = windowsDir_.PathOf("Дмитрий Ελένη 山田") + "/AppData/Roaming";
  ASSERT_EQ(RunInWine({"reg", "add", kShellFolders, "/v", "AppData", "/t", "REG_EXPAND_SZ", "/d",
                       WindowsPath(roaming), "/f"}),
            0);
  environment_ = {"QORSCR_WINDIR="};  // unset: the shell's folder counts
  Type777AndOk();
  int code = -1;
  const bool ended = saver_.WaitForExit(kPatience, code);
  // The prefix is shared: its folder goes back to what wineboot made.
  EXPECT_EQ(RunInWine({"reg", "add", kShellFolders, "/v", "AppData", "/t", "REG_EXPAND_SZ", "/d",
                       "%USERPROFILE%\\AppData\\Roaming", "/f"}),
            0);
  ASSERT_TRUE(ended) << "the setup dialog did not end";
  EXPECT_EQ(code, 0) << saver_.Errors();
  const std::string file = roaming + "/Qor Fractals/CONTROL.INI";
  EXPECT_EQ(windowsDir_.ReadFile(file.substr(windowsDir_.Path().size() + 1)), kSaved777);
}

// Through $QORSCR_WINDIR as well; and what the file holds is what the
// next start shows: OK alone stores the 777 read back.
TEST_F(WineProfileTest, AWindowsDirectoryNamedInAnyScriptIsReadAndWritten) {
  const std::string dir = windowsDir_.PathOf("Дмитрий Ελένη 山田");
  environment_ = {"QORSCR_WINDIR=" + WindowsPath(dir)};
  Type777AndOk();
  ExpectExitCode(saver_, 0);
  std::filesystem::remove(dir + "/CONTROL.INI.lock");
  ASSERT_EQ(windowsDir_.ReadFile("Дмитрий Ελένη 山田/CONTROL.INI"), kSaved777);
  // A file of "\n" line ends reads the same, and keeps them.
  windowsDir_.WriteFile("Дмитрий Ελένη 山田/CONTROL.INI",
                        "[Screen Saver.Qor Fractals]\nMaxPoints=777\n");
  StartWindows(saver_, "qorscr.scr", {"/c"});
  WaitForKeyboard("Qor Setup");
  ASSERT_EQ(Xdotool("key Return"), 0);
  ExpectExitCode(saver_, 0);
  EXPECT_EQ(windowsDir_.ReadFile("Дмитрий Ελένη 山田/CONTROL.INI"),
            "[Screen Saver.Qor Fractals]\nMaxPoints=777\nDrawing Color=65535\n"
            "Random Color=0\nMorph Steps=25\nTimer Interval=15\n"
            "Random Mutations=1\nPWProtected=0\nPassword=\n");
}

class WineFailedWriteTest : public WineProfileTest {
 protected:
  // A failed write is said in the message box "Error"; the setup dialog
  // stays open for OK to try again, and Escape then ends the program with
  // exit code 1 (the changes were lost).
  void ExpectWriteFailureSaid() {
    Type777AndOk();
    WaitForKeyboard("Error");
    ASSERT_EQ(Xdotool("key Return"), 0);
    WaitForKeyboard("Qor Setup");
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ExpectExitCode(saver_, 1);
  }
};

// A read-only CONTROL.INI stays as it is, attribute and all, as Windows'
// own profile functions leave it.
TEST_F(WineFailedWriteTest, AReadOnlyProfileIsNotReplaced) {
  const std::string before = windowsDir_.ReadFile("CONTROL.INI");
  ASSERT_EQ(chmod(windowsDir_.PathOf("CONTROL.INI").c_str(), 0444), 0);
  ExpectWriteFailureSaid();
  EXPECT_EQ(windowsDir_.ReadFile("CONTROL.INI"), before);
  struct stat info {};
  ASSERT_EQ(stat(windowsDir_.PathOf("CONTROL.INI").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// A profile folder that cannot be made (a file stands in its way).
TEST_F(WineFailedWriteTest, AFolderThatCannotBeMadeIsSaid) {
  windowsDir_.WriteFile("blocker", "");
  environment_ = {"QORSCR_WINDIR=" + WindowsPath(windowsDir_.PathOf("blocker")) + "\\Qor"};
  ExpectWriteFailureSaid();
  EXPECT_EQ(windowsDir_.ReadFile("blocker"), "");
}

}  // namespace
}  // namespace qor::testing
