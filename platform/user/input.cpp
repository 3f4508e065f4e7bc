// SPDX-License-Identifier: MIT
// Input from the host, turned into messages for the right window: the
// capture window, else for keys the focus window (the active window when
// nothing has the focus), for the pointer the window under it. Disabled
// windows, and the windows of a disabled top-level window (the owner of a
// modal dialog), get no input at all.
#include <algorithm>
#include <cstdlib>

#include "platform/kernel/program_run.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;
using qor::host::EventKind;
using qor::host::InputEvent;
using qor::host::MouseButton;

namespace {

constexpr size_t kRememberedKeys = 32;
constexpr uint64_t kDoubleClickMicros = 500000;  // GetDoubleClickTime's 500 ms

// What the run's input has left: keys and buttons down, the last key
// messages with their characters, the last press (for double clicks), a
// window being dragged by its caption.
struct InputState {
  uint8_t keys[256] = {};
  bool buttons[3] = {};
  struct KeyChar {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint8_t character;
  };
  std::vector<KeyChar> keyChars;
  struct LastPress {
    HWND hwnd = 0;
    int button = -1;
    int x = 0, y = 0;
    uint64_t micros = 0;
  } lastPress;
  HWND dragging = 0;
  int dragPointerX = 0, dragPointerY = 0;
  ScreenRect dragStart;
};

InputState& Input() { return qor::kernel::RunPart<InputState>(); }

int ButtonIndex(MouseButton b) {
  switch (b) {
    case MouseButton::kLeft: return 0;
    case MouseButton::kRight: return 1;
    case MouseButton::kMiddle: return 2;
  }
  return 0;
}

void SetKey(InputState& s, int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  if (down) {
    // The low bit toggles with every press, as GetKeyState's does.
    if (!(s.keys[vk] & 0x80)) s.keys[vk] ^= 0x01;
    s.keys[vk] |= 0x80;
  } else {
    s.keys[vk] &= 0x01;
  }
}

void TrackModifiers(InputState& s, uint8_t modifiers) {
  auto track = [&](int vk, bool held) {
    if (held != ((s.keys[vk] & 0x80) != 0)) SetKey(s, vk, held);
  };
  track(VK_SHIFT, modifiers & qor::host::kModShift);
  track(VK_CONTROL, modifiers & qor::host::kModControl);
  track(VK_MENU, modifiers & qor::host::kModAlt);
}

WPARAM MouseKeys(const InputState& s) {
  WPARAM w = 0;
  if (s.buttons[0]) w |= MK_LBUTTON;
  if (s.buttons[1]) w |= MK_RBUTTON;
  if (s.buttons[2]) w |= MK_MBUTTON;
  if (s.keys[VK_SHIFT] & 0x80) w |= MK_SHIFT;
  if (s.keys[VK_CONTROL] & 0x80) w |= MK_CONTROL;
  return w;
}

// A screen point in a window's client coordinates, as a mouse message's
// lParam.
LPARAM ClientPoint(const Window& w, int x, int y) {
  ScreenToLayer(w, &x, &y);
  return MAKELPARAM(static_cast<WORD>(x - w.client.left), static_cast<WORD>(y - w.client.top));
}

void Queue(std::vector<MSG>& out, const InputEvent& e, HWND hwnd, UINT message, WPARAM wParam,
           LPARAM lParam) {
  out.push_back(MakeInputMessage(e, hwnd, message, wParam, lParam));
}

void Key(const InputEvent& e, std::vector<MSG>& out) {
  InputState& s = Input();
  const bool down = e.kind == EventKind::kKeyDown;
  const int vk = e.virtualKey & 0xFF;
  const bool wasDown = (s.keys[vk] & 0x80) != 0;
  TrackModifiers(s, e.modifiers);
  if (vk == VK_MENU) TrackModifiers(s, static_cast<uint8_t>(e.modifiers | (down ? qor::host::kModAlt : 0)));
  SetKey(s, vk, down);
  const bool alt = (e.modifiers & qor::host::kModAlt) || (vk == VK_MENU && down);
  const bool control = (e.modifiers & qor::host::kModControl) != 0;

  HWND target = GetFocus();
  const bool noFocus = !target;
  if (!target) target = GetActiveWindow();
  if (GetCapture() && !target) target = GetCapture();
  if (!target || !ReallyEnabled(target)) return;

  // Alt chords and F10 are system keys; with Control held, Alt is not.
  const bool system = vk == VK_F10 || vk == VK_MENU || (alt && !control) || noFocus;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN)
                            : (system ? WM_SYSKEYUP : WM_KEYUP);
  DWORD l = 1;  // repeat count
  l |= static_cast<DWORD>(e.scanCode & 0xFF) << 16;
  if (alt) l |= 1u << 29;
  if (down ? wasDown : true) l |= 1u << 30;  // the key was down before
  if (!down) l |= 1u << 31;                  // released
  const LPARAM lParam = static_cast<LPARAM>(l);
  Queue(out, e, target, message, static_cast<WPARAM>(e.virtualKey), lParam);
  if (down) {
    s.keyChars.push_back({target, message, static_cast<WPARAM>(e.virtualKey), lParam, e.character});
    if (s.keyChars.size() > kRememberedKeys) s.keyChars.erase(s.keyChars.begin());
  }
}

void Wheel(const InputEvent& e, std::vector<MSG>& out) {
  HWND target = GetCapture();
  if (!target) target = GetFocus();
  if (!target) target = WindowAt(e.x, e.y);
  if (!target || !ReallyEnabled(TopLevelOf(target)) || !ReallyEnabled(target)) return;
  const int delta = std::clamp(e.wheelDelta, -32768, 32767);
  Queue(out, e, target, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<int16_t>(delta)),
        MAKELPARAM(static_cast<WORD>(e.x), static_cast<WORD>(e.y)));
}

// Where the pointer is, as a hit test code; the window may change when it
// lets the point through (HTTRANSPARENT).
int HitTest(HWND* hwnd, int x, int y) {
  for (int guard = 0; guard < 16 && *hwnd; ++guard) {
    const LRESULT hit = SendMessage(*hwnd, WM_NCHITTEST, 0,
                                    MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    if (hit != HTTRANSPARENT) return static_cast<int>(hit);
    Window* w = Find(*hwnd);
    if (!w || IsTopLevel(*w)) return HTCLIENT;
    *hwnd = w->parent;
  }
  return HTCLIENT;
}

void Drag(int x, int y) {
  InputState& s = Input();
  Window* w = Find(s.dragging);
  if (!w) {
    s.dragging = 0;
    return;
  }
  MoveWindow(s.dragging, s.dragStart.left + x - s.dragPointerX,
             s.dragStart.top + y - s.dragPointerY, s.dragStart.Width(), s.dragStart.Height(),
             TRUE);
}

// A second press of the same button on the same window, soon and close to
// the first, is a double click where the class asks for them; the press
// after a double click starts afresh.
UINT PressMessage(const Window& w, int button, int x, int y, uint64_t now, UINT downMessage) {
  static constexpr UINT kDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
  InputState& s = Input();
  auto& last = s.lastPress;
  const bool wants = w.cls && (w.cls->wc.style & CS_DBLCLKS);
  const int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (wants && last.hwnd == w.handle && last.button == button &&
      now - last.micros <= kDoubleClickMicros && std::abs(x - last.x) <= dx &&
      std::abs(y - last.y) <= dy) {
    last = InputState::LastPress{};
    return kDouble[button];
  }
  last = InputState::LastPress{w.handle, button, x, y, now};
  return downMessage;
}

void Pointer(const InputEvent& e, std::vector<MSG>& out) {
  InputState& s = Input();
  TrackModifiers(s, e.modifiers);
  const bool move = e.kind == EventKind::kPointerMove;
  const bool down = e.kind == EventKind::kButtonDown;
  const int b = ButtonIndex(e.button);
  if (!move) {
    s.buttons[b] = down;
    SetKey(s, b == 0 ? VK_LBUTTON : b == 1 ? VK_RBUTTON : VK_MBUTTON, down);
  }
  // A window dragged by its caption follows the pointer until the button
  // comes up; nothing else hears of it.
  if (s.dragging) {
    Drag(e.x, e.y);
    if (!move && !down && b == 0) s.dragging = 0;
    return;
  }

  static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  const UINT clientMessage = move ? WM_MOUSEMOVE : down ? kDown[b] : kUp[b];

  if (const HWND capture = GetCapture()) {
    Window* c = Find(capture);
    if (!c) {
      ReleaseCapture();
    } else {
      Queue(out, e, capture, clientMessage, MouseKeys(s), ClientPoint(*c, e.x, e.y));
      return;
    }
  }

  HWND hwnd = WindowAt(e.x, e.y);
  if (!hwnd && !ScreenBounds().Contains(e.x, e.y)) {
    // On another monitor, over the picture of another run of the saver.
    if (const HWND saver = ShownSaverWindow(); saver && ReallyEnabled(saver)) {
      Window* w = Find(saver);
      const UINT message = down ? PressMessage(*w, b, e.x, e.y, e.timeMicros, kDown[b])
                                : clientMessage;
      Queue(out, e, saver, message, MouseKeys(s), ClientPoint(*w, e.x, e.y));
    }
    return;
  }
  if (!hwnd) return;  // over the desktop
  if (!ReallyEnabled(TopLevelOf(hwnd)) || !ReallyEnabled(hwnd)) return;
  const int hit = HitTest(&hwnd, e.x, e.y);
  if (!Find(hwnd)) return;
  SendMessage(hwnd, WM_SETCURSOR, hwnd,
              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
  if (!Find(hwnd)) return;

  if (down) {
    const HWND top = TopLevelOf(hwnd);
    if (top && top != GetActiveWindow()) {
      const LRESULT how = SendMessage(hwnd, WM_MOUSEACTIVATE, top,
                                      MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
      if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT) Activate(top, WA_CLICKACTIVE);
      if (how == MA_ACTIVATEANDEAT) return;
      if (!Find(hwnd)) return;
    }
  }

  if (hit == HTCLIENT) {
    Window* w = Find(hwnd);
    UINT message = clientMessage;
    if (down) message = PressMessage(*w, b, e.x, e.y, e.timeMicros, kDown[b]);
    Queue(out, e, hwnd, message, MouseKeys(s), ClientPoint(*w, e.x, e.y));
    return;
  }
  // The frame: the message tells the hit code and the screen point.
  static constexpr UINT kNcDown[3] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
  static constexpr UINT kNcUp[3] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCMBUTTONUP};
  const UINT ncMessage = move ? WM_NCMOUSEMOVE : down ? kNcDown[b] : kNcUp[b];
  Queue(out, e, hwnd, ncMessage, static_cast<WPARAM>(hit),
        MAKELPARAM(static_cast<WORD>(e.x), static_cast<WORD>(e.y)));
}

}  // namespace

namespace qor::user::internal {

void ConvertInput(const InputEvent& e, std::vector<MSG>& queue) {
  if (e.kind != EventKind::kTerminate && e.kind != EventKind::kKeyboardFocus)
    NotePointerPlace(e.x, e.y);
  switch (e.kind) {
    case EventKind::kKeyDown:
    case EventKind::kKeyUp: Key(e, queue); break;
    case EventKind::kPointerMove:
    case EventKind::kButtonDown:
    case EventKind::kButtonUp: Pointer(e, queue); break;
    case EventKind::kTerminate: break;
    case EventKind::kKeyboardFocus: KeyboardMoved(e.keyboardHere); break;
    case EventKind::kWheel: Wheel(e, queue); break;
  }
}

// Starts dragging a window by its caption from the pointer's position.
void BeginDrag(HWND hwnd, int x, int y) {
  InputState& s = Input();
  Window* w = Find(hwnd);
  if (!w) return;
  s.dragging = hwnd;
  s.dragPointerX = x;
  s.dragPointerY = y;
  s.dragStart = w->rect;
  if (Window* p = Find(w->parent)) {
    s.dragStart.left -= p->client.left;
    s.dragStart.right -= p->client.left;
    s.dragStart.top -= p->client.top;
    s.dragStart.bottom -= p->client.top;
  }
}

void EndDragIn(const std::vector<HWND>& tree) {
  InputState& s = Input();
  if (s.dragging && std::find(tree.begin(), tree.end(), s.dragging) != tree.end()) s.dragging = 0;
}

uint8_t KeyMessageChar(const MSG& msg) {
  const InputState& s = Input();
  for (auto it = s.keyChars.rbegin(); it != s.keyChars.rend(); ++it) {
    if (it->hwnd == msg.hwnd && it->message == msg.message && it->wParam == msg.wParam &&
        it->lParam == msg.lParam) {
      return it->character;
    }
  }
  // A key message that did not come from the host (posted by the program):
  // the character of the key on a plain keyboard.
  const WPARAM vk = msg.wParam;
  const bool shift = (s.keys[VK_SHIFT] & 0x80) != 0;
  if (vk >= 'A' && vk <= 'Z') return static_cast<uint8_t>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<uint8_t>(vk);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    default: return 0;
  }
}

}  // namespace qor::user::internal

int16_t GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const uint8_t key = Input().keys[virtualKey];
  return static_cast<int16_t>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

int16_t GetAsyncKeyState(int virtualKey) {
  // Only whether the key is down: the toggle is GetKeyState's alone.
  return static_cast<int16_t>(GetKeyState(virtualKey) & 0x8000);
}

