// SPDX-License-Identifier: MIT
// The help file parser. Lines are gathered into paragraphs first and the
// jumps read from a whole paragraph, so a jump's text may run over a line
// break; jumps name topics by id and are resolved once every topic is
// known.
#include "platform/help/help_file.h"

#include <cctype>

namespace qor::help {
namespace {

// Turns the text of a help file into topics, paragraphs and runs in one pass over its lines. Parse
// cuts the text up, Line sorts comments, directives, blank lines and text, and EndParagraph has
// Runs split the gathered paragraph and adds it to the newest topic. The first fault is recorded
// with its line number and stops the parse, so a caller never gets a partial file. Parse moves the
// result out, which makes a Parser good for one text.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsIdChar(char c) {
  // The cast matters where char is signed: isalnum is undefined for negative values other than
  // EOF.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// A paragraph as written: its lines joined by single blanks, and where in
// that text each line begins, for the line numbers of errors.
struct RawParagraph {
  bool bullet = false;
  std::string text;
  std::vector<std::pair<size_t, int>> lineStarts;  // offset in text, line number

  int LineAt(size_t offset) const {
    int line = lineStarts.empty() ? 0 : lineStarts.front().second;
    for (const auto& [start, number] : lineStarts) {
      if (start > offset) break;
      line = number;
    }
    return line;
  }
};

// A jump whose topic is not known yet.
struct PendingJump {
  // Indices rather than pointers, because the vectors they lead into still grow and are moved.
  size_t topic, paragraph, run;
  std::string id;
  int line;
};

class Parser {
 public:
  explicit Parser(HelpFileError* error) : error_(error) {}

  std::optional<HelpFile> Parse(std::string_view text) {
    if (text.size() > kMaxHelpFileBytes) return Fail(0, "the file is larger than 4 MiB");
    int number = 0;
    // A final newline does not count as a further empty line: "a\n" is one line.
    while (!text.empty()) {
      ++number;
      size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!Line(line, number)) return std::nullopt;
    }
    // The last paragraph may end with the file instead of a blank line.
    if (!EndParagraph()) return std::nullopt;
    if (file_.topics.empty()) return Fail(0, "the file has no @topic");
    for (const PendingJump& j : jumps_) {
      const int target = file_.FindTopic(j.id);
      if (target < 0) return Fail(j.line, "a jump leads to \"" + j.id + "\", which is no topic");
      file_.topics[j.topic].paragraphs[j.paragraph].runs[j.run].jump = target;
    }
    return std::move(file_);
  }

 private:
  bool Error(int line, std::string reason) {
    if (error_) *error_ = HelpFileError{line, std::move(reason)};
    return false;
  }
  std::nullopt_t Fail(int line, std::string reason) {
    Error(line, std::move(reason));
    return std::nullopt;
  }

  bool Line(std::string_view line, int number) {
    for (char c : line) {
      if (c == '\0') return Error(number, "a help file is text, and this line holds a zero byte");
    }
    // Only a '#' in the first column makes a comment. It leaves an open paragraph open, so the
    // text goes on after it.
    if (!line.empty() && line.front() == '#') return true;
    // The paragraph is closed first because EndParagraph adds to the last topic, which @topic is
    // about to change.
    if (!line.empty() && line.front() == '@') return EndParagraph() && Directive(line, number);
    std::string_view text = Trim(line);
    if (text.empty()) return EndParagraph();
    // This also guarantees EndParagraph a topic to add to.
    if (file_.topics.empty()) return Error(number, "text comes before the first @topic");
    // The blank is required, so "-5 degrees" stays ordinary text.
    const bool bullet = text.size() >= 2 && text[0] == '-' && IsBlank(text[1]);
    if (bullet) {
      if (!EndParagraph()) return false;
      text = Trim(text.substr(2));
      // EndParagraph has left raw_ empty. Opening the paragraph here keeps the block below from
      // replacing raw_ and losing the bullet flag.
      open_ = true;
      raw_.bullet = true;
    }
    if (!open_) {
      open_ = true;
      raw_ = RawParagraph{};
    }
    if (!raw_.text.empty()) raw_.text += ' ';
    // Recorded after the joining blank is added, so the offset is that of the line's own first
    // character.
    raw_.lineStarts.emplace_back(raw_.text.size(), number);
    for (char c : text) raw_.text += c == '\t' ? ' ' : c;
    return true;
  }

  bool Directive(std::string_view line, int number) {
    // For "@topic intro Getting started" n stops at 6, which gives the name "topic"; the rest then
    // splits into the id "intro" and the title "Getting started".
    size_t n = 1;
    while (n < line.size() && !IsBlank(line[n])) ++n;
    const std::string_view name = line.substr(1, n - 1);
    std::string_view rest = Trim(line.substr(n));
    if (name == "title") {
      if (titled_) return Error(number, "the file has a second @title");
      if (rest.empty()) return Error(number, "@title needs the title");
      titled_ = true;
      file_.title = std::string(rest);
      return true;
    }
    if (name == "topic") {
      size_t idEnd = 0;
      while (idEnd < rest.size() && !IsBlank(rest[idEnd])) ++idEnd;
      const std::string_view id = rest.substr(0, idEnd);
      const std::string_view title = Trim(rest.substr(idEnd));
      if (id.empty() || title.empty()) return Error(number, "@topic needs an id and a title");
      for (char c : id) {
        if (!IsIdChar(c)) {
          return Error(number, "a topic id is letters, digits, '-', '_' and '.', not \"" +
                                   std::string(id) + "\"");
        }
      }
      // Unique ids let a jump lead to exactly one topic.
      if (file_.FindTopic(id) >= 0) {
        return Error(number, "the topic id \"" + std::string(id) + "\" is used twice");
      }
      file_.topics.push_back(HelpTopic{std::string(id), std::string(title), {}});
      return true;
    }
    return Error(number, "there is no directive @" + std::string(name));
  }

  bool EndParagraph() {
    if (!open_) return true;
    open_ = false;
    HelpTopic& topic = file_.topics.back();
    HelpParagraph paragraph;
    paragraph.bullet = raw_.bullet;
    // Runs comes before the push, since it records topic.paragraphs.size() as the index this
    // paragraph is about to get.
    if (!Runs(raw_, topic, &paragraph)) return false;
    if (!paragraph.runs.empty()) topic.paragraphs.push_back(std::move(paragraph));
    raw_ = RawParagraph{};
    return true;
  }

  // Splits a paragraph into plain runs and jumps: "[text](id)" is a jump, a
  // '[' that begins none stands for itself, and '\' takes the next
  // character as it is.
  bool Runs(const RawParagraph& raw, const HelpTopic& topic, HelpParagraph* out) {
    const std::string& s = raw.text;
    std::string plain;
    auto flush = [&] {
      if (!plain.empty()) out->runs.push_back(HelpRun{std::move(plain), -1});
      // A moved-from string has no specified content, so it is cleared before it is filled again.
      plain.clear();
    };
    // The text up to `stop` from `at`, escapes undone; npos when it is not there.
    auto readUntil = [&](size_t at, char stop, std::string* text) -> size_t {
      for (size_t i = at; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
          *text += s[++i];
        } else if (s[i] == stop) {
          return i;
        } else {
          *text += s[i];
        }
      }
      return std::string::npos;
    };
    // "see [Setup](inst) now" becomes three runs: "see ", the jump "Setup" and " now".
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (c == '\\' && i + 1 < s.size()) {
        plain += s[++i];
        continue;
      }
      if (c != '[') {
        plain += c;
        continue;
      }
      std::string shown;
      const size_t close = readUntil(i + 1, ']', &shown);
      // Without "](" only the '[' is taken as text and the scan resumes right after it, so in "[x]
      // [b](c)" the second bracket still makes a jump.
      if (close == std::string::npos || close + 1 >= s.size() || s[close + 1] != '(') {
        plain += c;
        continue;
      }
      std::string id;
      const size_t end = readUntil(close + 2, ')', &id);
      // Errors name the line where the '[' stands, even if the jump runs on to later lines.
      const int line = raw.LineAt(i);
      if (end == std::string::npos) return Error(line, "a jump's topic id has no closing ')'");
      if (Trim(shown).empty()) return Error(line, "a jump needs text to show");
      // Pending plain text must become a run first, or runs.size() below would not be the jump's
      // own index.
      flush();
      jumps_.push_back(PendingJump{file_.topics.size() - 1, topic.paragraphs.size(),
                                   out->runs.size(), std::string(Trim(id)), line});
      out->runs.push_back(HelpRun{std::move(shown), -1});
      // The loop's increment then steps past the ')'.
      i = end;
    }
    flush();
    return true;
  }

  // Borrowed from the caller and may be null, in which case the reason is dropped.
  HelpFileError* error_;
  HelpFile file_;
  bool titled_ = false;
  // True while raw_ holds a paragraph that has not been added to its topic.
  bool open_ = false;
  RawParagraph raw_;
  std::vector<PendingJump> jumps_;
};

}  // namespace

// Compares ids exactly, case included, and returns -1 when none matches. The parser uses it both
// to refuse duplicate ids and to resolve jumps.
int HelpFile::FindTopic(std::string_view id) const {
  for (size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// On success *error is left as it was.
std::optional<HelpFile> ParseHelpFile(std::string_view text, HelpFileError* error) {
  return Parser(error).Parse(text);
}

}  // namespace qor::help
