// SPDX-License-Identifier: MIT
// Frames and captions in the classic look of Windows 3.1:
//   - WS_BORDER: one black line;
//   - a dialog frame (WS_DLGFRAME alone, DS_MODALFRAME): a black line, a
//     band in the caption's colour (dark blue while active, white while
//     not), and a black line inside it;
//   - WS_THICKFRAME: the same with a grey band, notched near the corners;
//   - WS_CAPTION: the caption bar in the caption's colour with the title
//     centred in bold, white on dark blue while active, black on white
//     while not, a grey system menu box at the left when WS_SYSMENU, and a
//     black line between caption and client area.
#include "platform/user/nonclient.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/drawing.h"
#include "platform/user/host_images.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

enum class FrameKind { kNone, kBorder, kDialog, kThick };

FrameKind FrameOf(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return FrameKind::kThick;
  if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME)
    return FrameKind::kDialog;
  if (style & WS_BORDER) return FrameKind::kBorder;
  return FrameKind::kNone;
}

int FrameWidth(FrameKind kind) {
  switch (kind) {
    case FrameKind::kThick: return GetSystemMetrics(SM_CXFRAME);
    case FrameKind::kDialog: return GetSystemMetrics(SM_CXDLGFRAME);
    case FrameKind::kBorder: return GetSystemMetrics(SM_CXBORDER);
    default: return 0;
  }
}

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The system menu box: a grey square with a white bar and its shadow.
void PaintSystemMenuBox(HDC dc, int left, int top, int size) {
  FillSolid(dc, left, top, left + size, top + size, GetSysColor(COLOR_BTNFACE));
  const int barLeft = left + 3, barRight = left + size - 4;
  const int barTop = top + size / 2 - 2, barBottom = barTop + 3;
  FillSolid(dc, barLeft + 1, barTop + 1, barRight + 1, barBottom + 1, GetSysColor(COLOR_BTNSHADOW));
  FillSolid(dc, barLeft, barTop, barRight, barBottom, GetSysColor(COLOR_WINDOW));
  FrameSolid(dc,
             RECT{static_cast<int16_t>(barLeft), static_cast<int16_t>(barTop),
                  static_cast<int16_t>(barRight), static_cast<int16_t>(barBottom)},
             kBlack);
  // The line that parts the box from the title.
  FillSolid(dc, left + size, top, left + size + 1, top + size, kBlack);
}

std::string TitleOf(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

}  // namespace

RECT NonClientInsets(DWORD style, DWORD exStyle) {
  const int frame = FrameWidth(FrameOf(style, exStyle));
  // The caption bar and the black line under it.
  const int caption = HasCaption(style) ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0;
  RECT r;
  SetRect(&r, frame, frame + caption, frame, frame);
  return r;
}

void PaintNonClient(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  const FrameKind kind = FrameOf(style, exStyle);
  const RECT in = NonClientInsets(style, exStyle);
  if (in.left == 0 && in.top == 0) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  // In the window's own pixels, scaled or not.
  const qor::host::PixelRect w = WindowRectInSurface(hwnd);
  const int width = w.right - w.left, height = w.bottom - w.top;
  const bool active = IsCaptionActive(hwnd);
  const COLORREF captionColor = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);

  const int f = in.left;
  RECT band{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
  if (kind == FrameKind::kBorder) {
    FrameSolid(dc, band, kBlack);
  } else if (f > 0) {
    const COLORREF fill = kind == FrameKind::kDialog
                              ? captionColor
                              : GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    for (int i = 0; i < f; ++i) {
      FrameSolid(dc, band, i == 0 || i == f - 1 ? kBlack : fill);
      InflateRect(&band, -1, -1);
    }
    if (kind == FrameKind::kThick) {
      // The notches that mark where a corner drag begins.
      const int notch = GetSystemMetrics(SM_CYCAPTION) + f - 1;
      for (int x : {notch, width - notch - 1}) {
        FillSolid(dc, x, 0, x + 1, f, kBlack);
        FillSolid(dc, x, height - f, x + 1, height, kBlack);
      }
      for (int y : {notch, height - notch - 1}) {
        FillSolid(dc, 0, y, f, y + 1, kBlack);
        FillSolid(dc, width - f, y, width, y + 1, kBlack);
      }
    }
  }

  if (HasCaption(style)) {
    const int barTop = f, barBottom = in.top - 1;
    int barLeft = f;
    const int barRight = width - in.right;
    FillSolid(dc, barLeft, barTop, barRight, barBottom, captionColor);
    FillSolid(dc, barLeft, barBottom, barRight, barBottom + 1, kBlack);
    if (style & WS_SYSMENU) {
      const int size = barBottom - barTop;
      PaintSystemMenuBox(dc, barLeft, barTop, size);
      barLeft += size + 1;
    }
    const std::string title = TitleOf(hwnd);
    if (!title.empty() && barRight > barLeft) {
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
      RECT text{static_cast<int16_t>(barLeft), static_cast<int16_t>(barTop),
                static_cast<int16_t>(barRight), static_cast<int16_t>(barBottom)};
      DrawText(dc, title.c_str(), static_cast<int>(title.size()), &text,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  ReleaseDC(hwnd, dc);
}

UINT NonClientHitTest(HWND hwnd, POINT screenPoint) {
  RECT w;
  GetWindowRect(hwnd, &w);
  if (!PtInRect(&w, screenPoint)) return static_cast<UINT>(HTNOWHERE);
  // The parts of the frame in the window's own pixels, from its corner.
  const int scale = WindowScaleOf(hwnd);
  const POINT p{static_cast<int16_t>(w.left + (screenPoint.x - w.left) / scale),
                static_cast<int16_t>(w.top + (screenPoint.y - w.top) / scale)};
  const qor::host::PixelRect own = WindowRectInSurface(hwnd);
  w.right = static_cast<int16_t>(w.left + own.right - own.left);
  w.bottom = static_cast<int16_t>(w.top + own.bottom - own.top);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  const RECT in = NonClientInsets(style, exStyle);
  RECT client;
  SetRect(&client, w.left + in.left, w.top + in.top, w.right - in.right, w.bottom - in.bottom);
  if (PtInRect(&client, p)) return HTCLIENT;
  const int barTop = w.top + in.left, barBottom = client.top - 1;
  if (HasCaption(style) && p.y >= barTop && p.y < barBottom && p.x >= client.left &&
      p.x < client.right) {
    if ((style & WS_SYSMENU) && p.x < client.left + (barBottom - barTop)) return HTSYSMENU;
    return HTCAPTION;
  }
  return HTBORDER;
}

}  // namespace qor::user
