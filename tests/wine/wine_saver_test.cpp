// qorscr.scr, the Windows build of the saver, run by Wine as Windows runs a
// screen saver: /s, /p HWND, /c and no argument.
#include <cstdlib>
#include <string>

#include "tests/wine/wine_fixture.h"

namespace qor::test {
namespace {

constexpr uint32_t kSeed = 12345;

// The first picture on Windows is the first picture of the render for the
// same seed and screen, every pixel of the screen; a key ends the saver.
TEST_F(WineSaverTest, SaverDrawsTheRendersFirstPictureAndEndsOnAKey) {
  const std::vector<uint32_t> expected = Render(kSeed, kWidth, kHeight);
  StartWindows(saver_, "qorscr.scr", {"/s"}, kSeed);
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        differ = Differences(Shot(), 0, 0, expected, kWidth, kHeight);
        return differ == 0 || !saver_.Running();
      },
      kPatience))
      << differ << " pixels differ from the render";
  ASSERT_EQ(differ, 0) << saver_.Errors();
  ASSERT_EQ(Xdotool("key space"), 0);
  ExpectExitCode(saver_, 0);
}

// The preview fills the window it is given, sized to it, with the render
// of a screen of that size; it ends when that window goes away.
TEST_F(WineSaverTest, PreviewDrawsIntoTheGivenWindowAndEndsWithIt) {
  constexpr int kX = 100, kY = 120, kPreviewWidth = 152, kPreviewHeight = 112;
  const std::vector<uint32_t> expected = Render(kSeed, kPreviewWidth, kPreviewHeight);
  const std::string stop = windowsDir_.PathOf("stop");
  ChildProcess monitor;
  StartWindows(monitor, "preview_window.exe",
               {std::to_string(kX), std::to_string(kY), std::to_string(kPreviewWidth),
                std::to_string(kPreviewHeight), WindowsPath(stop)});
  std::string handle;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::string out = monitor.Output();
        if (out.find('\n') == std::string::npos) return false;
        handle = out.substr(0, out.find_first_of("\r\n"));
        return true;
      },
      kPatience))
      << monitor.Errors();

  StartWindows(saver_, "qorscr.scr", {"/p", handle}, kSeed);
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        differ = Differences(Shot(), kX, kY, expected, kPreviewWidth, kPreviewHeight);
        return differ == 0 || !saver_.Running();
      },
      kPatience))
      << differ << " pixels of the preview differ from the render";
  ASSERT_EQ(differ, 0) << saver_.Errors();
  // Nothing outside the window: the desktop's black all around it.
  const Screenshot shot = Shot();
  EXPECT_EQ(shot.At(kX - 1, kY - 1), 0u);
  EXPECT_EQ(shot.At(kX + kPreviewWidth, kY + kPreviewHeight), 0u);

  windowsDir_.WriteFile("stop", "");
  ExpectExitCode(monitor, 0);
  ExpectExitCode(saver_, 0);
}

// Opened by the user (no argument) or from the display settings (/c,
// /c:HWND), the program is its setup dialog; Escape cancels it.
TEST_F(WineSaverTest, SetupDialogOpensForEveryFormOfTheCommandLine) {
  const std::vector<std::vector<std::string>> forms = {{}, {"/c"}, {"/c:65540"}};
  for (const auto& args : forms) {
    SCOPED_TRACE(args.empty() ? "no argument" : args[0]);
    StartWindows(saver_, "qorscr.scr", args);
    ASSERT_TRUE(WaitFor(
        [&] { return Xdotool("search --onlyvisible --name '^Qor Setup$'") == 0 || !saver_.Running(); },
        kPatience));
    ASSERT_TRUE(saver_.Running()) << saver_.Errors();
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ExpectExitCode(saver_, 0);
  }
}

}  // namespace
}  // namespace qor::test
