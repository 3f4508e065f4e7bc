// SPDX-License-Identifier: MIT
// libFuzzer target of the profile reader and editor.
//
// Input: three length bytes, then a section name, a key and a value of those
// lengths, then the file text. Every input must read without a crash, and
// every write that is allowed must read back: after setting a key, the key
// has its new value; after removing its section, it has none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kernel/profile_parse.h"

namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qor::kernel;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.size() < 3) return 0;
  size_t lengths[3] = {static_cast<uint8_t>(input[0]) % 32u, static_cast<uint8_t>(input[1]) % 32u,
                       static_cast<uint8_t>(input[2]) % 64u};
  input.remove_prefix(3);
  std::string_view parts[3];
  for (int i = 0; i < 3; ++i) {
    size_t n = lengths[i] < input.size() ? lengths[i] : input.size();
    parts[i] = input.substr(0, n);
    input.remove_prefix(n);
  }
  const std::string_view section = parts[0], key = parts[1], value = parts[2];
  const std::string_view text = input;

  // Reading: whatever the text holds.
  if (auto found = FindProfileValue(text, section, key)) ProfileValueToUint(*found);
  FindProfileValue(text, "Screen Saver.Qor Fractals", "MaxPoints");
  ListProfileKeys(text, section);
  ListProfileSections(text);

  // Writing, for what the profile functions let through.
  if (IsWritableProfileEntry(section, key, value)) {
    const std::string edited = WithProfileValue(text, section, key, value);
    auto back = FindProfileValue(edited, section, key);
    Check(back.has_value() && *back == TrimBlanks(value));
    const std::string removedKey = WithoutProfileKey(edited, section, key);
    Check(removedKey.size() < edited.size());
    const std::string removedSection = WithoutProfileSection(edited, section);
    Check(!FindProfileValue(removedSection, section, key).has_value());
  }
  return 0;
}
