// SPDX-License-Identifier: MIT
// The saver's number conversion: what ReadProfileLong makes of a stored
// "Drawing Color" and what the setup dialog makes of its number fields.
//
// Leading spaces are skipped, then an optional "+" or "-", then either
// decimal digits or "$" and hexadecimal digits in either case. The text
// must end right after the last digit. It does not convert when it is empty,
// holds any other character, has no digit after the sign or the "$", has a
// decimal magnitude of 2^31 or more, or hexadecimal digits worth more than
// 32 bits. Hexadecimal numbers are 32-bit patterns: "$FFFFFFFF" is -1, and a
// minus sign negates the pattern ("-$FF" is -255).
#pragma once

#include <optional>
#include <string_view>

#include "platform/wintypes.h"

namespace qor::config {

std::optional<LONG> ConvertNumber(std::string_view text);

}  // namespace qor::config
