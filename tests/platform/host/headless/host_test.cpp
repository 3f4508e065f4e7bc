// SPDX-License-Identifier: MIT
// The headless host: its script, its screen and its screenshot.
#include <errno.h>  // program_invocation_short_name
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/host/headless/png.h"
#include "platform/host/headless/script.h"
#include "platform/entry/entry.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using qor::host::EventKind;
using qor::host::ScriptStep;

TEST(HeadlessScriptTest, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* script;
    int line;
  };
  const Case cases[] = {
      {"wait", 1},
      {"# comment\n\nwait 10\nwait ten", 4},
      {"move 1", 1},
      {"move 1 2 3", 1},
      {"click up", 1},
      {"click left 5", 1},
      {"key", 1},
      {"key Shift", 1},
      {"key F13", 1},
      {"key 256", 1},
      {"type", 1},
      {"screenshot", 1},
      {"jump 3", 1},
      {"wait 1\r\nwait -1\r\n", 2},
  };
  for (const Case& c : cases) {
    std::vector<ScriptStep> steps;
    int line = 0;
    std::string error;
    EXPECT_FALSE(qor::host::ParseScript(c.script, &steps, &line, &error)) << c.script;
    EXPECT_EQ(line, c.line) << c.script;
    EXPECT_FALSE(error.empty());
  }
}

// One command may become several steps: a click with a place is a move, a press and a release, and
// Alt+F4 presses Alt first and releases it last. The seven commands here give twenty steps.
TEST(HeadlessScriptTest, CommandsBecomeTheirEvents) {
  std::vector<ScriptStep> steps;
  int line = 0;
  std::string error;
  ASSERT_TRUE(qor::host::ParseScript(
      "wait 500  # half a second\nmove 10 11\nclick right 3 4\nkey Alt+F4\ntype aB #\n"
      "key 0x41\nscreenshot out.png\n",
      &steps, &line, &error))
      << error;
  struct Want {
    ScriptStep::Kind kind;
    EventKind event;
    uint16_t vk;
    uint8_t ch;
    uint8_t mods;
  };
  using K = ScriptStep::Kind;
  // A "#" after a command starts a comment, but in the text of `type` it is a character to type. A
  // capital carries kModShift without key events for Shift itself, and '#' has no virtual key,
  // only its character. The event columns of the wait and screenshot rows are fillers.
  const Want want[] = {
      {K::kWait, EventKind::kPointerMove, 0, 0, 0},
      {K::kEvent, EventKind::kPointerMove, 0, 0, 0},
      {K::kEvent, EventKind::kPointerMove, 0, 0, 0},
      {K::kEvent, EventKind::kButtonDown, 0, 0, 0},
      {K::kEvent, EventKind::kButtonUp, 0, 0, 0},
      {K::kEvent, EventKind::kKeyDown, 0x12, 0, qor::host::kModAlt},
      {K::kEvent, EventKind::kKeyDown, 0x73, 0, qor::host::kModAlt},
      {K::kEvent, EventKind::kKeyUp, 0x73, 0, qor::host::kModAlt},
      {K::kEvent, EventKind::kKeyUp, 0x12, 0, 0},
      {K::kEvent, EventKind::kKeyDown, 'A', 'a', 0},
      {K::kEvent, EventKind::kKeyUp, 'A', 0, 0},
      {K::kEvent, EventKind::kKeyDown, 'B', 'B', qor::host::kModShift},
      {K::kEvent, EventKind::kKeyUp, 'B', 0, qor::host::kModShift},
      {K::kEvent, EventKind::kKeyDown, ' ', ' ', 0},
      {K::kEvent, EventKind::kKeyUp, ' ', 0, 0},
      {K::kEvent, EventKind::kKeyDown, 0, '#', 0},
      {K::kEvent, EventKind::kKeyUp, 0, 0, 0},
      {K::kEvent, EventKind::kKeyDown, 'A', 'a', 0},
      {K::kEvent, EventKind::kKeyUp, 'A', 0, 0},
      {K::kScreenshot, EventKind::kPointerMove, 0, 0, 0},
  };
  // The sizes must agree before the loop, which indexes both lists with the same i, and before the
  // fixed indexes up to 19 further down.
  ASSERT_EQ(steps.size(), std::size(want));
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, want[i].kind) << i;
    // Only event steps have their event compared; a wait is checked by its waitMs and a screenshot
    // by its file.
    if (steps[i].kind != K::kEvent) continue;
    EXPECT_EQ(steps[i].event.kind, want[i].event) << i;
    EXPECT_EQ(steps[i].event.virtualKey, want[i].vk) << i;
    EXPECT_EQ(steps[i].event.character, want[i].ch) << i;
    EXPECT_EQ(steps[i].event.modifiers, want[i].mods) << i;
  }
  EXPECT_EQ(steps[0].waitMs, 500u);
  EXPECT_EQ(steps[1].event.x, 10);
  // Step 3 is the press of the right click. It carries the click's place itself, besides the move
  // at step 2 that goes before it.
  EXPECT_EQ(steps[3].event.x, 3);
  EXPECT_EQ(steps[3].event.button, qor::host::MouseButton::kRight);
  EXPECT_EQ(steps[19].file, "out.png");
}

TEST(HeadlessScriptTest, KeyNames) {
  struct Case {
    const char* name;
    uint16_t vk;
    uint8_t ch;
  };
  // Names are taken in any case, as "esc" and "down" show. A letter gives its capital as virtual
  // key and the small letter as character, and a key that types nothing gives character 0.
  const Case cases[] = {
      {"Return", 0x0D, '\r'}, {"esc", 0x1B, 0x1B}, {"Tab", 0x09, '\t'}, {"F4", 0x73, 0},
      {"Left", 0x25, 0},      {"Up", 0x26, 0},     {"Right", 0x27, 0},   {"down", 0x28, 0},
      {"Home", 0x24, 0},      {"End", 0x23, 0},    {"Delete", 0x2E, 0},  {"q", 'Q', 'q'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t vk = 0;
    // Starting from 0xFF shows that KeyByName really writes the 0 of keys without a character.
    uint8_t ch = 0xFF;
    ASSERT_TRUE(qor::host::KeyByName(c.name, &vk, &ch));
    EXPECT_EQ(vk, c.vk);
    EXPECT_EQ(ch, c.ch);
  }
}

TEST(HeadlessScriptTest, ScreenSizes) {
  struct Case {
    const char* text;
    bool ok;
    qor::host::ScreenInfo screen;
  };
  // Without an aspect the pixels are square, 1:1. Each number must lie between 1 and 32767, and an
  // aspect needs both of its parts.
  const Case cases[] = {
      {"640x480", true, {640, 480, 1, 1}},
      {"640X480", true, {640, 480, 1, 1}},
      {"1024x768:4:3", true, {1024, 768, 4, 3}},
      {"32767x1:32767:1", true, {32767, 1, 32767, 1}},
      {"0x480", false, {}},
      {"640x", false, {}},
      {"x480", false, {}},
      {"640", false, {}},
      {"640x-1", false, {}},
      {"640x480x1", false, {}},
      {"640x480:1", false, {}},
      {"640x480:0:1", false, {}},
      {"640x480:1:32768", false, {}},
      {"640x480:", false, {}},
      {"40000x10", false, {}},
      {"32768x1", false, {}},
      {"640*480", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qor::host::ScreenInfo s;
    EXPECT_EQ(qor::host::ParseScreenSize(c.text, &s), c.ok);
    // For a refused text only the result counts; what is left in s is not looked at.
    if (!c.ok) continue;
    EXPECT_EQ(s.width, c.screen.width);
    EXPECT_EQ(s.height, c.screen.height);
    EXPECT_EQ(s.aspectX, c.screen.aspectX);
    EXPECT_EQ(s.aspectY, c.screen.aspectY);
  }
}

// A screen goes to its PNG in the fewest bits its colours need, and comes
// back pixel for pixel: a palette image for up to 256 colours, RGB beyond.
TEST(HeadlessPngTest, EveryPixelComesBackFromTheSmallestForm) {
  struct Case {
    int colours;
    int bitDepth;   // as the file's header says
    int colourType; // 3 palette, 2 RGB
  };
  // Most counts sit on or just past a limit: 2 colours still fit one bit, 3 need two, 5 need four,
  // 17 need eight, and 257 are one too many for a palette. In the RGB form the depth of 8 is per
  // channel.
  const Case cases[] = {{1, 1, 3}, {2, 1, 3}, {3, 2, 3}, {5, 4, 3}, {17, 8, 3}, {256, 8, 3},
                        {257, 8, 2}};
  // The process id in the name keeps test processes running at the same time from writing over
  // each other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qor-png-" + std::to_string(getpid()))).string();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours");
    // 23 x 13 pixels (rows that end inside a byte), colour k = i % c.colours
    // at pixel i: k's high bit in red, its low byte in blue.
    std::vector<uint32_t> screen(23 * 13);
    // The 299 pixels are enough for all 257 colours of the largest case to occur.
    for (size_t i = 0; i < screen.size(); ++i) {
      const uint32_t k = static_cast<uint32_t>(i % static_cast<size_t>(c.colours));
      // Every k gets its own colour: k = 2 gives 0x004A02. Green and blue are both 0 for k = 256
      // as for k = 0, so only the red bit keeps those two apart, as 0x010000 and 0.
      screen[i] = (k >> 8) << 16 | (k * 37 & 0xFF) << 8 | (k & 0xFF);
    }
    std::string error;
    ASSERT_TRUE(qor::host::WriteRgbPng(path, screen.data(), 23, 13, &error)) << error;
    std::vector<uint32_t> back;
    int width = 0, height = 0;
    ASSERT_TRUE(qor::host::ReadRgbPng(path, &back, &width, &height));
    EXPECT_EQ(width, 23);
    EXPECT_EQ(height, 13);
    EXPECT_EQ(back, screen);
    // The header: signature, chunk length and "IHDR", width, height, then
    // bit depth and colour type.
    unsigned char header[26] = {};
    // The file is read raw, since ReadRgbPng gives back the same pixels whichever form was written
    // and so can't show the form.
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    // The fields before it take 8 + 4 + 4 + 4 + 4 = 24 bytes, which puts the bit depth at index 24
    // and the colour type at 25.
    EXPECT_EQ(header[24], c.bitDepth);
    EXPECT_EQ(header[25], c.colourType);
  }
  std::filesystem::remove(path);
}

// The program started on the headless host with QORSCR_SCRIPT=path (and
// QORSCR_SCREEN when given): its exit code and what it said on stderr. This
// test binary has no WinMain, so a script that is taken ends with exit code
// 1 and the line saying so.
struct Started {
  int code;
  std::string errors;
};
// The settings go through the environment, which the whole test process shares, so they must be in
// place before RunProgram and gone before the next test.
Started StartHeadless(const std::string& script, const char* screen = nullptr) {
  setenv("QORSCR_HOST", "headless", 1);
  setenv("QORSCR_SCRIPT", script.c_str(), 1);
  if (screen != nullptr) setenv("QORSCR_SCREEN", screen, 1);
  // RunProgram takes argv as main does: writable strings with a null pointer after the last, which
  // the count of 1 leaves out.
  char name[] = "qorscr";
  char* argv[] = {name, nullptr};
  ::testing::internal::CaptureStderr();
  const int code = qor::entry::RunProgram(1, argv);
  // Fetching the text also ends the capture, so it has to come after the run.
  Started started{code, ::testing::internal::GetCapturedStderr()};
  unsetenv("QORSCR_HOST");
  unsetenv("QORSCR_SCRIPT");
  unsetenv("QORSCR_SCREEN");
  return started;
}

// Gives each test a new folder of its own and removes it with everything in it afterwards.
class HeadlessScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-script-XXXXXX").string();
    // mkdtemp replaces the X's in the string it is given, so it needs writable characters, and
    // only afterwards does the pattern hold the folder's real name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes the bytes by their count and in binary mode, so that zero bytes and "\r\n" reach the
  // file unchanged, and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = dir_ + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

  std::string dir_;
};

// Lines of `wait 1` and one comment that fill exactly `size` bytes.
std::string ScriptOfSize(size_t size) {
  // The loop stops with 81 to 87 bytes left for the comment, so no line comes near the length
  // limit and only the file's size is tested. For 100 bytes: two waits make 14, then "#", 84
  // dashes and the line end make 86. The size must be at least 2.
  std::string text;
  while (text.size() + 7 + 80 < size) text += "wait 1\n";
  text += "#" + std::string(size - text.size() - 2, '-') + "\n";
  return text;
}

TEST_F(HeadlessScriptFileTest, OnlyARegularFileOfBoundedSizeAndLinesIsTaken) {
  const std::string me = qor::kernel::ProgramName();
  const std::string fifo = dir_ + "/fifo";
  // Nobody writes to this pipe, so a host that simply opened it for reading would hang here
  // instead of reporting it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // "type " is 5 characters, so this line is exactly as long as allowed and the next one a single
  // character longer.
  const std::string widest = "type " + std::string(qor::host::kMaxScriptLineLength - 5, 'x');
  const std::string longLine = widest + "x";
  struct Case {
    std::string path;
    int code;
    std::string errors;
  };
  // Code 2 means the script was refused, 1 that it was taken and the run got as far as the missing
  // WinMain. The files are written while this table is built, before any run. The "\r\n" after the
  // widest line does not count towards its length.
  const Case cases[] = {
      {dir_, 2, me + ": the input script " + dir_ + " is a directory\n"},
      {fifo, 2, me + ": the input script " + fifo + " is not a regular file\n"},
      {"/dev/zero", 2, me + ": the input script /dev/zero is not a regular file\n"},
      {dir_ + "/none", 2, me + ": the input script " + dir_ + "/none does not exist\n"},
      {Write("big", ScriptOfSize(qor::host::kMaxScriptBytes + 1)), 2,
       me + ": the input script " + dir_ + "/big is larger than 1 MB\n"},
      {Write("long", "wait 1\n" + longLine + "\n"), 2,
       me + ": " + dir_ + "/long line 2: longer than 4096 characters\n"},
      // At the bounds themselves the script is taken.
      {Write("full", ScriptOfSize(qor::host::kMaxScriptBytes)), 1,
       me + ": this program has no WinMain\n"},
      {Write("wide", widest + "\r\n"), 1, me + ": this program has no WinMain\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Started started = StartHeadless(c.path);
    EXPECT_EQ(started.code, c.code);
    EXPECT_EQ(started.errors, c.errors);
  }
}

TEST_F(HeadlessScriptFileTest, ControlBytesInAnErrorLineAreShownEscaped) {
  const std::string me = qor::kernel::ProgramName();
  struct Case {
    std::string script;
    const char* screen;
    std::string errors;
  };
  // The explicit lengths matter: without one, the string with \x00 would end at that byte.
  // Escaping keeps each message on one line and stops a terminal from acting on the ESC. The tab
  // is not in the quoted command because it ends the word.
  const Case cases[] = {
      {std::string("wait 1\n\x1b[2J\t\\x\n", 13), nullptr,
       "line 2: unknown command \"\\x1b[2J\"\n"},
      {std::string("key a\x00\x7f\n", 8), nullptr, "line 1: unknown key \"a\\x00\\x7f\"\n"},
      {"wait 1\n", "640x480\n\r\\", "QORSCR_SCREEN must be WxH or WxH:AX:AY, not \"640x480\\n\\r\\\\\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    const std::string path = Write("script", c.script);
    const Started started = StartHeadless(path, c.screen);
    EXPECT_EQ(started.code, 2);
    // An error in the script names the file after the program's name; one in QORSCR_SCREEN does
    // not, as it has nothing to do with the file.
    const std::string prefix = c.screen != nullptr ? me + ": " : me + ": " + path + " ";
    EXPECT_EQ(started.errors, prefix + c.errors);
  }
}

// Reads a PNG back: its size and whether every pixel is black.
bool ReadPng(const std::string& path, int* width, int* height, bool* allBlack) {
  std::vector<uint32_t> pixels;
  // When the file can't be read, *allBlack keeps the caller's value.
  if (!qor::host::ReadRgbPng(path, &pixels, width, height)) return false;
  *allBlack = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0; });
  return true;
}

// Paints nothing itself: the white comes from the class's background brush when DefWindowProc
// erases the window.
LRESULT WhiteSquareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Shows the square and then loops for good, without looking for WM_QUIT, so that only the end of
// the host's script can end the run.
int ShowSquareAndIdle(HINSTANCE, HINSTANCE, LPSTR, int) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &WhiteSquareProc;
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "Square";
  RegisterClass(&wc);
  // 4 x 5 pixels at (2, 3): columns 2 to 5 and rows 3 to 7.
  CreateWindow("Square", "", WS_POPUP | WS_VISIBLE, 2, 3, 4, 5, 0, 0, 0, nullptr);
  MSG m;
  for (;;) {
    if (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
}

TEST(HeadlessHostTest, ScreenshotComposesTheScreenAndTheEndOfTheScriptEndsTheRun) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "qor_headless_screenshot.png").string();
  // A picture left by an earlier run would make the observer below see the file on its first frame
  // and record a wrong time.
  std::remove(path.c_str());
  auto host = std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{16, 12, 1, 1},
                                                        "wait 100\nscreenshot " + path + "\n");
  // The host is moved into RunEntryWithHost below, so the observer needs this plain pointer to
  // reach it. It is used only while the run lasts.
  qor::host::HeadlessHost* screen = host.get();
  ASSERT_EQ(screen->ScriptError(), "");
  std::vector<uint32_t> composed;
  uint64_t shotAt = 0;
  // shotAt keeps the time of the first frame at which the file exists, and the screen is composed
  // once, at frame 1. The lambda holds references to locals, which outlive the run.
  screen->SetFrameObserver([&] {
    if (shotAt == 0 && std::filesystem::exists(path)) shotAt = screen->NowMicros();
    if (screen->Frames() == 1) screen->ComposeScreen(composed);
  });
  ::testing::internal::CaptureStderr();
  // Exit code 3 stands for a script that ended before the program did.
  EXPECT_EQ(qor::entry::RunEntryWithHost(&ShowSquareAndIdle, std::move(host), {}), 3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string(program_invocation_short_name) +
                ": the input script ended while the program was still running\n");
  // The square is white on the black desktop.
  ASSERT_EQ(composed.size(), 16u * 12u);
  // The first two are the square's top left and bottom right pixels, (2, 3) and (5, 7). The other
  // two lie just below and just right of that last corner, so a square one pixel too large fails.
  EXPECT_EQ(composed[3 * 16 + 2], 0x00FFFFFFu);
  EXPECT_EQ(composed[7 * 16 + 5], 0x00FFFFFFu);
  EXPECT_EQ(composed[8 * 16 + 5], 0u);
  EXPECT_EQ(composed[3 * 16 + 6], 0u);
  int w = 0, h = 0;
  bool black = true;
  ASSERT_TRUE(ReadPng(path, &w, &h, &black));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 12);
  EXPECT_FALSE(black);
  // Frames come 60 a second: the sixth is at 100000 microseconds and the seventh at 7 * 1000000 /
  // 60 = 116666.
  EXPECT_EQ(shotAt, 116666u);  // taken on the frame of 100 ms, seen after it
  std::remove(path.c_str());
}

TEST(HeadlessHostTest, SurfacesAreCutToTheScreenOnEverySide) {
  // A 6x4 screen and one surface at a time, every pixel of it numbered
  // 1 + its index, so that what lands on the screen shows which part of
  // the surface it is; a scaled surface's pixel covers scale x scale.
  struct Case {
    const char* where;
    int x, y, width, height;
    qor::host::PixelRect lit;  // on the screen
    int scale = 1;
  };
  // `lit` is the part of the surface on the screen, right and bottom excluded; {} lights nothing.
  // "Partly left" covers columns -2 to 1, so 0 and 1 remain. At scale 2 a 3 x 3 surface at (-3, 1)
  // covers columns -3 to 2 and rows 1 to 6, cut to {0, 1, 3, 4}. In the last row only the scaled
  // width, 800, takes the end past INT_MAX.
  const Case cases[] = {
      {"inside", 1, 1, 2, 2, {1, 1, 3, 3}},
      {"partly left", -2, 1, 4, 2, {0, 1, 2, 3}},
      {"partly right", 4, 1, 5, 2, {4, 1, 6, 3}},
      {"partly above", 1, -3, 2, 5, {1, 0, 3, 2}},
      {"partly below", 1, 3, 2, 9, {1, 3, 3, 4}},
      {"wholly left", -3, 0, 3, 4, {}},
      {"wholly right", 6, 0, 3, 4, {}},
      {"far right", 30000, 0, 200, 4, {}},
      {"wholly above", 0, -4, 6, 4, {}},
      {"wholly below", 0, 4, 6, 4, {}},
      {"so far right that the end passes INT_MAX", 2147483000, 0, 1000, 4, {}},
      {"larger than the screen", -5, -7, 20, 20, {0, 0, 6, 4}},
      {"scaled, partly left and below", -3, 1, 3, 3, {0, 1, 3, 4}, 2},
      {"scaled, wholly right", 6, 0, 2, 2, {}, 2},
      {"scaled, far right", 2147483000, 0, 400, 2, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A new host for each case, so that no surface of an earlier case is still on the screen.
    qor::host::HeadlessHost host(qor::host::ScreenInfo{6, 4, 1, 1});
    qor::host::SurfaceOptions options;
    options.scale = c.scale;
    qor::host::Surface* s = host.CreateSurface(options, c.x, c.y, c.width, c.height);
    // Numbers whole rows of `stride` pixels, which is why the expected value below steps by stride
    // and not by width.
    for (int i = 0; i < s->height * s->stride; ++i) s->pixels[i] = static_cast<uint32_t>(i + 1);
    host.ShowSurface(s, true);
    std::vector<uint32_t> screen;
    host.ComposeScreen(screen);
    ASSERT_EQ(screen.size(), 24u);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool lit = x >= c.lit.left && x < c.lit.right && y >= c.lit.top && y < c.lit.bottom;
        // Dividing by the scale turns a screen place back into a surface pixel. In the scaled case
        // at (-3, 1), screen pixel (0, 1) is 3 / 2 = 1 across and 0 down, so it must hold 2. Lit
        // pixels never lie left of or above the surface, so nothing negative is divided.
        const uint32_t want =
            lit ? static_cast<uint32_t>((y - c.y) / c.scale * s->stride + (x - c.x) / c.scale + 1)
                : 0u;
        EXPECT_EQ(screen[static_cast<size_t>(y * 6 + x)], want) << "at " << x << "," << y;
      }
    }
  }
}

TEST(HeadlessHostTest, AScriptEndingInAWaitRunsThatLongFirst) {
  auto host = std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{16, 12, 1, 1},
                                                        "move 1 1\nwait 1000\n");
  qor::host::HeadlessHost* screen = host.get();
  uint64_t endedAt = 0;
  // Overwritten on every frame, so after the run it holds the time of the last one: 61 * 1000000 /
  // 60 = 1016666.
  screen->SetFrameObserver([&] { endedAt = screen->NowMicros(); });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(qor::entry::RunEntryWithHost(&ShowSquareAndIdle, std::move(host), {}), 3);
  ::testing::internal::GetCapturedStderr();
  // The end is seen on the frame of 1000 ms; the last frame step follows it.
  EXPECT_EQ(endedAt, 1016666u);
}

TEST(HeadlessHostTest, AClickOffTheScreenLandsOnItsEdge) {
  qor::host::HeadlessHost host(qor::host::ScreenInfo{16, 12, 1, 1},
                               "click left 5000 -20\nclick right 3 4\nclick middle\n");
  ASSERT_EQ(host.ScriptError(), "");
  std::vector<std::array<int, 2>> seen;
  qor::host::InputEvent e;
  while (host.PollEvent(e)) seen.push_back({e.x, e.y});
  // Each coordinate is held to the screen by itself: 5000 becomes 15, the last column, and -20
  // becomes 0. The two clicks with a place give three events each, and the middle click gives only
  // its press and release, where the pointer already is: 3 + 3 + 2 = 8.
  const std::vector<std::array<int, 2>> want{{15, 0}, {15, 0}, {15, 0}, {3, 4},
                                             {3, 4},  {3, 4}, {3, 4},  {3, 4}};
  EXPECT_EQ(seen, want);
  int x = 0, y = 0;
  // The pointer stays where the last placed click left it.
  host.PointerPosition(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

}  // namespace
}  // namespace qor::testing
