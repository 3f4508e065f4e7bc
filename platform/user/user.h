// SPDX-License-Identifier: MIT
// USER: the message queue, timers, window classes and windows, focus and
// activation, input, painting, the cursor and the system's metrics and
// colours, with the documented Windows names, widths and behaviour.
//
// One thread, one queue. PeekMessage takes, in this order: posted messages,
// WM_QUIT after PostQuitMessage, input from the host (turned into messages
// for the capture, focus or pointed-at window), WM_PAINT for a window with
// an invalid area, WM_TIMER for a due timer. When nothing at all is pending
// it presents what changed on every surface and yields to the host until
// the next frame or the next timer, then returns FALSE.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/user/messages.h"
#include "platform/wintypes.h"

// ---- Messages and the queue ----

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT flags);
// Waits (yielding frame by frame) for a message; FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Posts WM_CHAR (WM_SYSCHAR for system keys) for a key-down message whose
// key types a character.
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
DWORD GetMessagePos();
LONG GetMessageTime();
BOOL InSendMessage();

// ---- Timers ----

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
// The period is 32-bit here: the saver asks for up to 600000 ms, which no
// 16-bit UINT holds. A period of 0 runs as 1 ms. Returns the timer's id
// (a new one for hwnd 0), 0 on failure.
UINT SetTimer(HWND hwnd, UINT id, DWORD elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Window classes ----

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or COLOR_* + 1 for a system colour
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// Returns a nonzero atom for the class, 0 when the name is taken.
WORD RegisterClass(const WNDCLASS* wndClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wndClass);
int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize);

inline constexpr int GCW_HBRBACKGROUND = -10;
inline constexpr int GCW_HCURSOR = -12;
inline constexpr int GCW_HICON = -14;
inline constexpr int GCW_STYLE = -26;
WORD GetClassWord(HWND hwnd, int index);
WORD SetClassWord(HWND hwnd, int index, WORD value);

// ---- Rectangles ----

// RECT holds 16-bit values; results wrap the way 16-bit arithmetic does.
void SetRect(RECT* rect, int left, int top, int right, int bottom);
void SetRectEmpty(RECT* rect);
void CopyRect(RECT* destination, const RECT* source);
void InflateRect(RECT* rect, int dx, int dy);
void OffsetRect(RECT* rect, int dx, int dy);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rect);

// ---- Windows ----

inline constexpr int CW_USEDEFAULT = -32768;  // (int)0x8000

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// WM_NCCREATE and WM_CREATE carry a CREATESTRUCT*, WM_NCCALCSIZE a RECT*
// (the window rectangle in, the client rectangle out, in the parent's
// coordinates), WM_SETTEXT and WM_GETTEXT a text; see PointerFromLParam.
// For a child window the parent is hwndParent; for a pop-up it becomes the
// owner. The menu of a child is its control id.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

inline constexpr HWND HWND_TOP = 0;
inline constexpr HWND HWND_BOTTOM = 1;
inline constexpr HWND HWND_TOPMOST = 0xFFFF;     // (HWND)-1
inline constexpr HWND HWND_NOTOPMOST = 0xFFFE;   // (HWND)-2
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_DRAWFRAME = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOREPOSITION = 0x0200;
void SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
void BringWindowToTop(HWND hwnd);

// Rectangles: the window's in screen coordinates, the client's from (0, 0).
void GetWindowRect(HWND hwnd, RECT* rect);
void GetClientRect(HWND hwnd, RECT* rect);
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);
// The desktop: its window rectangle is the screen.
HWND GetDesktopWindow();
// The parent of a child window, the owner of a pop-up.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
// Siblings in z-order, top first; GW_CHILD gives the topmost child.
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);

// Texts are code page 1252.
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize);
int GetWindowTextLength(HWND hwnd);

// Window words and longs. Offsets from 0 reach the class's cbWndExtra
// bytes. GWL_WNDPROC gives a 32-bit token for the procedure that
// SetWindowLong(GWL_WNDPROC) takes back; qor::user::GetWindowProc gives the
// procedure itself.
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWW_HINSTANCE = -6;
inline constexpr int GWW_HWNDPARENT = -8;
inline constexpr int GWW_ID = -12;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
int GetDlgCtrlID(HWND hwnd);

// ---- Focus, activation, capture, keys ----

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
// Brings a visible top-level window to the top and activates it, and asks
// the host to give it the keyboard even while another program's window has
// it (the help engine answering a second WinHelp).
BOOL SetForegroundWindow(HWND hwnd);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
// High bit set while the key is down, low bit toggled by every press (from
// the input seen so far). GetAsyncKeyState gives the high bit alone.
int16_t GetKeyState(int virtualKey);
int16_t GetAsyncKeyState(int virtualKey);
// Two presses within this many milliseconds make a double click (for
// classes with CS_DBLCLKS).
UINT GetDoubleClickTime();

// ---- Sound ----

// The host's alert sound, whatever the type (MB_ICON*, 0 or 0xFFFF).
BOOL MessageBeep(UINT type);

// ---- Painting ----

// The DC of a window's client area (GetDC) or of the whole window, frame
// included (GetWindowDC), until ReleaseDC. A DC follows its window when it
// moves or sizes and draws nowhere once the window is destroyed.
// GetDC(NULL) and GetWindowDC(NULL) give the screen's DC: it answers
// GetDeviceCaps; what is drawn through it is not shown.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// Rectangles in client coordinates; a null rect is the whole client area.
// A null window invalidates every window.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
void UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// ---- Cursor ----

// The display count: the pointer shows while it is 0 or more. Returns the
// new count.
int ShowCursor(BOOL show);
// Returns the previous cursor. A null cursor hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// LoadCursor(NULL, IDC_ARROW) is the built-in arrow (the other IDC_*
// cursors are the arrow too); LoadCursor(instance, "NAME") reads the
// module's .cur resource. 0 when there is no such cursor.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
void GetCursorPos(POINT* point);
void SetCursorPos(int x, int y);
// The standard icons (LoadIcon(NULL, IDI_*) and SS_ICON's "#number").
inline constexpr WORD IDI_APPLICATION_ID = 32512;
inline constexpr WORD IDI_HAND_ID = 32513;
inline constexpr WORD IDI_QUESTION_ID = 32514;
inline constexpr WORD IDI_EXCLAMATION_ID = 32515;
inline constexpr WORD IDI_ASTERISK_ID = 32516;
// LoadIcon(NULL, IDI_*) is the standard icon that static SS_ICON controls
// draw (STM_SETICON takes it); other icons exist as handles only.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// The bitmap resource `name` of the module (MAKEINTRESOURCE(n) for "#n"),
// as a new bitmap in the display's format that the caller deletes with
// DeleteObject. 0 when there is no such bitmap; an instance of 0 names the
// system's bitmaps, of which this layer has none.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- System metrics and colours ----

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_DEBUG = 22;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
int GetSystemMetrics(int index);

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
// The classic Windows 3.1 colour scheme.
COLORREF GetSysColor(int index);
// A brush of a system colour, owned by the system: DeleteObject leaves it.
// 0 for an index that names no system colour.
HBRUSH GetSysColorBrush(int index);

// ---- Help ----

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_SETINDEX = 0x0005;
inline constexpr UINT HELP_SETCONTENTS = 0x0005;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FORCEFILE = 0x0009;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;

// Shows a help file in the help engine, a program of its own that the call
// does not wait for: HELP_INDEX (HELP_CONTENTS) opens it at its contents,
// in the engine that already shows that file on this screen when there is
// one, which then comes forward; HELP_QUIT ends that engine. A name without
// a '/' is looked up where the program's own files are installed (beside
// the program, then in share/qorscr beside its folder) and then in the
// Windows directory; the engine reports a file that is not there. FALSE
// for the other commands and when no engine can be started. On the
// headless host the engine runs on a headless screen of its own, driven by
// the script that $QORSCR_HELP_SCRIPT names; without one nothing starts.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

// ---- Extensions of this layer ----

namespace qor::user {

// A pointer slot per window, for the class library's window objects: a
// 16-bit handle cannot hold a pointer.
void SetWindowObject(HWND hwnd, void* object);
void* GetWindowObject(HWND hwnd);

// A window's own state kept by the code of its class (a field's selection,
// a dialog's font), as a Windows control keeps its own in its window: it
// lives in the window record and goes with the window. `kind` names whose
// state it is, so that one window can hold the state of several owners (a
// dialog that is also a program's class).
void* GetWindowPrivate(HWND hwnd, const void* kind);
// Null when there is no such window; `state` then goes at once.
void* SetWindowPrivate(HWND hwnd, const void* kind, std::shared_ptr<void> state);
void ClearWindowPrivate(HWND hwnd, const void* kind);

template <typename T>
inline constexpr char kWindowPrivateKind = 0;
// The window's state of type T; null when it has none (or is no window).
template <typename T>
T* WindowPrivate(HWND hwnd) {
  return static_cast<T*>(GetWindowPrivate(hwnd, &kWindowPrivateKind<T>));
}
// The same, made (default-constructed) when it has none yet; null only for
// a handle that is no window.
template <typename T>
T* MakeWindowPrivate(HWND hwnd, T made = T{}) {
  if (T* state = WindowPrivate<T>(hwnd)) return state;
  return static_cast<T*>(
      SetWindowPrivate(hwnd, &kWindowPrivateKind<T>, std::make_shared<T>(std::move(made))));
}
template <typename T>
void ClearWindowPrivate(HWND hwnd) {
  ClearWindowPrivate(hwnd, &kWindowPrivateKind<T>);
}

// The window procedure itself (GWL_WNDPROC gives only a token).
WNDPROC GetWindowProc(HWND hwnd);
// Returns the previous procedure.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
// The procedure named by a GWL_WNDPROC token; null for an unknown token.
WNDPROC WndProcFromToken(LONG token);

// Pointer arguments of sent messages travel in lParam as 32-bit tokens
// (pointers are 64-bit here). The token is valid while the scope lives,
// which covers a SendMessage made inside it.
class PointerParam {
 public:
  explicit PointerParam(const void* pointer);
  ~PointerParam();
  PointerParam(const PointerParam&) = delete;
  PointerParam& operator=(const PointerParam&) = delete;
  LPARAM lParam() const { return token_; }

 private:
  LPARAM token_;
};
// The pointer a token names; null for 0 or a token that is gone.
void* PointerFromLParam(LPARAM lParam);
template <typename T>
T* LParamAs(LPARAM lParam) {
  return static_cast<T*>(PointerFromLParam(lParam));
}

// How many screen pixels each pixel of the window covers across and down:
// the scale of its top-level window (1 for none). Every top-level window
// but the saver shows at the host's WindowScale; its size (CreateWindow's,
// MoveWindow's, GetClientRect's) is in its own pixels, its place
// (CreateWindow's and MoveWindow's x and y, GetWindowRect, ClientToScreen,
// the pointer) in screen pixels.
int WindowScaleOf(HWND hwnd);
// The scale a dialog or other ordinary top-level window is made with.
int OrdinaryWindowScale();

}  // namespace qor::user
