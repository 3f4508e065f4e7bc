// SPDX-License-Identifier: MIT
// The drop-down list of the setup dialog (an owner-drawn combo box of
// colour values) and a sorted list of strings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

constexpr int kList = 107;

struct SetupSeen {
  std::vector<UINT> order;  // WM_MEASUREITEM and WM_INITDIALOG
  std::vector<UINT> drawnItems;
  int fieldHeight = 0;
  int afterDown = -2, afterClick = -2;
  DWORD value = 0;
  int selectionChanges = 0;
};
SetupSeen* setup = nullptr;

BOOL SetupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM:
      setup->order.push_back(message);
      user::LParamAs<MEASUREITEMSTRUCT>(lParam)->itemHeight = 16;
      return TRUE;
    case WM_INITDIALOG:
      setup->order.push_back(message);
      // Sixteen colours and one more, as 32-bit values.
      for (DWORD i = 0; i < 17; ++i) SendDlgItemMessage(hwnd, kList, CB_ADDSTRING, 0, 0x010000 * i + 5);
      SendDlgItemMessage(hwnd, kList, CB_SETCURSEL, 6, 0);
      return TRUE;
    case WM_DRAWITEM: {
      auto* item = user::LParamAs<DRAWITEMSTRUCT>(lParam);
      if (item->CtlType == ODT_COMBOBOX) setup->drawnItems.push_back(item->itemID);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == kList && HIWORD(static_cast<DWORD>(lParam)) == CBN_SELCHANGE)
        ++setup->selectionChanges;
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(hwnd, wParam);
      return TRUE;
    default:
      return FALSE;
  }
}

TEST(ComboBox, TheSetupDialogsColourList) {
  SetupSeen seen;
  setup = &seen;
  int result = 0;
  RunOnScreen(640, 480, [&] {
    Deadline(10000);
    Later(100, [&] {
      HWND dialog = GetActiveWindow();
      HWND list = GetDlgItem(dialog, kList);
      RECT r;
      GetWindowRect(list, &r);
      seen.fieldHeight = r.bottom - r.top;
      SetFocus(list);
      PressKey(VK_DOWN);
      Later(100, [&, dialog, list] {
        seen.afterDown = static_cast<int>(SendMessage(list, CB_GETCURSEL, 0, 0));
        // Open the list with a click, then click its second row: the
        // list shows from item 0 only when that keeps the choice (7) in
        // view, so the row is item top + 1.
        RECT field;
        GetWindowRect(list, &field);
        Click(field.left + 5, field.top + 5);
        Click(field.left + 5, field.bottom + 1 + 16 + 8);
        Later(100, [&, dialog, list] {
          seen.afterClick = static_cast<int>(SendMessage(list, CB_GETCURSEL, 0, 0));
          SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(seen.afterClick),
                      user::PointerParam(&seen.value).lParam());
          PressKey(VK_ESCAPE);
        });
      });
    });
    result = DialogBox(0, "SETUP", 0, SetupProc);
    return 0;
  });
  setup = nullptr;
  EXPECT_EQ(result, IDCANCEL);
  // The field and the list items are measured before WM_INITDIALOG.
  EXPECT_EQ(seen.order, (std::vector<UINT>{WM_MEASUREITEM, WM_MEASUREITEM, WM_INITDIALOG}));
  EXPECT_EQ(seen.fieldHeight, 20);
  EXPECT_EQ(seen.afterDown, 7);
  // Six 16-pixel rows fit the list; item 7 is the last shown, so the list
  // starts at item 2 and its second row is item 3.
  EXPECT_EQ(seen.afterClick, 3);
  EXPECT_EQ(seen.value, 0x030005u);
  EXPECT_EQ(seen.selectionChanges, 2);
  EXPECT_FALSE(seen.drawnItems.empty());
}

TEST(ComboBox, SortedStringsFindAndText) {
  RunOnScreen(640, 480, [] {
    user::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 100;
    t.cy = 80;
    t.items = {{"combobox", "", 1, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                0, 4, 4, 60, 60}};
    HWND dialog = user::CreateDialogIndirectParam(0, t, 0, nullptr, 0);
    HWND box = GetDlgItem(dialog, 1);
    std::vector<LRESULT> at;
    for (const char* fruit : {"pear", "Apple", "fig"})
      at.push_back(SendMessage(box, CB_ADDSTRING, 0, user::PointerParam(fruit).lParam()));
    EXPECT_EQ(at, (std::vector<LRESULT>{0, 0, 1}));
    EXPECT_EQ(SendMessage(box, CB_FINDSTRING, static_cast<WPARAM>(-1), user::PointerParam("P").lParam()), 2);
    EXPECT_EQ(SendMessage(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), user::PointerParam("FIG").lParam()), 1);
    char text[16] = {};
    EXPECT_EQ(SendMessage(box, CB_GETLBTEXT, 0, user::PointerParam(text).lParam()), 5);
    EXPECT_STREQ(text, "Apple");
    EXPECT_EQ(SendMessage(box, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(box, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessage(box, CB_DELETESTRING, 0, 0), 2);
    DestroyWindow(dialog);
    return 0;
  });
}


// What an owner is asked to draw, as "F" (the closed field) or "L" (a row
// of the open list), then the item, the action and the state:
// "L2 select selected+focus".
std::vector<std::string>* drawn = nullptr;

std::string DrawnEntry(const DRAWITEMSTRUCT& item) {
  std::string entry = item.rcItem.left == 0 ? "L" : "F";
  entry += std::to_string(static_cast<int16_t>(item.itemID));
  entry += item.itemAction == ODA_DRAWENTIRE ? " entire" : item.itemAction == ODA_SELECT ? " select" : " focus";
  std::string state;
  if (item.itemState & ODS_SELECTED) state += "+selected";
  if (item.itemState & ODS_FOCUS) state += "+focus";
  if (item.itemState & ODS_DISABLED) state += "+disabled";
  return entry + (state.empty() ? " none" : " " + state.substr(1));
}

BOOL OwnerProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_DRAWITEM && drawn) {
    drawn->push_back(DrawnEntry(*user::LParamAs<DRAWITEMSTRUCT>(lParam)));
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

TEST(ComboBox, OwnerDrawnItemsAreToldWhatChanged) {
  std::vector<std::vector<std::string>> steps;
  std::vector<std::string> log;
  drawn = &log;
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    user::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 120;
    t.cy = 100;
    t.items = {{"combobox", "", kList, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                0, 4, 4, 60, 80},
               {"button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 4, 40, 14}};
    HWND dialog = user::CreateDialogIndirectParam(0, t, 0, OwnerProc, 0);
    HWND box = GetDlgItem(dialog, kList);
    for (DWORD value : {10u, 11u, 12u, 13u}) SendMessage(box, CB_ADDSTRING, 0, static_cast<LPARAM>(value));
    SendMessage(box, CB_SETCURSEL, 1, 0);
    // Each step's input, then what was drawn for it.
    const std::vector<std::function<void()>> input = {
        [&] { SetFocus(box); },
        [] { PressKey(VK_F4); },
        [] { PressKey(VK_DOWN); },
        [] { PressKey(VK_RETURN); },
        [&] { SetFocus(GetDlgItem(dialog, IDOK)); },
        [&] { EnableWindow(box, FALSE); },
        [&] { SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0); EnableWindow(box, TRUE); SetFocus(box); },
    };
    MSG msg;
    for (const auto& step : input) {
      log.clear();
      step();
      for (int frame = 0; frame < 3; ++frame) {
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
          if (!IsDialogMessage(dialog, &msg)) DispatchMessage(&msg);
        }
      }
      steps.push_back(log);
    }
    DestroyWindow(dialog);
    return 0;
  });
  drawn = nullptr;
  using Drawn = std::vector<std::string>;
  const std::vector<Drawn> expected = {
      // The field takes the focus: its item shows selected, with the focus.
      {"F1 entire selected+focus"},
      // The list opens with the selection highlighted.
      {"L0 entire none", "L1 entire selected+focus", "L2 entire none", "L3 entire none"},
      // Down moves the highlight: the item it leaves and the one it reaches.
      {"L1 select none", "L2 select selected+focus"},
      // Return chooses it; the field shows it.
      {"F2 entire selected+focus"},
      // Without the focus the field's item is plain.
      {"F2 entire none"},
      // A disabled box draws its item disabled.
      {"F2 entire disabled"},
      // No selection: only the focus rectangle, for item -1.
      {"F-1 focus focus"},
  };
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(steps[i], expected[i]);
  }
}

}  // namespace
}  // namespace qor::testing
