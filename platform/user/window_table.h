// SPDX-License-Identifier: MIT
// The records behind window and class handles, and what the window
// manager's files give one another: each keeps its own part of a run's
// state and offers only the functions below. Inside the layer only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/host/host.h"
#include "platform/user/user.h"

namespace qor::user::internal {

struct WindowClass {
  std::string name;
  std::string menuName;
  WNDCLASS wc{};
  WORD atom = 0;
};

// Rectangles of the layer, right and bottom exclusive. The layer counts a
// window's tree in the top-level window's own pixels, from where its
// top-left corner stands on the screen: a window of scale 1 (every window
// on an ordinary screen) is in screen pixels throughout, a window of scale
// 2 covers twice its width on the screen. LayerToScreen and ScreenToLayer
// go between the two.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Window {
  bool used = false;
  HWND handle = 0;
  std::shared_ptr<WindowClass> cls;
  DWORD style = 0;
  DWORD exStyle = 0;
  ScreenRect rect;    // the whole window
  ScreenRect client;  // the client area
  HWND parent = 0;    // child windows only
  HWND owner = 0;     // pop-ups and overlapped windows
  std::vector<HWND> children;  // z-order, top first
  std::string text;
  WNDPROC proc = nullptr;
  WORD id = 0;
  void* object = nullptr;
  std::vector<uint8_t> extra;
  // The state its class's code keeps in it (SetWindowPrivate), by owner.
  std::vector<std::pair<const void*, std::shared_ptr<void>>> privates;
  // What needs painting: a rectangle of the client area (client
  // coordinates), whether it needs erasing, whether the frame does.
  bool invalid = false;
  ScreenRect invalidRect;
  bool erase = false;
  bool frameDirty = false;
  bool captionActive = false;
  bool destroying = false;
  // Top-level windows own the surface their children draw into.
  qor::host::Surface* surface = nullptr;
  qor::host::SurfaceKind surfaceKind = qor::host::SurfaceKind::kWindow;
  // Top-level windows: how many screen pixels each of their pixels covers
  // across and down (the host's WindowScale, 1 for the saver).
  int scale = 1;
};

struct Timer {
  HWND hwnd = 0;
  UINT id = 0;
  uint64_t periodMicros = 1000;
  uint64_t dueMicros = 0;
  TIMERPROC proc = nullptr;
};

inline constexpr HWND kWindowBase = 0x1000;
inline constexpr size_t kMaxWindows = 0x2000;
inline constexpr HWND kDesktop = kWindowBase;  // slot 0

// ---- The window table (window_table.cpp): the records of the run ----

Window* Find(HWND hwnd);  // null for 0, unknown or destroyed handles; the desktop too
// A fresh record in use, and its handle; 0 when the table is full.
HWND NewWindowRecord();
// Whether any window in use is of the class.
bool AnyWindowOfClass(const WindowClass& cls);
bool IsTopLevel(const Window& w);
HWND TopLevelOf(HWND hwnd);
// Visible together with all its parents.
bool ReallyVisible(HWND hwnd);
// Enabled together with all its parents.
bool ReallyEnabled(HWND hwnd);
ScreenRect ScreenBounds();

// ---- The registered classes (window_class.cpp) ----

std::shared_ptr<WindowClass> LookupClass(LPCSTR name);

// ---- The tree of windows (window_tree.cpp) ----

// The window under a screen point (visible ones only), 0 for the desktop.
HWND WindowAt(int x, int y);
// The saver's kind of window: a top-most pop-up exactly over the screen.
bool CoversScreenAsSaver(const Window& w);
// The shown window of that kind, if any: off the screen, on the display's
// other monitors, lie the pictures of the saver's other runs, which take no
// input, so the pointer there is over this one.
HWND ShownSaverWindow();

// ---- Window scales (window_scaling.cpp) ----

// Between the screen and the layer's coordinates of `w`'s tree (see
// ScreenRect); the scale of its top-level window.
int ScaleOfTree(const Window& w);
void LayerToScreen(const Window& w, int* x, int* y);
void ScreenToLayer(const Window& w, int* x, int* y);
ScreenRect LayerRectToScreen(const Window& w, const ScreenRect& r);
// The scale a top-level window of this kind gets on the host.
int ScaleForKind(qor::host::SurfaceKind kind);
// Where WM_MOVE says the client area is: in the parent's client area for a
// child, on the screen for a top-level window.
POINT ClientPlace(const Window& w);

// ---- Z-order of top-level windows, topmost band first (z_order.cpp) ----

// The top-level windows, top first.
const std::vector<HWND>& TopLevels();
bool InTopmostBand(const Window& w);
void PlaceTopLevel(HWND hwnd, HWND insertAfter);
// The window leaves the z-order (it is being destroyed).
void RemoveTopLevel(HWND hwnd);

// ---- Surfaces of top-level windows (window_surfaces.cpp) ----

void RestackSurfaces();
void UpdateSurfaceKind(Window& w);

// ---- Painting (paint.cpp) ----

void InvalidateWhole(Window& w, bool erase, bool frame);
void InvalidateScreenArea(Window& w, const ScreenRect& area, bool erase);
// The next window to paint: a WM_PAINT for it, false for none.
bool NextPaint(HWND filter, MSG* out);

// ---- Activation, focus and capture (focus.cpp) ----

void Activate(HWND hwnd, WPARAM how);
void ActivateAnother(HWND leaving);
// The host says the keyboard came to the program's windows or left them
// for another program's.
void KeyboardMoved(bool here);
// `tree` (the window `root` and its descendants) is being destroyed: it
// gives up the capture, the activation (to another window) and the focus
// (which hears WM_KILLFOCUS).
void LeaveTree(HWND root, const std::vector<HWND>& tree);
// After windows went: the focus and activation name none of them.
void ForgetGoneWindows();

// ---- Timers (timers.cpp) ----

void KillWindowTimers(HWND hwnd);
bool TakeDueTimer(HWND filter, bool remove, MSG* out);
uint64_t NextTimerDueMicros();  // UINT64_MAX for none
const Timer* FindTimer(HWND hwnd, UINT id);

// ---- Input (input.cpp): keys, buttons and caption drags ----

// Turns one host event into messages, added to `queue`.
void ConvertInput(const qor::host::InputEvent& event, std::vector<MSG>& queue);
// The character a key message typed, 0 when unknown.
uint8_t KeyMessageChar(const MSG& msg);
void BeginDrag(HWND hwnd, int x, int y);
// A drag of a window in `tree` ends (the tree is being destroyed).
void EndDragIn(const std::vector<HWND>& tree);

// ---- The cursor (cursor.cpp) ----

// The built-in arrow.
HCURSOR ArrowCursor();

// ---- The queue (message_queue.cpp) ----

// Presents every top-level surface with changes; false when none had any.
bool PresentAll();

// ---- What messages carry (message_stamp.cpp) ----

// A message made now, at the pointer's last known position.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A message made from an input event: its position and time are the
// event's.
MSG MakeInputMessage(const qor::host::InputEvent& event, HWND hwnd, UINT message, WPARAM wParam,
                     LPARAM lParam);
// Where the pointer was at the last input event, the place of the messages
// that come from no event; asked of the host when no event has told it yet.
POINT PointerPlace();
// An input event put the pointer at (x, y).
void NotePointerPlace(int x, int y);
// The pointer moved without an event (SetCursorPos): ask the host again.
void ForgetPointerPlace();

}  // namespace qor::user::internal
