// SPDX-License-Identifier: MIT
#include "platform/objects/window.h"

#include <iterator>

#include "platform/objects/application.h"

namespace qor::objects {
// Gives a window object its Windows window and carries that window's messages to it. Create
// registers the class if needed and makes the window inside a CreationScope, so that
// StandardWindowProc can attach the object on the first message. From then on messages pass
// through the response tables, and DefWindowProc takes what they leave over. Closing deletes the
// object, so objects closed this way must come from new.
const ResponseEntry Window::messageEntries[] = {
    {WM_CLOSE, Respond(&Window::OnClose)},
    {WM_LBUTTONDOWN, Respond(&Window::PassOn)},
    {WM_ACTIVATE, Respond(&Window::PassOn)},
};

const ResponseTable Window::responses = {&WindowObject::responses, messageEntries,
                                         std::size(messageEntries), nullptr, 0};

const ResponseTable& Window::Responses() const { return responses; }

Window::Window(WindowObject* parentObject, LPCSTR titleText) : WindowObject(parentObject, titleText) {}

Window::~Window() {
  // The object still receives the messages of the destruction, answered by
  // this class's responses: a derived class's part is already gone.
  if (hwnd) DestroyWindow(hwnd);
  Detach();
}

LPCSTR Window::WindowClassName() { return "QorWindow"; }

void Window::FillWindowClass(WNDCLASS& wc) {
  Application* app = GetApplication();
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &Window::StandardWindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = app ? app->hInstance : 0;
  wc.hIcon = 0;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = WindowClassName();
}

bool Window::Create() {
  if (hwnd) return true;
  if (parent && !parent->hwnd) return false;
  Application* app = GetApplication();
  const HINSTANCE instance = app ? app->hInstance : 0;
  const LPCSTR className = WindowClassName();

  WNDCLASS existing{};
  // Registration happens once per class name; later windows of the class find it here and
  // FillWindowClass is not called for them.
  if (!GetClassInfo(instance, className, &existing)) {
    WNDCLASS wc{};
    FillWindowClass(wc);
    // An override of FillWindowClass may have set another name; the one registered must be the one
    // passed to CreateWindowEx.
    wc.lpszClassName = className;
    if (!RegisterClass(&wc)) return false;
  }

  HWND created;
  {
    CreationScope scope(this);
    created = CreateWindowEx(attr.exStyle, className, title.c_str(), attr.style, attr.x, attr.y,
                             attr.w, attr.h, parent ? parent->hwnd : 0, attr.menu, instance,
                             nullptr);
  }
  if (!TakeCreatedWindow(created)) return false;
  // By now hwnd and windowMade are set, so an override can use the window.
  AfterCreate();
  return true;
}

void Window::HandleDefault(Message& message) {
  message.result = DefWindowProc(message.receiver, message.message, message.wParam, message.lParam);
}

void Window::OnClose(Message& message) {
  (void)message;
  // Closing a window disposes of its object, and the object's destruction
  // destroys the window; for the main window the application decides.
  Application* app = GetApplication();
  const bool mayClose = (app && app->mainWindow == this) ? app->CanClose() : CanClose();
  // Nothing may touch the object after this; StandardWindowProc goes on with its own record only.
  if (mayClose) delete this;
}

void Window::PassOn(Message& message) { HandleDefault(message); }

LRESULT CALLBACK Window::StandardWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  Message message;
  message.receiver = window;
  message.message = msg;
  message.wParam = wParam;
  message.lParam = lParam;
  // Without an object, as after Detach, the message still needs its default processing.
  if (!DeliverToObject(message)) return DefWindowProc(window, msg, wParam, lParam);
  return message.result;
}

}  // namespace qor::objects
