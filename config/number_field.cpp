// SPDX-License-Identifier: MIT
#include "config/number_field.h"

#include "config/number_conversion.h"
#include "platform/windows.h"

namespace qor::config {

// Checks the text of a number field and tells the user why it is refused. NumberFieldProblem
// decides without touching a window; CheckNumberField feeds it the control's text and acts on the
// answer, where an empty string means accepted.
std::string OutOfRangeText(INT16 low, INT16 high) {
  return "Number must be in the range " + std::to_string(low) + "-" + std::to_string(high) + "!";
}

std::string NumberFieldProblem(std::string_view text, INT16 low, INT16 high, INT16* value) {
  const std::optional<LONG> number = ConvertNumber(text);
  if (!number) return kNotANumberText;
  if (*number < low || *number > high) return OutOfRangeText(low, high);
  *value = static_cast<INT16>(*number);
  return {};
}

void CheckNumberField(HWND dialog, int id, INT16 low, INT16 high, INT16* value, bool* ok) {
  char text[81];
  GetDlgItemText(dialog, id, text, sizeof text);
  // On a refusal *value keeps its earlier number, because it is stored only after both tests. An
  // empty field counts as not a number.
  const std::string problem = NumberFieldProblem(text, low, high, value);
  if (problem.empty()) return;
  *ok = false;
  MessageBox(dialog, problem.c_str(), "Error", MB_ICONEXCLAMATION | MB_OK);
  SetFocus(GetDlgItem(dialog, id));
  // Start 32767, end 0: the whole text, however long.
  SendDlgItemMessage(dialog, id, EM_SETSEL, 0, 0x00007FFF);
}

}  // namespace qor::config
