// SPDX-License-Identifier: MIT
#include "platform/objects/window_object.h"

#include <iterator>

#include "platform/objects/application.h"
#include "platform/windows.h"

namespace qor::objects {

WindowObject* WindowObject::creating = nullptr;

const ResponseEntry WindowObject::messageEntries[] = {
    {WM_DESTROY, Respond(&WindowObject::OnDestroyResponse)},
};

const ResponseTable WindowObject::responses = {nullptr, messageEntries, std::size(messageEntries),
                                               nullptr, 0};

WindowObject::WindowObject(WindowObject* parentObject, LPCSTR titleText)
    : parent(parentObject), title(titleText ? titleText : "") {}

WindowObject::~WindowObject() {
  // Normally WM_DESTROY has already let go of the application's reference;
  // this covers a window whose destruction never reached its object.
  Application* app = GetApplication();
  if (app && app->mainWindow == this) {
    app->mainWindow = nullptr;
    if (windowMade) PostQuitMessage(0);
  }
  if (app && hwnd && app->keyboardDialog == hwnd) app->keyboardDialog = 0;
  Detach();
}

void WindowObject::AfterCreate() {}

bool WindowObject::CanClose() { return true; }

const ResponseTable& WindowObject::Responses() const { return responses; }

void WindowObject::Dispatch(Message& message) {
  const ResponseTable& table = Responses();
  if (message.message == WM_COMMAND) {
    if (ResponseHandler h = FindCommandResponse(table, message.wParam)) {
      (this->*h)(message);
      return;
    }
  }
  if (ResponseHandler h = FindMessageResponse(table, message.message)) {
    (this->*h)(message);
    return;
  }
  HandleDefault(message);
}

void WindowObject::DispatchCommand(Message& message, WORD id) {
  message.message = WM_COMMAND;
  message.wParam = id;
  message.lParam = 0;
  Dispatch(message);
}

WindowObject* WindowObject::Attach(HWND window) {
  if (auto* object = static_cast<WindowObject*>(qor::user::GetWindowObject(window))) {
    return object;
  }
  WindowObject* object = creating;
  if (!object) return nullptr;
  creating = nullptr;
  object->hwnd = window;
  qor::user::SetWindowObject(window, object);
  return object;
}

bool WindowObject::DeliverToObject(Message& message) {
  const HWND window = message.receiver;
  WindowObject* object = Attach(window);
  if (!object) return false;
  object->Dispatch(message);
  // The response may have disposed of the object: only the record is used.
  if (message.message == WM_NCDESTROY && qor::user::GetWindowObject(window) == object) {
    object->Detach();
  }
  return true;
}

bool WindowObject::TakeCreatedWindow(HWND created) {
  hwnd = created;
  windowMade = created != 0;
  return windowMade;
}

void WindowObject::Detach() {
  if (hwnd && qor::user::GetWindowObject(hwnd) == this) {
    qor::user::SetWindowObject(hwnd, nullptr);
  }
  hwnd = 0;
}

void WindowObject::OnDestroyResponse(Message& message) {
  // The destruction of the main window ends the program: the application
  // lets go of it first, so that nothing reaches a disposed main window.
  Application* app = GetApplication();
  if (app && app->mainWindow == this && windowMade) {
    app->mainWindow = nullptr;
    PostQuitMessage(0);
  }
  windowMade = false;
  HandleDefault(message);
}

}  // namespace qor::objects
