// SPDX-License-Identifier: MIT
#include "tools/rc/script_reader.h"

#include <cctype>

#include "tools/rc/standard_names.h"

namespace qor::rc {

// Recursive-descent reading with one token of lookahead: the constructor loads the first token,
// and each reading method starts on the current one. On success it leaves the token after its
// construct as current; on failure it records an error and returns false, which callers pass
// straight up. Value calls Primary for its terms, Primary calls Value for parentheses, and Word
// and Text build on Value.
ScriptReader::ScriptReader(std::string_view script) : lexer_(script), token_(lexer_.Next()) {}

bool ScriptReader::AtKeyword(std::string_view upperCaseWord) const {
  // Equal lengths keep the indexing below in bounds and stop a mere prefix from matching.
  if (token_.kind != TokenKind::kName || token_.text.size() != upperCaseWord.size()) return false;
  for (size_t i = 0; i < upperCaseWord.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(token_.text[i])) != upperCaseWord[i]) return false;
  return true;
}

bool ScriptReader::AtPunct(char c) const {
  return token_.kind == TokenKind::kPunct && token_.text[0] == c;
}

bool ScriptReader::AtOpen() const { return AtKeyword("BEGIN") || AtPunct('{'); }
bool ScriptReader::AtClose() const { return AtKeyword("END") || AtPunct('}'); }

bool ScriptReader::Fail(const std::string& what) {
  return FailAt(token_.line, token_.kind == TokenKind::kError ? token_.text : what);
}

bool ScriptReader::Expected(const std::string& what) {
  if (token_.kind == TokenKind::kError) return Fail(token_.text);
  return FailAt(lastLine_, what + " expected");
}

bool ScriptReader::FailAt(int line, const std::string& what) {
  // Only the first error is kept, so later failures met while unwinding cannot replace it.
  if (!failed_) {
    failed_ = true;
    error_ = what;
    errorLine_ = line;
  }
  return false;
}

bool ScriptReader::Comma() {
  if (!AtPunct(',')) return Expected("','");
  Advance();
  return true;
}

std::optional<uint32_t> ScriptReader::NameValue(const std::string& name) const {
  const auto& defines = lexer_.Defines();
  // The script's own defines come first and so override a standard name.
  if (auto it = defines.find(name); it != defines.end()) return it->second;
  return StandardName(name);
}

// primary := number | name | "(" expr ")" | "-" primary | "~" primary
//          | NOT primary
// Arithmetic is unsigned 32-bit: a style is a bit pattern, and nothing may
// overflow.
bool ScriptReader::Primary(uint32_t* value, bool* negated) {
  *negated = false;
  // Tested before the name branch, since NOT is itself a name token and would be looked up there.
  // The operand comes back uninverted with *negated set, and Value does the clearing.
  if (AtKeyword("NOT")) {
    Advance();
    bool inner = false;
    if (!Primary(value, &inner)) return false;
    *negated = true;
    return true;
  }
  if (token_.kind == TokenKind::kNumber) {
    *value = token_.number;
    Advance();
    return true;
  }
  if (token_.kind == TokenKind::kName) {
    const std::optional<uint32_t> named = NameValue(token_.text);
    if (!named) return Fail("unknown name " + token_.text);
    *value = *named;
    Advance();
    return true;
  }
  if (AtPunct('(')) {
    Advance();
    // Parentheses start from 0, not from the default style of the enclosing expression.
    if (!Value(value)) return false;
    if (!AtPunct(')')) return Expected("')'");
    Advance();
    return true;
  }
  if (AtPunct('-') || AtPunct('~')) {
    const bool minus = AtPunct('-');
    Advance();
    bool inner = false;
    if (!Primary(value, &inner)) return false;
    *value = minus ? 0u - *value : ~*value;
    return true;
  }
  return Expected("a number");
}

// expr := primary { ("|" | "+" | "-" | "&") primary }; "NOT x" clears x.
bool ScriptReader::Value(uint32_t* value, uint32_t start) {
  bool negated = false;
  uint32_t term = 0;
  if (!Primary(&term, &negated)) return false;
  // The first term is merged into start: with start 0x50010000, "NOT 0x10000 | 2" gives
  // 0x50000000, then 0x50000002.
  uint32_t v = negated ? (start & ~term) : (start | term);
  // Operators apply strictly left to right, without precedence: "4 | 1 & 2" is 5 & 2, which is 0.
  while (AtPunct('|') || AtPunct('+') || AtPunct('-') || AtPunct('&')) {
    const char op = token_.text[0];
    Advance();
    if (!Primary(&term, &negated)) return false;
    // A NOT term clears its bits whichever operator precedes it.
    if (negated) v &= ~term;
    else if (op == '|') v |= term;
    else if (op == '+') v += term;
    else if (op == '-') v -= term;
    else v &= term;
  }
  *value = v;
  return true;
}

bool ScriptReader::Word(uint16_t* value) {
  // Taken before Value moves on, so a range error names the line where the expression starts.
  const int line = token_.line;
  uint32_t v = 0;
  if (!Value(&v)) return false;
  // The signed view lets -1 (0xFFFFFFFF) pass and be stored as 0xFFFF, just like 65535; 70000 is
  // refused.
  const int32_t asSigned = static_cast<int32_t>(v);
  if (asSigned < -32768 || asSigned > 0xFFFF)
    return FailAt(line, std::to_string(asSigned) + " does not fit in 16 bits");
  *value = static_cast<uint16_t>(v);
  return true;
}

bool ScriptReader::Text(NameOrOrdinal* text) {
  if (token_.kind == TokenKind::kString) {
    // Written as zero-terminated bytes, where a first byte 0xFF would read
    // as the mark of a number.
    if (!token_.text.empty() && token_.text[0] == '\xFF')
      return Fail("a text may not begin with byte 0xFF, which marks a number");
    text->name = token_.text;
    Advance();
    return true;
  }
  if (token_.kind == TokenKind::kNumber) {
    uint16_t ordinal = 0;
    // Word reads a whole expression, so "1 + 2" gives ordinal 3.
    if (!Word(&ordinal)) return false;
    text->ordinal = ordinal;
    return true;
  }
  if (token_.kind == TokenKind::kName) {
    // Checked first because Word would report an unknown name as an error, while here it is text.
    if (NameValue(token_.text)) {
      uint16_t ordinal = 0;
      if (!Word(&ordinal)) return false;
      text->ordinal = ordinal;
    } else {
      text->name = token_.text;
      Advance();
    }
    return true;
  }
  return Expected("text");
}

bool ScriptReader::SkipBlock() {
  int depth = 0;
  // The opening token is counted before depth is tested: "{ { } }" runs 1, 2, 1, 0. On a token
  // that opens nothing, just that token is passed.
  do {
    if (token_.kind == TokenKind::kError) return Fail(token_.text);
    if (AtOpen()) ++depth;
    else if (AtClose()) --depth;
    Advance();
    if (depth > 0 && AtEnd()) return Expected("END");
  } while (depth > 0);
  return true;
}

}  // namespace qor::rc
