// SPDX-License-Identifier: MIT
// Texts between the layer and Windows itself, in the Windows build only.
//
// Inside the layer, text is code page 1252, as the program's own texts are.
// A path of this machine may hold any character (a user named in Cyrillic
// has a profile folder the code page cannot name), so the layer carries
// paths as UTF-8 and hands them to the wide functions of Windows; a name
// the program gives ("CONTROL.INI") comes in code page 1252 and is turned
// into UTF-8 first.
#pragma once

#include <string>
#include <string_view>

namespace qor::kernel {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
std::string Utf8FromCp1252(std::string_view text);
// What the program can show of a UTF-8 text: characters code page 1252
// lacks become "?".
std::string Cp1252FromUtf8(std::string_view utf8);

// The value of an environment variable in UTF-8, "" when it is unset.
std::string EnvironmentUtf8(const wchar_t* name);

}  // namespace qor::kernel
