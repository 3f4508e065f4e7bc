// SPDX-License-Identifier: MIT
// The unlock prompt: a small modal dialog on "TYPEPWD", centred on the
// screen, that asks for the screen saver password when a protected saver
// wakes. The right password ends it with IDOK; a wrong one shows a message
// and the prompt stays; Cancel, Escape or Close end it with IDCANCEL and
// set the saver's `cancelled`.
#pragma once

#include "platform/objects/dialog.h"

namespace qor::saver {

class ScreenSaverWindow;

class PasswordDialog : public objects::Dialog {
 public:
  // `parent` is the saver window that woke: the prompt reads its
  // `password` and sets its `cancelled`.
  PasswordDialog(ScreenSaverWindow* parent, LPCSTR resourceName);

  // The base's set-up, then the dialog is moved to the centre of the screen.
  void AfterCreate() override;

  // Compares the digest of the typed text with the stored password.
  void OnOk(objects::Message& message);
  // Ends the prompt with IDCANCEL and tells the saver so.
  void OnCancel(objects::Message& message);

  const objects::ResponseTable& Responses() const override;
  static const objects::ResponseTable responses;

  // The controls of TYPEPWD the prompt works with.
  static constexpr int kPasswordField = 107;
  static constexpr int kIcon = 108;

 private:
  ScreenSaverWindow& Saver() const;
};

// The message of a wrong password; the line breaks at the carriage return.
inline constexpr char kWrongPasswordText[] =
    "The password is not correct.\rPlease check your screen saver password and try again.";
inline constexpr char kWrongPasswordCaption[] = "Screen Saver";

}  // namespace qor::saver
