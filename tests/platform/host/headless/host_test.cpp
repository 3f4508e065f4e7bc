// The headless host: its script, its screen and its screenshot.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/host/headless/png.h"
#include "platform/host/headless/script.h"
#include "platform/entry/entry.h"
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
  ASSERT_EQ(steps.size(), std::size(want));
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].kind, want[i].kind) << i;
    if (steps[i].kind != K::kEvent) continue;
    EXPECT_EQ(steps[i].event.kind, want[i].event) << i;
    EXPECT_EQ(steps[i].event.virtualKey, want[i].vk) << i;
    EXPECT_EQ(steps[i].event.character, want[i].ch) << i;
    EXPECT_EQ(steps[i].event.modifiers, want[i].mods) << i;
  }
  EXPECT_EQ(steps[0].waitMs, 500u);
  EXPECT_EQ(steps[1].event.x, 10);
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
  const Case cases[] = {
      {"Return", 0x0D, '\r'}, {"esc", 0x1B, 0x1B}, {"Tab", 0x09, '\t'}, {"F4", 0x73, 0},
      {"Left", 0x25, 0},      {"Up", 0x26, 0},     {"Right", 0x27, 0},   {"down", 0x28, 0},
      {"Home", 0x24, 0},      {"End", 0x23, 0},    {"Delete", 0x2E, 0},  {"q", 'Q', 'q'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint16_t vk = 0;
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
    if (!c.ok) continue;
    EXPECT_EQ(s.width, c.screen.width);
    EXPECT_EQ(s.height, c.screen.height);
    EXPECT_EQ(s.aspectX, c.screen.aspectX);
    EXPECT_EQ(s.aspectY, c.screen.aspectY);
  }
}

// Reads a PNG back: its size and whether every pixel is black.
bool ReadPng(const std::string& path, int* width, int* height, bool* allBlack) {
  std::vector<uint32_t> pixels;
  if (!qor::host::ReadRgbPng(path, &pixels, width, height)) return false;
  *allBlack = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0; });
  return true;
}

LRESULT WhiteSquareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int ShowSquareAndIdle(HINSTANCE, HINSTANCE, LPSTR, int) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &WhiteSquareProc;
  wc.hbrBackground = GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "Square";
  RegisterClass(&wc);
  CreateWindow("Square", "", WS_POPUP | WS_VISIBLE, 2, 3, 4, 5, 0, 0, 0, nullptr);
  MSG m;
  for (;;) {
    if (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
}

TEST(HeadlessHostTest, ScreenshotComposesTheScreenAndTheEndOfTheScriptEndsTheRun) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "qor_headless_screenshot.png").string();
  std::remove(path.c_str());
  auto host = std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{16, 12, 1, 1},
                                                        "wait 100\nscreenshot " + path + "\n");
  qor::host::HeadlessHost* screen = host.get();
  ASSERT_EQ(screen->ScriptError(), "");
  std::vector<uint32_t> composed;
  uint64_t shotAt = 0;
  screen->SetFrameObserver([&] {
    if (shotAt == 0 && std::filesystem::exists(path)) shotAt = screen->NowMicros();
    if (screen->Frames() == 1) screen->ComposeScreen(composed);
  });
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(qor::entry::RunEntryWithHost(&ShowSquareAndIdle, std::move(host), {}), 3);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "qorscr: the input script ended while the program was still running\n");
  // The square is white on the black desktop.
  ASSERT_EQ(composed.size(), 16u * 12u);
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
  EXPECT_EQ(shotAt, 116666u);  // taken on the frame of 100 ms, seen after it
  std::remove(path.c_str());
}

TEST(HeadlessHostTest, AScriptEndingInAWaitRunsThatLongFirst) {
  auto host = std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{16, 12, 1, 1},
                                                        "move 1 1\nwait 1000\n");
  qor::host::HeadlessHost* screen = host.get();
  uint64_t endedAt = 0;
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
  const std::vector<std::array<int, 2>> want{{15, 0}, {15, 0}, {15, 0}, {3, 4},
                                             {3, 4},  {3, 4}, {3, 4},  {3, 4}};
  EXPECT_EQ(seen, want);
  int x = 0, y = 0;
  host.PointerPosition(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

}  // namespace
}  // namespace qor::testing
