// SPDX-License-Identifier: MIT
#include "platform/kernel/windows_text.h"

#include <windows.h>

#include <cwchar>

namespace qor::kernel {
namespace {

// Converts text between UTF-8, code page 1252 and UTF-16, with the wide form as the middle step:
// Utf8FromCp1252 and Cp1252FromUtf8 both pass through it. WideFrom and NarrowFrom call Windows
// twice, first without an output buffer to learn the length, then to fill a string of that size.
// Empty input and a failed measuring call both give an empty string.
std::wstring WideFrom(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      length);
  return wide;
}

std::string NarrowFrom(UINT codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  // Code page 1252 gets "?" for what it lacks, never a look-alike.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  // Both calls need the same flags, or the measured length might not fit the text written. The
  // size is passed explicitly, so no terminating null is counted.
  const int length = WideCharToMultiByte(codePage, flags, wide.data(),
                                         static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), text.data(),
                      length, nullptr, nullptr);
  return text;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) { return WideFrom(CP_UTF8, utf8); }
std::string Utf8FromWide(std::wstring_view wide) { return NarrowFrom(CP_UTF8, wide); }
std::string Utf8FromCp1252(std::string_view text) { return Utf8FromWide(WideFrom(1252, text)); }
std::string Cp1252FromUtf8(std::string_view utf8) { return NarrowFrom(1252, WideFromUtf8(utf8)); }

std::string EnvironmentUtf8(const wchar_t* name) {
  // The wide lookup keeps characters that the system's narrow code page might lack.
  const wchar_t* value = _wgetenv(name);
  return value ? Utf8FromWide(value) : std::string();
}

}  // namespace qor::kernel
