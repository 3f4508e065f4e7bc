// SPDX-License-Identifier: MIT
#pragma once

// Strict parsing of command-line values, shared by the qorfract commands.
// Nothing here prints: each function says whether the text was good, and
// the command writes its own one-line message.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::tools {

// A whole decimal integer: an optional '-' or '+', then digits only. No
// spaces, no hex, no trailing characters, nothing outside int64_t.
std::optional<int64_t> ParseInteger(std::string_view text);

// ParseInteger, then min <= value <= max.
std::optional<int64_t> ParseIntegerInRange(std::string_view text, int64_t min, int64_t max);

// A whole unsigned 32-bit number, 0 to 4294967295, in decimal or in hex
// after "0x" or "0X". No sign, no spaces, nothing after the digits.
std::optional<uint32_t> ParseUnsigned32(std::string_view text);

// Two strict integers around one separator, as in "640x480" (separator 'x')
// or "38:48" (separator ':').
struct IntegerPair {
  int64_t first = 0;
  int64_t second = 0;
};
std::optional<IntegerPair> ParseIntegerPair(std::string_view text, char separator);

// Walks an argument vector of options, "--name value" or "--name=value".
// Typical use:
//
//   OptionReader options(args);
//   while (options.Next()) {
//     if (options.Repeated()) ...error: given twice...
//     if (options.Is("--count")) { if (!options.Value(text)) ...missing... }
//     else ...unknown option options.Current()...
//   }
class OptionReader {
 public:
  explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next option; false at the end.
  bool Next();
  // The option's name: the whole argument, or what stands before the first
  // '=' of an argument that starts with "--".
  const std::string& Current() const { return name_; }
  bool Is(std::string_view name) const { return name_ == name; }
  // The option's value: what follows its '=', else the next argument,
  // which is then used up. False when there is neither.
  bool Value(std::string& value);
  // True when the option was written as "--name=value"; a flag that takes
  // no value is wrong written so.
  bool HasInlineValue() const { return hasInlineValue_; }
  // True when an earlier option had the same name.
  bool Repeated() const;

 private:
  const std::vector<std::string>& args_;
  size_t index_ = 0;
  bool started_ = false;
  std::string name_;
  std::string inlineValue_;
  bool hasInlineValue_ = false;
  std::vector<std::string> earlier_;
};

// The one wording of a refused number, for every command:
//   --count takes a number from 1 to 16383, not "0"
// with `form` ("decimal or 0x hex") in brackets after the range when given.
std::string NotANumberFrom(std::string_view option, int64_t low, int64_t high,
                           std::string_view value, std::string_view form = {});

// True when one of the arguments is exactly "-h" or "--help": the command
// prints its usage and does nothing else.
bool AsksForHelp(const std::vector<std::string>& args);

}  // namespace qor::tools
