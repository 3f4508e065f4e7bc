// SPDX-License-Identifier: MIT
// The tokens of a resource script: names, numbers, strings and punctuation,
// each with the line it starts on. Comments (// and /* */) are passed over;
// so are preprocessor lines, except that "#define NAME number" is kept for
// the script's own names.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace qor::rc {

enum class TokenKind { kEnd, kName, kNumber, kString, kPunct, kError };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  // The name, the string's contents, the punctuation character, or for
  // kError what is wrong.
  std::string text;
  uint32_t number = 0;  // resource scripts compute in 32 bits
  int line = 0;
};

class ScriptLexer {
 public:
  explicit ScriptLexer(std::string_view script) : s_(script) {}

  Token Next();

  // NAME -> value of every "#define NAME value" read so far.
  const std::map<std::string, uint32_t>& Defines() const { return defines_; }

 private:
  void SkipBlank();
  void Preprocessor();
  Token ReadNumber();
  Token ReadString();

  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
  std::map<std::string, uint32_t> defines_;
};

enum class NumberSyntax { kNumber, kMalformed, kLeadingZero, kTooLarge };

// Reads a whole token as a number: decimal, or hexadecimal after 0x, with
// an optional L suffix, up to 32 bits. A decimal number with a leading
// zero is refused: one resource compiler reads it as octal and another as
// decimal, so it cannot mean the same thing to both. *value is set for
// kNumber only.
NumberSyntax ParseScriptNumber(std::string_view digits, uint32_t* value);

}  // namespace qor::rc
