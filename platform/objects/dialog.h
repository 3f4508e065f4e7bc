// SPDX-License-Identifier: MIT
// The dialog object: a dialog box from a template of the module's resources,
// run modally (Execute) or modeless (Create), answering its controls through
// the response table by command identifier.
#pragma once

#include "platform/objects/window_object.h"
#include "platform/windows.h"

namespace qor::objects {

class Dialog : public WindowObject {
 public:
  Dialog(WindowObject* parent, LPCSTR resourceName);
  // A modeless dialog's window is destroyed with its object.
  ~Dialog() override;

  // Modeless: creates the dialog, which shows itself only if its template
  // has WS_VISIBLE. False when it cannot be created.
  bool Create() override;

  // Modal, owned by the parent's window: returns the command that ended the
  // dialog, or -1 when the dialog cannot be created. Applications run
  // dialogs through Application::ExecDialog, which also disposes of them.
  int Execute();

  // The dialog's own default: the dialog manager's processing.
  void HandleDefault(Message& message) override;

  const ResponseTable& Responses() const override;

  // Ends the dialog with `result`: a modal dialog returns it from Execute; a
  // modeless one is disposed of, and its window with it.
  void CloseWith(int result);

  std::string resourceName;
  bool isModal = false;

 protected:
  static const ResponseTable responses;

  // The library's one dialog procedure: it hands every message to the
  // dialog's object.
  static BOOL CALLBACK StandardDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // The base's responses; derived responses may pass on to them.
  void OnInitDialog(Message& message);  // AfterCreate, answers TRUE
  void OnClose(Message& message);       // WM_CLOSE goes to the IDCANCEL response
  void OnActivate(Message& message);    // keeps the application's keyboard handler
  void Ok(Message& message);            // IDOK: ends with IDOK when CanClose
  void Cancel(Message& message);        // IDCANCEL: ends with IDCANCEL

 private:
  static const ResponseEntry messageEntries[];
  static const ResponseEntry commandEntries[];
};

}  // namespace qor::objects
