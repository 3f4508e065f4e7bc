// SPDX-License-Identifier: MIT
// The Win32 host's surfaces: one window each, and the frames sent to them.
#include <algorithm>
#include <string>

#include "platform/host/win32/host_class.h"
#include "platform/host/window_scale.h"

namespace qor::host::win32 {
namespace {

// The layer's text is code page 1252; the window's title is Unicode.
std::wstring WideTitle(const std::string& title) {
  if (title.empty()) return {};
  const int length = MultiByteToWideChar(1252, 0, title.data(), static_cast<int>(title.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
  if (length > 0) {
    MultiByteToWideChar(1252, 0, title.data(), static_cast<int>(title.size()), wide.data(),
                        length);
  }
  return wide;
}

void Allocate(Win32Surface& surface, int width, int height) {
  surface.memory.assign(static_cast<size_t>(width) * height, 0);
  surface.pixels = surface.memory.data();
  surface.width = width;
  surface.height = height;
  surface.stride = width;
  GiveChangedPointList(surface, surface.points);
}

}  // namespace

Win32Surface* Win32Host::Find(Surface* base) const {
  for (const auto& surface : surfaces_) {
    if (surface.get() == base) return surface.get();
  }
  return nullptr;
}

Surface* Win32Host::CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                                  int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto surface = std::make_unique<Win32Surface>();
  surface->kind = options.kind;
  // The saver's picture is one pixel a point, whatever the screen.
  surface->scale =
      options.kind == SurfaceKind::kSaver ? 1 : std::clamp(options.scale, 1, kMaxWindowScale);
  surface->screenX = x;
  surface->screenY = y;
  Allocate(*surface, width, height);

  const bool saverShown = std::any_of(surfaces_.begin(), surfaces_.end(), [](const auto& s) {
    return s->kind == SurfaceKind::kSaver;
  });
  DWORD style = WS_POPUP | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  surface->preview = options.kind == SurfaceKind::kSaver && Previewing();
  if (surface->preview) {
    // The preview: in the little monitor, sized to it, never taking the
    // focus; a child of it where the system shows one from another process.
    exStyle = WS_EX_NOACTIVATE;
    parent = previewParent_;
    if (childPreview_) {
      style = WS_CHILD | WS_CLIPSIBLINGS;
    } else {
      exStyle |= WS_EX_TOOLWINDOW;
    }
  } else if (options.kind == SurfaceKind::kSaver) {
    // Above everything, and no button on the taskbar. A monitor's run never
    // takes the keyboard from the primary's.
    exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (monitorRun_ ? WS_EX_NOACTIVATE : 0);
  } else {
    // A window made while the saver covers the screen (its unlock prompt, a
    // message) has to be above it.
    if (saverShown && !Previewing()) exStyle = WS_EX_TOPMOST;
    const Win32Surface* owner = Find(options.owner);
    parent = owner ? owner->hwnd : owner_;
  }
  const POINT at = WindowPlace(*surface, x, y);
  const std::wstring title = WideTitle(options.title);
  surface->hwnd = CreateWindowExW(exStyle, kWindowClass, title.c_str(), style, at.x, at.y,
                                  surface->scale * width, surface->scale * height, parent,
                                  nullptr, instance_, surface.get());
  if (!surface->hwnd) return nullptr;
  Win32Surface* made = surface.get();
  surfaces_.push_back(std::move(surface));
  if (made->kind == SurfaceKind::kSaver && !made->preview && !monitorRun_) {
    StartMonitorRuns(made->hwnd);
  }
  return made;
}

void Win32Host::MoveSurface(Surface* base, int x, int y, int width, int height) {
  Win32Surface* surface = Find(base);
  if (!surface) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width != surface->width || height != surface->height) {
    // What the surface showed at its top-left stays where it was.
    std::vector<uint32_t> old = std::move(surface->memory);
    const int oldWidth = surface->width;
    const int oldHeight = surface->height;
    Allocate(*surface, width, height);
    for (int row = 0; row < std::min(height, oldHeight); ++row) {
      std::copy_n(old.begin() + static_cast<long>(row) * oldWidth, std::min(width, oldWidth),
                  surface->memory.begin() + static_cast<long>(row) * width);
    }
    surface->ClearChanges();
  }
  surface->screenX = x;
  surface->screenY = y;
  const POINT at = WindowPlace(*surface, x, y);
  SetWindowPos(surface->hwnd, nullptr, at.x, at.y, surface->scale * width,
               surface->scale * height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Host::ShowSurface(Surface* base, bool visible) {
  Win32Surface* surface = Find(base);
  if (!surface) return;
  surface->shown = visible;
  if (!visible) {
    ShowWindow(surface->hwnd, SW_HIDE);
    return;
  }
  if (surface->preview || (monitorRun_ && surface->kind == SurfaceKind::kSaver)) {
    ShowWindow(surface->hwnd, SW_SHOWNA);
    if (!surface->preview) ApplyCursor();
    return;
  }
  ShowWindow(surface->hwnd, SW_SHOW);
  // The keys go to the window the layer shows; which of its windows has
  // the focus inside the program is the layer's business.
  SetForegroundWindow(surface->hwnd);
  SetFocus(surface->hwnd);
  ApplyCursor();
}

void Win32Host::ActivateSurface(Surface* base) {
  Win32Surface* surface = Find(base);
  if (!surface || surface->preview) return;
  RaiseSurface(base);
  SetForegroundWindow(surface->hwnd);
  SetFocus(surface->hwnd);
}

void Win32Host::RaiseSurface(Surface* base) {
  Win32Surface* surface = Find(base);
  if (!surface) return;
  const bool topmost = (GetWindowLongPtrW(surface->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  SetWindowPos(surface->hwnd, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Host::DestroySurface(Surface* base) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(),
                         [base](const auto& s) { return s.get() == base; });
  if (it == surfaces_.end()) return;
  (*it)->destroying = true;
  const bool saver = (*it)->kind == SurfaceKind::kSaver;
  if ((*it)->hwnd) DestroyWindow((*it)->hwnd);
  surfaces_.erase(it);
  // The other monitors' pictures end with the saver's.
  if (saver && runs_) runs_->EndAll();
}

void Win32Host::Blit(HDC dc, const Win32Surface& surface, const RECT& rect) const {
  const int left = std::max<int>(rect.left, 0);
  const int top = std::max<int>(rect.top, 0);
  const int right = std::min<int>(rect.right, surface.width);
  const int bottom = std::min<int>(rect.bottom, surface.height);
  if (left >= right || top >= bottom) return;
  // The rows of the rectangle as one top-down image as wide as the surface:
  // source row 0 is the rectangle's top row, whichever way the call counts.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = surface.stride;
  info.bmiHeader.biHeight = -(bottom - top);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;  // 0x00RRGGBB is BI_RGB's byte order
  info.bmiHeader.biCompression = BI_RGB;
  const uint32_t* rows = surface.pixels + static_cast<long>(top) * surface.stride;
  // A scaled window shows each pixel as a square of scale x scale, as it is.
  const int s = surface.scale;
  StretchDIBits(dc, left * s, top * s, (right - left) * s, (bottom - top) * s, left, 0,
                right - left, bottom - top, rows, &info, DIB_RGB_COLORS, SRCCOPY);
}

void Win32Host::Present(Surface* base) {
  Win32Surface* surface = Find(base);
  if (!surface) return;
  // The pixels set one at a time count by the rectangle around them.
  const PixelRect c = surface->ChangedArea();
  if (!c.Empty()) {
    HDC dc = GetDC(surface->hwnd);
    if (dc) {
      Blit(dc, *surface, RECT{c.left, c.top, c.right, c.bottom});
      ReleaseDC(surface->hwnd, dc);
    }
  }
  surface->ClearChanges();
}

}  // namespace qor::host::win32

namespace qor::host::win32 {

void Win32Host::FollowPreviewWindow() {
  if (childPreview_) return;
  for (const auto& surface : surfaces_) {
    if (!surface->preview || !surface->hwnd || !surface->shown) continue;
    if (!IsWindowVisible(previewParent_)) {
      if (IsWindowVisible(surface->hwnd)) ShowWindow(surface->hwnd, SW_HIDE);
      continue;
    }
    RECT now{};
    GetWindowRect(surface->hwnd, &now);
    const POINT at = WindowPlace(*surface, surface->screenX, surface->screenY);
    if (now.left != at.x || now.top != at.y) {
      SetWindowPos(surface->hwnd, nullptr, at.x, at.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!IsWindowVisible(surface->hwnd)) ShowWindow(surface->hwnd, SW_SHOWNA);
  }
}

}  // namespace qor::host::win32
