// SPDX-License-Identifier: MIT
#include "tests/wine/wine_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/random_source.h"
#include "tools/qorfract/render_session.h"

namespace qor::testing {
namespace {

// True for anything stat can reach, a directory as well as a file; every stat failure, not just a
// missing path, counts as absent.
bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The file that PATH finds for `program`, as execv wants it.
std::string InPath(const std::string& program) {
  // Without PATH in the environment, the two usual system folders are searched.
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The bound is <= because start steps one past each separator. For "/a:/b" the rounds take 0 to
  // 2, then 3 to 5; start becomes 6, past the length of 5, and the loop ends.
  while (start <= dirs.size()) {
    const size_t end =
        dirs.find(':', start) == std::string::npos ? dirs.size() : dirs.find(':', start);
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  // Nothing executable was found: the bare name goes back, so the failure shows when the caller
  // starts it.
  return program;
}

// Turns the seed into the clock reading that StartWindowsFrom passes as QORSCR_TIME_OF_DAY. Fields
// are not padded: hours 9, minutes 5, seconds 3 and hundredths 7 give "9:5:3.7".
std::string TimeOfDayForSeed(uint32_t seed) {
  const qor::engine::ClockReading r = qor::engine::ClockReadingForSeed(seed);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d:%d.%d", r.hours, r.minutes, r.seconds, r.hundredths);
  return text;
}

}  // namespace

// What the machine lacks skips the test, checked from the cheapest up, so that the X server starts
// only once the programs and the prefix are known to be there. GoogleTest calls TearDown after a
// skip too, which is why that copes with a half-made fixture.
void WineSaverTest::SetUp() {
  // `make test-windows ARCH=i686` names the 32-bit build.
  const char* build = std::getenv("QOR_WINDOWS_BUILD");
  // An empty variable counts as unset and leaves the folder compiled in.
  programs_ = build && *build ? build : QOR_WINDOWS_BUILD;
  if (!HaveProgram("wine") || !HaveProgram("wineserver")) {
    GTEST_SKIP() << "Wine is not installed (scripts/install-deps.sh test installs it)";
  }
  if (!Exists(programs_ + "/qorscr.scr") || !Exists(programs_ + "/preview_window.exe")) {
    GTEST_SKIP() << "no Windows build in " << programs_ << " (make windows makes it)";
  }
  if (!Exists(std::string(QOR_WINE_PREFIX) + "/.qor-ready")) {
    GTEST_SKIP() << "the Wine prefix " << QOR_WINE_PREFIX << " is not made (test wine_prefix)";
  }
  if (!HaveProgram("xdotool")) GTEST_SKIP() << "xdotool is needed";
  std::string why;
  if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;
  ASSERT_FALSE(windowsDir_.Path().empty());
  // Written before any program starts. Tests that save from a dialog compare the whole file with
  // these values, so a change here has to be made in their expected texts too.
  windowsDir_.WriteFile("CONTROL.INI",
                        "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
                        "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
                        "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n");
}

void WineSaverTest::TearDown() {
  if (viewer_) XCloseDisplay(viewer_);
  viewer_ = nullptr;
  // With no Wine program started there is no wineserver to end, as after a skipped SetUp.
  if (!started_) return;
  ChildProcess end;
  ASSERT_TRUE(
      end.Start({InPath("wineserver"), "-k"}, {std::string("WINEPREFIX=") + QOR_WINE_PREFIX}));
  int code = 0;
  EXPECT_TRUE(end.WaitForExit(kPatience, code)) << "wineserver -k did not end";
  // -k asks every process of the prefix to end; the server ends after them.
  ChildProcess wait;
  ASSERT_TRUE(
      wait.Start({InPath("wineserver"), "-w"}, {std::string("WINEPREFIX=") + QOR_WINE_PREFIX}));
  EXPECT_TRUE(wait.WaitForExit(kPatience, code)) << "the wineserver did not end";
}

void WineSaverTest::StartWindows(ChildProcess& process, const std::string& program,
                                 const std::vector<std::string>& args, uint32_t seed) {
  StartWindowsFrom(process, programs_, program, args, seed);
}

void WineSaverTest::StartWindowsFrom(ChildProcess& process, const std::string& folder,
                                     const std::string& program,
                                     const std::vector<std::string>& args, uint32_t seed) {
  std::vector<std::string> argv = {InPath("wine"), folder + "/" + program};
  argv.insert(argv.end(), args.begin(), args.end());
  // Set before the start is tried, so that TearDown ends the prefix's processes even when the
  // start fails.
  started_ = true;
  // A UTF-8 locale, so that Wine reads the names of files and settings in
  // any script.
  std::vector<std::string> environment = {
      std::string("WINEPREFIX=") + QOR_WINE_PREFIX, "WINEDEBUG=-all", "LC_ALL=C.UTF-8",
      "DISPLAY=" + server_.Name(), "QORSCR_WINDIR=" + WindowsPath(windowsDir_.Path()),
      "QORSCR_TIME_OF_DAY=" + TimeOfDayForSeed(seed)};
  environment.insert(environment.end(), environment_.begin(), environment_.end());
  ASSERT_TRUE(process.Start(argv, environment));
}

// Returns -1 both when the program cannot be started and when it outlasts kPatience. The fixture's
// environment_ is not applied here, only to programs started through StartWindowsFrom.
int WineSaverTest::RunInWine(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {InPath("wine")};
  argv.insert(argv.end(), args.begin(), args.end());
  started_ = true;
  ChildProcess program;
  if (!program.Start(argv, {std::string("WINEPREFIX=") + QOR_WINE_PREFIX, "WINEDEBUG=-all",
                            "LC_ALL=C.UTF-8", "DISPLAY=" + server_.Name()}))
    return -1;
  int code = -1;
  if (!program.WaitForExit(kPatience, code)) return -1;
  return code;
}

void WineSaverTest::ExpectExitCode(ChildProcess& process, int expected) {
  int code = -1;
  ASSERT_TRUE(process.WaitForExit(kPatience, code)) << "the program did not end";
  EXPECT_EQ(code, expected) << process.Errors();
}

// Expects an absolute path: "/tmp/a" becomes "Z:\tmp\a".
std::string WineSaverTest::WindowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

// Only the seed and the size are set; the rest of the request keeps its defaults. A failed render
// is recorded with EXPECT, so the function still returns and the test goes on.
std::vector<uint32_t> WineSaverTest::Render(uint32_t seed, int width, int height) {
  qor::tools::RenderRequest request;
  request.seed = seed;
  request.screen.width = width;
  request.screen.height = height;
  qor::tools::RenderOutcome outcome;
  std::string error;
  EXPECT_EQ(qor::tools::RunRender(request, &outcome, &error), 0) << error;
  return outcome.lastScreen;
}

Screenshot WineSaverTest::Shot() {
  // XGetImage of the root, not xwd: xwd composes windows of other visuals
  // (Wine makes some) into an image of another format.
  Screenshot shot;
  // The connection is opened on first use, shared with WaitForKeyboard, and closed in TearDown.
  if (!viewer_) viewer_ = XOpenDisplay(server_.Name().c_str());
  if (!viewer_) return shot;
  XImage* image =
      XGetImage(viewer_, DefaultRootWindow(viewer_), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  if (!image) return shot;
  shot.width = kWidth;
  shot.height = kHeight;
  shot.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Keeps the low 24 bits, the colour, so that whatever the server leaves above them cannot
      // count as a difference.
      shot.pixels[static_cast<size_t>(y) * kWidth + x] =
          static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
    }
  }
  XDestroyImage(image);
  return shot;
}

// The text passes through a shell, so a window name with spaces needs its own quotes, as in 'Qor
// Setup'. 0 means that xdotool succeeded.
int WineSaverTest::Xdotool(const std::string& args) {
  return std::system(("DISPLAY=" + server_.Name() + " xdotool " + args + " >/dev/null").c_str());
}

// Polls the X input focus until the focused window's name equals the whole title. It watches
// saver_ alone, so the program waited for must have been started in saver_.
void WineSaverTest::WaitForKeyboard(const std::string& title) {
  if (!viewer_) viewer_ = XOpenDisplay(server_.Name().c_str());
  ASSERT_NE(viewer_, nullptr);
  auto focused = [&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(viewer_, &focus, &revert);
    char* name = nullptr;
    bool named = false;
    // Focus can also be None (0) or PointerRoot (1), which are no windows and have no name to
    // fetch.
    if (focus > PointerRoot && XFetchName(viewer_, focus, &name) && name != nullptr) {
      named = title == name;
      XFree(name);
    }
    return named;
  };
  // A program that has ended also stops the wait, rather than using up kPatience; the assertion
  // after it then fails with the program's error output.
  ASSERT_TRUE(WaitFor([&] { return focused() || !saver_.Running(); }, kPatience))
      << "\"" << title << "\" never had the keyboard";
  ASSERT_TRUE(saver_.Running()) << saver_.Errors();
}

int Differences(const Screenshot& shot, int x, int y, const std::vector<uint32_t>& expected,
                int width, int height) {
  // A list of the wrong size counts as a full mismatch too, which keeps the index below within
  // expected. A 152 x 112 preview then gives 17024, never a false 0.
  if (x + width > shot.width || y + height > shot.height ||
      expected.size() != static_cast<size_t>(width) * height)
    return width * height;
  int differ = 0;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // The picture's own rows are width long, whatever the screen's width: with x 100, y 120 and
      // width 152, row 1, col 0 compares the screen's (100, 121) with expected[152].
      if (shot.At(x + col, y + row) != expected[static_cast<size_t>(row) * width + col]) ++differ;
    }
  }
  return differ;
}

}  // namespace qor::testing
