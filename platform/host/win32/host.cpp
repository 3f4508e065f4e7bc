// SPDX-License-Identifier: MIT
// The Win32 host's creation, its screen, clocks and pointer.
#include <cstdlib>
#include <cstring>

#include "platform/host/fixed_time.h"
#include "platform/host/frame_pacing.h"
#include "platform/host/monitors.h"
#include "platform/host/win32/host_class.h"
#include "platform/host/window_scale.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace qor::host {

std::unique_ptr<Host> CreateWin32Host(const Win32HostOptions& options, std::string* error) {
  auto host = std::make_unique<win32::Win32Host>(options,
                                                 static_cast<HINSTANCE>(GetModuleHandleW(nullptr)));
  if (!host->Start(error)) return nullptr;
  return host;
}

void ShowStartError(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
  MessageBoxW(nullptr, wide.c_str(), L"Qor Fractals", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

}  // namespace qor::host

namespace qor::host::win32 {
namespace {

// The scale of the monitor the program's windows open on (the owner's, else
// the primary one): its own, as a program that declares per-monitor
// awareness is told it (Windows 8.1 and later), else the system's.
UINT MonitorDpiOf(HWND owner) {
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  const HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (getDpiForMonitor && monitor && getDpiForMonitor(monitor, kEffectiveDpi, &x, &y) == S_OK &&
      y > 0)
    return y;
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

int WindowScaleForWindowsDpi(unsigned dpi) {
  // The nearest whole scale, halves up: 125% stays 1, 150% and 175% are 2,
  // 250% is 3. A stretch by the exact factor would blur the raster fonts'
  // pixels and make lines of uneven widths.
  const unsigned scale = (dpi + 48) / 96;
  if (scale < 1) return 1;
  return scale > static_cast<unsigned>(kMaxWindowScale) ? kMaxWindowScale
                                                        : static_cast<int>(scale);
}

UINT Win32Host::MonitorDpi() const { return MonitorDpiOf(owner_); }

Win32Host::Win32Host(const Win32HostOptions& options, HINSTANCE instance)
    : instance_(instance),
      previewParent_(reinterpret_cast<HWND>(options.previewParent)),
      owner_(reinterpret_cast<HWND>(options.owner)),
      framesPerSecond_(FramesPerSecondFromEnv(std::getenv("QORSCR_FPS"))),
      fixedTime_(FixedTimeOfDay(std::getenv("QORSCR_TIME_OF_DAY"))) {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
  current_ = this;
}

Win32Host::~Win32Host() {
  // The owner comes back before the program's windows go, so that the
  // activation returns to it.
  if (ownerDisabled_ && IsWindow(owner_)) EnableWindow(owner_, TRUE);
  for (auto& surface : surfaces_) {
    surface->destroying = true;
    if (surface->hwnd) DestroyWindow(surface->hwnd);
  }
  surfaces_.clear();
  if (cursor_) DestroyCursor(cursor_);
  if (timer_) CloseHandle(timer_);
  if (windowClass_) UnregisterClassW(kWindowClass, instance_);
  if (current_ == this) current_ = nullptr;
}

bool Win32Host::Start(std::string* error) {
  // The layer counts real pixels: without this, Windows would scale the
  // program's windows on a screen of more than 96 dots an inch.
  SetProcessDPIAware();
  if (previewParent_ && !IsWindow(previewParent_)) {
    *error = "the preview's window is not there";
    return false;
  }
  if (owner_ && !IsWindow(owner_)) owner_ = nullptr;  // an owner that is gone owns nothing
  // Modal to the owner, as the dialogs of Windows' own savers are: the
  // display settings cannot open a second one meanwhile. EnableWindow
  // answers whether the window was disabled already.
  if (owner_) ownerDisabled_ = !EnableWindow(owner_, FALSE);
  // QORSCR_SCALE, else the screen's dots an inch, which Windows reports as
  // they are to a program that knows its pixels are real.
  windowScale_ = WindowScaleFromSetting(ScaleSettingFromEnvironment());
  if (windowScale_ <= 0) windowScale_ = WindowScaleForWindowsDpi(MonitorDpi());
  // Wine's ntdll names itself with this export. QORSCR_PREVIEW_AS_CHILD=1
  // (or 0) says instead, so that the child window Windows shows can be
  // made and checked under Wine too.
  if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll"))
    childPreview_ = GetProcAddress(ntdll, "wine_get_version") == nullptr;
  if (const char* child = std::getenv("QORSCR_PREVIEW_AS_CHILD");
      child && (child[0] == '0' || child[0] == '1') && child[1] == '\0')
    childPreview_ = child[0] == '1';

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // CS_OWNDC: every window keeps its DC, so a frame is a GetDC away.
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = &Win32Host::WindowProc;
  wc.hInstance = instance_;
  wc.hCursor = nullptr;  // set on WM_SETCURSOR from the layer's cursor
  // The taskbar shows the module's icon (FERN, compiled in with windres).
  wc.hIcon = LoadIconW(instance_, L"FERN");
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kWindowClass;
  windowClass_ = RegisterClassExW(&wc);
  if (!windowClass_) {
    *error = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  // A high-resolution timer where the system has one (Windows 10 1803 and
  // later), else an ordinary one.
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                  TIMER_ALL_ACCESS);
  if (!timer_) timer_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  if (!timer_) {
    *error = "cannot create a waitable timer (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  PlaceAmongMonitors();
  return true;
}

POINT Win32Host::Origin() const {
  POINT origin{0, 0};
  if (Previewing()) {
    ClientToScreen(previewParent_, &origin);
  } else {
    origin.x = screenArea_.left;
    origin.y = screenArea_.top;
  }
  return origin;
}

ScreenInfo Win32Host::Screen() const {
  ScreenInfo screen;
  if (Previewing()) {
    RECT client{};
    GetClientRect(previewParent_, &client);
    screen.width = client.right - client.left;
    screen.height = client.bottom - client.top;
  } else {
    screen.width = screenArea_.right - screenArea_.left;
    screen.height = screenArea_.bottom - screenArea_.top;
  }
  // Today's displays have square pixels.
  screen.aspectX = 1;
  screen.aspectY = 1;
  if (screen.width <= 0) screen.width = 1;
  if (screen.height <= 0) screen.height = 1;
  return screen;
}

POINT Win32Host::WindowPlace(const Win32Surface& surface, int x, int y) const {
  if (surface.preview && childPreview_) return POINT{x, y};
  const POINT origin = Origin();
  return POINT{origin.x + x, origin.y + y};
}

PixelRect Win32Host::ForeignOwner() const {
  RECT rect{};
  if (!owner_ || !IsWindow(owner_) || !GetWindowRect(owner_, &rect)) return {};
  const POINT origin = Origin();
  return PixelRect{rect.left - origin.x, rect.top - origin.y, rect.right - origin.x,
                   rect.bottom - origin.y};
}

uint64_t Win32Host::NowMicros() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const uint64_t ticks = static_cast<uint64_t>(now.QuadPart - start_.QuadPart);
  const uint64_t frequency = static_cast<uint64_t>(frequency_.QuadPart);
  // In two parts, so that the product cannot overflow however long it runs.
  return ticks / frequency * 1000000u + ticks % frequency * 1000000u / frequency;
}

TimeOfDay Win32Host::LocalTime() const {
  // A monitor's run reads its own clock (MonitorTimeOfDay).
  if (fixedTime_) return MonitorTimeOfDay(*fixedTime_, monitorNumber_);
  SYSTEMTIME now;
  GetLocalTime(&now);
  return MonitorTimeOfDay({now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10},
                          monitorNumber_);
}

void Win32Host::SetCursorImage(const CursorImage* image) {
  if (!image) {
    cursorShown_ = false;
  } else {
    cursorShown_ = true;
    // The layer sets the same cursor over and over as the pointer moves;
    // a Windows cursor is made only when the picture changes.
    if (!cursor_ || std::memcmp(&cursorImage_, image, sizeof cursorImage_) != 0) {
      HCURSOR made =
          CreateCursor(instance_, image->hotX, image->hotY, 32, 32, image->andMask, image->xorMask);
      if (made) {
        if (cursor_) DestroyCursor(cursor_);
        cursor_ = made;
        cursorImage_ = *image;
      }
    }
  }
  ApplyCursor();
}

void Win32Host::ApplyCursor() const {
  // Only over the program's own windows: elsewhere the cursor is theirs.
  POINT at;
  if (!GetCursorPos(&at)) return;
  const HWND under = WindowFromPoint(at);
  for (const auto& surface : surfaces_) {
    if (surface->hwnd == under) {
      SetCursor(cursorShown_ ? cursor_ : nullptr);
      return;
    }
  }
}

void Win32Host::PointerPosition(int& x, int& y) const {
  POINT at{0, 0};
  GetCursorPos(&at);
  const POINT origin = Origin();
  x = at.x - origin.x;
  y = at.y - origin.y;
}

void Win32Host::SetPointerPosition(int x, int y) {
  if (Previewing()) return;  // the pointer is not the preview's
  const POINT origin = Origin();
  SetCursorPos(origin.x + x, origin.y + y);
}

}  // namespace qor::host::win32
