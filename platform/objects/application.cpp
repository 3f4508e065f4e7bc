// SPDX-License-Identifier: MIT
#include "platform/objects/application.h"

#include "platform/objects/window_object.h"

namespace qor::objects {
namespace {
// Carries a windowed program from start to quit. Start registers the object as the current
// application, then makes and shows its main window; Run, called afterwards, pumps messages or
// reports the error Start left in status. Once the loop ends, status holds the exit code instead.
Application* g_application = nullptr;
}  // namespace

Application* GetApplication() { return g_application; }

Application::Application(LPCSTR appName, HINSTANCE instance, HINSTANCE previousInstance,
                         LPSTR cmdLine, int show)
    : name(appName ? appName : ""),
      hInstance(instance),
      hPrevInstance(previousInstance),
      commandLine(cmdLine),
      showCommand(show) {}

Application::~Application() {
  // Letting go first keeps the window's destruction from posting a quit
  // message that nobody would take any more.
  WindowObject* window = mainWindow;
  mainWindow = nullptr;
  delete window;
  // An application started later may have taken the place, and it must stay registered.
  if (g_application == this) g_application = nullptr;
}

void Application::Start() {
  g_application = this;
  status = 0;
  mainWindow = nullptr;
  if (status != 0) return;
  CreateMainWindow();
  if (!mainWindow) {
    status = kErrorNoMainWindow;
    return;
  }
  if (!mainWindow->Create()) {
    status = kErrorCannotCreateWindow;
    return;
  }
  ShowWindow(mainWindow->hwnd, showCommand);
}

void Application::Run() {
  if (status == 0) {
    RunMessageLoop();
  } else {
    Error(status);
  }
}

// Makes no window, so Start ends with kErrorNoMainWindow if this body runs.
void Application::CreateMainWindow() {}

void Application::RunMessageLoop() { MessageLoop(); }

void Application::MessageLoop() {
  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    // True means the message is used up and must not be dispatched again.
    if (!ProcessAppMsg(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  status = static_cast<int16_t>(msg.wParam);
}

bool Application::CanClose() { return mainWindow ? mainWindow->CanClose() : true; }

}  // namespace qor::objects
