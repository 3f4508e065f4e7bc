// SPDX-License-Identifier: MIT
// The window object: a Windows window with its creation attributes, its
// window class and its responses.
#pragma once

#include "platform/objects/window_object.h"
#include "platform/windows.h"

namespace qor::objects {

// What CreateWindowEx is given for the object's window.
struct WindowAttributes {
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD exStyle = 0;
  int16_t x = static_cast<int16_t>(CW_USEDEFAULT);
  int16_t y = 0;
  int16_t w = static_cast<int16_t>(CW_USEDEFAULT);
  int16_t h = 0;
  HMENU menu = 0;
};

class Window : public WindowObject {
 public:
  Window(WindowObject* parent, LPCSTR title);
  // Destroys the Windows window, if it still exists.
  ~Window() override;

  // Registers the window class when it is not yet registered, creates the
  // window and runs AfterCreate.
  bool Create() override;

  // DefWindowProc; its return value becomes the message's result.
  void HandleDefault(Message& message) override;

  const ResponseTable& Responses() const override;

  WindowAttributes attr;

 protected:
  // The class this window is created with, and the class record registered
  // for it when it is the first window of the class.
  virtual LPCSTR WindowClassName();
  virtual void FillWindowClass(WNDCLASS& wc);

  static const ResponseTable responses;

  // The library's one window procedure: it hands every message to the
  // window's object.
  static LRESULT CALLBACK StandardWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam);

  // The base's responses; derived responses may pass on to them.
  void OnClose(Message& message);
  void PassOn(Message& message);  // WM_LBUTTONDOWN, WM_ACTIVATE: to HandleDefault

 private:
  static const ResponseEntry messageEntries[];
};

}  // namespace qor::objects
