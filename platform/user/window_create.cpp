// SPDX-License-Identifier: MIT
// Creating and destroying windows, with the messages in their documented
// order: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE on the way
// in; WM_DESTROY (the window, then its children), WM_NCDESTROY (children
// first) on the way out.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/kernel/program_run.h"
#include "platform/user/window_dc.h"
#include "platform/user/window_table.h"
#include "platform/user/wiped_text.h"

using namespace qor::user::internal;

namespace {

void Unlink(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (Window* p = Find(w->parent)) {
    p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd),
                      p->children.end());
  }
  RemoveTopLevel(hwnd);
}

void FreeRecord(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  qor::user::DetachWindowDCs(hwnd);
  if (w->surface) {
    qor::gdi::RetargetDCs(w->surface, nullptr);
    qor::host::CurrentHost().DestroySurface(w->surface);
  }
  WipeText(w->text);
  *w = Window{};
}

// Which of the eight staggered CW_USEDEFAULT places comes next in the run.
struct DefaultPlaces {
  int next = 0;
};

// The default place of an overlapped window: staggered down the screen.
void DefaultPlacement(int* x, int* y, int* width, int* height, bool position, bool size) {
  int& next = qor::kernel::RunPart<DefaultPlaces>().next;
  const ScreenRect screen = ScreenBounds();
  if (position) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    *x = *y = next * step;
    next = (next + 1) % 8;
  }
  if (size) {
    // Three quarters of the screen, which a scaled window covers in fewer
    // of its own pixels.
    const int scale = ScaleForKind(qor::host::SurfaceKind::kWindow);
    *width = screen.Width() * 3 / 4 / scale;
    *height = screen.Height() * 3 / 4 / scale;
  }
}

void Collect(HWND hwnd, std::vector<HWND>* preorder) {
  preorder->push_back(hwnd);
  Window* w = Find(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) Collect(c, preorder);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  auto cls = LookupClass(className);
  if (!cls) return 0;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !Find(parent)) return 0;
  if (parent && !Find(parent) && parent != kDesktop) return 0;

  // CW_USEDEFAULT places an overlapped window; a pop-up or child gets 0.
  const bool overlapped = (style & (WS_POPUP | WS_CHILD)) == 0;
  const bool defaultPosition = x == CW_USEDEFAULT;
  const bool defaultSize = width == CW_USEDEFAULT;
  if (overlapped) {
    style |= WS_CAPTION | WS_CLIPSIBLINGS;
    DefaultPlacement(&x, &y, &width, &height, defaultPosition, defaultSize);
  } else {
    if (defaultPosition) x = y = 0;
    if (defaultSize) width = height = 0;
  }
  // Window coordinates are 16-bit; clamping keeps the sums below in range.
  x = std::clamp(x, -32768, 32767);
  y = std::clamp(y, -32768, 32767);
  width = std::clamp(width, 0, 32767);
  height = std::clamp(height, 0, 32767);

  const HWND hwnd = NewWindowRecord();
  if (!hwnd) return 0;
  Window* w = Find(hwnd);
  w->cls = cls;
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->proc = cls->wc.lpfnWndProc;
  w->extra.assign(static_cast<size_t>(std::max(0, cls->wc.cbWndExtra)), 0);
  if (child) {
    Window* p = Find(parent);
    w->parent = parent;
    w->id = menu;
    w->rect = ScreenRect{p->client.left + x, p->client.top + y, p->client.left + x + width,
                         p->client.top + y + height};
    // New children go to the bottom: the first one created stays on top,
    // and the order of creation is the order of GetWindow(GW_HWNDNEXT).
    p->children.push_back(hwnd);
  } else {
    w->owner = TopLevelOf(parent);
    w->rect = ScreenRect{x, y, x + width, y + height};
    w->scale = ScaleForKind(qor::host::SurfaceKind::kWindow);
    PlaceTopLevel(hwnd, HWND_TOP);
  }
  w->client = w->rect;

  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = height;
  cs.cx = width;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  qor::user::PointerParam csParam(&cs);

  if (!SendMessage(hwnd, WM_NCCREATE, 0, csParam.lParam())) {
    if (Find(hwnd)) {
      Unlink(hwnd);
      FreeRecord(hwnd);
    }
    return 0;
  }
  if (!Find(hwnd)) return 0;
  // The surface comes once the title is known (WM_NCCREATE set it).
  if (!child) UpdateSurfaceKind(*Find(hwnd));

  // The client area, in the parent's client coordinates.
  {
    Window* cw = Find(hwnd);
    Window* p = Find(cw->parent);
    const int ox = p ? p->client.left : 0;
    const int oy = p ? p->client.top : 0;
    RECT r;
    SetRect(&r, cw->rect.left - ox, cw->rect.top - oy, cw->rect.right - ox, cw->rect.bottom - oy);
    qor::user::PointerParam rectParam(&r);
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, rectParam.lParam());
    cw = Find(hwnd);
    if (!cw) return 0;
    cw->client = ScreenRect{r.left + ox, r.top + oy, std::max(r.left, r.right) + ox,
                            std::max(r.top, r.bottom) + oy};
  }

  if (SendMessage(hwnd, WM_CREATE, 0, csParam.lParam()) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  w = Find(hwnd);
  if (!w) return 0;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(w->client.Width()), static_cast<WORD>(w->client.Height())));
  w = Find(hwnd);
  if (!w) return 0;
  {
    const POINT at = ClientPlace(*w);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }
  if (!Find(hwnd)) return 0;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return Find(hwnd) ? hwnd : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;

  // Owned windows go first.
  std::vector<HWND> owned;
  for (HWND h : TopLevels()) {
    Window* o = Find(h);
    if (o && o->owner == hwnd) owned.push_back(h);
  }
  for (HWND h : owned) DestroyWindow(h);
  w = Find(hwnd);
  if (!w || w->destroying) return TRUE;

  std::vector<HWND> tree;
  Collect(hwnd, &tree);
  for (HWND h : tree) {
    if (Window* t = Find(h)) t->destroying = true;
  }

  // Out of sight, and the activation, focus and capture go elsewhere.
  if (w->style & WS_VISIBLE) {
    w->style &= ~WS_VISIBLE;
    if (w->surface) qor::host::CurrentHost().ShowSurface(w->surface, false);
    if (Window* p = Find(w->parent)) InvalidateScreenArea(*p, w->rect, true);
  }
  EndDragIn(tree);
  LeaveTree(hwnd, tree);

  for (HWND h : tree) {
    if (Find(h)) SendMessage(h, WM_DESTROY, 0, 0);
  }
  for (HWND h : tree) KillWindowTimers(h);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    if (Find(*it)) SendMessage(*it, WM_NCDESTROY, 0, 0);
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    Unlink(*it);
    FreeRecord(*it);
  }
  ForgetGoneWindows();
  return TRUE;
}
