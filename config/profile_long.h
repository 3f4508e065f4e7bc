// SPDX-License-Identifier: MIT
// Signed 32-bit numbers in profile files, written in decimal and read with
// the saver's number conversion (number_conversion.h), so "$FF" reads as
// 255.
#pragma once

#include "platform/wintypes.h"

namespace qor::config {

// The number stored under `key`, or `defaultValue` when the key is missing
// or its text (at most 31 characters of it) does not convert.
LONG ReadProfileLong(LPCSTR section, LPCSTR key, LONG defaultValue, LPCSTR fileName);

// Writes `value` in decimal (no blanks, no leading zeros, no plus sign; at
// most 11 characters) under `key` of `section` in `fileName`.
BOOL WriteProfileLong(LPCSTR section, LPCSTR key, LONG value, LPCSTR fileName);

}  // namespace qor::config
