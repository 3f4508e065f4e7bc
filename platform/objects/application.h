// SPDX-License-Identifier: MIT
// The application object: the program's one application, its main window,
// its message loop and the services it offers the rest of the program
// (modal execution of dialogs, the error report).
#pragma once

#include <string>

#include "platform/windows.h"

namespace qor::objects {

class Dialog;
class WindowObject;

// Status values that the library sets when something cannot be made.
enum ApplicationError : int16_t {
  kErrorCannotCreateWindow = -1,
  kErrorOutOfMemory = -2,
  kErrorNoMainWindow = -3,
};

class Application {
 public:
  // Records the program's start-up values. The initialisation proper runs
  // in Start, once the derived object is complete.
  Application(LPCSTR name, HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
              int showCommand);
  // Disposes of the main window object if it is still there.
  virtual ~Application();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The initialisation: makes this the program's application, status 0 and
  // no main window; then, while the status is 0, CreateMainWindow, the
  // creation of its window (class registered first), and ShowWindow with the
  // program's show command. A main window that cannot be made sets the
  // status to an ApplicationError.
  void Start();

  // With status 0 the message loop; otherwise the error report.
  void Run();

  // The main-window creation hook: sets mainWindow.
  virtual void CreateMainWindow();

  // The message loop; returns after WM_QUIT with its wParam in status. The
  // base runs MessageLoop.
  virtual void RunMessageLoop();
  // The library's own loop: GetMessage, the pre-filter, TranslateMessage,
  // DispatchMessage.
  virtual void MessageLoop();

  // The pre-filter: true when the message was consumed. It lets the active
  // modeless dialog handle its keyboard interface (IsDialogMessage).
  virtual bool ProcessAppMsg(MSG* msg);

  // Whether the application may close: the main window's answer.
  virtual bool CanClose();

  // Runs `dialog` modally, owned by its parent's window, and returns the
  // command that ended it. A dialog that cannot be run is reported by Error
  // and counts as IDCANCEL. The dialog object is disposed of in every case.
  int ExecDialog(Dialog* dialog);

  // The error report: a message box naming the error code.
  virtual void Error(int code);

  std::string name;
  int16_t status = 0;
  // What the program's entry returns: 0 unless the program says otherwise
  // (the setup dialog, when the user leaves settings it could not write).
  int exitCode = 0;
  WindowObject* mainWindow = nullptr;

  HINSTANCE hInstance;
  HINSTANCE hPrevInstance;
  LPSTR commandLine;
  int showCommand;

  // The modeless dialog whose keyboard interface the pre-filter serves.
  HWND keyboardDialog = 0;
};

// The program's one application object; null when none runs.
Application* GetApplication();

}  // namespace qor::objects
