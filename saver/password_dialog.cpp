// SPDX-License-Identifier: MIT
#include "saver/password_dialog.h"

#include <cstring>
#include <iterator>

#include "password/password_digest.h"
#include "password/secure_wipe.h"
#include "platform/host/secret_memory.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {
namespace {
// IDCANCEL first, then IDOK, as the prompt has always listed them.
const objects::ResponseEntry kPromptCommands[] = {
    {IDCANCEL, objects::Respond(&PasswordDialog::OnCancel)},
    {IDOK, objects::Respond(&PasswordDialog::OnOk)},
};
}  // namespace

const objects::ResponseTable PasswordDialog::responses = {
    &objects::Dialog::responses, nullptr, 0, kPromptCommands, std::size(kPromptCommands)};

const objects::ResponseTable& PasswordDialog::Responses() const { return responses; }

PasswordDialog::PasswordDialog(ScreenSaverWindow* parentWindow, LPCSTR resourceName)
    : objects::Dialog(parentWindow, resourceName) {}

ScreenSaverWindow& PasswordDialog::Saver() const {
  return *static_cast<ScreenSaverWindow*>(parent);
}

void PasswordDialog::AfterCreate() {
  objects::Dialog::AfterCreate();
  // Whatever the template's position: the middle of the screen, in the
  // 16-bit arithmetic of the era (division truncates toward zero).
  const auto cx = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2);
  const auto cy = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2);
  RECT r{};
  GetWindowRect(hwnd, &r);
  const auto x = static_cast<int16_t>(cx - static_cast<int16_t>((r.right - r.left) / 2));
  const auto y = static_cast<int16_t>(cy - static_cast<int16_t>((r.bottom - r.top) / 2));
  SetWindowPos(hwnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void PasswordDialog::OnOk(objects::Message& message) {
  // 65 bytes, of which GetDlgItemText fills at most 64: 63 characters and
  // the terminator. The digest replaces the typed text in place, and the
  // buffer is wiped before anything else happens, so the typed text is
  // gone whatever the answer.
  char typed[65] = {};
  host::KeepOutOfSwap(typed, sizeof typed);
  GetDlgItemText(hwnd, kPasswordField, typed, 64);
  password::ScramblePassword(typed, typed);
  // Byte for byte over the whole texts (so case and length count), and
  // never past the stored password's 64 bytes.
  const bool right = std::strncmp(Saver().password, typed, sizeof Saver().password) == 0;
  password::WipeSecret(typed, sizeof typed);
  if (!right) {
    MessageBox(hwnd, kWrongPasswordText, kWrongPasswordCaption, MB_ICONSTOP);
    // Back to the field as it was: the text is neither cleared nor selected.
    SetFocus(GetDlgItem(hwnd, kPasswordField));
    return;
  }
  objects::Dialog::Ok(message);
}

void PasswordDialog::OnCancel(objects::Message& message) {
  objects::Dialog::Cancel(message);
  Saver().cancelled = true;
}

}  // namespace qor::saver
