// SPDX-License-Identifier: MIT
// The Win32 host's one class, shared by the files that implement it: the
// surfaces and the pointer (surfaces.cpp), the window procedure, the event
// pump and the wait (events.cpp), and its creation and clocks (host.cpp).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/input_queue.h"
#include "platform/host/monitor_runs.h"
#include "platform/host/win32/host.h"

namespace qor::host::win32 {

// The class of every window the host makes.
inline constexpr wchar_t kWindowClass[] = L"QorFractalsSurface";
// What a monitor's run posts to the primary's saver window for input that
// reached it: wParam the kind (kForwardedMove, kForwardedButton,
// kForwardedKey with the key's code in the high word), lParam the place on
// the desktop.
inline constexpr UINT kForwardedInput = WM_APP + 0x51;
inline constexpr WPARAM kForwardedMove = 0;
inline constexpr WPARAM kForwardedButton = 1;
inline constexpr WPARAM kForwardedKey = 2;

struct Win32Surface : Surface {
  SurfaceKind kind = SurfaceKind::kWindow;
  HWND hwnd = nullptr;
  std::vector<uint32_t> memory;
  ChangedPointMemory points;  // the list of pixels set one at a time
  // Screen pixels across and down for each of the surface's (window_scale.h).
  int scale = 1;
  // The saver's window of a preview.
  bool preview = false;
  // Whether the layer shows it.
  bool shown = false;
  // Set while the host itself destroys the window: any other end of it is
  // the end of the run.
  bool destroying = false;
};

// The window scale for a monitor's dots an inch (96 is 100%).
int WindowScaleForWindowsDpi(unsigned dpi);

class Win32Host final : public Host {
 public:
  Win32Host(const Win32HostOptions& options, HINSTANCE instance);
  ~Win32Host() override;

  // Registers the window class and sets the timer up; false with a reason.
  bool Start(std::string* error);

  ScreenInfo Screen() const override;
  int WindowScale() const override { return windowScale_; }
  Surface* CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                         int height) override;
  void MoveSurface(Surface* base, int x, int y, int width, int height) override;
  void ShowSurface(Surface* base, bool visible) override;
  void RaiseSurface(Surface* base) override;
  void ActivateSurface(Surface* base) override;
  void DestroySurface(Surface* base) override;
  void Present(Surface* base) override;
  bool PollEvent(InputEvent& event) override;
  void WaitUntil(uint64_t deadlineMicros) override;
  void WaitAtRest(uint64_t deadlineMicros) override;
  uint64_t NowMicros() const override;
  TimeOfDay LocalTime() const override;
  void SetCursorImage(const CursorImage* image) override;
  void PointerPosition(int& x, int& y) const override;
  void SetPointerPosition(int x, int y) override;
  void Beep() override { MessageBeep(MB_OK); }
  MonitorList Monitors() const override;
  PixelRect ForeignOwner() const override;

 private:
  // The dots an inch of the monitor the program's windows open on.
  UINT MonitorDpi() const;
  // Waits until `until` or a message the layer must see.
  void Wait(uint64_t until);
  // The one host of the process, which the window procedure serves.
  static Win32Host* current_;
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(Win32Surface& surface, UINT message, WPARAM wParam, LPARAM lParam);

  Win32Surface* Find(Surface* base) const;
  bool Previewing() const { return previewParent_ != nullptr; }
  // Where the layer's screen begins: the virtual screen's top-left corner,
  // or the preview window's client area.
  POINT Origin() const;
  // Where a surface's window goes for the layer's (x, y): in its parent's
  // client coordinates for a child, on the screen for any other.
  POINT WindowPlace(const Win32Surface& surface, int x, int y) const;
  // A preview drawn in an owned pop-up (where the system shows no child
  // window of another process) follows the preview window's client area
  // and its visibility.
  void FollowPreviewWindow();
  // Sends one rectangle of a surface (in its own pixels) to its window.
  void Blit(HDC dc, const Win32Surface& surface, const RECT& rect) const;
  // The time and the pointer's place of the message being handled, on the
  // host's clock and screen.
  void StampFromMessage(InputEvent& event) const;
  void Key(Win32Surface& surface, UINT message, WPARAM wParam, LPARAM lParam);
  void Pointer(UINT message, LPARAM lParam, HWND hwnd);
  // The window manager's close, as the keys that close a window on
  // Windows: Alt+F4, which the layer turns into WM_CLOSE of its own.
  void CloseRequested(const Win32Surface& surface);
  void Terminate(int exitCode);
  // Dispatches every message waiting for the program's windows and notes
  // the preview window's end.
  void Pump();
  void ApplyCursor() const;

  // The monitors (monitors.cpp): where this run stands among them, the
  // runs of the others, and monitors that come and go.
  void PlaceAmongMonitors();
  void StartMonitorRuns(HWND saver);
  void DisplayChanged();
  // A monitor's run hands its input to the primary's run.
  void Forward(WPARAM kind, LPARAM lParam, HWND hwnd);
  void Forwarded(WPARAM kind, LPARAM place);

  HINSTANCE instance_;
  HWND previewParent_;
  // True where the preview can be what Windows asks for, a child window of
  // another process's window; false under Wine, which shows no such child
  // (Wine 8), so the preview is an owned pop-up kept over that window.
  bool childPreview_ = true;
  HWND owner_;
  // The owner is disabled while the program's windows are open, as a modal
  // dialog's owner is: no second dialog can be asked for meanwhile.
  bool ownerDisabled_ = false;
  // Whether the program has the activation, as WM_ACTIVATEAPP last said.
  bool keyboardHere_ = true;
  ATOM windowClass_ = 0;
  HANDLE timer_ = nullptr;
  int framesPerSecond_;
  int windowScale_ = 1;
  std::optional<TimeOfDay> fixedTime_;
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER start_{};
  HCURSOR cursor_ = nullptr;
  bool cursorShown_ = true;
  CursorImage cursorImage_{};
  int buttonsDown_ = 0;
  InputQueue events_;
  std::vector<std::unique_ptr<Win32Surface>> surfaces_;
  // The monitors of the desktop, in its coordinates; this run's screen
  // among them (the primary monitor, this run's monitor, or the box around
  // all for one picture).
  MonitorList monitors_;
  RECT screenArea_{};
  std::vector<PixelRect> others_;
  bool onePicture_ = false;
  bool monitorRun_ = false;
  unsigned monitorNumber_ = 0;
  HWND primarySaver_ = nullptr;  // a monitor's run: the primary's saver window
  std::unique_ptr<MonitorRuns> runs_;
};

}  // namespace qor::host::win32
