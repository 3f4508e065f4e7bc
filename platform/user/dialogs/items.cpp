// SPDX-License-Identifier: MIT
// The functions that reach a dialog's controls by their ids.
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/user/dialogs/dialogs.h"
#include "platform/user/user.h"

// Searches direct children only, and the first match wins when ids repeat. Ids compare by their
// low 16 bits, so -1 finds a control numbered 65535.
HWND GetDlgItem(HWND dialog, int id) {
  if (!dialog) return 0;
  const WORD want = static_cast<WORD>(id);
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (static_cast<WORD>(GetDlgCtrlID(w)) == want) return w;
  return 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND item = GetDlgItem(dialog, id)) SetWindowText(item, text ? text : "");
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Cleared before the lookup, so a missing control leaves an empty string.
  buffer[0] = 0;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  return GetWindowText(item, buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[8];
  // The low 16 bits are read as signed: 65535 is written as "-1".
  if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int16_t>(value)));
  else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Set first so that every early return below reports failure.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  // The whole text: blanks first, a minus sign for a signed number, then
  // digits only.
  std::string text(static_cast<size_t>(GetWindowTextLength(item)) + 1, '\0');
  GetWindowText(item, text.data(), static_cast<int>(text.size()));
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + (*p - '0');
    // Checked at each digit, so a long run of digits cannot overflow `value`.
    if (value > 65535) return 0;
  }
  // Anything after the digits rejects the text, even a trailing blank.
  if (*p) return 0;
  if (negative) value = -value;
  if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
  if (translated) *translated = TRUE;
  // A negative number comes back as its low 16 bits: "-5" gives 65531, which the caller casts back
  // to 16 bits signed.
  return static_cast<UINT>(value & 0xFFFF);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

// A missing control reads as 0, the same as an unchecked one.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Ids in the range without a control are passed over, and a `checkId` outside the range clears
// every button in it.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id)
    SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? 1 : 0, 0);
}
