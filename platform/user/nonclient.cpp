// The first, flat version of frames and captions: a one-pixel border in
// the frame colour, a dialog frame in the border colour, and a caption bar
// in the caption colour. The title is drawn by the text code once it can.
#include "platform/user/nonclient.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace qor::user {

RECT NonClientInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if ((style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME) ||
      (style & WS_CAPTION) == WS_DLGFRAME) {
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  int caption = 0;
  if ((style & WS_CAPTION) == WS_CAPTION) caption = GetSystemMetrics(SM_CYCAPTION) - 1;
  RECT r;
  SetRect(&r, frame, frame + caption, frame, frame);
  return r;
}

void PaintNonClient(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  const RECT in = NonClientInsets(style, exStyle);
  if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT w;
  GetWindowRect(hwnd, &w);
  RECT r;
  SetRect(&r, 0, 0, w.right - w.left, w.bottom - w.top);
  const bool active = IsCaptionActive(hwnd);
  // The frame: border colour inside a frame-coloured line.
  HBRUSH border = GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
  RECT band = r;
  for (int i = 0; i < in.left; ++i) {
    FrameRect(dc, &band, i == 0 ? GetSysColorBrush(COLOR_WINDOWFRAME) : border);
    InflateRect(&band, -1, -1);
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    RECT bar;
    SetRect(&bar, in.left, in.left, r.right - in.right, in.top);
    FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The line between caption and client area.
    RECT line;
    SetRect(&line, in.left, in.top - 1, r.right - in.right, in.top);
    FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  ReleaseDC(hwnd, dc);
}

UINT NonClientHitTest(HWND hwnd, POINT p) {
  RECT w;
  GetWindowRect(hwnd, &w);
  if (!PtInRect(&w, p)) return static_cast<UINT>(HTNOWHERE);
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  const RECT in = NonClientInsets(style, exStyle);
  RECT client;
  SetRect(&client, w.left + in.left, w.top + in.top, w.right - in.right, w.bottom - in.bottom);
  if (PtInRect(&client, p)) return HTCLIENT;
  if ((style & WS_CAPTION) == WS_CAPTION && p.y >= w.top + in.left && p.y < client.top &&
      p.x >= client.left && p.x < client.right) {
    return HTCAPTION;
  }
  return HTBORDER;
}

}  // namespace qor::user
