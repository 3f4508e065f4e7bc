// SPDX-License-Identifier: MIT
#include "config/profile_long.h"

#include <charconv>

#include "config/number_conversion.h"
#include "platform/kernel/profile.h"

namespace qor::config {

LONG ReadProfileLong(LPCSTR section, LPCSTR key, LONG defaultValue, LPCSTR fileName) {
  char text[32];
  // The empty fallback makes a missing key look like text that does not convert, so one value_or
  // covers both cases.
  GetPrivateProfileString(section, key, "", text, sizeof text, fileName);
  return ConvertNumber(text).value_or(defaultValue);
}

BOOL WriteProfileLong(LPCSTR section, LPCSTR key, LONG value, LPCSTR fileName) {
  char text[12];  // "-2147483648" and its terminator
  // to_chars adds no terminator; the limit one short of the buffer reserves its place.
  auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = '\0';
  return WritePrivateProfileString(section, key, text, fileName);
}

}  // namespace qor::config
