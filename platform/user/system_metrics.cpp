// SPDX-License-Identifier: MIT
// System metrics of a VGA screen and the colours of the classic Windows 3.1
// scheme, so that frames, captions and controls come out the size and
// colour they always had.
#include <array>

#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

int GetSystemMetrics(int index) {
  const qor::host::ScreenInfo screen = qor::host::CurrentHost().Screen();
  switch (index) {
    case SM_CXSCREEN: return screen.width;
    case SM_CYSCREEN: return screen.height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return screen.width;
    case SM_CYFULLSCREEN: return screen.height - 20;
    case SM_MOUSEPRESENT: return 1;
    case SM_DEBUG:
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 28;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

COLORREF GetSysColor(int index) {
  static constexpr COLORREF kScheme[] = {
      RGB(192, 192, 192),  // COLOR_SCROLLBAR
      RGB(192, 192, 192),  // COLOR_BACKGROUND
      RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
      RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
      RGB(255, 255, 255),  // COLOR_APPWORKSPACE
      RGB(0, 0, 128),      // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(192, 192, 192),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
  };
  if (index < 0 || index >= static_cast<int>(sizeof kScheme / sizeof kScheme[0])) return 0;
  return kScheme[index];
}

namespace {

constexpr int kSysColorCount = COLOR_BTNHIGHLIGHT + 1;

// Made on first use in a run, among the run's GDI objects.
struct SysColorBrushTable {
  std::array<HBRUSH, kSysColorCount> brushes{};
};

std::array<HBRUSH, kSysColorCount>& SysColorBrushes() {
  return qor::kernel::RunPart<SysColorBrushTable>().brushes;
}

}  // namespace

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  HBRUSH& brush = SysColorBrushes()[static_cast<size_t>(index)];
  if (!brush) {
    qor::gdi::GdiObject object;
    object.kind = qor::gdi::ObjectKind::kBrush;
    object.color = GetSysColor(index);
    brush = qor::gdi::AddSystemObject(std::move(object));
  }
  return brush;
}
