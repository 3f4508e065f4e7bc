// SPDX-License-Identifier: MIT
// The colour list and the fern picture of the setup dialog: which colour
// each way of choosing writes, and the pixels of the swatches, their focus
// rectangles and the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/color_table.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/host_images.h"
#include "tests/config/setup_harness.h"
#include "tests/support/user_input.h"

namespace qor::config {
namespace {

// The harness of the tests below.
using namespace qor::testing;

std::string WrittenColor(const std::string& profile) {
  const std::string key = "\nDrawing Color=";
  const size_t at = profile.find(key);
  if (at == std::string::npos) return "(none)";
  return profile.substr(at + key.size(), profile.find('\n', at + 1) - at - key.size());
}

TEST_F(SetupTest, EachWayOfChoosingAColourWritesIt) {
  const Step focusList = Look([] { SetFocus(Control(SetupDialog::kColorList)); });
  struct Case {
    const char* name;
    const char* stored;  // "Drawing Color" in the file, or null
    std::vector<Step> input;
    const char* written;
  };
  const std::vector<Case> cases = {
      {"untouched", nullptr, {}, "65535"},
      {"a 17th swatch, untouched", "12345", {}, "12345"},
      {"Down on the closed list", nullptr, {focusList, Press(VK_DOWN)}, "255"},
      {"Up from the 17th swatch", "12345", {focusList, Press(VK_UP)}, "32768"},
      {"Alt+Down, Down, Down, Return", nullptr,
       {focusList, AltPress(VK_DOWN), Press(VK_DOWN), Press(VK_DOWN), Press(VK_RETURN)}, "65280"},
      {"F4, Down, Escape", nullptr, {focusList, Press(VK_F4), Press(VK_DOWN), Press(VK_ESCAPE)}, "65535"},
      {"F4, Home, F4", nullptr, {focusList, Press(VK_F4), Press(VK_HOME), Press(VK_F4)}, "16777215"},
      {"no selection", "12345",
       {Look([] { SendMessage(Control(SetupDialog::kColorList), CB_SETCURSEL, static_cast<WPARAM>(-1), 0); })},
       "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(PathOf("CONTROL.INI"));
    if (c.stored) WriteFile("CONTROL.INI", std::string(kSection) + "Drawing Color=" + c.stored + "\n");
    std::vector<Step> steps = c.input;
    // OK from wherever the focus is: the default button.
    steps.push_back(ClickOn(IDOK));
    EXPECT_EQ(RunSetup(steps), 0);
    EXPECT_EQ(WrittenColor(Profile()), c.written);
  }
}

TEST_F(SetupTest, AClickOpensTheListAndAClickOnARowChoosesIt) {
  // Six rows of 16 pixels show below the field, from item 1 down to the
  // selection, item 6; the second row is item 2, light grey.
  EXPECT_EQ(RunSetup({ClickOn(SetupDialog::kColorList), ClickAt([] {
                        RECT field;
                        GetWindowRect(Control(SetupDialog::kColorList), &field);
                        return POINT{static_cast<int16_t>(field.left + 5),
                                     static_cast<int16_t>(field.bottom + 1 + 16 + 8)};
                      }),
                      ClickOn(IDOK)}),
            0);
  EXPECT_EQ(WrittenColor(Profile()), "12632256");
}

// The pixel at client point (x, y) of `hwnd`, 0x00RRGGBB.
uint32_t PixelOf(HWND hwnd, int x, int y) {
  const host::Surface* s = qor::user::WindowSurface(hwnd);
  const host::PixelRect c = qor::user::ClientRectInSurface(hwnd);
  return s->pixels[static_cast<size_t>(c.top + y) * static_cast<size_t>(s->stride) +
                   static_cast<size_t>(c.left + x)];
}

// Whether `r` of `hwnd` shows a swatch of `color`, with or without the
// dotted focus rectangle 2 pixels inside it, which inverts every other
// pixel of its edge; "" when it does, else the first pixel that differs.
std::string CheckSwatch(HWND hwnd, RECT r, COLORREF color, bool focusRect) {
  const uint32_t swatch = gdi::ToPixel(color);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const bool onFrame = x >= r.left + 2 && x < r.right - 2 && y >= r.top + 2 && y < r.bottom - 2 &&
                           (x == r.left + 2 || x == r.right - 3 || y == r.top + 2 || y == r.bottom - 3);
      const bool dot = focusRect && onFrame && (x + y) % 2 == 0;
      const uint32_t want = dot ? swatch ^ 0xFFFFFF : swatch;
      if (PixelOf(hwnd, x, y) != want) {
        return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
               std::to_string(PixelOf(hwnd, x, y)) + " instead of " + std::to_string(want);
      }
    }
  }
  return "";
}

HWND OpenList() {
  RECT field;
  GetWindowRect(Control(SetupDialog::kColorList), &field);
  return WindowFromPoint(POINT{static_cast<int16_t>(field.left + 2), static_cast<int16_t>(field.bottom + 4)});
}

// Rows of the open list: which items they show and which one has the focus
// rectangle, "" when every row is a clean swatch of its colour but that one.
std::string CheckRows(int firstItem, int focused) {
  const HWND list = OpenList();
  const int width = [&] {
    RECT c;
    GetClientRect(list, &c);
    return c.right - GetSystemMetrics(SM_CXVSCROLL);
  }();
  for (int row = 0; row < 6; ++row) {
    const int item = firstItem + row;
    const RECT r{0, static_cast<int16_t>(row * 16), static_cast<int16_t>(width),
                 static_cast<int16_t>(row * 16 + 16)};
    const std::string problem = CheckSwatch(list, r, ColorTable[item], item == focused);
    if (!problem.empty()) return "item " + std::to_string(item) + " " + problem;
  }
  return "";
}

// The field's swatch, inside its frame and left of its button.
std::string CheckField(COLORREF color, bool focusRect) {
  const HWND box = Control(SetupDialog::kColorList);
  RECT c;
  GetClientRect(box, &c);
  const RECT item{2, 2, static_cast<int16_t>(c.right - GetSystemMetrics(SM_CXVSCROLL) - 1),
                  static_cast<int16_t>(c.bottom - 2)};
  return CheckSwatch(box, item, color, focusRect);
}

TEST_F(SetupTest, SwatchesFillTheirRowsAndTheChosenOneHasTheFocusRectangle) {
  std::vector<std::string> problems;
  auto check = [&](std::function<std::string()> f) {
    return Look([&problems, f] { problems.push_back(f()); });
  };
  int rowHeight = 0, fieldHeight = 0;
  EXPECT_EQ(RunSetup({Look([&] {
                        const HWND box = Control(SetupDialog::kColorList);
                        rowHeight = static_cast<int>(SendMessage(box, CB_GETITEMHEIGHT, 0, 0));
                        RECT r;
                        GetWindowRect(box, &r);
                        fieldHeight = r.bottom - r.top;
                      }),
                      // Without the focus the field is a clean swatch.
                      check([] { return CheckField(ColorTable[6], false); }),
                      Look([] { SetFocus(Control(SetupDialog::kColorList)); }),
                      check([] { return CheckField(ColorTable[6], true); }),
                      // Open: items 1 to 6 show, the selection with the
                      // rectangle. Up moves it without scrolling: the row it
                      // leaves is clean again.
                      Press(VK_F4), check([] { return CheckRows(1, 6); }),
                      Press(VK_UP), check([] { return CheckRows(1, 5); }),
                      Press(VK_RETURN), check([] { return CheckField(ColorTable[5], true); }),
                      Press(VK_TAB), check([] { return CheckField(ColorTable[5], false); }),
                      Press(VK_ESCAPE)}),
            0);
  // The list's items were measured at 16 pixels before the dialog was set
  // up: the field is their height and its frame.
  EXPECT_EQ(rowHeight, 16);
  EXPECT_EQ(fieldHeight, 20);
  EXPECT_EQ(problems, std::vector<std::string>(6, ""));
}

// The wheel scrolls the open list three rows a notch, as far as its ends,
// and leaves the highlighted item as it was.
TEST_F(SetupTest, TheWheelScrollsTheOpenList) {
  std::vector<std::string> problems;
  auto check = [&](std::function<std::string()> f) {
    return Look([&problems, f] { problems.push_back(f()); });
  };
  auto wheel = [](int notches) {
    // Over the list's scroll bar, where the pointer moves no highlight.
    return Look([notches] {
      RECT list;
      GetWindowRect(OpenList(), &list);
      TurnWheel(list.right - 4, (list.top + list.bottom) / 2, notches);
    });
  };
  std::string chosen;
  EXPECT_EQ(RunSetup({Look([] { SetFocus(Control(SetupDialog::kColorList)); }), Press(VK_F4),
                      check([] { return CheckRows(1, 6); }),
                      wheel(-1), check([] { return CheckRows(4, 6); }),
                      wheel(-5), check([] { return CheckRows(10, 6); }),
                      wheel(1), check([] { return CheckRows(7, 6); }),
                      wheel(4), check([] { return CheckRows(0, 6); }),
                      Press(VK_RETURN), ClickOn(IDOK)}),
            0);
  EXPECT_EQ(problems, std::vector<std::string>(5, ""));
  EXPECT_EQ(WrittenColor(Profile()), "65535");
}

TEST_F(SetupTest, TheFernShowsTenPixelsBelowTheFramesTop) {
  // Every paint of the frame draws the picture anew: painted over, then
  // uncovered again (its part of the dialog repainted), it is back.
  std::vector<std::string> problems;
  auto checkFern = [&problems] {
    const HWND frame = Control(SetupDialog::kFernFrame);
    const HBITMAP fern = LoadBitmap(GetModuleHandle(nullptr), "FERN");
    const HDC memory = CreateCompatibleDC(0);
    SelectObject(memory, fern);
    RECT c;
    GetClientRect(frame, &c);
    std::string problem;
    for (int y = 0; y < c.bottom && problem.empty(); ++y) {
      for (int x = 0; x < c.right && problem.empty(); ++x) {
        const bool picture = y >= 10 && y < 10 + 95 && x < 72;
        const uint32_t want =
            picture ? gdi::ToPixel(GetPixel(memory, x, y - 10)) : gdi::ToPixel(GetSysColor(COLOR_WINDOW));
        if (PixelOf(frame, x, y) != want) problem = "at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
    DeleteDC(memory);
    DeleteObject(fern);
    problems.push_back(problem);
  };
  EXPECT_EQ(RunSetup({Look(checkFern), Look([] {
                        const HWND frame = Control(SetupDialog::kFernFrame);
                        RECT r;
                        GetClientRect(frame, &r);
                        HDC dc = GetDC(frame);
                        PatBlt(dc, 0, 0, r.right, r.bottom, BLACKNESS);
                        ReleaseDC(frame, dc);
                        GetWindowRect(frame, &r);
                        POINT corner{r.left, r.top};
                        ScreenToClient(SetupWindow(), &corner);
                        OffsetRect(&r, corner.x - r.left, corner.y - r.top);
                        InvalidateRect(SetupWindow(), &r, TRUE);
                      }),
                      Look(checkFern), Press(VK_ESCAPE)}),
            0);
  EXPECT_EQ(problems, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace qor::config
