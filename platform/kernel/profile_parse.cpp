// SPDX-License-Identifier: MIT
// Reading and editing the text of a profile file. Every function walks the
// text once, line by line, and edits are made by copying slices of the
// original text, which is what keeps every untouched byte as it was.
#include "platform/kernel/profile_parse.h"

#include <string>
#include <unordered_set>

namespace qor::kernel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// One line: [begin, contentEnd) is its text, [contentEnd, end) its line end
// ("", "\r", "\n" or "\r\n").
struct Line {
  size_t begin = 0;
  size_t contentEnd = 0;
  size_t end = 0;
};

enum class LineKind { kOther, kSection, kEntry };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section name or key
  std::string_view value;  // value of an entry
};

ParsedLine ParseLine(std::string_view content) {
  ParsedLine parsed;
  std::string_view t = TrimBlanks(content);
  if (t.empty() || t.front() == ';') return parsed;
  if (t.front() == '[') {
    std::string_view rest = t.substr(1);
    parsed.kind = LineKind::kSection;
    parsed.name = TrimBlanks(rest.substr(0, rest.find(']')));
    return parsed;
  }
  size_t equals = t.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.kind = LineKind::kEntry;
  parsed.name = TrimBlanks(t.substr(0, equals));
  parsed.value = TrimBlanks(t.substr(equals + 1));
  return parsed;
}

// Walks the lines of a text; a byte-order mark stays outside every line.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text)
      : text_(text), pos_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

  bool Next(Line* line, ParsedLine* parsed) {
    if (pos_ >= text_.size()) return false;
    size_t newline = text_.find('\n', pos_);
    line->begin = pos_;
    line->end = newline == std::string_view::npos ? text_.size() : newline + 1;
    line->contentEnd = newline == std::string_view::npos ? text_.size() : newline;
    if (line->contentEnd > line->begin && text_[line->contentEnd - 1] == '\r') --line->contentEnd;
    pos_ = line->end;
    *parsed = ParseLine(text_.substr(line->begin, line->contentEnd - line->begin));
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_;
};

// The line end new lines get: the one the file already uses, else
// `newFileLineEnd`.
std::string_view LineEndOf(std::string_view text, std::string_view newFileLineEnd) {
  size_t newline = text.find('\n');
  if (newline == std::string_view::npos) return newFileLineEnd;
  if (newline > 0 && text[newline - 1] == '\r') return "\r\n";
  return "\n";
}

bool HasNewline(std::string_view text, const Line& line) {
  return line.end > line.begin && text[line.end - 1] == '\n';
}

// What a new line placed right after `line` must be preceded by so that
// `line` keeps its text: nothing when it ends with "\n".
std::string_view CompletionOf(std::string_view text, const Line& line, std::string_view lineEnd) {
  if (HasNewline(text, line)) return "";
  return line.contentEnd < line.end ? "\n" : lineEnd;  // a lone "\r" at the end
}

// The first entry of `key` in a section named `section`.
bool FindEntryLine(std::string_view text, std::string_view section, std::string_view key,
                   Line* found) {
  LineWalker walker(text);
  Line line;
  ParsedLine parsed;
  bool inSection = false;
  while (walker.Next(&line, &parsed)) {
    if (parsed.kind == LineKind::kSection) {
      inSection = EqualNoCase(parsed.name, section);
    } else if (inSection && parsed.kind == LineKind::kEntry && EqualNoCase(parsed.name, key)) {
      *found = line;
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key) {
  Line line;
  if (!FindEntryLine(text, TrimBlanks(section), TrimBlanks(key), &line)) return std::nullopt;
  return ParseLine(text.substr(line.begin, line.contentEnd - line.begin)).value;
}

std::vector<std::string_view> ListProfileKeys(std::string_view text, std::string_view section) {
  section = TrimBlanks(section);
  std::vector<std::string_view> keys;
  std::unordered_set<std::string> seen;
  LineWalker walker(text);
  Line line;
  ParsedLine parsed;
  bool inSection = false;
  while (walker.Next(&line, &parsed)) {
    if (parsed.kind == LineKind::kSection) {
      inSection = EqualNoCase(parsed.name, section);
    } else if (inSection && parsed.kind == LineKind::kEntry &&
               seen.insert(LowerCopy(parsed.name)).second) {
      keys.push_back(parsed.name);
    }
  }
  return keys;
}

std::vector<std::string_view> ListProfileSections(std::string_view text) {
  std::vector<std::string_view> sections;
  std::unordered_set<std::string> seen;
  LineWalker walker(text);
  Line line;
  ParsedLine parsed;
  while (walker.Next(&line, &parsed)) {
    if (parsed.kind == LineKind::kSection && seen.insert(LowerCopy(parsed.name)).second) {
      sections.push_back(parsed.name);
    }
  }
  return sections;
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key,
                            std::string_view value) {
  auto hasLineBreak = [](std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  key = TrimBlanks(key);
  if (key.empty() || key.front() == '[' || key.front() == ';') return false;
  return key.find('=') == std::string_view::npos;
}

std::string WithProfileValue(std::string_view text, std::string_view section,
                             std::string_view key, std::string_view value,
                             std::string_view newFileLineEnd) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  std::string entry;
  entry.reserve(key.size() + 1 + value.size());
  entry.append(key).append("=").append(value);

  Line existing;
  if (FindEntryLine(text, section, key, &existing)) {
    std::string out;
    out.reserve(text.size() + entry.size());
    out.append(text.substr(0, existing.begin)).append(entry).append(text.substr(existing.contentEnd));
    return out;
  }

  // The place for a new key: after the last entry of the first section of
  // that name, or after its header when it has no entries yet.
  std::string_view lineEnd = LineEndOf(text, newFileLineEnd);
  LineWalker walker(text);
  Line line;
  Line last;
  ParsedLine parsed;
  bool haveLine = false;
  bool inFirstSection = false;
  bool sectionFound = false;
  Line insertAfter;
  while (walker.Next(&line, &parsed)) {
    haveLine = true;
    last = line;
    if (parsed.kind == LineKind::kSection) {
      if (sectionFound) {
        inFirstSection = false;
      } else if (EqualNoCase(parsed.name, section)) {
        sectionFound = inFirstSection = true;
        insertAfter = line;
      }
    } else if (inFirstSection && parsed.kind == LineKind::kEntry) {
      insertAfter = line;
    }
  }

  std::string out;
  out.reserve(text.size() + section.size() + entry.size() + 8);
  if (sectionFound) {
    out.append(text.substr(0, insertAfter.end))
        .append(CompletionOf(text, insertAfter, lineEnd))
        .append(entry)
        .append(lineEnd)
        .append(text.substr(insertAfter.end));
    return out;
  }
  out.append(text);
  if (haveLine) {
    out.append(CompletionOf(text, last, lineEnd));
    // A blank line between the last section and the new one, as people
    // write these files.
    if (!TrimBlanks(text.substr(last.begin, last.contentEnd - last.begin)).empty()) {
      out.append(lineEnd);
    }
  }
  out.append("[").append(section).append("]").append(lineEnd).append(entry).append(lineEnd);
  return out;
}

std::string WithoutProfileKey(std::string_view text, std::string_view section,
                              std::string_view key) {
  Line existing;
  if (!FindEntryLine(text, TrimBlanks(section), TrimBlanks(key), &existing)) {
    return std::string(text);
  }
  std::string out(text.substr(0, existing.begin));
  out.append(text.substr(existing.end));
  return out;
}

std::string WithoutProfileSection(std::string_view text, std::string_view section) {
  section = TrimBlanks(section);
  std::string out;
  out.reserve(text.size());
  size_t keptUpTo = 0;  // text before this offset is decided
  bool inSection = false;
  LineWalker walker(text);
  Line line;
  ParsedLine parsed;
  while (walker.Next(&line, &parsed)) {
    if (parsed.kind == LineKind::kSection) {
      bool matches = EqualNoCase(parsed.name, section);
      if (matches && !inSection) out.append(text.substr(keptUpTo, line.begin - keptUpTo));
      if (!matches && inSection) keptUpTo = line.begin;
      inSection = matches;
    }
  }
  if (!inSection) out.append(text.substr(keptUpTo));
  return out;
}

}  // namespace qor::kernel
