// A reader for the DIALOG statements of a resource script, in the syntax
// of the usual resource compiler: the statement line, STYLE, EXSTYLE,
// CAPTION, FONT, CLASS and MENU, then the controls between BEGIN and END
// (or braces) in the generic CONTROL form or one of the keyword forms.
// Numbers are decimal or 0x hexadecimal; styles are expressions of numbers
// and the usual style names joined with | + - & and NOT. "#define NAME
// value" lines add names; other preprocessor lines are passed over.
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/user/dialogs/template.h"

namespace qor::user {
namespace {

// The names a resource script may use, with the values of the Windows
// headers a resource compiler reads.
const std::map<std::string, long>& KnownNames() {
  // Built on the first call and shared by reference afterwards. The lookup is by exact case,
  // unlike the statement keywords. Some names share a bit: WS_GROUP and WS_MINIMIZEBOX are both
  // 0x20000, because the bit means one thing on a control and another on a top-level window.
  // LBS_STANDARD is WS_BORDER (0x800000) and WS_VSCROLL (0x200000) joined with LBS_NOTIFY and
  // LBS_SORT (3).
  static const std::map<std::string, long> names = {
      {"WS_OVERLAPPED", 0x00000000L}, {"WS_POPUP", 0x80000000L}, {"WS_CHILD", 0x40000000L},
      {"WS_MINIMIZE", 0x20000000L}, {"WS_VISIBLE", 0x10000000L}, {"WS_DISABLED", 0x08000000L},
      {"WS_CLIPSIBLINGS", 0x04000000L}, {"WS_CLIPCHILDREN", 0x02000000L},
      {"WS_MAXIMIZE", 0x01000000L}, {"WS_CAPTION", 0x00C00000L}, {"WS_BORDER", 0x00800000L},
      {"WS_DLGFRAME", 0x00400000L}, {"WS_VSCROLL", 0x00200000L}, {"WS_HSCROLL", 0x00100000L},
      {"WS_SYSMENU", 0x00080000L}, {"WS_THICKFRAME", 0x00040000L}, {"WS_GROUP", 0x00020000L},
      {"WS_TABSTOP", 0x00010000L}, {"WS_MINIMIZEBOX", 0x00020000L},
      {"WS_MAXIMIZEBOX", 0x00010000L}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000L},
      {"WS_POPUPWINDOW", 0x80880000L}, {"WS_EX_DLGMODALFRAME", 0x00000001L},
      {"WS_EX_NOPARENTNOTIFY", 0x00000004L}, {"WS_EX_TOPMOST", 0x00000008L},
      {"DS_ABSALIGN", 0x01}, {"DS_SYSMODAL", 0x02}, {"DS_LOCALEDIT", 0x20},
      {"DS_SETFONT", 0x40}, {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100},
      {"SS_LEFT", 0x00}, {"SS_CENTER", 0x01}, {"SS_RIGHT", 0x02}, {"SS_ICON", 0x03},
      {"SS_BLACKRECT", 0x04}, {"SS_GRAYRECT", 0x05}, {"SS_WHITERECT", 0x06},
      {"SS_BLACKFRAME", 0x07}, {"SS_GRAYFRAME", 0x08}, {"SS_WHITEFRAME", 0x09},
      {"SS_SIMPLE", 0x0B}, {"SS_LEFTNOWORDWRAP", 0x0C}, {"SS_NOPREFIX", 0x80},
      {"BS_PUSHBUTTON", 0x00}, {"BS_DEFPUSHBUTTON", 0x01}, {"BS_CHECKBOX", 0x02},
      {"BS_AUTOCHECKBOX", 0x03}, {"BS_RADIOBUTTON", 0x04}, {"BS_3STATE", 0x05},
      {"BS_AUTO3STATE", 0x06}, {"BS_GROUPBOX", 0x07}, {"BS_USERBUTTON", 0x08},
      {"BS_AUTORADIOBUTTON", 0x09}, {"BS_OWNERDRAW", 0x0B}, {"BS_LEFTTEXT", 0x20},
      {"ES_LEFT", 0x0000}, {"ES_CENTER", 0x0001}, {"ES_RIGHT", 0x0002},
      {"ES_MULTILINE", 0x0004}, {"ES_UPPERCASE", 0x0008}, {"ES_LOWERCASE", 0x0010},
      {"ES_PASSWORD", 0x0020}, {"ES_AUTOVSCROLL", 0x0040}, {"ES_AUTOHSCROLL", 0x0080},
      {"ES_NOHIDESEL", 0x0100}, {"ES_OEMCONVERT", 0x0400}, {"ES_READONLY", 0x0800},
      {"ES_WANTRETURN", 0x1000},
      {"CBS_SIMPLE", 0x0001}, {"CBS_DROPDOWN", 0x0002}, {"CBS_DROPDOWNLIST", 0x0003},
      {"CBS_OWNERDRAWFIXED", 0x0010}, {"CBS_OWNERDRAWVARIABLE", 0x0020},
      {"CBS_AUTOHSCROLL", 0x0040}, {"CBS_OEMCONVERT", 0x0080}, {"CBS_SORT", 0x0100},
      {"CBS_HASSTRINGS", 0x0200}, {"CBS_NOINTEGRALHEIGHT", 0x0400},
      {"LBS_NOTIFY", 0x0001}, {"LBS_SORT", 0x0002}, {"LBS_NOREDRAW", 0x0004},
      {"LBS_MULTIPLESEL", 0x0008}, {"LBS_OWNERDRAWFIXED", 0x0010},
      {"LBS_OWNERDRAWVARIABLE", 0x0020}, {"LBS_HASSTRINGS", 0x0040},
      {"LBS_USETABSTOPS", 0x0080}, {"LBS_NOINTEGRALHEIGHT", 0x0100},
      {"LBS_STANDARD", 0x00A00003L},
      {"SBS_HORZ", 0x0000}, {"SBS_VERT", 0x0001},
      {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5},
      {"IDYES", 6}, {"IDNO", 7}, {"IDC_STATIC", -1},
      {"IDI_APPLICATION", 32512}, {"IDI_HAND", 32513}, {"IDI_QUESTION", 32514},
      {"IDI_EXCLAMATION", 32515}, {"IDI_ASTERISK", 32516},
  };
  return names;
}

// kEnd is also the kind of a default Token, which lets the parser use an empty Token for "nothing
// came before".
enum class Tok { kEnd, kName, kNumber, kString, kPunct };

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;  // name, string contents or the punctuation character
  long number = 0;
  // The line the token starts on, counted from 1. Run compares it to tell whether a name stands on
  // the same line as DIALOG, and Fail puts it in the error text.
  int line = 0;
};

// Compares without case, but only `a` is raised to capitals, so `b` must be written in capitals or
// it cannot match. Both must end together: "Begin" matches "BEGIN", "BEGINS" does not.
bool SameWord(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

// Cuts the script into tokens in one forward pass. It holds a view, not a copy, so the script's
// bytes must outlive it.
class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  // Grows while tokens are read: a #define counts for what follows it, not for what stands above
  // it.
  const std::map<std::string, long>& Defines() const { return defines_; }

  // Once the text is used up, each further call returns another kEnd token, so callers may look
  // again at the end without harm.
  Token Next() {
    SkipBlank();
    Token t;
    t.line = line_;
    if (pos_ >= s_.size()) return t;
    const char c = s_[pos_];
    if (c == '"') {
      t.kind = Tok::kString;
      t.text = ReadString();
      return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Takes letters along with digits, so that 0x1F and 10L come out as one token each and a
      // malformed number is not split in two.
      size_t start = pos_;
      while (pos_ < s_.size() && std::isalnum(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      std::string digits(s_.substr(start, pos_ - start));
      if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l')) digits.pop_back();
      char* end = nullptr;
      t.kind = Tok::kNumber;
      // Read as unsigned because styles use the top bit: 0x80000000 would be clamped by a signed
      // read where long has 32 bits. The cast back to long keeps the bit pattern.
      t.number = static_cast<long>(std::strtoul(digits.c_str(), &end, 0));
      // 12AB stops the conversion at the A, so it becomes a name; in an expression it then fails
      // as "unknown name 12AB" instead of passing for 12.
      if (end && *end) t.kind = Tok::kName, t.text = digits;  // malformed: report as a name
      return t;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (pos_ < s_.size() &&
             (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
        ++pos_;
      t.kind = Tok::kName;
      t.text = std::string(s_.substr(start, pos_ - start));
      return t;
    }
    // Anything else is a token of one character, which covers the commas, braces, parentheses and
    // operators the parser asks for.
    t.kind = Tok::kPunct;
    t.text = std::string(1, c);
    ++pos_;
    return t;
  }

 private:
  // Passes over white space, both kinds of comment and directive lines until a token or the end is
  // reached, keeping line_ and atLineStart_ in step on the way.
  void SkipBlank() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        atLineStart_ = true;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        pos_ += 2;
        while (pos_ + 1 < s_.size() && !(s_[pos_] == '*' && s_[pos_ + 1] == '/')) {
          if (s_[pos_] == '\n') ++line_;
          ++pos_;
        }
        // A comment that is not closed leaves pos_ at or just before the end, where adding 2 would
        // run past it: with 10 bytes the loop stops at 9, and 11 is brought back to 10.
        pos_ = std::min(pos_ + 2, s_.size());
      } else if (c == '#' && atLineStart_) {
        Preprocessor();
      } else {
        // A token begins here, so a # later on the same line is punctuation and not a directive.
        atLineStart_ = false;
        return;
      }
    }
  }

  // "#define NAME number" is remembered; every other directive is skipped.
  void Preprocessor() {
    size_t end = s_.find('\n', pos_);
    if (end == std::string_view::npos) end = s_.size();
    std::string line(s_.substr(pos_ + 1, end - pos_ - 1));
    // Stops on the newline rather than after it, so that SkipBlank counts the line and marks the
    // next one as a line start.
    pos_ = end;
    size_t i = 0;
    // Gives the next word between blanks, or an empty string at the end of the line. Since it
    // skips leading blanks, "# define" works like "#define".
    auto word = [&]() {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      return line.substr(start, i - start);
    };
    if (word() != "define") return;
    const std::string name = word();
    const std::string value = word();
    char* stop = nullptr;
    const long v = static_cast<long>(std::strtol(value.c_str(), &stop, 0));
    // The value must be a plain number, with an L after it allowed. A name without a value, a
    // quoted text or an expression in parentheses is not remembered, and using such a name as a
    // number later fails as unknown unless KnownNames has it. A second #define of a name replaces
    // the first.
    if (!name.empty() && !value.empty() && stop && (*stop == 0 || *stop == 'L'))
      defines_[name] = v;
  }

  // A string: "" is one quote; the C escapes \n \r \t \\ \" and \a work as
  // the resource compiler reads them.
  std::string ReadString() {
    std::string out;
    // Steps over the opening quote, on which Next left the position.
    ++pos_;
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') {
        // A quote ends the string unless another follows at once: "say ""hi""" gives say "hi",
        // where the third of the last three quotes is the closing one.
        if (pos_ < s_.size() && s_[pos_] == '"') {
          out.push_back('"');
          ++pos_;
          continue;
        }
        return out;
      }
      // A backslash that is the very last byte of the script has nothing to escape and is kept as
      // it is.
      if (c == '\\' && pos_ < s_.size()) {
        const char e = s_[pos_++];
        switch (e) {
          case 'n': out.push_back('\n'); break;
          case 'r': out.push_back('\r'); break;
          case 't': out.push_back('\t'); break;
          case 'a': out.push_back('\b'); break;
          default: out.push_back(e); break;
        }
        continue;
      }
      // A string may run over a line end. The newline stays in the text and is counted, so that
      // later tokens report the right line.
      if (c == '\n') ++line_;
      out.push_back(c);
    }
    unterminated_ = true;
    return out;
  }

  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
  bool unterminated_ = false;
  std::map<std::string, long> defines_;
};

// Recursive descent with one token of lookahead in tok_. Each reading method expects tok_ on its
// first token and, when it succeeds, leaves it on the first token after what it read. A false
// result means Fail has recorded the error, and callers pass it straight up.
class Parser {
 public:
  explicit Parser(std::string_view script) : lex_(script) { Advance(); }

  // Dialogs are appended as they are completed, so when a later one fails those before it are
  // already in *out. `error` may be null.
  bool Run(std::vector<DialogTemplate>* out, std::string* error) {
    // Statements begin with a name and a type; only DIALOG matters here.
    Token previous;
    while (tok_.kind != Tok::kEnd) {
      // DIALOG opens a statement only right after a name or number on its own line; the word
      // anywhere else is passed over like other tokens.
      if (tok_.kind == Tok::kName && (SameWord(tok_.text, "DIALOG") || SameWord(tok_.text, "DIALOGEX")) &&
          (previous.kind == Tok::kName || previous.kind == Tok::kNumber) &&
          previous.line == tok_.line) {
        DialogTemplate dialog;
        // A numbered dialog is named by its decimal digits: both 100 and 0x64 give "100".
        dialog.name = previous.kind == Tok::kName ? previous.text : std::to_string(previous.number);
        Advance();
        if (!ReadDialog(dialog)) {
          if (error) *error = "line " + std::to_string(errorLine_) + ": " + errorText_;
          return false;
        }
        out->push_back(std::move(dialog));
        // Forgets the token before the dialog, so that it cannot be taken for the name of what
        // follows.
        previous = Token{};
        continue;
      }
      if (tok_.kind == Tok::kName && IsBlockStart(tok_)) {
        // Another resource's block (STRINGTABLE, MENU, ...): skip it whole.
        SkipBlock();
        previous = Token{};
        continue;
      }
      previous = tok_;
      Advance();
    }
    return true;
  }

 private:
  static bool IsBlockStart(const Token& t) {
    return t.kind == Tok::kName && SameWord(t.text, "BEGIN");
  }
  static bool IsBlockEnd(const Token& t) { return t.kind == Tok::kName && SameWord(t.text, "END"); }
  bool AtOpen() const {
    return IsBlockStart(tok_) || (tok_.kind == Tok::kPunct && tok_.text == "{");
  }
  bool AtClose() const { return IsBlockEnd(tok_) || (tok_.kind == Tok::kPunct && tok_.text == "}"); }

  // Expects to stand on the opening token. That token brings the depth to 1, nested blocks such as
  // a POPUP inside a MENU raise it further, and the loop ends after the closing token that brings
  // it back to 0, or at the end of the script.
  void SkipBlock() {
    int depth = 0;
    do {
      if (AtOpen()) ++depth;
      else if (AtClose()) --depth;
      Advance();
    } while (depth > 0 && tok_.kind != Tok::kEnd);
  }

  void Advance() { tok_ = lex_.Next(); }

  bool Fail(const std::string& what) {
    // The first error wins, since later ones would only follow from it. The line is that of the
    // token in hand at the moment of the call. Returning false lets callers fail and leave in one
    // statement.
    if (errorText_.empty()) {
      errorText_ = what;
      errorLine_ = tok_.line;
    }
    return false;
  }

  bool Punct(const char* p) const { return tok_.kind == Tok::kPunct && tok_.text == p; }
  // Commas between fields may be left out: 10 10 200 100 reads like 10, 10, 200, 100. A comma does
  // matter before a negative number, because "10 -5" without one is a single expression with the
  // value 5.
  void OptionalComma() {
    if (Punct(",")) Advance();
  }

  std::optional<long> NameValue(const std::string& name) const {
    const auto& defines = lex_.Defines();
    // The script's own definitions are asked first and so override a built-in name of the same
    // spelling.
    if (auto it = defines.find(name); it != defines.end()) return it->second;
    const auto& known = KnownNames();
    if (auto it = known.find(name); it != known.end()) return it->second;
    return std::nullopt;
  }

  // primary := number | name | "(" expr ")" | "-" primary | "~" primary | NOT primary
  bool Primary(long& v, bool& negated) {
    negated = false;
    if (tok_.kind == Tok::kName && SameWord(tok_.text, "NOT")) {
      Advance();
      bool inner = false;
      if (!Primary(v, inner)) return false;
      // v holds the bits named after NOT, not their complement; the caller, Expr, is the one that
      // clears them.
      negated = true;
      return true;
    }
    if (tok_.kind == Tok::kNumber) {
      v = tok_.number;
      Advance();
      return true;
    }
    if (tok_.kind == Tok::kName) {
      auto value = NameValue(tok_.text);
      if (!value) return Fail("unknown name " + tok_.text);
      v = *value;
      Advance();
      return true;
    }
    if (Punct("(")) {
      Advance();
      // The inner expression starts from 0, so NOT (WS_VISIBLE | WS_TABSTOP) names both bits for
      // clearing.
      if (!Expr(v)) return false;
      if (!Punct(")")) return Fail("')' expected");
      Advance();
      return true;
    }
    if (Punct("-") || Punct("~")) {
      // Must be read before Advance, which replaces the token that tells minus from ~.
      const bool minus = Punct("-");
      Advance();
      bool inner = false;
      if (!Primary(v, inner)) return false;
      // In unsigned arithmetic: a style is a bit pattern, and no value
      // may overflow.
      const unsigned long u = static_cast<unsigned long>(v);
      v = static_cast<long>(minus ? 0UL - u : ~u);
      return true;
    }
    return Fail("a number expected");
  }

  // expr := primary { ("|" | "+" | "-" | "&") primary }; "NOT x" clears x.
  bool Expr(long& v, long start = 0) {
    // `start` holds the bits already set; the first primary is added to them or, after NOT,
    // cleared from them. With a start of 0x50000000, NOT WS_VISIBLE (0x10000000) leaves
    // 0x40000000. The operators have equal rank and are applied from left to right: 1 | 2 & 4 is
    // (1 | 2) & 4, which is 0, where C would give 1.
    bool negated = false;
    long term = 0;
    if (!Primary(term, negated)) return false;
    v = static_cast<long>(negated ? (static_cast<unsigned long>(start) & ~static_cast<unsigned long>(term))
                                  : (static_cast<unsigned long>(start) | static_cast<unsigned long>(term)));
    while (Punct("|") || Punct("+") || Punct("-") || Punct("&")) {
      const char op = tok_.text[0];
      Advance();
      if (!Primary(term, negated)) return false;
      const unsigned long a = static_cast<unsigned long>(v), b = static_cast<unsigned long>(term);
      unsigned long r = 0;
      // NOT decides before the operator does: A | NOT B and A & NOT B both clear B from A.
      if (negated) r = a & ~b;
      else if (op == '|') r = a | b;
      else if (op == '+') r = a + b;
      else if (op == '-') r = a - b;
      else r = a & b;
      v = static_cast<long>(r);
    }
    return true;
  }

  bool Number(int& v) {
    long value = 0;
    if (!Expr(value)) return false;
    // Keeps the low 16 bits and reads them as signed, the width such a field has in the 16-bit
    // template: 65535 becomes -1, the usual label id, and -1 stays -1.
    v = static_cast<int>(static_cast<int16_t>(value & 0xFFFF));
    return true;
  }

  // The expression works on top of `defaults`: names add bits, NOT takes default bits away.
  // `defaults` is passed by value, so a caller may give the same variable for both arguments.
  bool Style(DWORD& style, DWORD defaults) {
    long value = 0;
    if (!Expr(value, static_cast<long>(defaults))) return false;
    style = static_cast<DWORD>(value);
    return true;
  }

  bool Text(std::string& text) {
    if (tok_.kind == Tok::kString) {
      text = tok_.text;
      Advance();
      return true;
    }
    if (tok_.kind == Tok::kNumber) {
      // An icon named by its ordinal.
      text = "#" + std::to_string(tok_.number);
      Advance();
      return true;
    }
    // An IDI_ name with a known value becomes its ordinal, so IDI_EXCLAMATION gives "#32515", the
    // form IconOrdinal reads. Any other name stays as written, even one that has a value.
    if (tok_.kind == Tok::kName) {
      // An icon named by a resource name without quotes, or a symbol.
      if (auto value = NameValue(tok_.text); value && tok_.text.rfind("IDI_", 0) == 0)
        text = "#" + std::to_string(*value);
      else
        text = tok_.text;
      Advance();
      return true;
    }
    return Fail("text expected");
  }

  // Leaves a comma after the last number unread, because that comma tells ReadItem that an
  // optional style follows.
  bool Rect(int& x, int& y, int& cx, int& cy) {
    if (!Number(x)) return false;
    OptionalComma();
    if (!Number(y)) return false;
    OptionalComma();
    if (!Number(cx)) return false;
    OptionalComma();
    return Number(cy);
  }

  bool ReadDialog(DialogTemplate& d) {
    // Memory options of the statement line are kept for compatibility only.
    while (tok_.kind == Tok::kName &&
           (SameWord(tok_.text, "DISCARDABLE") || SameWord(tok_.text, "MOVEABLE") ||
            SameWord(tok_.text, "FIXED") || SameWord(tok_.text, "PURE") ||
            SameWord(tok_.text, "IMPURE") || SameWord(tok_.text, "PRELOAD") ||
            SameWord(tok_.text, "LOADONCALL")))
      Advance();
    if (!Rect(d.x, d.y, d.cx, d.cy)) return false;
    // The resource compiler's default style when STYLE is absent.
    DWORD style = 0x80000000L | 0x00800000L | 0x00080000L;  // WS_POPUP | WS_BORDER | WS_SYSMENU
    // Both flags are applied after the loop, since STYLE may come after CAPTION or FONT and
    // overwrites the whole style.
    bool hasCaption = false;
    bool hasFont = false;
    // Also ends on a script that stops too early: the end token is not a name, so the check below
    // fails.
    while (!AtOpen()) {
      if (tok_.kind != Tok::kName) return Fail("dialog statement or BEGIN expected");
      const std::string word = tok_.text;
      Advance();
      if (SameWord(word, "STYLE")) {
        // STYLE replaces the default style instead of adding to it: STYLE WS_POPUP alone gives
        // 0x80000000, without the border and the system menu.
        if (!Style(style, 0)) return false;
      } else if (SameWord(word, "EXSTYLE")) {
        if (!Style(d.exStyle, 0)) return false;
      } else if (SameWord(word, "CAPTION")) {
        if (tok_.kind != Tok::kString) return Fail("caption text expected");
        d.caption = tok_.text;
        hasCaption = true;
        Advance();
      } else if (SameWord(word, "FONT")) {
        if (!Number(d.pointSize)) return false;
        OptionalComma();
        if (tok_.kind != Tok::kString) return Fail("font name expected");
        d.faceName = tok_.text;
        hasFont = true;
        Advance();
      } else if (SameWord(word, "CLASS")) {
        if (!Text(d.className)) return false;
      } else if (SameWord(word, "MENU")) {
        if (!Text(d.menu)) return false;
      } else if (SameWord(word, "LANGUAGE") || SameWord(word, "VERSION") ||
                 SameWord(word, "CHARACTERISTICS")) {
        // The values are not kept but must still be read, or they would be taken for the next
        // statement. LANGUAGE has two, the other statements one.
        long ignored = 0;
        if (!Expr(ignored)) return false;
        OptionalComma();
        if (SameWord(word, "LANGUAGE") && !Expr(ignored)) return false;
      } else {
        return Fail("unknown dialog statement " + word);
      }
    }
    if (hasCaption) style |= 0x00C00000L;  // WS_CAPTION
    if (hasFont) style |= 0x40;             // DS_SETFONT
    d.style = style;
    Advance();
    while (!AtClose()) {
      // Gives a missing END its own message; ReadItem would otherwise complain of a missing
      // control statement.
      if (tok_.kind == Tok::kEnd) return Fail("END expected");
      DialogItemTemplate item;
      if (!ReadItem(item)) return false;
      d.items.push_back(std::move(item));
    }
    Advance();
    return true;
  }

  // One keyword form of a control: the class it stands for and the style it starts from.
  struct ItemForm {
    const char* keyword;
    const char* className;
    DWORD defaultStyle;  // besides WS_CHILD | WS_VISIBLE
    // False for the forms whose first field is the id, such as EDITTEXT; true for those that begin
    // with a text.
    bool hasText;
  };

  // Reads one control in either form. The generic form gives its class and style outright, before
  // the rectangle; a keyword form takes both from the table and may change the style after the
  // rectangle.
  bool ReadItem(DialogItemTemplate& item) {
    static constexpr DWORD kTab = 0x00010000L, kGroup = 0x00020000L, kBorder = 0x00800000L;
    static constexpr ItemForm kForms[] = {
        {"LTEXT", "static", 0x00 | kGroup, true},
        {"CTEXT", "static", 0x01 | kGroup, true},
        {"RTEXT", "static", 0x02 | kGroup, true},
        {"ICON", "static", 0x03, true},
        {"PUSHBUTTON", "button", 0x00 | kTab, true},
        {"DEFPUSHBUTTON", "button", 0x01 | kTab, true},
        {"CHECKBOX", "button", 0x02 | kTab, true},
        {"AUTOCHECKBOX", "button", 0x03 | kTab, true},
        {"RADIOBUTTON", "button", 0x04 | kTab, true},
        {"STATE3", "button", 0x05 | kTab, true},
        {"AUTO3STATE", "button", 0x06 | kTab, true},
        {"GROUPBOX", "button", 0x07, true},
        {"AUTORADIOBUTTON", "button", 0x09 | kTab, true},
        {"EDITTEXT", "edit", 0x00 | kBorder | kTab, false},
        {"LISTBOX", "listbox", 0x01 | kBorder, false},
        {"COMBOBOX", "combobox", 0x01 | kTab, false},
        {"SCROLLBAR", "scrollbar", 0x00, false},
    };
    static constexpr DWORD kChildVisible = 0x40000000L | 0x10000000L;
    if (tok_.kind != Tok::kName) return Fail("control statement expected");
    const std::string word = tok_.text;
    Advance();
    if (SameWord(word, "CONTROL")) {
      if (!Text(item.text)) return false;
      OptionalComma();
      if (!Number(item.id)) return false;
      OptionalComma();
      // The class may be quoted or a bare word, and is stored as written.
      if (tok_.kind == Tok::kString || tok_.kind == Tok::kName) {
        item.className = tok_.text;
        Advance();
      } else {
        return Fail("control class expected");
      }
      OptionalComma();
      // A control is a visible child unless its style says NOT WS_VISIBLE.
      if (!Style(item.style, kChildVisible)) return false;
      OptionalComma();
      if (!Rect(item.x, item.y, item.cx, item.cy)) return false;
      if (Punct(",")) {
        Advance();
        if (!Style(item.exStyle, 0)) return false;
      }
      return true;
    }
    for (const ItemForm& form : kForms) {
      if (!SameWord(word, form.keyword)) continue;
      item.className = form.className;
      if (form.hasText) {
        if (!Text(item.text)) return false;
        OptionalComma();
      }
      if (!Number(item.id)) return false;
      OptionalComma();
      const bool isIcon = SameWord(word, "ICON");
      if (isIcon) {
        // ICON text, id, x, y [, cx, cy [, style]]: the size is the icon's.
        if (!Number(item.x)) return false;
        OptionalComma();
        if (!Number(item.y)) return false;
        // A size of 0 by 0 stands for a size the script did not give. After y, a comma must be
        // followed by the size, so an icon's style can only come after cx and cy.
        item.cx = item.cy = 0;
        if (Punct(",")) {
          Advance();
          if (!Number(item.cx)) return false;
          OptionalComma();
          if (!Number(item.cy)) return false;
        }
      } else if (!Rect(item.x, item.y, item.cx, item.cy)) {
        return false;
      }
      item.style = kChildVisible | form.defaultStyle;
      if (Punct(",")) {
        Advance();
        // Starts from the form's own style, so the script only names the differences: PUSHBUTTON
        // starts at 0x50010000, and NOT WS_TABSTOP makes it 0x50000000.
        if (!Style(item.style, item.style)) return false;
        if (Punct(",")) {
          Advance();
          if (!Style(item.exStyle, 0)) return false;
        }
      }
      return true;
    }
    return Fail("unknown control statement " + word);
  }

  Lexer lex_;
  Token tok_;
  // Empty until the first failure, which is how Fail knows that none has been recorded yet.
  std::string errorText_;
  int errorLine_ = 0;
};

}  // namespace

// Appends the script's dialogs to *out without clearing it. On failure it returns false and, when
// `error` is not null, writes "line N: " and the reason there; on success *error is left
// untouched.
bool ParseDialogTemplates(std::string_view script, std::vector<DialogTemplate>* out,
                          std::string* error) {
  Parser parser(script);
  return parser.Run(out, error);
}

int IconOrdinal(const std::string& text) {
  // Starts after the # when there is one. An empty text or a lone # has no digits left and gives
  // 0.
  size_t i = !text.empty() && text[0] == '#' ? 1 : 0;
  if (i >= text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the value cannot overflow however long the text is. 70000 does
    // not fit an ordinal's 16 bits and gives 0, the same answer as for a name.
    if (value > 0xFFFF) return 0;
  }
  return static_cast<int>(value);
}

}  // namespace qor::user
