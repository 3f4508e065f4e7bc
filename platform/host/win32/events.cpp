// SPDX-License-Identifier: MIT
// The Win32 host's window procedure and input: Windows messages as the
// layer's events, the wait for the next frame, and the ways a run ends.
#include <algorithm>

#include "platform/host/frame_pacing.h"
#include "platform/host/win32/host_class.h"

namespace qor::host::win32 {
namespace {

// How long a preview at rest goes without looking whether its window is
// still there.
constexpr uint64_t kPreviewCheckMicros = 250000;

uint8_t HeldModifiers() {
  uint8_t modifiers = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) modifiers |= kModShift;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= kModControl;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= kModAlt;
  return modifiers;
}

// A typed character in the layer's code page 1252; 0 for one it lacks.
uint8_t ToCp1252(WPARAM character) {
  const wchar_t wide = static_cast<wchar_t>(character);
  char narrow = 0;
  BOOL lost = FALSE;
  if (WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &wide, 1, &narrow, 1, nullptr, &lost) != 1 ||
      lost)
    return 0;
  return static_cast<uint8_t>(narrow);
}

}  // namespace

Win32Host* Win32Host::current_ = nullptr;

LRESULT CALLBACK Win32Host::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* surface = static_cast<Win32Surface*>(create->lpCreateParams);
    surface->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(surface));
  }
  auto* surface = reinterpret_cast<Win32Surface*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!surface || !current_) return DefWindowProcW(hwnd, message, wParam, lParam);
  return current_->Handle(*surface, message, wParam, lParam);
}

LRESULT Win32Host::Handle(Win32Surface& surface, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool preview = surface.preview;
  switch (message) {
    case WM_PAINT: {
      // Uncovered parts come back from the surface, which always holds the
      // whole picture.
      PAINTSTRUCT paint;
      if (HDC dc = BeginPaint(surface.hwnd, &paint)) {
        // The window's pixels back to the surface's, rounded outwards.
        const RECT& r = paint.rcPaint;
        const int k = surface.scale;
        Blit(dc, surface,
             RECT{r.left / k, r.top / k, (r.right + k - 1) / k, (r.bottom + k - 1) / k});
        EndPaint(surface.hwnd, &paint);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the surface paints every pixel
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(cursorShown_ ? cursor_ : nullptr);
        return TRUE;
      }
      break;
    case WM_NCHITTEST:
      // A preview takes no input: clicks go to the window it is shown in.
      if (preview) return HTTRANSPARENT;
      break;
    case WM_MOUSEACTIVATE:
      if (preview) return MA_NOACTIVATE;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // Not to DefWindowProc: Alt and F10 would open a system menu the
      // layer draws itself, and Alt+F4 is the layer's to turn into WM_CLOSE.
      if (monitorRun_) {
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
          Forward(kForwardedKey | ((wParam & 0xFF) << 16), 0, surface.hwnd);
        }
      } else if (!preview) {
        Key(surface, message, wParam, lParam);
      }
      return 0;
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
      return 0;  // characters travel with their key (Key)
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      if (monitorRun_) {
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
            message == WM_MBUTTONDOWN) {
          Forward(message == WM_MOUSEMOVE ? kForwardedMove : kForwardedButton, lParam,
                  surface.hwnd);
        }
      } else if (!preview) {
        Pointer(message, lParam, surface.hwnd);
      }
      return 0;
    case kForwardedInput:
      if (!monitorRun_ && surface.kind == SurfaceKind::kSaver) Forwarded(wParam, lParam);
      return 0;
    case WM_DISPLAYCHANGE:
      if (!monitorRun_ && !preview && surface.kind == SurfaceKind::kSaver) DisplayChanged();
      break;
    case WM_ACTIVATEAPP:
      // Another program's window took the activation, or gave it back.
      if (!preview && (wParam != 0) != keyboardHere_) {
        keyboardHere_ = wParam != 0;
        InputEvent event;
        event.kind = EventKind::kKeyboardFocus;
        event.keyboardHere = keyboardHere_;
        PointerPosition(event.x, event.y);
        event.timeMicros = NowMicros();
        events_.Push(event);
      }
      break;
    case WM_SYSCOMMAND:
      // A running saver is not started again.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE && surface.kind == SurfaceKind::kSaver) return 0;
      break;
    case WM_CLOSE:
      CloseRequested(surface);
      return 0;
    case WM_ENDSESSION:
      if (wParam) Terminate(0);
      return 0;
    case WM_DESTROY:
      // Destroyed by anyone but the host: the preview's window went away and
      // took its child along.
      if (!surface.destroying) Terminate(0);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(surface.hwnd, GWLP_USERDATA, 0);
      surface.hwnd = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(surface.hwnd, message, wParam, lParam);
}

void Win32Host::StampFromMessage(InputEvent& event) const {
  // GetMessageTime counts milliseconds on the system's tick, as
  // GetTickCount does: the message's age moves it onto the host's clock.
  const uint64_t age = static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(GetMessageTime()));
  const uint64_t now = NowMicros();
  event.timeMicros = now > age * 1000u ? now - age * 1000u : 0;
  const DWORD place = GetMessagePos();
  const POINT origin = Origin();
  event.x = static_cast<short>(LOWORD(place)) - origin.x;
  event.y = static_cast<short>(HIWORD(place)) - origin.y;
}

void Win32Host::Key(Win32Surface& surface, UINT message, WPARAM wParam, LPARAM lParam) {
  InputEvent event;
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  event.kind = down ? EventKind::kKeyDown : EventKind::kKeyUp;
  event.virtualKey = static_cast<uint16_t>(wParam & 0xFF);
  event.scanCode = static_cast<uint16_t>((lParam >> 16) & 0xFF);
  event.modifiers = HeldModifiers();
  if (down) {
    // TranslateMessage has just queued the character this key types.
    MSG typed;
    if (PeekMessageW(&typed, surface.hwnd, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
        PeekMessageW(&typed, surface.hwnd, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
      if (typed.message == WM_CHAR || typed.message == WM_SYSCHAR)
        event.character = ToCp1252(typed.wParam);
    }
  }
  StampFromMessage(event);
  events_.Push(event);
}

void Win32Host::Pointer(UINT message, LPARAM lParam, HWND hwnd) {
  InputEvent event;
  event.kind = EventKind::kPointerMove;
  static constexpr struct {
    UINT message;
    EventKind kind;
    MouseButton button;
  } kButtons[] = {
      {WM_LBUTTONDOWN, EventKind::kButtonDown, MouseButton::kLeft},
      {WM_LBUTTONUP, EventKind::kButtonUp, MouseButton::kLeft},
      {WM_RBUTTONDOWN, EventKind::kButtonDown, MouseButton::kRight},
      {WM_RBUTTONUP, EventKind::kButtonUp, MouseButton::kRight},
      {WM_MBUTTONDOWN, EventKind::kButtonDown, MouseButton::kMiddle},
      {WM_MBUTTONUP, EventKind::kButtonUp, MouseButton::kMiddle},
  };
  for (const auto& b : kButtons) {
    if (b.message == message) {
      event.kind = b.kind;
      event.button = b.button;
    }
  }
  StampFromMessage(event);
  // Positions on the screen, not in the window: the layer may already have
  // moved a window that is being dragged.
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ClientToScreen(hwnd, &at);
  const POINT origin = Origin();
  event.x = at.x - origin.x;
  event.y = at.y - origin.y;
  event.modifiers = HeldModifiers();
  // While a button is held, the pointer stays the pressed window's, as
  // the layer's own capture expects.
  if (event.kind == EventKind::kButtonDown) {
    if (buttonsDown_++ == 0) SetCapture(hwnd);
  } else if (event.kind == EventKind::kButtonUp && buttonsDown_ > 0) {
    if (--buttonsDown_ == 0) ReleaseCapture();
  }
  events_.Push(event);
}

void Win32Host::CloseRequested(const Win32Surface& surface) {
  const struct {
    EventKind kind;
    uint16_t vk;
    uint8_t modifiers;
  } keys[] = {{EventKind::kKeyDown, VK_MENU, 0},
              {EventKind::kKeyDown, VK_F4, kModAlt},
              {EventKind::kKeyUp, VK_F4, kModAlt},
              {EventKind::kKeyUp, VK_MENU, kModAlt}};
  for (const auto& key : keys) {
    InputEvent event;
    event.kind = key.kind;
    event.virtualKey = key.vk;
    event.modifiers = key.modifiers;
    event.x = surface.screenX;
    event.y = surface.screenY;
    event.timeMicros = NowMicros();
    events_.Push(event);
  }
}

void Win32Host::Terminate(int exitCode) { events_.Terminate(exitCode, NowMicros()); }

void Win32Host::Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      Terminate(static_cast<int>(msg.wParam));
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A monitor's run ends with the primary's saver window.
  if (monitorRun_ && primarySaver_ && !IsWindow(primarySaver_)) Terminate(0);
  if (Previewing()) {
    if (!IsWindow(previewParent_)) {
      Terminate(0);
    } else {
      FollowPreviewWindow();
    }
  }
}

bool Win32Host::PollEvent(InputEvent& event) {
  Pump();
  return events_.Pop(event);
}

void Win32Host::WaitUntil(uint64_t deadlineMicros) {
  Wait(std::min(deadlineMicros, NextFrameMicros(NowMicros(), framesPerSecond_)));
}

void Win32Host::WaitAtRest(uint64_t deadlineMicros) {
  // A preview ends when the window it is shown in goes away, which can come
  // without a message to this program (under Wine the preview is a pop-up
  // owned by another program's window), so at rest it still looks a few
  // times a second.
  if (Previewing()) {
    deadlineMicros = std::min(deadlineMicros, NowMicros() + kPreviewCheckMicros);
  }
  Wait(deadlineMicros);
}

void Win32Host::Wait(uint64_t until) {
  Pump();
  // Woken by a message for the program's windows or by the timer.
  while (events_.Empty()) {
    const uint64_t now = NowMicros();
    if (now >= until) return;
    // A wait without an end is an hour at a time.
    const uint64_t wait = std::min<uint64_t>(until - now, uint64_t{3600} * 1000000u);
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(wait * 10);  // relative, in 100 ns
    if (SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
      MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    } else {
      const DWORD ms = static_cast<DWORD>((wait + 999) / 1000);
      MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    Pump();
  }
}

}  // namespace qor::host::win32
