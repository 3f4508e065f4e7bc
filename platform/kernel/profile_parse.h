// SPDX-License-Identifier: MIT
// The text of a profile (.INI) file: finding a value, listing names and
// editing the text for a write. Pure functions on bytes, with no file access,
// so the same code serves the profile functions, the tests and the fuzzer.
//
// How the text is read:
// - Lines end at "\n"; one "\r" before it (or at the very end) belongs to the
//   line end. A UTF-8 byte-order mark at the start of the text is skipped.
// - Blanks (space, tab) around names and values do not count.
// - A line whose first non-blank byte is "[" names a section: the name runs
//   to the first "]" (or the end of the line).
// - ";" starts a comment line. A line with "=" inside a section is an entry:
//   key before the first "=", value after it. Lines before the first section
//   and lines without "=" are kept but mean nothing.
// - Names compare without regard to ASCII case. A section may appear more
//   than once; its entries are looked up in file order, so the first entry of
//   a key counts.
// Any byte sequence is a valid text: binary bytes, NUL bytes and lines of
// any length are read as far as they make sense.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wintypes.h"

namespace qor::kernel {

// The value of `key` in `section`, blanks trimmed, or nothing when the key is
// not there. The view points into `text`.
std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// The keys of `section` in file order, each once (the first spelling).
std::vector<std::string_view> ListProfileKeys(std::string_view text, std::string_view section);

// The section names in file order, each once (the first spelling).
std::vector<std::string_view> ListProfileSections(std::string_view text);

// Whether section, key and value can be written without changing the meaning
// of other lines: no line breaks anywhere, a key without "=" that does not
// start like a section or a comment, a section name without "]".
bool IsWritableProfileEntry(std::string_view section, std::string_view key,
                            std::string_view value);

// The text after setting `key` of `section` to `value`. The first entry of
// the key is replaced in place; a new key goes after the last entry of the
// first section of that name; a missing section is added at the end. All
// other bytes stay as they were. New lines end as the text's first line
// does; in a text without a line break yet, with `newFileLineEnd` ("\n", or
// "\r\n" as Windows writes its files). Requires IsWritableProfileEntry.
std::string WithProfileValue(std::string_view text, std::string_view section,
                             std::string_view key, std::string_view value,
                             std::string_view newFileLineEnd = "\n");

// The text without the first entry of `key` in `section`.
std::string WithoutProfileKey(std::string_view text, std::string_view section,
                              std::string_view key);

// The text without every section named `section` and its lines.
std::string WithoutProfileSection(std::string_view text, std::string_view section);

// What GetPrivateProfileInt makes of a value: see profile_int_value.cpp.
UINT ProfileValueToUint(std::string_view value);

}  // namespace qor::kernel
