// SPDX-License-Identifier: MIT
// The setup dialog's number fields: number of points, morphing steps and
// timer interval. A field holds a number when its text converts the way
// the profile's numbers do (number_conversion.h) and lies in the field's
// range.
#pragma once

#include <string>
#include <string_view>

#include "platform/wintypes.h"

namespace qor::config {

// The two messages a refused field shows, caption "Error".
inline constexpr char kNotANumberText[] = "Please input numbers only!";
// "Number must be in the range 1-16383!" for low 1 and high 16383.
std::string OutOfRangeText(INT16 low, INT16 high);

// What the user is told about `text` in a field of range [low, high]: the
// message, or an empty string when the text is a number of the range,
// which then goes into *value. The range is checked on the whole 32-bit
// number, so 65537 is out of range rather than 1.
std::string NumberFieldProblem(std::string_view text, INT16 low, INT16 high, INT16* value);

// Reads control `id` of `dialog` (at most 80 characters) and checks it. A
// number of the range goes into *value and *ok is left alone. Otherwise
// *ok becomes false, the message box says why, and the field gets the
// focus with its whole text selected, ready to be typed over.
void CheckNumberField(HWND dialog, int id, INT16 low, INT16 high, INT16* value, bool* ok);

}  // namespace qor::config
