// SPDX-License-Identifier: MIT
// Reading a resource script statement by statement: the current token, the
// keywords (compared without case), the numeric expressions of styles and
// coordinates, and the first error with its line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/rc/script_lexer.h"

namespace qor::rc {

// A text or a number, as a control's text or a dialog's menu may be given.
struct NameOrOrdinal {
  std::string name;
  std::optional<uint16_t> ordinal;
};

class ScriptReader {
 public:
  explicit ScriptReader(std::string_view script);

  const Token& Current() const { return token_; }
  void Advance() {
    lastLine_ = token_.line;
    token_ = lexer_.Next();
  }
  bool AtEnd() const { return token_.kind == TokenKind::kEnd; }
  // The current token is the keyword `upperCaseWord`, in any case.
  bool AtKeyword(std::string_view upperCaseWord) const;
  bool AtPunct(char c) const;
  // BEGIN or {, END or }.
  bool AtOpen() const;
  bool AtClose() const;

  // Records `what` as the script's error at the current token's line,
  // unless an error was recorded before, and returns false. A token that
  // the lexer could not read reports its own fault instead.
  bool Fail(const std::string& what);
  // The same at `line`.
  bool FailAt(int line, const std::string& what);
  // "`what` expected", at the line of the last token read: where something
  // is missing, which may be lines above the token that follows.
  bool Expected(const std::string& what);
  bool Failed() const { return failed_; }
  int ErrorLine() const { return errorLine_; }
  const std::string& Error() const { return error_; }

  // A ",", or an error.
  bool Comma();
  // An expression of numbers and names joined with | + - & and NOT, as
  // styles are written. It starts from `start`: "NOT WS_TABSTOP" clears
  // that bit of a statement's default style.
  bool Value(uint32_t* value, uint32_t start = 0);
  // An expression whose value fits in 16 bits, signed or not: a
  // coordinate, a size or an id.
  bool Word(uint16_t* value);
  // A quoted text, a number (an ordinal) or a name: a name that stands
  // for a number is that ordinal, any other name the text of the name. A
  // quoted text may not begin with byte 0xFF, the mark of an ordinal.
  bool Text(NameOrOrdinal* text);
  // Skips a BEGIN ... END block with the blocks nested in it; false when
  // the script ends inside it.
  bool SkipBlock();

 private:
  bool Primary(uint32_t* value, bool* negated);
  std::optional<uint32_t> NameValue(const std::string& name) const;

  ScriptLexer lexer_;
  Token token_;
  int lastLine_ = 1;
  bool failed_ = false;
  std::string error_;
  int errorLine_ = 0;
};

}  // namespace qor::rc
