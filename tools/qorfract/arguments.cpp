// SPDX-License-Identifier: MIT
#include "tools/qorfract/arguments.h"

#include <charconv>
#include <string>

namespace qor::tools {

std::optional<int64_t> ParseInteger(std::string_view text) {
  // from_chars accepts a leading '-' but not '+'; a lone sign is no number.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars would accept the '-' left after the '+' is dropped, so without this check "+-5"
    // would be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // Both tests are needed: ec reports text with no digits or a value beyond int64_t, while "12x"
  // parses as 12 without an error and shows only in ptr stopping at the 'x'.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseIntegerInRange(std::string_view text, int64_t min, int64_t max) {
  const std::optional<int64_t> v = ParseInteger(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<uint32_t> ParseUnsigned32(std::string_view text) {
  int base = 10;
  // A bare "0x" is too short for this branch and stays decimal, where parsing stops at the 'x' and
  // the text is refused.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  // "0x-1" or "+5" are no numbers of this form.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<IntegerPair> ParseIntegerPair(std::string_view text, char separator) {
  // The split is at the first separator, so "1:2:3" gives "1" and "2:3", and ParseInteger refuses
  // the second half. An empty half, as in "640x", is refused the same way.
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> first = ParseInteger(text.substr(0, at));
  const std::optional<int64_t> second = ParseInteger(text.substr(at + 1));
  if (!first || !second) return std::nullopt;
  return IntegerPair{*first, *second};
}

bool OptionReader::Next() {
  // The name joins earlier_ only when the reader moves on, so Repeated() never matches an option
  // against itself. If Value() used up the next argument, index_ already stands on it, and this
  // one step passes both.
  if (started_) {
    earlier_.push_back(name_);
    ++index_;
  }
  started_ = true;
  if (index_ >= args_.size()) return false;
  const std::string& arg = args_[index_];
  const size_t equals = arg.find('=');
  // Only a "--" argument is split, so "-n=5" stays whole as a name. The first '=' counts:
  // "--a=b=c" has the name "--a" and the value "b=c".
  hasInlineValue_ = arg.rfind("--", 0) == 0 && equals != std::string::npos;
  name_ = hasInlineValue_ ? arg.substr(0, equals) : arg;
  inlineValue_ = hasInlineValue_ ? arg.substr(equals + 1) : std::string();
  return true;
}

bool OptionReader::Value(std::string& value) {
  // "--name=" counts as having a value, the empty string, and leaves the next argument alone.
  if (hasInlineValue_) {
    value = inlineValue_;
    return true;
  }
  if (index_ + 1 >= args_.size()) return false;
  // The next argument is taken whatever it looks like, even one starting with "--", which lets
  // negative numbers through. Each call without an inline value uses up another argument, so call
  // this once per option.
  value = args_[++index_];
  return true;
}

bool OptionReader::Repeated() const {
  for (const std::string& earlier : earlier_) {
    if (earlier == name_) return true;
  }
  return false;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "-h" || arg == "--help") return true;
  }
  return false;
}

std::string NotANumberFrom(std::string_view option, int64_t low, int64_t high,
                           std::string_view value, std::string_view form) {
  std::string text = std::string(option) + " takes a number from " + std::to_string(low) +
                     " to " + std::to_string(high);
  if (!form.empty()) text += " (" + std::string(form) + ")";
  return text + ", not \"" + std::string(value) + "\"";
}

}  // namespace qor::tools
