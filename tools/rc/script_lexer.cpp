// SPDX-License-Identifier: MIT
#include "tools/rc/script_lexer.h"

#include <algorithm>
#include <cctype>

namespace qor::rc {
namespace {

// Cuts a resource script into tokens, one for each call of Next. Next lets SkipBlank pass over
// white space, comments and directives, then chooses the kind of token by its first character. The
// methods share the position, the line number and whether a directive may start here, so whoever
// moves past a newline must keep the count right. Faults come back as kError tokens with the
// message as their text, while number directives go into defines_.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// The cast is needed because the <cctype> functions are undefined for negative values, which a
// plain char above 0x7F may have.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Writes *value only when it returns kNumber. One trailing L is dropped first, so 0x1FL gives 31.
// A bare "0x" is too short for the hexadecimal prefix and is malformed at its x.
NumberSyntax ParseScriptNumber(std::string_view digits, uint32_t* value) {
  if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l')) digits.remove_suffix(1);
  if (digits.empty()) return NumberSyntax::kMalformed;
  unsigned base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  bool tooLarge = false;
  uint64_t v = 0;
  for (char c : digits) {
    unsigned d = 0;
    if (IsDigit(c)) d = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return NumberSyntax::kMalformed;
    v = v * base + d;
    // Going back to 0 keeps the 64-bit sum from overflowing however long the number is. The scan
    // goes on, so that a bad character further along is still reported as malformed.
    if (v > 0xFFFFFFFFu) {
      tooLarge = true;
      v = 0;
    }
  }
  // A lone 0 is fine; 010 is refused, as it could mean 8 or 10. Hexadecimal numbers may have
  // leading zeros after the prefix.
  if (base == 10 && digits.size() > 1 && digits[0] == '0') return NumberSyntax::kLeadingZero;
  if (tooLarge) return NumberSyntax::kTooLarge;
  *value = static_cast<uint32_t>(v);
  return NumberSyntax::kNumber;
}

Token ScriptLexer::Next() {
  SkipBlank();
  Token t;
  t.line = line_;
  // At the end of the text the token carries nothing but its line.
  if (pos_ >= s_.size()) return t;
  const char c = s_[pos_];
  if (c == '"') return ReadString();
  if (IsDigit(c)) return ReadNumber();
  if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
    const size_t start = pos_;
    while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
    t.kind = TokenKind::kName;
    t.text = std::string(s_.substr(start, pos_ - start));
    return t;
  }
  t.kind = TokenKind::kPunct;
  t.text = std::string(1, c);
  ++pos_;
  return t;
}

void ScriptLexer::SkipBlank() {
  while (pos_ < s_.size()) {
    const char c = s_[pos_];
    if (c == '\n') {
      ++line_;
      ++pos_;
      atLineStart_ = true;
    } else if (IsSpace(c)) {
      ++pos_;
    } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
      while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
    } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
      pos_ += 2;
      while (pos_ < s_.size() && !(s_[pos_] == '*' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/')) {
        if (s_[pos_] == '\n') ++line_;
        ++pos_;
      }
      // An unclosed comment leaves pos_ at the end of the text, where adding 2 would run past it.
      pos_ = std::min(pos_ + 2, s_.size());
    } else if (c == '#' && atLineStart_) {
      Preprocessor();
    } else {
      // Reached only at a real token: blanks or a comment before a # still let it start a
      // directive, but after a token it is ordinary punctuation.
      atLineStart_ = false;
      return;
    }
  }
}

// "#define NAME number" (or -number) is remembered; every other directive
// is passed over, since the names of the platform's headers are known
// without reading them.
void ScriptLexer::Preprocessor() {
  size_t end = s_.find('\n', pos_);
  if (end == std::string_view::npos) end = s_.size();
  const std::string_view line = s_.substr(pos_ + 1, end - pos_ - 1);
  // Stops on the newline, not after it, so that SkipBlank counts the line and allows another
  // directive.
  pos_ = end;
  size_t i = 0;
  auto word = [&]() {
    while (i < line.size() && IsSpace(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    return line.substr(start, i - start);
  };
  if (word() != "define") return;
  const std::string_view name = word();
  std::string_view value = word();
  const bool minus = !value.empty() && value[0] == '-';
  if (minus) value.remove_prefix(1);
  uint32_t v = 0;
  // A negative value is stored as its 32-bit two's complement: -1 becomes 0xFFFFFFFF. A name
  // without a plain number is left out, and a later definition replaces an earlier one.
  if (!name.empty() && ParseScriptNumber(value, &v) == NumberSyntax::kNumber) defines_[std::string(name)] = minus ? 0u - v : v;
}

Token ScriptLexer::ReadNumber() {
  Token t;
  t.line = line_;
  // Takes letters and underscores too, so 12ab is one malformed number rather than 12 followed by
  // a name.
  const size_t start = pos_;
  while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
  const std::string_view digits = s_.substr(start, pos_ - start);
  const std::string written(digits);
  switch (ParseScriptNumber(digits, &t.number)) {
    case NumberSyntax::kNumber:
      t.kind = TokenKind::kNumber;
      return t;
    case NumberSyntax::kMalformed:
      t.text = "malformed number " + written;
      break;
    case NumberSyntax::kLeadingZero:
      t.text = written + " has a leading zero, which one resource compiler reads as octal and "
               "another as decimal";
      break;
    case NumberSyntax::kTooLarge:
      t.text = written + " does not fit in 32 bits";
      break;
  }
  t.kind = TokenKind::kError;
  return t;
}

// A string: "" is one quote, and a string ends on its line. The escapes \n \r \t \\ and \" are those of C;
// \a is the resource compiler's right-alignment mark, byte 8.
Token ScriptLexer::ReadString() {
  Token t;
  t.line = line_;
  ++pos_;
  while (pos_ < s_.size()) {
    const char c = s_[pos_++];
    if (c == '"') {
      // Two quotes in a row stand for one: "a ""b""" yields a "b".
      if (pos_ < s_.size() && s_[pos_] == '"') {
        t.text.push_back('"');
        ++pos_;
        continue;
      }
      t.kind = TokenKind::kString;
      return t;
    }
    // A backslash at the end of a line is kept as a plain character, so that the newline is still
    // seen below and ends the string.
    if (c == '\\' && pos_ < s_.size() && s_[pos_] != '\n' && s_[pos_] != '\r') {
      const char e = s_[pos_++];
      switch (e) {
        case 'n': t.text.push_back('\n'); break;
        case 'r': t.text.push_back('\r'); break;
        case 't': t.text.push_back('\t'); break;
        case 'a': t.text.push_back('\b'); break;
        default: t.text.push_back(e); break;
      }
      continue;
    }
    // A string ends on its line, as in C: a forgotten quote is reported
    // where it is missing rather than where the next quote happens to be.
    if (c == '\n' || c == '\r') {
      // Gives the line break back, because SkipBlank is what counts lines.
      --pos_;
      break;
    }
    t.text.push_back(c);
  }
  t.kind = TokenKind::kError;
  // Replaces the characters gathered so far, since an error token's text is its message.
  t.text = "the string has no closing quote";
  return t;
}

}  // namespace qor::rc
