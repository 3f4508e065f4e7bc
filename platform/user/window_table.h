// SPDX-License-Identifier: MIT
// The records behind window and class handles, and the shared state of
// USER. Inside the layer only.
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

struct State {
  std::vector<std::unique_ptr<Window>> windows;  // slot i is handle kWindowBase + i
  size_t nextSlot = 1;
  std::vector<HWND> topLevels;  // z-order, top first
  int nextDefaultPlace = 0;     // of the eight staggered CW_USEDEFAULT places
  std::vector<std::shared_ptr<WindowClass>> classes;
  WORD nextAtom = 0xC000;

  HWND active = 0;
  HWND focus = 0;
  HWND capture = 0;
  bool appActive = false;

  std::vector<MSG> posted;
  std::vector<MSG> input;  // converted input waiting behind a filter
  // Where the pointer was at the last input event: the position of the
  // messages that come from no event. Asked of the host once when no
  // event has told it yet (and after SetCursorPos).
  bool pointerKnown = false;
  int pointerX = 0, pointerY = 0;
  bool quitPosted = false;
  int quitCode = 0;
  MSG lastMessage{};
  // PeekMessage found nothing last time, and no message came since: what
  // ran in between was the program's idle step.
  bool idleSinceMessage = false;
  int sendDepth = 0;

  std::vector<Timer> timers;
  UINT nextTimerId = 1;

  // Input state.
  uint8_t keys[256] = {};
  bool buttons[3] = {};
  struct KeyChar {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint8_t character;
  };
  std::vector<KeyChar> keyChars;  // the last few key messages and their characters
  // The last button press, for double clicks.
  struct LastPress {
    HWND hwnd = 0;
    int button = -1;
    int x = 0, y = 0;
    uint64_t micros = 0;
  } lastPress;
  // A window being dragged by its caption.
  HWND dragging = 0;
  int dragPointerX = 0, dragPointerY = 0;
  ScreenRect dragStart;

  // The cursor.
  int cursorCount = 0;
  HCURSOR cursor = 0;
};

inline constexpr HWND kWindowBase = 0x1000;
inline constexpr size_t kMaxWindows = 0x2000;
inline constexpr HWND kDesktop = kWindowBase;  // slot 0

State& S();
std::shared_ptr<WindowClass> LookupClass(LPCSTR name);
Window* Find(HWND hwnd);  // null for 0, unknown or destroyed handles; the desktop too
bool IsTopLevel(const Window& w);
HWND TopLevelOf(HWND hwnd);
// Visible together with all its parents.
bool ReallyVisible(HWND hwnd);
// Enabled together with all its parents.
bool ReallyEnabled(HWND hwnd);
ScreenRect ScreenBounds();
// The window under a screen point (visible ones only), 0 for the desktop.
HWND WindowAt(int x, int y);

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

// Z-order of top-level windows (topmost band first), and surfaces.
bool InTopmostBand(const Window& w);
void PlaceTopLevel(HWND hwnd, HWND insertAfter);
void RestackSurfaces();
void UpdateSurfaceKind(Window& w);

// Painting and activation helpers used across files.
void InvalidateWhole(Window& w, bool erase, bool frame);
void InvalidateScreenArea(Window& w, const ScreenRect& area, bool erase);
void Activate(HWND hwnd, WPARAM how);
void ActivateAnother(HWND leaving);
void KillWindowTimers(HWND hwnd);

// Input: turns one host event into messages (into State::input).
void ConvertInput(const qor::host::InputEvent& event);
// The character a key message typed, 0 when unknown.
uint8_t KeyMessageChar(const MSG& msg);
void BeginDrag(HWND hwnd, int x, int y);

// Cursor images: the built-in arrow.
HCURSOR ArrowCursor();

// The queue's sources after the posted messages.
bool TakeDueTimer(HWND filter, bool remove, MSG* out);
uint64_t NextTimerDueMicros();  // UINT64_MAX for none
const Timer* FindTimer(HWND hwnd, UINT id);
bool NextPaint(HWND filter, MSG* out);
// Presents every top-level surface with changes; false when none had any.
bool PresentAll();
// A message made now, at the pointer's last known position.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A message made from an input event: its position and time are the
// event's.
MSG MakeInputMessage(const qor::host::InputEvent& event, HWND hwnd, UINT message, WPARAM wParam,
                     LPARAM lParam);

}  // namespace qor::user::internal
