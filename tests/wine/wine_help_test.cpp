// SPDX-License-Identifier: MIT
// Help in the Windows build under Wine: Help in the setup dialog starts
// qorhelp.exe, whose window is the headless engine's pixel for pixel; a
// second Help brings the same window back; a missing help file gets the
// engine's message, as on Linux.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/help/help_engine.h"
#include "platform/help/help_window.h"
#include "platform/kernel/testing.h"
#include "platform/user/winhelp_search.h"
#include "tests/support/in_process_program.h"
#include "tests/wine/wine_fixture.h"

namespace qor::testing {
namespace {

struct Picture {
  RECT rect{};
  std::vector<uint32_t> pixels;  // rows packed
};

// The help window of QORSCR.HLP at its contents on a headless screen of the
// Wine tests' size.
Picture HeadlessContents() {
  Picture p;
  qor::testing::RunOnScreen(kWidth, kHeight, [&] {
    std::string message;
    std::optional<help::HelpFile> file =
        help::LoadHelpFile(std::string(QOR_SOURCE_DIR) + "/resources/QORSCR.HLP", &message);
    EXPECT_TRUE(file) << message;
    if (!file) return 1;
    help::HelpWindow window(*file, help::CaptionOf(*file, "QORSCR.HLP"));
    EXPECT_TRUE(window.Create());
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::vector<uint32_t> screen;
    qor::testing::TheScreen()->ComposeScreen(screen);
    GetWindowRect(window.Handle(), &p.rect);
    for (int y = p.rect.top; y < p.rect.bottom; ++y) {
      for (int x = p.rect.left; x < p.rect.right; ++x)
        p.pixels.push_back(screen[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]);
    }
    return 0;
  });
  return p;
}

class WineHelpTest : public WineSaverTest {
 protected:
  // The viewable top-level X windows named `title`.
  int WindowsNamed(const std::string& title) {
    if (!viewer_) viewer_ = XOpenDisplay(server_.Name().c_str());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!viewer_ || !XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children,
                                &count))
      return 0;
    int seen = 0;
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      XWindowAttributes a;
      if (XFetchName(viewer_, children[i], &name) && name) {
        seen += title == name && XGetWindowAttributes(viewer_, children[i], &a) &&
                a.map_state == IsViewable;
        XFree(name);
      }
    }
    if (children) XFree(children);
    return seen;
  }
};

TEST_F(WineHelpTest, HelpOpensTheEnginesWindowOnceAndAgainAtItsContents) {
  const Picture contents = HeadlessContents();
  ASSERT_FALSE(contents.pixels.empty());
  StartWindows(saver_, "qorscr.scr", {"/c"});
  WaitForKeyboard("Qor Setup");
  ASSERT_EQ(Xdotool("key alt+h"), 0);
  int differ = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        differ = Differences(Shot(), contents.rect.left, contents.rect.top, contents.pixels,
                             contents.rect.right - contents.rect.left,
                             contents.rect.bottom - contents.rect.top);
        return differ == 0;
      },
      kPatience))
      << differ << " pixels of the help window differ from the headless engine's";
  EXPECT_EQ(WindowsNamed("Qor Fractals Help"), 1);
  // Back to the dialog, and Help again: the same one window.
  ASSERT_EQ(Xdotool("search --name 'Qor Setup' windowfocus --sync key alt+h"), 0);
  EXPECT_FALSE(WaitFor([&] { return WindowsNamed("Qor Fractals Help") != 1; }, 2.0));
}

// Without QORSCR.HLP beside the programs, the engine says the file cannot
// be found, and the setup dialog goes on.
TEST_F(WineHelpTest, AMissingHelpFileGetsTheEnginesMessage) {
  const std::string programs = windowsDir_.PathOf("programs");
  std::filesystem::create_directory(programs);
  for (const char* name : {"qorscr.scr", "qorhelp.exe"}) {
    std::filesystem::copy_file(ProgramsDir() + "/" + name, programs + "/" + name);
  }
  StartWindowsFrom(saver_, programs, "qorscr.scr", {"/c"});
  WaitForKeyboard("Qor Setup");
  ASSERT_EQ(Xdotool("key alt+h"), 0);
  WaitForKeyboard("Help");
  ASSERT_EQ(Xdotool("key Return"), 0);
  WaitForKeyboard("Qor Setup");
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(saver_, 0);
}

}  // namespace
}  // namespace qor::testing
