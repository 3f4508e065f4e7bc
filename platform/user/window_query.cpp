// Questions about windows and their words: rectangles, relations, texts,
// GetWindowLong and friends.
#include <algorithm>
#include <cstring>

#include "platform/user/window_table.h"

using namespace qor::user::internal;

namespace {

// GWL_WNDPROC gives a token for a procedure: pointers do not fit in a LONG.
std::vector<WNDPROC>& ProcTokens() {
  // A procedure's position in this list is its token, so entries are only appended; removing or
  // reordering them would make tokens already handed out name other procedures.
  static std::vector<WNDPROC> procs;
  return procs;
}
// Tokens count up from here, so the procedure at position 2 has the token 0x50000002.
constexpr LONG kProcTokenBase = 0x50000000;

// A procedure seen before gets its earlier token back, so tokens can be compared. A null procedure
// gives 0, which WndProcFromToken turns back into null.
LONG TokenOf(WNDPROC proc) {
  if (!proc) return 0;
  auto& procs = ProcTokens();
  auto it = std::find(procs.begin(), procs.end(), proc);
  if (it == procs.end()) {
    procs.push_back(proc);
    it = procs.end() - 1;
  }
  return kProcTokenBase + static_cast<LONG>(it - procs.begin());
}

void SetRectFrom(RECT* r, const ScreenRect& s, int dx, int dy) {
  SetRect(r, s.left - dx, s.top - dy, s.right - dx, s.bottom - dy);
}

}  // namespace

namespace qor::user {

WNDPROC GetWindowProc(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->proc : nullptr;
}

// Null means that nothing was replaced, either because the window is unknown or because the new
// procedure is null.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  Window* w = Find(hwnd);
  if (!w || !proc) return nullptr;
  WNDPROC old = w->proc;
  w->proc = proc;
  return old;
}

WNDPROC WndProcFromToken(LONG token) {
  auto& procs = ProcTokens();
  // This check comes before the subtraction, so the index cannot be negative when it is cast to an
  // unsigned type.
  if (token < kProcTokenBase) return nullptr;
  const size_t i = static_cast<size_t>(token - kProcTokenBase);
  return i < procs.size() ? procs[i] : nullptr;
}

}  // namespace qor::user

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr || hwnd == kDesktop; }

BOOL IsWindowVisible(HWND hwnd) {
  if (hwnd == kDesktop) return TRUE;
  return ReallyVisible(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// Climbs the parent links and stops at the top-level window, so ownership does not count and a
// window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  for (Window* w = Find(hwnd); w && !IsTopLevel(*w); w = Find(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

BOOL IsIconic(HWND hwnd) { (void)hwnd; return FALSE; }
BOOL IsZoomed(HWND hwnd) { (void)hwnd; return FALSE; }

HWND GetDesktopWindow() { return kDesktop; }

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  if (hwnd == kDesktop) {
    SetRectFrom(rect, ScreenBounds(), 0, 0);
    return;
  }
  Window* w = Find(hwnd);
  if (!w) return;
  SetRectFrom(rect, LayerRectToScreen(*w, w->rect), 0, 0);
}

void GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  if (hwnd == kDesktop) {
    SetRectFrom(rect, ScreenBounds(), 0, 0);
    return;
  }
  Window* w = Find(hwnd);
  if (!w) return;
  // Client coordinates start at the client area's own corner, so left and top are 0, and right and
  // bottom are the width and height.
  SetRect(rect, 0, 0, w->client.Width(), w->client.Height());
}

void ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = Find(hwnd);
  if (!w || !point) return;
  int x = point->x + w->client.left, y = point->y + w->client.top;
  // The client origin is in layer coordinates, so it is added before the conversion to the screen.
  LayerToScreen(*w, &x, &y);
  point->x = static_cast<int16_t>(x);
  point->y = static_cast<int16_t>(y);
}

void ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = Find(hwnd);
  if (!w || !point) return;
  int x = point->x, y = point->y;
  ScreenToLayer(*w, &x, &y);
  point->x = static_cast<int16_t>(x - w->client.left);
  point->y = static_cast<int16_t>(y - w->client.top);
}

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // A top-level window answers with its owner, which is 0 when it has none.
  return IsTopLevel(*w) ? w->owner : w->parent;
}

HWND SetParent(HWND child, HWND newParent) {
  Window* w = Find(child);
  Window* p = Find(newParent);
  // Only a child can move to another parent, and the new parent must be an existing window; the
  // desktop handle gets no special treatment here.
  if (!w || !p || IsTopLevel(*w)) return 0;
  Window* old = Find(w->parent);
  const HWND oldParent = w->parent;
  // The child keeps its place relative to its parent's client area.
  const int x = w->rect.left - (old ? old->client.left : 0);
  const int y = w->rect.top - (old ? old->client.top : 0);
  if (old) {
    old->children.erase(std::remove(old->children.begin(), old->children.end(), child),
                        old->children.end());
  }
  // The front of the list is the top, so the child lands above its new siblings, whereas a newly
  // created child goes to the bottom.
  p->children.insert(p->children.begin(), child);
  // This has to be set before MoveWindow, which reads the parent to turn x and y into stored
  // coordinates.
  w->parent = newParent;
  // The same place under the new parent; where both parents' client areas
  // start at the same point, nothing moves.
  MoveWindow(child, x, y, w->rect.Width(), w->rect.Height(), TRUE);
  // MoveWindow returns without repainting when the rectangle is unchanged, so the child is
  // invalidated here in any case.
  InvalidateRect(child, nullptr, TRUE);
  return oldParent;
}

// The deepest visible window under a screen point, z-order first. A
// disabled child gives way to its parent.
static HWND ChildAt(HWND hwnd, int x, int y) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && (cw->style & WS_VISIBLE) && cw->rect.Contains(x, y)) {
      // The search ends at a disabled child: the parent is returned even if an enabled sibling
      // lies beneath the same point.
      if (cw->style & WS_DISABLED) return hwnd;
      // The point passes down unconverted, since children keep their rectangles in the same layer
      // coordinates.
      return ChildAt(c, x, y);
    }
  }
  return hwnd;
}

namespace qor::user::internal {
// The list runs from top to bottom, so the first visible window containing the point wins. A
// disabled top-level window is still returned.
HWND WindowAt(int x, int y) {
  for (HWND h : S().topLevels) {
    Window* w = Find(h);
    if (!w || !(w->style & WS_VISIBLE) || !LayerRectToScreen(*w, w->rect).Contains(x, y)) continue;
    int lx = x, ly = y;
    // The hit test above is in screen coordinates, but children are stored in layer coordinates,
    // so the point is converted for the window that was hit.
    ScreenToLayer(*w, &lx, &ly);
    return ChildAt(h, lx, ly);
  }
  return 0;
}
}  // namespace qor::user::internal

HWND WindowFromPoint(POINT point) {
  const HWND h = WindowAt(point.x, point.y);
  return h ? h : kDesktop;
}

// Looks at direct children only and, unlike WindowAt, also finds hidden and disabled ones. A point
// outside the parent's window rectangle gives 0; one inside it but on no child gives the parent
// itself.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  Window* w = Find(parent);
  if (!w) return 0;
  const int x = clientPoint.x + w->client.left;
  const int y = clientPoint.y + w->client.top;
  if (!w->rect.Contains(x, y)) return 0;
  for (HWND c : w->children) {
    Window* cw = Find(c);
    if (cw && cw->rect.Contains(x, y)) return c;
  }
  return parent;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = Find(hwnd);
  // The desktop is handled before the check for a missing record, and its children are the
  // top-level windows.
  if (hwnd == kDesktop && relation == GW_CHILD) {
    return S().topLevels.empty() ? 0 : S().topLevels.front();
  }
  if (!w) return 0;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  const std::vector<HWND>* siblings = nullptr;
  if (Window* p = Find(w->parent); p && !IsTopLevel(*w)) {
    siblings = &p->children;
  } else {
    // Top-level windows are each other's siblings through the shared list. In both lists the next
    // entry lies below the current one, and stepping past either end gives 0.
    siblings = &S().topLevels;
  }
  auto it = std::find(siblings->begin(), siblings->end(), hwnd);
  if (it == siblings->end()) return 0;
  switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return (it + 1) == siblings->end() ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == siblings->begin() ? 0 : *(it - 1);
    default: return 0;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : kDesktop, GW_CHILD); }

void SetWindowText(HWND hwnd, LPCSTR text) {
  qor::user::PointerParam p(text ? text : "");
  SendMessage(hwnd, WM_SETTEXT, 0, p.lParam());
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  // The buffer holds an empty string from the start, in case the window procedure writes nothing.
  buffer[0] = '\0';
  qor::user::PointerParam p(buffer);
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(bufferSize, 0xFFFF)), p.lParam()));
}

int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    // The token can be handed back to SetWindowLong to restore the procedure.
    case GWL_WNDPROC: return TokenOf(w->proc);
    case GWW_HINSTANCE: return w->cls ? w->cls->wc.hInstance : 0;
    case GWW_HWNDPARENT: return IsTopLevel(*w) ? w->owner : w->parent;
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: break;
  }
  // The sign is tested first because the cast would hide it: -2 as a size_t plus 4 wraps round to
  // 2 and could pass. With 8 extra bytes, the indexes 0 to 4 are valid.
  if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
  uint32_t v;
  // Copying bytes allows an index that is not a multiple of 4.
  std::memcpy(&v, w->extra.data() + index, 4);
  return static_cast<LONG>(v);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  const LONG old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      // A value that is not a known token leaves the procedure as it is, and the current token is
      // still returned.
      if (WNDPROC proc = qor::user::WndProcFromToken(value)) w->proc = proc;
      return old;
    case GWL_ID: w->id = static_cast<WORD>(value); return old;
    case GWL_STYLE: {
      // Visibility changes only through its calls, which show or hide the
      // surface too; a window stays the child or top-level it was made.
      const DWORD keep = WS_VISIBLE | WS_CHILD;
      // The two kept bits come from the window and the rest from the caller, so a value without
      // WS_VISIBLE does not hide a visible window.
      w->style = (static_cast<DWORD>(value) & ~keep) | (w->style & keep);
      return old;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    default: break;
  }
  // The instance and the parent have no case above, and their negative indexes end here with 0 and
  // no change.
  if (index < 0 || static_cast<size_t>(index) + 4 > w->extra.size()) return 0;
  const uint32_t v = static_cast<uint32_t>(value);
  std::memcpy(w->extra.data() + index, &v, 4);
  return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  // Negative indexes share the values of GetWindowLong, cut to 16 bits: GWL_STYLE gives the low
  // half of the style.
  if (index < 0) return static_cast<WORD>(GetWindowLong(hwnd, index));
  if (static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  uint16_t v;
  std::memcpy(&v, w->extra.data() + index, 2);
  return v;
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index < 0) return static_cast<WORD>(SetWindowLong(hwnd, index, value));
  if (static_cast<size_t>(index) + 2 > w->extra.size()) return 0;
  // The old word is read before the copy below overwrites it.
  const WORD old = GetWindowWord(hwnd, index);
  std::memcpy(w->extra.data() + index, &value, 2);
  return old;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  // A result of 0 can mean either an unknown window or an identifier of 0.
  return w ? w->id : 0;
}
