// SPDX-License-Identifier: MIT
// The change-password dialog of the setup dialog, on "CHPWD" when a
// password is stored (old, new and the new one again) or on "CHPWD2" when
// none is (the old-password field is an empty, disabled frame).
//
// OK checks that the two new entries match as typed, then that the digest
// of the old entry is the stored form; only then does the digest of the new
// entry replace the stored form it was given. It writes nothing to the
// profile itself: the setup dialog does that when it is confirmed, and the
// change-password program through the dialog's store step.
#pragma once

#include <functional>

#include "platform/objects/dialog.h"

namespace qor::password {

// A stored form and its terminator.
inline constexpr int kStoredFormSize = 64;

class ChangePasswordDialog : public objects::Dialog {
 public:
  // `storedForm`: the password of the dialog that opens this one (its
  // parent), read here and replaced after a successful change.
  ChangePasswordDialog(objects::WindowObject* parent, LPCSTR resourceName,
                       char (&storedForm)[kStoredFormSize]);

  // Stores an accepted new form (`dialog` owns any message it shows); false
  // when it could not, and the dialog then stays open with every field as
  // typed, for OK to try again. Without one, OK only replaces the form.
  using StoreStep = std::function<bool(HWND dialog, const char* newForm)>;
  ChangePasswordDialog(objects::WindowObject* parent, LPCSTR resourceName,
                       char (&storedForm)[kStoredFormSize], StoreStep store);

  // At most one message per press: the new entries first, then the old one.
  // After a refusal every field keeps its text.
  void Ok(objects::Message& message);

  const objects::ResponseTable& Responses() const override;
  static const objects::ResponseTable responses;

  static constexpr int kOldField = 104;
  static constexpr int kNewField = 105;
  static constexpr int kRetypeField = 106;

 private:
  char (&storedForm_)[kStoredFormSize];
  StoreStep store_;
};

inline constexpr char kChangePasswordCaption[] = "Change Password";
inline constexpr char kNewEntriesDifferText[] =
    "The values for New Password and Retype New Password do not match.\rPlease try again.";
inline constexpr char kOldPasswordWrongText[] =
    "The value for Old Password is not correct.\rPlease check your screen saver password and "
    "try again.";

}  // namespace qor::password
