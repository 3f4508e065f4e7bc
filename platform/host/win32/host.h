// SPDX-License-Identifier: MIT
// The Win32 host: the layer as a native Windows program.
//
// Each top-level window of the layer is one Win32 window showing its own
// pixel surface, drawn by the layer frame and caption included, so the
// program looks the same as on X11 and on the headless screen. The saver's
// window is a top-most popup over the whole virtual screen; in a preview
// (the screen-saver command line's /p HWND) it is a child window of the
// given window instead, sized to it, takes no input, and the program ends
// with exit code 0 when that window goes away.
//
// Waits sleep in MsgWaitForMultipleObjects on a waitable timer set to the
// next frame (QORSCR_FPS frames a second, default 60) or the layer's
// deadline, whichever is first, so a picture at rest costs next to nothing.
//
// This header names no Windows type, so the layer's entry can include it
// beside the layer's own Windows-like headers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.h"

namespace qor::host {

struct Win32HostOptions {
  // The window that the saver draws into as a child (a preview); 0 to
  // cover the screen.
  uintptr_t previewParent = 0;
  // The window that owns the program's windows that have no owner of their
  // own (the setup dialog of /c:HWND); 0 for none.
  uintptr_t owner = 0;
};

// The host, or null with a one-line reason in `error` when the window
// class cannot be registered or the preview's window is not there.
std::unique_ptr<Host> CreateWin32Host(const Win32HostOptions& options, std::string* error);

// A line about what stopped the program from starting, in a message box of
// its own: a program started from Explorer or the display settings has no
// standard error anyone reads. `text` is code page 1252.
void ShowStartError(const std::string& text);

}  // namespace qor::host
