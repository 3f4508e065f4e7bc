// SPDX-License-Identifier: MIT
// WinHelp on a real X display (a private Xvfb): a program's Help opens the
// help engine's window at its contents, showing exactly what the window
// shows on the headless screen; a jump and Back work with the keys; a
// second Help brings the same window forward at its contents; a missing
// file gets the engine's own message while the program goes on; and the
// help window outlives the program.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/testing.h"
#include "platform/help/help_engine.h"
#include "platform/help/help_window.h"
#include "platform/user/winhelp_search.h"
#include "tests/support/child_process.h"
#include "tests/support/in_process_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/xvfb_server.h"

namespace qor::testing {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kPatience = 30.0;  // seconds; only reached when something is broken

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The viewable top-level windows named `title`, bottom first.
std::vector<Window> WindowsNamed(Display* display, const std::string& title) {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (title == name && XGetWindowAttributes(display, children[i], &a) &&
          a.map_state == IsViewable) {
        found.push_back(children[i]);
      }
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Where a window of the root stands among the root's children, bottom 0.
int StackingOf(Display* display, Window window) {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  int at = -1;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == window) at = static_cast<int>(i);
  }
  if (children != nullptr) XFree(children);
  return at;
}

struct Picture {
  RECT rect{};
  std::vector<uint32_t> pixels;  // the window's, rows packed
};

// The help window of QORSCR.HLP as the headless screen shows it: at its
// contents, at the topic of the contents' first jump, and at the contents
// again with the way back to that topic (Back enabled).
std::vector<Picture> HeadlessPictures() {
  std::vector<Picture> pictures;
  qor::testing::RunOnScreen(kWidth, kHeight, [&] {
    kernel::testing::SetModuleFileName(QORSCR_PATH);
    const std::string path = user::FindHelpFile("QORSCR.HLP");
    std::string message;
    std::optional<help::HelpFile> file = help::LoadHelpFile(path, &message);
    EXPECT_TRUE(file) << message;
    if (!file) return 1;
    help::HelpWindow window(*file, help::CaptionOf(*file, path));
    EXPECT_TRUE(window.Create());
    for (int step = 0; step < 3; ++step) {
      if (step == 1) window.Go(window.View().Layout().hotspots[0].target);
      if (step == 2) window.Contents();
      MSG msg;
      while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      std::vector<uint32_t> screen;
      qor::testing::TheScreen()->ComposeScreen(screen);
      Picture p;
      GetWindowRect(window.Handle(), &p.rect);
      for (int y = p.rect.top; y < p.rect.bottom; ++y) {
        for (int x = p.rect.left; x < p.rect.right; ++x) {
          p.pixels.push_back(screen[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]);
        }
      }
      pictures.push_back(std::move(p));
    }
    kernel::testing::SetModuleFileName("");
    return 0;
  });
  return pictures;
}

class WinHelpDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveProgram("xdotool") || !HaveProgram("xwd")) GTEST_SKIP() << "xdotool and xwd are needed";
    std::string why;
    if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;
    viewer_ = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    XSetErrorHandler(IgnoreXError);
    char pattern[] = "/tmp/qorhelp-display-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::filesystem::create_directory(dir_ + "/runtime");
    chmod((dir_ + "/runtime").c_str(), 0700);
  }

  void TearDown() override {
    if (viewer_ != nullptr) XCloseDisplay(viewer_);
    server_.Stop();  // the help engine ends with its display
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  void StartProbe() {
    ASSERT_TRUE(probe_.Start({WINHELP_PROBE_PATH},
                             {"DISPLAY=" + server_.Name(), "QORSCR_HOST=x11",
                              "QORSCR_WINDIR=" + dir_, "XDG_RUNTIME_DIR=" + dir_ + "/runtime"}));
    ASSERT_TRUE(WaitFor([&] { return !WindowsNamed(viewer_, "WinHelp Probe").empty(); }, kPatience))
        << probe_.Errors();
  }

  int Xdotool(const std::string& args) {
    return std::system(("DISPLAY=" + server_.Name() + " xdotool " + args).c_str());
  }

  // Gives the keyboard to a window and types there.
  void KeysTo(Window window, const std::string& keys) {
    ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(window) + " key " + keys), 0);
  }

  Window HelpWindow() {
    const std::vector<Window> windows = WindowsNamed(viewer_, "Qor Fractals Help");
    return windows.size() == 1 ? windows[0] : 0;
  }

  // Whether the screen shows `picture` where it stands.
  bool Shows(const Picture& picture) {
    Screenshot shot;
    std::string why;
    if (!TakeScreenshot(server_.Name(), shot, why)) return false;
    size_t i = 0;
    for (int y = picture.rect.top; y < picture.rect.bottom; ++y) {
      for (int x = picture.rect.left; x < picture.rect.right; ++x) {
        if (shot.At(x, y) != picture.pixels[i++]) return false;
      }
    }
    return true;
  }

  XvfbServer server_;
  Display* viewer_ = nullptr;
  std::string dir_;
  ChildProcess probe_;
};

TEST_F(WinHelpDisplayTest, HelpOpensTheContentsAJumpAndBackWorkASecondHelpComesForward) {
  const std::vector<Picture> pictures = HeadlessPictures();
  ASSERT_EQ(pictures.size(), 3u);
  const Picture& contents = pictures[0];
  const Picture& jumped = pictures[1];
  const Picture& contentsAgain = pictures[2];
  StartProbe();
  const Window probe = WindowsNamed(viewer_, "WinHelp Probe")[0];

  KeysTo(probe, "h");
  ASSERT_TRUE(WaitFor([&] { return HelpWindow() != 0; }, kPatience)) << probe_.Errors();
  const Window help = HelpWindow();
  EXPECT_TRUE(WaitFor([&] { return Shows(contents); }, kPatience));
  KeysTo(help, "Tab Return");
  EXPECT_TRUE(WaitFor([&] { return Shows(jumped); }, kPatience));
  KeysTo(help, "BackSpace");
  EXPECT_TRUE(WaitFor([&] { return Shows(contents); }, kPatience));

  // Away from the contents and covered by another window, a second Help
  // brings the same window up at its contents.
  KeysTo(help, "Tab Return");
  ASSERT_TRUE(WaitFor([&] { return Shows(jumped); }, kPatience));
  const Window cover = XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 500, 0, 524, 500,
                                           0, 0, 0xFFFFFF);
  XMapRaised(viewer_, cover);
  XSync(viewer_, False);
  ASSERT_GT(StackingOf(viewer_, cover), StackingOf(viewer_, help));
  KeysTo(probe, "h");
  EXPECT_TRUE(WaitFor([&] { return StackingOf(viewer_, help) > StackingOf(viewer_, cover); },
                      kPatience));
  EXPECT_TRUE(WaitFor([&] { return Shows(contentsAgain); }, kPatience));
  EXPECT_EQ(HelpWindow(), help);
  XDestroyWindow(viewer_, cover);
  XSync(viewer_, False);

  // The program ends; its help window stays until it is closed itself.
  KeysTo(probe, "Escape");
  int code = -1;
  ASSERT_TRUE(probe_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0) << probe_.Errors();
  EXPECT_EQ(HelpWindow(), help);
  KeysTo(help, "alt+F4");
  EXPECT_TRUE(WaitFor([&] { return WindowsNamed(viewer_, "Qor Fractals Help").empty(); }, kPatience));
}

TEST_F(WinHelpDisplayTest, AMissingFileGetsTheEnginesMessageAndTheProgramGoesOn) {
  StartProbe();
  const Window probe = WindowsNamed(viewer_, "WinHelp Probe")[0];
  KeysTo(probe, "m");
  ASSERT_TRUE(WaitFor([&] { return !WindowsNamed(viewer_, "Help").empty(); }, kPatience))
      << probe_.Errors();
  KeysTo(WindowsNamed(viewer_, "Help")[0], "Return");
  EXPECT_TRUE(WaitFor([&] { return WindowsNamed(viewer_, "Help").empty(); }, kPatience));
  EXPECT_TRUE(probe_.Running());
  EXPECT_FALSE(WindowsNamed(viewer_, "WinHelp Probe").empty());
  KeysTo(probe, "Escape");
  int code = -1;
  ASSERT_TRUE(probe_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace qor::testing
