// SPDX-License-Identifier: MIT
// The help file parser. Lines are gathered into paragraphs first and the
// jumps read from a whole paragraph, so a jump's text may run over a line
// break; jumps name topics by id and are resolved once every topic is
// known.
#include "platform/help/help_file.h"

#include <cctype>
#include <unordered_map>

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

  // The line of the text at `offset`. `cursor` keeps where the last look
  // ended: offsets asked in order cost one pass over the lines in all.
  int LineAt(size_t offset, size_t* cursor) const {
    if (lineStarts.empty()) return 0;
    size_t& at = *cursor;
    while (at + 1 < lineStarts.size() && lineStarts[at + 1].first <= offset) ++at;
    return lineStarts[at].second;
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
    size_t topics = text.starts_with("@topic");
    for (size_t at = text.find("\n@topic"); at != std::string_view::npos;
         at = text.find("\n@topic", at + 1)) {
      ++topics;
    }
    topicIndex_.reserve(topics);
    int number = 0;
    while (!text.empty()) {
      ++number;
      size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!Line(line, number)) return std::nullopt;
    }
    if (!EndParagraph()) return std::nullopt;
    if (file_.topics.empty()) return Fail(0, "the file has no @topic");
    for (const PendingJump& j : jumps_) {
      const auto target = topicIndex_.find(j.id);
      if (target == topicIndex_.end()) {
        return Fail(j.line, "a jump leads to \"" + j.id + "\", which is no topic");
      }
      file_.topics[j.topic].paragraphs[j.paragraph].runs[j.run].jump = target->second;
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
      if (!topicIndex_.emplace(id, static_cast<int>(file_.topics.size())).second) {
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
  // character as it is. Linear in the paragraph: the next ']' (or ')')
  // found for one '[' is the answer for every '[' before it, and a search
  // goes on from where the last one ended, so every character is searched
  // over once and copied once.
  bool Runs(const RawParagraph& raw, const HelpTopic& topic, HelpParagraph* out) {
    const std::string& s = raw.text;
    const size_t n = s.size();
    // The first `stop` outside escapes at or after `from`, a place where no
    // escape is open (after an unescaped character that is not '\').
    struct NextOf {
      char stop;
      size_t found = 0;
      bool searched = false;
      size_t At(const std::string& s, size_t from) {
        if (searched && (found == std::string::npos || found >= from)) return found;
        searched = true;
        for (size_t i = from; i < s.size(); ++i) {
          if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
          } else if (s[i] == stop) {
            return found = i;
          }
        }
        return found = std::string::npos;
      }
    };
    NextOf nextClose{']'}, nextParen{')'};
    // The text from `from` to `to`, escapes undone.
    auto unescaped = [&](size_t from, size_t to) {
      std::string text;
      for (size_t i = from; i < to; ++i) text += s[i] == '\\' && i + 1 < to ? s[++i] : s[i];
      return text;
    };
    std::string plain;
    auto flush = [&] {
      if (!plain.empty()) out->runs.push_back(HelpRun{std::move(plain), -1});
      plain.clear();
    };
    size_t lineCursor = 0;  // jumps come in order: the line search goes forward only
    for (size_t i = 0; i < n; ++i) {
      const char c = s[i];
      if (c == '\\' && i + 1 < n) {
        plain += s[++i];
        continue;
      }
      if (c != '[') {
        plain += c;
        continue;
      }
      const size_t close = nextClose.At(s, i + 1);
      if (close == std::string::npos || close + 1 >= n || s[close + 1] != '(') {
        plain += c;
        continue;
      }
      const size_t end = nextParen.At(s, close + 2);
      const int line = raw.LineAt(i, &lineCursor);
      if (end == std::string::npos) return Error(line, "a jump's topic id has no closing ')'");
      std::string shown = unescaped(i + 1, close);
      if (Trim(shown).empty()) return Error(line, "a jump needs text to show");
      flush();
      jumps_.push_back(PendingJump{file_.topics.size() - 1, topic.paragraphs.size(),
                                   out->runs.size(), std::string(Trim(unescaped(close + 2, end))),
                                   line});
      out->runs.push_back(HelpRun{std::move(shown), -1});
      i = end;
    }
    flush();
    return true;
  }

  HelpFileError* error_;
  HelpFile file_;
  bool titled_ = false;
  bool open_ = false;
  RawParagraph raw_;
  std::vector<PendingJump> jumps_;
  // Id to index, for many topics; the ids are the text's own.
  std::unordered_map<std::string_view, int> topicIndex_;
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
