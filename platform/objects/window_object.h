// SPDX-License-Identifier: MIT
// The common base of window and dialog objects: a C++ object that stands for
// one Windows window, receives that window's messages through its response
// table and answers what no table names in HandleDefault.
#pragma once

#include <string>

#include "platform/objects/message.h"
#include "platform/objects/response_table.h"
#include "platform/wintypes.h"

namespace qor::objects {

class WindowObject {
 public:
  WindowObject(WindowObject* parent, LPCSTR title);
  virtual ~WindowObject();

  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  // Creates the Windows window of this object (a window, or a modeless
  // dialog). False when it cannot be made.
  virtual bool Create() = 0;

  // Whether the window may close now. The main window's answer is the
  // application's answer.
  virtual bool CanClose();

  // Everything that no response table answers.
  virtual void HandleDefault(Message& message) = 0;

  // The response table of the object's class.
  virtual const ResponseTable& Responses() const;

  // Sends one message through the response tables: WM_COMMAND first by its
  // identifier, then every message by its number, else HandleDefault.
  void Dispatch(Message& message);
  // Answers a command as if WM_COMMAND with `id` had arrived.
  void DispatchCommand(Message& message, WORD id);

  HWND hwnd = 0;  // the Windows window; 0 before Create and after destruction
  WindowObject* parent;
  std::string title;

 protected:
  // Runs while the Windows window is being created, before it is shown.
  virtual void AfterCreate();

  // The table a derived class's table names as its base.
  static const ResponseTable responses;

  // Set once Create has succeeded. A window that is destroyed while its
  // creation fails is no main window that closes: it ends nothing.
  bool windowMade = false;

  // Library plumbing for the window and dialog procedures: the object whose
  // window is being created receives the new window's messages from the
  // first one on, before CreateWindowEx or the dialog functions return.
  static WindowObject* creating;
  static WindowObject* Attach(HWND hwnd);
  // What both procedures do with a message: `message` (receiver, number
  // and parameters filled in) goes to the window's object, attached on the
  // first message of its creation; after WM_NCDESTROY the object lets go of
  // the window. False when the window has no object.
  static bool DeliverToObject(Message& message);
  // Hands `object` to the window procedure for the creation that runs in
  // its scope; a creation that failed before its first message leaves the
  // slot, and the slot is emptied again at the end of the scope.
  class CreationScope {
   public:
    explicit CreationScope(WindowObject* object) : object_(object) { creating = object; }
    ~CreationScope() {
      if (creating == object_) creating = nullptr;
    }
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

   private:
    WindowObject* object_;
  };
  // Records the window that a creation made (0 when it failed); true when
  // there is one.
  bool TakeCreatedWindow(HWND created);
  void Detach();

  // The base's responses; derived responses may pass on to them.
  void OnDestroyResponse(Message& message);

 private:
  static const ResponseEntry messageEntries[];
};

}  // namespace qor::objects
